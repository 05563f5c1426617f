#pragma once

// The loupe over the drawing area, whatever window shows it: how many bitmap pixels it shows and
// how large, which pixel a pointer position names, and what its readout says of that pixel.

#include "platform/color.h"
#include "platform/geometry.h"

#include <string>

namespace lesson {

inline constexpr int MagnifierSpan = 15; // bitmap pixels across, the named one in the middle
inline constexpr int MagnifierZoom = 10; // screen pixels a bitmap pixel
inline constexpr int MagnifierReadoutHeight = 36;

// The bitmap pixel under a pointer at (x, y) in the drawing area's own pixels: the one the
// position falls in, and held beyond an edge, the nearest one on it. NaN counts as 0.
platform::Point magnifiedPixel(double x, double y, platform::Size bitmap);

// "x = 37, y = 112"
std::u16string pixelText(platform::Point pixel);

} // namespace lesson
