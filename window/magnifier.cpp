/*
 * Shows a loupe window over the drawing area. showAt keeps the image's address and the centre
 * point, places the window beside the pointer inside the screen's available area, and sets the
 * accessible name from the same two texts the readout shows. paintEvent reads the image at paint
 * time. It fills one Zoom-sized square for each bitmap pixel in a Span-wide window around the
 * point, then draws a grid, a double ring round the centre square, a border, and the two-line
 * readout under the picture. Only a pointer to the image is kept, so the image must stay alive
 * while the loupe can repaint.
 */
#include "window/magnifier.h"

#include "lesson/options.h"
#include "window/surface.h"
#include "window/texts.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace window {

namespace {

// Side of the square picture in widget pixels; the readout strip of ReadoutHeight sits below it.
constexpr int PictureSize = Magnifier::Span * Magnifier::Zoom;
// Keeps the loupe this far from the pointer, so the pixel in question stays in sight.
constexpr int PointerGap = 24;

} // namespace

// A frameless tool-tip window that never takes focus or mouse input, so the pointer events keep
// going to the widget underneath.
Magnifier::Magnifier(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(u"Magnifier"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(PictureSize, PictureSize + ReadoutHeight);
}

void Magnifier::showAt(const QImage *image, QPoint point, QPoint globalPointer)
{
    m_image = image;
    m_point = point;
    placeNear(globalPointer);
    // Built before show() so that assistive tools hear the same coordinates and colour that the
    // readout paints.
    setAccessibleName(pixelText() + u", "_s + colourText());
    show();
    update();
}

QString Magnifier::pixelText() const
{
    return qtext(lesson::pixelText({m_point.x(), m_point.y()}));
}

QString Magnifier::colourText() const
{
    return m_image ? qtext(lesson::colorName(fromQRgb(m_image->pixel(m_point)))) : QString();
}

// QRect::right() is left + width − 1, hence the +1. With area right 1919, width 200 and pointer x
// 1800, x 1824 would end at 2024, past 1920, so it flips to 1800 − 24 − 200 = 1576. The clamps
// then hold the window inside the area; std::max pins a window wider or taller than the area to
// its left or top edge.
void Magnifier::placeNear(QPoint globalPointer)
{
    const QScreen *screen = QGuiApplication::screenAt(globalPointer);
    // With no screen under the pointer, the area is the loupe's own size at the origin, so the
    // clamps put it at (0, 0).
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size());
    // Below and right of the pointer; flipped to the other side where the screen ends.
    QPoint topLeft = globalPointer + QPoint(PointerGap, PointerGap);
    if (topLeft.x() + width() > area.right() + 1)
        topLeft.setX(globalPointer.x() - PointerGap - width());
    if (topLeft.y() + height() > area.bottom() + 1)
        topLeft.setY(globalPointer.y() - PointerGap - height());
    topLeft.setX(
        std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
    topLeft.setY(
        std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
    move(topLeft);
}

void Magnifier::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));

    // Each bitmap pixel a flat square; beyond the bitmap's edge, the window colour.
    const int half = Span / 2;
    for (int row = 0; row < Span; ++row)
        for (int column = 0; column < Span; ++column) {
            const QPoint source = m_point + QPoint(column - half, row - half);
            // Pixels outside the image, and every square when there is no image, keep the window
            // colour filled above.
            if (m_image && m_image->valid(source))
                painter.fillRect(column * Zoom, row * Zoom, Zoom, Zoom,
                                 QColor(m_image->pixel(source)));
        }
    painter.setPen(QColor(128, 128, 128, 140));
    // Lines only between squares, none at the picture's outer edges.
    for (int line = 1; line < Span; ++line) {
        painter.drawLine(line * Zoom, 0, line * Zoom, PictureSize - 1);
        painter.drawLine(0, line * Zoom, PictureSize - 1, line * Zoom);
    }
    // The pixel described: a dark and a light ring, visible on any colour.
    const QRect centre(half * Zoom, half * Zoom, Zoom, Zoom);
    painter.setPen(Qt::black);
    // Each rectangle is drawn one pixel wider than its QRect, so these rings lie one and two
    // pixels outside the centre square and leave its colour uncovered.
    painter.drawRect(centre.adjusted(-1, -1, 0, 0));
    painter.setPen(Qt::white);
    painter.drawRect(centre.adjusted(-2, -2, 1, 1));
    painter.setPen(palette().color(QPalette::WindowText));
    // Shrunk by one so the border's right and bottom lines fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const QRect readout(0, PictureSize, width(), ReadoutHeight);
    painter.drawText(readout, Qt::AlignCenter, pixelText() + u'\n' + colourText());
}

} // namespace window
