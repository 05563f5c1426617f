#pragma once

#include <QString>
#include <QStringList>

namespace window {

// The folder the build was told holds the metric-compatible Tahoma (Debian's fonts-wine).
QString typefaceFolder();

// Makes the platform's window typeface, Tahoma, available to this program when the system has
// none: the regular face from folder, in the application's own font database, so the system's
// font configuration stays untouched. A bold Tahoma is then the regular face emboldened, as Qt
// does for any family without a bold face; the package's bold file cannot serve, as it has the
// bold face's widths over the regular face's outlines and so draws thin. Returns an empty string,
// or one line saying why Tahoma could not be had; the window then keeps its fallback face.
QString provideWindowTypeface(const QString &folder);

// Adds the font file at path to the application's font database, provided it is a font of the
// given family. Returns its font id, or -1 with why set.
int addTypefaceFile(const QString &path, const QString &family, QString *why);

} // namespace window
