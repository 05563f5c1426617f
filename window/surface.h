#pragma once

// The desktop's side of the drawing surface: Qt draws TextOut's glyphs, and shows the bitmap.

#include "platform/canvas.h"

#include <QColor>
#include <QFont>
#include <QImage>

namespace window {

// TextOut's glyphs as Qt draws them: the canvas font at 96 dpi, without subpixel smoothing.
const platform::TextSystem &qtTextSystem();

// The QFont a canvas font describes, with its size in points taken at 96 dpi.
QFont qFontOf(const platform::Font &font);

// A read-only QImage over the bitmap's own pixels, no copy: it shows what the canvas draws, and
// must not outlive the bitmap.
QImage imageOver(const platform::Bitmap &bitmap);

// Conversions between the platform's colour 0x00BBGGRR and Qt's 0xffRRGGBB.
constexpr QRgb toQRgb(platform::TColor c)
{
    return 0xFF000000u | QRgb(platform::redOf(c)) << 16 | QRgb(platform::greenOf(c)) << 8 |
           QRgb(platform::blueOf(c));
}
constexpr platform::TColor fromQRgb(QRgb p)
{
    return platform::RGB(int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF));
}

} // namespace window
