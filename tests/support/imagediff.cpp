/*
 * Compares two pictures pixel by pixel on red, green and blue, ignoring alpha, and reports the
 * result as text or as image files. diffImages fills an ImageDiff, whose describe() turns it into
 * the message a failing check prints. writeDiffImages and diffOutputDir give the pictures to look
 * at and place them under TVAROLAB_TEST_OUTPUT or the working directory.
 */
#include "support/imagediff.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

namespace {

QString hex(QRgb c)
{
    // Drops alpha and pads to six digits: 0xFF00FF00 gives "00ff00".
    return QStringLiteral("%1").arg(c & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

} // namespace

QString ImageDiff::describe() const
{
    if (sizeDiffers)
        return QStringLiteral("the sizes differ");
    if (count == 0)
        return QStringLiteral("identical");
    QStringList pixels;
    for (const Pixel &p : first)
        pixels << QStringLiteral("(%1,%2) %3 not %4")
                      .arg(p.at.x())
                      .arg(p.at.y())
                      .arg(hex(p.actual), hex(p.expected));
    return QStringLiteral("%1 pixels differ in x %2..%3, y %4..%5; first %6")
        .arg(count)
        .arg(bounds.left())
        .arg(bounds.right())
        .arg(bounds.top())
        .arg(bounds.bottom())
        .arg(pixels.join(QStringLiteral(", ")));
}

ImageDiff diffImages(const QImage &expected, const QImage &actual, int listed,
                     const QList<int> &ignoredRows)
{
    ImageDiff diff;
    if (expected.size() != actual.size()) {
        diff.sizeDiffers = true;
        return diff;
    }
    // Both pictures are put in the same 32-bit format, so each scan line reads as an array of
    // QRgb.
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < e.height(); ++y) {
        if (ignoredRows.contains(y))
            continue;
        const auto *er = reinterpret_cast<const QRgb *>(e.constScanLine(y));
        const auto *ar = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        for (int x = 0; x < e.width(); ++x) {
            if ((er[x] & 0xFFFFFFu) == (ar[x] & 0xFFFFFFu))
                continue;
            // count keeps rising past listed; only the first listed pixels, in row order, are
            // kept.
            if (diff.count++ < listed)
                diff.first.append({{x, y}, er[x], ar[x]});
            // Uniting with the default null QRect yields the first pixel's box, and later pixels
            // grow it.
            diff.bounds |= QRect(x, y, 1, 1);
        }
    }
    return diff;
}

QString writeDiffImages(const QString &dir, const QString &name, const QImage &expected,
                        const QImage &actual)
{
    QDir().mkpath(dir);
    const QString base = QDir(dir).filePath(name);
    actual.save(base + QStringLiteral(".actual.png"));
    QImage marked = expected.convertToFormat(QImage::Format_RGB32);
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x) {
            // Each channel c of an unchanged pixel becomes 191 + c/4, mapping 0..255 into
            // 191..254.
            const QRgb p = marked.pixel(x, y);
            // Pictures of different sizes mark every pixel red. The size test comes first, so
            // a.pixel is never read out of range.
            const bool differs = a.size() != marked.size() || (a.pixel(x, y) ^ p) & 0xFFFFFFu;
            // Faded towards white, so that the red of a difference stands out.
            marked.setPixel(x, y,
                            differs
                                ? qRgb(255, 0, 0)
                                : qRgb(191 + qRed(p) / 4, 191 + qGreen(p) / 4, 191 + qBlue(p) / 4));
        }
    marked.save(base + QStringLiteral(".diff.png"));
    return base + QStringLiteral(".{actual,diff}.png");
}

QString diffOutputDir()
{
    const QString dir = qEnvironmentVariable("TVAROLAB_TEST_OUTPUT");
    return dir.isEmpty() ? QDir::currentPath() : dir;
}
