#include "platform/canvas.h"

#include "platform/raster_p.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

void Font::setName(std::u16string_view name)
{
    if (!name.empty())
        m_name = name;
}

int pixelsOfPoints(int points)
{
    return int(std::lround(points * 96.0 / 72.0));
}

namespace {

// The shapes are rasterised here, not by a window's painter: lessons compare pictures pixel by
// pixel with the platform's, so which pixels a shape covers has to follow its rules exactly.

using namespace raster;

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

// The columns (bit x % 8) a brush paints in row y; hatches are anchored to the bitmap origin.
unsigned brushMask(BrushStyle style, int y)
{
    const int r = y & 7;
    const unsigned horizontal = r == 3 ? 0xFFu : 0u, vertical = 1u << 4;
    const unsigned fdiagonal = 1u << r, bdiagonal = 1u << (7 - r);
    switch (style) {
    case BrushStyle::bsSolid:
        return 0xFFu;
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
    case BrushStyle::bsClear:
        break;
    }
    return 0;
}

void fillRow(Raster &raster, i64 y, i64 l, i64 r, const Brush &brush)
{
    raster.maskedSpan(y, l, r, brushMask(brush.style(), y), opaque(brush.color()));
}

// A box given by two corners in either order: columns left .. right-1, rows top .. bottom-1.
struct Box
{
    int left, top, right, bottom;
    Box(int x1, int y1, int x2, int y2)
        : left(std::min(x1, x2))
        , top(std::min(y1, y2))
        , right(std::max(x1, x2))
        , bottom(std::max(y1, y2))
    {}
    i64 width() const { return i64(right) - left; }
    i64 height() const { return i64(bottom) - top; }
};

// The pen of the canvas, drawing open lines and closed outlines.
//  - A 1px pen is cosmetic: one pixel a step, its style pattern counted along the whole call,
//    its gaps painted in the brush colour when a solid brush makes the background opaque.
//  - A wider pen is geometric, solid whatever its style: every segment is a band of the pen's
//    width with a round tip on each of its points, which makes the round caps and joins.
class PenPainter
{
public:
    PenPainter(Raster &raster, const Pen &pen, const Brush &brush)
        : m_raster(raster)
        , m_color(opaque(pen.Color))
        , m_back(opaque(brush.color()))
        , m_width(std::max(1, pen.Width))
        , m_pattern(patternOf(pen.Style)) // counted by a 1px pen only
        , m_opaque(brush.style() == BrushStyle::bsSolid)
        , m_tip(tipRows(m_width))
    {}

    // From a to b: a 1px pen leaves b out, a wider one ends in a round cap around it.
    void line(Point a, Point b)
    {
        if (m_width == 1) {
            cosmeticSegment(a, b);
            return;
        }
        // Even a line of no length has its caps.
        tip(a);
        tip(b);
        if (a != b)
            band(a, b);
    }

    // Round a closed path, each point to the next and the last back to the first.
    void outline(const std::vector<Point> &path)
    {
        // An outline round a curve is mostly one-pixel steps: their bodies are worked out once.
        const StepRows steps = m_width == 1 ? StepRows() : stepRows(m_width);
        for (std::size_t i = 0; i < path.size(); ++i) {
            const Point a = path[i], b = path[(i + 1) % path.size()];
            if (m_width == 1) {
                cosmeticSegment(a, b);
                continue;
            }
            tip(a);
            if (std::abs(i64(b.x) - a.x) <= 1 && std::abs(i64(b.y) - a.y) <= 1)
                step(steps, a, b);
            else
                band(a, b);
        }
    }

private:
    // The tip of a wide pen is the filled ellipse of a width x width box around its point,
    // reaching width/2 up and left of it and the rest down and right.
    static std::vector<Span> tipRows(int width)
    {
        const int o = -(width / 2);
        return width == 1 ? std::vector<Span>() : ellipseRows(Rect{o, o, width, width});
    }

    void cosmeticSegment(Point a, Point b)
    {
        walkLine(
            a, b, m_raster.size(),
            [this](int x, int y) {
                const bool on = m_pattern >> m_phase & 1u;
                m_phase = (m_phase + 1) % PatternPeriod;
                if (on)
                    m_raster.point(x, y, m_color);
                else if (m_opaque)
                    m_raster.point(x, y, m_back);
            },
            [this](i64 n) { m_phase = int((m_phase + n) % PatternPeriod); });
    }

    void tip(Point p)
    {
        const i64 top = i64(p.y) - m_width / 2;
        for (std::size_t i = 0; i < m_tip.size(); ++i)
            m_raster.span(top + i64(i), i64(p.x) + m_tip[i].l, i64(p.x) + m_tip[i].r, m_color);
    }

    // The body of a wide segment, clipped to the bitmap's rows.
    void band(Point a, Point b)
    {
        bandRows(a, b, m_width, 0, m_raster.height(),
                 [this](i64 y, i64 l, i64 r) { m_raster.span(y, l, r, m_color); });
    }

    // The body of a one-pixel step, from the bodies worked out for its direction.
    struct RowSpan
    {
        int y, l, r;
    };
    using StepRows = std::array<std::vector<RowSpan>, 9>; // indexed by (dy+1)*3 + dx+1
    void step(const StepRows &steps, Point a, Point b)
    {
        const Point d = b - a;
        for (const RowSpan &s : steps[std::size_t((d.y + 1) * 3 + d.x + 1)])
            m_raster.span(i64(a.y) + s.y, i64(a.x) + s.l, i64(a.x) + s.r, m_color);
    }

    // The straight body of a wide segment, rows top..bottom-1 of it. Along an axis it is a strip
    // of the pen's rows (or columns) from a up to b. Otherwise it is the quadrilateral whose sides
    // run half the pen's width either side of the line, the offsets rounded to whole pixels.
    template <typename Emit>
    static void bandRows(Point a, Point b, int w, i64 top, i64 bottom, Emit &&emit)
    {
        const i64 dx = i64(b.x) - a.x, dy = i64(b.y) - a.y;
        if (dy == 0) {
            const i64 from = std::max(top, i64(a.y) - w / 2),
                      to = std::min(bottom, i64(a.y) - w / 2 + w);
            for (i64 y = from; y < to; ++y)
                emit(y, std::min(a.x, b.x), i64(std::max(a.x, b.x)) - 1);
            return;
        }
        if (dx == 0) {
            const i64 left = i64(a.x) - w / 2;
            const i64 from = std::max<i64>(top, std::min(a.y, b.y)),
                      to = std::min<i64>(bottom, std::max(a.y, b.y));
            for (i64 y = from; y < to; ++y)
                emit(y, left, left + w - 1);
            return;
        }
        const double length = std::hypot(double(dx), double(dy));
        const double across = w * std::abs(double(dy)) / length,
                     down = w * std::abs(double(dx)) / length;
        const auto round = [](double v) { return i64(std::floor(v + 0.5)); };
        // Offsets of the two sides, each across half the pen: the one to the right of the
        // direction of travel (in the bitmap's y-down sense) is rounded from half a pixel further.
        Point64 right{round((across + 1) / 2), round((down + 1) / 2)};
        Point64 left{round(across / 2), round(down / 2)};
        if (dx < 0) {
            right.y = -right.y;
            left.y = -left.y;
        }
        if (dy < 0) {
            std::swap(right, left);
            right.x = -right.x;
            left.x = -left.x;
        }
        const Point64 corners[4] = {{a.x + right.x, a.y - right.y},
                                    {a.x - left.x, a.y + left.y},
                                    {b.x - left.x, b.y + left.y},
                                    {b.x + right.x, b.y - right.y}};
        scanConvex(corners, int(std::clamp<i64>(top, INT_MIN, INT_MAX)),
                   int(std::clamp<i64>(bottom, INT_MIN, INT_MAX)), emit);
    }

    // The bodies of the eight one-pixel steps from (0,0) of a wide pen.
    static StepRows stepRows(int width)
    {
        StepRows steps;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0)
                    bandRows({0, 0}, {dx, dy}, width, INT_MIN, INT_MAX, [&](i64 y, i64 l, i64 r) {
                        steps[std::size_t((dy + 1) * 3 + dx + 1)].push_back(
                            {int(y), int(l), int(r)});
                    });
        return steps;
    }

    Raster &m_raster;
    Pixel m_color, m_back;
    int m_width;
    std::uint32_t m_pattern;
    bool m_opaque;
    std::vector<Span> m_tip;
    int m_phase = 0; // every call starts its pattern afresh
};

// The closed 1px outline of an ellipse filling box (both sides >= 3), in the platform's path
// order: counter-clockwise from the right end of the row just above the middle, up first. It is
// the lower right quadrant mirrored; where a side is odd the mirror's first point is its last one.
std::vector<Point> ellipsePath(const Box &box, const std::vector<Point> &quadrant)
{
    const int w = int(box.width()), h = int(box.height());
    std::vector<Point> path;
    path.reserve(4 * quadrant.size());
    // Upper right, from the middle up: the quadrant flipped upside down.
    for (const Point &q : quadrant)
        path.push_back({box.left + q.x, box.top + h - 1 - q.y});
    const auto mirrorInto = [&path](std::size_t count, bool skipFirst, auto mirror) {
        for (std::size_t i = count - (skipFirst ? 1 : 0); i-- > 0;)
            path.push_back(mirror(path[i]));
    };
    const i64 sx = i64(box.left) + box.right - 1, sy = i64(box.top) + box.bottom - 1;
    mirrorInto(path.size(), w % 2 == 1, [sx](Point p) { return Point{int(sx - p.x), p.y}; });
    mirrorInto(path.size(), h % 2 == 1, [sy](Point p) { return Point{p.x, int(sy - p.y)}; });
    return path;
}

} // namespace

Canvas::Canvas(int width, int height, const TextSystem *text)
    : m_text(text)
    , m_bitmap(width, height, clWhite)
{}

void Canvas::MoveTo(int x, int y)
{
    m_penPos = {x, y};
}

void Canvas::LineTo(int x, int y)
{
    const Point from = m_penPos;
    m_penPos = {x, y};
    if (pen.Style == PenStyle::psClear)
        return;
    Raster raster(m_bitmap);
    PenPainter(raster, pen, brush).line(from, m_penPos);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    const Box box(x1, y1, x2, y2);
    if (box.width() == 0 || box.height() == 0)
        return;
    Raster raster(m_bitmap);
    // The outline runs through the outermost columns and rows; a pen's brush keeps inside them,
    // and without a pen it keeps to the left and top of where they would be.
    const bool hasPen = pen.Style != PenStyle::psClear;
    const i64 inset = hasPen ? 1 : 0;
    const i64 top = std::max<i64>(box.top + inset, 0),
              bottom = std::min<i64>(i64(box.bottom) - 2, raster.height() - 1);
    for (i64 y = top; y <= bottom; ++y)
        fillRow(raster, y, box.left + inset, i64(box.right) - 2, brush);
    if (!hasPen)
        return;
    // One closed path, counter-clockwise from the top-right pixel, so a style pattern runs on
    // round the corners.
    const int r = box.right - 1, b = box.bottom - 1;
    PenPainter(raster, pen, brush)
        .outline({{r, box.top}, {box.left, box.top}, {box.left, b}, {r, b}});
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const Box box(x1, y1, x2, y2);
    if (box.width() == 0 || box.height() == 0)
        return;
    // Too thin for a curve: the platform draws the box as a rectangle.
    if (box.width() <= 2 || box.height() <= 2)
        return Rectangle(x1, y1, x2, y2);
    // The outline has a point for every step round the box; beyond this it is no longer a
    // drawing anybody could see, and the exact arithmetic would overflow.
    constexpr i64 MaxSide = 32767;
    if (box.width() > MaxSide || box.height() > MaxSide)
        return;
    Raster raster(m_bitmap);
    // The brush covers the whole ellipse, outline included; the pen goes over it.
    const Rect area{box.left, box.top, int(box.width()), int(box.height())};
    const std::vector<Point> quadrant = ellipseQuadrant(area.width, area.height);
    const std::vector<Span> rows = ellipseRows(area, quadrant);
    const i64 from = std::max<i64>(0, -i64(box.top)),
              to = std::min<i64>(i64(rows.size()), i64(raster.height()) - box.top);
    for (i64 i = from; i < to; ++i)
        fillRow(raster, box.top + i, rows[std::size_t(i)].l, rows[std::size_t(i)].r, brush);
    if (pen.Style != PenStyle::psClear)
        PenPainter(raster, pen, brush).outline(ellipsePath(box, quadrant));
}

void Canvas::Pixels(int x, int y, TColor color)
{
    if (m_bitmap.contains(x, y))
        m_bitmap.row(y)[x] = opaque(color);
}

TColor Canvas::Pixels(int x, int y) const
{
    return m_bitmap.contains(x, y) ? m_bitmap.pixel(x, y) : clWhite;
}

void Canvas::TextOut(int x, int y, std::u16string_view text)
{
    if (!m_text)
        return;
    const Size cell = m_text->textExtent(text, font);
    // A solid brush paints the character cells; clear and hatch brushes leave them.
    if (brush.style() == BrushStyle::bsSolid) {
        Raster raster(m_bitmap);
        const i64 bottom = std::min<i64>(i64(y) + cell.height, m_bitmap.height());
        for (i64 row = std::max(y, 0); row < bottom; ++row)
            raster.span(row, x, i64(x) + cell.width - 1, opaque(brush.color()));
    }
    m_text->drawGlyphs(m_bitmap, {x, y}, text, font);
    m_penPos = {int(std::clamp<i64>(i64(x) + cell.width, INT_MIN, INT_MAX)), y};
}

} // namespace platform
