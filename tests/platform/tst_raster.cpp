#include "platform/raster_p.h"

#include <QTest>

#include <climits>

using namespace platform::raster;

Q_DECLARE_METATYPE(QList<QPoint>)

class TestRaster : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ellipseQuadrantWalksTheCurve();
    void ellipseRowsFollowTheOutline();
    void convexFillTakesLeftAndTopEdges_data();
    void convexFillTakesLeftAndTopEdges();
    void spansStayInTheImage();
    void walkLineLeavesOutItsEnd();
};

// For every box up to 64 x 64: the quadrant starts at the end of the middle row, keeps in its
// quarter of the box, and every point is a neighbour of the one before, moving left or down.
void TestRaster::ellipseQuadrantWalksTheCurve()
{
    for (int w = 2; w <= 64; ++w)
        for (int h = 2; h <= 64; ++h) {
            const std::vector<platform::Point> q = ellipseQuadrant(w, h);
            const QByteArray box = QByteArray::number(w) + 'x' + QByteArray::number(h);
            QVERIFY2(!q.empty() && q.front() == platform::Point(w - 1, h / 2), box);
            for (std::size_t i = 0; i < q.size(); ++i) {
                QVERIFY2(q[i].x >= w / 2 && q[i].x < w && q[i].y >= h / 2 && q[i].y < h, box);
                if (i == 0)
                    continue;
                const platform::Point d = q[i] - q[i - 1];
                QVERIFY2(d.x <= 0 && d.x >= -1 && d.y >= 0 && d.y <= 1 && d != platform::Point(),
                         box);
            }
        }
}

// A filled ellipse's row reaches exactly as far as the outline's outermost pixel on it, and a
// row without outline pixels is empty.
void TestRaster::ellipseRowsFollowTheOutline()
{
    for (int w = 2; w <= 40; ++w)
        for (int h = 2; h <= 40; ++h) {
            const std::vector<Span> rows = ellipseRows(platform::Rect{5, 7, w, h});
            QCOMPARE(int(rows.size()), h);
            std::vector<int> reach(std::size_t(h), INT_MIN);
            for (const platform::Point &p : ellipseQuadrant(w, h)) {
                reach[std::size_t(p.y)] = std::max(reach[std::size_t(p.y)], p.x);
                reach[std::size_t(h - 1 - p.y)] = reach[std::size_t(p.y)];
            }
            for (int y = 0; y < h; ++y) {
                const Span s = rows[std::size_t(y)];
                const QByteArray at = QByteArray::number(w) + 'x' + QByteArray::number(h) +
                                      " row " + QByteArray::number(y);
                if (reach[std::size_t(y)] == INT_MIN) {
                    QVERIFY2(s.empty(), at);
                    continue;
                }
                QVERIFY2(s.r == 5 + reach[std::size_t(y)], at);
                QVERIFY2(s.l - 5 == w - 1 - (s.r - 5), at); // symmetric
            }
        }
}

void TestRaster::convexFillTakesLeftAndTopEdges_data()
{
    QTest::addColumn<QList<QPoint>>("corners");
    QTest::addColumn<QList<QPoint>>("rows"); // (l, r) of each row from the top one
    QTest::newRow("square") << QList<QPoint>{{0, 0}, {4, 0}, {4, 3}, {0, 3}}
                            << QList<QPoint>{{0, 3}, {0, 3}, {0, 3}};
    QTest::newRow("diamond") << QList<QPoint>{{2, 0}, {4, 2}, {2, 4}, {0, 2}}
                             << QList<QPoint>{{1, 2}, {0, 3}, {1, 2}};
    QTest::newRow("sloped band") << QList<QPoint>{{0, 0}, {1, 0}, {5, 4}, {4, 4}}
                                 << QList<QPoint>{{0, 0}, {1, 1}, {2, 2}, {3, 3}};
}

// A pixel is in when its point lies inside, or on a left or top edge: corners on the right and
// bottom stay out, so shapes that share an edge never both paint it.
void TestRaster::convexFillTakesLeftAndTopEdges()
{
    QFETCH(QList<QPoint>, corners);
    QFETCH(QList<QPoint>, rows);
    Point64 v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {corners[i].x(), corners[i].y()};
    QList<QPoint> got;
    int expectedY = -1;
    scanConvex(v, INT_MIN, INT_MAX, [&](int y, int l, int r) {
        if (expectedY < 0)
            expectedY = y;
        QCOMPARE(y, expectedY++);
        got.append({l, r});
    });
    QCOMPARE(got, rows);
}

void TestRaster::spansStayInTheImage()
{
    platform::Bitmap bitmap(10, 4, platform::clWhite);
    Raster raster(bitmap);
    const platform::Pixel black = platform::opaque(platform::clBlack);
    raster.span(1, -5, 3, black);
    raster.span(2, 7, INT64_MAX / 2, black);
    raster.maskedSpan(3, INT64_MIN / 2, INT64_MAX / 2, 1u << 2, black);
    raster.span(-1, 0, 9, black);
    raster.span(4, 0, 9, black);
    const QList<QByteArray> expected{"..........", "####......", ".......###", "..#......."};
    for (int y = 0; y < 4; ++y) {
        QByteArray row;
        for (int x = 0; x < 10; ++x)
            row += bitmap.pixel(x, y) == platform::clBlack ? '#' : '.';
        QCOMPARE(row, expected[y]);
    }
}

// One pixel a step, the end left out, a tie going to the smaller coordinate; a line of no
// length draws nothing.
void TestRaster::walkLineLeavesOutItsEnd()
{
    QList<QPoint> plotted;
    qint64 skipped = 0;
    const auto plot = [&](int x, int y) { plotted.append({x, y}); };
    const auto skip = [&](i64 n) { skipped += n; };
    walkLine({0, 0}, {4, 2}, {100, 100}, plot, skip);
    QCOMPARE(plotted, (QList<QPoint>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    plotted.clear();
    walkLine({4, 2}, {0, 0}, {100, 100}, plot, skip);
    QCOMPARE(plotted, (QList<QPoint>{{4, 2}, {3, 1}, {2, 1}, {1, 0}}));
    plotted.clear();
    walkLine({5, 5}, {5, 5}, {100, 100}, plot, skip);
    QVERIFY(plotted.isEmpty());
    walkLine({-3, 1}, {3, 1}, {2, 100}, plot, skip); // only x 0 and 1 lie inside
    QCOMPARE(plotted, (QList<QPoint>{{0, 1}, {1, 1}}));
    QCOMPARE(skipped, 4);
}

QTEST_MAIN(TestRaster)
#include "tst_raster.moc"
