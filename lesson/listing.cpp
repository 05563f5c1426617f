#include "lesson/listing.h"

using namespace Qt::StringLiterals;

namespace lesson {

namespace {

const QString Indent = u"    "_s;
// A line this long or shorter holds no statement: the indent alone is four characters.
constexpr qsizetype EmptyLineLength = 10;

// Characters 20 to 51 of a font style item: "form1.image1.canvas.Font.Style:=".
constexpr int FontStyleTargetLength = 32;

QString statementOf(Selector selector, const Selections &selections)
{
    return lesson::statementOf(itemTextOf(selector, selections[std::size_t(selector)]));
}

} // namespace

void MemoLines::setText(const QString &text)
{
    m_lines.clear();
    append(text);
}

void MemoLines::append(const QString &text)
{
    // CR LF, a lone CR and a lone LF each end a line, as the memo control breaks them.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        m_lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    m_lines.append(text.mid(start));
}

void WriteComment(MemoLines &memo2, std::optional<Command> command)
{
    memo2.clear();
    if (command != Command::MoveTo)
        return;
    memo2.append(u"Příkazem MoveTo(X0,Y0) přemistíme grafický kurzor do polohy X0,Y0 v komponentě "
                 u"Image, kde souřadnice [0,0] představuje levý horní roh Image."_s);
    memo2.append(u"To znamená, že zvýšující se hodnota souřadnice Y0 způsobí snížení polohy "
                 u"grafického kurzoru."_s);
    memo2.append(u"Kurzor se sice fyzicky přemisťuje, ale na monitoru není vidět. Pro zobrazení "
                 u"bodu v Image by bylo nutno použít příkaz Pixels."_s);
}

void WriteTaskText(MemoLines &memo1)
{
    memo1.setText(u"Vašim úkolem bude naučit se vytvořit program pro nakreslení základních "
                  u"geometrických obrazců a jejich vlastností."_s);
    memo1.append(u"Nejprve vyzkoušejte nabídku grafických příkazů základních obrazců (čára, "
                 u"elipsa o pod.) - stačí kliknout myší na vrchní roletku. Měnit jejich "
                 u"geometrické rozměry můžete nastavením parametrů (souřadnic: X0, Y0, X1 a Y1), "
                 u"pomocí posuvných stavítek."_s);
    memo1.append(u"Pak vyzkoušejte měnit vlastnosti nakreslených objektů (tloušťka čáry, barva a "
                 u"pod.), což povede k pochopení pravidel pro tvorbu příkazů, které změny "
                 u"realizují. Zjistěte, které příkazy ovlivňují ten, který objekt."_s);
    memo1.append(u" "_s);
    memo1.append(u"Sledujte automaticky vytvořenou proceduru, která realizuje vykreslování:"_s);
    memo1.append(u" "_s);
}

void BuildPropertyLines(CodeLines &lines, const Selections &selections, const QString &fontName)
{
    lines.PenColorLine = Indent + statementOf(Selector::PenColor, selections);
    lines.PenStyleLine = Indent + statementOf(Selector::PenStyle, selections);
    lines.PenWidthLine = Indent + statementOf(Selector::PenWidth, selections);
    lines.BrushColorLine = Indent + statementOf(Selector::BrushColor, selections);
    lines.BrushStyleLine = Indent + statementOf(Selector::BrushStyle, selections);
    lines.FontNameLine = u"    form1.image1.canvas.Font.Name:=´"_s + fontName + u"´;"_s;
    const QString fontStyleItem =
        itemTextOf(Selector::FontStyle, selections[std::size_t(Selector::FontStyle)]);
    lines.FontStyleLine1 = Indent + fontStyleItem.mid(CodeStart - 1, FontStyleTargetLength);
    lines.FontStyleLine2 =
        u"        "_s + fontStyleItem.mid(CodeStart - 1 + FontStyleTargetLength, StatementLength);
    lines.FontColorLine = Indent + statementOf(Selector::FontColor, selections);
    lines.FontSizeLine = Indent + statementOf(Selector::FontSize, selections);
}

void BuildCommandLine(CodeLines &lines, const QString &cursorMove, const QString &edit2)
{
    lines.CommandLine = Indent + edit2;
    if (!cursorMove.isEmpty())
        lines.CommandLine.prepend(Indent + cursorMove + u"\r\n"_s);
}

void WriteListing(MemoLines &memo1, const CodeLines &lines, const QString &fontName)
{
    WriteTaskText(memo1);
    QString TrailLine = u"                "_s;
    memo1.append(u"procedure grafika;"_s);
    memo1.append(u"  begin"_s);

    const auto appendIfStatement = [&](const QString &line) {
        if (line.size() > EmptyLineLength) {
            memo1.append(line);
            TrailLine.clear();
        }
    };
    // The listing names the brush colour before its style, unlike the drawing order.
    for (const QString *line : {&lines.PenColorLine, &lines.PenStyleLine, &lines.PenWidthLine,
                                &lines.BrushColorLine, &lines.BrushStyleLine})
        appendIfStatement(*line);
    if (!fontName.isEmpty()) {
        memo1.append(lines.FontNameLine);
        TrailLine.clear();
    }
    if (lines.FontStyleLine1.size() > EmptyLineLength) {
        memo1.append(lines.FontStyleLine1);
        memo1.append(lines.FontStyleLine2);
        TrailLine.clear();
    }
    for (const QString *line : {&lines.FontColorLine, &lines.FontSizeLine, &lines.CommandLine})
        appendIfStatement(*line);
    memo1.append(TrailLine);
    memo1.append(u"  end;"_s);
}

} // namespace lesson
