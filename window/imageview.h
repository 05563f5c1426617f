#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QMenu;

namespace window {

class Magnifier;

// How the picture's menu asks for the file to save into: a save dialog on parent that proposes
// proposedPath and offers the file types filters, showing *chosenFilter first. Returns the chosen
// path, empty when the student cancels, and the chosen type in *chosenFilter. Tests replace it;
// nullptr restores Qt's dialog.
using SavePictureDialog = std::function<QString(QWidget *parent, const QString &proposedPath,
                                                const QStringList &filters, QString *chosenFilter)>;
void setSavePictureDialog(SavePictureDialog dialog);

// Tells the student that the picture was not saved; a message box unless tests replace it.
using SavePictureReport = std::function<void(QWidget *parent, const QString &message)>;
void setSavePictureReport(SavePictureReport report);

// Shows a bitmap 1:1; on a high-density screen each pixel stays a sharp square.
// While the left button is held over it, a magnifier shows the pixels under the pointer.
// Its context menu copies the bitmap to the clipboard or saves it as PNG or BMP; both commands are
// actions of the view with shortcuts that work anywhere in its window.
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
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void magnify(QMouseEvent *event);
    void copyImage();
    void saveImage();
    bool hasImage() const { return m_image && !m_image->isNull(); }

    const QImage *m_image = nullptr;
    Magnifier *m_magnifier = nullptr;
    QMenu *m_menu = nullptr;
    std::size_t m_pictureType = 0; // of the last picture saved, offered for the next one
};

} // namespace window
