#pragma once

// The canvas's bitmap as a picture the tests compare: a copy in Qt's 32-bit format.

#include "platform/bitmap.h"
#include "window/surface.h"

#include <QImage>

inline QImage imageOf(const platform::Bitmap &bitmap)
{
    return window::imageOver(bitmap).convertToFormat(QImage::Format_RGB32);
}
