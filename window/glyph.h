#pragma once

#include <QPixmap>
#include <QString>

namespace window {

// A button glyph from a bitmap file, with the colour of its bottom-left pixel
// made transparent (the platform's glyph convention). Throws
// native::EFOpenError naming the file when it cannot be loaded.
QPixmap loadGlyph(const QString &fileName);

} // namespace window
