#pragma once

// The platform's colours, and the opaque pixels of a bitmap.

#include <bit>
#include <cstdint>

namespace platform {

// A colour in the platform's form 0x00BBGGRR: red in the low byte.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor RGB(int r, int g, int b)
{
    return TColor(r & 0xFF) | TColor(g & 0xFF) << 8 | TColor(b & 0xFF) << 16;
}
constexpr int redOf(TColor c)
{
    return int(c & 0xFF);
}
constexpr int greenOf(TColor c)
{
    return int(c >> 8 & 0xFF);
}
constexpr int blueOf(TColor c)
{
    return int(c >> 16 & 0xFF);
}

// An opaque pixel is the colour with its alpha byte set: 0xFFBBGGRR. Held little-endian, its
// bytes lie in memory as red, green, blue, alpha, the order of a browser's ImageData and of Qt's
// QImage::Format_RGBA8888 and RGBX8888.
using Pixel = std::uint32_t;
static_assert(std::endian::native == std::endian::little, "pixels are laid out little-endian");

constexpr Pixel opaque(TColor color)
{
    return 0xFF000000u | (color & 0xFFFFFFu);
}
constexpr TColor colorOf(Pixel pixel)
{
    return pixel & 0xFFFFFFu;
}

} // namespace platform
