#include "lesson/options.h"

#include <QTest>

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
};

void TestOptions::propertyItemLayout_data()
{
    QTest::addColumn<QString>("text");
    for (int s = int(Selector::PenColor); s < lesson::SelectorCount; ++s) {
        const QStringList texts = lesson::itemTextsOf(Selector(s));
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
    QCOMPARE(text.normalized(QString::NormalizationForm_C), text);
    QCOMPARE(text[17], u'-');
    QCOMPARE(text[18], u' ');
    QVERIFY2(lesson::statementOf(text).startsWith(u"form1.image1.canvas."_s), qPrintable(text));
    QVERIFY(text.startsWith(QString::number(text[0].digitValue()) + u") "_s));
}

void TestOptions::fontStyleItemsSplitAtTarget()
{
    for (const QString &text : lesson::itemTextsOf(Selector::FontStyle)) {
        QCOMPARE(text.mid(19, 32), u"form1.image1.canvas.Font.Style:="_s);
        QVERIFY(text.mid(51).startsWith(u"form1.image1.canvas.Font.Style"_s));
    }
}

void TestOptions::colourTablesEndAsTaught()
{
    QVERIFY(std::none_of(lesson::penColorItems.begin(), lesson::penColorItems.end(),
                         [](const auto &item) { return item.value == platform::clWhite; }));
    QCOMPARE(lesson::brushColorItems.back().value, platform::clWhite);
    QCOMPARE(lesson::fontColorItems.back().value, platform::clWhite);
}

void TestOptions::colourNames_data()
{
    QTest::addColumn<platform::TColor>("colour");
    QTest::addColumn<QString>("name");
    QTest::newRow("a table colour") << platform::clRed << u"clRed"_s;
    QTest::newRow("white") << platform::clWhite << u"clWhite"_s;
    QTest::newRow("almost red") << platform::RGB(254, 0, 0) << u"RGB(254,0,0)"_s;
    QTest::newRow("a pixel colour, red first") << platform::RGB(12, 34, 5) << u"RGB(12,34,5)"_s;
}

void TestOptions::colourNames()
{
    QFETCH(platform::TColor, colour);
    QFETCH(QString, name);
    QCOMPARE(lesson::colorName(colour), name);
}

void TestOptions::noValueOutsideTheTable_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("nothing chosen") << -1;
    QTest::newRow("one past the end") << 3;
    QTest::newRow("far outside") << 1000;
}

void TestOptions::noValueOutsideTheTable()
{
    QFETCH(int, index);
    QVERIFY(!lesson::valueAt(lesson::penWidthItems, index));
    QVERIFY(lesson::itemTextOf(Selector::PenWidth, index).isEmpty());
    QVERIFY(lesson::statementOf(lesson::itemTextOf(Selector::PenWidth, index)).isEmpty());
}

QTEST_APPLESS_MAIN(TestOptions)
#include "tst_options.moc"
