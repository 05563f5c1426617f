#pragma once

// A bitmap canvas with the drawing rules of the classic Windows canvas that the
// lesson teaches: which pixels a line, rectangle or ellipse covers, dashed pens
// only at width 1, hatch brushes anchored to the bitmap, the clear-brush
// coupling, and text cells painted in the brush colour.

#include "platform/bitmap.h"
#include "platform/geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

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
    const std::u16string &name() const { return m_name; }
    void setName(std::u16string_view name); // an empty name changes nothing
    FontStyles style() const { return m_style; }
    void setStyle(FontStyles style) { m_style = style; }
    TColor color() const { return m_color; }
    void setColor(TColor color) { m_color = color; }
    int size() const { return m_size; } // points
    void setSize(int points) { m_size = points; }

private:
    std::u16string m_name = u"Tahoma";
    FontStyles m_style = 0;
    TColor m_color = clBlack;
    int m_size = 8;
};

// What only a window can do for the canvas: its text system knows the installed fonts and puts
// the glyphs of TextOut into the bitmap (the desktop with Qt's, the page with its 2D canvas).
class TextSystem
{
public:
    virtual ~TextSystem() = default;
    // The cell text takes in font: its advance across, the font's height down.
    virtual Size textExtent(std::u16string_view text, const Font &font) const = 0;
    // The glyphs of text in the font's colour, the cell's top-left corner at `at`; the pixels
    // between them stay as they are.
    virtual void drawGlyphs(Bitmap &bitmap, Point at, std::u16string_view text,
                            const Font &font) const = 0;
    // The installed font families, in any order, as the system names them.
    virtual std::vector<std::u16string> fontFamilies() const = 0;
};

class Canvas
{
public:
    static constexpr int DefaultWidth = 150;
    static constexpr int DefaultHeight = 425;

    // Without a text system, TextOut draws nothing and leaves the pen where it was.
    explicit Canvas(int width = DefaultWidth, int height = DefaultHeight,
                    const TextSystem *text = nullptr);

    Pen pen;
    Brush brush;
    Font font;

    int width() const { return m_bitmap.width(); }
    int height() const { return m_bitmap.height(); }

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
    void TextOut(int x, int y, std::u16string_view text);

    Point penPos() const { return m_penPos; }
    const TextSystem *textSystem() const { return m_text; }
    const Bitmap &bitmap() const { return m_bitmap; }
    // Direct access to the pixels, for filling them outside the drawing rules.
    Bitmap &bitmap() { return m_bitmap; }

private:
    const TextSystem *m_text;
    Bitmap m_bitmap;
    Point m_penPos{0, 0};
};

} // namespace platform
