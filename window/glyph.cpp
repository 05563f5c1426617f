#include "window/glyph.h"

#include "platform/bitmap.h"

#include <QFontDatabase>
#include <QImage>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace window {

QPixmap loadGlyph(const QString &fileName)
{
    QImage image = platform::loadBitmap(fileName).convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == transparent)
                line[x] = 0;
    }
    return QPixmap::fromImage(image);
}

QStringList screenFontNames(const QStringList &families)
{
    QStringList names{u"Default"_s};
    names.reserve(families.size() + 1);
    for (const QString &family : families) {
        // Qt names a family that several foundries provide "Family [foundry]".
        const qsizetype bracket = family.indexOf(u" ["_s);
        names.append(bracket > 0 && family.endsWith(u']') ? family.left(bracket) : family);
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

QStringList screenFontNames()
{
    return screenFontNames(QFontDatabase::families());
}

} // namespace window
