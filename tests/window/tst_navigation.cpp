/*
 * Tests the three navigation buttons that move the command selector, ComboBox(1), of the lesson
 * form. A table gives, for each selection from the prompt (-1) to the last entry (5), where Start,
 * Back and Forward lead, and each click must run exactly one lessonUpdated pass. Two more tests
 * check that two forward steps from the prompt show the line command's labels, and that reaching
 * the pixel command with a fixed seed draws a new random colour on each click.
 */
#include "formfixture.h"
#include "support/bitmapimage.h"
#include "support/texts.h"

#include "platform/random.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

enum class Button { Start, Back, Forward };

QToolButton *buttonOf(const FormFixture &fixture, Button button)
{
    // The array is indexed by the Button value, so its order must match the enum: Start is
    // SpeedButton4, Back is SpeedButton3 and Forward is SpeedButton5.
    const char *names[] = {"SpeedButton4", "SpeedButton3", "SpeedButton5"};
    return fixture.control<QToolButton>(QString::fromLatin1(names[int(button)]));
}

} // namespace

class TestNavigation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stateTable_data();
    void stateTable();
    void twoForwardClicksShowTheLine();
    void pixelCommandDrawsANewColourEveryClick();
};

void TestNavigation::stateTable_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<Button>("button");
    QTest::addColumn<int>("to");
    // Row from + 1 holds the targets, so the first row is the prompt: from -1, Start goes to 0,
    // Back stays at -1 and Forward goes to 0. From 2, for example, Start gives 0, Back 1 and
    // Forward 3. Back from 0 and Forward from 5 stay where they are.
    const int targets[][3] = {// start, back, forward
                              {0, -1, 0}, {0, 0, 1}, {0, 0, 2}, {0, 1, 3},
                              {0, 2, 4},  {0, 3, 5}, {0, 4, 5}};
    // Seven selections times three buttons make 21 rows, named like "2 back".
    for (int from = -1; from <= 5; ++from) {
        const int *to = targets[from + 1];
        QTest::addRow("%d start", from) << from << Button::Start << to[0];
        QTest::addRow("%d back", from) << from << Button::Back << to[1];
        QTest::addRow("%d forward", from) << from << Button::Forward << to[2];
    }
}

// Every click runs exactly one pass, also when the selection stays.
void TestNavigation::stateTable()
{
    QFETCH(int, from);
    QFETCH(Button, button);
    QFETCH(int, to);
    FormFixture fixture;
    auto *command = fixture.form->ComboBox(1);
    if (from >= 0) // at -1 the selector already shows its prompt
        command->setCurrentIndex(from);
    // The spy starts after the selection is set, so only the click's pass counts.
    QSignalSpy passes(fixture.form.get(), &window::TForm1::lessonUpdated);
    QTest::mouseClick(buttonOf(fixture, button), Qt::LeftButton);
    QCOMPARE(passes.count(), 1);
    QCOMPARE(command->currentIndex(), to);
    // At -1 the selector shows the prompt of lesson::Selector::Command, converted by qtext,
    // instead of an item's text.
    QCOMPARE(command->currentText(),
             to >= 0 ? command->itemText(to) : qtext(lesson::promptOf(lesson::Selector::Command)));
}

void TestNavigation::twoForwardClicksShowTheLine()
{
    FormFixture fixture;
    // From the prompt, the first click selects entry 0 and the second selects entry 1.
    QTest::mouseClick(buttonOf(fixture, Button::Forward), Qt::LeftButton);
    QTest::mouseClick(buttonOf(fixture, Button::Forward), Qt::LeftButton);
    QCOMPARE(fixture.form->ComboBox(1)->currentIndex(), 1);
    QVERIFY(!fixture.control(u"Label14"_s)->isHidden());
    QVERIFY(!fixture.control(u"Label15"_s)->isHidden());
    QCOMPARE(fixture.control<QLabel>(u"Label15"_s)->text(), u"LineTo (140,240);"_s);
}

void TestNavigation::pixelCommandDrawsANewColourEveryClick()
{
    FormFixture fixture;
    // A fixed seed makes the six colours the same on every run.
    platform::setRandSeed(7);
    auto *command = fixture.form->ComboBox(1);
    const auto &lesson = fixture.form->lessonEngine();
    QSet<QRgb> colours;
    for (int i = 0; i < 6; ++i) {
        // Odd rounds start at 5 and go back, even rounds start at 3 and go forward; both land on
        // entry 4.
        command->setCurrentIndex(i % 2 ? 5 : 3); // from either side onto the pixel command
        QTest::mouseClick(buttonOf(fixture, i % 2 ? Button::Back : Button::Forward),
                          Qt::LeftButton);
        QCOMPARE(command->currentIndex(), 4);
        // The pixel at (10, 10) must carry the colour that the lesson engine reports through
        // red(), green() and blue().
        const QRgb pixel = imageOf(lesson.canvas().bitmap()).pixel(10, 10);
        QCOMPARE(pixel, qRgb(lesson.red(), lesson.green(), lesson.blue()));
        colours.insert(pixel);
    }
    // Six clicks may repeat a colour at most once.
    QVERIFY(colours.size() >= 5);
}

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
