#pragma once

#include <QStringList>

class QPlainTextEdit;

namespace window {

// Makes the memo show exactly these lines. Only the lines that differ are
// rewritten, so a pass that changes one number re-lays out one paragraph and
// the student's scroll position stays.
void setMemoLines(QPlainTextEdit *memo, const QStringList &lines);

} // namespace window
