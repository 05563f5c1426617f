// The engine's JavaScript API: one registration of the plain calls of api.h. A refused call
// throws a RangeError before the engine is touched; pixels are handed over as a view of the
// engine's own memory, valid until the next call into the engine (a call may grow the memory,
// which detaches every view of it).

#include "wasm/api.h"

#include "lesson/aids.h"
#include "lesson/form.h"
#include "lesson/magnifier.h"
#include "lesson/menus.h"
#include "lesson/scheme.h"
#include "platform/bitmapfile.h"
#include "platform/random.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace emscripten;

namespace {

// A refused call returns its RangeError, which api.js throws once the call is back in
// JavaScript: thrown from here, it would skip the destructors of the frames on the way.
val refusal(const std::u16string &error)
{
    // new_ constructs the RangeError with the message as its one argument, and Embind turns the
    // UTF-16 text into a JavaScript string; the error object is returned as an ordinary value, not
    // thrown.
    return val::global("RangeError").new_(error);
}

// Calls call with the checked arguments' values, or returns the first one's refusal.
template <typename Call, typename... T>
val checked(Call &&call, const api::Refusable<T> &...arguments)
{
    // The fold below goes through the arguments left to right and keeps the first error it meets.
    // Once error is set it stays set, an argument that holds a value leaves it null, and one
    // without a value stores its own error. With wholeNumber(1.5, …) refused and a good second
    // argument, the first one's message comes back and call never runs.
    const std::u16string *error = nullptr;
    ((error = error || arguments.value ? error : &arguments.error), ...);
    if (error)
        return refusal(*error);
    // Reached only when every argument holds a value. call must return a val, which is why the
    // lambdas below return val::undefined() when they have nothing to give back.
    return call(*arguments.value...);
}

// The choices as JavaScript hands them over: numbers are doubles until checked.
struct Choices
{
    // Filled by Embind from the JavaScript object's "positions" and "selections" arrays. They stay
    // doubles here, and api::choicesOf decides whether each one is acceptable.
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
    // The length goes first as two units, then the units themselves. A text of 70000 units starts
    // with 0x0001 and 0x1170, because 70000 is 0x00011170.
    Packed &text(std::u16string_view text)
    {
        number(std::uint32_t(text.size()));
        m_units.append(text);
        return *this;
    }
    // An absent optional writes only LeftOut's two 0xFFFF units. api.js can tell this apart from
    // an empty text, which is written as two zero units.
    Packed &text(const std::optional<std::u16string> &text)
    {
        return text ? this->text(std::u16string_view(*text)) : number(LeftOut);
    }
    // Text only has to convert to std::u16string_view. The count comes first, then each text
    // through the view overload, so a list of three texts takes 2 units plus 2 + length for each
    // text.
    template <typename Text> Packed &texts(const std::vector<Text> &texts)
    {
        number(std::uint32_t(texts.size()));
        for (const Text &text : texts)
            this->text(std::u16string_view(text));
        return *this;
    }
    // Splits the 32-bit value into its high and low 16 bits. 0xFFFFFFFF becomes 0xFFFF, 0xFFFF; 5
    // becomes 0, 5.
    Packed &number(std::uint32_t value)
    {
        m_units.push_back(char16_t(value >> 16));
        m_units.push_back(char16_t(value & 0xFFFF));
        return *this;
    }
    // typed_memory_view makes a Uint16Array over m_units' storage without copying, so it shows
    // whatever the next packing writes there.
    val view() const
    {
        return val(typed_memory_view(m_units.size(),
                                     reinterpret_cast<const std::uint16_t *>(m_units.data())));
    }

    // Every caller gets the same buffer, emptied here at the start of packing. The previous result
    // therefore stays readable until the next packing begins, and only one packed result can be in
    // use at a time.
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

// Packs one list through the shared buffer: its count, then each line as a length and its units.
template <typename Text> val texts(const std::vector<Text> &lines)
{
    return Packed::reused().texts(lines).view();
}

// The byte count is height times bytesPerLine, worked out in size_t so that large sides cannot
// overflow int. The view points into the bitmap's own storage, so writes through it, such as the
// host's draw, change the bitmap itself.
val pixelsOf(const platform::Bitmap &bitmap)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(bitmap.data());
    return val(typed_memory_view(std::size_t(bitmap.height()) * std::size_t(bitmap.bytesPerLine()),
                                 bytes));
}

// The pass's fields in the order api.js reads them.
val passOf(const api::Pass &pass)
{
    // api.js reads this buffer by position, with no field names. Reordering, adding or removing a
    // field here needs the same change there. lineLabelsVisible goes first as a plain number.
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
    // api::choicesOf turns the doubles and edit2 into lesson::Choices or a refusal. Only valid
    // choices reach engine.update, and the pass it returns is packed into the shared buffer.
    return checked([&](const lesson::Choices &valid) { return passOf(engine.update(valid)); },
                   api::choicesOf(choices.positions, choices.selections, choices.edit2));
}

val navigate(double selection, double step)
{
    // Two checks in a row. The outer one refuses a selection or step that is not a whole number.
    // The inner one passes on api::navigate's own refusal, or else returns the next selection as a
    // number.
    return checked(
        [](int s, int t) {
            return checked([](int next) { return val(next); }, api::navigate(s, t));
        },
        api::wholeNumber(selection, u"Výběr příkazu"), api::wholeNumber(step, u"Krok navigace"));
}

val setPen(api::Drawing &d, double color, double style, double width)
{
    // d.setPen returns its own Refusable<bool> for the colour, style and width together. It goes
    // through a second checked whose lambda drops the bool and yields undefined.
    return checked(
        [&](platform::TColor c, int s, int w) {
            return checked([](bool) { return val::undefined(); }, d.setPen(c, s, w));
        },
        api::colorNumber(color), api::wholeNumber(style, u"Styl pera"),
        api::wholeNumber(width, u"Šířka pera"));
}

val setBrush(api::Drawing &d, double color, double style)
{
    // Works as setPen does: the numbers are checked first, then any refusal from the drawing
    // itself is passed on.
    return checked(
        [&](platform::TColor c, int s) {
            return checked([](bool) { return val::undefined(); }, d.setBrush(c, s));
        },
        api::colorNumber(color), api::wholeNumber(style, u"Styl štětce"));
}

val fill(api::Drawing &d, double color)
{
    // Only colorNumber's check applies here, since fill returns nothing that could refuse.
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
    // One template serves both moveTo and lineTo. Draw is the member to call, and it runs only
    // once both coordinates are whole numbers.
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
    // The same pattern for four-coordinate calls (rectangle and ellipse). The fourth coordinate is
    // named e because d already names the drawing.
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
    // Arguments are checked in the order x, y, colour. A bad x is reported even when the colour is
    // bad as well.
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
    // Only the form of the coordinates is checked here; the value d.pixel gives is passed back as
    // it is.
    return checked([&](int px, int py) { return val(d.pixel(px, py)); },
                   api::wholeNumber(x, u"Souřadnice x"), api::wholeNumber(y, u"Souřadnice y"));
}

val project(const api::Engine &engine)
{
    // Each project file becomes {name, contents}. projectFiles below returns the same files with
    // their contents as bytes instead.
    val files = val::array();
    for (const lesson::ProjectFile &file : engine.project()) {
        val entry = val::object();
        entry.set("name", file.name);
        entry.set("contents", file.contents); // a string; the file holds it as UTF-8
        files.call<void>("push", entry);
    }
    return files;
}

// Registered below as BannerCell, so Embind hands each step over as a plain object {x, character,
// shade}.
struct Cell
{
    int x;
    std::u16string character;
    int shade; // -1: the window font's own colour
};

Cell bannerStep(lesson::Banner &banner)
{
    // A missing shade becomes -1, and the single character becomes a one-unit string.
    const lesson::BannerCell cell = banner.BannerStep();
    return {cell.x, std::u16string(1, cell.character), cell.shade ? int(*cell.shade) : -1};
}

// Registered as SetUpAction. step holds the SetUpStep as an int, the same numbers form() lists
// under "steps".
struct Action
{
    int step;
    int button;
};

val setUpActions()
{
    // Each pushed Action is converted to a plain object through its value_object registration.
    val actions = val::array();
    for (const lesson::SetUpAction &action : lesson::setUpActions())
        actions.call<void>("push", Action{int(action.step), action.button});
    return actions;
}

val itemTexts(double selector)
{
    // A refused selector number yields a RangeError. Otherwise the selector's item texts are
    // packed into the shared buffer, so the view lasts only until the next call.
    return checked([](lesson::Selector s) { return texts(lesson::itemTextsOf(s)); },
                   api::selectorNumber(selector));
}

val prompt(double selector)
{
    // promptOf's text is copied into a std::u16string, which Embind turns into a JavaScript
    // string.
    return checked([](lesson::Selector s) { return val(std::u16string(lesson::promptOf(s))); },
                   api::selectorNumber(selector));
}

val readableBlue(double background)
{
    // The background must pass colorNumber before lesson is asked; everyShadeReadsOn below takes
    // it the same way.
    return checked([](platform::TColor c) { return val(lesson::readableBlue(c)); },
                   api::colorNumber(background));
}

val everyShadeReadsOn(double background)
{
    return checked([](platform::TColor c) { return val(lesson::everyShadeReadsOn(c)); },
                   api::colorNumber(background));
}

// TextOut's glyphs and the font list from the page: host is a JavaScript object with
// families() (an array of family names), extent(text, family, style, pixelSize) ([width, height])
// and draw(pixels, width, height, x, y, text, family, style, pixelSize, color), which draws the
// glyphs in the colour (0x00BBGGRR) into the RGBA pixels in place. Its answers are checked like
// any other argument from JavaScript.
class HostTextSystem final : public platform::TextSystem
{
public:
    // The host object is kept for the system's whole life, and each method below calls into it
    // synchronously.
    explicit HostTextSystem(val host)
        : m_host(std::move(host))
    {}

    platform::Size textExtent(std::u16string_view text, const platform::Font &font) const override
    {
        // The style goes over as its integer value and the size in pixels, not in points.
        const val extent = m_host.call<val>("extent", std::u16string(text), font.name(),
                                            int(font.style()), pixelSize(font));
        // Any answer that is not an array gives an empty size. An array's first two entries each
        // pass through side, so [12.7, 15] gives 12 by 15 and [-3, "x"] gives 0 by 0.
        if (!extent.isArray())
            return {};
        return {side(extent[0]), side(extent[1])};
    }

    void drawGlyphs(platform::Bitmap &bitmap, platform::Point at, std::u16string_view text,
                    const platform::Font &font) const override
    {
        // The host gets a view of the bitmap's own bytes and draws into them in place. The colour
        // goes as a double, a plain JavaScript number holding the 0x00BBGGRR value.
        m_host.call<void>("draw", pixelsOf(bitmap), bitmap.width(), bitmap.height(), at.x, at.y,
                          std::u16string(text), font.name(), int(font.style()), pixelSize(font),
                          double(font.color()));
    }

    std::vector<std::u16string> fontFamilies() const override
    {
        std::vector<std::u16string> families;
        // Any answer other than an array gives an empty list.
        const val list = m_host.call<val>("families");
        if (!list.isArray())
            return families;
        // At most MaxFamilies entries are read, entries that are not strings are skipped, and each
        // name is cut to MaxFamilyLength units. A list of 20000 names therefore yields at most
        // 10000.
        const auto count = std::min<std::size_t>(list["length"].as<std::size_t>(), MaxFamilies);
        for (std::size_t i = 0; i < count; ++i)
            if (const val family = list[i]; family.isString())
                families.push_back(family.as<std::u16string>().substr(0, MaxFamilyLength));
        return families;
    }

private:
    static constexpr std::size_t MaxFamilies = 10000;
    static constexpr std::size_t MaxFamilyLength = 256;

    static int pixelSize(const platform::Font &font)
    {
        return std::max(1, platform::pixelsOfPoints(font.size())); // at least one pixel
    }

    // A side of a text's cell: a whole number of pixels, from 0 to a bound no text reaches.
    static int side(const val &number)
    {
        // A missing or non-numeric entry counts as 0, and the int cast truncates, so 12.9 becomes
        // 12.
        const double value = number.isNumber() ? number.as<double>() : 0;
        return value >= 0 && value <= 1e6 ? int(value) : 0; // NaN fails both
    }

    val m_host;
};

// An engine whose text command draws through the page's text system; the system lives as long
// as the engine and is made before it, which asks it for the font list.
struct HostText
{
    HostTextSystem system;
};
// Bases are built in the order they are listed, not in the order of the initializer list, so
// HostText must stay first. api::Engine's constructor receives &system; with the bases swapped, it
// would get a system not yet constructed. Destruction runs in reverse, so the engine is gone
// before the system.
class PageEngine : private HostText, public api::Engine
{
public:
    // The host value is moved into the system. The private base keeps system out of PageEngine's
    // public interface.
    explicit PageEngine(val host)
        : HostText{HostTextSystem(std::move(host))}
        , api::Engine(&system)
    {}
};

val textOf(std::u16string_view text)
{
    // Copies the view into a std::u16string, the type Embind converts to a JavaScript string.
    return val(std::u16string(text));
}

// A plain object of the fields given.
val objectOf(std::initializer_list<std::pair<const char *, val>> fields)
{
    // Fields are set in the order given, so a repeated name keeps its last value.
    val object = val::object();
    for (const auto &[name, value] : fields)
        object.set(name, value);
    return object;
}

// An array of one object a row.
template <typename Rows, typename Row> val arrayOf(const Rows &rows, Row &&row)
{
    // row is called once per element, in the table's order, and each result is pushed. JavaScript
    // therefore sees the rows in that same order.
    val array = val::array();
    for (const auto &each : rows)
        array.call<void>("push", row(each));
    return array;
}

// The set-up's tables and the window's fixed texts, as plain objects.
val form()
{
    using lesson::Selector;
    // Lists the selectors 0 to SelectorCount - 1 in order, so the selectorRows entry below comes
    // out indexed by selector number.
    std::array<Selector, lesson::SelectorCount> selectors{};
    for (std::size_t i = 0; i < selectors.size(); ++i)
        selectors[i] = Selector(i);
    using enum lesson::SetUpStep;
    // Builds a new object on each call. Every text in it is copied, so JavaScript can keep it
    // across later calls.
    return objectOf({
        {"barButtons", arrayOf(lesson::barButtons,
                               [](const lesson::BarButton &button) {
                                   return objectOf({{"name", textOf(button.name)},
                                                    {"glyph", textOf(button.glyph)},
                                                    {"hint", textOf(button.hint)},
                                                    {"description", textOf(button.description)}});
                               })},
        {"sliderRows", arrayOf(lesson::sliderRows,
                               [](const lesson::SliderRow &slider) {
                                   return objectOf({{"name", textOf(slider.name)},
                                                    {"readout", textOf(slider.readout)},
                                                    {"maximum", val(slider.maximum)},
                                                    {"tickEvery", val(slider.tickEvery)},
                                                    {"start", val(slider.start)},
                                                    {"hint", textOf(slider.hint)},
                                                    {"description", textOf(slider.description)}});
                               })},
        {"sliderPageStep", val(lesson::SliderPageStep)},
        {"hintedRows", arrayOf(lesson::hintedRows,
                               [](const lesson::HintedRow &control) {
                                   return objectOf({{"name", textOf(control.name)},
                                                    {"hint", textOf(control.hint)},
                                                    {"description", textOf(control.description)}});
                               })},
        {"selectorRows",
         arrayOf(selectors,
                 [](Selector selector) {
                     // background is read from selectorRows at the selector's index and sent as a
                     // double. Only the Command selector gets the command description, and only
                     // FontName is flagged as the font list.
                     return objectOf(
                         {{"background",
                           val(double(lesson::selectorRows[std::size_t(selector)].background))},
                          {"prompt", textOf(lesson::promptOf(selector))},
                          {"description", textOf(selector == Selector::Command
                                                     ? lesson::CommandSelectorDescription
                                                     : lesson::PropertySelectorDescription)},
                          {"fontList", val(selector == Selector::FontName)}});
                 })},
        {"places", arrayOf(lesson::places(),
                           [](const lesson::Place &place) {
                               // A place's step is sent as an int, the same number the "steps"
                               // object gives for that step.
                               return objectOf({{"name", textOf(place.name)},
                                                {"step", val(int(place.step))},
                                                {"left", val(place.left)},
                                                {"top", val(place.top)},
                                                {"width", val(place.width)},
                                                {"height", val(place.height)}});
                           })},
        {"texts", objectOf({{"caption", textOf(lesson::WindowCaption)},
                            {"taskHeading", textOf(lesson::TaskHeading)},
                            {"commentHeading", textOf(lesson::CommentHeading)},
                            {"drawingHeading", textOf(lesson::DrawingHeading)},
                            {"commandHeading", textOf(lesson::CommandHeading)},
                            {"commentPanelName", textOf(lesson::CommentPanelName)},
                            {"commentPanelDescription", textOf(lesson::CommentPanelDescription)},
                            {"banner", textOf(lesson::BannerText)},
                            {"bannerDescription", textOf(lesson::BannerDescription)}})},
        {"sizes",
         objectOf({{"formWidth", val(lesson::FormWidth)},
                   {"formHeight", val(lesson::FormHeight)},
                   {"windowFontPixels", val(platform::pixelsOfPoints(8))},
                   {"taskHeadingPixels", val(platform::pixelsOfPoints(lesson::TaskHeadingPoints))},
                   {"imageWidth", val(platform::Canvas::DefaultWidth)},
                   {"imageHeight", val(platform::Canvas::DefaultHeight)},
                   {"commandBackground", val(double(lesson::CommandBackground))},
                   {"lightFace", val(double(lesson::LightFace))}})},
        {"steps", objectOf({{"WindowFrame", val(int(WindowFrame))},
                            {"Headings", val(int(Headings))},
                            {"Randomize", val(int(Randomize))},
                            {"TaskPanel", val(int(TaskPanel))},
                            {"ButtonPlaces", val(int(ButtonPlaces))},
                            {"ButtonGlyph", val(int(ButtonGlyph))},
                            {"Hints", val(int(Hints))},
                            {"CommentPanel", val(int(CommentPanel))},
                            {"DrawingArea", val(int(DrawingArea))},
                            {"CommandFields", val(int(CommandFields))},
                            {"Sliders", val(int(Sliders))},
                            {"Selectors", val(int(Selectors))},
                            {"LineReadouts", val(int(LineReadouts))},
                            {"FirstPass", val(int(FirstPass))}})},
        {"fileReasons", objectOf({{"missing", textOf(platform::FileMissing)},
                                  {"notAFile", textOf(platform::NotAFile)},
                                  {"tooLarge", textOf(platform::FileTooLarge)},
                                  {"notABitmap", textOf(platform::NotABitmap)}})},
    });
}

// A glyph file's bytes: why they cannot be a button picture before decoding, or null.
val glyphProblem(const val &bytes)
{
    // Written as "not less than or equal" so that a NaN length, which fails every comparison, is
    // refused as too large too. A length of exactly MaxBitmapFileSize passes; one more byte is
    // refused.
    if (!(bytes["length"].as<double>() <= double(platform::MaxBitmapFileSize)))
        return textOf(platform::FileTooLarge); // not copied in only to be refused
    // Copies the JavaScript bytes into the engine's memory only after the size check above has
    // passed.
    const std::vector<std::uint8_t> file = convertJSArrayToNumberVector<std::uint8_t>(bytes);
    const std::optional<std::u16string_view> problem = platform::bitmapFileProblem(file);
    // Returns null when bitmapFileProblem finds nothing, or else its reason as a string.
    return problem ? textOf(*problem) : val::null();
}

val fileOpenMessage(const std::u16string &fileName, const std::u16string &reason)
{
    return val(platform::fileOpenMessage(fileName, reason));
}

// A decoded glyph's RGBA pixels with its transparent colour cleared, as a new array.
val clearGlyphBackground(const val &rgba, double width, double height)
{
    return checked(
        [&](int w, int h) {
            // Refused unless both sides lie from 1 to MaxBitmapSide and the array holds exactly
            // four bytes a pixel. The product is computed in double, so 16 by 16 needs 1024 bytes,
            // and large sides cannot overflow int.
            if (w <= 0 || h <= 0 || w > platform::MaxBitmapSide || h > platform::MaxBitmapSide ||
                rgba["length"].as<double>() != 4.0 * w * h)
                return refusal(u"Obrázek nemá udané rozměry");
            const std::vector<std::uint8_t> bytes =
                convertJSArrayToNumberVector<std::uint8_t>(rgba);
            std::vector<platform::Pixel> pixels(std::size_t(w) * std::size_t(h));
            std::memcpy(pixels.data(), bytes.data(), bytes.size());
            // Clears the transparent colour in place, given the checked width and height.
            platform::clearGlyphBackground(pixels, {w, h});
            // The result is a new Uint8ClampedArray filled by copying from the pixels. Unlike the
            // views, it stays valid after the vector is freed and across later calls.
            val out = val::global("Uint8ClampedArray").new_(bytes.size());
            out.call<void>(
                "set", val(typed_memory_view(
                           bytes.size(), reinterpret_cast<const std::uint8_t *>(pixels.data()))));
            return out;
        },
        api::wholeNumber(width, u"Šířka obrázku"), api::wholeNumber(height, u"Výška obrázku"));
}

// Bytes for a file, copied out of the engine's memory: the caller keeps them across later calls.
val bytesOf(const std::string &bytes)
{
    // The Uint8Array lives in JavaScript's own memory, and set copies from a short-lived view of
    // bytes. Nothing refers to the engine's memory afterwards.
    val out = val::global("Uint8Array").new_(bytes.size());
    out.call<void>("set", val(typed_memory_view(
                              bytes.size(), reinterpret_cast<const std::uint8_t *>(bytes.data()))));
    return out;
}

// The drawing as a picture file, 0 for PNG and 1 for BMP (pictureTypes' order).
val pictureFile(const api::Engine &engine, double type)
{
    return checked(
        [&](int index) {
            // The index is checked against the table's size; with the two types PNG and BMP, both
            // 2 and -1 are refused.
            if (index < 0 || std::size_t(index) >= lesson::pictureTypes.size())
                return refusal(u"Takový typ obrázku není");
            // The current picture is encoded in the chosen type's format, then copied out as a
            // Uint8Array.
            return bytesOf(lesson::pictureFile(engine.picture(),
                                               lesson::pictureTypes[std::size_t(index)].format));
        },
        api::wholeNumber(type, u"Typ obrázku"));
}

// The project's files as bytes, each {name, bytes}.
val projectFiles(const api::Engine &engine)
{
    // Returns the same files as project(), but each one's contents come as a Uint8Array rather
    // than a string.
    val files = val::array();
    for (const lesson::ProjectFile &file : engine.project())
        files.call<void>("push",
                         objectOf({{"name", val(file.name)}, {"bytes", bytesOf(file.contents)}}));
    return files;
}

// The project as one zip archive, stamped with the local time given as
// [year, month, day, hour, minute, second].
val projectArchive(const api::Engine &engine, const val &time)
{
    // Array.isArray tells a real array apart from any other value. For anything else, every field
    // below reads as undefined.
    const bool isList = val::global("Array").call<bool>("isArray", time);
    std::array<api::Refusable<int>, 6> fields;
    const char16_t *names[] = {u"Rok", u"Měsíc", u"Den", u"Hodina", u"Minuta", u"Sekunda"};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A missing entry, or one that is not a number, becomes NaN. It is then handed to
        // wholeNumber with that field's name, like any number that was given.
        const val field = isList ? time[i] : val::undefined();
        fields[i] = api::wholeNumber(field.isNumber() ? field.as<double>() : NAN, names[i]);
    }
    // Fields are checked from year to second, so a bad month and a bad second together are
    // reported as the month.
    return checked(
        [&](int year, int month, int day, int hour, int minute, int second) {
            return bytesOf(
                lesson::projectArchive(engine.project(), {year, month, day, hour, minute, second}));
        },
        fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

// The aids of the last pass: its command's points and box, why nothing shows, the picture in
// words. Spans are {left, top, right, bottom}, right and bottom not covered.
val aids(const api::Engine &engine)
{
    // The overlay, emptyReason and pictureDescription all read the lesson state as the last engine
    // call left it.
    const lesson::Overlay overlay = lesson::overlayOf(engine.lesson());
    // An absent span becomes null; a present one becomes {left, top, right, bottom}.
    const auto span = [](const std::optional<lesson::Span> &s) {
        return s ? objectOf({{"left", val(s->left)},
                             {"top", val(s->top)},
                             {"right", val(s->right)},
                             {"bottom", val(s->bottom)}})
                 : val::null();
    };
    // Builds one {x, y, label} object per mark, in the overlay's order.
    val marks = val::array();
    for (const lesson::Mark &mark : overlay.marks)
        marks.call<void>("push", objectOf({{"x", val(mark.at.x)},
                                           {"y", val(mark.at.y)},
                                           {"label", textOf(mark.label)}}));
    const std::optional<std::u16string> reason = lesson::emptyReason(engine.lesson());
    // penAfter and emptyReason also become null when absent, so the page tests each one for null,
    // not for a missing key.
    return objectOf({
        {"marks", marks},
        {"box", span(overlay.box)},
        {"penAfter", overlay.penAfter ? objectOf({{"x", val(overlay.penAfter->x)},
                                                  {"y", val(overlay.penAfter->y)}})
                                      : val::null()},
        {"textCell", span(overlay.textCell)},
        {"emptyReason", reason ? val(*reason) : val::null()},
        {"description", val(lesson::pictureDescription(engine.lesson()))},
    });
}

// The aids' toggles and the grid's steps.
val aidTexts()
{
    return objectOf({{"showPoints", textOf(lesson::ShowPointsCommand)},
                     {"showGrid", textOf(lesson::ShowGridCommand)},
                     {"gridStep", val(lesson::GridStep)},
                     {"gridMajorStep", val(lesson::GridMajorStep)}});
}

// The picture's menu and Memo1's export: their commands, file types, names and messages.
val menus()
{
    // Types are listed in the table's order, so an index into this array is the one that
    // pictureFile and pictureTypeOfName use.
    val types = val::array();
    for (const lesson::PictureType &type : lesson::pictureTypes)
        types.call<void>("push", objectOf({{"filter", textOf(type.filter)},
                                           {"suffix", textOf(type.suffix)},
                                           {"mediaType", textOf(type.mediaType)}}));
    // Each shortcut key is a single char16_t, sent as a one-unit string.
    return objectOf({
        {"copyPicture", textOf(lesson::CopyPictureCommand)},
        {"savePicture", textOf(lesson::SavePictureCommand)},
        {"saveProject", textOf(lesson::SaveProjectCommand)},
        {"copyText", textOf(lesson::CopyTextCommand)},
        {"selectAll", textOf(lesson::SelectAllCommand)},
        {"copyPictureKey", textOf(std::u16string_view(&lesson::CopyPictureKey, 1))},
        {"savePictureKey", textOf(std::u16string_view(&lesson::SavePictureKey, 1))},
        {"pictureTypes", types},
        {"pictureName", textOf(lesson::PictureName)},
        {"savePictureTitle", textOf(lesson::SavePictureTitle)},
        {"projectFolderTitle", textOf(lesson::ProjectFolderTitle)},
        {"projectArchiveName", textOf(lesson::ProjectArchiveName)},
        {"folderNotWritable", textOf(lesson::FolderNotWritable)},
        {"pictureNotCopied", textOf(lesson::PictureNotCopied)},
        {"pictureCopyUnsupported", textOf(lesson::PictureCopyUnsupported)},
        {"pictureSaveCancelled", textOf(lesson::PictureSaveCancelled)},
        {"projectSaveCancelled", textOf(lesson::ProjectSaveCancelled)},
        {"fileNameLabel", textOf(lesson::FileNameLabel)},
        {"fileTypeLabel", textOf(lesson::FileTypeLabel)},
        {"saveButton", textOf(lesson::SaveButton)},
        {"cancelButton", textOf(lesson::CancelButton)},
        {"yesButton", textOf(lesson::YesButton)},
        {"noButton", textOf(lesson::NoButton)},
        {"okButton", textOf(lesson::OkButton)},
        {"diskFull", textOf(lesson::DiskFull)},
        {"writeRefused", textOf(lesson::WriteRefused)},
    });
}

val pictureTypeOfName(const std::u16string &name)
{
    const lesson::PictureType *type = lesson::pictureTypeOfName(name);
    // The index is the pointer's distance from the table's start, the number pictureFile accepts.
    // It is -1 when the name matches no type.
    return val(type ? int(type - lesson::pictureTypes.data()) : -1);
}

std::u16string pictureNotSaved(const std::u16string &path, const std::u16string &problem)
{
    // The strings arrive and leave as JavaScript strings through Embind; lesson composes the
    // message itself.
    return lesson::pictureNotSaved(path, problem);
}

std::u16string projectReplaceQuestion(const std::u16string &folder, const std::u16string &names)
{
    return lesson::projectReplaceQuestion(folder, names);
}

std::u16string projectNotSaved(const std::u16string &folder, const std::u16string &reason)
{
    return lesson::projectNotSaved(folder, reason);
}

std::u16string fileNotWritten(const std::u16string &name)
{
    return lesson::fileNotWritten(name);
}

val projectSaved(const std::u16string &folder, double commentedLines)
{
    // The line count must be a whole number, or a RangeError comes back instead of the message.
    return checked([&](int lines) { return val(lesson::projectSaved(folder, lines)); },
                   api::wholeNumber(commentedLines, u"Počet řádků"));
}

val projectDownloaded(double commentedLines)
{
    return checked([](int lines) { return val(lesson::projectDownloaded(lines)); },
                   api::wholeNumber(commentedLines, u"Počet řádků"));
}

// The loupe: its sizes, the drawing area's pixel under a pointer, and its readout's two lines.
val magnifier()
{
    return objectOf({{"span", val(lesson::MagnifierSpan)},
                     {"zoom", val(lesson::MagnifierZoom)},
                     {"readoutHeight", val(lesson::MagnifierReadoutHeight)}});
}

val magnifiedPixel(double x, double y)
{
    // The pointer's coordinates arrive unchecked as doubles. They go to lesson::magnifiedPixel
    // together with the drawing area's default size.
    const platform::Point pixel = lesson::magnifiedPixel(
        x, y, {platform::Canvas::DefaultWidth, platform::Canvas::DefaultHeight});
    return objectOf({{"x", val(pixel.x)}, {"y", val(pixel.y)}});
}

val pixelText(double x, double y)
{
    return checked(
        [](int px, int py) {
            // pixelText gets the point only after both coordinates pass the whole-number check.
            return val(lesson::pixelText({px, py}));
        },
        api::wholeNumber(x, u"Souřadnice x"), api::wholeNumber(y, u"Souřadnice y"));
}

val colorName(double color)
{
    // Refused unless colorNumber accepts the value; otherwise returns lesson's name for the
    // colour.
    return checked([](platform::TColor c) { return val(lesson::colorName(c)); },
                   api::colorNumber(color));
}

} // namespace

// Embind runs these registrations once, when the module loads, under the module name tvarolab.
EMSCRIPTEN_BINDINGS(tvarolab)
{
    // A JavaScript array of four numbers converts to and from std::array<double, 4> element by
    // element.
    value_array<std::array<double, 4>>("Positions")
        .element(emscripten::index<0>())
        .element(emscripten::index<1>())
        .element(emscripten::index<2>())
        .element(emscripten::index<3>());
    // Each index from 0 to SelectorCount - 1 needs its own element line, so a change to
    // SelectorCount needs this list changed with it.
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
    // Lets update take a plain JavaScript object {positions, selections, edit2}.
    value_object<Choices>("Choices")
        .field("positions", &Choices::positions)
        .field("selections", &Choices::selections)
        .field("edit2", &Choices::edit2);
    // Gives the shapes that Banner.step and setUpActions return.
    value_object<Cell>("BannerCell")
        .field("x", &Cell::x)
        .field("character", &Cell::character)
        .field("shade", &Cell::shade);
    value_object<Action>("SetUpAction")
        .field("step", &Action::step)
        .field("button", &Action::button);

    // Free functions whose first parameter is the engine are registered as its methods. The
    // pixels, listing and fontItems results are views that stay valid only until the next call
    // into the engine.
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
        .function("projectCommentedLines", &api::Engine::projectCommentedLines)
        .function("projectFiles", &projectFiles)
        .function("projectArchive", &projectArchive)
        .function("pictureFile", &pictureFile)
        .function("aids", &aids);

    // Through base<api::Engine>, every Engine method works on a PageEngine. Its constructor takes
    // the host object that HostTextSystem calls.
    class_<PageEngine, base<api::Engine>>("PageEngine").constructor<val>();

    function("navigate", &navigate);
    // Banner's step goes through bannerStep to become a plain object, while position is bound
    // directly.
    class_<lesson::Banner>("Banner")
        .constructor<>()
        .function("step", &bannerStep)
        .function("position", &lesson::Banner::position);
    function("setUpActions", &setUpActions);
    function("itemTexts", &itemTexts);
    function("prompt", &prompt);
    function("readableBlue", &readableBlue);
    function("everyShadeReadsOn", &everyShadeReadsOn);
    function("form", &form);
    // Randomize is bound directly and takes no arguments to check.
    function("Randomize", &platform::Randomize);
    function("magnifier", &magnifier);
    function("menus", &menus);
    function("aidTexts", &aidTexts);
    function("pictureTypeOfName", &pictureTypeOfName);
    function("pictureNotSaved", &pictureNotSaved);
    function("projectReplaceQuestion", &projectReplaceQuestion);
    function("projectNotSaved", &projectNotSaved);
    function("fileNotWritten", &fileNotWritten);
    function("projectSaved", &projectSaved);
    function("projectDownloaded", &projectDownloaded);
    function("magnifiedPixel", &magnifiedPixel);
    function("pixelText", &pixelText);
    function("colorName", &colorName);
    function("glyphProblem", &glyphProblem);
    function("fileOpenMessage", &fileOpenMessage);
    function("clearGlyphBackground", &clearGlyphBackground);

    // Drawing's setters and shapes go through the checked wrappers above. Its pixels view follows
    // the same rule as the engine's: valid until the next call.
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
