/*
 * Writes clipped runs of pixels into a bitmap, and turns a midpoint-traced quadrant of an ellipse
 * into the rows of the filled shape by mirroring it left-right and top-bottom.
 */
#include "platform/raster_p.h"

#include <algorithm>

namespace platform::raster {

void Raster::span(i64 y, i64 l, i64 r, Pixel color)
{
    // Rows outside the bitmap are dropped; columns are clamped, so l = -5, r = 3 fills columns 0
    // to 3.
    if (y < 0 || y >= m_height)
        return;
    l = std::max<i64>(l, 0);
    r = std::min<i64>(r, m_width - 1);
    if (l <= r)
        std::fill_n(m_bitmap.row(int(y)) + l, r - l + 1, color);
}

void Raster::maskedSpan(i64 y, i64 l, i64 r, unsigned mask, Pixel color)
{
    if ((mask & 0xFFu) == 0xFFu)
        return span(y, l, r, color);
    l = std::max<i64>(l, 0);
    r = std::min<i64>(r, m_width - 1);
    if ((mask & 0xFFu) == 0 || y < 0 || y >= m_height || l > r)
        return;
    Pixel *line = m_bitmap.row(int(y));
    // For each set bit, the first column at or after l congruent to bit modulo 8. With l = 10 and
    // bit 3, that is 10 + ((3 - 10) & 7) = 11.
    for (int bit = 0; bit < 8; ++bit)
        if (mask >> bit & 1u)
            for (i64 x = l + ((bit - l) & 7); x <= r; x += 8)
                line[x] = color;
}

std::vector<Point> ellipseQuadrant(int width, int height)
{
    std::vector<Point> points;
    points.reserve(std::size_t(width + height));
    EllipseSteps steps(width, height);
    for (Point p{width - 1, height / 2}; p.x >= width / 2;) {
        points.push_back(p);
        const EllipseSteps::Step step = steps.next();
        p = p - Point{step.across ? 1 : 0, step.down ? -1 : 0};
    }
    return points;
}

std::vector<Span> ellipseRows(const Rect &box)
{
    // A box less than 2 wide or tall fills every row across its whole width; a negative height
    // gives no rows.
    if (box.width < 2 || box.height < 2)
        return std::vector<Span>(std::size_t(std::max(box.height, 0)), Span{box.left, box.right()});
    return ellipseRows(box, ellipseQuadrant(box.width, box.height));
}

std::vector<Span> ellipseRows(const Rect &box, const std::vector<Point> &quadrant)
{
    const int w = box.width, h = box.height;
    // The lower half from the quadrant, whose first point on a row is its outermost; a row the
    // curve never reaches stays empty. The upper half mirrors it.
    std::vector<Span> rows(std::size_t(h), Span{});
    int lastRow = -1;
    for (const Point &p : quadrant) {
        if (p.y == lastRow)
            continue;
        lastRow = p.y;
        const int inset = w - 1 - p.x;
        rows[std::size_t(p.y)] = {box.left + inset, box.right() - inset};
    }
    // Row i copies row h-1-i; for an odd height, the middle row comes from the quadrant itself.
    for (int i = 0; i < h / 2; ++i)
        rows[std::size_t(i)] = rows[std::size_t(h - 1 - i)];
    return rows;
}

} // namespace platform::raster
