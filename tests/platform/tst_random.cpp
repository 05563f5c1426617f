/*
 * Tests Random and setRandSeed: results stay in [0, n), a seed replays its sequence, and an n of 0
 * or less gives 0. Each test calls setRandSeed first, so its draws do not depend on what other
 * tests drew before.
 */
#include "platform/random.h"

#include <QTest>

#include <climits>
#include <vector>

using namespace platform;

class TestRandom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void staysInRange_data();
    void staysInRange();
    void seedReplaysSequence();
    void nonPositiveGivesZero_data();
    void nonPositiveGivesZero();
};

void TestRandom::staysInRange_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("7") << 7;
    QTest::newRow("INT_MAX") << INT_MAX;
}

void TestRandom::staysInRange()
{
    QFETCH(int, n);
    setRandSeed(12345);
    // Hits are counted only for n up to 8. For INT_MAX only the range of each result is checked.
    std::vector<int> hits(std::size_t(std::min(n, 8)), 0);
    for (int i = 0; i < 2000; ++i) {
        const int r = Random(n);
        QVERIFY2(r >= 0 && r < n, qPrintable(QString::number(r)));
        if (n <= 8)
            ++hits[std::size_t(r)];
    }
    // Small ranges are covered end to end, the last value included.
    for (std::size_t v = 0; n <= 8 && v < hits.size(); ++v)
        QVERIFY2(hits[v] > 0, qPrintable(QString::number(v)));
}

void TestRandom::seedReplaysSequence()
{
    const auto draw = [](std::uint32_t seed) {
        setRandSeed(seed);
        std::vector<int> values;
        for (int i = 0; i < 32; ++i)
            values.push_back(Random(1000));
        return values;
    };
    const std::vector<int> first = draw(42);
    // An extra draw between the two runs shows that reseeding alone restores the sequence.
    Random(1000); // whatever happened in between
    QCOMPARE(draw(42), first);
    // A different seed must change at least one of the 32 values.
    QVERIFY(draw(43) != first);
}

void TestRandom::nonPositiveGivesZero_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
    QTest::newRow("INT_MIN") << INT_MIN;
}

void TestRandom::nonPositiveGivesZero()
{
    QFETCH(int, n);
    setRandSeed(7);
    // Twenty draws, each of which must be 0.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(Random(n), 0);
}

QTEST_GUILESS_MAIN(TestRandom)
#include "tst_random.moc"
