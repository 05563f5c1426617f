/*
 * Tests lesson::runSetUp, which hands each window set-up action to a callback in order and stops
 * at the first action the callback refuses, returning that action. One test accepts every action
 * and checks the count and the positions of key steps. The other refuses each bar button glyph in
 * turn and checks that nothing after it ran.
 */
#include "lesson/form.h"

#include <QTest>

#include <vector>

using lesson::SetUpStep;

class TestSetUp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyStepOnceInOrder();
    void failingGlyphEndsSetUp_data();
    void failingGlyphEndsSetUp();
};

void TestSetUp::everyStepOnceInOrder()
{
    std::vector<lesson::SetUpAction> performed;
    // Returning true accepts the action. failed stays empty only when every action was accepted.
    const auto failed = lesson::runSetUp([&](const lesson::SetUpAction &action) {
        performed.push_back(action);
        return true;
    });
    QVERIFY(!failed);
    QCOMPARE(performed.size(), lesson::setUpActions().size());
    // The glyphs come after the buttons are placed and before their hints, left to right.
    std::vector<int> glyphs;
    for (const lesson::SetUpAction &action : performed)
        if (action.step == SetUpStep::ButtonGlyph)
            glyphs.push_back(action.button);
    QCOMPARE(glyphs, (std::vector<int>{0, 1, 2, 3, 4}));
    // Five actions come before the glyphs (indices 0 to 4), the last of them placing the buttons.
    // The five glyphs take indices 5 to 9, and the hints follow at 10.
    QCOMPARE(performed[4].step, SetUpStep::ButtonPlaces);
    QCOMPARE(performed[10].step, SetUpStep::Hints);
    QCOMPARE(performed.front().step, SetUpStep::WindowFrame);
    QCOMPARE(performed.back().step, SetUpStep::FirstPass);
}

void TestSetUp::failingGlyphEndsSetUp_data()
{
    QTest::addColumn<int>("button");
    // One row per bar button, named by the button's glyph text.
    for (int button = 0; button < lesson::BarButtonCount; ++button)
        QTest::addRow("%s", qPrintable(QString::fromStdU16String(
                                std::u16string(lesson::barButtons[std::size_t(button)].glyph))))
            << button;
}

// Nothing after the failing glyph runs: not the other glyphs, not the hints, no pass.
void TestSetUp::failingGlyphEndsSetUp()
{
    QFETCH(int, button);
    std::vector<lesson::SetUpAction> performed;
    const auto failed = lesson::runSetUp([&](const lesson::SetUpAction &action) {
        performed.push_back(action);
        return !(action.step == SetUpStep::ButtonGlyph && action.button == button);
    });
    QVERIFY(failed);
    QCOMPARE(failed->step, SetUpStep::ButtonGlyph);
    QCOMPARE(failed->button, button);
    // The refused glyph is the last action run. For example, button 2 gives 8 actions: the five
    // before the glyphs, then glyphs 0, 1 and 2.
    QCOMPARE(performed.size(), std::size_t(5 + button + 1));
    QCOMPARE(performed.back().button, button);
}

QTEST_APPLESS_MAIN(TestSetUp)
#include "tst_setup.moc"
