#include "platform/canvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

void Brush::setColor(TColor color)
{
    m_color = color;
    if (m_style == BrushStyle::bsClear)
        m_style = BrushStyle::bsSolid;
}

void Brush::setStyle(BrushStyle style)
{
    m_style = style;
    if (style == BrushStyle::bsClear)
        m_color = clWhite;
}

void Font::setName(const QString &name)
{
    if (!name.isEmpty())
        m_name = name;
}

QFont Font::toQFont() const
{
    QFont qfont(m_name);
    // Sizes are points at the platform's 96 dots per inch, whatever this screen says.
    qfont.setPixelSize(std::max(1, int(std::lround(m_size * 96.0 / 72.0))));
    qfont.setBold(m_style & fsBold);
    qfont.setItalic(m_style & fsItalic);
    qfont.setUnderline(m_style & fsUnderline);
    qfont.setStrikeOut(m_style & fsStrikeOut);
    qfont.setStyleStrategy(QFont::NoSubpixelAntialias);
    return qfont;
}

Canvas::Canvas(int width, int height)
    : m_image(width, height, QImage::Format_RGB32)
{
    m_image.fill(toQRgb(clWhite));
}

void Canvas::MoveTo(int x, int y) { m_penPos = {x, y}; }

void Canvas::LineTo(int x, int y)
{
    // Placeholder rasteriser: plain Bresenham, end point left out.
    int x0 = m_penPos.x(), y0 = m_penPos.y();
    const int dx = std::abs(x - x0), dy = std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    int err = dx - dy;
    while (x0 != x || y0 != y) {
        Pixels(x0, y0, pen.Color);
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x0 += sx;
        }
        if (e2 < dx) {
            err += dx;
            y0 += sy;
        }
    }
    m_penPos = {x, y};
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) {
            const bool edge = x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1;
            if (edge && pen.Style != PenStyle::psClear)
                Pixels(x, y, pen.Color);
            else if (!edge && brush.style() == BrushStyle::bsSolid)
                Pixels(x, y, brush.color());
        }
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    QPainter painter(&m_image);
    painter.setPen(pen.Style == PenStyle::psClear ? QPen(Qt::NoPen) : QPen(QColor(toQRgb(pen.Color))));
    if (brush.style() == BrushStyle::bsSolid)
        painter.setBrush(QColor(toQRgb(brush.color())));
    painter.drawEllipse(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                              QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1)));
}

void Canvas::Pixels(int x, int y, TColor color)
{
    if (m_image.valid(x, y))
        m_image.setPixel(x, y, toQRgb(color));
}

TColor Canvas::Pixels(int x, int y) const
{
    return m_image.valid(x, y) ? fromQRgb(m_image.pixel(x, y)) : clWhite;
}

void Canvas::TextOut(int x, int y, const QString &text)
{
    QPainter painter(&m_image);
    const QFont qfont = font.toQFont();
    painter.setFont(qfont);
    const QFontMetrics metrics(qfont);
    const QRect cell(x, y, metrics.horizontalAdvance(text), metrics.height());
    // A solid brush paints the character cells; clear and hatch brushes leave them.
    if (brush.style() == BrushStyle::bsSolid)
        painter.fillRect(cell, QColor(toQRgb(brush.color())));
    painter.setPen(QColor(toQRgb(font.color())));
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    m_penPos = {x + cell.width(), y};
}

} // namespace platform
