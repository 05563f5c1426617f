/*
 * Tests the context menu of the lesson picture, ImageView, and the copy and save commands it
 * offers. PictureFixture draws a hatched rectangle and spies on lessonUpdated. It also replaces
 * the save dialog and the failure report with hooks that record what the window proposes and
 * answer with the path and filter a test sets. qtDialogSaves removes the dialog hook and answers
 * the program's own QFileDialog instead. The tests open the menu by mouse or keyboard and pick
 * items as a click would. They then check the clipboard, the written files and folders, the report
 * text, and that the lesson itself is untouched.
 */
#include "formfixture.h"
#include "support/imagediff.h"

#include "window/imageview.h"
#include "window/magnifier.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using window::ImageView;

namespace {

// The menu and filter texts are compared exactly with what the window shows. offeredFilters has
// PNG at index 0 and BMP at index 1, which is what the filter numbers in the data rows mean.
const QString copyText = u"Kopírovat obrázek"_s;
const QString saveText = u"Uložit obrázek…"_s;
const QString showPointsText = u"Zobrazit body"_s;
const QString showGridText = u"Zobrazit mřížku"_s;
const QStringList offeredFilters{u"Obrázek PNG (*.png)"_s, u"Obrázek BMP (*.bmp)"_s};

QMenu *openMenu()
{
    // Returns null when no popup is open or when the active popup is not a QMenu; several tests
    // use this to check that the menu is gone.
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Clicks the item as the student does; the menu closes before the item runs, once the click is
// done.
void choose(QMenu *menu, const QString &text)
{
    // The loop does not stop early, so if several actions had the same text, the last one would be
    // taken.
    QAction *item = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == text)
            item = action;
    // On failure QVERIFY2 returns from choose without clicking.
    QVERIFY2(item, qPrintable(text));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QVERIFY(!menu->isVisible());
    // Delivering posted meta-call events runs anything the click queued, so the item's command has
    // finished when choose returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// Answers the program's own save dialog through its name field and type list.
void answerQtDialog(QObject *context,
                    std::function<void(QFileDialog *, QLineEdit *name, QComboBox *types)> answer)
{
    answerFileDialog(context, [answer = std::move(answer)](QFileDialog *dialog) {
        // fileNameEdit and fileTypeCombo are the object names inside Qt's own dialog. If either is
        // not found, answer is not called.
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        auto *types = dialog->findChild<QComboBox *>(u"fileTypeCombo"_s);
        if (name && types)
            answer(dialog, name, types);
    });
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, the same as an empty file, so
    // failedSaveLeavesNoFile reads contents only for a path it knows exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString &folder)
{
    // Hidden entries count too, so a leftover temporary file whose name starts with a dot is still
    // listed; . and .. are left out.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The lesson window with a picture of a hatched rectangle, its save dialog answered by the test
// and its failure messages collected.
struct PictureFixture
{
    PictureFixture()
    {
        // Command entry 2 with brush entry 1 draws the hatched rectangle. The spy is made only
        // after that, so the drawing's own passes are not counted.
        pick(fixture.form->ComboBox(1), 2);
        pick(fixture.form->ComboBox(5), 1);
        fixture.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(fixture.form.get()));
        image = fixture.control<ImageView>(u"Image1"_s);
        QVERIFY(image && image->image());
        bitmap = image->image()->copy(); // the view shows the bitmap as it is drawn
        passes = std::make_unique<QSignalSpy>(fixture.form.get(), &window::TForm1::lessonUpdated);
        // The hook records each proposed path, the filters and the filter selected on entry. It
        // then selects answerFilter, runs beforeAnswer if one is set, and returns answerPath. An
        // empty answerPath acts as a cancelled dialog, as cancelChangesNothing and
        // commandsHaveShortcuts rely on.
        window::setSavePictureDialog([this](QWidget *, const QString &proposed,
                                            const QStringList &filters, QString *chosen) {
            proposals.append(proposed);
            offered = filters;
            offeredFirst.append(*chosen);
            *chosen = answerFilter;
            if (beforeAnswer)
                beforeAnswer();
            return answerPath;
        });
        window::setSavePictureReport(
            [this](QWidget *, const QString &message) { reports.append(message); });
    }
    // Both hooks capture this, so they are cleared before the fixture's members go away.
    ~PictureFixture()
    {
        window::setSavePictureDialog(nullptr);
        window::setSavePictureReport(nullptr);
    }

    // Through the window, as the platform delivers it: the window turns the press into the
    // context-menu event.
    QMenu *rightClick(QPoint at = QPoint(30, 40))
    {
        // The click goes to the QWindow, at the point in window coordinates, rather than to the
        // widget, so the context-menu event is made the way the platform makes it.
        QTest::mouseClick(image->window()->windowHandle(), Qt::RightButton, {},
                          image->mapTo(image->window(), at));
        return openMenu();
    }
    void save(const QString &path, int filter)
    {
        answerPath = path;
        // An index outside offeredFilters gives an empty filter string.
        answerFilter = offeredFilters.value(filter);
        QMenu *menu = rightClick();
        QVERIFY(menu);
        choose(menu, saveText);
    }
    // Neither looking at the picture nor taking it away changes the lesson.
    void verifyLessonAsItWas() const
    {
        QCOMPARE(passes->count(), 0);
        VERIFY_SAME_IMAGE(*image->image(), bitmap);
    }

    FormFixture fixture;
    ImageView *image = nullptr;
    QImage bitmap;
    std::unique_ptr<QSignalSpy> passes;
    QString answerPath, answerFilter;
    std::function<void()> beforeAnswer;
    QStringList proposals, offered, offeredFirst, reports;
};

// Opening and Failure are registered as metatypes below so that QFETCH can carry them as data
// columns.
enum Opening { RightClick, MenuKey, ShiftF10 };
enum Failure { UnderAFile, MissingFolder, InProc, ReadOnlyFolder, DiskFull, UnaskedReplace };

} // namespace

Q_DECLARE_METATYPE(Opening)
Q_DECLARE_METATYPE(Failure)

class TestPictureMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensWithTwoNamedItems_data();
    void opensWithTwoNamedItems();
    void leftButtonStillMagnifies();
    void copyPutsTheBitmapOnTheClipboard();
    void savesTheBitmap_data();
    void savesTheBitmap();
    void failedSaveLeavesNoFile_data();
    void failedSaveLeavesNoFile();
    void cancelChangesNothing();
    void qtDialogSaves_data();
    void qtDialogSaves();
    void commandsHaveShortcuts_data();
    void commandsHaveShortcuts();
};

void TestPictureMenu::opensWithTwoNamedItems_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::addColumn<QPoint>("at");
    // Each way of opening uses its own point, and the menu's top-left corner must land on that
    // point.
    QTest::newRow("right click") << RightClick << QPoint(30, 40);
    QTest::newRow("menu key") << MenuKey << QPoint(75, 100);
    QTest::newRow("Shift+F10") << ShiftF10 << QPoint(20, 60);
}

void TestPictureMenu::opensWithTwoNamedItems()
{
    QFETCH(Opening, opening);
    QFETCH(QPoint, at);
    PictureFixture picture;
    ImageView *image = picture.image;
    QMenu *menu = nullptr;
    switch (opening) {
    case RightClick:
        menu = picture.rightClick(at);
        break;
    case MenuKey: {
        // The pointer is elsewhere; the menu belongs where the event says.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at,
                                image->mapToGlobal(QPoint(140, 400)));
        QApplication::sendEvent(image, &event);
        menu = openMenu();
        break;
    }
    case ShiftF10:
        // The pointer is put at the point first, and the menu must open there.
        QCursor::setPos(image->mapToGlobal(at));
        QTest::keyClick(image, Qt::Key_F10, Qt::ShiftModifier);
        menu = openMenu();
        break;
    }
    QVERIFY(menu && menu->isVisible());
    QCOMPARE(menu->geometry().topLeft(), image->mapToGlobal(at));

    QStringList texts;
    for (const QAction *action : menu->actions()) {
        // Every item must be enabled.
        QVERIFY(action->isEnabled());
        texts.append(action->text());
    }
    // The two commands, then apart from them the aids' toggles.
    QCOMPARE(texts, (QStringList{copyText, saveText, QString(), showPointsText, showGridText}));
    // The empty third text is the separator between the two commands and the toggles.
    QVERIFY(menu->actions().at(2)->isSeparator());
    // The accessible tree must mirror the menu: the same number of children, the separator role at
    // index 2, and each item's name equal to its text.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(accessible);
    QCOMPARE(accessible->childCount(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(accessible->child(i)->role(),
                 i == 2 ? QAccessible::Separator : QAccessible::MenuItem);
        if (i != 2)
            QCOMPARE(accessible->child(i)->text(QAccessible::Name), texts[i]);
    }

    QTest::keyClick(menu, Qt::Key_Escape);
    QVERIFY(!menu->isVisible());
    // TabFocus means that a mouse click never gives the view focus.
    QCOMPARE(image->focusPolicy(), Qt::TabFocus); // a click leaves the focus where it was
    // No proposal means the save dialog was never opened.
    QVERIFY(picture.proposals.isEmpty());
    picture.verifyLessonAsItWas();
}

void TestPictureMenu::leftButtonStillMagnifies()
{
    PictureFixture picture;
    ImageView *image = picture.image;
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(37, 112));
    QVERIFY(image->magnifier() && image->magnifier()->isVisible());
    QCOMPARE(image->magnifier()->colourText(), u"clRed"_s);
    // A left press shows the loupe but no menu.
    QVERIFY(!openMenu());

    // A right click while the loupe is held: the menu takes the mouse, the loupe goes.
    QMenu *menu = picture.rightClick(QPoint(37, 112));
    QVERIFY(menu);
    QVERIFY(!image->magnifier()->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(37, 112));
    picture.verifyLessonAsItWas();
}

void TestPictureMenu::copyPutsTheBitmapOnTheClipboard()
{
    PictureFixture picture;
    QClipboard *clipboard = QApplication::clipboard();
    // Text is put on the clipboard first, so any image found afterwards can only have come from
    // the copy.
    clipboard->setText(u"něco jiného"_s);
    QMenu *menu = picture.rightClick();
    QVERIFY(menu);
    choose(menu, copyText);
    const QImage copied = clipboard->image();
    // 150 × 425 is the size of the lesson bitmap that this fixture draws.
    QCOMPARE(copied.size(), QSize(150, 425));
    VERIFY_SAME_IMAGE(copied, picture.bitmap);
    QVERIFY(picture.proposals.isEmpty() && picture.reports.isEmpty());
    picture.verifyLessonAsItWas();

    // The clipboard keeps the picture it was given while the lesson draws the next one.
    pick(picture.fixture.form->ComboBox(1), 3);
    // Picking command entry 3 redraws the view, so its picture no longer equals the copy while the
    // clipboard's image still does.
    QVERIFY(*picture.image->image() != picture.bitmap);
    VERIFY_SAME_IMAGE(clipboard->image(), picture.bitmap);
}

void TestPictureMenu::savesTheBitmap_data()
{
    // The columns are the folder under the temporary root, the name typed in the dialog, the
    // filter index chosen, the file name that must result, the format its content must have, and
    // whether a file already lies there.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("replaces");
    QTest::newRow("PNG") << QString() << u"grafika.png"_s << 0 << u"grafika.png"_s
                         << QByteArray("png") << false;
    QTest::newRow("BMP") << QString() << u"grafika.bmp"_s << 1 << u"grafika.bmp"_s
                         << QByteArray("bmp") << false;
    QTest::newRow("PNG, suffix added")
        << QString() << u"obrazek"_s << 0 << u"obrazek.png"_s << QByteArray("png") << false;
    // A trailing dot receives only the suffix after it, so obrazek. becomes obrazek.bmp.
    QTest::newRow("BMP, suffix added")
        << QString() << u"obrazek."_s << 1 << u"obrazek.bmp"_s << QByteArray("bmp") << false;
    QTest::newRow("folder with blanks and Czech letters")
        << u"Moje obrázky/žluťoučký kůň"_s << u"grafika.png"_s << 0 << u"grafika.png"_s
        << QByteArray("png") << false;
    QTest::newRow("replacing a file, as confirmed in the dialog")
        << QString() << u"grafika.bmp"_s << 1 << u"grafika.bmp"_s << QByteArray("bmp") << true;
    // The name's suffix says what the file holds, whatever the type list shows.
    QTest::newRow("typed .bmp, the list at PNG")
        << QString() << u"kresba.bmp"_s << 0 << u"kresba.bmp"_s << QByteArray("bmp") << false;
    QTest::newRow("typed .png, the list at BMP")
        << QString() << u"kresba.png"_s << 1 << u"kresba.png"_s << QByteArray("png") << false;
    QTest::newRow("typed .BMP in capitals, the list at PNG")
        << QString() << u"KRESBA.BMP"_s << 0 << u"KRESBA.BMP"_s << QByteArray("bmp") << false;
}

void TestPictureMenu::savesTheBitmap()
{
    QFETCH(QString, folder);
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, saved);
    QFETCH(QByteArray, format);
    QFETCH(bool, replaces);
    PictureFixture picture;
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString target = root.filePath(folder);
    QVERIFY(QDir().mkpath(target));
    const QString path = QDir(target).filePath(saved);
    // An old file with text content is written first, and the save must replace it.
    if (replaces) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("stará grafika") > 0);
    }

    // The typed name is joined to the target folder, and the hook returns it as the dialog's
    // answer.
    picture.save(QDir(target).filePath(typed), filter);
    QVERIFY2(picture.reports.isEmpty(), qPrintable(picture.reports.join(u'\n')));
    QCOMPARE(picture.proposals.size(), 1);
    const QFileInfo proposed(picture.proposals[0]);
    // The first proposal is grafika.png in an existing absolute folder, with the PNG filter
    // selected on entry.
    QCOMPARE(proposed.fileName(), u"grafika.png"_s);
    QVERIFY(proposed.isAbsolute() && QFileInfo(proposed.path()).isDir());
    QCOMPARE(picture.offered, offeredFilters);
    QCOMPARE(picture.offeredFirst, QStringList{offeredFilters[0]});

    QCOMPARE(entries(target), QStringList{saved}); // nothing beside it, no temporary file
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QImageReader reader(&file);
    // The format is read from the bytes rather than the suffix, which is what the rows pitting the
    // suffix against the type list rely on.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), format);
    const QImage read = reader.read();
    QCOMPARE(read.size(), QSize(150, 425));
    VERIFY_SAME_IMAGE(read, picture.bitmap);
    picture.verifyLessonAsItWas();

    // The next picture is proposed where this one went, in the type this one was saved as.
    picture.save(QString(), 0);
    // The second save gets an empty answer, which cancels the dialog; it was opened only to see
    // the new proposal.
    QCOMPARE(picture.proposals.size(), 2);
    QCOMPARE(QFileInfo(picture.proposals[1]).absoluteFilePath(),
             QDir(target).absoluteFilePath(u"grafika."_s + QString::fromLatin1(format)));
    // After a BMP save, BMP is the filter selected on the next opening; otherwise PNG is.
    QCOMPARE(picture.offeredFirst[1], offeredFilters[format == "bmp" ? 1 : 0]);
}

void TestPictureMenu::failedSaveLeavesNoFile_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<int>("filter");
    QTest::newRow("folder under a regular file") << UnderAFile << 0;
    QTest::newRow("folder that does not exist") << MissingFolder << 0;
    QTest::newRow("in /proc") << InProc << 0;
    QTest::newRow("read-only folder") << ReadOnlyFolder << 0;
    QTest::newRow("disk full while writing PNG, the old file kept") << DiskFull << 0;
    QTest::newRow("disk full while writing BMP, the old file kept") << DiskFull << 1;
    QTest::newRow("added suffix names a file the dialog did not ask about") << UnaskedReplace << 0;
}

void TestPictureMenu::failedSaveLeavesNoFile()
{
    QFETCH(Failure, failure);
    QFETCH(int, filter);
    PictureFixture picture;
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The old content lets the checks below tell whether an existing file was left untouched.
    const QByteArray old = "stará grafika";
    const auto writeOld = [&old](const QString &path) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    };
    QString typed, path;
    QStringList kept; // what the temporary folder must hold afterwards
    // The current file-size limit is saved so it can be restored after the DiskFull case lowers
    // it.
    rlimit sizeLimit{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &sizeLimit) == 0);
    switch (failure) {
    case UnderAFile:
        // soubor is a regular file, so the folder part of the path cannot exist.
        writeOld(root.filePath(u"soubor"_s));
        typed = path = root.filePath(u"soubor/grafika.png"_s);
        kept = QStringList{u"soubor"_s};
        break;
    case MissingFolder:
        typed = path = root.filePath(u"chybí/grafika.png"_s);
        break;
    case InProc:
        if (!QFileInfo(u"/proc/self"_s).exists())
            QSKIP("no /proc here");
        // No new file can be created directly in /proc.
        typed = path = u"/proc/grafika.png"_s;
        break;
    case ReadOnlyFolder: {
        // The owner keeps the right to read and enter the folder but loses the right to write.
        QVERIFY(QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QFile probe(root.filePath(u"zkouška"_s));
        // If writing still works, as it does for root, the folder's rights are given back before
        // the skip so QTemporaryDir can remove the folder.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
            QSKIP("this user writes into read-only folders (root)");
        }
        typed = path = root.filePath(u"grafika.png"_s);
        break;
    }
    case DiskFull: {
        // A limit on the file size stops the write part-way, as a full disk does. The picture
        // takes some 190 kB as BMP, and more than 200 bytes as PNG.
        const QString name = filter == 1 ? u"grafika.bmp"_s : u"grafika.png"_s;
        typed = path = root.filePath(name);
        writeOld(path);
        kept = QStringList{name};
        // Set through beforeAnswer, the limit falls only after the old file is written and the
        // dialog is answered, just before the picture is written. SIGXFSZ is ignored so that
        // writing past 200 bytes fails with an error instead of ending the process.
        picture.beforeAnswer = [&sizeLimit] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = sizeLimit;
            small.rlim_cur = 200;
            setrlimit(RLIMIT_FSIZE, &small);
        };
        break;
    }
    case UnaskedReplace:
        // The typed name has no suffix. Saving adds .png and so reaches an existing file that the
        // dialog was never asked to replace.
        typed = root.filePath(u"obrazek"_s);
        path = typed + u".png"_s;
        writeOld(path);
        kept = QStringList{u"obrazek.png"_s};
        break;
    }

    picture.save(typed, filter);
    // The limit, the signal and the folder rights are restored before any check, so a check that
    // fails and returns cannot leave them behind; the restored rights also let QTemporaryDir
    // remove the folder.
    setrlimit(RLIMIT_FSIZE, &sizeLimit);
    std::signal(SIGXFSZ, SIG_DFL);
    QFile::setPermissions(root.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QCOMPARE(picture.reports.size(), 1);
    const QString message = picture.reports[0];
    // The report must begin with this sentence naming the path in „ “ quotes and must go on with
    // some reason after it.
    const QString start = u"Obrázek se nepodařilo uložit do souboru „%1“: "_s.arg(path);
    QVERIFY2(message.startsWith(start) && message.size() > start.size(), qPrintable(message));
    // A file listed in kept existed before and must still hold the old bytes; any other target
    // must not exist.
    if (kept.contains(QFileInfo(path).fileName()))
        QCOMPARE(contents(path), old);
    else
        QVERIFY(!QFileInfo::exists(path));
    // Comparing the whole listing also catches a leftover temporary file.
    QCOMPARE(entries(root.path()), kept);
    picture.verifyLessonAsItWas();
}

void TestPictureMenu::cancelChangesNothing()
{
    PictureFixture picture;
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(u"něco jiného"_s);
    bool existed = false;
    // Called while the dialog is up, this records whether the proposed file existed then, so the
    // check below sees that cancelling neither created nor removed it.
    picture.beforeAnswer = [&] { existed = QFileInfo::exists(picture.proposals.constLast()); };
    picture.save(QString(), 0);
    QCOMPARE(picture.proposals.size(), 1);
    QVERIFY(picture.reports.isEmpty());
    QCOMPARE(QFileInfo::exists(picture.proposals[0]), existed);
    QCOMPARE(clipboard->text(), u"něco jiného"_s);
    QVERIFY(!openMenu());
    picture.verifyLessonAsItWas();
}

void TestPictureMenu::qtDialogSaves_data()
{
    QTest::addColumn<QString>("typed"); // empty: the name the dialog shows
    QTest::addColumn<bool>("pickBmp");
    QTest::addColumn<QString>("shownAfterPick");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QByteArray>("format");
    // The dialog adds the suffix itself, so its question about replacing a file is about the
    // file that is written.
    QTest::newRow("bare name, BMP picked: the dialog adds .bmp")
        << u"obrazek"_s << true << u"grafika.bmp"_s << u"obrazek.bmp"_s << QByteArray("bmp");
    QTest::newRow("kresba.bmp typed, the list left at PNG")
        << u"kresba.bmp"_s << false << u"grafika.png"_s << u"kresba.bmp"_s << QByteArray("bmp");
    QTest::newRow("the proposed name kept, BMP picked: the name follows")
        << QString() << true << u"grafika.bmp"_s << u"grafika.bmp"_s << QByteArray("bmp");
    QTest::newRow("the proposed name kept, PNG kept")
        << QString() << false << u"grafika.png"_s << u"grafika.png"_s << QByteArray("png");
}

// The program's own dialog, opened from the menu: what the student types or picks, and what the
// next opening offers.
void TestPictureMenu::qtDialogSaves()
{
    QFETCH(QString, typed);
    QFETCH(bool, pickBmp);
    QFETCH(QString, shownAfterPick);
    QFETCH(QString, saved);
    QFETCH(QByteArray, format);
    PictureFixture picture;
    // Clearing the hook makes the window use its own QFileDialog, which answerQtDialog answers;
    // the fixture's destructor clears the hook again.
    window::setSavePictureDialog(nullptr);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QStringList filters;
    QString proposedName, nameAfterPick, suffixAfterPick, typeOffered;
    // The answer records the filters and the proposed name, and moves the type list one step down
    // when BMP is wanted. It then records the name and default suffix that follow, enters a full
    // path in root and accepts with Return.
    answerQtDialog(picture.image, [&](QFileDialog *dialog, QLineEdit *name, QComboBox *types) {
        filters = dialog->nameFilters();
        proposedName = name->text();
        if (pickBmp)
            QTest::keyClick(types, Qt::Key_Down); // from PNG to BMP
        nameAfterPick = name->text();
        suffixAfterPick = dialog->defaultSuffix();
        // An empty typed value keeps the name the dialog shows after the pick, placed in root.
        name->setText(root.filePath(typed.isEmpty() ? nameAfterPick : typed));
        QTest::keyClick(name, Qt::Key_Return);
    });
    QMenu *menu = picture.rightClick();
    QVERIFY(menu);
    choose(menu, saveText);
    // No modal dialog may be left open after the answer.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(filters, offeredFilters);
    QCOMPARE(proposedName, u"grafika.png"_s);
    QCOMPARE(nameAfterPick, shownAfterPick);
    QCOMPARE(suffixAfterPick, pickBmp ? u"bmp"_s : u"png"_s);
    QVERIFY2(picture.reports.isEmpty(), qPrintable(picture.reports.join(u'\n')));
    // Only the saved file may lie in root.
    QCOMPARE(entries(root.path()), QStringList{saved});
    QFile file(root.filePath(saved));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), format);
    VERIFY_SAME_IMAGE(reader.read(), picture.bitmap);
    picture.verifyLessonAsItWas();

    // The next opening offers the type this picture was saved as, where it went.
    QString folderOffered;
    // The second answer only reads what is offered and then rejects, so nothing more is written,
    // as the last check confirms.
    answerQtDialog(picture.image, [&](QFileDialog *dialog, QLineEdit *name, QComboBox *) {
        typeOffered = dialog->selectedNameFilter();
        proposedName = name->text();
        folderOffered = dialog->directory().absolutePath();
        dialog->reject();
    });
    menu = picture.rightClick();
    QVERIFY(menu);
    choose(menu, saveText);
    QCOMPARE(typeOffered, offeredFilters[format == "bmp" ? 1 : 0]);
    QCOMPARE(proposedName, u"grafika."_s + QString::fromLatin1(format));
    QCOMPARE(folderOffered, QDir(root.path()).absolutePath());
    QCOMPARE(entries(root.path()), QStringList{saved});
}

void TestPictureMenu::commandsHaveShortcuts_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("command"); // 0 copies, 1 saves
    // Seven focus targets times the two commands give 14 rows.
    for (const char *focus :
         {"Memo1", "Memo2", "Edit1", "Edit2", "TrackBar3", "ComboBox1", "ComboBox7"})
        for (int command : {0, 1})
            QTest::addRow("%s, %s", focus, command == 0 ? "copy" : "save")
                << QString::fromLatin1(focus) << command;
}

// The view takes no focus, so its commands work from the keyboard wherever the focus is; the
// focus stays where it was and no control takes the keys as typing.
void TestPictureMenu::commandsHaveShortcuts()
{
    QFETCH(QString, focus);
    QFETCH(int, command);
    const QKeySequence keys(command == 0 ? u"Ctrl+Shift+C"_s : u"Ctrl+Shift+S"_s);
    PictureFixture picture;
    QWidget *form = picture.fixture.form.get();
    // The window must be active for the keys to reach it as shortcuts.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    picture.fixture.control(focus)->setFocus();
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    // The line edits' texts are recorded so that keys taken as typing would show up as a change.
    QStringList texts;
    for (const QLineEdit *field : form->findChildren<QLineEdit *>())
        texts.append(field->text());
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(u"něco jiného"_s);

    // The keys go to whichever widget holds focus, as a student's keys would.
    QTest::keySequence(focused, keys);
    // As in choose, posted meta-calls are delivered so that the command has run before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    if (command == 0) {
        VERIFY_SAME_IMAGE(clipboard->image(), picture.bitmap);
        QVERIFY(picture.proposals.isEmpty());
    } else {
        QCOMPARE(picture.proposals.size(), 1); // the save dialog opened, and was cancelled
        QCOMPARE(clipboard->text(), u"něco jiného"_s);
    }
    QCOMPARE(QApplication::focusWidget(), focused);
    QStringList textsAfter;
    for (const QLineEdit *field : form->findChildren<QLineEdit *>())
        textsAfter.append(field->text());
    QCOMPARE(textsAfter, texts);
    QCOMPARE(picture.image->focusPolicy(), Qt::TabFocus);
    picture.verifyLessonAsItWas();

    // The menu shows the keys beside the item.
    QMenu *menu = picture.rightClick();
    QVERIFY(menu);
    // Actions 0 and 1 are copy and save, matching the command column; value gives null if the menu
    // has fewer actions.
    const QAction *item = menu->actions().value(command);
    QVERIFY(item);
    QCOMPARE(item->text(), command == 0 ? copyText : saveText);
    QCOMPARE(item->shortcut(), keys);
    // The shortcut must also be drawn beside the item in a context menu.
    QVERIFY(item->isShortcutVisibleInContextMenu());
    QTest::keyClick(menu, Qt::Key_Escape);
}

QTEST_MAIN(TestPictureMenu)
#include "tst_picturemenu.moc"
