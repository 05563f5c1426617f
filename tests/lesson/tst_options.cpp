/*
 * Tests the option tables behind the lesson's combo boxes: the layout of item texts, the value
 * each item carries, colour names, lookups outside a table, the sorted font list and case folding.
 * The data functions enumerate every item of every selector through itemTextsOf, so any added or
 * edited item is tested without new rows. itemValueIsWhatItsTextSays parses the name that an
 * item's statement assigns and compares it with the item's table value using the local name
 * tables. For hatched brushes it also draws on a Canvas and checks the pattern pixel by pixel. The
 * font and folding tests hold the engine against Qt's case-insensitive order and against
 * QChar::toCaseFolded.
 */
#include "lesson/options.h"
#include "lesson/text.h"
#include "support/bitmapimage.h"
#include "support/texts.h"

#include <QRegularExpression>
#include <QTest>

#include <map>

using namespace Qt::StringLiterals;
using lesson::Selector;

class TestOptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void propertyItemLayout_data();
    void propertyItemLayout();
    void fontStyleItemsSplitAtTarget();
    void colourTablesEndAsTaught();
    void colourNames_data();
    void colourNames();
    void noValueOutsideTheTable_data();
    void noValueOutsideTheTable();
    void itemValueIsWhatItsTextSays_data();
    void itemValueIsWhatItsTextSays();
    void fontItems_data();
    void fontItems();
    void caseFoldingIsQts();
};

namespace {

using namespace platform;

// The platform's own names, as the statements write them (colours in lower case).
template <typename Value> using Names = std::initializer_list<std::pair<QString, Value>>;
// Lower-case colour names as statements assign them. A name missing here gives nullopt from
// named(), which fails the compare against a real table value.
const Names<TColor> colourConstants{{u"clblack"_s, clBlack},   {u"clred"_s, clRed},
                                    {u"clblue"_s, clBlue},     {u"clgreen"_s, clGreen},
                                    {u"clyellow"_s, clYellow}, {u"clpurple"_s, clPurple},
                                    {u"clgray"_s, clGray},     {u"clwhite"_s, clWhite}};
const Names<PenStyle> penStyleNames{{u"psSolid"_s, PenStyle::psSolid},
                                    {u"psDash"_s, PenStyle::psDash},
                                    {u"psDot"_s, PenStyle::psDot},
                                    {u"psDashDot"_s, PenStyle::psDashDot},
                                    {u"psDashDotDot"_s, PenStyle::psDashDotDot}};
// Includes bsSolid and bsClear; these two draw no hatch, so the pattern check skips them.
const Names<BrushStyle> brushStyleNames{
    {u"bsSolid"_s, BrushStyle::bsSolid},           {u"bsClear"_s, BrushStyle::bsClear},
    {u"bsBDiagonal"_s, BrushStyle::bsBDiagonal},   {u"bsFDiagonal"_s, BrushStyle::bsFDiagonal},
    {u"bsCross"_s, BrushStyle::bsCross},           {u"bsDiagCross"_s, BrushStyle::bsDiagCross},
    {u"bsHorizontal"_s, BrushStyle::bsHorizontal}, {u"bsVertical"_s, BrushStyle::bsVertical}};
const Names<FontStyle> fontStyleNames{{u"fsBold"_s, fsBold},
                                      {u"fsItalic"_s, fsItalic},
                                      {u"fsUnderline"_s, fsUnderline},
                                      {u"fsStrikeOut"_s, fsStrikeOut}};

// Linear search by exact name that returns nullopt for an unknown name. The pen and brush style
// cases check for a value first, so that two empty optionals cannot pass as equal.
template <typename Value> std::optional<Value> named(const Names<Value> &names, const QString &name)
{
    for (const auto &[candidate, value] : names)
        if (candidate == name)
            return value;
    return std::nullopt;
}

// Where a hatch puts its lines in the bitmap, each pattern 8 x 8 from the origin.
bool inHatch(const QString &name, int x, int y)
{
    // The hatch repeats every 8 pixels from the origin. For example, (68, 100) gives column 4 and
    // row 4, which is on the cross hatch because column == 4.
    const int column = x % 8, row = y % 8;
    if (name == u"bsHorizontal"_s)
        return row == 3;
    if (name == u"bsVertical"_s)
        return column == 4;
    if (name == u"bsCross"_s)
        return row == 3 || column == 4;
    if (name == u"bsFDiagonal"_s) // "\"
        return column == row;
    if (name == u"bsBDiagonal"_s) // "/"
        return column + row == 7;
    // Any name not matched above is treated as the diagonal cross. The caller only gets here with
    // hatched styles, because solid and clear are filtered out first.
    return column == row || column + row == 7; // bsDiagCross
}

} // namespace

void TestOptions::propertyItemLayout_data()
{
    QTest::addColumn<QString>("text");
    // Walks from PenColor to the last selector. Row names use 1-based box numbers, so selector 3,
    // item 0 is named "ComboBox4 item 0".
    for (int s = int(Selector::PenColor); s < lesson::SelectorCount; ++s) {
        const QStringList texts = qtexts(lesson::itemTextsOf(Selector(s)));
        for (qsizetype i = 0; i < texts.size(); ++i)
            QTest::addRow("ComboBox%d item %d", s + 1, int(i)) << texts[i];
    }
}

// The listing cuts every property item at position 20: the label before it
// must be exactly 19 characters, or every statement would lose or gain a letter.
void TestOptions::propertyItemLayout()
{
    QFETCH(QString, text);
    QVERIFY(text.size() >= lesson::CodeStart);
    // Requires composed (NFC) text, so a Czech letter counts as one code unit and the fixed label
    // positions stay where they are seen.
    QCOMPARE(text.normalized(QString::NormalizationForm_C), text);
    QCOMPARE(text[17], u'-');
    QCOMPARE(text[18], u' ');
    QVERIFY2(qtext(lesson::statementOf(u16(text))).startsWith(u"form1.image1.canvas."_s),
             qPrintable(text));
    // The text must start with its own digit and ") ", as in "3) ". If the first character is not
    // a digit, digitValue gives -1 and the prefix "-1) " can never match.
    QVERIFY(text.startsWith(QString::number(text[0].digitValue()) + u") "_s));
}

void TestOptions::fontStyleItemsSplitAtTarget()
{
    for (const QString &text : qtexts(lesson::itemTextsOf(Selector::FontStyle))) {
        // The 32 characters from position 19 are the assignment target. The expression starts at
        // 51 (19 + 32), which is where the listing breaks the font style statement onto a second
        // line.
        QCOMPARE(text.mid(19, 32), u"form1.image1.canvas.Font.Style:="_s);
        QVERIFY(text.mid(51).startsWith(u"form1.image1.canvas.Font.Style"_s));
    }
}

void TestOptions::colourTablesEndAsTaught()
{
    // No pen colour may be white, while the brush and font colour tables must both end with white.
    QVERIFY(std::none_of(lesson::penColorItems.begin(), lesson::penColorItems.end(),
                         [](const auto &item) { return item.value == platform::clWhite; }));
    QCOMPARE(lesson::brushColorItems.back().value, platform::clWhite);
    QCOMPARE(lesson::fontColorItems.back().value, platform::clWhite);
}

void TestOptions::colourNames_data()
{
    QTest::addColumn<platform::TColor>("colour");
    QTest::addColumn<QString>("name");
    // A table colour is named in mixed case, "clRed", unlike the lower-case form that statements
    // assign.
    QTest::newRow("a table colour") << platform::clRed << u"clRed"_s;
    QTest::newRow("white") << platform::clWhite << u"clWhite"_s;
    // One unit off a table colour is no longer named: it falls back to the RGB form.
    QTest::newRow("almost red") << platform::RGB(254, 0, 0) << u"RGB(254,0,0)"_s;
    QTest::newRow("a pixel colour, red first") << platform::RGB(12, 34, 5) << u"RGB(12,34,5)"_s;
}

void TestOptions::colourNames()
{
    QFETCH(platform::TColor, colour);
    QFETCH(QString, name);
    QCOMPARE(qtext(lesson::colorName(colour)), name);
}

void TestOptions::noValueOutsideTheTable_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("nothing chosen") << -1;
    // penWidthItems has three entries, so index 3 is the first one past the valid range 0 to 2.
    QTest::newRow("one past the end") << 3;
    QTest::newRow("far outside") << 1000;
}

void TestOptions::noValueOutsideTheTable()
{
    QFETCH(int, index);
    QVERIFY(!lesson::valueAt(lesson::penWidthItems, index));
    // An index outside the table gives an empty item text, and statementOf of that empty text is
    // empty as well.
    QVERIFY(qtext(lesson::itemTextOf(Selector::PenWidth, index)).isEmpty());
    QVERIFY(qtext(lesson::statementOf(lesson::itemTextOf(Selector::PenWidth, index))).isEmpty());
}

void TestOptions::itemValueIsWhatItsTextSays_data()
{
    QTest::addColumn<int>("selector");
    QTest::addColumn<int>("index");
    // Covers every selector, including Command and FontName. The FontName case fails if reached,
    // so this relies on that selector having no table items. Row names use the label up to and
    // including its dash.
    for (int s = 0; s < lesson::SelectorCount; ++s) {
        const QStringList texts = qtexts(lesson::itemTextsOf(Selector(s)));
        for (int i = 0; i < int(texts.size()); ++i)
            QTest::addRow("ComboBox%d %s", s + 1, qPrintable(texts[i].left(18).trimmed()))
                << s << i;
    }
}

// A value swapped between two rows would draw one thing while the listing teaches another: each
// item's value must be the one its own text names.
void TestOptions::itemValueIsWhatItsTextSays()
{
    QFETCH(int, selector);
    QFETCH(int, index);
    const QString text = qtext(lesson::itemTextOf(Selector(selector), index));
    // What the statement assigns: "clred" in "...pen.color:=clred;".
    const QString assigned =
        qtext(lesson::statementOf(u16(text))).section(u":="_s, -1).remove(u';').trimmed();
    switch (Selector(selector)) {
    case Selector::Command: {
        // The commands have no statement; their Czech text names what they draw.
        const std::pair<lesson::Command, QString> words[] = {
            {lesson::Command::MoveTo, u"Přemístění kurzoru"_s},
            {lesson::Command::LineTo, u"čáry"_s},
            {lesson::Command::Rectangle, u"obdelníka"_s},
            {lesson::Command::Ellipse, u"elipsy"_s},
            {lesson::Command::Pixel, u"(pixel)"_s},
            {lesson::Command::Text, u"textu"_s}};
        // Commands are checked by words in the item text: each word must appear only in the text
        // of its own command. For example, the rectangle item must contain "obdelníka" and none of
        // the other five words.
        const auto command = lesson::valueAt(lesson::commandItems, index);
        QVERIFY(command);
        for (const auto &[value, word] : words)
            QCOMPARE(text.contains(word), value == *command);
        break;
    }
    case Selector::PenColor:
        // Both sides are optionals. A table value must equal the constant named by the statement's
        // assigned text.
        QCOMPARE(lesson::valueAt(lesson::penColorItems, index), named(colourConstants, assigned));
        break;
    case Selector::BrushColor:
        QCOMPARE(lesson::valueAt(lesson::brushColorItems, index), named(colourConstants, assigned));
        break;
    case Selector::FontColor:
        QCOMPARE(lesson::valueAt(lesson::fontColorItems, index), named(colourConstants, assigned));
        break;
    case Selector::PenStyle:
        QVERIFY(named(penStyleNames, assigned));
        QCOMPARE(lesson::valueAt(lesson::penStyleItems, index), named(penStyleNames, assigned));
        break;
    case Selector::PenWidth:
        // The assigned text is parsed as a number. toInt gives 0 for text that is not a number, so
        // such an item fails unless its value is 0.
        QCOMPARE(lesson::valueAt(lesson::penWidthItems, index), std::optional(assigned.toInt()));
        break;
    case Selector::FontSize:
        QCOMPARE(lesson::valueAt(lesson::fontSizeItems, index), std::optional(assigned.toInt()));
        break;
    case Selector::BrushStyle: {
        const auto style = lesson::valueAt(lesson::brushStyleItems, index);
        QVERIFY(named(brushStyleNames, assigned));
        QCOMPARE(style, named(brushStyleNames, assigned));
        // Solid and clear have no line pattern to compare.
        if (assigned == u"bsSolid"_s || assigned == u"bsClear"_s)
            break;
        // And the hatch it draws is the one its name says, over the whole 8 x 8 pattern.
        Canvas canvas(20, 20);
        // A clear pen draws no outline, so every black pixel in the tested area comes from the
        // brush hatch.
        canvas.pen.Style = PenStyle::psClear;
        canvas.brush.setColor(clBlack);
        canvas.brush.setStyle(*style);
        canvas.Rectangle(0, 0, 18, 18); // fills 0 .. 16
        // The 16 x 16 region covers two full 8-pixel periods in each direction, so an offset or
        // mirrored hatch is caught.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                QVERIFY2((imageOf(canvas.bitmap()).pixel(x, y) == qRgb(0, 0, 0)) ==
                             inHatch(assigned, x, y),
                         qPrintable(u"%1 at %2,%3"_s.arg(assigned).arg(x).arg(y)));
        break;
    }
    case Selector::FontStyle: {
        // "form1.image1.canvas.Font.Style+[fsBold]": the sign adds or removes the flag.
        const QRegularExpressionMatch change =
            QRegularExpression(u"^form1\\.image1\\.canvas\\.Font\\.Style([+-])\\[(\\w+)\\]$"_s)
                .match(assigned);
        QVERIFY2(change.hasMatch(), qPrintable(assigned));
        const auto value = lesson::valueAt(lesson::fontStyleItems, index);
        // value is dereferenced without a check; a table shorter than its text list would fail
        // before this compare.
        QCOMPARE(std::optional(value->flag), named(fontStyleNames, change.captured(2)));
        // add must be true exactly for '+', so an item that removes a flag has add == false.
        QCOMPARE(value->add, change.captured(1) == u"+"_s);
        break;
    }
    case Selector::FontName:
        QFAIL("the font selector offers the installed fonts, not a table");
    }
}

void TestOptions::fontItems_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QStringList>("expected");
    // "Default" is always offered, even when no family is installed.
    QTest::newRow("nothing installed") << QStringList{} << QStringList{u"Default"_s};
    // "Default" is sorted in among the families, not put first. Upper or lower case does not
    // affect the order.
    QTest::newRow("sorted without regard to case")
        << QStringList{u"zeta"_s, u"Alpha"_s, u"beta"_s}
        << QStringList{u"Alpha"_s, u"beta"_s, u"Default"_s, u"zeta"_s};
    // The bracketed foundry suffix is removed, and the two Nimbus Sans entries collapse into one.
    QTest::newRow("foundry suffixes dropped, duplicates once")
        << QStringList{u"Nimbus Sans [urw]"_s, u"Nimbus Sans [UKWN]"_s, u"DejaVu Sans"_s}
        << QStringList{u"Default"_s, u"DejaVu Sans"_s, u"Nimbus Sans"_s};
    // Letters beyond ASCII fold but sort by their code, after the Latin ones.
    QTest::newRow("Czech and Cyrillic letters fold too")
        << QStringList{u"Žluť"_s, u"čára"_s, u"ČÁRA"_s, u"Шрифт"_s, u"шаблон"_s}
        << QStringList{u"Default"_s, u"ČÁRA"_s, u"čára"_s, u"Žluť"_s, u"шаблон"_s, u"Шрифт"_s};
}

// The order is the one Qt's case-insensitive comparison gives.
void TestOptions::fontItems()
{
    QFETCH(QStringList, families);
    QFETCH(QStringList, expected);
    // The engine takes UTF-16 strings, so each family is converted before the call.
    std::vector<std::u16string> input;
    for (const QString &family : families)
        input.push_back(u16(family));
    QCOMPARE(qtexts(lesson::fontItemTexts(input)), expected);
    QStringList qtOrder = expected;
    // Sorts the expected list with Qt's case-insensitive compare, breaking ties by plain code unit
    // order, as the Czech row needs. The expected list must already be in this order.
    std::sort(qtOrder.begin(), qtOrder.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    QCOMPARE(qtOrder, expected);
}

// The engine folds as Unicode 15.1 does; a Qt of an older Unicode lacks the three foldings that
// 15.1 added, and agrees on every other unit.
void TestOptions::caseFoldingIsQts()
{
    // Qt 6.4's Unicode 14 has no folding for U+1FD3; Qt 6.8's 15.1 has.
    const bool olderQt = QChar(char16_t(0x1FD3)).toCaseFolded().unicode() == 0x1FD3;
    // Only these three units get a substituted expected value, and only when the running Qt does
    // not fold them itself.
    const std::map<char16_t, char16_t> addedIn15_1{
        {0x1FD3, 0x0390}, {0x1FE3, 0x03B0}, {0xFB05, 0xFB06}};
    // The counter is char32_t because a char16_t can never exceed 0xFFFF, so the loop would never
    // end.
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        // Lone surrogate units are not characters, so they are not compared.
        if (unit >= 0xD800 && unit <= 0xDFFF)
            continue;
        const char16_t ours = lesson::foldCase(char16_t(unit));
        char16_t expected = QChar(char16_t(unit)).toCaseFolded().unicode();
        if (const auto added = addedIn15_1.find(char16_t(unit));
            olderQt && added != addedIn15_1.end())
            expected = added->second;
        // The test stops at the first unit that differs. The report shows four hex digits with
        // zero padding, for example U+00C1.
        if (ours != expected)
            QFAIL(qPrintable(
                u"U+%1 folds to U+%2 here, to U+%3 in Qt"_s.arg(uint(unit), 4, 16, QLatin1Char('0'))
                    .arg(uint(ours), 4, 16, QLatin1Char('0'))
                    .arg(uint(expected), 4, 16, QLatin1Char('0'))));
    }
}

QTEST_APPLESS_MAIN(TestOptions)
#include "tst_options.moc"
