#pragma once

// What the lesson shows about a command beyond its picture, the same in every window: the points
// it uses and the box it fills, a grid, a sentence on why nothing appeared, and the picture in
// words for a screen reader. Drawn over the view of the drawing area, never into its bitmap.

#include "lesson/lesson.h"
#include "platform/geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lesson {

// The picture's menu toggles them; both are off at the start of every run.
inline constexpr std::u16string_view ShowPointsCommand = u"Zobrazit body";
inline constexpr std::u16string_view ShowGridCommand = u"Zobrazit mřížku";

// Thin lines every GridStep pixels, stronger ones and numbers every GridMajorStep.
inline constexpr int GridStep = 10;
inline constexpr int GridMajorStep = 50;

// Columns left .. right-1 and rows top .. bottom-1, as the platform's boxes cover them.
struct Span
{
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Span &, const Span &) = default;
};

struct Mark
{
    platform::Point at;
    std::u16string_view label;
    friend bool operator==(const Mark &, const Mark &) = default;
};

// The geometry of the last pass's command.
struct Overlay
{
    std::vector<Mark> marks; // (X0, Y0) and (X1, Y1), for the commands that use them
    std::optional<Span> box; // Rectangle's and Ellipse's box
    std::optional<platform::Point> penAfter; // MoveTo and LineTo: where the next LineTo starts
    std::optional<Span> textCell;            // TextOut's cell
    friend bool operator==(const Overlay &, const Overlay &) = default;
};
Overlay overlayOf(const Lesson &lesson);

// Why the last pass left the drawing area exactly as cleared, though a command was chosen; nothing
// when something shows or no command is chosen.
std::optional<std::u16string> emptyReason(const Lesson &lesson);

// The picture in words: what the last pass drew, with its places, colours and styles.
std::u16string pictureDescription(const Lesson &lesson);

} // namespace lesson
