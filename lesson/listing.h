#pragma once

// The teaching texts: the task description, the comment on the first command
// and the generated "procedure grafika;" listing.

#include "lesson/options.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lesson {

// A memo's lines. Appending a string that holds line breaks (CR LF, CR or LF)
// adds one line per piece, as the memo control shows it.
class MemoLines
{
public:
    void clear() { m_lines.clear(); }
    void setText(std::u16string_view text);
    void append(std::u16string_view text);
    const std::vector<std::u16string> &lines() const { return m_lines; }

private:
    std::vector<std::u16string> m_lines;
};

// The property and command lines that the listing prints, rebuilt at every pass.
struct CodeLines
{
    std::u16string PenColorLine;
    std::u16string PenStyleLine;
    std::u16string PenWidthLine;
    std::u16string BrushColorLine;
    std::u16string BrushStyleLine;
    std::u16string FontNameLine;
    std::u16string FontStyleLine1;
    std::u16string FontStyleLine2;
    std::u16string FontColorLine;
    std::u16string FontSizeLine;
    std::u16string CommandLine;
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
void BuildPropertyLines(CodeLines &lines, const Selections &selections,
                        std::u16string_view fontName);
// The procedure's last statement: edit2, the concrete form as it stands after the command step,
// led by cursorMove when the command moves the cursor first (the line command).
void BuildCommandLine(CodeLines &lines, std::u16string_view cursorMove, std::u16string_view edit2);
void WriteListing(MemoLines &memo1, const CodeLines &lines, std::u16string_view fontName);

} // namespace lesson
