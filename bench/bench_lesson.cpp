// Times one update pass, through the real window (a slider step, with every
// widget written back) and through the engine alone, and measures the memory
// of an hour of banner ticks and of the drawing area's aids toggled all day.
//
//   QT_QPA_PLATFORM=offscreen bench_lesson [RESOURCE_DIR]

#include "lesson/lesson.h"
#include "procstatus.h"
#include "window/application.h"
#include "window/selectorbox.h"
#include "window/unit1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSlider>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Figures
{
    double median;
    double p99;
};

Figures timeEach(int samples, const std::function<void(int)> &step)
{
    std::vector<double> micros;
    micros.reserve(std::size_t(samples));
    for (int i = 0; i < samples; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step(i);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[micros.size() * 99 / 100]};
}

void report(const char *what, Figures figures)
{
    std::printf("%-44s median %8.1f us   p99 %8.1f us\n", what, figures.median, figures.p99);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QDir::setCurrent(argc > 1 ? QString::fromLocal8Bit(argv[1])
                              : QStringLiteral(TVAROLAB_RESOURCES));
    const auto form = window::createMainForm();
    form->show();
    QApplication::processEvents();

    // A typical lesson state: a filled rectangle with a chosen pen and brush.
    const std::pair<int, int> picks[] = {{1, 2}, {2, 1}, {4, 1}, {5, 3}};
    for (const auto &[box, index] : picks) {
        form->ComboBox(box)->setCurrentIndex(index);
        Q_EMIT form->ComboBox(box)->activated(index);
    }
    auto *slider = form->findChild<QSlider *>(QStringLiteral("TrackBar4"));
    const int samples = 3000;
    report("slider step through the window (rectangle)", timeEach(samples, [&](int i) {
               slider->setValue(100 + i % 40);
               QApplication::processEvents(); // the repaint it schedules
           }));

    report("slider step, pass only (no repaint)",
           timeEach(samples, [&](int i) { slider->setValue(100 + i % 40); }));
    QApplication::processEvents();

    lesson::Lesson engine;
    lesson::Choices choices;
    for (const auto &[box, index] : picks)
        choices.selections[std::size_t(box - 1)] = index;
    report("update pass, engine alone (rectangle)", timeEach(samples, [&](int i) {
               choices.positions[2] = 100 + i % 40;
               engine.UpdateLesson(choices);
           }));
    choices.selections[0] = 3;
    report("update pass, engine alone (ellipse)", timeEach(samples, [&](int i) {
               choices.positions[2] = 100 + i % 40;
               engine.UpdateLesson(choices);
           }));
    choices.selections[3] = 2; // the thick pen, 3 pixels
    report("update pass, engine alone (wide-pen ellipse)", timeEach(samples, [&](int i) {
               choices.positions[2] = 100 + i % 40;
               engine.UpdateLesson(choices);
           }));

    // Memory over a long day: slider steps that rewrite a line of the task panel each time.
    std::printf("update passes: resident memory after");
    for (int pass = 1; pass <= 100000; ++pass) {
        slider->setValue(100 + pass % 40);
        if (pass % 1000 == 0)
            QApplication::processEvents();
        if (pass == 1000 || pass == 100000)
            std::printf(" %d passes %ld kB%s", pass, statusKilobytes("VmRSS"),
                        pass < 100000 ? "," : "\n");
    }

    // As the timer runs it: each tick's cell is painted before the next tick.
    std::printf("banner: resident memory after");
    for (int tick = 1; tick <= 36000; ++tick) {
        form->Timer1Timer();
        QApplication::processEvents();
        if (tick == 100 || tick == 3600 || tick == 18000 || tick == 36000)
            std::printf(" %d ticks %ld kB%s", tick, statusKilobytes("VmRSS"),
                        tick < 36000 ? "," : "\n");
    }
    // The picture menu's points and grid toggled on and off, each state painted, with a pass
    // between every few toggles so that the marks move.
    auto *image = form->findChild<QWidget *>(QStringLiteral("Image1"));
    auto *points = image->findChild<QAction *>(QStringLiteral("ShowPoints"));
    auto *grid = image->findChild<QAction *>(QStringLiteral("ShowGrid"));
    std::printf("aids: resident memory after");
    for (int toggle = 1; toggle <= 20000; ++toggle) {
        (toggle % 2 ? points : grid)->trigger();
        if (toggle % 4 == 0)
            slider->setValue(100 + toggle % 40);
        QApplication::processEvents();
        if (toggle == 100 || toggle == 2000 || toggle == 20000)
            std::printf(" %d toggles %ld kB%s", toggle, statusKilobytes("VmRSS"),
                        toggle < 20000 ? "," : "\n");
    }
    report("aids toggle through the window, repainted", timeEach(samples, [&](int i) {
               (i % 2 ? points : grid)->trigger();
               QApplication::processEvents();
           }));
    return 0;
}
