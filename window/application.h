#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace window {

class TForm1;

// The application-level error report: shows an error that escaped an event
// handler or the window's creation in a message box. Tests replace it.
using ErrorReport = std::function<void(const QString &message)>;
void setErrorReport(ErrorReport report);
void reportError(const QString &message);

// Qt's own texts (context menus, message box buttons) in Czech, the lesson's
// language, when Qt's Czech translation is installed. Returns whether it was.
bool installCzechTranslation();

// Creates the main window and runs its creation handler; an error raised there
// goes to the error report and the window is returned as far as it was set up.
std::unique_ptr<TForm1> createMainForm();

} // namespace window
