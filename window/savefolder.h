#pragma once

#include <QString>

namespace window {

// Where the student last saved a picture or a project in this run, so that the next save dialog
// of either kind starts there. Nothing of it is kept between runs.
void rememberSaveFolder(const QString &folder);

// That folder while it still exists, otherwise fallback (also when nothing was saved yet).
QString saveFolderOr(const QString &fallback);

} // namespace window
