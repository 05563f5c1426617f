#include "window/glyph.h"

#include "native/bitmapfile.h"
#include "platform/bitmapfile.h"

#include <QImage>

namespace window {

QPixmap loadGlyph(const QString &fileName)
{
    // Bytes R, G, B, A as the engine's pixels; four-byte pixels leave no gap between rows.
    QImage image = native::loadBitmap(fileName).convertToFormat(QImage::Format_RGBA8888);
    platform::clearGlyphBackground({reinterpret_cast<platform::Pixel *>(image.bits()),
                                    std::size_t(image.width()) * std::size_t(image.height())},
                                   {image.width(), image.height()});
    return QPixmap::fromImage(image);
}

} // namespace window
