#pragma once

// The few geometric value types the canvas works with.

namespace platform {

struct Point
{
    constexpr Point() = default;
    constexpr Point(int x_, int y_)
        : x(x_)
        , y(y_)
    {}
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(Point, Point) = default;
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
};

struct Size
{
    constexpr Size() = default;
    constexpr Size(int width_, int height_)
        : width(width_)
        , height(height_)
    {}
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(Size, Size) = default;
};

// Columns left .. left+width-1 (right) and rows top .. top+height-1.
struct Rect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr int right() const { return left + width - 1; }
};

} // namespace platform
