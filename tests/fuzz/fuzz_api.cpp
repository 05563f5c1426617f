// The engine's API as a window in another language calls it, with any values in any order: no
// crash, no read or write outside its memory, no undefined behaviour, no hang.
#include "wasm/api.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// The length is drawn first, so even a short input can ask for up to 40000 units; only the first
// 64 units take bytes of their own, and once the input runs out every later unit is the fill.
std::u16string textFrom(FuzzedDataProvider &data)
{
    const std::size_t length = data.ConsumeIntegralInRange<std::size_t>(0, 40000);
    std::u16string text;
    // Any code units: NUL, controls, lone surrogates; a long text is mostly one unit repeated.
    const char16_t fill = data.ConsumeIntegral<char16_t>();
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(i < 64 && data.remaining_bytes() ? data.ConsumeIntegral<char16_t>() : fill);
    return text;
}

// Mostly small numbers, where the pictures are; now and then the ends of the range.
int coordinate(FuzzedDataProvider &data)
{
    // Draws 0 to 3: 0 gives INT_MIN or INT_MAX, 1 gives any int, and 2 and 3 both fall to the
    // default, so about half the coordinates land in -200..500.
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return data.ConsumeBool() ? INT_MIN : INT_MAX;
    case 1:
        return data.ConsumeIntegral<int>();
    default:
        return data.ConsumeIntegralInRange(-200, 500);
    }
}

// JavaScript's numbers: any double, with its odd values often.
double number(FuzzedDataProvider &data)
{
    // Draws 0 to 5: NaN, an infinity, any double, and for the other three cases a small whole or
    // half number.
    switch (data.ConsumeIntegralInRange(0, 5)) {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return data.ConsumeBool() ? HUGE_VAL : -HUGE_VAL;
    case 2:
        return data.ConsumeFloatingPoint<double>();
    default:
        // Dividing by 2.0 gives -150..200 in steps of 0.5, e.g. 7 gives 3.5, a value between whole
        // numbers; dividing by 1.0 gives -300..400.
        return data.ConsumeIntegralInRange(-300, 400) / (data.ConsumeBool() ? 1.0 : 2.0);
    }
}

} // namespace

// One input is one session: the engine, the drawing and the banner live through up to 64 calls, so
// each call meets whatever state the earlier ones left.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    api::Engine engine;
    api::Drawing drawing;
    lesson::Banner banner;
    for (int call = 0; call < 64 && data.remaining_bytes(); ++call) {
        // Cases 0 to 11 hand raw ints straight to the API; cases 12 and 13 first pass doubles
        // through the API's converters and go on only when a converter yields a value.
        switch (data.ConsumeIntegralInRange(0, 13)) {
        case 0: {
            lesson::Choices choices;
            for (int &position : choices.positions)
                position = coordinate(data);
            // Half the selections lie in -2..12, around small item indices; the other half may be
            // any int.
            for (int &selection : choices.selections)
                selection = data.ConsumeBool() ? data.ConsumeIntegralInRange(-2, 12)
                                               : data.ConsumeIntegral<int>();
            // Each text draws its own length and fill, so the two fields get unrelated contents.
            choices.fontItemText = textFrom(data);
            choices.edit2 = textFrom(data);
            engine.update(choices);
            break;
        }
        case 1:
            engine.clearDrawingArea();
            break;
        case 2:
            engine.listing();
            engine.projectCommentedLines();
            break;
        case 3:
            engine.project();
            break;
        case 4:
            api::navigate(data.ConsumeIntegral<int>(), data.ConsumeIntegralInRange(-2, 4));
            break;
        case 5:
            banner.BannerStep();
            break;
        case 6:
            drawing.setPen(data.ConsumeIntegral<std::uint32_t>(),
                           data.ConsumeIntegralInRange(-1, 7),
                           data.ConsumeBool() ? data.ConsumeIntegralInRange(-5, 40)
                                              : data.ConsumeIntegral<int>());
            break;
        case 7:
            drawing.setBrush(data.ConsumeIntegral<std::uint32_t>(),
                             data.ConsumeIntegralInRange(-1, 9));
            break;
        case 8:
            drawing.moveTo(coordinate(data), coordinate(data));
            drawing.lineTo(coordinate(data), coordinate(data));
            break;
        case 9:
            drawing.rectangle(coordinate(data), coordinate(data), coordinate(data),
                              coordinate(data));
            break;
        case 10:
            drawing.ellipse(coordinate(data), coordinate(data), coordinate(data), coordinate(data));
            break;
        case 11:
            drawing.setPixel(coordinate(data), coordinate(data),
                             data.ConsumeIntegral<std::uint32_t>());
            drawing.pixel(coordinate(data), coordinate(data));
            break;
        case 12: {
            std::array<double, 4> positions;
            std::array<double, lesson::SelectorCount> selections;
            for (double &position : positions)
                position = number(data);
            for (double &selection : selections)
                selection = number(data);
            // The converted choices reach update only when value is set; NaN, infinities and
            // fractions from number() are all left to choicesOf.
            if (const auto choices = api::choicesOf(positions, selections, textFrom(data));
                choices.value)
                engine.update(*choices.value);
            break;
        }
        case 13:
            // The width's number is drawn only after the colour converts, so later bytes are read
            // differently depending on that result.
            if (const auto color = api::colorNumber(number(data)); color.value)
                if (const auto width = api::wholeNumber(number(data), u"width"); width.value)
                    drawing.setPen(*color.value, 0, *width.value);
            // The item texts are looked up and discarded; only the lookup with the converted
            // selector is exercised.
            if (const auto selector = api::selectorNumber(number(data)); selector.value)
                lesson::itemTextsOf(*selector.value);
            break;
        }
    }
    // Always 0; a fault shows only as a crash, a sanitizer report or a hang.
    return 0;
}
