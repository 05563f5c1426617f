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

// Creates the main window and runs its creation handler; an error raised there
// goes to the error report and the window is returned as far as it was set up.
std::unique_ptr<TForm1> createMainForm();

} // namespace window
