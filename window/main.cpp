/*
 * Starts the program. It stops with a one-line message when no display is configured. Otherwise it
 * creates the application, installs the Czech translation, shows the main form and runs the event
 * loop.
 */
#include "window/application.h"
#include "window/unit1.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts when it finds no display; say so in one line instead.
bool displayAvailable()
{
    // An unset variable and an empty one both count as missing.
    const auto isSet = [](const char *name) {
        const char *value = std::getenv(name);
        return value && *value;
    };
    // An explicit QT_QPA_PLATFORM, such as offscreen, is enough even without an X11 or Wayland
    // display.
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!displayAvailable()) {
        std::fputs("tvarolab: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "start it on a desktop or under xvfb-run\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.tvarolab.Tvarolab"));
    window::installCzechTranslation();
    const auto form = window::createMainForm();
    form->show();
    return app.exec();
}
