#include "formfixture.h"

#include "support/contrast.h"
#include "window/banner.h"

#include "platform/random.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

// How many pixels of the banner cell at position pos show exactly this colour.
int pixelsOfColour(window::TForm1 &form, int pos, QColor colour)
{
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 550; y < 550 + 14; ++y)
        for (int x = 8 * pos; x < 8 * pos + 7; ++x)
            count += shot.pixel(x, y) == colour.rgb();
    return count;
}

} // namespace

class TestBanner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cyclesThroughTheText();
    void runsWhenSetUpWasCut();
    void timerDrivesIt();
    void everyShadeReads_data();
    void everyShadeReads();
};

void TestBanner::cyclesThroughTheText()
{
    FormFixture fixture;
    auto &form = *fixture.form;
    const window::CreditBanner &banner = *form.banner();
    platform::setRandSeed(99);
    const QColor first = banner.color();
    const QColor background = form.palette().color(QPalette::Window);

    form.Timer1Timer();
    QCOMPARE(banner.position(), 1);
    // Character 1 is a blank: its cell at x = 8 shows only the window colour.
    QCOMPARE(pixelsOfColour(form, 1, background), 7 * 14);

    for (int tick = 2; tick <= 20; ++tick) {
        form.Timer1Timer();
        QCOMPARE(banner.position(), tick);
        QCOMPARE(banner.color(), first);
    }
    QVERIFY(pixelsOfColour(form, 2, first) > 0);

    // Tick 21 wraps with a new shade of red drawn from the generator.
    platform::setRandSeed(99);
    const QColor shade(platform::Random(256), 0, 0);
    platform::setRandSeed(99);
    form.Timer1Timer();
    QCOMPARE(banner.position(), 1);
    QCOMPARE(banner.color(), shade);
    for (int tick = 2; tick <= 20; ++tick) {
        form.Timer1Timer();
        QCOMPARE(banner.color(), shade);
    }
    QVERIFY(pixelsOfColour(form, 2, shade) > 0);
    QCOMPARE(pixelsOfColour(form, 2, first), 0);
}

void TestBanner::runsWhenSetUpWasCut()
{
    FormFixture fixture(u"Pocatek.bmp"_s);
    QCOMPARE(fixture.errors.size(), 1);
    for (int tick = 0; tick < 25; ++tick)
        fixture.form->Timer1Timer();
    QCOMPARE(fixture.form->banner()->position(), 5);
}

void TestBanner::timerDrivesIt()
{
    FormFixture fixture;
    fixture.form->show();
    QTRY_VERIFY_WITH_TIMEOUT(fixture.form->banner()->position() >= 2, 5000);
}

void TestBanner::everyShadeReads_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("changedWhileRunning");
    QTest::newRow("light desktop") << false << false;
    QTest::newRow("dark desktop") << true << false;
    QTest::newRow("turned dark while running") << true << true;
}

// Whatever the desktop's colours, the banner's background reads with every shade of red a cycle
// may take, and with the first cycle's colour: a contrast of 3 or more.
void TestBanner::everyShadeReads()
{
    QFETCH(bool, dark);
    QFETCH(bool, changedWhileRunning);
    if (!changedWhileRunning)
        QApplication::setPalette(desktopScheme(dark));
    FormFixture fixture;
    auto &form = *fixture.form;
    const window::CreditBanner &banner = *form.banner();
    form.Timer1Timer();
    if (changedWhileRunning)
        QApplication::setPalette(desktopScheme(dark));
    form.Timer1Timer();
    form.Timer1Timer();
    const QColor window = form.palette().color(QPalette::Window);

    // Cell 1 is a blank: what it shows is the background.
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor background = shot.pixelColor(8 + 3, 550 + 7);
    if (!dark)
        QCOMPARE(background, window); // a light desktop's window colour reads as it is
    for (int red = 0; red < 256; ++red) {
        const double ratio = contrastRatio(QColor(red, 0, 0), background);
        QVERIFY2(ratio >= 3.0,
                 qPrintable(
                     u"red %1 on %2: %3"_s.arg(red).arg(background.name()).arg(ratio, 0, 'f', 2)));
    }
    const QColor first = banner.color();
    QVERIFY2(contrastRatio(first, background) >= 3.0,
             qPrintable(first.name() + u" on "_s + background.name()));
    QVERIFY(pixelsOfColour(form, 2, first) > 0);
    QApplication::setPalette(QPalette());
}

QTEST_MAIN(TestBanner)
#include "tst_banner.moc"
