#include "platform/random.h"

#include <QTest>

class TestRandom : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void staysInRangeAndReplays();
    void emptyRangeGivesZero();
};

void TestRandom::staysInRangeAndReplays()
{
    platform::setRandSeed(42);
    QList<int> first;
    for (int i = 0; i < 1000; ++i) {
        const int value = platform::Random(7);
        QVERIFY(value >= 0 && value < 7);
        first.append(value);
    }
    QCOMPARE(QSet<int>(first.begin(), first.end()).size(), 7);
    platform::setRandSeed(42);
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(platform::Random(7), first[i]);
}

void TestRandom::emptyRangeGivesZero()
{
    QCOMPARE(platform::Random(0), 0);
    QCOMPARE(platform::Random(-5), 0);
}

QTEST_APPLESS_MAIN(TestRandom)
#include "tst_random.moc"
