/*
 * Tests SelectorBox, an editable combo box that starts showing a prompt with no item selected.
 * Fixture places the box and a second line edit in a shown, active window so focus changes and key
 * events behave as in use. The tests check that typed text is kept exactly, with no item added or
 * selected. Editing a picked item drops the selection, and changed fires for a user's pick but not
 * for setCurrentIndex from code. The popup must be wide enough to show every item whole.
 */
#include "window/selectorbox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using window::SelectorBox;

namespace {

// "abc" lets the typing tests enter an item's exact text and a prefix of it.
const QStringList items{u"1) Obrysy černě  - form1.image1.canvas.pen.color:=clblack;"_s,
                        u"2) Obrysy červeně- form1.image1.canvas.pen.color:=clred;"_s, u"abc"_s};

// A selector in a shown window, so that focus and keys behave as for the student.
struct Fixture
{
    Fixture()
    {
        box = new SelectorBox(&window);
        other = new QLineEdit(&window);
        other->move(0, 40);
        box->setPrompt(u"Volba barvy čáry (pera):"_s);
        box->setItems(items);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->lineEdit()->setFocus();
    }
    QWidget window;
    SelectorBox *box = nullptr;
    QLineEdit *other = nullptr;
};

// Types text as key presses carrying it; QTest::keyClicks knows only Latin-1.
void typeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair goes in one event so the emoji stays one character; a high surrogate at
        // the end goes alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(i, length));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text.mid(i, length));
        QApplication::sendEvent(widget, &release);
        // Skips the low surrogate already sent with its pair.
        i += length - 1;
    }
}

} // namespace

class TestSelectorBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsWithPromptAndNothingSelected();
    void typedTextStaysExactlyAsTyped_data();
    void typedTextStaysExactlyAsTyped();
    void editAfterPickDropsSelection();
    void pickFiresChangedButCodeDoesNot();
    void popupShowsItemsWhole();
};

void TestSelectorBox::startsWithPromptAndNothingSelected()
{
    Fixture fixture;
    // -1 with the prompt as text means nothing is picked yet.
    QCOMPARE(fixture.box->currentIndex(), -1);
    QCOMPARE(fixture.box->currentText(), u"Volba barvy čáry (pera):"_s);
    QCOMPARE(fixture.box->count(), 3);
}

void TestSelectorBox::typedTextStaysExactlyAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("prefix of an item (no inline completion)") << u"ab"_s;
    QTest::newRow("exactly an item's text (no match)") << u"abc"_s;
    QTest::newRow("Czech letters") << u"čáry"_s;
    QTest::newRow("right-to-left, combining marks, beyond the BMP") << u"שלום e\u0301 \U0001F600"_s;
    QTest::newRow("empty") << QString();
    QTest::newRow("very long") << QString(5000, u'x');
}

// Typing, Enter and leaving the field: the text stays, no item is added, nothing is selected.
void TestSelectorBox::typedTextStaysExactlyAsTyped()
{
    QFETCH(QString, typed);
    Fixture fixture;
    QSignalSpy changed(fixture.box, &SelectorBox::changed);
    // Selecting all makes the typed text replace the prompt.
    fixture.box->lineEdit()->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(fixture.box->lineEdit(), Qt::Key_Delete);
    else if (typed.size() > 100)
        fixture.box->lineEdit()->insert(typed); // as a paste would
    else
        typeText(fixture.box->lineEdit(), typed);
    // Enter could make a combo box add the text as an item; the count check below rules that out.
    QTest::keyClick(fixture.box->lineEdit(), Qt::Key_Return);
    fixture.other->setFocus();
    QCOMPARE(fixture.box->currentText(), typed);
    QCOMPARE(fixture.box->count(), 3);
    QCOMPARE(fixture.box->currentIndex(), -1);
    QVERIFY(typed.size() > 100 || !changed.isEmpty());
}

void TestSelectorBox::editAfterPickDropsSelection()
{
    Fixture fixture;
    fixture.box->setCurrentIndex(1);
    // Moves to the end without selecting, so Backspace removes only the final ';'.
    fixture.box->lineEdit()->end(false);
    QTest::keyClick(fixture.box->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(fixture.box->currentIndex(), -1);
    QCOMPARE(fixture.box->currentText(), items[1].chopped(1));
    // The cursor stays at the end of the edited text.
    QCOMPARE(fixture.box->lineEdit()->cursorPosition(), items[1].size() - 1);
}

void TestSelectorBox::pickFiresChangedButCodeDoesNot()
{
    Fixture fixture;
    QSignalSpy changed(fixture.box, &SelectorBox::changed);
    // A pick from code must not emit changed.
    fixture.box->setCurrentIndex(2);
    QCOMPARE(changed.count(), 0);
    // Up from index 2 picks index 1 as a user would, emitting changed once.
    QTest::keyClick(fixture.box, Qt::Key_Up);
    QCOMPARE(fixture.box->currentIndex(), 1);
    QCOMPARE(changed.count(), 1);
}

void TestSelectorBox::popupShowsItemsWhole()
{
    Fixture fixture;
    fixture.box->showPopup();
    const QAbstractItemView *list = fixture.box->view();
    QVERIFY(list->isVisible());
    const QFontMetrics metrics(list->font());
    for (const QString &item : items)
        QVERIFY(list->width() > metrics.horizontalAdvance(item));
    fixture.box->hidePopup();
}

QTEST_MAIN(TestSelectorBox)
#include "tst_selectorbox.moc"
