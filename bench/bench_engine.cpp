// The engine's update pass alone, on the standard library alone, so that the same source times
// it natively and as WebAssembly (build/wasm-engine/bench_engine.js, run with node): the states
// of bench_lesson's engine figures.
#include "lesson/lesson.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

void timePasses(const char *what, lesson::Lesson &engine, lesson::Choices choices)
{
    constexpr int Samples = 3000;
    std::vector<double> micros;
    micros.reserve(Samples);
    for (int i = 0; i < 2 * Samples; ++i) { // the first half warms up
        choices.positions[2] = 100 + i % 40;
        const auto start = std::chrono::steady_clock::now();
        engine.UpdateLesson(choices);
        const auto end = std::chrono::steady_clock::now();
        if (i >= Samples)
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    std::printf("%-44s median %8.1f us   p99 %8.1f us\n", what, micros[micros.size() / 2],
                micros[micros.size() * 99 / 100]);
}

} // namespace

int main()
{
    lesson::Lesson engine;
    lesson::Choices choices;
    using lesson::Selector;
    choices.selection(Selector::Command) = 2; // Rectangle
    choices.selection(Selector::PenColor) = 1;
    choices.selection(Selector::PenWidth) = 1;
    choices.selection(Selector::BrushColor) = 3;
    timePasses("update pass, engine alone (rectangle)", engine, choices);
    choices.selection(Selector::Command) = 3; // Ellipse
    timePasses("update pass, engine alone (ellipse)", engine, choices);
    choices.selection(Selector::PenWidth) = 2; // the thick pen, 3 pixels
    timePasses("update pass, engine alone (wide-pen ellipse)", engine, choices);
    return 0;
}
