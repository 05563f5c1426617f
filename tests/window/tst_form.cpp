/*
 * Drives the main window through FormFixture and checks, test by test, its first visible state,
 * the places of its controls against both the engine's place table and a JSON layout table, how it
 * sizes itself to a frame and centres on a screen, its hints, sliders and selectors, its tab
 * order, which student actions emit lessonUpdated, the listing and comment the memos show, and how
 * a missing glyph file cuts set-up short. Each test builds its own fixture. Tests that send real
 * keys or need focus first show the window and wait until it is exposed or active.
 */
#include "formfixture.h"
#include "support/clearedarea.h"
#include "support/imagediff.h"
#include "support/texts.h"

#include "lesson/form.h"
#include "lesson/options.h"
#include "window/imageview.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The control that holds the focus; a selector's edit field counts as the selector.
QString focusedControl()
{
    // Nothing may hold the focus, which gives the readable "(none)" below instead of a null
    // dereference.
    QWidget *focused = QApplication::focusWidget();
    // An editable combo box gives the focus to its inner line edit, a child of the box; naming the
    // parent lets the tab-order list use the selector names.
    if (focused && qobject_cast<QComboBox *>(focused->parentWidget()))
        focused = focused->parentWidget();
    return focused ? focused->objectName() : u"(none)"_s;
}

} // namespace

class TestForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstVisibleState();
    void layout_data();
    void layout();
    void enginesPlacesAreTheWindows();
    void outerSizeFitsTheFrame_data();
    void outerSizeFitsTheFrame();
    void placeOnScreen_data();
    void placeOnScreen();
    void opensOnTheScreen();
    void hints_data();
    void hints();
    void slidersRangesAndTicks();
    void selectorsStartWithPromptAndItems();
    void focusOrder();
    void passRunsOnStudentChanges_data();
    void passRunsOnStudentChanges();
    void lineCommandShowsReadouts();
    void listingThroughTheWindow();
    void missingGlyphCutsSetUp_data();
    void missingGlyphCutsSetUp();
    void missingGlyphShowsMessageBox();
};

// The page places its controls from the engine's table of places; the desktop computes them in its
// set-up steps. Both come to the same places, each control's last one in set-up order.
void TestForm::enginesPlacesAreTheWindows()
{
    // A fresh fixture has run the whole desktop set-up, so every control already stands at its
    // final place.
    FormFixture fixture;
    // Keyed by control name: a later place for the same name overwrites an earlier one, so each
    // control keeps its last place in table order.
    QHash<QString, lesson::Place> last;
    for (const lesson::Place &place : lesson::places())
        last.insert(qtext(place.name), place);
    // A width or height below zero in a place is not fixed by the engine and is left unchecked.
    for (auto it = last.cbegin(); it != last.cend(); ++it) {
        const QRect actual = fixture.control(it.key())->geometry();
        const lesson::Place &place = it.value();
        QVERIFY2(
            actual.topLeft() == QPoint(place.left, place.top) &&
                (place.width < 0 || actual.width() == place.width) &&
                (place.height < 0 || actual.height() == place.height),
            qPrintable(u"%1 at %2, %3, %4 x %5; the engine's place %6, %7, %8 x %9"_s.arg(it.key())
                           .arg(actual.x())
                           .arg(actual.y())
                           .arg(actual.width())
                           .arg(actual.height())
                           .arg(place.left)
                           .arg(place.top)
                           .arg(place.width)
                           .arg(place.height)));
    }
}

void TestForm::outerSizeFitsTheFrame_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("client");
    QTest::newRow("title bar and borders") << QSize(8, 31) << QSize(792, 569);
    QTest::newRow("title bar, no side borders") << QSize(0, 24) << QSize(800, 576);
    QTest::newRow("side borders only") << QSize(2, 0) << QSize(798, 600);
}

// With any frame at all the outer size comes to 800 x 600, once: a second report changes nothing.
void TestForm::outerSizeFitsTheFrame()
{
    QFETCH(QSize, frame);
    QFETCH(QSize, client);
    FormFixture fixture;
    QCOMPARE(fixture.form->size(), QSize(800, 600));
    // A zero or negative frame means the window manager has not framed the window yet.
    for (const QSize none : {QSize(0, 0), QSize(-1, -1)}) {
        fixture.form->fitToFrame(none);
        QCOMPARE(fixture.form->size(), QSize(800, 600)); // not framed yet: nothing to fit
    }
    // The client area shrinks by the frame, e.g. 800 - 8 = 792 and 600 - 31 = 569 for the first
    // row.
    fixture.form->fitToFrame(frame);
    QCOMPARE(fixture.form->size(), client);
    // A later, different frame report leaves the size alone, because the fit happens only once.
    fixture.form->fitToFrame(QSize(20, 40));
    QCOMPARE(fixture.form->size(), client);
}

void TestForm::placeOnScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("topLeft");
    // Centred on the middle pixel, which an even side has half a pixel up and left.
    QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768) << QPoint(111, 83);
    // Area rows 27..767 have their centre at 397, and 397 - 300 = 97.
    QTest::newRow("under a top panel") << QRect(0, 27, 1024, 741) << QPoint(111, 97);
    QTest::newRow("exactly the window") << QRect(0, 0, 800, 600) << QPoint(0, 0);
    // Centre (2559, 511) minus (400, 300) gives 2159 and 211, so the result keeps the screen's own
    // offset.
    QTest::newRow("a second screen on the right")
        << QRect(1920, 0, 1280, 1024) << QPoint(2159, 211);
    // 1280 x 1024 at scale factor 2, and 1024 x 768 at 1.5: smaller than the window.
    QTest::newRow("too small both ways") << QRect(0, 0, 640, 512) << QPoint(0, 0);
    // Too small both ways, the window goes to the area's top-left, below the panel.
    QTest::newRow("too small, under a panel") << QRect(0, 24, 682, 488) << QPoint(0, 24);
    // Wide enough to centre across (639 - 400 = 239), but too low, so its top stays at the area's
    // top.
    QTest::newRow("too low only") << QRect(0, 0, 1280, 512) << QPoint(239, 0);
}

// Centred in the available area; a window larger than the area keeps its title bar on it.
void TestForm::placeOnScreen()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, topLeft);
    // A static function of the area and the size alone, so these rows need neither a window nor a
    // screen.
    QCOMPARE(window::TForm1::placeOnScreen(available, QSize(800, 600)), topLeft);
}

// The window as it opens on this screen, at whatever scale factor the test runs with.
void TestForm::opensOnTheScreen()
{
    FormFixture fixture;
    fixture.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.form.get()));
    const QRect available = fixture.form->screen()->availableGeometry();
    // frameGeometry includes the title bar and borders, which is the rectangle the placement is
    // meant to centre.
    const QRect outer = fixture.form->frameGeometry();
    QVERIFY2(available.contains(outer.topLeft()),
             qPrintable(u"window at (%1, %2), screen's area from (%3, %4), %5 x %6"_s.arg(outer.x())
                            .arg(outer.y())
                            .arg(available.x())
                            .arg(available.y())
                            .arg(available.width())
                            .arg(available.height())));
    // Centring is checked only when the window fits; the two-pixel allowance absorbs rounding at
    // fractional scale factors.
    if (available.width() >= outer.width() && available.height() >= outer.height())
        QVERIFY((outer.center() - available.center()).manhattanLength() <= 2);
}

void TestForm::firstVisibleState()
{
    FormFixture fixture;
    // No errors means that every glyph file loaded and set-up ran to its end.
    QVERIFY(fixture.errors.isEmpty());
    auto *image = fixture.control<window::ImageView>(u"Image1"_s);
    QVERIFY(image->image());
    VERIFY_SAME_IMAGE(*image->image(), clearedArea());
    QCOMPARE(fixture.control<QLineEdit>(u"Edit1"_s)->text(), QString());
    QCOMPARE(fixture.control<QLineEdit>(u"Edit2"_s)->text(), QString());
    // These texts match the sliders' starting values checked in slidersRangesAndTicks.
    const std::pair<const char *, const char *> readouts[] = {{"Label10", "X0 = 10"},
                                                              {"Label11", "Y0 = 10"},
                                                              {"Label12", "X1 = 140"},
                                                              {"Label13", "Y1 = 240"}};
    for (const auto &[name, text] : readouts)
        QCOMPARE(fixture.control<QLabel>(QString::fromLatin1(name))->text(),
                 QString::fromUtf8(text));
    // The line readouts stay hidden until the line command is picked, as lineCommandShowsReadouts
    // shows.
    QVERIFY(fixture.control(u"Label14"_s)->isHidden());
    QVERIFY(fixture.control(u"Label15"_s)->isHidden());
    const QString memo1 = fixture.control<QPlainTextEdit>(u"Memo1"_s)->toPlainText();
    QVERIFY(memo1.startsWith(u"Vašim úkolem bude"_s));
    // The listing starts with an empty procedure body, because nothing has been chosen yet.
    QVERIFY(memo1.endsWith(u"procedure grafika;\n  begin\n                \n  end;"_s));
    QCOMPARE(fixture.control<QPlainTextEdit>(u"Memo2"_s)->toPlainText(), QString());
    QCOMPARE(fixture.form->windowTitle(), u"Tvarolab"_s);
    QCOMPARE(fixture.form->size(), QSize(800, 600));
}

// The places come from the table the page's tests read too, so that both windows are held to
// the same layout.
void TestForm::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("expected"); // width or height -1: not fixed by the layout
    // TVAROLAB_TEST_DATA is a build-time path to the test data directory.
    QFile file(QStringLiteral(TVAROLAB_TEST_DATA "/layout.json"));
    // A QVERIFY failing in a _data function fails the whole test, so a broken table cannot quietly
    // give zero rows.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QJsonParseError error;
    const QJsonDocument table = QJsonDocument::fromJson(file.readAll(), &error);
    QVERIFY2(table.isArray(), qPrintable(error.errorString()));
    QVERIFY(!table.array().isEmpty());
    for (const QJsonValue entry : table.array()) {
        const QJsonObject place = entry.toObject();
        const QString name = place[u"name"].toString();
        QVERIFY2(!name.isEmpty(), "a row without a name");
        // Every row must carry numeric x, y, w and h, so that toInt below never silently reads a
        // missing key as 0.
        for (const char *key : {"x", "y", "w", "h"})
            QVERIFY2(place[QLatin1StringView(key)].isDouble(), qPrintable(name));
        // Each row is named after its control, so a failure names the control that is out of
        // place.
        QTest::newRow(qPrintable(name)) << name
                                        << QRect(place[u"x"].toInt(), place[u"y"].toInt(),
                                                 place[u"w"].toInt(), place[u"h"].toInt());
    }
}

void TestForm::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, expected);
    FormFixture fixture;
    const QRect actual = fixture.control(name)->geometry();
    QCOMPARE(actual.topLeft(), expected.topLeft());
    // A width of zero or less leaves the width unchecked; the height below is treated the same
    // way.
    if (expected.width() > 0)
        QCOMPARE(actual.width(), expected.width());
    if (expected.height() > 0)
        QCOMPARE(actual.height(), expected.height());
}

void TestForm::hints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    // Names each data row after its control, and gives the same text to the row's name column.
    const auto row = [](const char *name, const QString &hint) {
        QTest::newRow(name) << QString::fromLatin1(name) << hint;
    };
    row("SpeedButton5", u"Přechod na následující úlohu"_s);
    row("SpeedButton4", u"Přechod na začátek"_s);
    row("SpeedButton3", u"Přechod na předcházející úlohu"_s);
    row("SpeedButton2", u"Nevyužito"_s);
    row("SpeedButton1", u"Nevyužito"_s);
    row("TrackBar2", u"Nastavení první x-ové souřadnice"_s);
    row("TrackBar3", u"Nastavení první y-ové souřadnice"_s);
    row("TrackBar4", u"Nastavení druhé x-ové souřadnice"_s);
    row("TrackBar5", u"Nastavení druhé y-ové souřadnice"_s);
    row("Edit1", u"Obecný tvar příkazu"_s);
    row("Edit2", u"Konkrétní tvar příkazu"_s);
    row("Image1", u"Grafická interpretace příkazů"_s);
    row("Memo1", u"Popis úkolu a místo pro zobrazení grafické procedury"_s);
    // Selector(i) belongs to ComboBox(i + 1), and each selector's hint is the same text as its
    // prompt.
    for (int i = 0; i < 10; ++i)
        QTest::addRow("ComboBox%d", i + 1)
            << u"ComboBox%1"_s.arg(i + 1) << qtext(lesson::promptOf(lesson::Selector(i)));
}

void TestForm::hints()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    FormFixture fixture;
    QWidget *control = fixture.control(name);
    // The hint serves both as the tooltip and as the accessible name that screen readers announce.
    QCOMPARE(control->toolTip(), hint);
    QCOMPARE(control->accessibleName(), hint);
}

void TestForm::slidersRangesAndTicks()
{
    FormFixture fixture;
    // Each entry is the slider's name, its maximum, its tick interval and its starting value; x
    // sliders reach 150 and y sliders 300.
    const std::tuple<const char *, int, int, int> sliders[] = {{"TrackBar2", 150, 10, 10},
                                                               {"TrackBar3", 300, 20, 10},
                                                               {"TrackBar4", 150, 10, 140},
                                                               {"TrackBar5", 300, 20, 240}};
    for (const auto &[name, maximum, ticks, position] : sliders) {
        auto *slider = fixture.control<QSlider>(QString::fromLatin1(name));
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), maximum);
        QCOMPARE(slider->tickInterval(), ticks);
        QCOMPARE(slider->value(), position);
        QVERIFY(slider->tickPosition() != QSlider::NoTicks);
    }
}

void TestForm::selectorsStartWithPromptAndItems()
{
    FormFixture fixture;
    for (int i = 0; i < 10; ++i) {
        const auto selector = lesson::Selector(i);
        auto *box = fixture.form->ComboBox(i + 1);
        // Index -1 means nothing is picked; the prompt shows only as the edit text and is not an
        // item.
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->currentText(), qtext(lesson::promptOf(selector)));
        // The font selector's items are not compared with the engine's list; ComboBox7 is checked
        // below only for a Default entry and for more than one item.
        if (selector != lesson::Selector::FontName) {
            QStringList items;
            for (int item = 0; item < box->count(); ++item)
                items.append(box->itemText(item));
            QCOMPARE(items, qtexts(lesson::itemTextsOf(selector)));
        }
    }
    auto *fonts = fixture.form->ComboBox(7);
    QVERIFY(fonts->findText(u"Default"_s) >= 0);
    QVERIFY(fonts->count() > 1);
}

void TestForm::focusOrder()
{
    FormFixture fixture;
    fixture.form->show();
    // Keyboard focus, and with it Tab, only works in an active window, so exposure alone is not
    // enough here.
    QVERIFY(QTest::qWaitForWindowActive(fixture.form.get()));
    QCOMPARE(focusedControl(), u"Memo1"_s);
    const QStringList order{u"Memo2"_s,      u"Edit1"_s,     u"TrackBar2"_s, u"TrackBar3"_s,
                            u"TrackBar4"_s,  u"TrackBar5"_s, u"Edit2"_s,     u"ComboBox1"_s,
                            u"ComboBox2"_s,  u"ComboBox3"_s, u"ComboBox4"_s, u"ComboBox5"_s,
                            u"ComboBox6"_s,  u"ComboBox7"_s, u"ComboBox8"_s, u"ComboBox9"_s,
                            u"ComboBox10"_s, u"Image1"_s,    u"Memo1"_s};
    QStringList visited;
    // One Tab per expected entry; the list ends at Memo1, so the last Tab proves that the order
    // wraps back to the start.
    for (qsizetype i = 0; i < order.size(); ++i) {
        // Tab goes to whatever holds the focus, which for a selector is its inner line edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(focusedControl());
    }
    QCOMPARE(visited, order);
}

enum class Action {
    SliderKey,
    SliderByCode,
    PickWithKeyboard,
    TypeIntoSelector,
    IndexByCode,
    EnterInSelector,
    ClickLabel,
    ClickMemo,
    ClickEdit,
    ClickImage,
    TypeIntoMemo,
    ClickUnusedButton,
};

void TestForm::passRunsOnStudentChanges_data()
{
    QTest::addColumn<Action>("action");
    // passes is the number of lessonUpdated emissions, one per lesson pass, that the action must
    // cause.
    QTest::addColumn<int>("passes");
    QTest::newRow("slider moved with a key") << Action::SliderKey << 1;
    QTest::newRow("slider moved by code") << Action::SliderByCode << 1;
    QTest::newRow("item picked with the keyboard") << Action::PickWithKeyboard << 1;
    // Each of the three typed characters changes the selector's text and runs one pass.
    QTest::newRow("text typed into a selector") << Action::TypeIntoSelector << 3;
    // Setting a selector's index by code runs no pass, while setting a slider's value by code runs
    // one.
    QTest::newRow("index set by code") << Action::IndexByCode << 0;
    QTest::newRow("Enter in a selector") << Action::EnterInSelector << 0;
    QTest::newRow("click on a label") << Action::ClickLabel << 0;
    QTest::newRow("click on a memo") << Action::ClickMemo << 0;
    QTest::newRow("click on an edit field") << Action::ClickEdit << 0;
    QTest::newRow("click on the drawing area") << Action::ClickImage << 0;
    QTest::newRow("typing into a memo") << Action::TypeIntoMemo << 0;
    QTest::newRow("click on the unused buttons") << Action::ClickUnusedButton << 0;
}

void TestForm::passRunsOnStudentChanges()
{
    QFETCH(Action, action);
    QFETCH(int, passes);
    FormFixture fixture;
    fixture.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.form.get()));
    // The spy is attached only after the window is shown, so set-up and showing add no count.
    QSignalSpy spy(fixture.form.get(), &window::TForm1::lessonUpdated);
    auto *penColour = fixture.form->ComboBox(2);
    switch (action) {
    case Action::SliderKey:
        QTest::keyClick(fixture.control(u"TrackBar3"_s), Qt::Key_Right);
        QCOMPARE(fixture.control<QLabel>(u"Label11"_s)->text(), u"Y0 = 11"_s);
        break;
    case Action::SliderByCode:
        fixture.control<QSlider>(u"TrackBar4"_s)->setValue(0);
        QCOMPARE(fixture.control<QLabel>(u"Label12"_s)->text(), u"X1 = 0"_s);
        break;
    case Action::PickWithKeyboard:
        // From nothing chosen, Down selects item 0.
        QTest::keyClick(penColour, Qt::Key_Down);
        QCOMPARE(penColour->currentIndex(), 0);
        break;
    case Action::TypeIntoSelector:
        // Set by code, so this pick runs no pass; only the three keystrokes below are counted.
        penColour->setCurrentIndex(1);
        penColour->lineEdit()->setFocus();
        QTest::keyClicks(penColour->lineEdit(), u"abc"_s);
        QCOMPARE(penColour->currentIndex(), -1);
        // A pick leaves the cursor at the start of the item's text.
        QVERIFY(penColour->currentText().startsWith(u"abc"_s));
        break;
    case Action::IndexByCode:
        penColour->setCurrentIndex(3);
        break;
    case Action::EnterInSelector:
        // Typing an item's exact text and pressing Return neither picks that item nor adds a new
        // one.
        penColour->lineEdit()->setText(qtext(lesson::itemTextOf(lesson::Selector::PenColor, 2)));
        QTest::keyClick(penColour->lineEdit(), Qt::Key_Return);
        penColour->clearFocus(); // leaving the field selects nothing either
        QCOMPARE(penColour->currentIndex(), -1);
        // Seven is the pen colour list's full length, so Return added no entry.
        QCOMPARE(penColour->count(), 7);
        break;
    case Action::ClickLabel:
        QTest::mouseClick(fixture.control(u"Label10"_s), Qt::LeftButton);
        break;
    case Action::ClickMemo:
        QTest::mouseClick(fixture.control<QPlainTextEdit>(u"Memo1"_s)->viewport(), Qt::LeftButton);
        break;
    case Action::ClickEdit:
        QTest::mouseClick(fixture.control(u"Edit2"_s), Qt::LeftButton);
        break;
    case Action::ClickImage:
        QTest::mouseClick(fixture.control(u"Image1"_s), Qt::LeftButton);
        break;
    case Action::TypeIntoMemo:
        QTest::keyClicks(fixture.control(u"Memo2"_s), u"hello"_s);
        break;
    case Action::ClickUnusedButton:
        QTest::mouseClick(fixture.control(u"SpeedButton1"_s), Qt::LeftButton);
        QTest::mouseClick(fixture.control(u"SpeedButton2"_s), Qt::LeftButton);
        // The unused buttons also leave the command selector untouched.
        QCOMPARE(fixture.form->ComboBox(1)->currentIndex(), -1);
        break;
    }
    QCOMPARE(spy.count(), passes);
}

void TestForm::lineCommandShowsReadouts()
{
    FormFixture fixture;
    auto *command = fixture.form->ComboBox(1);
    // With the line command picked, the readouts show the sliders' starting values.
    pick(command, 1);
    QVERIFY(!fixture.control(u"Label14"_s)->isHidden());
    QCOMPARE(fixture.control<QLabel>(u"Label14"_s)->text(), u"MoveTo (10,10);"_s);
    QCOMPARE(fixture.control<QLabel>(u"Label15"_s)->text(), u"LineTo (140,240);"_s);
    QCOMPARE(fixture.control<QLineEdit>(u"Edit2"_s)->text(),
             u"form1.image1.canvas.LineTo (140,240);"_s);

    // Moving a slider with another command chosen hides them again.
    command->setCurrentIndex(2);
    // Choosing another command by code runs no pass; the readouts hide only when the slider move
    // runs one.
    fixture.control<QSlider>(u"TrackBar2"_s)->setValue(20);
    QVERIFY(fixture.control(u"Label14"_s)->isHidden());
    QVERIFY(fixture.control(u"Label15"_s)->isHidden());
}

// The student picks with the keyboard; the memos show the listing and the comment line by line.
void TestForm::listingThroughTheWindow()
{
    FormFixture fixture;
    fixture.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.form.get()));
    // Shadows the fixture's pick: here each step is a real Down key, so every step runs a pass, as
    // a student's would.
    const auto pick = [&](int box, int index) {
        for (int i = 0; i <= index; ++i) // from nothing chosen, Down selects item 0, 1, ...
            QTest::keyClick(fixture.form->ComboBox(box), Qt::Key_Down);
    };
    const auto memoLines = [&](const char *name) {
        return fixture.control<QPlainTextEdit>(QString::fromLatin1(name))
            ->toPlainText()
            .split(u'\n');
    };
    // These three picks give the listing checked below: a rectangle, a red pen and a clear brush.
    pick(1, 2);
    pick(2, 1);
    pick(6, 1);
    const QStringList memo1 = memoLines("Memo1");
    // Six lines of task text come first, then the seven lines of the procedure.
    QCOMPARE(memo1.size(), 6 + 7);
    QCOMPARE(memo1.mid(0, 1), QStringList{u"Vašim úkolem bude naučit se vytvořit program pro "
                                          u"nakreslení základních geometrických obrazců a jejich "
                                          u"vlastností."_s});
    QCOMPARE(memo1.mid(6), (QStringList{u"procedure grafika;"_s, u"  begin"_s,
                                        u"    form1.image1.canvas.pen.color:=clred;"_s,
                                        u"    form1.image1.canvas.Brush.Style:=bsClear;"_s,
                                        u"    form1.image1.canvas.rectangle (10,10,140,240);"_s,
                                        u""_s, u"  end;"_s}));
    // An empty memo splits into a single empty string, not an empty list.
    QCOMPARE(memoLines("Memo2"), QStringList{QString()});

    // Back to the first command, then on to the line: the comment comes and goes,
    // and the line's entry shows as two lines.
    QTest::keyClick(fixture.form->ComboBox(1), Qt::Key_Up);
    // Two steps up from item 2 reach item 0, the first command, whose comment fills three lines.
    QTest::keyClick(fixture.form->ComboBox(1), Qt::Key_Up);
    QCOMPARE(memoLines("Memo2").size(), 3);
    QVERIFY(memoLines("Memo2")[0].startsWith(u"Příkazem MoveTo(X0,Y0) přemistíme"_s));
    // One step down to item 1, the line command, whose comment is empty.
    QTest::keyClick(fixture.form->ComboBox(1), Qt::Key_Down);
    QCOMPARE(memoLines("Memo2"), QStringList{QString()});
    const QStringList lineListing = memoLines("Memo1");
    QVERIFY(lineListing.contains(u"    form1.image1.canvas.MoveTo (10,10);"_s));
    QVERIFY(lineListing.contains(u"    form1.image1.canvas.LineTo (140,240);"_s));
    // The memo's text holds only line feeds, never a carriage return.
    QVERIFY(!fixture.control<QPlainTextEdit>(u"Memo1"_s)->toPlainText().contains(u'\r'));
}

void TestForm::missingGlyphCutsSetUp_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("glyphsShown");
    // Row i makes file i missing, so the i files before it load and i glyphs show.
    for (int i = 0; i < glyphFiles.size(); ++i)
        QTest::newRow(qPrintable(glyphFiles[i])) << glyphFiles[i] << i;
}

void TestForm::missingGlyphCutsSetUp()
{
    QFETCH(QString, missing);
    QFETCH(int, glyphsShown);
    // Built with a file's name, the fixture reports exactly one error, and that error quotes the
    // name.
    FormFixture fixture(missing);
    QCOMPARE(fixture.errors.size(), 1);
    QVERIFY2(fixture.errors[0].contains(u'"' + missing + u'"'), qPrintable(fixture.errors[0]));

    // What the set-up reached before the failing load.
    QCOMPARE(fixture.form->windowTitle(), u"Tvarolab"_s);
    QCOMPARE(fixture.form->size(), QSize(800, 600));
    QCOMPARE(fixture.control<QLabel>(u"Label1"_s)->text(), u"Váš úkol:"_s);
    QCOMPARE(fixture.control<QLabel>(u"Label9"_s)->text(), u"Komentář:"_s);
    // Memo1 and SpeedButton5 are placed before the glyphs load, so their places are already final.
    QCOMPARE(fixture.control(u"Memo1"_s)->geometry(), QRect(511, 21, 270, 425));
    QCOMPARE(fixture.control(u"SpeedButton5"_s)->geometry(), QRect(337, 531, 33, 33));
    const char *loadOrder[] = {"SpeedButton4", "SpeedButton3", "SpeedButton1", "SpeedButton2",
                               "SpeedButton5"};
    // Glyphs load in this button order, so exactly the buttons before the missing file have an
    // icon.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(!fixture.control<QToolButton>(QString::fromLatin1(loadOrder[i]))->icon().isNull(),
                 i < glyphsShown);

    // What it did not reach: the hints, the comment panel's place and all of the controls' set-up.
    QCOMPARE(fixture.control(u"SpeedButton5"_s)->toolTip(), QString());
    // 451 and the Memo2 rectangle are the places that set-up gives later, after the glyphs.
    QVERIFY(fixture.control(u"Label9"_s)->y() != 451);
    QVERIFY(fixture.control(u"Memo2"_s)->geometry() != QRect(11, 471, 770, 59));
    for (int i = 1; i <= 10; ++i)
        QCOMPARE(fixture.form->ComboBox(i)->count(), 0);
    QCOMPARE(fixture.control<QLabel>(u"Label10"_s)->text(), QString());
    // Set-up stopped before the drawing area got its cleared image.
    QVERIFY(!fixture.control<window::ImageView>(u"Image1"_s)->image());
}

// Through the real error report: a message box names the file, then the window opens.
void TestForm::missingGlyphShowsMessageBox()
{
    QTemporaryDir dir;
    // An empty current directory leaves the glyph files unfound, so set-up fails at Pocatek.bmp,
    // the first file it loads.
    QVERIFY(QDir::setCurrent(dir.path()));
    QString shown;
    QTimer closer;
    // The error box is modal and runs its own event loop inside createMainForm; this 20 ms timer
    // reads its text and accepts it, since without it the call below would never return.
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    closer.start(20);
    const auto form = window::createMainForm();
    closer.stop();
    // Leaves the temporary directory before it is removed at the end of the test.
    QDir::setCurrent(QDir::tempPath());
    QVERIFY2(shown.contains(u"\"Pocatek.bmp\""_s), qPrintable(shown));
    // After the box is accepted the window still opens with its title, despite the cut set-up.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->windowTitle(), u"Tvarolab"_s);
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
