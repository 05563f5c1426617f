/*
 * Turns a pointer position into the bitmap pixel the loupe names, and formats that pixel for the
 * readout.
 */
#include "lesson/magnifier.h"

#include "lesson/text.h"

#include <algorithm>
#include <cmath>

namespace lesson {

namespace {

int pixelOn(double position, int side)
{
    if (!(position >= 0)) // below the edge, or NaN
        return 0;
    // Floors, then clamps to side - 1: 212.7 on a 200-pixel side gives 199, and a side of 0 still
    // gives 0.
    return int(std::min(std::floor(position), double(std::max(side, 1) - 1)));
}

} // namespace

platform::Point magnifiedPixel(double x, double y, platform::Size bitmap)
{
    return {pixelOn(x, bitmap.width), pixelOn(y, bitmap.height)};
}

std::u16string pixelText(platform::Point pixel)
{
    return u"x = " + decimal(pixel.x) + u", y = " + decimal(pixel.y);
}

} // namespace lesson
