#pragma once

// The drawing saved as a picture file, byte for byte the same in every window: 24-bit colour,
// no transparency, nothing that depends on the machine or the time.

#include "platform/bitmap.h"

#include <string>

namespace platform {

// A PNG of 8-bit RGB, its rows filtered and deflated. Empty for a bitmap without pixels, which
// no PNG can hold.
std::string pngFile(const Bitmap &bitmap);

// A BMP as the platform writes a 24-bit bitmap: rows from the bottom, each padded to 4 bytes,
// 96 pixels per inch.
std::string bmpFile(const Bitmap &bitmap);

} // namespace platform
