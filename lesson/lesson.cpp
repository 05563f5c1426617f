/*
 * Runs one pass of the lesson. UpdateLesson reads the choices, resets pen and brush, and clears
 * the drawing area. It then applies the chosen properties and builds the property lines. Next it
 * runs the command, which fills Edit1 and Edit2 and draws. Last it builds the command line and
 * writes Memo1. The canvas font, FontName, the pixel colour, the coordinates, the command and the
 * code lines outlive the pass, so listing() and drawCommand can repeat the last pass's output
 * later.
 */
#include "lesson/lesson.h"

#include "lesson/text.h"
#include "platform/random.h"

using namespace platform;

namespace lesson {

LessonView Lesson::UpdateLesson(const Choices &choices)
{
    // An empty command leaves Edit1, Edit2 and the line labels untouched.
    const std::optional<Command> command =
        valueAt(commandItems, choices.selection(Selector::Command));
    LessonView view;
    WriteComment(view.memo2, command);
    // Reset on every pass; only the line command shows the labels again.
    view.lineLabelsVisible = false;

    // Pen and brush go back to black, solid, width 1 and white on every pass, while the font keeps
    // what earlier passes set.
    m_canvas.pen = Pen{clBlack, PenStyle::psSolid, 1};
    m_canvas.brush.setColor(clWhite);
    m_canvas.brush.setStyle(BrushStyle::bsSolid);

    // Kept in members so that drawCommand and positions() can give them back after the pass.
    X0 = choices.positions[0];
    Y0 = choices.positions[1];
    X1 = choices.positions[2];
    Y1 = choices.positions[3];
    view.coordinateLabels = {u"X0 = " + decimal(X0), u"Y0 = " + decimal(Y0), u"X1 = " + decimal(X1),
                             u"Y1 = " + decimal(Y1)};

    clearDrawingArea(); // whatever earlier passes drew is gone

    applyProperties(choices);
    // Runs after applyProperties, which sets the FontName it reads.
    BuildPropertyLines(m_codeLines, choices.selections, FontName);
    std::u16string cursorMove;
    // Must be set before runCommand, whose drawCommand call reads m_command.
    m_command = command;
    if (command)
        cursorMove = runCommand(*command, view);
    // Edit2 as the command step left it: with no command chosen, as it was.
    BuildCommandLine(m_codeLines, cursorMove, view.edit2.value_or(choices.edit2));
    // Written from the stored code lines, the same way listing() rebuilds them.
    WriteListing(view.memo1, m_codeLines, FontName);
    return view;
}

MemoLines Lesson::listing() const
{
    // Rebuilt from m_codeLines, task text included, so edits made in the memo itself are not
    // reflected.
    MemoLines memo1;
    WriteListing(memo1, m_codeLines, FontName);
    return memo1;
}

void Lesson::clearDrawingArea()
{
    m_canvas.Rectangle(0, 0, m_canvas.width(), m_canvas.height());
}

void Lesson::applyProperties(const Choices &choices)
{
    // The order matters: the brush colour comes after the brush style, so a
    // clear style with a chosen colour ends up as a solid brush of that colour.
    if (const auto style = valueAt(brushStyleItems, choices.selection(Selector::BrushStyle)))
        m_canvas.brush.setStyle(*style);
    // The font is never reset, so style changes accumulate from pass to pass.
    if (const auto change = valueAt(fontStyleItems, choices.selection(Selector::FontStyle))) {
        const FontStyles current = m_canvas.font.style();
        m_canvas.font.setStyle(change->add ? current | change->flag : current & ~change->flag);
    }
    if (const auto color = valueAt(fontColorItems, choices.selection(Selector::FontColor)))
        m_canvas.font.setColor(*color);
    if (const auto size = valueAt(fontSizeItems, choices.selection(Selector::FontSize)))
        m_canvas.font.setSize(*size);
    // An empty FontName when no font is chosen; WriteListing then leaves out the font name line.
    FontName = choices.selection(Selector::FontName) >= 0 ? choices.fontItemText : std::u16string();
    m_canvas.font.setName(FontName);
    if (const auto color = valueAt(brushColorItems, choices.selection(Selector::BrushColor)))
        m_canvas.brush.setColor(*color);
    if (const auto color = valueAt(penColorItems, choices.selection(Selector::PenColor)))
        m_canvas.pen.Color = *color;
    if (const auto style = valueAt(penStyleItems, choices.selection(Selector::PenStyle)))
        m_canvas.pen.Style = *style;
    if (const auto width = valueAt(penWidthItems, choices.selection(Selector::PenWidth)))
        m_canvas.pen.Width = *width;
}

namespace {

// Numbers joined by commas, as the concrete forms write them: "10,10,140,240".
std::u16string numbers(std::initializer_list<int> values)
{
    // An empty list gives an empty string.
    std::u16string text;
    for (const int value : values) {
        if (!text.empty())
            text += u',';
        text += decimal(value);
    }
    return text;
}

} // namespace

std::u16string Lesson::runCommand(Command command, LessonView &view)
{
    // Shared by the MoveTo command's Edit2, the line command's Label14 and its cursor move.
    const std::u16string moveTo = u"MoveTo (" + numbers({X0, Y0}) + u");";
    std::u16string cursorMove;
    switch (command) {
    case Command::MoveTo:
        view.edit1 = u"form1.image1.canvas.MoveTo (X0,Y0);";
        view.edit2 = u"form1.image1.canvas." + moveTo;
        break;
    case Command::LineTo:
        view.edit1 = u"form1.image1.canvas.LineTo (X1,Y1);";
        view.edit2 = u"form1.image1.canvas.LineTo (" + numbers({X1, Y1}) + u");";
        view.label14 = moveTo;
        view.label15 = u"LineTo (" + numbers({X1, Y1}) + u");";
        view.lineLabelsVisible = true;
        cursorMove = u"form1.image1.canvas." + moveTo;
        break;
    case Command::Rectangle:
        view.edit1 = u"form1.image1.canvas.rectangle (X0,Y0,X1,Y1);";
        view.edit2 = u"form1.image1.canvas.rectangle (" + numbers({X0, Y0, X1, Y1}) + u");";
        break;
    case Command::Ellipse:
        view.edit1 = u"form1.image1.canvas.ellipse (X0,Y0,X1,Y1);";
        view.edit2 = u"form1.image1.canvas.ellipse (" + numbers({X0, Y0, X1, Y1}) + u");";
        break;
    case Command::Pixel:
        // The colour is drawn before any text is written.
        R = Random(180);
        G = Random(100);
        B = Random(10);
        view.edit1 = u"form1.image1.canvas.pixels [X0,Y0]:=RGB(R,G,B);";
        view.edit2 = u"form1.image1.canvas.pixels [" + numbers({X0, Y0}) + u"]:=RGB(" +
                     numbers({R, G, B}) + u");";
        break;
    case Command::Text:
        view.edit1 = u"form1.image1.canvas.TextOut(X0,Y0,´text´)";
        view.edit2 = u"form1.image1.canvas.TextOut(" + numbers({X0, Y0}) + u",´text´);";
        break;
    }
    // Drawn with the pen, brush and font that applyProperties has just set.
    drawCommand(m_canvas);
    // Empty for every command but the line command.
    return cursorMove;
}

void Lesson::drawCommand(platform::Canvas &canvas) const
{
    // With no command from the last pass, nothing is drawn.
    if (!m_command)
        return;
    switch (*m_command) {
    case Command::MoveTo:
        canvas.MoveTo(X0, Y0);
        break;
    case Command::LineTo:
        // The line starts at X0,Y0, not wherever the pen was left.
        canvas.MoveTo(X0, Y0);
        canvas.LineTo(X1, Y1);
        break;
    case Command::Rectangle:
        canvas.Rectangle(X0, Y0, X1, Y1);
        break;
    case Command::Ellipse:
        canvas.Ellipse(X0, Y0, X1, Y1);
        break;
    case Command::Pixel:
        // Uses the colour drawn in the last pixel pass, so a replay repeats it.
        canvas.Pixels(X0, Y0, RGB(R, G, B));
        break;
    case Command::Text:
        canvas.TextOut(X0, Y0, TextOutText);
        break;
    }
}

std::vector<std::u16string> Lesson::fontItemTexts() const
{
    const platform::TextSystem *text = m_canvas.textSystem();
    // Without a text system the font list comes from no families.
    return lesson::fontItemTexts(text ? text->fontFamilies() : std::vector<std::u16string>());
}

} // namespace lesson
