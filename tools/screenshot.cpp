// Makes a picture of the lesson window for the README: starts the real
// window, picks items as a student would, and saves what the screen shows of it.
//
//   tvarolab_screenshot OUT.png [SELECTOR=INDEX ...]    e.g. 1=3 2=2 5=4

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
        std::fputs("usage: tvarolab_screenshot OUT.png [SELECTOR=INDEX ...]\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);

    const auto form = window::createMainForm();
    form->show();
    for (int i = 2; i < argc; ++i) {
        const QStringList pick = QString::fromLocal8Bit(argv[i]).split(u'=');
        const int box = pick.value(0).toInt(), index = pick.value(1).toInt();
        if (pick.size() != 2 || box < 1 || box > 10) {
            std::fprintf(stderr, "bad pick %s\n", argv[i]);
            return 2;
        }
        form->ComboBox(box)->setCurrentIndex(index);
        Q_EMIT form->ComboBox(box)->activated(index);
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
