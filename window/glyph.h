#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

namespace window {

// A button glyph from a bitmap file, with the colour of its bottom-left pixel
// made transparent (the platform's glyph convention). Throws
// platform::EFOpenError naming the file when it cannot be loaded.
QPixmap loadGlyph(const QString &fileName);

// The installed font families as the font selector lists them: plain family
// names (no foundry suffix such as " [urw]"), plus "Default", without
// duplicates, sorted without regard to case.
QStringList screenFontNames(const QStringList &families);
QStringList screenFontNames();

} // namespace window
