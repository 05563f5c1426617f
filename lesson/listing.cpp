/*
 * Builds the texts that Memo1 and Memo2 show. MemoLines splits text into lines. BuildPropertyLines
 * and BuildCommandLine fill a CodeLines record from the selections, the font name and Edit2.
 * WriteListing writes the task text and then a procedure made only of the lines long enough to
 * hold a statement. A property line is the statement part of the selected item with a four-space
 * indent; the font style item is split over two lines.
 */
#include "lesson/listing.h"

#include "lesson/text.h"

namespace lesson {

namespace {

constexpr std::u16string_view Indent = u"    ";
// A line this long or shorter holds no statement: the indent alone is four characters.
constexpr std::size_t EmptyLineLength = 10;

// Characters 20 to 51 of a font style item: "form1.image1.canvas.Font.Style:=".
constexpr int FontStyleTargetLength = 32;

std::u16string statement(Selector selector, const Selections &selections)
{
    return std::u16string(Indent) +
           std::u16string(statementOf(itemTextOf(selector, selections[std::size_t(selector)])));
}

} // namespace

void MemoLines::setText(std::u16string_view text)
{
    // Replaces the whole contents; append adds to them.
    m_lines.clear();
    append(text);
}

void MemoLines::append(std::u16string_view text)
{
    // CR LF, a lone CR and a lone LF each end a line, as the memo control breaks them.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        m_lines.emplace_back(text.substr(start, i - start));
        // A CR followed by LF is taken as one break, not two.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The rest is always added, so "a\r\nb\n" gives "a", "b" and "", and empty text gives one
    // empty line.
    m_lines.emplace_back(text.substr(start));
}

void WriteComment(MemoLines &memo2, std::optional<Command> command)
{
    // Cleared on every pass; any command but MoveTo leaves it empty.
    memo2.clear();
    // An empty optional also differs from MoveTo, so no command leaves the memo empty.
    if (command != Command::MoveTo)
        return;
    memo2.append(u"Příkazem MoveTo(X0,Y0) přemistíme grafický kurzor do polohy X0,Y0 v komponentě "
                 u"Image, kde souřadnice [0,0] představuje levý horní roh Image.");
    memo2.append(u"To znamená, že zvýšující se hodnota souřadnice Y0 způsobí snížení polohy "
                 u"grafického kurzoru.");
    memo2.append(u"Kurzor se sice fyzicky přemisťuje, ale na monitoru není vidět. Pro zobrazení "
                 u"bodu v Image by bylo nutno použít příkaz Pixels.");
}

void WriteTaskText(MemoLines &memo1)
{
    // setText drops what the memo held, so every listing starts afresh.
    memo1.setText(u"Vašim úkolem bude naučit se vytvořit program pro nakreslení základních "
                  u"geometrických obrazců a jejich vlastností.");
    memo1.append(u"Nejprve vyzkoušejte nabídku grafických příkazů základních obrazců (čára, "
                 u"elipsa o pod.) - stačí kliknout myší na vrchní roletku. Měnit jejich "
                 u"geometrické rozměry můžete nastavením parametrů (souřadnic: X0, Y0, X1 a Y1), "
                 u"pomocí posuvných stavítek.");
    memo1.append(u"Pak vyzkoušejte měnit vlastnosti nakreslených objektů (tloušťka čáry, barva a "
                 u"pod.), což povede k pochopení pravidel pro tvorbu příkazů, které změny "
                 u"realizují. Zjistěte, které příkazy ovlivňují ten, který objekt.");
    memo1.append(u" ");
    memo1.append(u"Sledujte automaticky vytvořenou proceduru, která realizuje vykreslování:");
    memo1.append(u" ");
}

void BuildPropertyLines(CodeLines &lines, const Selections &selections,
                        std::u16string_view fontName)
{
    lines.PenColorLine = statement(Selector::PenColor, selections);
    lines.PenStyleLine = statement(Selector::PenStyle, selections);
    lines.PenWidthLine = statement(Selector::PenWidth, selections);
    lines.BrushColorLine = statement(Selector::BrushColor, selections);
    lines.BrushStyleLine = statement(Selector::BrushStyle, selections);
    // Built even for an empty name; WriteListing decides whether it appears.
    lines.FontNameLine = u"    form1.image1.canvas.Font.Name:=´" + std::u16string(fontName) + u"´;";
    const std::u16string_view fontStyleItem =
        itemTextOf(Selector::FontStyle, selections[std::size_t(Selector::FontStyle)]);
    // The target stays on the first line and the value goes on the second, indented eight spaces.
    lines.FontStyleLine1 = std::u16string(Indent) +
                           std::u16string(mid(fontStyleItem, CodeStart - 1, FontStyleTargetLength));
    lines.FontStyleLine2 =
        u"        " +
        std::u16string(mid(fontStyleItem, CodeStart - 1 + FontStyleTargetLength, StatementLength));
    lines.FontColorLine = statement(Selector::FontColor, selections);
    lines.FontSizeLine = statement(Selector::FontSize, selections);
}

void BuildCommandLine(CodeLines &lines, std::u16string_view cursorMove, std::u16string_view edit2)
{
    lines.CommandLine = std::u16string(Indent);
    // The cursor move comes first, joined by CR LF, so MemoLines splits it into its own line. With
    // X0=10, Y0=10, X1=140, Y1=240 the two lines end in "MoveTo (10,10);" and "LineTo (140,240);".
    if (!cursorMove.empty())
        lines.CommandLine.append(cursorMove).append(u"\r\n").append(Indent);
    lines.CommandLine.append(edit2);
}

void WriteListing(MemoLines &memo1, const CodeLines &lines, std::u16string_view fontName)
{
    WriteTaskText(memo1);
    // Sixteen spaces that survive only when no statement is written, so the body is never empty.
    // Any written line clears it, leaving an empty line instead.
    std::u16string TrailLine = u"                ";
    memo1.append(u"procedure grafika;");
    memo1.append(u"  begin");

    const auto appendIfStatement = [&](const std::u16string &line) {
        if (line.size() > EmptyLineLength) {
            memo1.append(line);
            TrailLine.clear();
        }
    };
    // The listing names the brush colour before its style, unlike the drawing order.
    for (const std::u16string *line :
         {&lines.PenColorLine, &lines.PenStyleLine, &lines.PenWidthLine, &lines.BrushColorLine,
          &lines.BrushStyleLine})
        appendIfStatement(*line);
    if (!fontName.empty()) {
        memo1.append(lines.FontNameLine);
        TrailLine.clear();
    }
    // Both font style lines go in or out together, judged by the first.
    if (lines.FontStyleLine1.size() > EmptyLineLength) {
        memo1.append(lines.FontStyleLine1);
        memo1.append(lines.FontStyleLine2);
        TrailLine.clear();
    }
    for (const std::u16string *line :
         {&lines.FontColorLine, &lines.FontSizeLine, &lines.CommandLine})
        appendIfStatement(*line);
    // Always written, either as the spaces or empty; both are blank, so pascalProcedure keeps the
    // line.
    memo1.append(TrailLine);
    memo1.append(u"  end;");
}

} // namespace lesson
