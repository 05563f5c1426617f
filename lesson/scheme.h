#pragma once

// How the lesson's own colours meet the desktop's colour scheme, whatever window shows them: the
// code's heading stays blue on a dark desktop, and the banner's strip stays one its shades read on.

#include "platform/color.h"

namespace lesson {

// The contrast ratio of two colours, 1 to 21, as the accessibility guidelines (WCAG 2) measure it
// from their relative luminance; text wants 4.5 or more against its background.
double contrastRatio(platform::TColor a, platform::TColor b);

// The platform's blue where it reads on the background, otherwise the blue mixed with as little
// white as makes it read.
platform::TColor readableBlue(platform::TColor background);

// The platform's window face on a light desktop.
inline constexpr platform::TColor LightFace = 0xF0F0F0;

// Whether every shade of red a banner cycle may draw in reads on the background. The darkest is
// black and the lightest pure red, so only a light background passes. Where one does not, the
// strip takes LightFace, with black text for the first cycle.
bool everyShadeReadsOn(platform::TColor background);

} // namespace lesson
