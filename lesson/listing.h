#pragma once

// The teaching texts: the task description, the comment on the first command
// and the generated "procedure grafika;" listing.

#include "lesson/options.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace lesson {

// A memo's lines. Appending a string that holds line breaks (CR LF, CR or LF)
// adds one line per piece, as the memo control shows it.
class MemoLines
{
public:
    void clear() { m_lines.clear(); }
    void setText(const QString &text);
    void append(const QString &text);
    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
};

// The property and command lines that the listing prints, rebuilt at every pass.
struct CodeLines
{
    QString PenColorLine;
    QString PenStyleLine;
    QString PenWidthLine;
    QString BrushColorLine;
    QString BrushStyleLine;
    QString FontNameLine;
    QString FontStyleLine1;
    QString FontStyleLine2;
    QString FontColorLine;
    QString FontSizeLine;
    QString CommandLine;
};

// The selector indices (ComboBox1 .. ComboBox10); -1 means nothing chosen.
using Selections = std::array<int, SelectorCount>;

constexpr Selections nothingChosen()
{
    Selections selections{};
    selections.fill(-1);
    return selections;
}

// The comment explains the cursor move, and only that command.
void WriteComment(MemoLines &memo2, std::optional<Command> command);
void WriteTaskText(MemoLines &memo1);
void BuildPropertyLines(CodeLines &lines, const Selections &selections, const QString &fontName);
// The procedure's last statement: edit2, the concrete form as it stands after the command step,
// led by cursorMove when the command moves the cursor first (the line command).
void BuildCommandLine(CodeLines &lines, const QString &cursorMove, const QString &edit2);
void WriteListing(MemoLines &memo1, const CodeLines &lines, const QString &fontName);

} // namespace lesson
