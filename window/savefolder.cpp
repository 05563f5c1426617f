/*
 * Keeps one absolute folder path in a function-local static for the run, and saveFolderOr returns
 * it only while it still names a directory.
 */
#include "window/savefolder.h"

#include <QFileInfo>

namespace window {

namespace {

QString &lastFolder()
{
    static QString folder;
    return folder;
}

} // namespace

void rememberSaveFolder(const QString &folder)
{
    lastFolder() = QFileInfo(folder).absoluteFilePath();
}

QString saveFolderOr(const QString &fallback)
{
    const QString &folder = lastFolder();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

} // namespace window
