#pragma once

// The listing taken home: Memo1's context menu saves its procedure as a Lazarus project.

#include "lesson/lazarusproject.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QWidget;

namespace window {

// Adds "Uložit jako projekt Lazarus…" to memo's standard context menu (opened by the mouse, the
// menu key or Shift+F10); listing gives the lines of the procedure to save.
void addProjectExport(QPlainTextEdit *memo, std::function<std::vector<std::u16string>()> listing);

// What the export asks and tells the student. Tests replace the dialogs.
struct ExportDialogs
{
    // The folder to save into, or an empty string when the student cancels.
    std::function<QString(QWidget *parent)> chooseFolder;
    std::function<bool(QWidget *parent, const QString &question)> confirm;
    std::function<void(QWidget *parent, const QString &message, bool failed)> tell;
};
void setExportDialogs(ExportDialogs dialogs); // empty members: the standard dialogs

// Asks for a folder, starting where the last picture or project went, and saves the project of
// listing there, asking before it replaces one.
void exportProject(QWidget *parent, const std::vector<std::u16string> &listing);

// Puts files into folder, creating it if needed: all of them, replacing files of the same names,
// or none (they are written beside it first, then moved into place). Returns why it failed, in
// Czech, or an empty string.
QString writeProject(const QString &folder, const std::vector<lesson::ProjectFile> &files);

} // namespace window
