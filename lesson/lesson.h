#pragma once

// The lesson engine: turns a snapshot of the student's choices into the
// picture and the texts the window shows. No widgets in here, so every
// behaviour can be driven from a table of cases.

#include "lesson/listing.h"
#include "lesson/options.h"
#include "platform/canvas.h"

#include <array>
#include <optional>
#include <string>

namespace lesson {

// What the text command writes.
inline constexpr std::u16string_view TextOutText = u"text";

// What the window reads from its controls before a pass.
struct Choices
{
    // The slider positions X0, Y0, X1, Y1 (TrackBar2 .. TrackBar5).
    std::array<int, 4> positions{10, 10, 140, 240};
    // ComboBox1 .. ComboBox10; -1 means nothing chosen.
    Selections selections = nothingChosen();
    // The text of the selected item of the font selector (ComboBox7).
    std::u16string fontItemText;
    // The current text of Edit2.
    std::u16string edit2;

    int &selection(Selector selector) { return selections[std::size_t(selector)]; }
    int selection(Selector selector) const { return selections[std::size_t(selector)]; }
};

// What one pass writes back. A text left empty (std::nullopt) keeps what the control shows.
struct LessonView
{
    std::array<std::u16string, 4> coordinateLabels; // Label10 .. Label13
    bool lineLabelsVisible = false;                 // Label14, Label15
    std::optional<std::u16string> label14;
    std::optional<std::u16string> label15;
    std::optional<std::u16string> edit1;
    std::optional<std::u16string> edit2;
    MemoLines memo1;
    MemoLines memo2;
};

class Lesson
{
public:
    // text puts TextOut's glyphs into the drawing area; without it the text command draws none.
    explicit Lesson(const platform::TextSystem *text = nullptr)
        : m_canvas(platform::Canvas::DefaultWidth, platform::Canvas::DefaultHeight, text)
    {}

    LessonView UpdateLesson(const Choices &choices);

    // A white drawing area in a frame, drawn with the current pen and brush: before the first
    // pass the surface's initial ones, within a pass the ones it has just reset.
    void clearDrawingArea();

    const platform::Canvas &canvas() const { return m_canvas; }
    // The font selector's items, from the fonts the text system knows.
    std::vector<std::u16string> fontItemTexts() const;
    // Memo1's lines as the last pass wrote them, whatever the student has typed into the memo
    // since.
    MemoLines listing() const;

    // The last pass's command, if one was chosen, and its coordinates X0, Y0, X1, Y1.
    std::optional<Command> command() const { return m_command; }
    std::array<int, 4> positions() const { return {X0, Y0, X1, Y1}; }
    // Draws the last pass's command again on canvas, with canvas's own pen, brush and font and
    // the pixel command's colour as the pass drew it: the pass's picture without the rest.
    void drawCommand(platform::Canvas &canvas) const;

    // State kept between passes.
    const std::u16string &fontName() const { return FontName; }
    int red() const { return R; }
    int green() const { return G; }
    int blue() const { return B; }

private:
    void applyProperties(const Choices &choices);
    // Draws the command and writes both of its forms. Returns the statement that the listing
    // puts before the command's own, if any: the line command's move of the cursor.
    std::u16string runCommand(Command command, LessonView &view);

    platform::Canvas m_canvas;
    std::optional<Command> m_command;
    std::u16string FontName;
    int R = 0;
    int G = 0;
    int B = 0;
    int X0 = 0;
    int Y0 = 0;
    int X1 = 0;
    int Y1 = 0;
    CodeLines m_codeLines;
};

} // namespace lesson
