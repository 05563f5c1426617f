#include "platform/canvas.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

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

namespace {

// The shapes are rasterised here instead of with QPainter: lessons compare pictures pixel by
// pixel with the platform's, so which pixels a shape covers has to follow its rules exactly.

using i64 = std::int64_t;

i64 floorDiv(i64 a, i64 b) // b > 0
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
i64 ceilDiv(i64 a, i64 b)
{
    return -floorDiv(-a, b);
}

// A styled 1px pen as one bit per pixel of its 24-pixel period, the runs alternating on and off.
constexpr int PatternPeriod = 24;
constexpr std::uint32_t runBits(std::initializer_list<int> runs)
{
    std::uint32_t bits = 0;
    int at = 0;
    bool on = true;
    for (const int run : runs) {
        if (on)
            bits |= ((1u << run) - 1u) << at;
        at += run;
        on = !on;
    }
    return bits;
}

std::uint32_t patternOf(PenStyle style)
{
    switch (style) {
    case PenStyle::psDash:
        return runBits({18, 6});
    case PenStyle::psDot:
        return runBits({3, 3, 3, 3, 3, 3, 3, 3});
    case PenStyle::psDashDot:
        return runBits({9, 6, 3, 6});
    case PenStyle::psDashDotDot:
        return runBits({9, 3, 3, 3, 3, 3});
    default:
        return runBits({PatternPeriod});
    }
}

// The columns (bit x % 8) a hatch brush paints in row y; anchored to the bitmap origin.
unsigned hatchRow(BrushStyle style, int y)
{
    const int r = y & 7;
    const unsigned horizontal = r == 3 ? 0xFFu : 0u, vertical = 1u << 4;
    const unsigned fdiagonal = 1u << r, bdiagonal = 1u << (7 - r);
    switch (style) {
    case BrushStyle::bsHorizontal:
        return horizontal;
    case BrushStyle::bsVertical:
        return vertical;
    case BrushStyle::bsFDiagonal:
        return fdiagonal;
    case BrushStyle::bsBDiagonal:
        return bdiagonal;
    case BrushStyle::bsCross:
        return horizontal | vertical;
    case BrushStyle::bsDiagCross:
        return fdiagonal | bdiagonal;
    default:
        return 0;
    }
}

struct Span
{
    int l, r; // inclusive; l > r is empty
    bool empty() const { return l > r; }
};
constexpr Span NoSpan{INT_MAX, INT_MIN};

// n pixels of one colour. The compiler leaves a plain fill loop scalar, so longer runs are
// copied from a reusable row of that colour, which memcpy moves in wide chunks.
void fillPixels(QRgb *dst, int n, QRgb color)
{
    if (n < 16) {
        std::fill(dst, dst + n, color);
        return;
    }
    thread_local std::vector<QRgb> pattern;
    if (pattern.size() < std::size_t(n) || pattern.front() != color)
        pattern.assign(std::max(pattern.size(), std::size_t(n)), color);
    std::memcpy(dst, pattern.data(), std::size_t(n) * sizeof(QRgb));
}

// Clipped writes straight into the bitmap's rows.
class Raster
{
public:
    explicit Raster(QImage &image)
        : m_bits(image.bits())
        , m_stride(image.bytesPerLine())
        , m_width(image.width())
        , m_height(image.height())
    {}
    int width() const { return m_width; }
    int height() const { return m_height; }

    void point(int x, int y, QRgb color)
    {
        if (unsigned(x) < unsigned(m_width) && unsigned(y) < unsigned(m_height))
            row(y)[x] = color;
    }
    void span(int y, int xa, int xb, QRgb color)
    {
        if (unsigned(y) >= unsigned(m_height))
            return;
        xa = std::max(xa, 0);
        xb = std::min(xb, m_width - 1);
        if (xa <= xb)
            fillPixels(row(y) + xa, xb - xa + 1, color);
    }
    // A brush over columns xa..xb of row y: solid, hatched with the gaps left alone, or nothing.
    void brushSpan(int y, int xa, int xb, const Brush &brush)
    {
        const QRgb color = toQRgb(brush.color());
        if (brush.style() == BrushStyle::bsSolid) {
            span(y, xa, xb, color);
            return;
        }
        const unsigned mask = hatchRow(brush.style(), y);
        if (mask == 0xFFu) {
            span(y, xa, xb, color);
            return;
        }
        if (mask == 0 || unsigned(y) >= unsigned(m_height))
            return;
        xa = std::max(xa, 0);
        xb = std::min(xb, m_width - 1);
        QRgb *line = row(y);
        for (int bit = 0; bit < 8; ++bit)
            if (mask >> bit & 1u)
                for (int x = xa + ((bit - xa) & 7); x <= xb; x += 8)
                    line[x] = color;
    }

private:
    QRgb *row(int y) const { return reinterpret_cast<QRgb *>(m_bits + qsizetype(y) * m_stride); }

    uchar *m_bits;
    qsizetype m_stride;
    int m_width, m_height;
};

// Rows top..bottom-1 of the region an ellipse in the box [x1,x2) x [y1,y2) covers (outline and
// inside), W and H >= 2. A row reaches the pixels nearest the curve where the curve crosses the
// row's centre, and where it crosses the centres of columns, exact halves going inwards. Columns
// outside clipL..clipR come out clamped to them, which keeps the clipped outline right.
void ellipseRows(int x1, int y1, int x2, int y2, int top, int bottom, int clipL, int clipR,
                 std::vector<Span> &rows)
{
    rows.assign(std::size_t(std::max(0, bottom - top)), NoSpan);
    const i64 a2 = x2 - x1 - 1, b2 = y2 - y1 - 1;           // the semi-axes, doubled
    const i64 sx = i64(x1) + x2 - 1, sy = i64(y1) + y2 - 1; // the centre, doubled
    // The smallest u >= 0 of u's parity with u^2 * d2^2 >= q: twice the distance from the centre
    // (plus one) of the pixel that rounds the curve inwards. Neighbouring rows and columns differ
    // little, so the last answer (u >= 0) is the starting guess.
    const auto reach = [](i64 q, i64 d2, i64 parity, i64 &u) {
        const i64 d2sq = d2 * d2;
        if (u < 0)
            u = i64(std::ceil(std::sqrt(double(q)) / double(d2)));
        if ((u - parity) & 1)
            ++u;
        while (u >= 2 && (u - 2) * (u - 2) * d2sq >= q)
            u -= 2;
        while (u * u * d2sq < q)
            u += 2;
    };
    const auto add = [&](int y, int x) {
        if (y < top || y >= bottom)
            return;
        Span &s = rows[std::size_t(y - top)];
        x = std::clamp(x, clipL, clipR);
        s.l = std::min(s.l, x);
        s.r = std::max(s.r, x);
    };
    i64 u = -1;
    for (int y = std::max(top, y1); y < std::min(bottom, y2); ++y) {
        const i64 dy = 2 * i64(y) - sy;
        reach(a2 * a2 * (b2 * b2 - dy * dy), b2, a2 + 1, u);
        const int xr = int((u + sx - 1) / 2);
        add(y, xr);
        add(y, int(sx - xr));
    }
    // Columns, outermost first: their spans nest, so each row takes the first one that covers it.
    const auto columns = [&](int from, int to, int step) {
        int coveredTop = INT_MAX, coveredBottom = INT_MIN;
        i64 v = -1;
        for (int x = from; step > 0 ? x <= to : x >= to; x += step) {
            const i64 dx = 2 * i64(x) - sx;
            reach(b2 * b2 * (a2 * a2 - dx * dx), a2, b2 + 1, v);
            const int yb = int((v + sy - 1) / 2), yt = int(sy - yb);
            const int t = std::max(std::min(yt, yb), top),
                      b = std::min(std::max(yt, yb), bottom - 1);
            if (coveredTop > coveredBottom) {
                for (int y = t; y <= b; ++y)
                    add(y, x);
            } else {
                for (int y = t; y <= b && y < coveredTop; ++y)
                    add(y, x);
                for (int y = std::max(t, coveredBottom + 1); y <= b; ++y)
                    add(y, x);
            }
            if (t <= b) {
                coveredTop = std::min(coveredTop, t);
                coveredBottom = std::max(coveredBottom, b);
            }
        }
    };
    columns(std::min(x2 - 1, clipR), std::max(int(ceilDiv(sx, 2)), clipL), -1);
    columns(std::max(x1, clipL), std::min(int(floorDiv(sx, 2)), clipR), 1);
}

// The inside run of row s of a region, between the rows above and below it: the pixels whose four
// neighbours all lie in the region. What is left of the row is the region's outline.
Span insideOf(const Span &up, const Span &s, const Span &down)
{
    if (up.empty() || down.empty())
        return NoSpan;
    return {std::max({s.l + 1, up.l, down.l}), std::min({s.r - 1, up.r, down.r})};
}

// The tip of a pen w pixels wide: the region of an ellipse in a w x w box around the pixel, so
// caps, joins and small ellipses agree. Row i is offset -w/2 + i from the pixel.
const std::vector<Span> &penTip(int w)
{
    thread_local std::vector<Span> tip;
    thread_local int tipWidth = 0;
    if (tipWidth != w) {
        const int o = -(w / 2);
        ellipseRows(o, o, o + w, o + w, o, o + w, o, o + w - 1, tip);
        tipWidth = w;
    }
    return tip;
}

// The steps i in [0, n) of start + step * i that land in 0 .. size-1.
std::pair<i64, i64> stepsInside(i64 start, i64 step, i64 n, int size)
{
    const i64 from = std::clamp(step > 0 ? -start : start - (size - 1), i64(0), n);
    const i64 to = std::clamp(step > 0 ? size - start : start + 1, from, n);
    return {from, to};
}

// Visits the pixels of a 1px line from a to b, leaving out b: one per step along the major axis,
// the minor coordinate nearest the ideal line, an exact half going to the smaller coordinate.
// Steps off the bitmap along the major axis go to skip, so a pattern keeps its phase.
template <typename Plot, typename Skip>
void walkLine(QPoint a, QPoint b, QSize bounds, Plot &&plot, Skip &&skip)
{
    const i64 dx = i64(b.x()) - a.x(), dy = i64(b.y()) - a.y();
    const i64 adx = std::abs(dx), ady = std::abs(dy);
    if (adx >= ady) {
        const i64 step = dx < 0 ? -1 : 1;
        const auto [from, to] = stepsInside(a.x(), step, adx, bounds.width());
        skip(from);
        for (i64 i = from; i < to; ++i)
            plot(int(a.x() + step * i), int(a.y() + ceilDiv(2 * i * dy - adx, 2 * adx)));
        skip(adx - to);
    } else {
        const i64 step = dy < 0 ? -1 : 1;
        const auto [from, to] = stepsInside(a.y(), step, ady, bounds.height());
        skip(from);
        for (i64 i = from; i < to; ++i)
            plot(int(a.x() + ceilDiv(2 * i * dx - ady, 2 * ady)), int(a.y() + step * i));
        skip(ady - to);
    }
}

// The rows of a convex quadrilateral with integer corners, from row top to bottom-1: a pixel is in
// when the point at its coordinates lies inside, or on a left or top edge.
template <typename Emit> void scanConvex(const QPoint (&v)[4], int top, int bottom, Emit &&emit)
{
    int vTop = INT_MAX, vBottom = INT_MIN;
    for (const QPoint &p : v) {
        vTop = std::min(vTop, p.y());
        vBottom = std::max(vBottom, p.y());
    }
    for (int y = std::max(top, vTop); y < std::min(bottom, vBottom); ++y) {
        i64 lo = INT_MAX, hi = INT_MIN;
        for (int i = 0; i < 4; ++i) {
            const QPoint a = v[i], b = v[(i + 1) % 4];
            if (y < std::min(a.y(), b.y()) || y >= std::max(a.y(), b.y()))
                continue;
            // The first pixel at or right of where the edge crosses row y.
            const i64 ey = i64(b.y()) - a.y(), num = (i64(y) - a.y()) * (i64(b.x()) - a.x());
            const i64 x = a.x() + (ey > 0 ? ceilDiv(num, ey) : ceilDiv(-num, -ey));
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        if (lo < hi)
            emit(y, int(std::max<i64>(lo, INT_MIN / 2)), int(std::min<i64>(hi - 1, INT_MAX / 2)));
    }
}

// The band of a wide segment from a to b, between its tips. Its sides pass through corners of a
// box around each end: across the line's major axis the box holds the pen's pixels, along it it
// reaches one pixel further, to the far edge of the last one.
template <typename Emit>
void scanBand(QPoint a, QPoint b, int width, int top, int bottom, Emit &&emit)
{
    const i64 dx = i64(b.x()) - a.x(), dy = i64(b.y()) - a.y();
    const int lo = -(width / 2), hi = (width - 1) / 2;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int kx1 = xMajor ? hi : hi + 1, ky1 = xMajor ? hi + 1 : hi;
    const auto side = [](i64 n, int k0, int k1) { return n > 0 ? k1 : n < 0 ? k0 : 0; };
    const QPoint left(side(dy, lo, kx1), side(-dx, lo, ky1));
    const QPoint right(side(-dy, lo, kx1), side(dx, lo, ky1));
    const QPoint corners[4] = {a + left, b + left, b + right, a + right};
    scanConvex(corners, top, bottom, emit);
}

struct RowSpan
{
    int y, l, r;
};

// The band of a wide ellipse's one-pixel diagonal step from (0,0) to (dx,dy), worked out once per
// width: a wide ellipse is made of hundreds of them. Unlike a LineTo band it is a square pen swept
// along the step (twice the pen's width across a row), reaching ceil(w/2) diagonal steps towards
// +x and floor(w/2) towards -x, which is how the reference's band leans to the right.
const std::vector<RowSpan> &ellipseStepBand(int width, int dx, int dy)
{
    thread_local int bandWidth = 0;
    thread_local std::vector<RowSpan> bands[4];
    if (bandWidth != width) {
        for (int i = 0; i < 4; ++i) {
            const QPoint b(i & 1 ? 1 : -1, i & 2 ? 1 : -1);
            const QPoint n(1, b.x() == b.y() ? -1 : 1); // across the step, towards +x
            const QPoint right = n * ((width + 1) / 2), left = n * -(width / 2);
            const QPoint corners[4] = {right, b + right, b + left, left};
            bands[i].clear();
            scanConvex(corners, INT_MIN, INT_MAX, [&](int y, int l, int r) {
                bands[i].push_back({y, l, r});
            });
        }
        bandWidth = width;
    }
    return bands[(dx > 0 ? 1 : 0) | (dy > 0 ? 2 : 0)];
}

// Draws paths with the canvas's pen. A 1px pen goes pixel by pixel, counting its style pattern
// along the path; a wider pen draws solid, with round tips at the ends of every segment.
class PenStroke
{
public:
    PenStroke(Raster &raster, const Pen &pen, const Brush &brush)
        : m_raster(raster)
        , m_color(toQRgb(pen.Color))
        , m_back(toQRgb(brush.color()))
        , m_width(std::max(1, pen.Width))
        , m_pattern(patternOf(pen.Style))
        // A solid brush sets the opaque background mode: style gaps get its colour.
        , m_opaque(brush.style() == BrushStyle::bsSolid)
    {}

    int width() const { return m_width; }

    void plot(int x, int y)
    {
        const bool on = m_pattern >> m_index & 1u;
        if (++m_index == PatternPeriod)
            m_index = 0;
        if (on)
            m_raster.point(x, y, m_color);
        else if (m_opaque)
            m_raster.point(x, y, m_back);
    }

    void tip(int x, int y)
    {
        const std::vector<Span> &rows = penTip(m_width);
        const int o = y - m_width / 2;
        for (std::size_t i = 0; i < rows.size(); ++i)
            m_raster.span(o + int(i), x + rows[i].l, x + rows[i].r, m_color);
    }

    // From a to b; a 1px pen leaves out b, a wider pen covers it.
    void segment(QPoint a, QPoint b)
    {
        if (a == b)
            return;
        if (m_width == 1) {
            walkLine(
                a, b, {m_raster.width(), m_raster.height()}, [this](int x, int y) { plot(x, y); },
                [this](i64 n) { m_index = int((m_index + n) % PatternPeriod); });
            return;
        }
        tip(a.x(), a.y());
        tip(b.x(), b.y());
        band(a, b);
    }

    // The straight part of a wide segment, between its tips.
    void band(QPoint a, QPoint b)
    {
        scanBand(a, b, m_width, 0, m_raster.height(),
                 [this](int y, int l, int r) { m_raster.span(y, l, r, m_color); });
    }

    // The band of a wide ellipse's diagonal step from a to b, next to it.
    void ellipseStep(QPoint a, QPoint b)
    {
        for (const RowSpan &s : ellipseStepBand(m_width, b.x() - a.x(), b.y() - a.y()))
            m_raster.span(a.y() + s.y, a.x() + s.l, a.x() + s.r, m_color);
    }

private:
    Raster &m_raster;
    QRgb m_color, m_back;
    int m_width;
    std::uint32_t m_pattern;
    bool m_opaque;
    int m_index = 0;
};

} // namespace

Canvas::Canvas(int width, int height)
    : m_image(width, height, QImage::Format_RGB32)
{
    m_image.fill(toQRgb(clWhite));
}

void Canvas::MoveTo(int x, int y)
{
    m_penPos = {x, y};
}

void Canvas::LineTo(int x, int y)
{
    const QPoint from = m_penPos;
    m_penPos = {x, y};
    if (pen.Style == PenStyle::psClear)
        return;
    Raster raster(m_image);
    // Every LineTo starts the style pattern afresh.
    PenStroke(raster, pen, brush).segment(from, m_penPos);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    if (x1 == x2 || y1 == y2)
        return;
    Raster raster(m_image);
    const bool hasPen = pen.Style != PenStyle::psClear;
    // Without a pen the fill keeps to the left and top of the outline's place.
    const int top = std::max(hasPen ? y1 + 1 : y1, 0),
              bottom = std::min(y2 - 2, raster.height() - 1);
    for (int y = top; y <= bottom; ++y)
        raster.brushSpan(y, hasPen ? x1 + 1 : x1, x2 - 2, brush);
    if (!hasPen)
        return;
    // One closed path, counter-clockwise from the top-right pixel, so a style pattern runs on
    // round the corners.
    PenStroke stroke(raster, pen, brush);
    const QPoint corners[4] = {{x2 - 1, y1}, {x1, y1}, {x1, y2 - 1}, {x2 - 1, y2 - 1}};
    for (int i = 0; i < 4; ++i)
        stroke.segment(corners[i], corners[(i + 1) % 4]);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // Larger boxes would overflow the exact arithmetic; nothing the lesson draws comes near.
    constexpr int MaxSide = 32767;
    if (x2 - x1 < 2 || y2 - y1 < 2 || i64(x2) - x1 > MaxSide || i64(y2) - y1 > MaxSide)
        return;
    Raster raster(m_image);
    const bool hasPen = pen.Style != PenStyle::psClear;
    PenStroke stroke(raster, pen, brush);
    const bool styled = hasPen && stroke.width() == 1 && pen.Style != PenStyle::psSolid;
    // Only the rows and columns near the bitmap matter, except for a styled pen, which counts its
    // pattern from its start.
    const int margin = stroke.width() + 1;
    int top = y1, bottom = y2, clipL = x1, clipR = x2 - 1;
    if (!styled) {
        top = std::max(top, -margin);
        bottom = std::min(bottom, raster.height() + margin);
        clipL = std::max(clipL, -margin);
        clipR = std::min(clipR, raster.width() + margin);
    }
    if (top >= bottom)
        return;
    // Reused between calls; one row above and below for telling the outline.
    thread_local std::vector<Span> rows;
    ellipseRows(x1, y1, x2, y2, top - 1, bottom + 1, clipL, clipR, rows);
    const auto row = [&](int y) -> const Span & { return rows[std::size_t(y - top + 1)]; };
    const auto inside = [&](int y) { return insideOf(row(y - 1), row(y), row(y + 1)); };

    // The brush first, the pen over it; without a pen the brush covers the outline too.
    for (int y = std::max(top, 0); y < std::min(bottom, raster.height()); ++y) {
        const Span s = hasPen ? inside(y) : row(y);
        if (!s.empty())
            raster.brushSpan(y, s.l, s.r, brush);
    }
    if (!hasPen)
        return;

    if (!styled && stroke.width() == 1) {
        const QRgb color = toQRgb(pen.Color);
        for (int y = std::max(top, 0); y < std::min(bottom, raster.height()); ++y) {
            const Span s = row(y), in = inside(y);
            if (in.empty()) {
                raster.span(y, s.l, s.r, color);
            } else {
                raster.span(y, s.l, in.l - 1, color);
                raster.span(y, in.r + 1, s.r, color);
            }
        }
        return;
    }
    // The outline in path order, counter-clockwise from the right end of the row just above the
    // centre: up the right, leftwards along the top, down the left and back along the bottom.
    const int middle = int(floorDiv(i64(y1) + y2 - 1, 2));
    const auto walk = [&](auto &&visit) {
        for (int y = std::min(middle, bottom - 1); y >= top; --y) {
            const Span s = row(y), in = inside(y);
            for (int x = s.r; x > (in.empty() ? s.l - 1 : in.r); --x)
                visit(x, y);
        }
        for (int y = top; y <= std::min(middle, bottom - 1); ++y) {
            const Span s = row(y), in = inside(y);
            if (!in.empty())
                for (int x = in.l - 1; x >= s.l; --x)
                    visit(x, y);
        }
        for (int y = std::max(middle + 1, top); y < bottom; ++y) {
            const Span s = row(y), in = inside(y);
            for (int x = s.l; x < (in.empty() ? s.r + 1 : in.l); ++x)
                visit(x, y);
        }
        for (int y = bottom - 1; y > std::max(middle, top - 1); --y) {
            const Span s = row(y), in = inside(y);
            if (!in.empty())
                for (int x = in.r + 1; x <= s.r; ++x)
                    visit(x, y);
        }
    };
    if (stroke.width() == 1) {
        walk([&](int x, int y) { stroke.plot(x, y); });
        return;
    }
    // A wide pen puts its tip on every pixel of the 1px outline, and a band on every diagonal
    // step; a straight step's band would lie inside the tips. Rows cut off near the bitmap break
    // the path, and no band spans the gap.
    QPoint first, last;
    bool started = false;
    const auto step = [&](QPoint p) {
        if (std::abs(p.x() - last.x()) == 1 && std::abs(p.y() - last.y()) == 1)
            stroke.ellipseStep(last, p);
        last = p;
    };
    walk([&](int x, int y) {
        stroke.tip(x, y);
        if (!started) {
            first = last = {x, y};
            started = true;
        } else {
            step({x, y});
        }
    });
    if (started)
        step(first);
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
