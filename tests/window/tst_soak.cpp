// A long random sequence of student actions on the real window, checking after
// every action what must always hold. The sequence is seeded; a failure names
// its seed and action, and TVAROLAB_SOAK_SEED=<seed> replays it.
// TVAROLAB_SOAK_ACTIONS sets the length (the sanitizer build runs fewer).

#include "formfixture.h"
#include "support/texts.h"

#include "lesson/listing.h"
#include "lesson/options.h"
#include "window/imageview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSlider>
#include <QTextBlock>
#include <QToolButton>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 DefaultSeed = 20240917;
constexpr int DefaultActions = 8000;

QtMessageHandler previousHandler = nullptr;

// The offscreen platform cannot raise or grab for an open list; it says so at every opening.
void dropOffscreenNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(u"This plugin does not support"_s))
        previousHandler(type, context, message);
}

int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The command's general form in Edit1, by command index.
const std::array<QString, 6> generalForms{
    u"form1.image1.canvas.MoveTo (X0,Y0);"_s,
    u"form1.image1.canvas.LineTo (X1,Y1);"_s,
    u"form1.image1.canvas.rectangle (X0,Y0,X1,Y1);"_s,
    u"form1.image1.canvas.ellipse (X0,Y0,X1,Y1);"_s,
    u"form1.image1.canvas.pixels [X0,Y0]:=RGB(R,G,B);"_s,
    u"form1.image1.canvas.TextOut(X0,Y0,´text´)"_s,
};

// The memo shows the characters its document reserves for block breaks as U+FFFD.
QStringList shownInMemo(QStringList lines)
{
    for (QString &line : lines)
        for (QChar &c : line)
            if (c == QChar::ParagraphSeparator || c == u'\xFDD0' || c == u'\xFDD1')
                c = QChar::ReplacementCharacter;
    return lines;
}

QStringList blockTexts(const QPlainTextEdit *memo)
{
    QStringList lines;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

// Text as students produce it, and worse: Czech letters, combining marks,
// right-to-left scripts and direction overrides, characters outside the basic
// plane, every kind of line break, control characters; empty or 10,000 long.
class TextMaker
{
public:
    explicit TextMaker(QRandomGenerator &random)
        : m_random(random)
    {}

    QString make()
    {
        const int kind = int(m_random.bounded(20));
        const int length = kind == 0 ? 0 : kind == 1 ? 10000 : 1 + int(m_random.bounded(24));
        QString text;
        text.reserve(length + 1);
        while (text.size() < length)
            appendPiece(text);
        return text;
    }

private:
    void appendPiece(QString &text)
    {
        static const QString pieces[] = {
            u"a"_s,      u"Z"_s,       u"7"_s,      u" "_s,      u"ě"_s,      u"ř"_s,
            u"ů"_s,      u"e\u0301"_s, u"\u030C"_s, u"\u0336"_s, u"שלום"_s,   u"مرحبا"_s,
            u"\u202E"_s, u"\u200F"_s,  u"\u200D"_s, u"\u00A0"_s, u"\n"_s,     u"\r\n"_s,
            u"\r"_s,     u"\u2028"_s,  u"\u2029"_s, u"\t"_s,     u"\u0007"_s, u"😀"_s,
            u"𝔸"_s,      u"´"_s,       u"'"_s,      u";"_s,      u"end;"_s,   u"\uFEFF"_s,
            u"\uFFFD"_s, u"\uFDD0"_s,  u"\u0000"_s,
        };
        text += pieces[m_random.bounded(int(std::size(pieces)))];
    }

    QRandomGenerator &m_random;
};

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void randomStudentActions();

private:
    void act();
    QString violation() const;

    void moveSlider();
    void pickInSelector();
    void typeInto(QWidget *target);
    void clickButton();

    // Types text into target as key presses (short texts) or pastes it (long ones).
    void enterText(QWidget *target, const QString &text);

    QRandomGenerator m_random;
    FormFixture *m_fixture = nullptr;
    std::array<QSlider *, 4> m_sliders{};
    std::array<QLabel *, 4> m_readouts{};
    std::array<int, 10> m_itemCounts{};
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
    QPlainTextEdit *m_memo1 = nullptr;
    QPlainTextEdit *m_memo2 = nullptr;
    const QImage *m_area = nullptr;
    QString m_action;

    // What Edit1 must show: the general form after a pass with a command
    // chosen, else whatever it showed before (possibly typed by the student).
    QString m_expectedEdit1;
    // The student typed into a memo since the last pass, which rewrites it.
    bool m_memo1Typed = false;
    bool m_memo2Typed = false;
    // Edit2 as the last pass read it; the listing shows it when no command is chosen.
    QString m_edit2AtPass;
};

void TestSoak::randomStudentActions()
{
    const auto seed = quint32(fromEnvironment("TVAROLAB_SOAK_SEED", int(DefaultSeed)));
    const int actions = fromEnvironment("TVAROLAB_SOAK_ACTIONS", DefaultActions);
    qInfo("seed %u, %d actions (replay: TVAROLAB_SOAK_SEED=%u)", seed, actions, seed);
    m_random.seed(seed);
    previousHandler = qInstallMessageHandler(dropOffscreenNotes);

    FormFixture fixture;
    QVERIFY(fixture.errors.isEmpty());
    m_fixture = &fixture;
    fixture.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.form.get()));
    const char *sliderNames[] = {"TrackBar2", "TrackBar3", "TrackBar4", "TrackBar5"};
    const char *readoutNames[] = {"Label10", "Label11", "Label12", "Label13"};
    for (std::size_t i = 0; i < 4; ++i) {
        m_sliders[i] = fixture.control<QSlider>(QString::fromLatin1(sliderNames[i]));
        m_readouts[i] = fixture.control<QLabel>(QString::fromLatin1(readoutNames[i]));
    }
    for (int i = 0; i < 10; ++i) {
        const auto selector = lesson::Selector(i);
        m_itemCounts[std::size_t(i)] = selector == lesson::Selector::FontName
                                           ? fixture.form->ComboBox(i + 1)->count()
                                           : int(lesson::itemTextsOf(selector).size());
    }
    m_edit1 = fixture.control<QLineEdit>(u"Edit1"_s);
    m_edit2 = fixture.control<QLineEdit>(u"Edit2"_s);
    m_memo1 = fixture.control<QPlainTextEdit>(u"Memo1"_s);
    m_memo2 = fixture.control<QPlainTextEdit>(u"Memo2"_s);
    m_area = fixture.control<window::ImageView>(u"Image1"_s)->image();
    QVERIFY(m_area);
    m_expectedEdit1 = m_edit1->text();
    m_edit2AtPass = m_edit2->text();

    // A pass rewrites both memos and Edit1 (given a command) and reads Edit2.
    connect(fixture.form.get(), &window::TForm1::lessonUpdated, this, [this] {
        m_memo1Typed = m_memo2Typed = false;
        m_edit2AtPass = m_edit2->text();
        const int command = m_fixture->form->ComboBox(1)->currentIndex();
        if (command >= 0)
            m_expectedEdit1 = generalForms[std::size_t(command)];
    });
    for (int i = 0; i < actions; ++i) {
        act();
        QApplication::processEvents(); // repaints, posted events
        const QString broken = violation();
        QVERIFY2(broken.isEmpty(), qPrintable(u"seed %1, action %2 (%3): %4"_s.arg(seed).arg(i).arg(
                                       m_action, broken)));
    }
    QApplication::clipboard()->clear();
    m_fixture = nullptr;
    qInstallMessageHandler(previousHandler);
}

void TestSoak::act()
{
    switch (m_random.bounded(12)) {
    case 0:
    case 1:
    case 2:
        return moveSlider();
    case 3:
    case 4:
    case 5:
        return pickInSelector();
    case 6:
        return typeInto(m_fixture->form->ComboBox(1 + int(m_random.bounded(10)))->lineEdit());
    case 7: {
        QWidget *const fields[] = {m_edit1, m_edit2, m_memo1, m_memo2};
        return typeInto(fields[m_random.bounded(4)]);
    }
    case 8:
    case 9:
        return clickButton();
    default:
        m_action = u"timer tick"_s;
        m_fixture->form->Timer1Timer();
    }
}

void TestSoak::moveSlider()
{
    QSlider *slider = m_sliders[m_random.bounded(4)];
    const int way = int(m_random.bounded(4));
    if (way == 0) { // dragged to an end or anywhere; code beyond the range is clamped
        const int targets[] = {slider->minimum(), slider->maximum(), slider->maximum() + 50, -7,
                               int(m_random.bounded(slider->maximum() + 1))};
        const int target = targets[m_random.bounded(int(std::size(targets)))];
        m_action = u"%1 to %2"_s.arg(slider->objectName()).arg(target);
        slider->setValue(target);
    } else if (way == 1) {
        const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Home, Qt::Key_End,
                                Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up,   Qt::Key_Down};
        const Qt::Key key = keys[m_random.bounded(int(std::size(keys)))];
        m_action = u"key %1 on %2"_s.arg(int(key)).arg(slider->objectName());
        slider->setFocus();
        QTest::keyClick(slider, key);
    } else if (way == 2) {
        const QPoint at(int(m_random.bounded(slider->width())),
                        int(m_random.bounded(slider->height())));
        m_action = u"click on %1 at %2,%3"_s.arg(slider->objectName()).arg(at.x()).arg(at.y());
        QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, at);
    } else {
        const QPoint from(int(m_random.bounded(slider->width())), slider->height() / 2);
        const QPoint to(int(m_random.bounded(-40, slider->width() + 40)), slider->height() / 2);
        m_action =
            u"drag on %1 from %2 to %3"_s.arg(slider->objectName()).arg(from.x()).arg(to.x());
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(slider, to);
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, to);
    }
}

void TestSoak::pickInSelector()
{
    window::SelectorBox *box = m_fixture->form->ComboBox(1 + int(m_random.bounded(10)));
    if (box->count() == 0)
        return;
    const int index = int(m_random.bounded(box->count()));
    switch (m_random.bounded(3)) {
    case 0: { // a pick with the mouse from the list
        m_action = u"pick %1 in %2"_s.arg(index).arg(box->objectName());
        pick(box, index);
        break;
    }
    case 1: {
        const Qt::Key keys[] = {Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
        const Qt::Key key = keys[m_random.bounded(int(std::size(keys)))];
        m_action = u"key %1 on %2"_s.arg(int(key)).arg(box->objectName());
        box->setFocus();
        QTest::keyClick(box, key);
        break;
    }
    default: { // through the open list with the keyboard
        m_action = u"list of %1, %2 down, Enter"_s.arg(box->objectName()).arg(index);
        box->showPopup();
        QWidget *list = box->view();
        for (int i = 0; i <= index; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, m_random.bounded(4) == 0 ? Qt::Key_Escape : Qt::Key_Return);
        box->hidePopup();
    }
    }
}

void TestSoak::typeInto(QWidget *target)
{
    const QString name = target->objectName().isEmpty() ? target->parentWidget()->objectName()
                                                        : target->objectName();
    target->setFocus();
    switch (m_random.bounded(4)) {
    case 0: // select everything and delete it
        m_action = u"clear %1"_s.arg(name);
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_Delete);
        break;
    case 1: // a few backspaces, possibly through a surrogate pair or a combining mark
        m_action = u"backspaces in %1"_s.arg(name);
        for (int i = int(m_random.bounded(1, 6)); i > 0; --i)
            QTest::keyClick(target, Qt::Key_Backspace);
        break;
    default: {
        const QString text = TextMaker(m_random).make();
        m_action = u"text of %1 characters into %2"_s.arg(text.size()).arg(name);
        enterText(target, text);
    }
    }
    if (target == m_edit1)
        m_expectedEdit1 = m_edit1->text();
    m_memo1Typed = m_memo1Typed || target == m_memo1;
    m_memo2Typed = m_memo2Typed || target == m_memo2;
}

void TestSoak::enterText(QWidget *target, const QString &text)
{
    if (text.size() > 40 || m_random.bounded(2) == 0) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    // One key press per character as an input method delivers it; a line break is Enter.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n' || c == u'\r') {
            QTest::keyClick(target, Qt::Key_Return);
        } else if (c.isHighSurrogate() && i + 1 < text.size()) {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text.mid(i, 2),
                                Qt::NoModifier);
            ++i;
        } else {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void TestSoak::clickButton()
{
    const int number = 1 + int(m_random.bounded(5));
    m_action = u"click on SpeedButton%1"_s.arg(number);
    QTest::mouseClick(m_fixture->control(u"SpeedButton%1"_s.arg(number)), Qt::LeftButton);
}

QString TestSoak::violation() const
{
    const char *axes[] = {"X0", "Y0", "X1", "Y1"};
    for (std::size_t i = 0; i < 4; ++i) {
        const QString wanted =
            u"%1 = %2"_s.arg(QLatin1StringView(axes[i])).arg(m_sliders[i]->value());
        if (m_readouts[i]->text() != wanted)
            return u"%1 shows \"%2\", not \"%3\""_s.arg(m_readouts[i]->objectName(),
                                                        m_readouts[i]->text(), wanted);
    }
    for (int i = 0; i < 10; ++i)
        if (m_fixture->form->ComboBox(i + 1)->count() != m_itemCounts[std::size_t(i)])
            return u"ComboBox%1 holds %2 items"_s.arg(i + 1).arg(
                m_fixture->form->ComboBox(i + 1)->count());
    if (m_edit1->text() != m_expectedEdit1)
        return u"Edit1 shows \"%1\", not \"%2\""_s.arg(m_edit1->text().left(80), m_expectedEdit1);

    const int commandIndex = m_fixture->form->ComboBox(1)->currentIndex();
    const auto command = lesson::valueAt(lesson::commandItems, commandIndex);
    // Memo1 against the listing that the lesson's own functions write from the window's state:
    // this checks that each pass's listing reaches the memo whole, not what the listing says,
    // which tst_listing checks line for line.
    if (!m_memo1Typed) {
        lesson::Selections selections;
        for (int i = 0; i < 10; ++i)
            selections[std::size_t(i)] = m_fixture->form->ComboBox(i + 1)->currentIndex();
        const std::u16string &fontName = m_fixture->form->lessonEngine().fontName();
        lesson::CodeLines code;
        lesson::BuildPropertyLines(code, selections, fontName);
        const QString cursorMove =
            command == lesson::Command::LineTo
                ? u"form1.image1.canvas.MoveTo (%1,%2);"_s.arg(m_sliders[0]->value())
                      .arg(m_sliders[1]->value())
                : QString();
        lesson::BuildCommandLine(code, u16(cursorMove), u16(m_edit2AtPass));
        lesson::MemoLines listing;
        lesson::WriteListing(listing, code, fontName);
        lesson::MemoLines task;
        lesson::WriteTaskText(task);
        const QStringList lines = blockTexts(m_memo1);
        if (lines.mid(0, 6) != qtexts(task.lines()))
            return u"Memo1 does not start with the task"_s;
        if (lines.size() < 10 || lines[6] != u"procedure grafika;"_s || lines.last() != u"  end;"_s)
            return u"Memo1 holds no whole procedure: %1"_s.arg(lines.mid(6).join(u'|').left(200));
        if (lines != shownInMemo(qtexts(listing.lines())))
            return u"Memo1 differs from the listing: %1 lines, %2 wanted"_s.arg(lines.size())
                .arg(listing.lines().size());
    }
    if (!m_memo2Typed) {
        const qsizetype commentLines = blockTexts(m_memo2).size();
        if (commentLines != (command == lesson::Command::MoveTo ? 3 : 1))
            return u"Memo2 holds %1 lines with command %2"_s.arg(commentLines).arg(commandIndex);
    }

    // The frame stays black wherever the current figure cannot reach it.
    const int x0 = m_sliders[0]->value(), y0 = m_sliders[1]->value();
    const int x1 = m_sliders[2]->value(), y1 = m_sliders[3]->value();
    const int margin = 4; // the widest pen and a glyph's overhang
    QRect reach;
    using lesson::Command;
    if (command == Command::Text) // right of and below its origin
        reach = QRect(QPoint(x0 - margin, y0 - margin), QPoint(10000, 10000));
    else if (command == Command::LineTo || command == Command::Rectangle ||
             command == Command::Ellipse)
        reach = QRect(QPoint(std::min(x0, x1), std::min(y0, y1)),
                      QPoint(std::max(x0, x1), std::max(y0, y1)))
                    .adjusted(-margin, -margin, margin, margin);
    else if (command == Command::Pixel)
        reach = QRect(x0, y0, 1, 1);
    const int w = m_area->width(), h = m_area->height();
    if (w != 150 || h != 425)
        return u"the drawing area is %1 x %2"_s.arg(w).arg(h);
    const auto frameBroken = [&](int x, int y) {
        return !reach.contains(x, y) && m_area->pixel(x, y) != qRgb(0, 0, 0);
    };
    for (int x = 0; x < w; ++x)
        if (frameBroken(x, 0) || frameBroken(x, h - 1))
            return u"the frame is not black at x %1"_s.arg(x);
    for (int y = 0; y < h; ++y)
        if (frameBroken(0, y) || frameBroken(w - 1, y))
            return u"the frame is not black at y %1"_s.arg(y);
    return {};
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
