#pragma once

#include <QImage>
#include <QWidget>

namespace window {

// Shows a bitmap 1:1; on a high-density screen each pixel stays a sharp square.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);

    // The bitmap to show, owned elsewhere; nothing is shown until it is set.
    void setImage(const QImage *image);
    const QImage *image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QImage *m_image = nullptr;
};

} // namespace window
