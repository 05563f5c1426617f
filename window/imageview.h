#pragma once

#include <QImage>
#include <QWidget>

namespace window {

class Magnifier;

// Shows a bitmap 1:1; on a high-density screen each pixel stays a sharp square.
// While the left button is held over it, a magnifier shows the pixels under the pointer.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);

    // The bitmap to show, owned elsewhere; nothing is shown until it is set.
    void setImage(const QImage *image);
    const QImage *image() const { return m_image; }
    // The loupe, once the student has held the button down over the bitmap.
    const Magnifier *magnifier() const { return m_magnifier; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void magnify(QMouseEvent *event);

    const QImage *m_image = nullptr;
    Magnifier *m_magnifier = nullptr;
};

} // namespace window
