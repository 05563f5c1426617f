#include "window/projectexport.h"

#include "window/contextmenus.h"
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

ExportDialogs &dialogs()
{
    static ExportDialogs current;
    return current;
}

QString chooseFolder(QWidget *parent)
{
    if (dialogs().chooseFolder)
        return dialogs().chooseFolder(parent);
    return QFileDialog::getExistingDirectory(parent, u"Složka pro projekt Lazarus"_s,
                                             saveFolderOr(QDir::homePath()));
}

bool confirm(QWidget *parent, const QString &question)
{
    if (dialogs().confirm)
        return dialogs().confirm(parent, question);
    return QMessageBox::question(parent, u"Tvarolab"_s, question) == QMessageBox::Yes;
}

void tell(QWidget *parent, const QString &message, bool failed)
{
    if (dialogs().tell)
        return dialogs().tell(parent, message, failed);
    if (failed)
        QMessageBox::warning(parent, u"Tvarolab"_s, message);
    else
        QMessageBox::information(parent, u"Tvarolab"_s, message);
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
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        const QPoint at = static_cast<QContextMenuEvent *>(event)->globalPos();
        QMenu *menu = m_memo->createStandardContextMenu(m_memo->viewport()->mapFromGlobal(at));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        QAction *save = menu->addAction(u"Uložit jako projekt Lazarus…"_s);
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
    return u"Projekt se nepodařilo uložit do složky „%1“: %2"_s.arg(
        QDir::toNativeSeparators(folder), reason);
}

} // namespace

void addProjectExport(QPlainTextEdit *memo, std::function<std::vector<std::u16string>()> listing)
{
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
    if (folder.isEmpty())
        return;
    const lesson::PascalProcedure procedure = lesson::pascalProcedure(listing);
    const std::vector<lesson::ProjectFile> files = lesson::lazarusProject(procedure);
    QStringList existing;
    for (const lesson::ProjectFile &file : files)
        if (QFileInfo::exists(QDir(folder).filePath(qtext(file.name))))
            existing.append(qtext(file.name));
    if (!existing.isEmpty() &&
        !confirm(parent, u"Ve složce „%1“ už projekt je (%2). Chcete ho nahradit?"_s.arg(
                             QDir::toNativeSeparators(folder), existing.join(u", "_s))))
        return;
    if (const QString error = writeProject(folder, files); !error.isEmpty()) {
        tell(parent, error, true);
        return;
    }
    rememberSaveFolder(folder);
    QString message =
        u"Projekt je uložen ve složce „%1“. V Lazaru otevřete soubor grafika.lpi."_s.arg(
            QDir::toNativeSeparators(folder));
    if (procedure.commentedLines > 0)
        message +=
            u" Text napsaný do pole s konkrétním tvarem příkazu je v proceduře jako komentář."_s;
    tell(parent, message, false);
}

QString writeProject(const QString &folder, const std::vector<lesson::ProjectFile> &files)
{
    QDir target(folder);
    const bool created = !target.exists();
    if (created && !QDir().mkpath(folder))
        return failure(folder, u"složku nelze vytvořit."_s);

    // Written beside the project first, then moved into place one by one, each earlier file
    // kept aside until all are in: a failure anywhere leaves the folder as it was.
    QTemporaryDir staging(target.filePath(u".grafika-XXXXXX"_s));
    std::vector<std::pair<QString, bool>> moved; // name, replaced an earlier file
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
        return fail(u"do složky nelze zapisovat."_s);
    for (const lesson::ProjectFile &file : files) {
        QFile out(staging.filePath(qtext(file.name)));
        const auto size = qint64(file.contents.size());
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
        const bool replaces = QFileInfo::exists(destination);
        if (replaces && !QFile::rename(destination, staging.filePath(name + u".earlier"_s)))
            return fail(u"soubor %1 nelze nahradit."_s.arg(name));
        moved.emplace_back(name, replaces); // undone from here on
        if (!QFile::rename(staging.filePath(name), destination))
            return fail(u"soubor %1 nelze zapsat."_s.arg(name));
    }
    return {};
}

} // namespace window
