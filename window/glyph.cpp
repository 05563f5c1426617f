#include "window/glyph.h"

#include "native/bitmapfile.h"

#include <QImage>

namespace window {

QPixmap loadGlyph(const QString &fileName)
{
    QImage image = native::loadBitmap(fileName).convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == transparent)
                line[x] = 0;
    }
    return QPixmap::fromImage(image);
}

} // namespace window
