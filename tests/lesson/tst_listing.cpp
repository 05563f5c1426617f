/*
 * Tests the procedure listing (Memo1) and the comment text (Memo2) that
 * lesson::Lesson::UpdateLesson returns for a set of Choices. Each data row gives selector picks, a
 * font item text and an Edit2 text. listing() copies these into a fresh Choices, runs one pass,
 * and compares both memos line by line. Memo1 is compared against the fixed task preamble plus a
 * procedure wrapper around the row's body. compareLines prints every line with its blanks made
 * visible, so one missing space or line break shows exactly where it is. A separate test runs two
 * passes to show that Edit2 carries the last statement forward.
 */
#include "lesson/lesson.h"
#include "support/texts.h"

#include <QTest>

using namespace Qt::StringLiterals;
using lesson::Choices;
using lesson::Selector;

namespace {

// The fixed preamble that starts every expected listing, including the two single-space lines.
// procedure() puts it in front of every body, so each row only has to give its own statements.
const QStringList taskLines{
    u"Vašim úkolem bude naučit se vytvořit program pro nakreslení základních geometrických "
    u"obrazců a jejich vlastností."_s,
    u"Nejprve vyzkoušejte nabídku grafických příkazů základních obrazců (čára, elipsa o pod.) - "
    u"stačí kliknout myší na vrchní roletku. Měnit jejich geometrické rozměry můžete nastavením "
    u"parametrů (souřadnic: X0, Y0, X1 a Y1), pomocí posuvných stavítek."_s,
    u"Pak vyzkoušejte měnit vlastnosti nakreslených objektů (tloušťka čáry, barva a pod.), což "
    u"povede k pochopení pravidel pro tvorbu příkazů, které změny realizují. Zjistěte, které "
    u"příkazy ovlivňují ten, který objekt."_s,
    u" "_s,
    u"Sledujte automaticky vytvořenou proceduru, která realizuje vykreslování:"_s,
    u" "_s,
};

// The Memo2 text expected only for the MoveTo row. Every other row expects Memo2 to be empty.
const QStringList moveToComment{
    u"Příkazem MoveTo(X0,Y0) přemistíme grafický kurzor do polohy X0,Y0 v komponentě Image, kde "
    u"souřadnice [0,0] představuje levý horní roh Image."_s,
    u"To znamená, že zvýšující se hodnota souřadnice Y0 způsobí snížení polohy grafického "
    u"kurzoru."_s,
    u"Kurzor se sice fyzicky přemisťuje, ale na monitoru není vidět. Pro zobrazení bodu v Image "
    u"by bylo nutno použít příkaz Pixels."_s,
};

// Builds the whole expected Memo1 as preamble, then "procedure grafika;", then "  begin", then the
// row's body, then "  end;". For example, a body of two lines gives the six preamble lines plus
// five more.
QStringList procedure(const QStringList &body)
{
    return taskLines + QStringList{u"procedure grafika;"_s, u"  begin"_s} + body +
           QStringList{u"  end;"_s};
}

// Blanks made visible, so a missing or extra one shows in the failure message.
QString visible(const QString &line)
{
    QString shown = line;
    // Spaces become middle dots and CR/LF become their escape text. So "  end;" is shown as
    // "··end;" and a stray carriage return can be seen.
    shown.replace(u' ', u'·').replace(u'\r', u"\\r"_s).replace(u'\n', u"\\n"_s);
    return u'"' + shown + u'"';
}

void compareLines(const QStringList &actual, const QStringList &expected, const char *memo)
{
    // The report is only built on a mismatch, so passing rows cost nothing.
    if (actual == expected)
        return;
    QString report = u"%1 differs\n"_s.arg(QLatin1StringView(memo));
    // Runs to the longer list, so a line that is missing or extra at the end appears as "(none)"
    // on one side.
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const QString a = i < actual.size() ? visible(actual[i]) : u"(none)"_s;
        const QString e = i < expected.size() ? visible(expected[i]) : u"(none)"_s;
        // Each line gets '!' where expected and actual differ and a space where they agree,
        // followed by its 1-based line number.
        report += u"%1 %2\n   expected %3\n   actual   %4\n"_s.arg(a == e ? u' ' : u'!')
                      .arg(i + 1)
                      .arg(e, a);
    }
    // QFAIL returns from this helper only; the calling test function then goes on to its next
    // statement.
    QFAIL(qPrintable(report));
}

using Picks = QList<std::pair<int, int>>; // (selector, index)

} // namespace

class TestListing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listing_data();
    void listing();
    void editTextCarriesOverWithoutCommand();
};

void TestListing::listing_data()
{
    // Each pick is a (selector, item index) pair, in any order. The listing still puts its
    // statements in its own fixed order, with the command statement last.
    QTest::addColumn<Picks>("picks");
    QTest::addColumn<QString>("fontItemText");
    QTest::addColumn<QString>("edit2");
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<QStringList>("comment");

    const QString empty = QString();
    // With nothing chosen and Edit2 empty, the body is one line of blanks, with no empty line
    // after it.
    QTest::newRow("at start: empty procedure")
        << Picks{} << empty << empty << QStringList{u"                "_s} << QStringList{};
    // Selector 0 is listed first, yet the rectangle statement comes last. Each other body ends
    // with an empty line after its statements.
    QTest::newRow("worked example: red pen, clear brush, rectangle")
        << Picks{{0, 2}, {1, 1}, {5, 1}} << empty << empty
        << QStringList{u"    form1.image1.canvas.pen.color:=clred;"_s,
                       u"    form1.image1.canvas.Brush.Style:=bsClear;"_s,
                       u"    form1.image1.canvas.rectangle (10,10,140,240);"_s, u""_s}
        << QStringList{};
    // The font name is taken from fontItemText, not from the item index, and is quoted with acute
    // accents as the listing writes strings.
    QTest::newRow("font only")
        << Picks{{6, 0}} << u"DejaVu Sans"_s << empty
        << QStringList{u"    form1.image1.canvas.Font.Name:=´DejaVu Sans´;"_s, u""_s}
        << QStringList{};
    // A font style statement is split over two lines: the assignment target, then an indented
    // expression that adds or removes a flag.
    QTest::newRow("font style: two lines")
        << Picks{{7, 5}} << empty << empty
        << QStringList{u"    form1.image1.canvas.Font.Style:="_s,
                       u"        form1.image1.canvas.Font.Style-[fsItalic];"_s, u""_s}
        << QStringList{};
    QTest::newRow("line command: MoveTo, then LineTo")
        << Picks{{0, 1}} << empty << empty
        << QStringList{u"    form1.image1.canvas.MoveTo (10,10);"_s,
                       u"    form1.image1.canvas.LineTo (140,240);"_s, u""_s}
        << QStringList{};
    // Only this row expects Memo2 text.
    QTest::newRow("move command: comment")
        << Picks{{0, 0}} << empty << empty
        << QStringList{u"    form1.image1.canvas.MoveTo (10,10);"_s, u""_s} << moveToComment;
    // Ten picks, one per selector. The body shows the listing order: pen, brush colour before
    // brush style, font name, font style, font colour and size, then the command.
    QTest::newRow("everything: brush colour before brush style")
        << Picks{{0, 5}, {1, 6}, {2, 4}, {3, 2}, {4, 7}, {5, 3}, {6, 1}, {7, 3}, {8, 2}, {9, 7}}
        << u"Liberation Mono"_s << empty
        << QStringList{u"    form1.image1.canvas.pen.color:=clgray;"_s,
                       u"    form1.image1.canvas.pen.Style := psDashDotDot;"_s,
                       u"    form1.image1.canvas.pen.Width:=3;"_s,
                       u"    form1.image1.canvas.brush.color:=clwhite;"_s,
                       u"    form1.image1.canvas.Brush.Style:=bsFDiagonal;"_s,
                       u"    form1.image1.canvas.Font.Name:=´Liberation Mono´;"_s,
                       u"    form1.image1.canvas.Font.Style:="_s,
                       u"        form1.image1.canvas.Font.Style+[fsStrikeOut];"_s,
                       u"    form1.image1.canvas.font.color:=clblue;"_s,
                       u"    form1.image1.canvas.font.size:=45;"_s,
                       u"    form1.image1.canvas.TextOut(10,10,´text´);"_s,
                       u""_s}
        << QStringList{};
    // With no command, an Edit2 holding a full statement is repeated as the body.
    QTest::newRow("no command: the old concrete form is repeated")
        << Picks{} << empty << u"form1.image1.canvas.ellipse (1,2,3,4);"_s
        << QStringList{u"    form1.image1.canvas.ellipse (1,2,3,4);"_s, u""_s} << QStringList{};
    // Six typed characters are too few: the body stays the blank line, the same as an empty Edit2.
    QTest::newRow("no command: a short typed text is no statement")
        << Picks{} << empty << u"abcdef"_s << QStringList{u"                "_s} << QStringList{};
    // Seven characters are enough for the text to be listed as a statement, indented like one.
    QTest::newRow("no command: seven typed characters make a statement")
        << Picks{} << empty << u"abcdefg"_s << QStringList{u"    abcdefg"_s, u""_s}
        << QStringList{};
    // Both CRLF and a bare LF split the text. Only the first piece gets the indentation.
    QTest::newRow("no command: pasted line breaks become lines")
        << Picks{} << empty << u"ab\r\ncd\nef"_s
        << QStringList{u"    ab"_s, u"cd"_s, u"ef"_s, u""_s} << QStringList{};
    // A chosen command replaces whatever is in Edit2 with its own statement.
    QTest::newRow("a command overwrites the typed text")
        << Picks{{0, 3}} << empty << u"whatever the student typed"_s
        << QStringList{u"    form1.image1.canvas.ellipse (10,10,140,240);"_s, u""_s}
        << QStringList{};
}

void TestListing::listing()
{
    QFETCH(Picks, picks);
    QFETCH(QString, fontItemText);
    QFETCH(QString, edit2);
    QFETCH(QStringList, body);
    QFETCH(QStringList, comment);

    Choices choices;
    // Only the picked selectors are written; every other selection keeps its Choices default.
    for (const auto &[selector, index] : picks)
        choices.selections[std::size_t(selector)] = index;
    choices.fontItemText = u16(fontItemText);
    choices.edit2 = u16(edit2);
    // A fresh Lesson per row, so canvas state such as the font, which earlier passes can leave
    // behind, does not leak between rows.
    lesson::Lesson lesson;
    const auto view = lesson.UpdateLesson(choices);
    compareLines(qtexts(view.memo1.lines()), procedure(body), "Memo1");
    compareLines(qtexts(view.memo2.lines()), comment, "Memo2");
}

// The window feeds Edit2 back in; a pass without a command repeats what the previous one wrote.
void TestListing::editTextCarriesOverWithoutCommand()
{
    lesson::Lesson lesson;
    Choices choices;
    choices.selection(Selector::Command) = 2;
    // Command index 2 is the rectangle, so this first pass returns its concrete statement in
    // edit2.
    const auto first = lesson.UpdateLesson(choices);
    choices.selection(Selector::Command) = -1;
    // This feeds the window's own behaviour back in: the second pass sees the first pass's Edit2
    // text with no command chosen.
    choices.edit2 = *first.edit2;
    const auto second = lesson.UpdateLesson(choices);
    // A pass without a command writes nothing to Edit2, yet its listing still holds the rectangle
    // statement taken from the text fed in.
    QVERIFY(!second.edit2);
    compareLines(qtexts(second.memo1.lines()),
                 procedure({u"    form1.image1.canvas.rectangle (10,10,140,240);"_s, u""_s}),
                 "Memo1");
}

QTEST_MAIN(TestListing)
#include "tst_listing.moc"
