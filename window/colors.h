#pragma once

#include <QColor>

namespace window {

// The contrast ratio of two colours, 1 to 21, as the accessibility guidelines (WCAG 2) measure it
// from their relative luminance; text wants 4.5 or more against its background.
double contrastRatio(const QColor &a, const QColor &b);

// The platform's blue where it reads on the background, otherwise the blue mixed with as little
// white as makes it read: the code's heading stays blue on a dark desktop too.
QColor readableBlue(const QColor &background);

} // namespace window
