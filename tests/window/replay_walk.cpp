// replay_walk WALK.json OUT.json [--all-pixels] [--files DIR]
//
// Replays a walk of student steps through the real lesson window, offscreen, and writes the
// window's state after the start and after every step, for the page's side-by-side test to
// compare the page with. A step is one of
//   {"slider": 0..3, "value": n}        TrackBar2 .. TrackBar5 dragged to n
//   {"pick": 1..10, "index": n}         ComboBox1 .. ComboBox10: item n picked from the open list
//   {"pickText": 1..10, "text": "..."}  the item whose text is exactly this picked (fonts differ
//                                       between the windows, so walks name them)
//   {"type": 1..10, "text": "..."}      the selector's edit text replaced by typing
//   {"edit2": "..."}                    Edit2's text replaced by typing
//   {"button": "SpeedButton1" .. "SpeedButton5"}  a click
//   {"toggle": "ShowPoints" | "ShowGrid"}  the picture menu's item chosen
// A state's "aids" are the sentence on why nothing shows (null while hidden), the picture's
// description, and the overlay the view draws.
// A state's pixels come as a hash; the bytes themselves only while the text command is chosen, or
// with --all-pixels in every state, for a report of where two pictures differ.
// With --files, the window then saves what its menus save for the last state, through its own
// commands: DIR/grafika.png, DIR/grafika.bmp and the Lazarus project in DIR/project.
// A walk that names no such step, control, item or value is refused with a message.

#include "lesson/options.h"
#include "window/application.h"
#include "window/imageview.h"
#include "window/projectexport.h"
#include "window/selectorbox.h"
#include "window/surface.h"
#include "window/texts.h"
#include "window/unit1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <cstdio>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// A walk or a set-up the replay cannot go on with.
struct Refusal : std::runtime_error
{
    explicit Refusal(const QString &message)
        : std::runtime_error(message.toStdString())
    {}
};

const QStringList controlNames{
    u"Label1"_s,       u"Label2"_s,       u"Label3"_s,       u"Label9"_s,       u"Label10"_s,
    u"Label11"_s,      u"Label12"_s,      u"Label13"_s,      u"Label14"_s,      u"Label15"_s,
    u"Edit1"_s,        u"Edit2"_s,        u"Memo1"_s,        u"Memo2"_s,        u"TrackBar2"_s,
    u"TrackBar3"_s,    u"TrackBar4"_s,    u"TrackBar5"_s,    u"ComboBox1"_s,    u"ComboBox2"_s,
    u"ComboBox3"_s,    u"ComboBox4"_s,    u"ComboBox5"_s,    u"ComboBox6"_s,    u"ComboBox7"_s,
    u"ComboBox8"_s,    u"ComboBox9"_s,    u"ComboBox10"_s,   u"SpeedButton1"_s, u"SpeedButton2"_s,
    u"SpeedButton3"_s, u"SpeedButton4"_s, u"SpeedButton5"_s, u"Image1"_s};

const QStringList glyphFiles{u"Pocatek.bmp"_s, u"KrokZpet.bmp"_s, u"Spustit.bmp"_s,
                             u"Zastavit.bmp"_s, u"KrokVpred.bmp"_s};

// The text command's own text, as the lesson writes it with TextOut.
constexpr std::u16string_view textOutText = u"text";

QJsonArray rectArray(const QRect &r)
{
    return QJsonArray{r.x(), r.y(), r.width(), r.height()};
}

// What the memo holds: its lines as they are, joined by "\n".
QString memoText(const QPlainTextEdit *memo)
{
    QStringList lines;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines.join(u'\n');
}

class Replay
{
public:
    Replay()
    {
        if (!m_workDir.isValid())
            throw Refusal(u"no temporary folder"_s);
        for (const QString &name : glyphFiles)
            if (!QFile::copy(QStringLiteral(TVAROLAB_RESOURCES "/") + name,
                             m_workDir.filePath(name)))
                throw Refusal(u"cannot copy the glyph %1"_s.arg(name));
        QDir::setCurrent(m_workDir.path());
        QStringList errors;
        window::setErrorReport([&errors](const QString &message) { errors.append(message); });
        m_form = window::createMainForm();
        window::setErrorReport(nullptr);
        QDir::setCurrent(QDir::tempPath());
        if (!errors.isEmpty())
            throw Refusal(u"set-up failed: "_s + errors.join(u"; "_s));
        m_form->show();
        if (!QTest::qWaitForWindowExposed(m_form.get()))
            throw Refusal(u"the window did not open"_s);
    }

    void step(const QJsonObject &step)
    {
        if (step.contains(u"slider"))
            slide(number(step, u"slider"_s, 0, 3), step);
        else if (step.contains(u"pick")) {
            window::SelectorBox *box = selector(step, u"pick"_s);
            pick(box, number(step, u"index"_s, 0, box->count() - 1));
        } else if (step.contains(u"pickText")) {
            window::SelectorBox *box = selector(step, u"pickText"_s);
            const QString text = string(step, u"text"_s);
            const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index < 0)
                throw Refusal(
                    u"ComboBox%1 has no item \"%2\""_s.arg(step[u"pickText"].toInt()).arg(text));
            pick(box, index);
        } else if (step.contains(u"type")) {
            type(selector(step, u"type"_s)->lineEdit(), string(step, u"text"_s));
        } else if (step.contains(u"edit2")) {
            type(control<QLineEdit>(u"Edit2"_s), string(step, u"edit2"_s));
        } else if (step.contains(u"button")) {
            const QString name = string(step, u"button"_s);
            if (!QRegularExpression(u"^SpeedButton[1-5]$"_s).match(name).hasMatch())
                throw Refusal(u"no button \"%1\""_s.arg(name));
            QTest::mouseClick(control<QToolButton>(name), Qt::LeftButton);
        } else if (step.contains(u"toggle")) {
            const QString name = string(step, u"toggle"_s);
            auto *toggle = name == u"ShowPoints"_s || name == u"ShowGrid"_s
                               ? control<window::ImageView>(u"Image1"_s)->findChild<QAction *>(name)
                               : nullptr;
            if (!toggle)
                throw Refusal(u"no toggle \"%1\""_s.arg(name));
            toggle->trigger();
        } else
            throw Refusal(u"unknown step "_s +
                          QString::fromUtf8(QJsonDocument(step).toJson(QJsonDocument::Compact)));
        QCoreApplication::processEvents();
    }

    QJsonObject state(bool allPixels) const
    {
        QJsonObject texts;
        for (int n = 10; n <= 15; ++n) {
            const QString name = u"Label%1"_s.arg(n);
            texts[name] = control<QLabel>(name)->text();
        }
        for (const QString &name : {u"Edit1"_s, u"Edit2"_s})
            texts[name] = control<QLineEdit>(name)->text();
        for (const QString &name : {u"Memo1"_s, u"Memo2"_s})
            texts[name] = memoText(control<QPlainTextEdit>(name));
        QJsonObject selected;
        for (int n = 1; n <= lesson::SelectorCount; ++n) {
            texts[u"ComboBox%1"_s.arg(n)] = m_form->ComboBox(n)->currentText();
            selected[u"ComboBox%1"_s.arg(n)] = m_form->ComboBox(n)->currentIndex();
        }
        QJsonObject visible;
        for (const QString &name : {u"Label14"_s, u"Label15"_s})
            visible[name] = !control(name)->isHidden();

        const QByteArray rgba = pixels();
        const bool textOut =
            lesson::valueAt(lesson::commandItems, m_form->ComboBox(1)->currentIndex()) ==
            lesson::Command::Text;
        QJsonValue cell = QJsonValue::Null;
        if (textOut) {
            // TextOut puts the cell's top-left corner at (X0, Y0).
            const platform::Canvas &canvas = m_form->lessonEngine().canvas();
            const platform::Size extent =
                window::qtTextSystem().textExtent(textOutText, canvas.font);
            cell =
                QJsonArray{control<QSlider>(u"TrackBar2"_s)->value(),
                           control<QSlider>(u"TrackBar3"_s)->value(), extent.width, extent.height};
        }
        return QJsonObject{
            {u"texts"_s, texts},
            {u"visible"_s, visible},
            {u"selected"_s, selected},
            {u"pixels"_s, fnv1a64(rgba)},
            {u"rgba"_s, textOut || allPixels ? QJsonValue(QString::fromLatin1(rgba.toBase64()))
                                             : QJsonValue()},
            {u"textCell"_s, cell},
            {u"aids"_s, aids()},
        };
    }

    // The picture through the view's own save command, once per type, and the project through
    // the memo's export, with the dialogs answered as a student would.
    void saveFiles(const QString &folder)
    {
        if (!QDir().mkpath(folder))
            throw Refusal(u"cannot create %1"_s.arg(folder));
        auto *view = control<window::ImageView>(u"Image1"_s);
        QString problem;
        window::setSavePictureReport([&](QWidget *, const QString &message) { problem = message; });
        QAction *save = nullptr;
        for (QAction *action : view->actions())
            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S))
                save = action;
        if (!save)
            throw Refusal(u"the drawing area has no save command"_s);
        for (const QString &suffix : {u"png"_s, u"bmp"_s}) {
            window::setSavePictureDialog(
                [&](QWidget *, const QString &, const QStringList &, QString *) {
                    return QDir(folder).filePath(u"grafika."_s + suffix);
                });
            save->trigger();
            QCoreApplication::processEvents(); // the command runs once its event is done
            if (!problem.isEmpty())
                throw Refusal(problem);
        }
        window::setSavePictureDialog(nullptr);
        window::setSavePictureReport(nullptr);

        const QString project = QDir(folder).filePath(u"project"_s);
        bool failed = false;
        window::setExportDialogs({
            .chooseFolder = [&](QWidget *) { return project; },
            .confirm = [](QWidget *, const QString &) { return true; },
            .tell = [&](QWidget *, const QString &message,
                        bool failure) { failed = failure, problem = message; },
        });
        window::exportProject(m_form.get(), m_form->lessonEngine().listing().lines());
        window::setExportDialogs({});
        if (failed)
            throw Refusal(problem);
    }

    QJsonObject geometry() const
    {
        QJsonObject places;
        for (const QString &name : controlNames)
            places[name] = rectArray(control(name)->geometry());
        return places;
    }

    QJsonArray fontItems() const
    {
        QJsonArray items;
        const window::SelectorBox *fonts = m_form->ComboBox(7);
        for (int i = 0; i < fonts->count(); ++i)
            items.append(fonts->itemText(i));
        return items;
    }

private:
    template <typename Control = QWidget> Control *control(const QString &name) const
    {
        auto *found = m_form->findChild<Control *>(name);
        if (!found)
            throw Refusal(u"the window has no control %1"_s.arg(name));
        return found;
    }

    static int number(const QJsonObject &step, const QString &key, int lowest, int highest)
    {
        const QJsonValue value = step[key];
        const double n = value.toDouble(-1e9);
        if (!value.isDouble() || n != double(int(n)) || n < lowest || n > highest)
            throw Refusal(
                u"\"%1\" must be a whole number from %2 to %3"_s.arg(key).arg(lowest).arg(highest));
        return int(n);
    }

    static QString string(const QJsonObject &step, const QString &key)
    {
        if (!step[key].isString())
            throw Refusal(u"\"%1\" must be a text"_s.arg(key));
        return step[key].toString();
    }

    window::SelectorBox *selector(const QJsonObject &step, const QString &key) const
    {
        return m_form->ComboBox(number(step, key, 1, lesson::SelectorCount));
    }

    // As a drag does: each position the handle reaches changes the value, and the change runs
    // the pass. Only the last one is kept, so the walk sets it at once.
    void slide(int index, const QJsonObject &step)
    {
        auto *slider = control<QSlider>(u"TrackBar%1"_s.arg(index + 2));
        slider->setValue(number(step, u"value"_s, slider->minimum(), slider->maximum()));
    }

    // The student picks an item from the open list: the selection, then the signal a click in
    // the list sends.
    static void pick(window::SelectorBox *box, int index)
    {
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }

    // The student selects the field's whole text and types the new one over it, one character
    // after another; an empty text is the selection deleted.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
            return;
        }
        // QTest's own key clicks take Latin-1 only; Czech letters come as the keyboard sends
        // them, a character with its text. A pair of surrogates is one character.
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype length =
                text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()
                    ? 2
                    : 1;
            const QString character = text.mid(i, length);
            i += length;
            const QChar c = character[0];
            const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : int(Qt::Key_unknown);
            for (const QEvent::Type kind : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(kind, key, Qt::NoModifier, character);
                QApplication::sendEvent(edit, &event);
            }
        }
    }

    // What the view shows besides the bitmap, as it draws it.
    QJsonObject aids() const
    {
        const auto *view = control<window::ImageView>(u"Image1"_s);
        const auto *reason = control<QLabel>(u"EmptyReason"_s);
        const lesson::Overlay overlay = view->drawnOverlay();
        QJsonArray marks;
        for (const lesson::Mark &mark : overlay.marks)
            marks.append(QJsonArray{mark.at.x, mark.at.y, window::qtext(mark.label)});
        const auto span = [](const std::optional<lesson::Span> &span) {
            return span ? QJsonValue(QJsonArray{span->left, span->top, span->right, span->bottom})
                        : QJsonValue(QJsonValue::Null);
        };
        const QJsonValue pen =
            overlay.penAfter ? QJsonValue(QJsonArray{overlay.penAfter->x, overlay.penAfter->y})
                             : QJsonValue(QJsonValue::Null);
        return QJsonObject{
            {u"emptyReason"_s,
             reason->isVisible() ? QJsonValue(reason->text()) : QJsonValue(QJsonValue::Null)},
            {u"description"_s, view->accessibleDescription()},
            {u"overlay"_s, QJsonObject{{u"points"_s, view->showsPoints()},
                                       {u"grid"_s, view->showsGrid()},
                                       {u"marks"_s, marks},
                                       {u"box"_s, span(overlay.box)},
                                       {u"pen"_s, pen},
                                       {u"cell"_s, span(overlay.textCell)}}},
        };
    }

    // The drawing area as it is shown: R, G, B and 255 for each pixel, row by row.
    QByteArray pixels() const
    {
        const QImage *image = control<window::ImageView>(u"Image1"_s)->image();
        if (!image)
            throw Refusal(u"the drawing area has no picture"_s);
        const QImage rgba = image->convertToFormat(QImage::Format_RGBX8888);
        QByteArray bytes;
        bytes.reserve(qsizetype(rgba.width()) * rgba.height() * 4);
        for (int y = 0; y < rgba.height(); ++y) {
            const uchar *row = rgba.constScanLine(y);
            for (int x = 0; x < rgba.width(); ++x) {
                bytes.append(char(row[4 * x]));
                bytes.append(char(row[4 * x + 1]));
                bytes.append(char(row[4 * x + 2]));
                bytes.append(char(0xFF));
            }
        }
        return bytes;
    }

    static QString fnv1a64(const QByteArray &bytes)
    {
        quint64 hash = 0xcbf29ce484222325ULL;
        for (const char byte : bytes) {
            hash ^= quint64(uchar(byte));
            hash *= 0x100000001b3ULL;
        }
        return u"%1"_s.arg(hash, 16, 16, QChar(u'0'));
    }

    QTemporaryDir m_workDir;
    std::unique_ptr<window::TForm1> m_form;
};

QJsonArray readWalk(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal(u"cannot read %1"_s.arg(path));
    QJsonParseError error;
    const QJsonDocument walk = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        throw Refusal(u"%1: %2"_s.arg(path, error.errorString()));
    if (!walk.isArray())
        throw Refusal(u"%1: a walk is an array of steps"_s.arg(path));
    return walk.array();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QStringList options = arguments.mid(3);
    const bool allPixels = options.contains(u"--all-pixels"_s);
    const qsizetype filesAt = options.indexOf(u"--files"_s);
    if (arguments.size() < 3 || (filesAt >= 0 && filesAt + 1 >= options.size()) ||
        options.size() != int(allPixels) + (filesAt >= 0 ? 2 : 0)) {
        std::fprintf(stderr,
                     "usage: replay_walk WALK.json OUT.json [--all-pixels] [--files DIR]\n");
        return 2;
    }
    // The window's set-up changes the working folder.
    const QString outPath = QFileInfo(arguments[2]).absoluteFilePath();
    const QString filesPath =
        filesAt >= 0 ? QFileInfo(options[filesAt + 1]).absoluteFilePath() : QString();
    int stepNumber = 0;
    try {
        const QJsonArray walk = readWalk(arguments[1]);
        Replay replay;
        const QJsonObject geometry = replay.geometry(); // as the window opens
        QJsonArray states{replay.state(allPixels)};
        for (const QJsonValue step : walk) {
            ++stepNumber;
            if (!step.isObject())
                throw Refusal(u"a step is an object"_s);
            replay.step(step.toObject());
            states.append(replay.state(allPixels));
        }
        if (!filesPath.isEmpty())
            replay.saveFiles(filesPath);
        const QJsonObject out{
            {u"geometry"_s, geometry}, {u"fontItems"_s, replay.fontItems()}, {u"states"_s, states}};
        QFile file(outPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(QJsonDocument(out).toJson(QJsonDocument::Compact)) < 0 || !file.flush())
            throw Refusal(u"cannot write %1"_s.arg(outPath));
    } catch (const Refusal &refusal) {
        if (stepNumber > 0)
            std::fprintf(stderr, "replay_walk: step %d: %s\n", stepNumber, refusal.what());
        else
            std::fprintf(stderr, "replay_walk: %s\n", refusal.what());
        return 1;
    }
    return 0;
}
