#include "window/application.h"

#include "window/unit1.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace window {

namespace {

void showMessageBox(const QString &message)
{
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), message);
}

ErrorReport &currentReport()
{
    static ErrorReport report = showMessageBox;
    return report;
}

} // namespace

void setErrorReport(ErrorReport report)
{
    currentReport() = report ? std::move(report) : ErrorReport(showMessageBox);
}

void reportError(const QString &message)
{
    currentReport()(message);
}

std::unique_ptr<TForm1> createMainForm()
{
    auto form = std::make_unique<TForm1>();
    try {
        form->FormCreate();
    } catch (const std::exception &error) {
        reportError(QString::fromUtf8(error.what()));
    }
    return form;
}

} // namespace window
