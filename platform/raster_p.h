#pragma once

// Generic raster primitives the canvas builds its shapes from: clipped spans, walking a 1px line,
// the rows of an ellipse, and filling a convex quadrilateral. They know pixels, not pens or
// brushes.

#include "platform/bitmap.h"
#include "platform/geometry.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace platform::raster {

using i64 = std::int64_t;
// Products of two coordinate differences, which may each take 33 bits.
__extension__ using i128 = __int128;

constexpr i64 floorDiv(i64 a, i64 b) // b > 0
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
constexpr i64 ceilDiv(i64 a, i64 b) // b > 0
{
    return -floorDiv(-a, b);
}

// ceil((p * q - s) / d) for d > 0, exact however large the product; the common small case
// stays in 64 bits.
constexpr i64 ceilMulDiv(i64 p, i64 q, i64 s, i64 d)
{
    constexpr i64 small = i64(1) << 30;
    if (p > -small && p < small && q > -small && q < small && s > -small && s < small)
        return ceilDiv(p * q - s, d);
    const i128 a = i128(p) * q - s;
    return i64(a >= 0 ? (a + d - 1) / d : -(-a / d));
}

// Columns l..r of one row, inclusive; l > r is empty.
struct Span
{
    int l = INT_MAX, r = INT_MIN;
    bool empty() const { return l > r; }
};

// Writes into the rows of a bitmap, clipped to it.
class Raster
{
public:
    explicit Raster(Bitmap &bitmap)
        : m_bitmap(bitmap)
        , m_width(bitmap.width())
        , m_height(bitmap.height())
    {}
    int width() const { return m_width; }
    int height() const { return m_height; }
    Size size() const { return {m_width, m_height}; }

    void point(int x, int y, Pixel color)
    {
        if (unsigned(x) < unsigned(m_width) && unsigned(y) < unsigned(m_height))
            m_bitmap.row(y)[x] = color;
    }
    // Columns l..r of row y, as far as they lie in the bitmap.
    void span(i64 y, i64 l, i64 r, Pixel color);
    // The pixels of columns l..r in row y whose bit x % 8 is set in mask; the others keep theirs.
    void maskedSpan(i64 y, i64 l, i64 r, unsigned mask, Pixel color);

private:
    Bitmap &m_bitmap;
    int m_width, m_height;
};

// The steps i in [0, n) of start + step * i that land in 0 .. size-1, as [from, to).
inline std::pair<i64, i64> stepsInside(i64 start, i64 step, i64 n, int size)
{
    const i64 from = std::clamp(step > 0 ? -start : start - (size - 1), i64(0), n);
    const i64 to = std::clamp(step > 0 ? size - start : start + 1, from, n);
    return {from, to};
}

// The pixels of a 1px line from a to b, leaving out b: one per step along the major axis, the
// minor coordinate nearest the ideal line, an exact half going to the smaller coordinate. Only
// steps inside bounds are plotted; skip(n) is told of the others, so a pattern keeps its phase.
// The minor coordinate of a line along its major axis, step by step: at step i of n it is
// ceil((2 * i * d - n) / (2 * n)), nearest the ideal line with an exact half going down. It is
// worked out exactly once, then carried along by its remainder.
class MinorAxis
{
public:
    MinorAxis(i64 start, i64 d, i64 n, i64 from)
        : m_value(start + ceilMulDiv(2 * from, d, n, 2 * n))
        , m_step(2 * d)
        , m_period(2 * n)
        // What the ceiling added: value * 2n - (2 * from * d - n), in 0 .. 2n-1.
        , m_rest(i64((i128(m_value - start) * m_period) - (i128(2) * from * d - n)))
    {}
    i64 value() const { return m_value; }
    void next()
    {
        m_rest -= m_step;
        if (m_rest < 0) {
            m_rest += m_period;
            ++m_value;
        } else if (m_rest >= m_period) {
            m_rest -= m_period;
            --m_value;
        }
    }

private:
    i64 m_value, m_step, m_period, m_rest;
};

template <typename Plot, typename Skip>
void walkLine(Point a, Point b, Size bounds, Plot &&plot, Skip &&skip)
{
    const i64 dx = i64(b.x) - a.x, dy = i64(b.y) - a.y;
    const i64 adx = std::abs(dx), ady = std::abs(dy);
    if (adx <= 1 && ady <= 1 && adx + ady > 0) { // one step, as round an ellipse: its start
        if (unsigned(a.x) < unsigned(bounds.width) && unsigned(a.y) < unsigned(bounds.height))
            plot(a.x, a.y);
        else
            skip(1);
        return;
    }
    if (adx == 0 && ady == 0)
        return;
    const auto clamped = [](i64 v) { return int(std::clamp<i64>(v, INT_MIN, INT_MAX)); };
    if (adx >= ady) {
        const i64 step = dx < 0 ? -1 : 1;
        const auto [from, to] = stepsInside(a.x, step, adx, bounds.width);
        skip(from);
        MinorAxis y(a.y, dy, adx, from);
        for (i64 i = from; i < to; ++i, y.next())
            plot(int(a.x + step * i), clamped(y.value()));
        skip(adx - to);
    } else {
        const i64 step = dy < 0 ? -1 : 1;
        const auto [from, to] = stepsInside(a.y, step, ady, bounds.height);
        skip(from);
        MinorAxis x(a.x, dx, ady, from);
        for (i64 i = from; i < to; ++i, x.next())
            plot(clamped(x.value()), int(a.y + step * i));
        skip(ady - to);
    }
}

// The steps of the integer midpoint method round a quadrant of the ellipse in a width x height
// box, from the end of the middle row outwards along the curve: each step moves one pixel across,
// one down, or both. The error terms are scaled to stay integral (a, b: the axes less one).
class EllipseSteps
{
public:
    EllipseSteps(int width, int height)
        : m_a(width - 1)
        , m_b(height - 1)
        , m_dx(4 * m_b * m_b * (1 - m_a))
        , m_dy(4 * m_a * m_a * (1 + m_b % 2))
        , m_err(m_dx + m_dy + m_a * m_a * (m_b % 2))
    {}

    struct Step
    {
        bool across, down;
    };
    Step next()
    {
        const i64 e2 = 2 * m_err;
        const Step step{e2 >= m_dx, e2 <= m_dy};
        if (step.across) {
            m_dx += 8 * m_b * m_b;
            m_err += m_dx;
        }
        if (step.down) {
            m_dy += 8 * m_a * m_a;
            m_err += m_dy;
        }
        return step;
    }

private:
    i64 m_a, m_b, m_dx, m_dy, m_err;
};

// The lower right quadrant of the 1px outline of an ellipse filling a width x height box (both
// >= 2), by the integer midpoint method (Zingl, "A Rasterizing Algorithm for Drawing Curves"):
// from (width-1, height/2) on the middle row down to the bottom row, in coordinates from the box's
// top left corner, each point a neighbour of the one before.
std::vector<Point> ellipseQuadrant(int width, int height);

// The rows of a filled ellipse in box (width and height >= 1): each row reaches out to the
// outermost outline pixel on it. Row i of the result is row box.top + i.
std::vector<Span> ellipseRows(const Rect &box);
// The same from the box's quadrant (both sides >= 2), where the caller has it already.
std::vector<Span> ellipseRows(const Rect &box, const std::vector<Point> &quadrant);

// A corner of a polygon, wide enough for corners just outside any int coordinate.
struct Point64
{
    i64 x, y;
};

// The rows top..bottom-1 of a convex quadrilateral: a pixel is in when the point at its
// coordinates lies inside, or on a left or top edge. emit(y, l, r) gets each row.
template <typename Emit> void scanConvex(const Point64 (&v)[4], int top, int bottom, Emit &&emit)
{
    i64 vTop = v[0].y, vBottom = v[0].y;
    for (const Point64 &p : v) {
        vTop = std::min(vTop, p.y);
        vBottom = std::max(vBottom, p.y);
    }
    const int from = int(std::max<i64>(top, vTop)), to = int(std::min<i64>(bottom, vBottom));
    for (int y = from; y < to; ++y) {
        i64 lo = INT64_MAX, hi = INT64_MIN;
        for (int i = 0; i < 4; ++i) {
            const Point64 a = v[i], b = v[(i + 1) % 4];
            if (y < std::min(a.y, b.y) || y >= std::max(a.y, b.y))
                continue;
            // The first pixel at or right of where the edge crosses row y.
            const i64 ey = b.y - a.y, ex = b.x - a.x;
            const i64 x =
                a.x + (ey > 0 ? ceilMulDiv(y - a.y, ex, 0, ey) : ceilMulDiv(a.y - y, ex, 0, -ey));
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        if (lo < hi)
            emit(y, int(std::clamp<i64>(lo, INT_MIN / 2, INT_MAX / 2)),
                 int(std::clamp<i64>(hi - 1, INT_MIN / 2, INT_MAX / 2)));
    }
}

} // namespace platform::raster
