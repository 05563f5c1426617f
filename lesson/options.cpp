/*
 * Defines the option tables, each entry pairing the text a drop-down shows with the value the
 * lesson applies, along with the lookups over them. withTable maps a Selector to its table and
 * passes it to a generic lambda, so itemTextsOf and itemTextOf share a single switch. The font
 * selector has no table and gets an empty one; fontItemTexts builds its list from the installed
 * families instead. colorName and statementOf turn a chosen value or an item text back into the
 * Pascal text that the listing prints.
 */
#include "lesson/options.h"

#include "lesson/text.h"

#include <algorithm>

namespace lesson {

using namespace platform;

// clang-format off
const std::array<OptionItem<Command>, 6> commandItems{{
    {u"1) Přemístění kurzoru do bodu", Command::MoveTo},
    {u"2) Nakreslení čáry z místa kurzoru", Command::LineTo},
    {u"3) Nakreslení obdelníka", Command::Rectangle},
    {u"4) Nakreslení elipsy", Command::Ellipse},
    {u"5) Nakreslení barevný bod (pixel)", Command::Pixel},
    {u"6) Napsání textu", Command::Text},
}};

// Each label pads its Czech part with spaces to 19 characters, dash and blank included, so
// statementOf, which cuts at index CodeStart - 1 = 19, starts exactly at "form1"; a label that
// breaks this padding puts a wrong statement into the listing.
const std::array<OptionItem<TColor>, 7> penColorItems{{
    {u"1) Obrysy černě  - form1.image1.canvas.pen.color:=clblack;", clBlack},
    {u"2) Obrysy červeně- form1.image1.canvas.pen.color:=clred;", clRed},
    {u"3) Obrysy modře  - form1.image1.canvas.pen.color:=clblue;", clBlue},
    {u"4) Obrysy zeleně - form1.image1.canvas.pen.color:=clgreen;", clGreen},
    {u"5) Obrysy žlutě  - form1.image1.canvas.pen.color:=clyellow;", clYellow},
    {u"6) Obrysy fialová- form1.image1.canvas.pen.color:=clpurple;", clPurple},
    {u"7) Obrysy šedá   - form1.image1.canvas.pen.color:=clgray;", clGray},
}};

// The same 19-character padding holds here: "1) Čára plná     - " is 19 characters.
const std::array<OptionItem<PenStyle>, 5> penStyleItems{{
    {u"1) Čára plná     - form1.image1.canvas.pen.Style := psSolid;", PenStyle::psSolid},
    {u"2) Čára ------   - form1.image1.canvas.pen.Style := psDash;", PenStyle::psDash},
    {u"3) Čára ......   - form1.image1.canvas.pen.Style := psDot;", PenStyle::psDot},
    {u"4) Čára -.-.-.   - form1.image1.canvas.pen.Style := psDashDot;", PenStyle::psDashDot},
    {u"5) Čára -..-..   - form1.image1.canvas.pen.Style := psDashDotDot;", PenStyle::psDashDotDot},
}};

// Each value must equal the Width written in its statement, because the update pass applies the
// value while the listing copies the text.
const std::array<OptionItem<int>, 3> penWidthItems{{
    {u"1) Čára tenká    - form1.image1.canvas.pen.Width:=1;", 1},
    {u"2) Čára střední  - form1.image1.canvas.pen.Width:=2;", 2},
    {u"3) Čára tlustá   - form1.image1.canvas.pen.Width:=3;", 3},
}};

// Unlike the pen table, this one offers white as an eighth colour, which colorName also names, as
// clWhite.
const std::array<OptionItem<TColor>, 8> brushColorItems{{
    {u"1) Výplně černě  - form1.image1.canvas.brush.color:=clblack;", clBlack},
    {u"2) Výplně červeně- form1.image1.canvas.brush.color:=clred;", clRed},
    {u"3) Výplně modře  - form1.image1.canvas.brush.color:=clblue;", clBlue},
    {u"4) Výplně zeleně - form1.image1.canvas.brush.color:=clgreen;", clGreen},
    {u"5) Výplně žlutě  - form1.image1.canvas.brush.color:=clyellow;", clYellow},
    {u"6) Výplně fialová- form1.image1.canvas.brush.color:=clpurple;", clPurple},
    {u"7) Výplně šedá   - form1.image1.canvas.brush.color:=clgray;", clGray},
    {u"8) Výplně bílá   - form1.image1.canvas.brush.color:=clwhite;", clWhite},
}};

const std::array<OptionItem<BrushStyle>, 8> brushStyleItems{{
    {u"1) Výplň plná    - form1.image1.canvas.Brush.Style:=bsSolid;", BrushStyle::bsSolid},
    {u"2) Výplň žádná   - form1.image1.canvas.Brush.Style:=bsClear;", BrushStyle::bsClear},
    {u"3) Výplň šikmo 1 - form1.image1.canvas.Brush.Style:=bsBDiagonal;", BrushStyle::bsBDiagonal},
    {u"4) Výplň šikmo 2 - form1.image1.canvas.Brush.Style:=bsFDiagonal;", BrushStyle::bsFDiagonal},
    {u"5) Výplň mříž 1  - form1.image1.canvas.Brush.Style:=bsCross;", BrushStyle::bsCross},
    {u"6) Výplň mžíž 2  - form1.image1.canvas.Brush.Style:=bsDiagCross;", BrushStyle::bsDiagCross},
    {u"7) Výplň vodorov.- form1.image1.canvas.Brush.Style:=bsHorizontal;", BrushStyle::bsHorizontal},
    {u"8) Výplň svisle  - form1.image1.canvas.Brush.Style:=bsVertical;", BrushStyle::bsVertical},
}};

// Entries 1-4 add their flag to the font style and entries 5-8 remove it, matching the + and -
// sets in the statements; the longest statement here, for fsStrikeOut, is 77 characters, so
// StatementLength 100 never cuts one short.
const std::array<OptionItem<FontStyleChange>, 8> fontStyleItems{{
    {u"1) Tučně         - form1.image1.canvas.Font.Style:=form1.image1.canvas.Font.Style+[fsBold];", {fsBold, true}},
    {u"2) Šikmo         - form1.image1.canvas.Font.Style:=form1.image1.canvas.Font.Style+[fsItalic];", {fsItalic, true}},
    {u"3) Podtrženě     - form1.image1.canvas.Font.Style:=form1.image1.canvas.Font.Style+[fsUnderline];", {fsUnderline, true}},
    {u"4) Pšeškrtnuto   - form1.image1.canvas.Font.Style:=form1.image1.canvas.Font.Style+[fsStrikeOut];", {fsStrikeOut, true}},
    {u"5) NeTučně       - form1.image1.canvas.Font.Style:=form1.image1.canvas.Font.Style-[fsBold];", {fsBold, false}},
    {u"6) NeŠikmo       - form1.image1.canvas.Font.Style:=form1.image1.canvas.Font.Style-[fsItalic];", {fsItalic, false}},
    {u"7) NePodtrženě   - form1.image1.canvas.Font.Style:=form1.image1.canvas.Font.Style-[fsUnderline];", {fsUnderline, false}},
    {u"8) NePšeškrtnuto - form1.image1.canvas.Font.Style:=form1.image1.canvas.Font.Style-[fsStrikeOut];", {fsStrikeOut, false}},
}};

const std::array<OptionItem<TColor>, 8> fontColorItems{{
    {u"1) Písmo černě   - form1.image1.canvas.font.color:=clblack;", clBlack},
    {u"2) Písmo červeně - form1.image1.canvas.font.color:=clred;", clRed},
    {u"3) Písmo modře   - form1.image1.canvas.font.color:=clblue;", clBlue},
    {u"4) Písmo zeleně  - form1.image1.canvas.font.color:=clgreen;", clGreen},
    {u"5) Písmo žlutě   - form1.image1.canvas.font.color:=clyellow;", clYellow},
    {u"6) Písmo fialově - form1.image1.canvas.font.color:=clpurple;", clPurple},
    {u"7) Písmo šedě    - form1.image1.canvas.font.color:=clgray;", clGray},
    {u"8) Písmo bíle    - form1.image1.canvas.font.color:=clwhite;", clWhite},
}};

// The values are the sizes the statements assign, 8 through 45.
const std::array<OptionItem<int>, 8> fontSizeItems{{
    {u"1) Pismo  8      - form1.image1.canvas.font.size:=8;", 8},
    {u"2) Pismo 10      - form1.image1.canvas.font.size:=10;", 10},
    {u"3) Pismo 12      - form1.image1.canvas.font.size:=12;", 12},
    {u"4) Pismo 14      - form1.image1.canvas.font.size:=14;", 14},
    {u"5) Pismo 18      - form1.image1.canvas.font.size:=18;", 18},
    {u"6) Pismo 24      - form1.image1.canvas.font.size:=24;", 24},
    {u"7) Pismo 32      - form1.image1.canvas.font.size:=32;", 32},
    {u"8) Pismo 45      - form1.image1.canvas.font.size:=45;", 45},
}};

// clang-format on

namespace {

// promptOf indexes this by the Selector's underlying value, so the order must follow the enum: the
// font prompt sits at 6, between brush style and font style.
constexpr std::array<std::u16string_view, SelectorCount> prompts{
    u"Základní grafické příkazy", u"Volba barvy čáry (pera):",     u"Volba typu čáry:",
    u"Volba tloušťky čáry:",      u"Volba barvy výplňe (štětce):", u"Volba stylu štětce (výplňe):",
    u"Volba fontu písma:",        u"Volba stylu písma:",           u"Volba barvy písma:",
    u"Volba velikosti písma:",
};

// Calls use(table) with the option table of a selector; the font selector has
// none (its items are the installed fonts), so it gets an empty table.
template <typename Use> auto withTable(Selector selector, Use use)
{
    // The return type is deduced from every return, so use must yield the same type for each table
    // type.
    switch (selector) {
    case Selector::Command:
        return use(commandItems);
    case Selector::PenColor:
        return use(penColorItems);
    case Selector::PenStyle:
        return use(penStyleItems);
    case Selector::PenWidth:
        return use(penWidthItems);
    case Selector::BrushColor:
        return use(brushColorItems);
    case Selector::BrushStyle:
        return use(brushStyleItems);
    case Selector::FontStyle:
        return use(fontStyleItems);
    case Selector::FontColor:
        return use(fontColorItems);
    case Selector::FontSize:
        return use(fontSizeItems);
    case Selector::FontName:
        break;
    }
    // FontName lands here, so itemTextsOf returns an empty list and itemTextOf returns an empty
    // string for any index.
    return use(std::array<OptionItem<int>, 0>{});
}

} // namespace

std::u16string_view promptOf(Selector selector)
{
    return prompts[std::size_t(selector)];
}

// Takes the families by value, edits them in place and returns the same vector.
std::vector<std::u16string> fontItemTexts(std::vector<std::u16string> families)
{
    for (std::u16string &family : families) {
        // A family that several foundries provide is named "Family [foundry]".
        const std::size_t bracket = family.find(u" [");
        // bracket > 0 keeps a name that begins with " [", and a closing bracket must end the name:
        // "Nimbus Sans [urw]" becomes "Nimbus Sans", while "Foo [bar" stays whole.
        if (bracket != std::u16string::npos && bracket > 0 && family.ends_with(u']'))
            family.resize(bracket);
    }
    // It is added before sorting, so "Default" takes its sorted place and merges with any family
    // of exactly that name.
    families.emplace_back(u"Default");
    std::sort(families.begin(), families.end(), [](const auto &a, const auto &b) {
        const int order = compareIgnoringCase(a, b);
        // Names that compare equal ignoring case fall back to code-unit order, which puts "Arial"
        // before "arial" and gives the same result whatever order the families arrived in.
        return order != 0 ? order < 0 : a < b;
    });
    // unique drops only adjacent exact copies, which the sort has brought together; "Arial" and
    // "arial" both stay.
    families.erase(std::unique(families.begin(), families.end()), families.end());
    return families;
}

// The views point into the namespace-scope tables, so they stay valid for the whole run.
std::vector<std::u16string_view> itemTextsOf(Selector selector)
{
    return withTable(selector, [](const auto &table) {
        std::vector<std::u16string_view> texts;
        texts.reserve(table.size());
        for (const auto &item : table)
            texts.push_back(item.text);
        return texts;
    });
}

std::u16string_view itemTextOf(Selector selector, int index)
{
    return withTable(selector, [index](const auto &table) {
        // -1 and any index past the table, such as 6 for the six commands, give an empty view.
        return index >= 0 && std::size_t(index) < table.size() ? table[std::size_t(index)].text
                                                               : std::u16string_view();
    });
}

std::u16string colorName(TColor color)
{
    static constexpr std::pair<TColor, std::u16string_view> names[] = {
        {clBlack, u"clBlack"}, {clRed, u"clRed"},       {clBlue, u"clBlue"},
        {clGreen, u"clGreen"}, {clYellow, u"clYellow"}, {clPurple, u"clPurple"},
        {clGray, u"clGray"},   {clWhite, u"clWhite"}};
    // The first match wins; these eight names cover every colour the tables offer.
    for (const auto &[value, name] : names)
        if (value == color)
            return std::u16string(name);
    // Any other colour, such as a pixel's, is written like RGB(12,34,56), with no spaces.
    return u"RGB(" + decimal(redOf(color)) + u',' + decimal(greenOf(color)) + u',' +
           decimal(blueOf(color)) + u')';
}

std::u16string_view statementOf(std::u16string_view itemText)
{
    // A text of 19 characters or fewer gives an empty view; otherwise the view runs to the text's
    // end or to 100 characters. It points into itemText, so it lasts only as long as that text.
    return mid(itemText, CodeStart - 1, StatementLength);
}

} // namespace lesson
