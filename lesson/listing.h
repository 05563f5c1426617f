#pragma once

// The teaching texts: the task description, the comment on the first command
// and the generated "procedure grafika;" listing.

#include <QString>
#include <QStringList>

#include <array>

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

// The inputs of the listing: the selector indices (ComboBox1 .. ComboBox10).
using Selections = std::array<int, 10>;

void WriteComment(MemoLines &memo2, int commandSelection);
void WriteTaskText(MemoLines &memo1);
void BuildPropertyLines(CodeLines &lines, const Selections &selections, const QString &fontName);
// edit2 is the concrete command form as it stands after the command step.
void WriteListing(MemoLines &memo1, CodeLines &lines, const Selections &selections,
                  const QString &fontName, int x0, int y0, const QString &edit2);

} // namespace lesson
