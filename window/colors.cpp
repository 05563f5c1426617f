/*
 * Measures relative luminance and contrast ratio the way WCAG 2 defines them. readableBlue uses
 * these to try 21 mixes, from pure blue toward white in steps of 1/20, and returns the first one
 * that reaches 4.5:1 against the background.
 */
#include "window/colors.h"

#include <algorithm>
#include <cmath>

namespace window {

namespace {

double luminance(const QColor &color)
{
    const auto linear = [](double c) {
        // Turns an sRGB channel into a linear value; very dark values lie on the straight segment
        // below 0.04045.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // White against black gives (1 + 0.05) / (0 + 0.05) = 21, the maximum; equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableBlue(const QColor &background)
{
    constexpr double Readable = 4.5;
    const QColor blue(0, 0, 255), white(255, 255, 255);
    for (int step = 0; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed =
            QColor::fromRgbF(float(blue.redF() + (white.redF() - blue.redF()) * t),
                             float(blue.greenF() + (white.greenF() - blue.greenF()) * t), 1.0f);
        if (contrastRatio(mixed, background) >= Readable)
            return mixed;
    }
    return blue; // a background between all the blues: nothing reads better than the blue itself
}

} // namespace window
