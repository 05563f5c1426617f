#pragma once

// The drawing surface's pixels: a plain buffer that a window shows without copying it.

#include "platform/color.h"
#include "platform/geometry.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

// Rows of width pixels, one after the other from the top, with no gap between them.
class Bitmap
{
public:
    Bitmap(int width, int height, TColor fill)
        : m_width(width > 0 ? width : 0)
        , m_height(height > 0 ? height : 0)
        , m_pixels(std::size_t(m_width) * std::size_t(m_height), opaque(fill))
    {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    Size size() const { return {m_width, m_height}; }
    bool contains(int x, int y) const
    {
        return unsigned(x) < unsigned(m_width) && unsigned(y) < unsigned(m_height);
    }

    Pixel *row(int y) { return m_pixels.data() + std::size_t(y) * std::size_t(m_width); }
    const Pixel *row(int y) const
    {
        return m_pixels.data() + std::size_t(y) * std::size_t(m_width);
    }
    Pixel *data() { return m_pixels.data(); }
    const Pixel *data() const { return m_pixels.data(); }
    int bytesPerLine() const { return m_width * int(sizeof(Pixel)); }

    TColor pixel(int x, int y) const { return colorOf(row(y)[x]); } // (x, y) inside
    void fill(TColor color) { std::fill(m_pixels.begin(), m_pixels.end(), opaque(color)); }

private:
    int m_width, m_height;
    std::vector<Pixel> m_pixels; // never reallocated: a window may hold on to its memory
};

} // namespace platform
