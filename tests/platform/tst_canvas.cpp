#include "platform/canvas.h"

#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

#include <climits>
#include <cstdint>

using namespace platform;
using i64 = std::int64_t;

Q_DECLARE_METATYPE(platform::Pen)

namespace {

const QString gdiData = QStringLiteral(TVAROLAB_TEST_DATA "/gdi/");

// Reference cases whose pixels the canvas does not reproduce yet, with why.
const QHash<QString, QString> &knownGaps()
{
    static const QHash<QString, QString> gaps;
    return gaps;
}

struct Scenario
{
    QString name;
    QStringList ops;
};

// cases.txt: one operation a line; a blank line or "---" ends a scenario, whose first "# NAME"
// line names it; "##" lines and later "#" lines are comments.
QList<Scenario> readScenarios(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    QList<Scenario> scenarios;
    QHash<QString, int> seen;
    Scenario current;
    int lineNo = 0, firstLine = 0;
    const auto finish = [&] {
        if (!current.ops.isEmpty()) {
            if (current.name.isEmpty())
                current.name = QStringLiteral("line%1").arg(firstLine, 4, 10, QLatin1Char('0'));
            const int n = ++seen[current.name];
            if (n > 1)
                current.name += QStringLiteral("_%1").arg(n);
            scenarios.append(current);
        }
        current = {};
        firstLine = 0;
    };
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        ++lineNo;
        if (line.isEmpty() || line == u"---") {
            finish();
            continue;
        }
        if (firstLine == 0)
            firstLine = lineNo;
        if (line.startsWith(u"##"))
            continue;
        if (line.startsWith(u'#')) {
            if (current.name.isEmpty()) {
                const QString name = line.mid(1).trimmed().section(u' ', 0, 0);
                current.name = QString(name).replace(QRegularExpression(u"[^A-Za-z0-9._-]"_qs),
                                                     QStringLiteral("_"));
            }
            continue;
        }
        current.ops.append(line);
    }
    finish();
    return scenarios;
}

TColor parseColor(const QString &hex, bool *ok)
{
    const uint rgb = hex.toUInt(ok, 16);
    *ok = *ok && hex.size() == 6;
    return RGB(int(rgb >> 16), int(rgb >> 8), int(rgb));
}

// Replays one scenario through the canvas as the lesson's program would make the same calls.
// Returns what was wrong with the first bad line, or an empty string.
QString replay(Canvas &canvas, const QStringList &ops)
{
    static const QHash<QString, PenStyle> penStyles{{u"solid"_qs, PenStyle::psSolid},
                                                    {u"dash"_qs, PenStyle::psDash},
                                                    {u"dot"_qs, PenStyle::psDot},
                                                    {u"dashdot"_qs, PenStyle::psDashDot},
                                                    {u"dashdotdot"_qs, PenStyle::psDashDotDot},
                                                    {u"clear"_qs, PenStyle::psClear}};
    static const QHash<QString, BrushStyle> hatches{
        {u"horizontal"_qs, BrushStyle::bsHorizontal}, {u"vertical"_qs, BrushStyle::bsVertical},
        {u"fdiagonal"_qs, BrushStyle::bsFDiagonal},   {u"bdiagonal"_qs, BrushStyle::bsBDiagonal},
        {u"cross"_qs, BrushStyle::bsCross},           {u"diagcross"_qs, BrushStyle::bsDiagCross}};
    for (const QString &op : ops) {
        const QStringList f = op.split(u' ', Qt::SkipEmptyParts);
        const auto arg = [&](int i) { return i < f.size() ? f[i].toInt() : INT_MIN; };
        bool ok = true;
        const QString &cmd = f[0];
        if (cmd == u"pen" && f.size() == 4 && penStyles.contains(f[2])) {
            canvas.pen = {parseColor(f[1], &ok), penStyles[f[2]], arg(3)};
        } else if (cmd == u"brush" && f.size() == 3 && f[2] == u"solid") {
            canvas.brush.setStyle(BrushStyle::bsSolid);
            canvas.brush.setColor(parseColor(f[1], &ok));
        } else if (cmd == u"brush" && f.size() == 3 && f[2] == u"clear") {
            canvas.brush.setStyle(BrushStyle::bsClear);
        } else if (cmd == u"brush" && f.size() == 3 && hatches.contains(f[2])) {
            // The colour first: on a clear brush it would turn the hatch solid.
            canvas.brush.setColor(parseColor(f[1], &ok));
            canvas.brush.setStyle(hatches[f[2]]);
        } else if (cmd == u"moveto" && f.size() == 3) {
            canvas.MoveTo(arg(1), arg(2));
        } else if (cmd == u"lineto" && f.size() == 3) {
            canvas.LineTo(arg(1), arg(2));
        } else if (cmd == u"rect" && f.size() == 5) {
            canvas.Rectangle(arg(1), arg(2), arg(3), arg(4));
        } else if (cmd == u"ellipse" && f.size() == 5) {
            canvas.Ellipse(arg(1), arg(2), arg(3), arg(4));
        } else if (cmd == u"pixel" && f.size() == 4) {
            canvas.Pixels(arg(1), arg(2), parseColor(f[3], &ok));
        } else if (cmd == u"fill" && f.size() == 2) {
            canvas.bitmap().fill(toQRgb(parseColor(f[1], &ok)));
        } else {
            ok = false;
        }
        if (!ok)
            return QStringLiteral("bad line: ") + op;
    }
    return {};
}

// How two pictures differ: the number of differing pixels and the first of them.
QString difference(const QImage &expected, const QImage &actual)
{
    if (expected.size() != actual.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    QString first;
    for (int y = 0; y < e.height(); ++y) {
        const auto *er = reinterpret_cast<const QRgb *>(e.constScanLine(y));
        const auto *ar = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        for (int x = 0; x < e.width(); ++x) {
            if ((er[x] & 0xFFFFFF) == (ar[x] & 0xFFFFFF))
                continue;
            if (count++ == 0)
                first = QStringLiteral("first at (%1,%2): expected %3, actual %4")
                            .arg(x)
                            .arg(y)
                            .arg(er[x] & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                            .arg(ar[x] & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        }
    }
    return count == 0 ? QString() : QStringLiteral("%1 pixels differ, %2").arg(count).arg(first);
}

bool sameImage(const QImage &a, const QImage &b)
{
    return difference(a, b).isEmpty();
}

} // namespace

class TestCanvas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_qs)); }

    void matchesReference_data();
    void matchesReference();

    void ellipseShape_data();
    void ellipseShape();
    void clippingKeepsPixels_data();
    void clippingKeepsPixels();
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

void TestCanvas::matchesReference_data()
{
    QTest::addColumn<QStringList>("ops");
    const QList<Scenario> scenarios = readScenarios(gdiData + u"cases.txt"_qs);
    QVERIFY(!scenarios.isEmpty());
    for (const Scenario &s : scenarios)
        QTest::newRow(qPrintable(s.name)) << s.ops;
}

void TestCanvas::matchesReference()
{
    QFETCH(QStringList, ops);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    const QImage expected(gdiData + name + u".png"_qs);
    QVERIFY2(!expected.isNull(), qPrintable(u"no reference picture for "_qs + name));

    Canvas canvas;
    const QString error = replay(canvas, ops);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString diff = difference(expected, canvas.image());
    if (knownGaps().contains(name)) {
        if (!diff.isEmpty())
            qInfo("%s: %s", qPrintable(name), qPrintable(diff));
        QEXPECT_FAIL("", qPrintable(knownGaps()[name]), Continue);
    }
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestCanvas::ellipseShape_data()
{
    QTest::addColumn<int>("width");
    for (const int w : {2, 3, 4, 5, 7, 10, 17, 32, 61})
        QTest::addRow("%d wide", w) << w;
}

// For every height: an ellipse is mirror-symmetric both ways, stays in its box, and without a pen
// its brush covers exactly what pen and brush cover together.
void TestCanvas::ellipseShape()
{
    QFETCH(int, width);
    for (int height = 2; height <= 70; ++height) {
        Canvas outlined(80, 100), plain(80, 100);
        outlined.brush.setColor(clYellow);
        plain.brush.setColor(clYellow);
        plain.pen.Style = PenStyle::psClear;
        outlined.Ellipse(10, 20, 10 + width, 20 + height);
        plain.Ellipse(10 + width, 20 + height, 10, 20); // corners either way round
        const QRect box(10, 20, width, height);
        const QImage shape = outlined.image().copy(box);
        const auto marked = [](const QImage &img, TColor color, bool equal) {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += (fromQRgb(img.pixel(x, y)) == color) == equal;
            return n;
        };
        const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
        QVERIFY2(marked(outlined.image(), clWhite, false) == marked(shape, clWhite, false),
                 qPrintable(size + u": outside its box"_qs));
        QVERIFY2(sameImage(shape, shape.mirrored(true, false)),
                 qPrintable(size + u": left/right"_qs));
        QVERIFY2(sameImage(shape, shape.mirrored(false, true)),
                 qPrintable(size + u": top/bottom"_qs));
        // Painted pixels of the outlined ellipse become yellow, everything else white.
        QImage covered = shape;
        for (int y = 0; y < covered.height(); ++y)
            for (int x = 0; x < covered.width(); ++x)
                if (fromQRgb(covered.pixel(x, y)) != clWhite)
                    covered.setPixel(x, y, toQRgb(clYellow));
        const QString diff = difference(covered, plain.image().copy(box));
        QVERIFY2(diff.isEmpty(), qPrintable(size + u": without a pen, "_qs + diff));
    }
}

void TestCanvas::clippingKeepsPixels_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<Pen>("pen");
    QTest::addColumn<BrushStyle>("brushStyle");
    const Pen solid{clRed, PenStyle::psSolid, 1}, dashed{clRed, PenStyle::psDashDot, 1};
    const Pen wide{clRed, PenStyle::psSolid, 3}, none{clRed, PenStyle::psClear, 1};
    QTest::newRow("ellipse") << u"ellipse"_qs << solid << BrushStyle::bsSolid;
    QTest::newRow("ellipse dashed") << u"ellipse"_qs << dashed << BrushStyle::bsSolid;
    QTest::newRow("ellipse wide") << u"ellipse"_qs << wide << BrushStyle::bsSolid;
    QTest::newRow("ellipse wide, even")
        << u"ellipse"_qs << Pen{clRed, PenStyle::psDash, 6} << BrushStyle::bsHorizontal;
    QTest::newRow("ellipse hatch, no pen") << u"ellipse"_qs << none << BrushStyle::bsDiagCross;
    QTest::newRow("rect dashed") << u"rect"_qs << dashed << BrushStyle::bsCross;
    QTest::newRow("rect wide") << u"rect"_qs << wide << BrushStyle::bsClear;
    QTest::newRow("line dashed") << u"line"_qs << dashed << BrushStyle::bsSolid;
    QTest::newRow("line wide") << u"line"_qs << wide << BrushStyle::bsSolid;
}

// A shape running off every edge of the bitmap leaves the same pixels in it as the same shape on
// a bigger bitmap, cut down. The offset is a multiple of 8 so that hatches line up.
void TestCanvas::clippingKeepsPixels()
{
    QFETCH(QString, shape);
    QFETCH(Pen, pen);
    QFETCH(BrushStyle, brushStyle);
    const QPoint offset(160, 200);
    Canvas small,
        big(Canvas::DefaultWidth + 2 * offset.x(), Canvas::DefaultHeight + 2 * offset.y());
    for (Canvas *canvas : {&small, &big}) {
        const QPoint o = canvas == &big ? offset : QPoint();
        canvas->bitmap().fill(toQRgb(clGreen));
        canvas->pen = pen;
        canvas->brush.setColor(clBlue);
        canvas->brush.setStyle(brushStyle);
        const QRect box = QRect(QPoint(-70, -90), QPoint(229, 519)).translated(o);
        if (shape == u"ellipse")
            canvas->Ellipse(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
        else if (shape == u"rect")
            canvas->Rectangle(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
        else {
            canvas->MoveTo(box.left(), box.top());
            canvas->LineTo(box.right(), box.bottom());
            canvas->LineTo(box.left() + 20, box.bottom());
        }
    }
    const QImage cut = big.image().copy(QRect(offset, small.image().size()));
    const QString diff = difference(cut, small.image());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestCanvas::farLineKeepsPatternPhase_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("vertical");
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
    const int start = vertical ? from.y() : from.x(),
              step = (vertical ? to.y() : to.x()) > start ? 1 : -1;
    for (int t = 0; t < (vertical ? canvas.height() : canvas.width()); ++t) {
        const bool on = (i64(t) - start) * step % 24 < 18; // dash: 18 on, 6 off
        const TColor pixel = vertical ? canvas.Pixels(50, t) : canvas.Pixels(t, 50);
        QVERIFY2(pixel == (on ? clBlack : clWhite), qPrintable(QString::number(t)));
    }
}

void TestCanvas::brushCoupling()
{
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
    QTest::newRow("far") << INT_MIN << INT_MAX;
}

void TestCanvas::pixelsOutsideAreIgnored()
{
    QFETCH(int, x);
    QFETCH(int, y);
    Canvas canvas;
    canvas.bitmap().fill(toQRgb(clGreen));
    const QImage before = canvas.image().copy();
    canvas.Pixels(x, y, clRed);
    QVERIFY(sameImage(before, canvas.image()));
    QCOMPARE(canvas.Pixels(x, y), clWhite); // reads as white, whatever the bitmap holds
}

void TestCanvas::solidBrushPaintsTextCell()
{
    Canvas canvas;
    canvas.brush.setColor(clYellow);
    canvas.TextOut(20, 30, u"Ahoj"_qs);
    const int right = canvas.penPos().x();
    const int bottom = 30 + QFontMetrics(canvas.font.toQFont()).height();
    QVERIFY(right > 20);
    QCOMPARE(canvas.penPos().y(), 30);

    const QImage &img = canvas.image();
    int yellow = 0, ink = 0, outside = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const TColor c = fromQRgb(img.pixel(x, y));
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
    Canvas canvas;
    canvas.bitmap().fill(toQRgb(clGreen));
    canvas.brush.setColor(clBlue);
    canvas.brush.setStyle(style);
    canvas.TextOut(20, 30, u"Ahoj"_qs);
    const int right = canvas.penPos().x();
    const int bottom = 30 + QFontMetrics(canvas.font.toQFont()).height();

    int changed = 0;
    for (int y = 30; y < bottom; ++y)
        for (int x = 20; x < right; ++x) {
            const TColor c = canvas.Pixels(x, y);
            QVERIFY2(c != clBlue && c != clWhite,
                     qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
            changed += c != clGreen;
        }
    QVERIFY(changed > 0);
    QCOMPARE(canvas.Pixels(20, 30), clGreen);
    QCOMPARE(canvas.Pixels(right - 1, bottom - 1), clGreen);
}

void TestCanvas::textOffTheBitmapChangesNothing()
{
    Canvas canvas;
    canvas.brush.setColor(clYellow);
    const QImage before = canvas.image().copy();
    canvas.TextOut(Canvas::DefaultWidth, 30, u"Ahoj"_qs);
    QVERIFY(sameImage(before, canvas.image()));
    QVERIFY(canvas.penPos().x() > Canvas::DefaultWidth);
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
