#pragma once

#include "lesson/magnifier.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace window {

// A loupe over the drawing area: the bitmap pixels around one point, ten
// times enlarged as flat squares with a grid between them, the point itself
// outlined, and below them its coordinates and colour as the lesson writes them.
class Magnifier : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Span = lesson::MagnifierSpan; // bitmap pixels across
    static constexpr int Zoom = lesson::MagnifierZoom;
    static constexpr int ReadoutHeight = lesson::MagnifierReadoutHeight;

    explicit Magnifier(QWidget *parent = nullptr);

    // Shows the pixels of image around point, placed near globalPointer on its
    // screen, wholly on it and never over the pointer.
    // The image is read live, so the loupe shows the bitmap as it is now.
    void showAt(const QImage *image, QPoint point, QPoint globalPointer);

    QPoint point() const { return m_point; }
    QString pixelText() const;  // "x = 37, y = 112"
    QString colourText() const; // "clRed" or "RGB(12,34,56)"

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void placeNear(QPoint globalPointer);

    const QImage *m_image = nullptr;
    QPoint m_point;
};

} // namespace window
