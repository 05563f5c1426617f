/*
 * Keeps one replaceable error report for the whole process, shows a default message box when it is
 * unset, installs Qt's Czech translation and builds the main form. createMainForm sets up the
 * window typeface at most once per process, before the first form exists, then runs the form's
 * creation handler. A std::exception from that handler goes to the current report, and the form is
 * still returned.
 */
#include "window/application.h"

#include "window/typefaces.h"
#include "window/unit1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <exception>

namespace window {

namespace {

void showMessageBox(const QString &message)
{
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), message);
}

ErrorReport &currentReport()
{
    // A function-local static, so it is built on first use. Until setErrorReport replaces it, it
    // is the message box.
    static ErrorReport report = showMessageBox;
    return report;
}

} // namespace

void setErrorReport(ErrorReport report)
{
    // An empty function restores the message box, so reportError never calls an empty
    // std::function.
    currentReport() = report ? std::move(report) : ErrorReport(showMessageBox);
}

void reportError(const QString &message)
{
    currentReport()(message);
}

bool installCzechTranslation()
{
    // Needs a QApplication to exist. If loading or installing fails, the translator is deleted at
    // once rather than left to qApp.
    auto *translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_cs"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

std::unique_ptr<TForm1> createMainForm()
{
    // Once, before any control takes its font.
    static const bool typeface = [] {
        // A problem is only printed; the form still opens, in whatever font it gets.
        if (const QString problem = provideWindowTypeface(typefaceFolder()); !problem.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(problem));
        return true;
    }();
    Q_UNUSED(typeface);
    auto form = std::make_unique<TForm1>();
    try {
        form->FormCreate();
    } catch (const std::exception &error) {
        reportError(QString::fromUtf8(error.what()));
    }
    return form;
}

} // namespace window
