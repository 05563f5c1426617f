// One start of a window program, for bench_startup: "lesson" opens the
// lesson window as the program does, "empty" an empty 800 x 600 QWidget,
// "label" the same with one line of text (which loads the font database).
// Once the window has been painted for the first time it prints its peak
// resident memory so far and quits.
//
//   QT_QPA_PLATFORM=offscreen bench_startup_probe lesson|empty|label [RESOURCE_DIR]

#include "procstatus.h"
#include "window/application.h"
#include "window/unit1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMetaObject>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Reports after the first paint of the window has finished.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::printf("painted %ld\n", statusKilobytes("VmHWM"));
                    std::fflush(stdout);
                    QApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    const bool lesson = argc > 1 && std::strcmp(argv[1], "lesson") == 0;
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    std::unique_ptr<QWidget> shown;
    if (lesson) {
        QDir::setCurrent(argc > 2 ? QString::fromLocal8Bit(argv[2])
                                  : QStringLiteral(TVAROLAB_RESOURCES));
        shown = window::createMainForm();
    } else {
        shown = std::make_unique<QWidget>();
        shown->resize(800, 600);
        if (argc > 1 && std::strcmp(argv[1], "label") == 0)
            new QLabel(QStringLiteral("Tvarolab"), shown.get());
    }
    shown->installEventFilter(&firstPaint);
    shown->show();
    return app.exec();
}
