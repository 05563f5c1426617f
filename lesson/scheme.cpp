#include "lesson/scheme.h"

#include <algorithm>
#include <cmath>

namespace lesson {

namespace {

// Channels as fractions of full intensity.
struct Channels
{
    double red, green, blue;
};

Channels channelsOf(platform::TColor color)
{
    return {platform::redOf(color) / 255.0, platform::greenOf(color) / 255.0,
            platform::blueOf(color) / 255.0};
}

double luminance(Channels c)
{
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

double contrast(Channels a, Channels b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A mixed shade is held in 16 bits a channel, from a float, as a desktop's colour holds one, and
// painted with the 8 bits these round to.
int sixteenBits(double fraction)
{
    return int(float(fraction) * 65535.0f + 0.5f);
}

int eightBits(int sixteen)
{
    return (sixteen - (sixteen >> 8) + 0x80) >> 8;
}

} // namespace

double contrastRatio(platform::TColor a, platform::TColor b)
{
    return contrast(channelsOf(a), channelsOf(b));
}

platform::TColor readableBlue(platform::TColor background)
{
    constexpr double Readable = 4.5;
    const Channels back = channelsOf(background);
    for (int step = 0; step <= 20; ++step) {
        const int white = sixteenBits(step / 20.0);
        const double t = white / 65535.0;
        if (contrast({t, t, 1.0}, back) >= Readable)
            return platform::RGB(eightBits(white), eightBits(white), 255);
    }
    return platform::clBlue; // a background between all the blues: none reads better
}

bool everyShadeReadsOn(platform::TColor background)
{
    constexpr double Readable = 3.0;
    for (int red = 0; red < 256; ++red)
        if (contrastRatio(platform::RGB(red, 0, 0), background) < Readable)
            return false;
    return true;
}

} // namespace lesson
