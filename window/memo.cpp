#include "window/memo.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace window {

namespace {

// The document takes these characters for its own paragraph and frame breaks:
// inserted as they are, they would split a line in two and every later pass
// would compare its lines against the wrong blocks.
bool breaksBlock(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == u'\xFDD0' ||
           c == u'\xFDD1';
}

// The lines as the memo can hold them: a block-breaking character shows as U+FFFD.
QStringList holdableLines(const QStringList &wanted)
{
    // A document always holds at least one (possibly empty) line.
    QStringList lines = wanted.isEmpty() ? QStringList{QString()} : wanted;
    for (QString &line : lines)
        if (std::any_of(line.cbegin(), line.cend(), breaksBlock))
            std::replace_if(line.begin(), line.end(), breaksBlock, QChar::ReplacementCharacter);
    return lines;
}

} // namespace

void setMemoLines(QPlainTextEdit *memo, const QStringList &wanted)
{
    const QStringList lines = holdableLines(wanted);
    QTextDocument *document = memo->document();
    const int oldCount = document->blockCount();
    const int newCount = int(lines.size());

    // The unchanged lines at the start and at the end.
    int first = 0;
    QTextBlock firstBlock = document->begin();
    while (first < oldCount && first < newCount && firstBlock.text() == lines[first]) {
        firstBlock = firstBlock.next();
        ++first;
    }
    if (first == oldCount && first == newCount)
        return;
    int tail = 0;
    QTextBlock lastBlock = document->lastBlock();
    while (tail < oldCount - first && tail < newCount - first &&
           lastBlock.text() == lines[newCount - 1 - tail]) {
        lastBlock = lastBlock.previous();
        ++tail;
    }

    // Old lines first .. oldCount-tail-1 give way to new lines first .. newCount-tail-1.
    const int oldEnd = oldCount - tail, newEnd = newCount - tail;
    QString replacement = lines.mid(first, newEnd - first).join(u'\n');
    QTextCursor cursor(document);
    if (first < oldEnd && first < newEnd) {
        cursor.setPosition(firstBlock.position());
        cursor.setPosition(lastBlock.position() + lastBlock.length() - 1, QTextCursor::KeepAnchor);
    } else if (first < newEnd) { // only new lines: insert them with a line break of their own
        if (first < oldCount) {
            cursor.setPosition(firstBlock.position());
            replacement += u'\n';
        } else {
            cursor.movePosition(QTextCursor::End);
            replacement.prepend(u'\n');
        }
    } else if (oldEnd < oldCount) { // only removed lines, followed by kept ones
        cursor.setPosition(firstBlock.position());
        cursor.setPosition(lastBlock.next().position(), QTextCursor::KeepAnchor);
    } else { // only removed lines at the end, with the line break before them
        cursor.setPosition(firstBlock.position() - 1);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    // Every pass rewrites the memo. A document that can undo keeps every piece of text it ever
    // held, even with its undo steps cleared; without undo it lets go of what was replaced.
    document->setUndoRedoEnabled(false);
    cursor.insertText(replacement);
}

} // namespace window
