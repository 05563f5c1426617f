#include "formfixture.h"

#include "window/banner.h"

#include "platform/random.h"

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

QTEST_MAIN(TestBanner)
#include "tst_banner.moc"
