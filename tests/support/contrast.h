#pragma once

#include "lesson/scheme.h"
#include "window/surface.h"

#include <QColor>

// The engine's contrast ratio of two of Qt's colours.
inline double contrastRatio(const QColor &a, const QColor &b)
{
    return lesson::contrastRatio(window::fromQRgb(a.rgb()), window::fromQRgb(b.rgb()));
}
