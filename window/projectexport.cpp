/*
 * Saves a memo's procedure listing as a Lazarus project. An event filter on the memo and its
 * viewport opens the standard context menu with a save command added. exportProject asks for a
 * folder, turns the listing into project files, confirms before replacing existing ones and
 * reports the result. writeProject puts the files in place through a staging folder, so that it
 * can undo its changes. Each of the three dialogs goes through a replaceable function and falls
 * back to a Qt dialog when that member is empty.
 */
#include "window/projectexport.h"

#include "window/contextmenus.h"

#include "lesson/form.h"
#include "lesson/menus.h"
#include "window/savefolder.h"
#include "window/texts.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace window {

namespace {

// One set for the whole program, built on first use and overwritten by setExportDialogs.
ExportDialogs &dialogs()
{
    static ExportDialogs current;
    return current;
}

QString chooseFolder(QWidget *parent)
{
    if (dialogs().chooseFolder)
        return dialogs().chooseFolder(parent);
    return QFileDialog::getExistingDirectory(parent, qtext(lesson::ProjectFolderTitle),
                                             saveFolderOr(QDir::homePath()));
}

bool confirm(QWidget *parent, const QString &question)
{
    if (dialogs().confirm)
        return dialogs().confirm(parent, question);
    return QMessageBox::question(parent, qtext(lesson::WindowCaption), question) ==
           QMessageBox::Yes;
}

void tell(QWidget *parent, const QString &message, bool failed)
{
    if (dialogs().tell)
        return dialogs().tell(parent, message, failed);
    if (failed)
        QMessageBox::warning(parent, qtext(lesson::WindowCaption), message);
    else
        QMessageBox::information(parent, qtext(lesson::WindowCaption), message);
}

// The memo's own menu with the export below it, wherever the event came from.
class ListingMenu : public QObject
{
public:
    ListingMenu(QPlainTextEdit *memo, std::function<std::vector<std::u16string>()> listing)
        : QObject(memo)
        , m_memo(memo)
        , m_listing(std::move(listing))
    {}

protected:
    // Returning true consumes the event, so the memo does not open its own menu as well.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        const QPoint at = static_cast<QContextMenuEvent *>(event)->globalPos();
        // The standard menu wants a position in viewport coordinates; the popup itself opens at
        // the global position.
        QMenu *menu = m_memo->createStandardContextMenu(m_memo->viewport()->mapFromGlobal(at));
        // Frees the menu once it closes, since a new one is built for every request.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        QAction *save = menu->addAction(qtext(lesson::SaveProjectCommand));
        // The listing function is called when the command runs, so it saves the memo's lines as
        // they are then.
        connectMenuCommand(save, m_memo, [memo = m_memo, listing = m_listing] {
            exportProject(memo->window(), listing());
        });
        menu->popup(at);
        return true;
    }

private:
    QPlainTextEdit *m_memo;
    std::function<std::vector<std::u16string>()> m_listing;
};

QString failure(const QString &folder, const QString &reason)
{
    return qtext(lesson::projectNotSaved(u16(QDir::toNativeSeparators(folder)), u16(reason)));
}

} // namespace

void addProjectExport(QPlainTextEdit *memo, std::function<std::vector<std::u16string>()> listing)
{
    // Parented to the memo, so the filter is deleted with it.
    auto *menu = new ListingMenu(memo, std::move(listing));
    memo->installEventFilter(menu);
    memo->viewport()->installEventFilter(menu);
    openContextMenuOnShiftF10(memo);
}

void setExportDialogs(ExportDialogs replacement)
{
    dialogs() = std::move(replacement);
}

void exportProject(QWidget *parent, const std::vector<std::u16string> &listing)
{
    const QString folder = chooseFolder(parent);
    // An empty folder means the student cancelled.
    if (folder.isEmpty())
        return;
    const lesson::PascalProcedure procedure = lesson::pascalProcedure(listing);
    const std::vector<lesson::ProjectFile> files = lesson::lazarusProject(procedure);
    QStringList existing;
    for (const lesson::ProjectFile &file : files)
        if (QFileInfo::exists(QDir(folder).filePath(qtext(file.name))))
            existing.append(qtext(file.name));
    // Declining the question leaves everything untouched.
    if (!existing.isEmpty() &&
        !confirm(parent, qtext(lesson::projectReplaceQuestion(u16(QDir::toNativeSeparators(folder)),
                                                              u16(existing.join(u", "_s))))))
        return;
    if (const QString error = writeProject(folder, files); !error.isEmpty()) {
        tell(parent, error, true);
        return;
    }
    // Remembered only after a successful save.
    rememberSaveFolder(folder);
    tell(parent,
         qtext(
             lesson::projectSaved(u16(QDir::toNativeSeparators(folder)), procedure.commentedLines)),
         false);
}

QString writeProject(const QString &folder, const std::vector<lesson::ProjectFile> &files)
{
    QDir target(folder);
    // Recorded so that a failure removes the folder again if this call created it.
    const bool created = !target.exists();
    if (created && !QDir().mkpath(folder))
        return failure(folder, qtext(lesson::FolderNotCreated));

    // Written beside the project first, then moved into place one by one, each earlier file
    // kept aside until all are in: a failure anywhere leaves the folder as it was.
    QTemporaryDir staging(target.filePath(u".grafika-XXXXXX"_s));
    // Files already moved into the target, in order, and whether each pushed an earlier file
    // aside.
    std::vector<std::pair<QString, bool>> moved; // name, replaced an earlier file
    // Undoes every move: deletes the placed file and brings back the earlier one from staging. It
    // then deletes staging with whatever is left in it, and removes a newly created folder, which
    // is empty by then.
    const auto fail = [&](const QString &reason) {
        for (const auto &[name, replaced] : moved) {
            QFile::remove(target.filePath(name));
            if (replaced)
                QFile::rename(staging.filePath(name + u".earlier"_s), target.filePath(name));
        }
        staging.remove();
        if (created)
            QDir().rmdir(folder);
        return failure(folder, reason);
    };
    if (!staging.isValid())
        return fail(qtext(lesson::FolderNotWritable));
    for (const lesson::ProjectFile &file : files) {
        QFile out(staging.filePath(qtext(file.name)));
        const auto size = qint64(file.contents.size());
        // A short write or a failed flush also counts as failure; the error text is read before
        // close() can change it.
        if (!out.open(QIODevice::WriteOnly) || out.write(file.contents.data(), size) != size ||
            !out.flush()) {
            const QString reason = out.errorString();
            out.close();
            return fail(reason);
        }
    }
    for (const lesson::ProjectFile &file : files) {
        const QString name = qtext(file.name);
        const QString destination = target.filePath(name);
        // An existing file is moved into staging rather than deleted, so fail can put it back.
        const bool replaces = QFileInfo::exists(destination);
        if (replaces && !QFile::rename(destination, staging.filePath(name + u".earlier"_s)))
            return fail(qtext(lesson::fileNotReplaced(u16(name))));
        // Recorded before the second rename, so a failed rename still restores the file just moved
        // aside.
        moved.emplace_back(name, replaces); // undone from here on
        if (!QFile::rename(staging.filePath(name), destination))
            return fail(qtext(lesson::fileNotWritten(u16(name))));
    }
    // On success, staging and the earlier files kept in it are deleted when the QTemporaryDir goes
    // out of scope.
    return {};
}

} // namespace window
