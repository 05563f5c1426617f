#pragma once

#include "lesson/aids.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPainter;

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
// actions of the view with shortcuts that work anywhere in its window. The same menu toggles the
// lesson's aids, drawn over the view and never into the bitmap: the command's points and box, and
// a grid.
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

    // What the engine tells of the last pass: the command's geometry, why nothing shows (empty
    // when something does) and the picture in words, which becomes the view's description.
    void setAids(lesson::Overlay overlay, const QString &emptyReason, const QString &description);
    bool showsPoints() const;
    bool showsGrid() const;
    // The geometry paintEvent draws: the last pass's while the points are shown, else none.
    lesson::Overlay drawnOverlay() const;

Q_SIGNALS:
    // The picture's description changed; Qt's setter has announced it to assistive technology.
    void descriptionChanged();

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
    void setUpAids();
    void placeEmptyReason();
    void paintGrid(QPainter &painter) const;
    void paintPoints(QPainter &painter, const lesson::Overlay &overlay) const;
    bool hasImage() const { return m_image && !m_image->isNull(); }

    const QImage *m_image = nullptr;
    Magnifier *m_magnifier = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_showPoints = nullptr;
    QAction *m_showGrid = nullptr;
    QLabel *m_emptyReason = nullptr;
    lesson::Overlay m_overlay;
    std::size_t m_pictureType = 0; // of the last picture saved, offered for the next one
};

} // namespace window
