#pragma once

// The lesson's selectors: each one a fixed table of {item text, value}. The
// window fills its drop-down lists from these, the update pass applies the
// values and the listing copies the statements out of the item texts.

#include "platform/canvas.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lesson {

// Position (counted from 1) where the Object Pascal statement of a property item starts.
inline constexpr int CodeStart = 20;
// At most this many characters of a statement go into the listing.
inline constexpr int StatementLength = 100;

template <typename Value> struct OptionItem
{
    std::u16string_view text;
    Value value;
};

enum class Command { MoveTo, LineTo, Rectangle, Ellipse, Pixel, Text };

struct FontStyleChange
{
    platform::FontStyle flag;
    bool add;
};

// The ten selectors, in the order of ComboBox1 .. ComboBox10.
enum class Selector {
    Command,
    PenColor,
    PenStyle,
    PenWidth,
    BrushColor,
    BrushStyle,
    FontName,
    FontStyle,
    FontColor,
    FontSize
};
inline constexpr int SelectorCount = 10;

extern const std::array<OptionItem<Command>, 6> commandItems;
extern const std::array<OptionItem<platform::TColor>, 7> penColorItems;
extern const std::array<OptionItem<platform::PenStyle>, 5> penStyleItems;
extern const std::array<OptionItem<int>, 3> penWidthItems;
extern const std::array<OptionItem<platform::TColor>, 8> brushColorItems;
extern const std::array<OptionItem<platform::BrushStyle>, 8> brushStyleItems;
extern const std::array<OptionItem<FontStyleChange>, 8> fontStyleItems;
extern const std::array<OptionItem<platform::TColor>, 8> fontColorItems;
extern const std::array<OptionItem<int>, 8> fontSizeItems;

// The text a selector shows (and hints) while nothing is chosen.
std::u16string_view promptOf(Selector selector);
// The item texts in table order; empty for the font selector, whose items are the installed fonts.
std::vector<std::u16string_view> itemTextsOf(Selector selector);
// The font selector's items from the installed families: plain family names (no foundry suffix
// such as " [urw]"), plus "Default", without duplicates, sorted without regard to case.
std::vector<std::u16string> fontItemTexts(std::vector<std::u16string> families);
// The item text at index, or an empty string for -1 or any index outside the table.
std::u16string_view itemTextOf(Selector selector, int index);

// The value of the item at index; none for -1 (nothing chosen) or an index outside the table.
template <typename Value, std::size_t N>
std::optional<Value> valueAt(const std::array<OptionItem<Value>, N> &table, int index)
{
    if (index < 0 || std::size_t(index) >= N)
        return std::nullopt;
    return table[std::size_t(index)].value;
}

// A colour as the lesson writes it: the name of a colour the option tables
// offer ("clRed"), or RGB(r,g,b) as the pixel command writes it.
std::u16string colorName(platform::TColor color);

// The statement part of a property item text: from CodeStart on, at most StatementLength
// characters.
std::u16string_view statementOf(std::u16string_view itemText);

} // namespace lesson
