/*
 * Runs UpdateLesson passes on Lessons that draw through the Qt text system, then checks the drawn
 * bitmap and the returned view. The tests cover the start state, the general and concrete
 * statement forms of each command, and erasing between passes. They also cover brush style and
 * colour together, a wide dashed pen, accumulating font styles, the font name, random pixel
 * colours, drawing at x 150 and swapped corners. choose() builds Choices from selector picks plus
 * optional X0, Y0, X1, Y1 coordinates, as the {12,34,56,78} rows show. Bitmaps are compared either
 * with clearedArea() or with a second Lesson drawn from other choices.
 */
#include "lesson/lesson.h"
#include "platform/random.h"
#include "support/bitmapimage.h"
#include "support/choices.h"
#include "support/clearedarea.h"
#include "support/imagediff.h"
#include "support/texts.h"
#include "window/surface.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace platform;
using lesson::Choices;
using lesson::Selector;

namespace {} // namespace

class TestUpdatePass : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startState();
    void commandForms_data();
    void commandForms();
    void laterPassErasesEarlierDrawing();
    void brushStyleBeforeColour_data();
    void brushStyleBeforeColour();
    void dashedWidePenDrawsSolid();
    void fontStylesAccumulate();
    void fontNameFollowsTheSelection();
    void pixelColourIsRandomWithinBounds();
    void nothingShowsRightOfTheBitmap_data();
    void nothingShowsRightOfTheBitmap();
    void swappedCornersDrawTheSame_data();
    void swappedCornersDrawTheSame();
};

void TestUpdatePass::startState()
{
    lesson::Lesson lesson(&window::qtTextSystem());
    // Default choices give the starting coordinates 10, 10, 140, 240, the same values as the
    // listing's rectangle statement. No edit or line label is set, and nothing is drawn.
    const auto view = lesson.UpdateLesson(Choices{});
    VERIFY_SAME_IMAGE(imageOf(lesson.canvas().bitmap()), clearedArea());
    QCOMPARE(qtexts(std::vector(view.coordinateLabels.begin(), view.coordinateLabels.end())),
             (QStringList{u"X0 = 10"_s, u"Y0 = 10"_s, u"X1 = 140"_s, u"Y1 = 240"_s}));
    QVERIFY(!view.edit1 && !view.edit2 && !view.label14 && !view.label15);
    QVERIFY(!view.lineLabelsVisible);
}

void TestUpdatePass::commandForms_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("general");
    QTest::addColumn<QString>("concrete");
    QTest::addColumn<bool>("drawsSomething");
    // The general form names the coordinates and the concrete form fills them in. For TextOut only
    // the concrete form ends in ';'. Command 4, the pixel, has its own test because its colour is
    // random.
    QTest::newRow("0 MoveTo") << 0 << u"form1.image1.canvas.MoveTo (X0,Y0);"_s
                              << u"form1.image1.canvas.MoveTo (12,34);"_s << false;
    QTest::newRow("1 LineTo") << 1 << u"form1.image1.canvas.LineTo (X1,Y1);"_s
                              << u"form1.image1.canvas.LineTo (56,78);"_s << true;
    QTest::newRow("2 rectangle") << 2 << u"form1.image1.canvas.rectangle (X0,Y0,X1,Y1);"_s
                                 << u"form1.image1.canvas.rectangle (12,34,56,78);"_s << true;
    QTest::newRow("3 ellipse") << 3 << u"form1.image1.canvas.ellipse (X0,Y0,X1,Y1);"_s
                               << u"form1.image1.canvas.ellipse (12,34,56,78);"_s << true;
    QTest::newRow("5 TextOut") << 5 << u"form1.image1.canvas.TextOut(X0,Y0,´text´)"_s
                               << u"form1.image1.canvas.TextOut(12,34,´text´);"_s << true;
}

void TestUpdatePass::commandForms()
{
    QFETCH(int, command);
    QFETCH(QString, general);
    QFETCH(QString, concrete);
    QFETCH(bool, drawsSomething);
    lesson::Lesson lesson(&window::qtTextSystem());
    const auto view = lesson.UpdateLesson(choose({{Selector::Command, command}}, {12, 34, 56, 78}));
    QCOMPARE(qoptional(view.edit1), general);
    QCOMPARE(qoptional(view.edit2), concrete);
    // The bitmap must differ from the cleared area exactly when the command draws. MoveTo only
    // moves the pen, which the check below covers.
    QCOMPARE(imageOf(lesson.canvas().bitmap()) != clearedArea(), drawsSomething);
    // Only LineTo shows the two line labels, which hold its MoveTo and LineTo halves with the
    // concrete coordinates.
    QCOMPARE(view.lineLabelsVisible, command == 1);
    if (command == 1) {
        QCOMPARE(qoptional(view.label14), u"MoveTo (12,34);"_s);
        QCOMPARE(qoptional(view.label15), u"LineTo (56,78);"_s);
    }
    if (command == 0)
        QCOMPARE(lesson.canvas().penPos(), platform::Point(12, 34));
}

void TestUpdatePass::laterPassErasesEarlierDrawing()
{
    lesson::Lesson lesson(&window::qtTextSystem());
    lesson.UpdateLesson(choose({{Selector::Command, 3}, {Selector::BrushColor, 1}}));
    // A pass with nothing chosen must leave the cleared area, so each pass starts from a cleared
    // bitmap rather than drawing over the previous ellipse.
    const auto view = lesson.UpdateLesson(Choices{});
    VERIFY_SAME_IMAGE(imageOf(lesson.canvas().bitmap()), clearedArea());
    QVERIFY(!view.lineLabelsVisible);
}

void TestUpdatePass::brushStyleBeforeColour_data()
{
    QTest::addColumn<int>("brushStyle");
    QTest::addColumn<int>("brushColour");
    QTest::addColumn<QRgb>("inside");
    const QRgb white = window::toQRgb(clWhite), red = window::toQRgb(clRed);
    // Brush style 1 is clear, 0 is solid and 4 is the cross hatch. Brush colour 1 is red, and -1
    // means no colour chosen.
    QTest::newRow("clear, no colour: outline only") << 1 << -1 << white;
    // With clear style, choosing red still fills solid red. The colour statement comes after the
    // style in the listing and, as expected here, overrides the clear style.
    QTest::newRow("clear, red: solid red") << 1 << 1 << red;
    QTest::newRow("solid red") << 0 << 1 << red;
    // Cross hatch lines fall on x % 8 == 4; (68, 100) lies on one.
    QTest::newRow("hatch, no colour: white lines on white") << 4 << -1 << white;
    QTest::newRow("hatch, red: red lines") << 4 << 1 << red;
}

void TestUpdatePass::brushStyleBeforeColour()
{
    QFETCH(int, brushStyle);
    QFETCH(int, brushColour);
    QFETCH(QRgb, inside);
    lesson::Lesson lesson(&window::qtTextSystem());
    lesson.UpdateLesson(choose({{Selector::Command, 2},
                                {Selector::BrushStyle, brushStyle},
                                {Selector::BrushColor, brushColour}}));
    const QImage image = imageOf(lesson.canvas().bitmap());
    QCOMPARE(image.pixel(68, 100), inside);
    // (10, 100) lies on the rectangle's left edge at X0 = 10, which the default pen draws black in
    // every row.
    QCOMPARE(image.pixel(10, 100), window::toQRgb(clBlack));
    if (brushStyle == 4) // the gaps between hatch lines stay as they were
        QCOMPARE(image.pixel(69, 101), window::toQRgb(clWhite));
}

void TestUpdatePass::dashedWidePenDrawsSolid()
{
    lesson::Lesson dashed(&window::qtTextSystem()), solid(&window::qtTextSystem());
    dashed.UpdateLesson(
        choose({{Selector::Command, 1}, {Selector::PenStyle, 1}, {Selector::PenWidth, 1}}));
    solid.UpdateLesson(choose({{Selector::Command, 1}, {Selector::PenWidth, 1}}));
    VERIFY_SAME_IMAGE(imageOf(dashed.canvas().bitmap()), imageOf(solid.canvas().bitmap()));

    lesson::Lesson thin(&window::qtTextSystem());
    thin.UpdateLesson(choose({{Selector::Command, 1}, {Selector::PenStyle, 1}}));
    // The thin dashed line draws something, and its image differs from the wide solid one.
    QVERIFY(diffImages(clearedArea(), imageOf(thin.canvas().bitmap())).count > 0);
    QVERIFY(imageOf(thin.canvas().bitmap()) != imageOf(solid.canvas().bitmap()));
}

void TestUpdatePass::fontStylesAccumulate()
{
    lesson::Lesson lesson(&window::qtTextSystem());
    // Each pass draws text with one font style item and returns the canvas font style afterwards.
    // The same Lesson is used throughout, so the style carries from pass to pass.
    const auto pass = [&](int fontStyle) {
        lesson.UpdateLesson(choose({{Selector::Command, 5}, {Selector::FontStyle, fontStyle}}));
        return lesson.canvas().font.style();
    };
    QCOMPARE(pass(0), FontStyles(fsBold));
    QCOMPARE(pass(1), FontStyles(fsBold | fsItalic));
    QCOMPARE(pass(-1), FontStyles(fsBold | fsItalic)); // the font is never reset
    // Item 4 removes bold and keeps the italic that an earlier pass added.
    QCOMPARE(pass(4), FontStyles(fsItalic));
    QCOMPARE(pass(7), FontStyles(fsItalic)); // removing a flag that is not set changes nothing
}

void TestUpdatePass::fontNameFollowsTheSelection()
{
    lesson::Lesson lesson(&window::qtTextSystem());
    // The name comes from fontItemText; the index only marks that a font is selected.
    Choices choices = choose({{Selector::FontName, 3}});
    choices.fontItemText = u"Liberation Serif";
    lesson.UpdateLesson(choices);
    QCOMPARE(qtext(lesson.fontName()), u"Liberation Serif"_s);
    QCOMPARE(qtext(lesson.canvas().font.name()), u"Liberation Serif"_s);

    // Nothing selected: the name is empty, which leaves the canvas font as it was.
    choices.selection(Selector::FontName) = -1;
    lesson.UpdateLesson(choices);
    QCOMPARE(qtext(lesson.fontName()), QString());
    QCOMPARE(qtext(lesson.canvas().font.name()), u"Liberation Serif"_s);
}

void TestUpdatePass::pixelColourIsRandomWithinBounds()
{
    // A fixed seed makes the 300 colours repeat on every run.
    setRandSeed(20261216);
    lesson::Lesson lesson(&window::qtTextSystem());
    QSet<QRgb> colours;
    for (int pass = 0; pass < 300; ++pass) {
        const auto view = lesson.UpdateLesson(choose({{Selector::Command, 4}}, {70, 80, 0, 0}));
        // Each channel must stay within its own bound: red below 180, green below 100, blue below
        // 10.
        QVERIFY(lesson.red() >= 0 && lesson.red() < 180);
        QVERIFY(lesson.green() >= 0 && lesson.green() < 100);
        QVERIFY(lesson.blue() >= 0 && lesson.blue() < 10);
        const QRgb drawn = imageOf(lesson.canvas().bitmap()).pixel(70, 80);
        QCOMPARE(drawn, qRgb(lesson.red(), lesson.green(), lesson.blue()));
        // The concrete statement must carry the very colour that was drawn, in RGB(r,g,b) order.
        QCOMPARE(qtext(*view.edit2),
                 u"form1.image1.canvas.pixels [70,80]:=RGB(%1,%2,%3);"_s.arg(lesson.red())
                     .arg(lesson.green())
                     .arg(lesson.blue()));
        colours.insert(drawn);
    }
    // 300 passes drawing fewer than 101 distinct colours would fail this check.
    QVERIFY(colours.size() > 100); // a new colour at (nearly) every pass
}

void TestUpdatePass::nothingShowsRightOfTheBitmap_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("pixel") << 4;
    QTest::newRow("text") << 5;
}

void TestUpdatePass::nothingShowsRightOfTheBitmap()
{
    QFETCH(int, command);
    lesson::Lesson lesson(&window::qtTextSystem());
    // Only X0 = 150 matters for pixel and text. The bitmap must stay exactly cleared, so nothing
    // is drawn at that position.
    lesson.UpdateLesson(choose({{Selector::Command, command}}, {150, 100, 140, 240}));
    VERIFY_SAME_IMAGE(imageOf(lesson.canvas().bitmap()), clearedArea());
}

void TestUpdatePass::swappedCornersDrawTheSame_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("rectangle") << 2;
    QTest::newRow("ellipse") << 3;
}

void TestUpdatePass::swappedCornersDrawTheSame()
{
    QFETCH(int, command);
    lesson::Lesson forward(&window::qtTextSystem()), backward(&window::qtTextSystem());
    // Brush colour 4 fills the interior, so the comparison covers the fill as well as the outline.
    const std::initializer_list<std::pair<Selector, int>> picks = {{Selector::Command, command},
                                                                   {Selector::BrushColor, 4}};
    forward.UpdateLesson(choose(picks, {10, 10, 140, 240}));
    // X0, Y0 and X1, Y1 are swapped; the test expects the same image as the forward corners.
    backward.UpdateLesson(choose(picks, {140, 240, 10, 10}));
    VERIFY_SAME_IMAGE(imageOf(forward.canvas().bitmap()), imageOf(backward.canvas().bitmap()));
}

QTEST_MAIN(TestUpdatePass)
#include "tst_updatepass.moc"
