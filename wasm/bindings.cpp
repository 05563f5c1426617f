// The engine's JavaScript API: one registration of the plain calls of api.h. A refused call
// throws a RangeError before the engine is touched; pixels are handed over as a view of the
// engine's own memory, valid until the next call that draws.

#include "wasm/api.h"

#include "lesson/form.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

using namespace emscripten;

namespace {

template <typename T> T valueOr(api::Refusable<T> result)
{
    if (!result.value)
        val::global("RangeError").new_(result.error).throw_();
    return *result.value;
}

val texts(const std::vector<std::u16string> &lines)
{
    val array = val::array();
    for (const std::u16string &line : lines)
        array.call<void>("push", line);
    return array;
}

val textOrNull(const std::optional<std::u16string> &text)
{
    return text ? val(*text) : val::null();
}

val pixelsOf(const platform::Bitmap &bitmap)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(bitmap.data());
    return val(typed_memory_view(std::size_t(bitmap.height()) * std::size_t(bitmap.bytesPerLine()),
                                 bytes));
}

val update(api::Engine &engine, const lesson::Choices &choices)
{
    const api::Pass pass = engine.update(choices);
    val result = val::object();
    result.set("coordinateLabels", texts(pass.coordinateLabels));
    result.set("lineLabelsVisible", pass.lineLabelsVisible);
    result.set("label14", textOrNull(pass.label14));
    result.set("label15", textOrNull(pass.label15));
    result.set("edit1", textOrNull(pass.edit1));
    result.set("edit2", textOrNull(pass.edit2));
    result.set("memo1", texts(pass.memo1));
    result.set("memo2", texts(pass.memo2));
    return result;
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

} // namespace

EMSCRIPTEN_BINDINGS(tvarolab)
{
    value_array<std::array<int, 4>>("Positions")
        .element(emscripten::index<0>())
        .element(emscripten::index<1>())
        .element(emscripten::index<2>())
        .element(emscripten::index<3>());
    value_array<lesson::Selections>("Selections")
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
    value_object<lesson::Choices>("Choices")
        .field("positions", &lesson::Choices::positions)
        .field("selections", &lesson::Choices::selections)
        .field("edit2", &lesson::Choices::edit2);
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

    function("navigate", optional_override([](int selection, int step) {
                 return valueOr(api::navigate(selection, step));
             }));
    class_<lesson::Banner>("Banner")
        .constructor<>()
        .function("step", &bannerStep)
        .function("position", &lesson::Banner::position);
    function("setUpActions", &setUpActions);

    class_<api::Drawing>("Drawing")
        .constructor<>()
        .function("setPen",
                  optional_override([](api::Drawing &d, platform::TColor color, int style,
                                       int width) { valueOr(d.setPen(color, style, width)); }))
        .function("setBrush",
                  optional_override([](api::Drawing &d, platform::TColor color, int style) {
                      valueOr(d.setBrush(color, style));
                  }))
        .function("fill", &api::Drawing::fill)
        .function("moveTo", &api::Drawing::moveTo)
        .function("lineTo", &api::Drawing::lineTo)
        .function("rectangle", &api::Drawing::rectangle)
        .function("ellipse", &api::Drawing::ellipse)
        .function("setPixel", &api::Drawing::setPixel)
        .function("pixel", &api::Drawing::pixel)
        .function("pixels",
                  optional_override([](const api::Drawing &d) { return pixelsOf(d.picture()); }));
}
