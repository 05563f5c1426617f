/*
 * Tests window::setMemoLines on a bare QPlainTextEdit. For each pair of line lists, before and
 * after, the memo must end with exactly the new text, one block per line and no undo step left.
 * The second test puts the document's own break characters into a line and checks over two
 * successive calls that they show as U+FFFD and do not split the line.
 */
#include "window/memo.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;

class TestMemo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsExactlyTheNewLines_data();
    void showsExactlyTheNewLines();
    void breakCharactersStayInTheirLine_data();
    void breakCharactersStayInTheirLine();
};

void TestMemo::showsExactlyTheNewLines_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // The rows change, insert or remove lines at each end and in the middle. They also include
    // repeated, empty and blank lines, where two lines wrongly taken as equal would show.
    const QStringList abc{u"a"_s, u"b"_s, u"c"_s};
    QTest::newRow("same") << abc << abc;
    QTest::newRow("one line changed") << abc << QStringList{u"a"_s, u"B"_s, u"c"_s};
    QTest::newRow("first changed") << abc << QStringList{u"A"_s, u"b"_s, u"c"_s};
    QTest::newRow("last changed") << abc << QStringList{u"a"_s, u"b"_s, u"C"_s};
    QTest::newRow("inserted in the middle") << abc << QStringList{u"a"_s, u"x"_s, u"b"_s, u"c"_s};
    QTest::newRow("inserted at the start") << abc << QStringList{u"x"_s, u"a"_s, u"b"_s, u"c"_s};
    QTest::newRow("appended") << abc << QStringList{u"a"_s, u"b"_s, u"c"_s, u"x"_s};
    QTest::newRow("removed in the middle") << abc << QStringList{u"a"_s, u"c"_s};
    QTest::newRow("removed at the start") << abc << QStringList{u"b"_s, u"c"_s};
    QTest::newRow("removed at the end") << abc << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("emptied") << abc << QStringList{};
    QTest::newRow("filled") << QStringList{} << abc;
    QTest::newRow("repeated lines")
        << QStringList{u"x"_s, u"x"_s} << QStringList{u"x"_s, u"x"_s, u"x"_s};
    QTest::newRow("empty lines kept")
        << QStringList{u""_s, u""_s} << QStringList{u""_s, u"y"_s, u""_s};
    QTest::newRow("blank lines differ from empty ones")
        << QStringList{u" "_s, u"end"_s} << QStringList{u""_s, u"end"_s};
}

void TestMemo::showsExactlyTheNewLines()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QPlainTextEdit memo;
    memo.setPlainText(before.join(u'\n'));
    window::setMemoLines(&memo, after);
    QCOMPARE(memo.toPlainText(), after.join(u'\n'));
    // An empty document still has one block, hence the floor of 1 for the emptied row.
    QCOMPARE(memo.document()->blockCount(), std::max<int>(1, int(after.size())));
    // No undo step may remain after setMemoLines.
    QVERIFY(!memo.document()->isUndoAvailable());
}

void TestMemo::breakCharactersStayInTheirLine_data()
{
    QTest::addColumn<QChar>("character");
    QTest::newRow("paragraph separator") << QChar(QChar::ParagraphSeparator);
    QTest::newRow("beginning of frame") << QChar(u'\xFDD0');
    QTest::newRow("end of frame") << QChar(u'\xFDD1');
}

// Characters the document takes for its own breaks (a student can paste them
// into Edit2, which the listing copies) show as U+FFFD; the memo keeps one
// block per line, so later passes still find the lines where they left them.
void TestMemo::breakCharactersStayInTheirLine()
{
    QFETCH(QChar, character);
    QPlainTextEdit memo;
    const QString line = u"a"_s + character + u"b"_s;
    // The second call inserts x before the line and replaces c with d. A line split into two
    // blocks would then show as a fourth block or as misplaced text.
    window::setMemoLines(&memo, {line, u"c"_s});
    window::setMemoLines(&memo, {u"x"_s, line, u"d"_s});
    QCOMPARE(memo.document()->blockCount(), 3);
    QCOMPARE(memo.toPlainText(), u"x\na\uFFFDb\nd"_s);
}

QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
