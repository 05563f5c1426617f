/*
 * Tests the canvas in two ways. matchesReference replays every scenario of the corpus sets and
 * compares the bitmap with the reference renderer's picture. The other tests check properties that
 * need no reference picture: symmetry, clipping, pattern phase, out-of-range pixels and text
 * cells. Most compare a canvas with a second canvas, or with a transformed copy of its own bitmap,
 * through imageOf and diffImages. The tests rely on a new Canvas being white, and init turns any
 * Qt warning into a failure.
 */
#include "platform/canvas.h"
#include "support/bitmapimage.h"
#include "support/gdiscenario.h"
#include "support/imagediff.h"
#include "window/surface.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QTest>

#include <climits>
#include <cstdint>

using namespace platform;
using window::fromQRgb;
using window::toQRgb;
using namespace Qt::StringLiterals;
using i64 = std::int64_t;

Q_DECLARE_METATYPE(platform::Pen)
Q_DECLARE_METATYPE(platform::PenStyle)

namespace {

// Each set's scenario file is corpus + set + ".txt", and its pictures are in the folder corpus +
// set.
const QString corpus = QStringLiteral(TVAROLAB_TEST_DATA "/gdi/");

// The reference corpus: each set is a scenario file with a folder of the pictures the reference
// renderer made of it (see gdi/README.md).
const QStringList corpusSets{u"standard"_s, u"shapes"_s, u"lines"_s, u"random"_s};

// The canvas as the lesson has it, its text drawn by the desktop's text system.
Canvas withText()
{
    return Canvas(Canvas::DefaultWidth, Canvas::DefaultHeight, &window::qtTextSystem());
}

// True when diffImages, with its default arguments, finds no difference.
bool sameImage(const QImage &a, const QImage &b)
{
    return diffImages(a, b).isEmpty();
}

} // namespace

class TestCanvas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every Qt warning matches ".*", so a warning printed anywhere in a test fails that test.
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void matchesReference_data();
    void matchesReference();

    void ellipseShape_data();
    void ellipseShape();
    void clippingKeepsPixels_data();
    void clippingKeepsPixels();
    void extremeCoordinatesAreSafe_data();
    void extremeCoordinatesAreSafe();
    void farLineKeepsPatternPhase_data();
    void farLineKeepsPatternPhase();

    void brushCoupling();

    void pixelsOutsideAreIgnored_data();
    void pixelsOutsideAreIgnored();

    void solidBrushPaintsTextCell();
    void otherBrushesLeaveTextBackground_data();
    void otherBrushesLeaveTextBackground();
    void textOffTheBitmapChangesNothing();
};

// One row per scenario of every set, named "set/name". A set file that yields no scenarios fails
// the data function with the set's name.
void TestCanvas::matchesReference_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("ops");
    for (const QString &set : corpusSets) {
        const QList<GdiScenario> scenarios = readGdiScenarios(corpus + set + u".txt"_s);
        QVERIFY2(!scenarios.isEmpty(), qPrintable(set));
        for (const GdiScenario &s : scenarios)
            QTest::addRow("%s/%s", qPrintable(set), qPrintable(s.name)) << set << s.name << s.ops;
    }
}

// Every picture of the corpus, pixel for pixel, but for the rows where the reference itself is
// undefined. A failure names the case and leaves its actual and diff pictures behind.
void TestCanvas::matchesReference()
{
    QFETCH(QString, set);
    QFETCH(QString, name);
    QFETCH(QStringList, ops);
    // Only .png references are read here, while gdi_compare also accepts .ppm.
    const QImage expected(corpus + set + u"/"_s + name + u".png"_s);
    QVERIFY2(!expected.isNull(), qPrintable(u"no reference picture for "_s + name));

    Canvas canvas;
    const QString error = replayGdiScenario(canvas, ops);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The same masked comparison gdi_compare makes, with the same arguments.
    const ImageDiff diff =
        diffImages(expected, imageOf(canvas.bitmap()), 5, undefinedReferenceRows(ops));
    if (!diff.isEmpty()) {
        // writeDiffImages returns the folder it wrote to, which the failure message names.
        const QString written = writeDiffImages(diffOutputDir() + u"/tst_canvas/"_s + set, name,
                                                expected, imageOf(canvas.bitmap()));
        QFAIL(qPrintable(set + u"/"_s + name + u": "_s + diff.describe() + u"; pictures in "_s +
                         written));
    }
}

void TestCanvas::ellipseShape_data()
{
    QTest::addColumn<int>("width");
    // Each width runs every height from 3 to 70, so odd and even sides meet in all four
    // combinations.
    for (const int w : {3, 4, 5, 7, 10, 17, 32, 61})
        QTest::addRow("%d wide", w) << w;
}

// For every height: an ellipse is mirror-symmetric both ways, stays in its box, and without a pen
// its brush covers exactly what pen and brush cover together. (Thinner boxes are rectangles.)
void TestCanvas::ellipseShape()
{
    QFETCH(int, width);
    for (int height = 3; height <= 70; ++height) {
        // 80 x 100 holds the largest box: at most 10 + 61 = 71 wide and 20 + 70 = 90 tall.
        Canvas outlined(80, 100), plain(80, 100);
        outlined.brush.setColor(clYellow);
        plain.brush.setColor(clYellow);
        plain.pen.Style = PenStyle::psClear;
        outlined.Ellipse(10, 20, 10 + width, 20 + height);
        plain.Ellipse(10 + width, 20 + height, 10, 20); // corners either way round
        const QRect box(10, 20, width, height);
        const QImage shape = imageOf(outlined.bitmap()).copy(box);
        // Counts pixels whose colour is color (equal true) or is not color (equal false).
        const auto marked = [](const QImage &img, TColor color, bool equal) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += (fromQRgb(img.pixel(x, y)) == color) == equal;
            return n;
        };
        const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
        // The non-white pixels of the whole bitmap and of the box agree in number only if nothing
        // was painted outside the box.
        QVERIFY2(marked(imageOf(outlined.bitmap()), clWhite, false) ==
                     marked(shape, clWhite, false),
                 qPrintable(size + u": outside its box"_s));
        // mirrored(true, false) flips left to right, and mirrored(false, true) flips top to
        // bottom.
        QVERIFY2(sameImage(shape, shape.mirrored(true, false)),
                 qPrintable(size + u": left/right"_s));
        QVERIFY2(sameImage(shape, shape.mirrored(false, true)),
                 qPrintable(size + u": top/bottom"_s));
        // Painted pixels of the outlined ellipse become yellow, everything else white.
        QImage covered = shape;
        for (int y = 0; y < covered.height(); ++y)
            for (int x = 0; x < covered.width(); ++x)
                if (fromQRgb(covered.pixel(x, y)) != clWhite)
                    covered.setPixel(x, y, toQRgb(clYellow));
        // plain has a clear pen, so its fill alone must cover every pixel that outline and fill
        // painted together in outlined.
        const ImageDiff diff = diffImages(covered, imageOf(plain.bitmap()).copy(box));
        QVERIFY2(diff.isEmpty(), qPrintable(size + u": without a pen, "_s + diff.describe()));
    }
}

void TestCanvas::clippingKeepsPixels_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<Pen>("pen");
    QTest::addColumn<BrushStyle>("brushStyle");
    // Pen fields are given in the order colour, style, width.
    const Pen solid{clRed, PenStyle::psSolid, 1}, dashed{clRed, PenStyle::psDashDot, 1};
    const Pen wide{clRed, PenStyle::psSolid, 3}, none{clRed, PenStyle::psClear, 1};
    QTest::newRow("ellipse") << u"ellipse"_s << solid << BrushStyle::bsSolid;
    QTest::newRow("ellipse dashed") << u"ellipse"_s << dashed << BrushStyle::bsSolid;
    QTest::newRow("ellipse wide") << u"ellipse"_s << wide << BrushStyle::bsSolid;
    // An even pen width of 6 with a dash pattern and a horizontal hatch.
    QTest::newRow("ellipse wide, even")
        << u"ellipse"_s << Pen{clRed, PenStyle::psDash, 6} << BrushStyle::bsHorizontal;
    QTest::newRow("ellipse hatch, no pen") << u"ellipse"_s << none << BrushStyle::bsDiagCross;
    QTest::newRow("rect dashed") << u"rect"_s << dashed << BrushStyle::bsCross;
    QTest::newRow("rect wide") << u"rect"_s << wide << BrushStyle::bsClear;
    QTest::newRow("line dashed") << u"line"_s << dashed << BrushStyle::bsSolid;
    QTest::newRow("line wide") << u"line"_s << wide << BrushStyle::bsSolid;
}

// A shape running off every edge of the bitmap leaves the same pixels in it as the same shape on
// a bigger bitmap, cut down. The offset is a multiple of 8 so that hatches line up.
void TestCanvas::clippingKeepsPixels()
{
    QFETCH(QString, shape);
    QFETCH(Pen, pen);
    QFETCH(BrushStyle, brushStyle);
    const QPoint offset(160, 200);
    // The big canvas extends offset beyond the small one on every side, so the small canvas's area
    // lies at offset in it.
    Canvas small,
        big(Canvas::DefaultWidth + 2 * offset.x(), Canvas::DefaultHeight + 2 * offset.y());
    for (Canvas *canvas : {&small, &big}) {
        // On the big canvas every coordinate moves by offset, so the shape lands over the region
        // cut out below.
        const QPoint o = canvas == &big ? offset : QPoint();
        canvas->bitmap().fill(clGreen);
        canvas->pen = pen;
        canvas->brush.setColor(clBlue);
        canvas->brush.setStyle(brushStyle);
        // QRect's right and bottom are inclusive, so right() + 1 and bottom() + 1 give the
        // exclusive ends that Ellipse and Rectangle take, as in ellipseShape.
        const QRect box = QRect(QPoint(-70, -90), QPoint(229, 519)).translated(o);
        if (shape == u"ellipse")
            canvas->Ellipse(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
        else if (shape == u"rect")
            canvas->Rectangle(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
        else {
            canvas->MoveTo(box.left(), box.top());
            canvas->LineTo(box.right(), box.bottom());
            // The second LineTo starts where the first one ended.
            canvas->LineTo(box.left() + 20, box.bottom());
        }
    }
    // The small canvas's size, taken from the big bitmap at offset.
    const QImage cut = imageOf(big.bitmap()).copy(QRect(offset, imageOf(small.bitmap()).size()));
    VERIFY_SAME_IMAGE(imageOf(small.bitmap()), cut);
}

void TestCanvas::extremeCoordinatesAreSafe_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<PenStyle>("style");
    QTest::newRow("1px") << 1 << PenStyle::psSolid;
    QTest::newRow("1px dashed") << 1 << PenStyle::psDashDot;
    QTest::newRow("2px") << 2 << PenStyle::psSolid;
    QTest::newRow("3px") << 3 << PenStyle::psDot;
    QTest::newRow("no pen") << 1 << PenStyle::psClear;
}

// Corners at the ends of the int range, in every order, with every kind of pen: each call ends
// soon and writes nowhere but into the bitmap (the sanitizer build checks the arithmetic too).
void TestCanvas::extremeCoordinatesAreSafe()
{
    QFETCH(int, width);
    QFETCH(PenStyle, style);
    // The ends of the int range, values far beyond the bitmap, and values near and inside it.
    const int far[] = {INT_MIN, INT_MIN + 1, -40000, -1,          0,      75,
                       149,     150,         40000,  INT_MAX - 1, INT_MAX};
    Canvas canvas;
    canvas.pen = {clRed, style, width};
    canvas.brush.setColor(clBlue);
    canvas.brush.setStyle(BrushStyle::bsCross);
    for (const int a : far)
        for (const int b : far) {
            // The loops visit both (a, b) and (b, a), so every pair of corners is tried in both
            // orders.
            canvas.Rectangle(a, b, b, a);
            canvas.Ellipse(a, b, b, a);
            canvas.Ellipse(a, 10, b, 200);
            canvas.MoveTo(a, b);
            canvas.LineTo(b, a);
            // Each LineTo continues from the pen position that the previous one left, which may be
            // far outside.
            canvas.LineTo(75, b);
        }
    // The test passes if the loops finish and nothing faults. The size check only confirms that
    // the canvas still has its default bitmap.
    QCOMPARE(canvas.bitmap().size(), Size(Canvas::DefaultWidth, Canvas::DefaultHeight));
}

void TestCanvas::farLineKeepsPatternPhase_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("vertical");
    // Starting at -1000003 gives a phase that is not a multiple of 24 at x = 0. The expected
    // pattern below shows how far it is.
    QTest::newRow("rightwards") << QPoint(-1000003, 50) << QPoint(1000000, 50) << false;
    QTest::newRow("leftwards") << QPoint(1000000, 50) << QPoint(-1000003, 50) << false;
    QTest::newRow("downwards") << QPoint(50, -1000003) << QPoint(50, 1000000) << true;
}

// Pixels far outside the bitmap are not drawn, but a style pattern still counts them.
void TestCanvas::farLineKeepsPatternPhase()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, vertical);
    Canvas canvas;
    canvas.pen = {clBlack, PenStyle::psDash, 1};
    canvas.brush.setStyle(BrushStyle::bsClear);
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
    // step is +1 or -1, toward the line's end. (t - start) * step is then the distance from the
    // line's first pixel, and it is non-negative for every t in the bitmap.
    const int start = vertical ? from.y() : from.x(),
              step = (vertical ? to.y() : to.x()) > start ? 1 : -1;
    for (int t = 0; t < (vertical ? canvas.height() : canvas.width()); ++t) {
        // Rightwards: at t = 0 the distance is 1000003, and 1000003 % 24 = 19, which is not below
        // 18, so the first bitmap pixel is white. Leftwards: start = 1000000, the distance is
        // 1000000, and 1000000 % 24 = 16, so that pixel is black.
        const bool on = (i64(t) - start) * step % 24 < 18; // dash: 18 on, 6 off
        // Only row 50, or column 50 for the vertical line, is checked.
        const TColor pixel = vertical ? canvas.Pixels(50, t) : canvas.Pixels(t, 50);
        QVERIFY2(pixel == (on ? clBlack : clWhite), qPrintable(QString::number(t)));
    }
}

void TestCanvas::brushCoupling()
{
    // Each check depends on the style and colour left by the calls before it, so the order of
    // these steps matters.
    Brush brush;
    brush.setColor(clRed);
    brush.setStyle(BrushStyle::bsClear);
    QCOMPARE(brush.color(), clWhite); // a clear brush whitens its colour

    brush.setColor(clBlue);
    QCOMPARE(brush.style(), BrushStyle::bsSolid); // a colour on a clear brush makes it solid
    QCOMPARE(brush.color(), clBlue);

    brush.setStyle(BrushStyle::bsDiagCross);
    QCOMPARE(brush.color(), clBlue); // a hatch keeps the colour...
    brush.setColor(clGreen);
    QCOMPARE(brush.style(), BrushStyle::bsDiagCross); // ...and stays a hatch when it changes
    QCOMPARE(brush.color(), clGreen);

    brush.setStyle(BrushStyle::bsClear);
    brush.setStyle(BrushStyle::bsHorizontal);
    QCOMPARE(brush.color(), clWhite); // the hatch after a clear brush is white
}

void TestCanvas::pixelsOutsideAreIgnored_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("left") << -1 << 5;
    QTest::newRow("above") << 5 << -1;
    QTest::newRow("right") << Canvas::DefaultWidth << 10;
    QTest::newRow("below") << 5 << Canvas::DefaultHeight;
    // Both coordinates at opposite ends of the int range.
    QTest::newRow("far") << INT_MIN << INT_MAX;
}

void TestCanvas::pixelsOutsideAreIgnored()
{
    QFETCH(int, x);
    QFETCH(int, y);
    Canvas canvas;
    canvas.bitmap().fill(clGreen);
    const QImage before = imageOf(canvas.bitmap());
    canvas.Pixels(x, y, clRed);
    // The write outside the bitmap must leave every pixel as it was.
    QVERIFY(sameImage(before, imageOf(canvas.bitmap())));
    QCOMPARE(canvas.Pixels(x, y), clWhite); // reads as white, whatever the bitmap holds
}

void TestCanvas::solidBrushPaintsTextCell()
{
    Canvas canvas = withText();
    canvas.brush.setColor(clYellow);
    canvas.TextOut(20, 30, u"Ahoj");
    // TextOut moves the pen's x to the end of the text, which serves as the cell's right edge; the
    // pen's y stays at the starting 30.
    const int right = canvas.penPos().x;
    // The cell's bottom is the start y plus the height of the canvas font, as Qt measures it.
    const int bottom = 30 + QFontMetrics(window::qFontOf(canvas.font)).height();
    QVERIFY(right > 20);
    QCOMPARE(canvas.penPos().y, 30);

    const QImage img = imageOf(canvas.bitmap());
    int yellow = 0, ink = 0, outside = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const TColor c = fromQRgb(img.pixel(x, y));
            // The cell spans x in [20, right) and y in [30, bottom).
            const bool inCell = x >= 20 && x < right && y >= 30 && y < bottom;
            if (!inCell)
                outside += c != clWhite;
            else if (c == clYellow)
                ++yellow;
            else
                ++ink;
        }
    QCOMPARE(outside, 0);
    QVERIFY(ink > 0);
    // The cell's top-left and bottom-right pixels are expected to be brush colour, not glyph ink.
    QCOMPARE(canvas.Pixels(20, 30), clYellow);
    QCOMPARE(canvas.Pixels(right - 1, bottom - 1), clYellow);
    QVERIFY(yellow > ink); // the cell, not just the glyphs' surroundings
}

void TestCanvas::otherBrushesLeaveTextBackground_data()
{
    QTest::addColumn<BrushStyle>("style");
    QTest::newRow("clear") << BrushStyle::bsClear;
    QTest::newRow("cross hatch") << BrushStyle::bsCross;
}

void TestCanvas::otherBrushesLeaveTextBackground()
{
    QFETCH(BrushStyle, style);
    Canvas canvas = withText();
    // A green background tells pixels left alone apart from a white one painted over them.
    canvas.bitmap().fill(clGreen);
    canvas.brush.setColor(clBlue);
    canvas.brush.setStyle(style);
    canvas.TextOut(20, 30, u"Ahoj");
    const int right = canvas.penPos().x;
    const int bottom = 30 + QFontMetrics(window::qFontOf(canvas.font)).height();

    int changed = 0;
    for (int y = 30; y < bottom; ++y)
        for (int x = 20; x < right; ++x) {
            const TColor c = canvas.Pixels(x, y);
            // No pixel of the cell may take the brush colour or white, so neither brush paints the
            // cell's background.
            QVERIFY2(c != clBlue && c != clWhite,
                     qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
            // Pixels that are not green are glyph ink, and at least one must exist.
            changed += c != clGreen;
        }
    QVERIFY(changed > 0);
    QCOMPARE(canvas.Pixels(20, 30), clGreen);
    QCOMPARE(canvas.Pixels(right - 1, bottom - 1), clGreen);
}

void TestCanvas::textOffTheBitmapChangesNothing()
{
    Canvas canvas = withText();
    canvas.brush.setColor(clYellow);
    const QImage before = imageOf(canvas.bitmap());
    // The text starts at x = DefaultWidth, one column past the bitmap's right edge.
    canvas.TextOut(Canvas::DefaultWidth, 30, u"Ahoj");
    QVERIFY(sameImage(before, imageOf(canvas.bitmap())));
    // The pen still advances by the text's width, though nothing was drawn.
    QVERIFY(canvas.penPos().x > Canvas::DefaultWidth);
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
