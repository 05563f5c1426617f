#include "formfixture.h"
#include "support/imagediff.h"

#include "lesson/aids.h"
#include "lesson/options.h"
#include "window/imageview.h"
#include "window/magnifier.h"
#include "window/projectexport.h"
#include "window/surface.h"
#include "window/texts.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSlider>

#include <cstdlib>
#include <functional>

using namespace Qt::StringLiterals;
using window::ImageView;

namespace {

constexpr int MoveTo = 0, LineTo = 1, Rectangle = 2, Ellipse = 3, PixelCommand = 4, Text = 5;
constexpr int NoCommand = -1;
constexpr int WidePen = 2; // ComboBox4's item of 3 pixels

struct Positions
{
    int x0, y0, x1, y1;
};

QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether any pixel of the square of radius 4 around point differs between the two pictures.
bool differsAround(const QImage &a, const QImage &b, QPoint point)
{
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const QPoint p = point + QPoint(dx, dy);
            if (a.valid(p) && a.pixel(p) != b.pixel(p))
                return true;
        }
    return false;
}

QList<QAccessible::Event> descriptionEvents;

void recordEvent(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::DescriptionChanged)
        descriptionEvents.append(event->type());
}

// The window with its drawing area, its two toggles and a way to run one lesson state.
struct AidsFixture
{
    AidsFixture()
    {
        fixture.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(fixture.form.get()));
        image = fixture.control<ImageView>(u"Image1"_s);
        QVERIFY(image);
        points = image->findChild<QAction *>(u"ShowPoints"_s);
        grid = image->findChild<QAction *>(u"ShowGrid"_s);
        reason = image->findChild<QLabel *>(u"EmptyReason"_s);
        QVERIFY(points && grid && reason);
    }

    void choose(int command, Positions at, int penWidth = 0)
    {
        // The sliders first: a command chosen later draws once, where the walk wants it.
        const int values[] = {at.x0, at.y0, at.x1, at.y1};
        for (int i = 0; i < 4; ++i)
            fixture.control<QSlider>(u"TrackBar%1"_s.arg(i + 2))->setValue(values[i]);
        fixture.form->ComboBox(4)->setCurrentIndex(penWidth);
        fixture.form->ComboBox(1)->setCurrentIndex(command);
        fixture.form->UpdateLesson();
    }

    QImage bitmap() const { return rgb(*image->image()); }
    QImage shown() const
    {
        QCoreApplication::processEvents();
        return rgb(image->grab().toImage());
    }

    // Every text the window's controls show.
    QStringList texts() const
    {
        QStringList all;
        for (const QLabel *label : fixture.form->findChildren<QLabel *>())
            all.append(label->objectName() + u'=' + label->text());
        for (const QLineEdit *field : fixture.form->findChildren<QLineEdit *>())
            all.append(field->text());
        for (const QPlainTextEdit *memo : fixture.form->findChildren<QPlainTextEdit *>())
            all.append(memo->toPlainText());
        for (int n = 1; n <= lesson::SelectorCount; ++n)
            all.append(fixture.form->ComboBox(n)->currentText());
        return all;
    }

    // What leaves the window: the copied picture, the saved file and the exported project.
    QList<QByteArray> takenHome(const QString &folder, const QString &name)
    {
        QAction *copy = nullptr, *save = nullptr;
        for (QAction *action : image->actions()) {
            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C))
                copy = action;
            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S))
                save = action;
        }
        if (!copy || !save)
            return {};
        copy->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QByteArray copied;
        const QImage clipboard = QGuiApplication::clipboard()->image();
        copied = QByteArray(reinterpret_cast<const char *>(rgb(clipboard).constBits()),
                            rgb(clipboard).sizeInBytes());
        const QString picture = QDir(folder).filePath(name + u".png"_s);
        window::setSavePictureDialog(
            [&](QWidget *, const QString &, const QStringList &, QString *) { return picture; });
        save->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        window::setSavePictureDialog(nullptr);
        const QString project = QDir(folder).filePath(name);
        window::setExportDialogs({
            .chooseFolder = [&](QWidget *) { return project; },
            .confirm = [](QWidget *, const QString &) { return true; },
            .tell = [](QWidget *, const QString &, bool) {},
        });
        window::exportProject(fixture.form.get(), fixture.form->lessonEngine().listing().lines());
        window::setExportDialogs({});
        QList<QByteArray> files{copied, contents(picture)};
        for (const QString &file : QDir(project).entryList(QDir::Files, QDir::Name))
            files.append(file.toUtf8() + contents(QDir(project).filePath(file)));
        return files;
    }

    FormFixture fixture;
    ImageView *image = nullptr;
    QAction *points = nullptr;
    QAction *grid = nullptr;
    QLabel *reason = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(Positions)

class TestAidsWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void togglesInThePictureMenu_data();
    void togglesInThePictureMenu();
    void togglingKeepsThePicture_data();
    void togglingKeepsThePicture();
    void pointsFollowThePass();
    void labelsStayInside_data();
    void labelsStayInside();
    void gridOverTheView();
    void emptyReasonFollowsTheEngine_data();
    void emptyReasonFollowsTheEngine();
    void describesThePicture();
    void togglingDuringADragKeepsTheLoupe();
    void thousandsOfToggles();
    void screenshots();
};

void TestAidsWindow::togglesInThePictureMenu_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("points") << u"ShowPoints"_s << window::qtext(lesson::ShowPointsCommand);
    QTest::newRow("grid") << u"ShowGrid"_s << window::qtext(lesson::ShowGridCommand);
}

// Off at the start, and reached from the keyboard: Tab to the view, Shift+F10, arrows and Enter.
void TestAidsWindow::togglesInThePictureMenu()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    AidsFixture aids;
    auto *toggle = aids.image->findChild<QAction *>(name);
    QCOMPARE(toggle->text(), text);
    QVERIFY(toggle->isCheckable());
    QVERIFY(!toggle->isChecked());
    QVERIFY(aids.image->actions().contains(toggle));

    QWidget *last = aids.fixture.form->ComboBox(lesson::SelectorCount);
    last->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), aids.image);
    QTest::keyClick(aids.image, Qt::Key_F10, Qt::ShiftModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), u"PictureMenu"_s);
    QVERIFY(menu->actions().contains(toggle));
    for (int press = 0; press < menu->actions().size() && menu->activeAction() != toggle; ++press)
        QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), toggle);
    QTest::keyClick(menu, Qt::Key_Return);
    QVERIFY(!menu->isVisible());
    QVERIFY(toggle->isChecked());
    QCOMPARE(name == u"ShowPoints"_s ? aids.image->showsPoints() : aids.image->showsGrid(), true);

    // A new window, as a new run has it, starts with them off again.
    AidsFixture next;
    QVERIFY(!next.image->findChild<QAction *>(name)->isChecked());
}

void TestAidsWindow::togglingKeepsThePicture_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<Positions>("at");
    QTest::newRow("wide-pen ellipse") << Ellipse << WidePen << Positions{10, 10, 140, 240};
    QTest::newRow("line") << LineTo << 0 << Positions{20, 30, 120, 280};
    QTest::newRow("text") << Text << 0 << Positions{30, 40, 0, 0};
    QTest::newRow("rectangle with X0 = X1") << Rectangle << 0 << Positions{70, 10, 70, 240};
    QTest::newRow("points at the far corner") << MoveTo << 0 << Positions{149, 300, 149, 300};
}

// The aids are drawn over the view only: the bitmap, every text, the copied picture, the saved
// file and the project stay as they were, and the view shows the bitmap again once they are off.
void TestAidsWindow::togglingKeepsThePicture()
{
    QFETCH(int, command);
    QFETCH(int, penWidth);
    QFETCH(Positions, at);
    AidsFixture aids;
    aids.choose(command, at, penWidth);
    const QImage bitmap = aids.bitmap();
    const QStringList texts = aids.texts();
    QTemporaryDir folder;
    const QList<QByteArray> before = aids.takenHome(folder.path(), u"before"_s);
    QCOMPARE(before.size(), 6); // the copy, the PNG and the project's four files
    // The view as it is with the aids off: the bitmap, and a sentence below where there is one.
    const QImage plain = aids.shown();
    if (!aids.reason->isVisible())
        VERIFY_SAME_IMAGE(plain, bitmap);

    aids.points->trigger();
    aids.grid->trigger();
    const QImage withAids = aids.shown();
    QVERIFY(differsAround(withAids, plain, QPoint(at.x0, at.y0)));
    VERIFY_SAME_IMAGE(aids.bitmap(), bitmap);
    QCOMPARE(aids.texts(), texts);
    QCOMPARE(aids.takenHome(folder.path(), u"after"_s), before);

    aids.points->trigger();
    aids.grid->trigger();
    VERIFY_SAME_IMAGE(aids.shown(), plain);
    QCOMPARE(aids.texts(), texts);
}

// Each pass moves the marks at once; none stays where the last pass had them.
void TestAidsWindow::pointsFollowThePass()
{
    AidsFixture aids;
    aids.choose(Rectangle, {10, 10, 140, 240});
    aids.points->trigger();
    QImage shown = aids.shown();
    for (const QPoint point : {QPoint(10, 10), QPoint(140, 240)})
        QVERIFY(differsAround(shown, aids.bitmap(), point));
    // The box's frame lies just outside the covered pixels: beside column left and column
    // right-1, on column right itself, which the rectangle leaves alone.
    QVERIFY(shown.pixel(9, 120) != aids.bitmap().pixel(9, 120));
    QCOMPARE(shown.pixel(10, 120), aids.bitmap().pixel(10, 120));
    QCOMPARE(shown.pixel(139, 120), aids.bitmap().pixel(139, 120));
    QVERIFY(shown.pixel(140, 120) != aids.bitmap().pixel(140, 120));

    aids.choose(Rectangle, {60, 60, 100, 200});
    shown = aids.shown();
    for (const QPoint point : {QPoint(60, 60), QPoint(100, 200)})
        QVERIFY(differsAround(shown, aids.bitmap(), point));
    for (const QPoint point : {QPoint(10, 10), QPoint(140, 240)})
        QVERIFY(!differsAround(shown, aids.bitmap(), point));
    // The labels lie outside the box, beside the corners they name, hiding none of the shape.
    const QRect inside(66, 66, 28, 128); // clear of the rings
    VERIFY_SAME_IMAGE(shown.copy(inside), aids.bitmap().copy(inside));

    // The pen's place after LineTo, where the next line starts, has its own mark.
    aids.choose(LineTo, {20, 30, 120, 280});
    const lesson::Overlay drawn = aids.image->drawnOverlay();
    QCOMPARE(drawn, lesson::overlayOf(aids.fixture.form->lessonEngine()));
    QVERIFY(drawn.penAfter.has_value());
    QVERIFY(differsAround(aids.shown(), aids.bitmap(), QPoint(120, 280)));

    aids.points->trigger();
    QCOMPARE(aids.image->drawnOverlay(), lesson::Overlay{});
    VERIFY_SAME_IMAGE(aids.shown(), aids.bitmap());
}

void TestAidsWindow::labelsStayInside_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::newRow("top left corner") << QPoint(0, 0);
    QTest::newRow("top right corner") << QPoint(149, 0);
    QTest::newRow("right end of the sliders") << QPoint(149, 300);
}

// A point at the view's edge keeps its label in sight: something is drawn beyond the mark itself.
void TestAidsWindow::labelsStayInside()
{
    QFETCH(QPoint, point);
    AidsFixture aids;
    aids.choose(MoveTo, {point.x(), point.y(), 0, 0});
    const QImage plain = aids.shown();
    aids.points->trigger();
    const QImage shown = aids.shown();
    QRect label;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != plain.pixel(x, y) &&
                (std::abs(x - point.x()) > 8 || std::abs(y - point.y()) > 8))
                label |= QRect(x, y, 1, 1);
    QVERIFY(label.width() > 15); // "X0,Y0" in a small font
    QVERIFY(label.height() > 6);
}

void TestAidsWindow::gridOverTheView()
{
    AidsFixture aids;
    aids.choose(NoCommand, {10, 10, 140, 240});
    aids.grid->trigger();
    const QImage shown = aids.shown(), bitmap = aids.bitmap();
    const QRgb white = bitmap.pixel(75, 200);
    for (const QPoint line : {QPoint(10, 205), QPoint(50, 205), QPoint(72, 100), QPoint(72, 400)})
        QVERIFY2(shown.pixel(line) != white, qPrintable(u"%1,%2"_s.arg(line.x()).arg(line.y())));
    QCOMPARE(shown.pixel(75, 205), white);
    // Every fiftieth line stronger than the others.
    QVERIFY(qGray(shown.pixel(50, 205)) < qGray(shown.pixel(10, 205)));
    QCOMPARE(aids.image->drawnOverlay(), lesson::Overlay{});
}

void TestAidsWindow::emptyReasonFollowsTheEngine_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<Positions>("at");
    QTest::addColumn<bool>("pointsOn");
    QTest::addColumn<bool>("shows");
    QTest::newRow("no command") << NoCommand << Positions{10, 10, 140, 240} << false << false;
    QTest::newRow("rectangle") << Rectangle << Positions{10, 10, 140, 240} << false << false;
    QTest::newRow("rectangle, X0 = X1") << Rectangle << Positions{70, 10, 70, 240} << false << true;
    QTest::newRow("rectangle, X0 = X1, points on")
        << Rectangle << Positions{70, 10, 70, 240} << true << true;
    QTest::newRow("ellipse, Y0 = Y1") << Ellipse << Positions{10, 100, 140, 100} << false << true;
    QTest::newRow("line to its start") << LineTo << Positions{50, 50, 50, 50} << true << true;
    QTest::newRow("line") << LineTo << Positions{50, 50, 60, 70} << true << false;
    QTest::newRow("move to") << MoveTo << Positions{50, 50, 60, 70} << false << true;
    QTest::newRow("pixel on the frame") << PixelCommand << Positions{0, 0, 0, 0} << false << false;
    QTest::newRow("pixel") << PixelCommand << Positions{40, 40, 0, 0} << false << false;
}

// The sentence shows exactly while the engine has one, whatever the toggles, and leaves the
// bitmap alone.
void TestAidsWindow::emptyReasonFollowsTheEngine()
{
    QFETCH(int, command);
    QFETCH(Positions, at);
    QFETCH(bool, pointsOn);
    QFETCH(bool, shows);
    AidsFixture aids;
    aids.choose(Rectangle, {70, 10, 70, 240}); // a sentence first, that the row must put right
    QVERIFY(aids.reason->isVisibleTo(aids.image));
    aids.points->setChecked(pointsOn);
    aids.grid->setChecked(!pointsOn);
    aids.choose(command, at);
    const std::optional<std::u16string> expected =
        lesson::emptyReason(aids.fixture.form->lessonEngine());
    QCOMPARE(expected.has_value(), shows);
    QCOMPARE(aids.reason->isVisibleTo(aids.image), shows);
    QCOMPARE(aids.reason->isVisible(), shows);
    if (!shows)
        return;
    QCOMPARE(aids.reason->text(), window::qtext(*expected));
    QVERIFY(aids.reason->wordWrap());
    const QRect place = aids.reason->geometry();
    QVERIFY(aids.image->rect().contains(place));
    QVERIFY(place.top() > 300); // below every point the sliders reach
    QVERIFY(place.height() >= aids.reason->heightForWidth(place.width()));
    // Over the view only.
    const QImage bitmap = aids.bitmap();
    aids.points->setChecked(false);
    aids.grid->setChecked(false);
    const QImage shown = aids.shown();
    QVERIFY(shown.pixel(place.center()) != bitmap.pixel(place.center()) ||
            shown.pixel(place.topLeft()) != bitmap.pixel(place.topLeft()));
    QCOMPARE(shown.copy(0, 0, 150, 300), bitmap.copy(0, 0, 150, 300));
}

// The picture in words after every pass, told to assistive technology only when it changed.
void TestAidsWindow::describesThePicture()
{
    AidsFixture aids;
    descriptionEvents.clear();
    const auto previous = QAccessible::installUpdateHandler(recordEvent);
    QSignalSpy told(aids.image, &ImageView::descriptionChanged);
    aids.choose(Rectangle, {10, 10, 140, 240});
    told.clear();
    descriptionEvents.clear();
    auto *command = aids.fixture.form->ComboBox(1);
    const auto slide = [&](int slider, int value) {
        aids.fixture.control<QSlider>(u"TrackBar%1"_s.arg(slider + 2))->setValue(value);
    };
    const auto choose = [&](int index) {
        command->setCurrentIndex(index);
        aids.fixture.form->UpdateLesson();
    };
    // One control each, as the student changes it.
    const struct
    {
        std::function<void()> step;
        bool changes;
    } steps[] = {
        {[&] { aids.fixture.form->UpdateLesson(); }, false}, // the same pass again
        {[&] { choose(Ellipse); }, true},
        {[&] { slide(2, 90); }, true},
        {[&] { choose(MoveTo); }, true},
        {[&] { slide(3, 90); }, false}, // X1, Y1 play no part in MoveTo
        {[&] { slide(0, 20); }, true},
        {[&] { choose(NoCommand); }, true},
    };
    qsizetype expected = 0;
    for (const auto &step : steps) {
        step.step();
        QCOMPARE(aids.image->accessibleDescription(),
                 window::qtext(lesson::pictureDescription(aids.fixture.form->lessonEngine())));
        expected += step.changes;
        QCOMPARE(told.size(), expected);
        // Where a screen reader's bridge is running, Qt's event goes out once per change.
        if (QAccessible::isActive())
            QCOMPARE(descriptionEvents.size(), expected);
    }
    QAccessible::installUpdateHandler(previous);
    aids.points->trigger();
    aids.grid->trigger();
    QCOMPARE(told.size(), expected);
}

// A toggle while the left button is held and the loupe open: the loupe still shows the bitmap's
// pixels, not the marks over them.
void TestAidsWindow::togglingDuringADragKeepsTheLoupe()
{
    AidsFixture aids;
    aids.choose(Rectangle, {40, 40, 100, 200});
    const QImage bitmap = aids.bitmap();
    const QPoint ring(44, 40); // on the mark's ring around (40, 40)
    QTest::mousePress(aids.image, Qt::LeftButton, {}, QPoint(40, 40));
    QMouseEvent move(QEvent::MouseMove, QPointF(ring), aids.image->mapToGlobal(QPointF(ring)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(aids.image, &move);
    const window::Magnifier *loupe = aids.image->magnifier();
    QVERIFY(loupe && loupe->isVisible());
    for (QAction *toggle : {aids.points, aids.grid, aids.grid, aids.points, aids.points, aids.grid})
        toggle->trigger();
    QVERIFY(aids.shown().pixel(ring) != bitmap.pixel(ring));
    QVERIFY(loupe->isVisible());
    QCOMPARE(loupe->point(), ring);
    QCOMPARE(loupe->colourText(),
             window::qtext(lesson::colorName(window::fromQRgb(bitmap.pixel(ring)))));
    const QImage loupeShot = const_cast<window::Magnifier *>(loupe)->grab().toImage();
    const int centre =
        window::Magnifier::Span / 2 * window::Magnifier::Zoom + window::Magnifier::Zoom / 2;
    QCOMPARE(loupeShot.pixel(centre, centre) | 0xFF000000u, bitmap.pixel(ring));
    QTest::mouseRelease(aids.image, Qt::LeftButton, {}, ring);
    QVERIFY(!loupe->isVisible());
    VERIFY_SAME_IMAGE(aids.bitmap(), bitmap);
}

// Thousands of toggles, with passes between them, leave the window as it was.
void TestAidsWindow::thousandsOfToggles()
{
    AidsFixture aids;
    aids.choose(Ellipse, {10, 10, 140, 240}, WidePen);
    const QImage bitmap = aids.bitmap();
    const QStringList texts = aids.texts();
    const QString description = aids.image->accessibleDescription();
    const qsizetype children = aids.image->children().size();
    const qsizetype actions = aids.image->actions().size();
    auto *slider = aids.fixture.control<QSlider>(u"TrackBar4"_s);
    for (int toggle = 0; toggle < 10000; ++toggle) {
        (toggle % 2 ? aids.grid : aids.points)->trigger();
        if (toggle % 1000 == 999) {
            slider->setValue(100 + toggle % 7);
            QCoreApplication::processEvents();
        }
    }
    slider->setValue(140);
    QVERIFY(!aids.points->isChecked() && !aids.grid->isChecked());
    VERIFY_SAME_IMAGE(aids.bitmap(), bitmap);
    VERIFY_SAME_IMAGE(aids.shown(), bitmap);
    QCOMPARE(aids.texts(), texts);
    QCOMPARE(aids.image->accessibleDescription(), description);
    QCOMPARE(aids.image->children().size(), children);
    QCOMPARE(aids.image->actions().size(), actions);
    QVERIFY(!aids.reason->isVisibleTo(aids.image));
}

// Pictures of the window with its aids for the documentation, taken where TVAROLAB_AIDS_SHOTS
// names a folder (under Xvfb, to see the real platform's fonts and frames).
void TestAidsWindow::screenshots()
{
    const QString folder = qEnvironmentVariable("TVAROLAB_AIDS_SHOTS");
    if (folder.isEmpty())
        QSKIP("TVAROLAB_AIDS_SHOTS names no folder");
    QVERIFY(QDir().mkpath(folder));
    const struct
    {
        QString name;
        int command, penWidth;
        Positions at;
        bool aids;
    } shots[] = {
        {u"desktop-ellipse-wide-pen"_s, Ellipse, WidePen, {20, 30, 130, 260}, true},
        {u"desktop-line"_s, LineTo, 0, {20, 40, 120, 250}, true},
        {u"desktop-why-nothing-shows"_s, Rectangle, 0, {70, 10, 70, 240}, false},
    };
    for (const auto &shot : shots) {
        AidsFixture aids;
        aids.choose(shot.command, shot.at, shot.penWidth);
        aids.points->setChecked(shot.aids);
        aids.grid->setChecked(shot.aids);
        QCoreApplication::processEvents();
        QVERIFY(aids.fixture.form->grab().save(QDir(folder).filePath(shot.name + u".png"_s)));
    }
}

QTEST_MAIN(TestAidsWindow)
#include "tst_aids_window.moc"
