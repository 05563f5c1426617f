/*
 * Tests exporting the lesson's procedure as a Lazarus project: the memo's context-menu item, the
 * four files written, the question before replacing, all-or-nothing failure, cancelling, and where
 * the folder dialog starts. Most tests replace the export's dialogs through
 * window::setExportDialogs, usually with a Student whose destructor puts the defaults back, so one
 * test's answers never reach the next. Menu tests find the popup by polling for the active popup
 * widget. Tests that trigger the export from the menu or the image flush posted MetaCall events
 * before checking results. Every test writes only into a QTemporaryDir.
 */
#include "formfixture.h"

#include "window/imageview.h"
#include "window/projectexport.h"

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Exact text of the export item; menuOpens also requires it among the menu's accessible names.
const QString SaveItem = u"Uložit jako projekt Lazarus…"_s;
const QStringList ProjectFiles{u"grafika.lpi"_s, u"grafika.lpr"_s, u"unit1.pas"_s, u"unit1.lfm"_s};

// Answers the export's dialogs as a student would, and keeps what it was told.
struct Student
{
    // The first callback answers the folder choice, the second records the question and answers it
    // with replace, the third files each message under failures or notes by its flag. The lambdas
    // capture this, so the Student must stay in place until its destructor removes them.
    explicit Student(QString folder, bool replace = true)
    {
        window::setExportDialogs({[folder](QWidget *) { return folder; },
                                  [this, replace](QWidget *, const QString &question) {
                                      questions.append(question);
                                      return replace;
                                  },
                                  [this](QWidget *, const QString &message, bool failed) {
                                      (failed ? failures : notes).append(message);
                                  }});
    }
    // An empty set restores the default dialogs for later tests.
    ~Student() { window::setExportDialogs({}); }

    QStringList questions, failures, notes;
};

// The popup menu once it is open, or null after two seconds.
QMenu *openMenu()
{
    // Polls every 20 ms, at most 100 times; qWait runs the event loop so the menu can appear.
    for (int waited = 0; waited < 2000; waited += 20) {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            return menu;
        QTest::qWait(20);
    }
    return nullptr;
}

QAction *saveAction(QMenu *menu)
{
    // Matches by exact text; null when absent, which menuOpens checks before use.
    for (QAction *action : menu->actions())
        if (action->text() == SaveItem)
            return action;
    return nullptr;
}

// Answers Qt's own folder dialog: notes the folder it starts in, then picks folder, or cancels
// when folder is empty.
void answerFolderDialog(QObject *context, QStringList *startedIn, const QString &folder)
{
    // The start directory is recorded before it is changed, which lets the last test see where
    // each export's dialog opened.
    answerFileDialog(context, [startedIn, folder](QFileDialog *dialog) {
        startedIn->append(dialog->directory().absolutePath());
        if (folder.isEmpty())
            return;
        dialog->setDirectory(folder);
        static_cast<QDialog *>(dialog)->accept(); // public as a QDialog
    });
}

QStringList filesIn(const QString &folder)
{
    // Hidden entries are listed too, so a leftover dot file would break a comparison; sorting by
    // name makes lists comparable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class TestProjectExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuOpens_data();
    void menuOpens();
    void savesTheLessonsProcedure();
    void asksBeforeReplacing_data();
    void asksBeforeReplacing();
    void failsWhole_data();
    void failsWhole();
    void cancelChangesNothing();
    void folderDialogStartsWhereTheLastSaveWent();
};

// 0 sends a mouse context-menu event, 1 a keyboard one, 2 a real Shift+F10 key click.
void TestProjectExport::menuOpens_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("right click") << 0;
    QTest::newRow("menu key") << 1;
    QTest::newRow("Shift+F10") << 2;
}

// The memo's standard menu, with the export at its end under an accessible name.
void TestProjectExport::menuOpens()
{
    QFETCH(int, how);
    FormFixture fixture;
    fixture.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.form.get()));
    auto *memo = fixture.control<QPlainTextEdit>(u"Memo1"_s);
    memo->setFocus();
    if (how == 0) {
        // The mouse event goes to the viewport, which receives the scroll area's mouse input.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20),
                                memo->viewport()->mapToGlobal(QPoint(20, 20)));
        QCoreApplication::sendEvent(memo->viewport(), &click);
    } else if (how == 1) { // what the platform sends for the menu key
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              memo->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(memo, &key);
    } else {
        QTest::keyClick(memo, Qt::Key_F10, Qt::ShiftModifier);
    }
    QMenu *menu = openMenu();
    QVERIFY(menu);
    QAction *save = saveAction(menu);
    QVERIFY(save);
    // The export must come after every item Qt puts in the menu.
    QCOMPARE(menu->actions().last(), save);
    QVERIFY(menu->actions().size() > 3); // Qt's own items stay
    QAccessibleInterface *item = QAccessible::queryAccessibleInterface(menu);
    QStringList names;
    // With no accessible interface the list stays empty and the check below fails, printing the
    // names found.
    for (int i = 0; item && i < item->childCount(); ++i)
        names.append(item->child(i)->text(QAccessible::Name));
    QVERIFY2(names.contains(SaveItem), qPrintable(names.join(u'|')));
    // Closing leaves no active popup for the next data row to find.
    menu->close();
}

// The procedure is the lesson's even after the student typed into the memo; no pass runs.
void TestProjectExport::savesTheLessonsProcedure()
{
    FormFixture fixture;
    // These two picks decide the lines expected in unit1.pas below.
    pick(fixture.form->ComboBox(1), 3);
    pick(fixture.form->ComboBox(2), 2);
    auto *memo = fixture.control<QPlainTextEdit>(u"Memo1"_s);
    // This extra text must not reach the exported unit.
    memo->appendPlainText(u"něco navíc"_s);
    const QString memoText = memo->toPlainText();
    QTemporaryDir parent;
    // Spaces and Czech letters in the path check that the folder name is passed through intact.
    const QString folder = parent.filePath(u"můj projekt s mezerami"_s);
    Student student(folder);
    // Counts lessonUpdated so the test can show the export starts no pass.
    QSignalSpy passes(fixture.form.get(), &window::TForm1::lessonUpdated);

    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5),
                          memo->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(memo, &key);
    QMenu *menu = openMenu();
    QVERIFY(menu);
    saveAction(menu)->trigger();
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); // the export runs once closed

    QCOMPARE(student.failures, QStringList());
    QCOMPARE(student.notes.size(), 1);
    QVERIFY(student.notes[0].contains(u"grafika.lpi"_s));
    // Sorted by name, so unit1.lfm comes before unit1.pas.
    QCOMPARE(filesIn(folder),
             QStringList({u"grafika.lpi"_s, u"grafika.lpr"_s, u"unit1.lfm"_s, u"unit1.pas"_s}));
    QFile unit(QDir(folder).filePath(u"unit1.pas"_s));
    QVERIFY(unit.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(unit.readAll());
    // Exact indentation and the blank line before end are part of what is checked.
    QVERIFY(
        text.contains(u"procedure grafika;\n  begin\n    form1.image1.canvas.pen.color:=clblue;\n"
                      u"    form1.image1.canvas.ellipse (10,10,140,240);\n\n  end;\n"_s));
    QVERIFY(!text.contains(u"navíc"_s));
    QCOMPARE(passes.count(), 0);
    QCOMPARE(memo->toPlainText(), memoText);
}

void TestProjectExport::asksBeforeReplacing_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("replaced") << true;
    QTest::newRow("kept") << false;
}

// An earlier project is replaced only when the student says so; other files stay either way.
void TestProjectExport::asksBeforeReplacing()
{
    QFETCH(bool, replace);
    QTemporaryDir folder;
    // One file clashes with the project's unit1.pas; the other belongs to no project and must
    // survive.
    for (const QString &name : {u"unit1.pas"_s, u"poznámky.txt"_s}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    Student student(folder.path(), replace);
    // Called directly with no parent widget and the default memo lines.
    window::exportProject(nullptr, lesson::MemoLines().lines());
    // A single question is expected, naming the clashing unit.
    QCOMPARE(student.questions.size(), 1);
    QVERIFY(student.questions[0].contains(u"unit1.pas"_s));
    QFile unit(folder.filePath(u"unit1.pas"_s));
    QVERIFY(unit.open(QIODevice::ReadOnly));
    QCOMPARE(unit.readAll() == "earlier", !replace);
    // Replaced: four project files plus the note file make 5; kept: only the two earlier files, so
    // nothing was partly written.
    QCOMPARE(filesIn(folder.path()).size(), replace ? 5 : 2);
    QVERIFY(QFile::exists(folder.filePath(u"poznámky.txt"_s)));
    QCOMPARE(student.notes.size(), replace ? 1 : 0);
}

void TestProjectExport::failsWhole_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("under a file") << u"file"_s;
    QTest::newRow("full disk") << u"full"_s;
}

// A folder that cannot be written or a disk that fills up: one message, no half project.
void TestProjectExport::failsWhole()
{
    QFETCH(QString, where);
    QTemporaryDir parent;
    QString folder;
    if (where == u"file"_s) {
        QFile file(parent.filePath(u"soubor"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A path under a regular file, so the folder can never be created.
        folder = file.fileName() + u"/grafika"_s;
    } else {
        // Room for the staging folder and a little more: the unit does not fit.
        folder = parent.filePath(u"plný disk"_s);
        QVERIFY(QDir().mkpath(folder));
        // An 8 KB tmpfs that the 4096-byte filler mostly uses up; the test is skipped when
        // mounting fails.
        if (QProcess::execute(
                u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=8k"_s, u"tmpfs"_s, folder}) != 0)
            QSKIP("no small file system to fill (mounting one needs root)");
        QFile filler(QDir(folder).filePath(u"zabráno"_s));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        filler.write(QByteArray(4096, 'x'));
    }
    // Comparing with this snapshot shows no staging or partial file was left behind.
    const QStringList before = filesIn(folder);
    Student student(folder);
    window::exportProject(nullptr, lesson::MemoLines().lines());
    const QStringList after = filesIn(folder);
    // Unmounted before the checks, since a failing QCOMPARE returns at once and would leave the
    // file system mounted.
    if (where == u"full"_s)
        QProcess::execute(u"umount"_s, {folder});
    QCOMPARE(student.failures.size(), 1);
    QVERIFY2(student.failures[0].startsWith(u"Projekt se nepodařilo uložit do složky"_s),
             qPrintable(student.failures[0]));
    QCOMPARE(student.notes, QStringList());
    QCOMPARE(after, before);
}

void TestProjectExport::cancelChangesNothing()
{
    FormFixture fixture;
    // Braces, because Student student(QString()) would declare a function; the empty folder
    // answers the folder choice as a cancel.
    Student student{QString()};
    QSignalSpy passes(fixture.form.get(), &window::TForm1::lessonUpdated);
    // Called on the form with the lesson's listing, so any pass would show on the spy.
    window::exportProject(fixture.form.get(), fixture.form->lessonEngine().listing().lines());
    QCOMPARE(passes.count(), 0);
    QVERIFY(student.questions.isEmpty() && student.notes.isEmpty() && student.failures.isEmpty());
}

// Within a run the folder dialog starts where the last project or picture went.
void TestProjectExport::folderDialogStartsWhereTheLastSaveWent()
{
    FormFixture fixture;
    QTemporaryDir projects, pictures;
    QStringList startedIn, notes;
    // No folder callback here, so the folder is picked through the QFileDialog that
    // answerFolderDialog answers.
    window::setExportDialogs(
        {{},
         [](QWidget *, const QString &) { return true; },
         [&notes](QWidget *, const QString &message, bool) { notes.append(message); }});
    QStringList proposals;
    // Records each proposed path and always saves to grafika.png in pictures.
    window::setSavePictureDialog(
        [&](QWidget *, const QString &proposed, const QStringList &, QString *) {
            proposals.append(proposed);
            return QDir(pictures.path()).filePath(u"grafika.png"_s);
        });
    const auto exportInto = [&](const QString &folder) {
        answerFolderDialog(fixture.form.get(), &startedIn, folder);
        window::exportProject(fixture.form.get(), fixture.form->lessonEngine().listing().lines());
    };
    const QString projectsPath = QDir(projects.path()).absolutePath();
    const QString picturesPath = QDir(pictures.path()).absolutePath();

    exportInto(projectsPath);
    QCOMPARE(filesIn(projectsPath),
             QStringList({u"grafika.lpi"_s, u"grafika.lpr"_s, u"unit1.lfm"_s, u"unit1.pas"_s}));
    // An empty folder cancels; only the start directory, startedIn[1], matters.
    exportInto(QString());
    QCOMPARE(startedIn.value(1), projectsPath);

    // A picture saved after it is proposed there too, and moves the start of the next export.
    auto *image = fixture.control<window::ImageView>(u"Image1"_s);
    // The image's second action, which here goes through the picture dialog set above.
    image->actions().value(1)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCOMPARE(proposals.size(), 1);
    QCOMPARE(QFileInfo(proposals[0]).absolutePath(), projectsPath);
    QVERIFY(QFileInfo::exists(QDir(picturesPath).filePath(u"grafika.png"_s)));
    exportInto(QString());
    QCOMPARE(startedIn.value(2), picturesPath);
    // Three folder dialogs opened, but only the first export saved, hence one note.
    QCOMPARE(startedIn.size(), 3);
    QCOMPARE(notes.size(), 1);
    // Both hooks are reset so later tests get the default dialogs.
    window::setSavePictureDialog(nullptr);
    window::setExportDialogs({});
}

QTEST_MAIN(TestProjectExport)
#include "tst_projectexport.moc"
