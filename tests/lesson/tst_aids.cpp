/*
 * Runs the lesson with Qt's text system and checks its aids: the overlay of corner marks, shape
 * span, pen point and text cell; the sentence that explains why a chosen command changed nothing;
 * and the picture's text description. Each data-driven test builds a fresh Lesson, runs
 * UpdateLesson with choices from choose and queries one aid. A seeded random sweep compares the
 * empty-reason sentence with a pixel comparison against a pass that draws nothing. The last test
 * checks that querying the aids leaves the bitmap, the listing and the pen position as the pass
 * left them.
 */
#include "lesson/aids.h"
#include "lesson/lazarusproject.h"
#include "platform/random.h"
#include "support/choices.h"
#include "support/texts.h"
#include "window/surface.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace platform;
using lesson::Choices;
using lesson::Mark;
using lesson::Overlay;
using lesson::Selector;
using lesson::Span;

// QFETCH needs each column's type registered, so Choices and Overlay can travel as test data.
Q_DECLARE_METATYPE(Choices)
Q_DECLARE_METATYPE(Overlay)

namespace {

// Indices into the command selector's items, passed as the Command selection, e.g.
// {Selector::Command, Rectangle} picks index 2.
constexpr int MoveTo = 0, LineTo = 1, Rectangle = 2, Ellipse = 3, PixelCommand = 4, Text = 5;

// The item of a selector's table whose value is value.
template <typename Items, typename Value> int itemOf(const Items &items, const Value &value)
{
    // Linear scan returning the first matching index, or -1 when no item holds the value, which a
    // row would then pass on as its selection.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].value == value)
            return int(i);
    return -1;
}

// What a student sees: the drawing area differs from the one a pass with no command leaves.
bool somethingShows(const lesson::Lesson &lesson)
{
    // A pass with no command chosen is the baseline: the cleared area with its frame.
    lesson::Lesson empty;
    Choices none;
    none.positions = {};
    empty.UpdateLesson(none);
    const Bitmap &a = lesson.canvas().bitmap(), &b = empty.canvas().bitmap();
    // Both bitmaps are read over a's size, so this relies on every lesson's area having the same
    // dimensions.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return true;
    return false;
}

} // namespace

class TestAids : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void overlay_data();
    void overlay();
    void textCellIsTheTextsExtent();
    void emptyReason_data();
    void emptyReason();
    void emptyReasonExactlyWhenNothingShows();
    void description_data();
    void description();
    void aidsChangeNothing();
};

void TestAids::overlay_data()
{
    QTest::addColumn<Choices>("choices");
    QTest::addColumn<Overlay>("expected");
    // Rows with no positions expect the marks at (10, 10) and (140, 240), the positions these rows
    // get when choose is given none.
    const Mark start{{10, 10}, u"X0,Y0"}, end{{140, 240}, u"X1,Y1"};
    QTest::newRow("nothing chosen") << choose({}) << Overlay{};
    QTest::newRow("MoveTo: where the next line starts")
        << choose({{Selector::Command, MoveTo}}) << Overlay{{start}, {}, Point{10, 10}, {}};
    QTest::newRow("LineTo: the pen rests at the end it did not draw")
        << choose({{Selector::Command, LineTo}}) << Overlay{{start, end}, {}, Point{140, 240}, {}};
    QTest::newRow("Rectangle") << choose({{Selector::Command, Rectangle}})
                               << Overlay{{start, end}, Span{10, 10, 140, 240}, {}, {}};
    // Marks keep the order the corners were given, while the span runs from the smaller to the
    // larger coordinate: corners (140, 240) and (10, 10) give Span{10, 10, 140, 240}.
    QTest::newRow("Ellipse, corners reversed")
        << choose({{Selector::Command, Ellipse}}, {140, 240, 10, 10})
        << Overlay{{{{140, 240}, u"X0,Y0"}, {{10, 10}, u"X1,Y1"}}, Span{10, 10, 140, 240}, {}, {}};
    QTest::newRow("Rectangle across the sliders' ranges")
        << choose({{Selector::Command, Rectangle}}, {150, 0, 0, 300})
        << Overlay{{{{150, 0}, u"X0,Y0"}, {{0, 300}, u"X1,Y1"}}, Span{0, 0, 150, 300}, {}, {}};
    // A zero-width span is kept as 70..70 rather than dropped.
    QTest::newRow("Rectangle of no width")
        << choose({{Selector::Command, Rectangle}}, {70, 10, 70, 240})
        << Overlay{{{{70, 10}, u"X0,Y0"}, {{70, 240}, u"X1,Y1"}}, Span{70, 10, 70, 240}, {}, {}};
    // A pixel gives a single mark, with no span and no pen point.
    QTest::newRow("Pixels: its one point")
        << choose({{Selector::Command, PixelCommand}}) << Overlay{{start}, {}, {}, {}};
}

void TestAids::overlay()
{
    QFETCH(Choices, choices);
    QFETCH(Overlay, expected);
    lesson::Lesson lesson(&window::qtTextSystem());
    lesson.UpdateLesson(choices);
    // The whole overlay is compared at once, so a field set where a row expects none fails the
    // row.
    QVERIFY(lesson::overlayOf(lesson) == expected);
}

void TestAids::textCellIsTheTextsExtent()
{
    lesson::Lesson lesson(&window::qtTextSystem());
    lesson.UpdateLesson(
        choose({{Selector::Command, Text}, {Selector::FontSize, 4}}, {30, 50, 0, 0}));
    // Measured with the same text system and the font the pass left on the canvas, so the expected
    // cell follows whatever size FontSize index 4 chose.
    const Size cell = window::qtTextSystem().textExtent(lesson::TextOutText, lesson.canvas().font);
    QVERIFY(cell.width > 0 && cell.height > 0);
    const Overlay overlay = lesson::overlayOf(lesson);
    // The cell runs from the text's origin to origin plus extent: an extent of 40 by 12 at (30,
    // 50) would give {30, 50, 70, 62}.
    QVERIFY(overlay.textCell == (Span{30, 50, 30 + cell.width, 50 + cell.height}));
    QVERIFY(overlay.marks == (std::vector<Mark>{{{30, 50}, u"X0,Y0"}}));
}

void TestAids::emptyReason_data()
{
    QTest::addColumn<Choices>("choices");
    QTest::addColumn<QString>("reason"); // its start; empty: no sentence
    // Indices are found by value rather than written as numbers, so the rows follow the tables'
    // order.
    const int white = itemOf(lesson::fontColorItems, clWhite);
    const int whiteBrush = itemOf(lesson::brushColorItems, clWhite);
    const int clearBrush = itemOf(lesson::brushStyleItems, BrushStyle::bsClear);
    QTest::newRow("nothing chosen") << choose({}) << QString();
    QTest::newRow("a rectangle shows") << choose({{Selector::Command, Rectangle}}) << QString();
    // A white fill on the white area still leaves the outline, so no sentence is expected.
    QTest::newRow("a white filled rectangle shows its outline")
        << choose({{Selector::Command, Rectangle}, {Selector::BrushColor, whiteBrush}})
        << QString();
    QTest::newRow("MoveTo") << choose({{Selector::Command, MoveTo}}) << u"MoveTo jen přesune"_s;
    QTest::newRow("a rectangle of no width")
        << choose({{Selector::Command, Rectangle}}, {70, 10, 70, 240})
        << u"Obdélník má nulovou šířku"_s;
    QTest::newRow("an ellipse of no height")
        << choose({{Selector::Command, Ellipse}}, {10, 300, 140, 300})
        << u"Elipsa má nulovou výšku"_s;
    // This row and the next bracket the boundary: a line that starts and ends on one point gets a
    // sentence, one pixel longer it shows.
    QTest::newRow("a line from a point to itself")
        << choose({{Selector::Command, LineTo}}, {40, 40, 40, 40}) << u"Čára začíná i končí"_s;
    QTest::newRow("a line one pixel long shows")
        << choose({{Selector::Command, LineTo}}, {40, 40, 41, 40}) << QString();
    // At x = 0 the whole line lies on the black frame, so no pixel changes.
    QTest::newRow("a line on the frame") << choose({{Selector::Command, LineTo}}, {0, 10, 0, 240})
                                         << u"Tvar leží celý na černém rámečku"_s;
    // Pen style 2 leaves white gaps over the black frame, so pixels do change and no sentence is
    // expected.
    QTest::newRow("a dotted line on the frame shows its white gaps")
        << choose({{Selector::Command, LineTo}, {Selector::PenStyle, 2}}, {0, 0, 150, 0})
        << QString();
    QTest::newRow("a pixel right of the area")
        << choose({{Selector::Command, PixelCommand}}, {150, 10, 0, 0})
        << u"Tvar leží mimo grafické okno"_s;
    QTest::newRow("text right of the area") << choose({{Selector::Command, Text}}, {150, 10, 0, 0})
                                            << u"Tvar leží mimo grafické okno"_s;
    // With the default brush the text sits on a white cell; with a clear brush (next row) it sits
    // on the white area; both rows expect the same-colour sentence.
    QTest::newRow("white text on its white cell")
        << choose({{Selector::Command, Text}, {Selector::FontColor, white}})
        << u"Tvar má stejnou barvu"_s;
    QTest::newRow("white text without a cell") << choose({{Selector::Command, Text},
                                                          {Selector::FontColor, white},
                                                          {Selector::BrushStyle, clearBrush}})
                                               << u"Tvar má stejnou barvu"_s;
    QTest::newRow("text shows") << choose({{Selector::Command, Text}}) << QString();
}

void TestAids::emptyReason()
{
    QFETCH(Choices, choices);
    QFETCH(QString, reason);
    lesson::Lesson lesson(&window::qtTextSystem());
    lesson.UpdateLesson(choices);
    const std::optional<std::u16string> sentence = lesson::emptyReason(lesson);
    // Whether a sentence exists must match exactly; its content is checked only by its start, and
    // a failure prints the full sentence.
    QCOMPARE(sentence.has_value(), !reason.isEmpty());
    if (sentence)
        QVERIFY2(qtext(*sentence).startsWith(reason), qPrintable(qtext(*sentence)));
}

// Over seeded random states, many of them at the edges where shapes vanish, the sentence is
// there exactly when a command is chosen and the pixels are the cleared area's.
void TestAids::emptyReasonExactlyWhenNothingShows()
{
    // A fixed seed makes the 3000 states the same on every run, and a failure names the index i to
    // reproduce.
    platform::setRandSeed(20261217);
    lesson::Lesson lesson(&window::qtTextSystem());
    int empties = 0;
    for (int i = 0; i < 3000; ++i) {
        const auto coordinate = [](int maximum) {
            // For the y range, maximum 300 gives {0, 1, 299, 300, 149, 150}; for the x range,
            // maximum 150 lists 149 and 150 twice, so those come up more often.
            const int edges[] = {0, 1, maximum - 1, maximum, 149, 150};
            return Random(3) == 0 ? edges[Random(6)] : Random(maximum + 1);
        };
        Choices choices;
        choices.positions = {coordinate(150), coordinate(300), coordinate(150), coordinate(300)};
        // A third of the time x1 equals x0, giving zero-width rectangles, ellipses and vertical
        // lines.
        if (Random(3) == 0)
            choices.positions[2] = choices.positions[0];
        for (int s = 0; s < lesson::SelectorCount; ++s) {
            const int items = int(lesson::itemTextsOf(Selector(s)).size());
            // Selections run from -1 up to the last item index: with 5 items, -1..4.
            choices.selections[std::size_t(s)] = Random(items + 1) - 1;
        }
        choices.fontItemText = u"Liberation Sans";
        // One lesson is updated in turn, so each check also follows whatever state the previous
        // pass left.
        lesson.UpdateLesson(choices);
        // With no command chosen no sentence is expected, even though nothing shows.
        const bool expected = lesson.command() && !somethingShows(lesson);
        empties += expected;
        QVERIFY2(lesson::emptyReason(lesson).has_value() == expected,
                 qPrintable(QString::number(i)));
    }
    // Without this, the equivalence could hold merely because the states never produced an empty
    // picture.
    QVERIFY(empties > 100); // the states reach the edges often enough to mean something
}

void TestAids::description_data()
{
    QTest::addColumn<Choices>("choices");
    QTest::addColumn<QString>("description");
    QTest::newRow("nothing chosen")
        << choose({}) << u"Prázdné bílé grafické okno v černém rámečku."_s;
    // The rows expect PenWidth index 2 to read as width 3, and index 1 in the dashed-line row as
    // width 2.
    QTest::newRow("an ellipse with a wide pen and a hatch")
        << choose({{Selector::Command, Ellipse},
                   {Selector::PenColor, 2},
                   {Selector::PenWidth, 2},
                   {Selector::BrushColor, 4},
                   {Selector::BrushStyle, 3}})
        << u"Elipsa v obdélníku od (10, 10) do (140, 240), obrys modrý šířky 3, výplň žlutá šrafovaná zprava nahoru."_s;
    // Unlike the overlay's span, the description keeps the corners in the order given, here (140,
    // 240) first.
    QTest::newRow("a reversed rectangle, dashed, no fill")
        << choose(
               {{Selector::Command, Rectangle}, {Selector::PenStyle, 1}, {Selector::BrushStyle, 1}},
               {140, 240, 0, 0})
        << u"Obdélník od (140, 240) do (0, 0), obrys černý čárkovaný šířky 1, bez výplně."_s;
    // The rows expect the dashed style to be left out of the description when the width is 2.
    QTest::newRow("a dashed line as wide as 2 draws solid")
        << choose({{Selector::Command, LineTo},
                   {Selector::PenStyle, 1},
                   {Selector::PenWidth, 1},
                   {Selector::PenColor, 1}},
                  {0, 0, 150, 300})
        << u"Čára z (0, 0) do (150, 300), červená šířky 2."_s;
    QTest::newRow("MoveTo") << choose({{Selector::Command, MoveTo}}, {150, 300, 0, 0})
                            << u"Pero přesunuto do bodu (150, 300), nic nenakresleno."_s;
    QTest::newRow("text on its cell")
        << choose({{Selector::Command, Text},
                   {Selector::FontStyle, 0},
                   {Selector::FontColor, 1},
                   {Selector::BrushColor, 4}})
        << u"Text „text“ od bodu (10, 10), písmo Tahoma velikosti 8, tučné, červené, na žlutém pozadí."_s;
}

void TestAids::description()
{
    QFETCH(Choices, choices);
    QFETCH(QString, description);
    lesson::Lesson lesson(&window::qtTextSystem());
    lesson.UpdateLesson(choices);
    // The description is compared as a whole string, not by its start.
    QCOMPARE(qtext(lesson::pictureDescription(lesson)), description);
}

// Asking for the aids draws nothing: the bitmap, the listing and the exported project are as the
// pass left them, whatever the aids find.
void TestAids::aidsChangeNothing()
{
    // A drawn ellipse, text outside the area and a line on the frame: one case that shows and two
    // that get an empty reason.
    const Choices states[] = {choose({{Selector::Command, Ellipse}}),
                              choose({{Selector::Command, Text}}, {150, 10, 0, 0}),
                              choose({{Selector::Command, LineTo}}, {0, 10, 0, 240})};
    for (const Choices &choices : states) {
        lesson::Lesson lesson(&window::qtTextSystem());
        lesson.UpdateLesson(choices);
        const Bitmap before = lesson.canvas().bitmap();
        const auto listing = lesson.listing().lines();
        const Point pen = lesson.canvas().penPos();
        // Each aid is queried three times, so a change that builds up over repeated calls would
        // also show.
        for (int i = 0; i < 3; ++i) {
            lesson::overlayOf(lesson);
            lesson::emptyReason(lesson);
            lesson::pictureDescription(lesson);
        }
        const Bitmap &after = lesson.canvas().bitmap();
        // before is a Bitmap object of its own, so it keeps the pixels from before the aids ran;
        // the bytes are compared over a fixed element count.
        QVERIFY(std::equal(before.data(), before.data() + 150 * 425, after.data()));
        QCOMPARE(qtexts(lesson.listing().lines()), qtexts(listing));
        QVERIFY(lesson.canvas().penPos() == pen);
    }
}

QTEST_MAIN(TestAids)
#include "tst_aids.moc"
