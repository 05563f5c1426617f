#pragma once

// The engine as a window written in another language calls it: plain values in and out, and
// every argument checked first, so that no call can break the engine. An argument the desktop's
// controls would clamp is clamped the same way; any other bad one is refused with a message and
// changes nothing. The WebAssembly bindings register exactly this; the fuzzer drives it natively.

#include "lesson/lazarusproject.h"
#include "lesson/lesson.h"
#include "lesson/navigation.h"
#include "platform/canvas.h"

#include <optional>
#include <string>
#include <vector>

namespace api {

// A call's result, or why the call was refused.
template <typename T> struct Refusable
{
    std::optional<T> value;
    std::u16string error;

    static Refusable refused(std::u16string why) { return {std::nullopt, std::move(why)}; }
};

// What one pass writes back; a text left out (nothing) keeps what the control shows.
struct Pass
{
    std::vector<std::u16string> coordinateLabels; // Label10 .. Label13
    bool lineLabelsVisible = false;               // Label14, Label15
    std::optional<std::u16string> label14;
    std::optional<std::u16string> label15;
    std::optional<std::u16string> edit1;
    std::optional<std::u16string> edit2;
    std::vector<std::u16string> memo1;
    std::vector<std::u16string> memo2;
};

// The most characters an edit field holds; a longer text is cut, as the field cuts what is
// pasted into it.
inline constexpr std::size_t EditMaxLength = 32767;

// JavaScript's numbers are doubles. A count, an index or a coordinate must be a whole number
// within int's range; anything else (NaN, Infinity, 1.5, 2^31) is refused, with what in the
// message.
Refusable<int> wholeNumber(double value, std::u16string_view what);
// A selector (ComboBox1 .. ComboBox10) by its number from 0.
Refusable<lesson::Selector> selectorNumber(double value);
// A colour: a whole number from 0 to 2^32 - 1.
Refusable<platform::TColor> colorNumber(double value);

// The choices from JavaScript's numbers: a slider position rounds to the nearest whole number
// and clamps to the slider's range, as a slider snaps; NaN is refused. A selection must be a
// whole number (one outside the selector's items chooses nothing).
Refusable<lesson::Choices> choicesOf(const std::array<double, 4> &positions,
                                     const std::array<double, lesson::SelectorCount> &selections,
                                     std::u16string edit2);

// The choices as the desktop's controls would hold them: each position within its slider's
// range, a selection outside its selector's items as nothing chosen, the texts cut to an edit
// field's length. fontItems are the font selector's items.
lesson::Choices controlled(lesson::Choices choices, std::size_t fontItems);

class Engine
{
public:
    explicit Engine(const platform::TextSystem *text = nullptr);

    // The pass over the choices as controlled() makes them; the font selector's text is its
    // item's, whatever the choices say.
    Pass update(const lesson::Choices &choices);
    void clearDrawingArea() { m_lesson.clearDrawingArea(); }
    const platform::Bitmap &picture() const { return m_lesson.canvas().bitmap(); }
    std::vector<std::u16string> listing() const { return m_lesson.listing().lines(); }
    const std::vector<std::u16string> &fontItems() const { return m_fontItems; }
    const lesson::Lesson &lesson() const { return m_lesson; }
    // The Lazarus project of the listing as the last pass wrote it.
    std::vector<lesson::ProjectFile> project() const;
    // How many lines of that procedure are typed text kept as comments.
    int projectCommentedLines() const;

private:
    lesson::Lesson m_lesson;
    std::vector<std::u16string> m_fontItems;
};

// The command selection after a navigation button: step 0 to the start, 1 back, 2 forward.
Refusable<int> navigate(int selection, int step);

// A canvas to draw on directly, with the platform's rules.
class Drawing
{
public:
    Refusable<bool> setPen(platform::TColor color, int style, int width);
    Refusable<bool> setBrush(platform::TColor color, int style);
    void fill(platform::TColor color) { m_canvas.bitmap().fill(color); }
    void moveTo(int x, int y) { m_canvas.MoveTo(x, y); }
    void lineTo(int x, int y) { m_canvas.LineTo(x, y); }
    void rectangle(int x1, int y1, int x2, int y2) { m_canvas.Rectangle(x1, y1, x2, y2); }
    void ellipse(int x1, int y1, int x2, int y2) { m_canvas.Ellipse(x1, y1, x2, y2); }
    void setPixel(int x, int y, platform::TColor color) { m_canvas.Pixels(x, y, color); }
    platform::TColor pixel(int x, int y) const { return m_canvas.Pixels(x, y); }
    platform::Point penPos() const { return m_canvas.penPos(); }
    const platform::Bitmap &picture() const { return m_canvas.bitmap(); }

private:
    platform::Canvas m_canvas;
};

} // namespace api
