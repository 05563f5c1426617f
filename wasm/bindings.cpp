// The engine's JavaScript API: one registration of the plain calls of api.h. A refused call
// throws a RangeError before the engine is touched; pixels are handed over as a view of the
// engine's own memory, valid until the next call into the engine (a call may grow the memory,
// which detaches every view of it).

#include "wasm/api.h"

#include "lesson/form.h"
#include "lesson/scheme.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

using namespace emscripten;

namespace {

// A refused call returns its RangeError, which api.js throws once the call is back in
// JavaScript: thrown from here, it would skip the destructors of the frames on the way.
val refusal(const std::u16string &error)
{
    return val::global("RangeError").new_(error);
}

// Calls call with the checked arguments' values, or returns the first one's refusal.
template <typename Call, typename... T>
val checked(Call &&call, const api::Refusable<T> &...arguments)
{
    const std::u16string *error = nullptr;
    ((error = error || arguments.value ? error : &arguments.error), ...);
    if (error)
        return refusal(*error);
    return call(*arguments.value...);
}

// The choices as JavaScript hands them over: numbers are doubles until checked.
struct Choices
{
    std::array<double, 4> positions;
    std::array<double, lesson::SelectorCount> selections;
    std::u16string edit2;
};

// Texts cross into JavaScript packed into one buffer of UTF-16 code units, which api.js unpacks
// with a few slices: one crossing instead of one (with a copy) per text. Each text is its length
// in two units, high then low, and its units; a text left out is the length 0xFFFFFFFF. A list is
// its count, likewise, then its texts. The view is valid until the next call.
class Packed
{
public:
    Packed &text(std::u16string_view text)
    {
        number(std::uint32_t(text.size()));
        m_units.append(text);
        return *this;
    }
    Packed &text(const std::optional<std::u16string> &text)
    {
        return text ? this->text(std::u16string_view(*text)) : number(LeftOut);
    }
    template <typename Text> Packed &texts(const std::vector<Text> &texts)
    {
        number(std::uint32_t(texts.size()));
        for (const Text &text : texts)
            this->text(std::u16string_view(text));
        return *this;
    }
    Packed &number(std::uint32_t value)
    {
        m_units.push_back(char16_t(value >> 16));
        m_units.push_back(char16_t(value & 0xFFFF));
        return *this;
    }
    val view() const
    {
        return val(typed_memory_view(m_units.size(),
                                     reinterpret_cast<const std::uint16_t *>(m_units.data())));
    }

    static Packed &reused()
    {
        static Packed packed; // one module, one thread: each call unpacks it before the next
        packed.m_units.clear();
        return packed;
    }

private:
    static constexpr std::uint32_t LeftOut = 0xFFFFFFFF;
    std::u16string m_units;
};

template <typename Text> val texts(const std::vector<Text> &lines)
{
    return Packed::reused().texts(lines).view();
}

val pixelsOf(const platform::Bitmap &bitmap)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(bitmap.data());
    return val(typed_memory_view(std::size_t(bitmap.height()) * std::size_t(bitmap.bytesPerLine()),
                                 bytes));
}

// The pass's fields in the order api.js reads them.
val passOf(const api::Pass &pass)
{
    return Packed::reused()
        .number(pass.lineLabelsVisible)
        .texts(pass.coordinateLabels)
        .text(pass.label14)
        .text(pass.label15)
        .text(pass.edit1)
        .text(pass.edit2)
        .texts(pass.memo1)
        .texts(pass.memo2)
        .view();
}

val update(api::Engine &engine, const Choices &choices)
{
    return checked([&](const lesson::Choices &valid) { return passOf(engine.update(valid)); },
                   api::choicesOf(choices.positions, choices.selections, choices.edit2));
}

val navigate(double selection, double step)
{
    return checked(
        [](int s, int t) {
            return checked([](int next) { return val(next); }, api::navigate(s, t));
        },
        api::wholeNumber(selection, u"Výběr příkazu"), api::wholeNumber(step, u"Krok navigace"));
}

val setPen(api::Drawing &d, double color, double style, double width)
{
    return checked(
        [&](platform::TColor c, int s, int w) {
            return checked([](bool) { return val::undefined(); }, d.setPen(c, s, w));
        },
        api::colorNumber(color), api::wholeNumber(style, u"Styl pera"),
        api::wholeNumber(width, u"Šířka pera"));
}

val setBrush(api::Drawing &d, double color, double style)
{
    return checked(
        [&](platform::TColor c, int s) {
            return checked([](bool) { return val::undefined(); }, d.setBrush(c, s));
        },
        api::colorNumber(color), api::wholeNumber(style, u"Styl štětce"));
}

val fill(api::Drawing &d, double color)
{
    return checked(
        [&](platform::TColor c) {
            d.fill(c);
            return val::undefined();
        },
        api::colorNumber(color));
}

// A call with a point, or two: every coordinate a whole number.
template <void (api::Drawing::*Draw)(int, int)> val atPoint(api::Drawing &d, double x, double y)
{
    return checked(
        [&](int px, int py) {
            (d.*Draw)(px, py);
            return val::undefined();
        },
        api::wholeNumber(x, u"Souřadnice x"), api::wholeNumber(y, u"Souřadnice y"));
}

template <void (api::Drawing::*Draw)(int, int, int, int)>
val inBox(api::Drawing &d, double x1, double y1, double x2, double y2)
{
    return checked(
        [&](int a, int b, int c, int e) {
            (d.*Draw)(a, b, c, e);
            return val::undefined();
        },
        api::wholeNumber(x1, u"Souřadnice x1"), api::wholeNumber(y1, u"Souřadnice y1"),
        api::wholeNumber(x2, u"Souřadnice x2"), api::wholeNumber(y2, u"Souřadnice y2"));
}

val setPixel(api::Drawing &d, double x, double y, double color)
{
    return checked(
        [&](int px, int py, platform::TColor c) {
            d.setPixel(px, py, c);
            return val::undefined();
        },
        api::wholeNumber(x, u"Souřadnice x"), api::wholeNumber(y, u"Souřadnice y"),
        api::colorNumber(color));
}

val pixel(const api::Drawing &d, double x, double y)
{
    return checked([&](int px, int py) { return val(d.pixel(px, py)); },
                   api::wholeNumber(x, u"Souřadnice x"), api::wholeNumber(y, u"Souřadnice y"));
}

val project(const api::Engine &engine)
{
    val files = val::array();
    for (const lesson::ProjectFile &file : engine.project()) {
        val entry = val::object();
        entry.set("name", file.name);
        entry.set("contents", file.contents); // a string; the file holds it as UTF-8
        files.call<void>("push", entry);
    }
    return files;
}

struct Cell
{
    int x;
    std::u16string character;
    int shade; // -1: the window font's own colour
};

Cell bannerStep(lesson::Banner &banner)
{
    const lesson::BannerCell cell = banner.BannerStep();
    return {cell.x, std::u16string(1, cell.character), cell.shade ? int(*cell.shade) : -1};
}

struct Action
{
    int step;
    int button;
};

val setUpActions()
{
    val actions = val::array();
    for (const lesson::SetUpAction &action : lesson::setUpActions())
        actions.call<void>("push", Action{int(action.step), action.button});
    return actions;
}

val itemTexts(double selector)
{
    return checked([](lesson::Selector s) { return texts(lesson::itemTextsOf(s)); },
                   api::selectorNumber(selector));
}

val prompt(double selector)
{
    return checked([](lesson::Selector s) { return val(std::u16string(lesson::promptOf(s))); },
                   api::selectorNumber(selector));
}

val readableBlue(double background)
{
    return checked([](platform::TColor c) { return val(lesson::readableBlue(c)); },
                   api::colorNumber(background));
}

val everyShadeReadsOn(double background)
{
    return checked([](platform::TColor c) { return val(lesson::everyShadeReadsOn(c)); },
                   api::colorNumber(background));
}

} // namespace

EMSCRIPTEN_BINDINGS(tvarolab)
{
    value_array<std::array<double, 4>>("Positions")
        .element(emscripten::index<0>())
        .element(emscripten::index<1>())
        .element(emscripten::index<2>())
        .element(emscripten::index<3>());
    value_array<std::array<double, lesson::SelectorCount>>("Selections")
        .element(emscripten::index<0>())
        .element(emscripten::index<1>())
        .element(emscripten::index<2>())
        .element(emscripten::index<3>())
        .element(emscripten::index<4>())
        .element(emscripten::index<5>())
        .element(emscripten::index<6>())
        .element(emscripten::index<7>())
        .element(emscripten::index<8>())
        .element(emscripten::index<9>());
    value_object<Choices>("Choices")
        .field("positions", &Choices::positions)
        .field("selections", &Choices::selections)
        .field("edit2", &Choices::edit2);
    value_object<Cell>("BannerCell")
        .field("x", &Cell::x)
        .field("character", &Cell::character)
        .field("shade", &Cell::shade);
    value_object<Action>("SetUpAction")
        .field("step", &Action::step)
        .field("button", &Action::button);

    class_<api::Engine>("Engine")
        .constructor<>()
        .function("update", &update)
        .function("clearDrawingArea", &api::Engine::clearDrawingArea)
        .function("pixels",
                  optional_override([](const api::Engine &e) { return pixelsOf(e.picture()); }))
        .function("listing",
                  optional_override([](const api::Engine &e) { return texts(e.listing()); }))
        .function("fontItems",
                  optional_override([](const api::Engine &e) { return texts(e.fontItems()); }))
        .function("project", &project)
        .function("projectCommentedLines", &api::Engine::projectCommentedLines);

    function("navigate", &navigate);
    class_<lesson::Banner>("Banner")
        .constructor<>()
        .function("step", &bannerStep)
        .function("position", &lesson::Banner::position);
    function("setUpActions", &setUpActions);
    function("itemTexts", &itemTexts);
    function("prompt", &prompt);
    function("readableBlue", &readableBlue);
    function("everyShadeReadsOn", &everyShadeReadsOn);

    class_<api::Drawing>("Drawing")
        .constructor<>()
        .function("setPen", &setPen)
        .function("setBrush", &setBrush)
        .function("fill", &fill)
        .function("moveTo", &atPoint<&api::Drawing::moveTo>)
        .function("lineTo", &atPoint<&api::Drawing::lineTo>)
        .function("rectangle", &inBox<&api::Drawing::rectangle>)
        .function("ellipse", &inBox<&api::Drawing::ellipse>)
        .function("setPixel", &setPixel)
        .function("pixel", &pixel)
        .function("pixels",
                  optional_override([](const api::Drawing &d) { return pixelsOf(d.picture()); }));
}
