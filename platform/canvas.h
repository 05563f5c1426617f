#pragma once

// A bitmap canvas with the drawing rules of the classic Windows canvas that the
// lesson teaches: which pixels a line, rectangle or ellipse covers, dashed pens
// only at width 1, hatch brushes anchored to the bitmap, the clear-brush
// coupling, and text cells painted in the brush colour.

#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>

namespace platform {

// A colour in the platform's form 0x00BBGGRR: red in the low byte.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor RGB(int r, int g, int b)
{
    return TColor(r & 0xFF) | TColor(g & 0xFF) << 8 | TColor(b & 0xFF) << 16;
}
constexpr int redOf(TColor c)
{
    return int(c & 0xFF);
}
constexpr int greenOf(TColor c)
{
    return int(c >> 8 & 0xFF);
}
constexpr int blueOf(TColor c)
{
    return int(c >> 16 & 0xFF);
}

// Conversions between the platform's colour and the bitmap's 0xffRRGGBB pixels.
constexpr QRgb toQRgb(TColor c)
{
    return 0xFF000000u | QRgb(redOf(c)) << 16 | QRgb(greenOf(c)) << 8 | QRgb(blueOf(c));
}
constexpr TColor fromQRgb(QRgb p)
{
    return RGB(int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF));
}

enum class PenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

enum class BrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

enum FontStyle : unsigned {
    fsBold = 1u << 0,
    fsItalic = 1u << 1,
    fsUnderline = 1u << 2,
    fsStrikeOut = 1u << 3
};
using FontStyles = unsigned; // a set of FontStyle flags

struct Pen
{
    TColor Color = clBlack;
    PenStyle Style = PenStyle::psSolid;
    int Width = 1;
};

// The brush couples its two properties the way the platform does: assigning
// bsClear whitens the colour, assigning a colour to a clear brush makes it solid.
class Brush
{
public:
    TColor color() const { return m_color; }
    BrushStyle style() const { return m_style; }
    void setColor(TColor color);
    void setStyle(BrushStyle style);

private:
    TColor m_color = clWhite;
    BrushStyle m_style = BrushStyle::bsSolid;
};

// A font size in points as pixels on the platform's screen, which has 96 dots per inch whatever
// this screen says.
int pixelsOfPoints(int points);

class Font
{
public:
    QString name() const { return m_name; }
    void setName(const QString &name); // an empty name changes nothing
    FontStyles style() const { return m_style; }
    void setStyle(FontStyles style) { m_style = style; }
    TColor color() const { return m_color; }
    void setColor(TColor color) { m_color = color; }
    int size() const { return m_size; } // points
    void setSize(int points) { m_size = points; }

    // The QFont this describes, with the size in points taken at 96 dpi.
    QFont toQFont() const;

private:
    QString m_name = QStringLiteral("Tahoma");
    FontStyles m_style = 0;
    TColor m_color = clBlack;
    int m_size = 8;
};

class Canvas
{
public:
    static constexpr int DefaultWidth = 150;
    static constexpr int DefaultHeight = 425;

    explicit Canvas(int width = DefaultWidth, int height = DefaultHeight);

    Pen pen;
    Brush brush;
    Font font;

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    void MoveTo(int x, int y);
    // From the pen position to (x, y), leaving out (x, y) itself.
    void LineTo(int x, int y);
    // Covers columns x1 .. x2-1 and rows y1 .. y2-1, corners in either order.
    void Rectangle(int x1, int y1, int x2, int y2);
    // Inscribed in the same box as Rectangle.
    void Ellipse(int x1, int y1, int x2, int y2);
    // A point outside the bitmap is ignored (and reads as white).
    void Pixels(int x, int y, TColor color);
    TColor Pixels(int x, int y) const;
    // Top-left corner of the text at (x, y).
    void TextOut(int x, int y, const QString &text);

    QPoint penPos() const { return m_penPos; }
    const QImage &image() const { return m_image; }
    // Direct access to the bitmap's pixels, for filling it outside the drawing rules.
    QImage &bitmap() { return m_image; }

private:
    QImage m_image;
    QPoint m_penPos{0, 0};
};

} // namespace platform
