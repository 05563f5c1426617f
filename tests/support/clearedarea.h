#pragma once

#include <QImage>

// The drawing area as every update pass first leaves it: white, with a
// one-pixel black frame on its outermost rows and columns.
inline QImage clearedArea()
{
    QImage image(150, 425, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = 1; y < 424; ++y)
        for (int x = 1; x < 149; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    return image;
}
