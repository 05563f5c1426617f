// Makes a picture of the lesson window for the README: starts the real
// window, optionally picks a command as a student would, and saves what the
// screen shows of it.
//
//   tvarolab_screenshot OUT.png [COMMAND_INDEX]

#include "window/application.h"
#include "window/selectorbox.h"
#include "window/unit1.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: tvarolab_screenshot OUT.png [COMMAND_INDEX]\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const int command = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : -1;

    const auto form = window::createMainForm();
    form->show();
    if (command >= 0) {
        form->ComboBox(1)->setCurrentIndex(command);
        Q_EMIT form->ComboBox(1)->activated(command);
    }
    int status = 1;
    QTimer::singleShot(1500, &app, [&] {
        const QRect frame = form->frameGeometry();
        const QPixmap shot =
            form->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        status = shot.save(out) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
