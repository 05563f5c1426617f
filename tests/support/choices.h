#pragma once

// The student's choices as a test states them: the selectors picked, the sliders' positions.

#include "lesson/lesson.h"

#include <array>
#include <initializer_list>
#include <utility>

inline lesson::Choices choose(std::initializer_list<std::pair<lesson::Selector, int>> picks,
                              std::array<int, 4> positions = {10, 10, 140, 240})
{
    lesson::Choices choices;
    choices.positions = positions;
    for (const auto &[selector, index] : picks)
        choices.selection(selector) = index;
    return choices;
}
