/*
 * Connects the platform's text drawing to Qt. One shared QtTextSystem measures text, paints glyphs
 * into a platform bitmap and lists the installed font families. qFontOf turns a platform font into
 * a QFont, and imageOver views a bitmap's pixels as an RGBX8888 QImage without copying them.
 */
#include "window/surface.h"

#include "window/texts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace window {

namespace {

class QtTextSystem final : public platform::TextSystem
{
public:
    platform::Size textExtent(std::u16string_view text, const platform::Font &font) const override
    {
        const QFontMetrics metrics(qFontOf(font));
        // The height is the font's line height, whatever the text.
        return {metrics.horizontalAdvance(qtext(text)), metrics.height()};
    }

    void drawGlyphs(platform::Bitmap &bitmap, platform::Point at, std::u16string_view text,
                    const platform::Font &font) const override
    {
        // Painted in Qt's own 32-bit format, as the platform's screen has it, so that the
        // glyphs' smoothing blends exactly as on any other Qt surface; then put back.
        QImage surface = imageOver(bitmap).convertToFormat(QImage::Format_RGB32);
        {
            QPainter painter(&surface);
            const QFont qfont = qFontOf(font);
            painter.setFont(qfont);
            painter.setPen(QColor::fromRgb(toQRgb(font.color())));
            // The platform point is the text's top-left, while drawText takes a baseline, hence
            // the added ascent.
            painter.drawText(QPoint(at.x, at.y + QFontMetrics(qfont).ascent()), qtext(text));
        }
        const QImage back = surface.convertToFormat(QImage::Format_RGBX8888);
        // Each row of the painted copy goes back into the bitmap's memory, bytesPerLine bytes per
        // row.
        for (int y = 0; y < bitmap.height(); ++y)
            std::memcpy(bitmap.row(y), back.constScanLine(y), std::size_t(bitmap.bytesPerLine()));
    }

    std::vector<std::u16string> fontFamilies() const override
    {
        std::vector<std::u16string> families;
        for (const QString &family : QFontDatabase::families())
            families.push_back(u16(family));
        return families;
    }
};

} // namespace

const platform::TextSystem &qtTextSystem()
{
    static const QtTextSystem system;
    return system;
}

QFont qFontOf(const platform::Font &font)
{
    QFont qfont(qtext(font.name()));
    // Tiny or zero point sizes still give a usable pixel size.
    qfont.setPixelSize(std::max(1, platform::pixelsOfPoints(font.size()))); // at least one pixel
    qfont.setBold(font.style() & platform::fsBold);
    qfont.setItalic(font.style() & platform::fsItalic);
    qfont.setUnderline(font.style() & platform::fsUnderline);
    qfont.setStrikeOut(font.style() & platform::fsStrikeOut);
    // Smooths glyph edges in grey only, without coloured sub-pixel fringes.
    qfont.setStyleStrategy(QFont::NoSubpixelAntialias);
    return qfont;
}

QImage imageOver(const platform::Bitmap &bitmap)
{
    // The image shares the bitmap's memory, so it is valid only while that bitmap lives unchanged
    // in size.
    return QImage(reinterpret_cast<const uchar *>(bitmap.data()), bitmap.width(), bitmap.height(),
                  bitmap.bytesPerLine(), QImage::Format_RGBX8888);
}

} // namespace window
