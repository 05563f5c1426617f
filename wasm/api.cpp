/*
 * Turns the plain numbers a JavaScript window passes into checked engine values, then runs lesson
 * passes and direct drawing on them. wholeNumber and colorNumber refuse any double that is not
 * whole or is out of range. selectorNumber and choicesOf build on wholeNumber, so a bad argument
 * comes back as a Refusable holding an error and no value. Engine::update sends every set of
 * choices through controlled() before UpdateLesson, then copies the view into a Pass. Drawing
 * checks a style before it changes the canvas.
 */
#include "wasm/api.h"

#include "lesson/form.h"
#include "lesson/text.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace api {

Refusable<int> wholeNumber(double value, std::u16string_view what)
{
    // The range test is negated, so it also catches NaN, because every comparison with NaN is
    // false. The trunc test catches fractions: 1.5 truncates to 1, which differs from 1.5, so the
    // value is refused.
    if (!(value >= double(INT_MIN) && value <= double(INT_MAX)) || std::trunc(value) != value)
        return Refusable<int>::refused(std::u16string(what) +
                                       u" musí být celé číslo od -2147483648 do 2147483647.");
    return {int(value), {}};
}

Refusable<lesson::Selector> selectorNumber(double value)
{
    const Refusable<int> index = wholeNumber(value, u"Číslo výběru");
    // A refused wholeNumber carries no value, and its message is passed on unchanged.
    if (!index.value)
        return Refusable<lesson::Selector>::refused(index.error);
    if (*index.value < 0 || *index.value >= lesson::SelectorCount)
        return Refusable<lesson::Selector>::refused(u"Výběr " + lesson::decimal(*index.value) +
                                                    u" neexistuje.");
    return {lesson::Selector(*index.value), {}};
}

Refusable<platform::TColor> colorNumber(double value)
{
    // These are the same NaN and fraction checks as in wholeNumber, applied to the colour's range
    // instead of int's.
    if (!(value >= 0 && value <= 4294967295.0) || std::trunc(value) != value)
        return Refusable<platform::TColor>::refused(
            u"Barva musí být celé číslo od 0 do 4294967295.");
    return {platform::TColor(value), {}};
}

Refusable<lesson::Choices> choicesOf(const std::array<double, 4> &positions,
                                     const std::array<double, lesson::SelectorCount> &selections,
                                     std::u16string edit2)
{
    lesson::Choices choices;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // A NaN would pass through std::round and std::clamp unchanged, and converting NaN to int
        // is undefined behaviour. That is why it is refused here.
        if (std::isnan(positions[i]))
            return Refusable<lesson::Choices>::refused(u"Poloha posuvníku " +
                                                       std::u16string(lesson::sliderRows[i].name) +
                                                       u" není číslo.");
        // Example: 12.5 rounds to 13, -3 clamps to 0, and +Infinity clamps to the row's maximum.
        choices.positions[i] =
            int(std::clamp(std::round(positions[i]), 0.0, double(lesson::sliderRows[i].maximum)));
    }
    for (std::size_t i = 0; i < selections.size(); ++i) {
        const Refusable<int> selection =
            wholeNumber(selections[i], u"Výběr v ComboBox" + lesson::decimal(int(i) + 1));
        if (!selection.value)
            return Refusable<lesson::Choices>::refused(selection.error);
        // Only wholeness is checked here. A selection beyond its selector's items is kept, and
        // controlled() later turns it into -1.
        choices.selections[i] = *selection.value;
    }
    choices.edit2 = std::move(edit2);
    return {std::move(choices), {}};
}

lesson::Choices controlled(lesson::Choices choices, std::size_t fontItems)
{
    // Positions are clamped again because update() can receive Choices that did not come through
    // choicesOf.
    for (std::size_t i = 0; i < choices.positions.size(); ++i)
        choices.positions[i] = std::clamp(choices.positions[i], 0, lesson::sliderRows[i].maximum);
    for (std::size_t i = 0; i < choices.selections.size(); ++i) {
        const auto selector = lesson::Selector(i);
        // The font selector's item count comes from the caller, since its items are the engine's
        // m_fontItems list rather than a fixed item table.
        const std::size_t items = selector == lesson::Selector::FontName
                                      ? fontItems
                                      : lesson::itemTextsOf(selector).size();
        int &selection = choices.selections[i];
        // The negative test comes before the size_t cast, so -1 cannot wrap to a huge value.
        // Example: with 5 items, a selection of 5 becomes -1.
        if (selection < 0 || std::size_t(selection) >= items)
            selection = -1;
    }
    for (std::u16string *text : {&choices.fontItemText, &choices.edit2})
        if (text->size() > EditMaxLength)
            text->resize(EditMaxLength);
    return choices;
}

Engine::Engine(const platform::TextSystem *text)
    : m_lesson(text)
    , m_fontItems(m_lesson.fontItemTexts())
{}

Pass Engine::update(const lesson::Choices &choices)
{
    lesson::Choices safe = controlled(choices, m_fontItems.size());
    // The font selector's text is its item's: a window cannot name a font it does not list.
    const int font = safe.selection(lesson::Selector::FontName);
    // controlled() has left font either at -1 or below m_fontItems.size(), so this lookup stays in
    // range.
    safe.fontItemText = font < 0 ? std::u16string() : m_fontItems[std::size_t(font)];
    lesson::LessonView view = m_lesson.UpdateLesson(safe);
    return {
        .coordinateLabels = {view.coordinateLabels.begin(), view.coordinateLabels.end()},
        .lineLabelsVisible = view.lineLabelsVisible,
        .label14 = std::move(view.label14),
        .label15 = std::move(view.label15),
        .edit1 = std::move(view.edit1),
        .edit2 = std::move(view.edit2),
        .memo1 = view.memo1.lines(),
        .memo2 = view.memo2.lines(),
    };
}

std::vector<lesson::ProjectFile> Engine::project() const
{
    // The procedure is rebuilt from listing() on every call, so it follows the last pass.
    return lesson::lazarusProject(lesson::pascalProcedure(listing()));
}

int Engine::projectCommentedLines() const
{
    return lesson::pascalProcedure(listing()).commentedLines;
}

Refusable<int> navigate(int selection, int step)
{
    // Valid steps run from 0 to Step::Forward. A selection outside the command items is treated as
    // nothing chosen, -1, before navigating.
    if (step < 0 || step > int(lesson::Step::Forward))
        return Refusable<int>::refused(u"Navigace nezná krok " + lesson::decimal(step) + u".");
    const int commands = int(lesson::itemTextsOf(lesson::Selector::Command).size());
    if (selection < 0 || selection >= commands)
        selection = -1;
    return {lesson::navigate(selection, lesson::Step(step)), {}};
}

namespace {

// Beyond this a pen's round tip alone would take more memory than any picture is worth.
constexpr int MaxPenWidth = 1000;

} // namespace

Refusable<bool> Drawing::setPen(platform::TColor color, int style, int width)
{
    // The style must lie between 0 and psClear. A refused call returns before the pen is touched,
    // so the pen stays as it was.
    if (style < 0 || style > int(platform::PenStyle::psClear))
        return Refusable<bool>::refused(u"Pero nezná styl " + lesson::decimal(style) + u".");
    if (width > MaxPenWidth)
        return Refusable<bool>::refused(u"Šířka pera " + lesson::decimal(width) +
                                        u" je větší než " + lesson::decimal(MaxPenWidth) + u".");
    // All three pen fields are replaced together, and only after both checks have passed.
    m_canvas.pen = {color, platform::PenStyle(style), width};
    return {true, {}};
}

Refusable<bool> Drawing::setBrush(platform::TColor color, int style)
{
    if (style < 0 || style > int(platform::BrushStyle::bsDiagCross))
        return Refusable<bool>::refused(u"Štětec nezná styl " + lesson::decimal(style) + u".");
    // The colour first: on a clear brush it would turn a hatch solid.
    m_canvas.brush.setColor(color);
    m_canvas.brush.setStyle(platform::BrushStyle(style));
    return {true, {}};
}

} // namespace api
