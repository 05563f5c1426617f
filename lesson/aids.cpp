/*
 * Derives, from a lesson's last pass, the aids that are drawn over the drawing area. overlayOf
 * turns the chosen command and its four slider positions into marks, a box, the pen's resting
 * place or a text cell. emptyReason explains an unchanged area: it rules out the simple causes
 * first, then redraws the command alone on a probe canvas. pictureDescription builds a Czech
 * sentence from the command, its points and the canvas's pen, brush and font. All three only read
 * the lesson, and the helpers above them turn coordinates and colours into words. A lesson with no
 * command yields an empty overlay, no reason and the sentence for a blank area.
 */
#include "lesson/aids.h"

#include "lesson/options.h"
#include "lesson/text.h"

#include <algorithm>
#include <array>

using namespace platform;

namespace lesson {

namespace {

constexpr std::u16string_view StartLabel = u"X0,Y0";
constexpr std::u16string_view EndLabel = u"X1,Y1";

// Orders the two corners whatever the sliders say, so (140, 240) and (10, 20) give left 10, top
// 20, right 140, bottom 240.
Span boxOf(int x0, int y0, int x1, int y1)
{
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// Only these three commands read (X1, Y1); MoveTo, Pixel and Text get a single mark.
bool usesEnd(Command command)
{
    return command == Command::LineTo || command == Command::Rectangle ||
           command == Command::Ellipse;
}

// The drawing area as a pass clears it: white in a black frame.
const Bitmap &clearedArea()
{
    // Built once, on the first call, from a default canvas. If the lesson's canvas has another
    // size, sameBitmaps sees a size mismatch and emptyReason gives no reason.
    static const Bitmap cleared = [] {
        Canvas canvas;
        canvas.Rectangle(0, 0, canvas.width(), canvas.height());
        return canvas.bitmap();
    }();
    return cleared;
}

bool sameBitmaps(const Bitmap &a, const Bitmap &b)
{
    // The sizes are compared first, so the width × height pixels read from each bitmap's start
    // never run past b.
    return a.size() == b.size() &&
           std::equal(a.data(), a.data() + std::size_t(a.width()) * std::size_t(a.height()),
                      b.data());
}

bool onFrame(const Bitmap &bitmap, int x, int y)
{
    // True on the one-pixel border that the cleared area paints black.
    return x == 0 || y == 0 || x == bitmap.width() - 1 || y == bitmap.height() - 1;
}

std::u16string point(int x, int y)
{
    return u"(" + decimal(x) + u", " + decimal(y) + u")";
}

// Czech adjectives of a colour: obrys (masculine), výplň or čára (feminine), písmo (neuter), and
// "na … pozadí" (neuter, locative).
enum class Gender { Masculine, Feminine, Neuter, NeuterLocative };
struct ColourWords
{
    TColor color;
    std::array<std::u16string_view, 4> forms;
};
// Each forms array follows Gender's order, because colourWord indexes it by the enum's value.
constexpr std::array<ColourWords, 8> colourWords = {{
    {clBlack, {u"černý", u"černá", u"černé", u"černém"}},
    {clRed, {u"červený", u"červená", u"červené", u"červeném"}},
    {clBlue, {u"modrý", u"modrá", u"modré", u"modrém"}},
    {clGreen, {u"zelený", u"zelená", u"zelené", u"zeleném"}},
    {clYellow, {u"žlutý", u"žlutá", u"žluté", u"žlutém"}},
    {clPurple, {u"fialový", u"fialová", u"fialové", u"fialovém"}},
    {clGray, {u"šedý", u"šedá", u"šedé", u"šedém"}},
    {clWhite, {u"bílý", u"bílá", u"bílé", u"bílém"}},
}};

std::u16string colourWord(TColor color, Gender gender)
{
    // Needs an exact colour match; any other colour gets the RGB phrase, which is the same for
    // every gender.
    for (const ColourWords &words : colourWords)
        if (words.color == color)
            return std::u16string(words.forms[std::size_t(gender)]);
    return u"v barvě RGB(" + decimal(redOf(color)) + u", " + decimal(greenOf(color)) + u", " +
           decimal(blueOf(color)) + u")";
}

// The pen as it draws: dashes and dots only at width 1.
std::u16string penWords(const Pen &pen, Gender gender)
{
    const bool feminine = gender == Gender::Feminine;
    // Any gender other than Feminine takes the masculine style words, and psClear returns before
    // colour and width are added.
    PenStyle style = pen.Width > 1 ? PenStyle::psSolid : pen.Style;
    std::u16string_view styleWord;
    switch (style) {
    case PenStyle::psSolid:
        break;
    case PenStyle::psDash:
        styleWord = feminine ? u" čárkovaná" : u" čárkovaný";
        break;
    case PenStyle::psDot:
        styleWord = feminine ? u" tečkovaná" : u" tečkovaný";
        break;
    case PenStyle::psDashDot:
        styleWord = feminine ? u" čerchovaná" : u" čerchovaný";
        break;
    case PenStyle::psDashDotDot:
        styleWord = feminine ? u" dvojitě čerchovaná" : u" dvojitě čerchovaný";
        break;
    case PenStyle::psClear:
        return feminine ? u"neviditelná" : u"neviditelný";
    }
    // Example: a red psDash pen of width 1, masculine, gives "červený čárkovaný šířky 1"; the same
    // pen at width 3 gives "červený šířky 3".
    return colourWord(pen.Color, gender) + std::u16string(styleWord) + u" šířky " +
           decimal(pen.Width);
}

std::u16string brushWords(const Brush &brush)
{
    std::u16string_view pattern;
    // A clear brush is named without its colour; every other style puts its colour after výplň in
    // the feminine, then the pattern.
    switch (brush.style()) {
    case BrushStyle::bsSolid:
        break;
    case BrushStyle::bsClear:
        return u"bez výplně";
    case BrushStyle::bsHorizontal:
        pattern = u" šrafovaná vodorovně";
        break;
    case BrushStyle::bsVertical:
        pattern = u" šrafovaná svisle";
        break;
    case BrushStyle::bsFDiagonal: // "\"
        pattern = u" šrafovaná zprava nahoru";
        break;
    case BrushStyle::bsBDiagonal: // "/"
        pattern = u" šrafovaná zleva nahoru";
        break;
    case BrushStyle::bsCross:
        pattern = u" mřížkovaná";
        break;
    case BrushStyle::bsDiagCross:
        pattern = u" mřížkovaná šikmo";
        break;
    }
    return u"výplň " + colourWord(brush.color(), Gender::Feminine) + std::u16string(pattern);
}

std::u16string fontWords(const Font &font)
{
    std::u16string words = u"písmo " + font.name() + u" velikosti " + decimal(font.size());
    static constexpr std::pair<FontStyle, std::u16string_view> styles[] = {
        {fsBold, u", tučné"},
        {fsItalic, u", šikmé"},
        {fsUnderline, u", podtržené"},
        {fsStrikeOut, u", přeškrtnuté"}};
    // Style words follow a fixed order (bold, italic, underline, strike-out), whatever order the
    // flags were set in; the colour comes last, neuter to agree with písmo.
    for (const auto &[flag, word] : styles)
        if (font.style() & flag)
            words += word;
    return words + u", " + colourWord(font.color(), Gender::Neuter);
}

} // namespace

Overlay overlayOf(const Lesson &lesson)
{
    Overlay overlay;
    const std::optional<Command> command = lesson.command();
    // With no command, there are no marks and every optional part stays empty.
    if (!command)
        return overlay;
    const auto [x0, y0, x1, y1] = lesson.positions();
    overlay.marks.push_back({{x0, y0}, StartLabel});
    if (usesEnd(*command))
        overlay.marks.push_back({{x1, y1}, EndLabel});
    switch (*command) {
    case Command::MoveTo:
    case Command::LineTo:
        // Taken from the canvas after the pass, so it is where the drawn command left the pen.
        overlay.penAfter = lesson.canvas().penPos();
        break;
    case Command::Rectangle:
    case Command::Ellipse:
        overlay.box = boxOf(x0, y0, x1, y1);
        break;
    case Command::Text:
        // Without a text system the extent cannot be measured, and the text cell stays empty.
        if (const TextSystem *text = lesson.canvas().textSystem()) {
            const Size cell = text->textExtent(TextOutText, lesson.canvas().font);
            overlay.textCell = Span{x0, y0, x0 + cell.width, y0 + cell.height};
        }
        break;
    case Command::Pixel:
        break;
    }
    return overlay;
}

std::optional<std::u16string> emptyReason(const Lesson &lesson)
{
    const std::optional<Command> command = lesson.command();
    const Canvas &canvas = lesson.canvas();
    // Any pixel that differs from the cleared area means the command showed, so there is nothing
    // to explain; a size mismatch also counts as different.
    if (!command || !sameBitmaps(canvas.bitmap(), clearedArea()))
        return std::nullopt;
    // The cheap causes come first, in this order, judged from the positions and styles alone; the
    // command is redrawn only when none of them applies.
    if (*command == Command::MoveTo)
        return u"MoveTo jen přesune pero do bodu (X0, Y0), nic nekreslí. Čáru z něj nakreslí "
               u"až LineTo.";

    const auto [x0, y0, x1, y1] = lesson.positions();
    const bool box = *command == Command::Rectangle || *command == Command::Ellipse;
    // Zero size is checked before the clear pen and brush, so a flat rectangle with psClear still
    // names its size; when both sizes are zero, the width is named.
    if (box && (x0 == x1 || y0 == y1))
        return std::u16string(*command == Command::Rectangle ? u"Obdélník" : u"Elipsa") +
               u" má nulovou " + (x0 == x1 ? u"šířku (X0 = X1)" : u"výšku (Y0 = Y1)") +
               u", takže se nenakreslí nic.";
    if (*command == Command::LineTo && x0 == x1 && y0 == y1)
        return u"Čára začíná i končí v tomtéž bodě a LineTo svůj koncový bod nekreslí, takže "
               u"se nenakreslí nic.";
    if (box && canvas.pen.Style == PenStyle::psClear && canvas.brush.style() == BrushStyle::bsClear)
        return u"Pero i štětec jsou průhledné (psClear a bsClear), takže tvar nemá obrys ani "
               u"výplň.";

    // The command once more, alone on an area of a colour no option has: what it touches there
    // tells why nothing of it shows on the real one.
    constexpr TColor Untouched = 0x010203;
    // The probe keeps the real canvas's size and text system and copies its pen, brush and font,
    // so drawCommand touches the same pixels as the pass did.
    Canvas probe(canvas.width(), canvas.height(), canvas.textSystem());
    probe.bitmap().fill(Untouched);
    probe.pen = canvas.pen;
    probe.brush = canvas.brush;
    probe.font = canvas.font;
    lesson.drawCommand(probe);
    // onlyFrame stays true when nothing is touched, so the untouched test below must come before
    // the frame test.
    bool touched = false, onlyFrame = true;
    const Bitmap &drawn = probe.bitmap();
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != Untouched) {
                touched = true;
                onlyFrame = onlyFrame && onFrame(drawn, x, y);
            }
    if (!touched)
        return u"Tvar leží mimo grafické okno: to má body s x od 0 do " +
               decimal(canvas.width() - 1) + u" a y od 0 do " + decimal(canvas.height() - 1) + u".";
    if (onlyFrame)
        return u"Tvar leží celý na černém rámečku grafického okna, a tak splývá s ním.";
    // Reached by elimination: something was drawn off the frame, yet the real area still matched
    // the cleared one.
    return u"Tvar má stejnou barvu jako bílé pozadí, a tak není vidět.";
}

std::u16string pictureDescription(const Lesson &lesson)
{
    const std::optional<Command> command = lesson.command();
    const Canvas &canvas = lesson.canvas();
    const auto [x0, y0, x1, y1] = lesson.positions();
    if (!command)
        return u"Prázdné bílé grafické okno v černém rámečku.";
    // Built for every command, though only Rectangle and Ellipse use it.
    const std::u16string outline = u", obrys " + penWords(canvas.pen, Gender::Masculine) + u", " +
                                   brushWords(canvas.brush) + u".";
    switch (*command) {
    case Command::MoveTo:
        return u"Pero přesunuto do bodu " + point(x0, y0) + u", nic nenakresleno.";
    case Command::LineTo:
        return u"Čára z " + point(x0, y0) + u" do " + point(x1, y1) + u", " +
               penWords(canvas.pen, Gender::Feminine) + u".";
    case Command::Rectangle:
        return u"Obdélník od " + point(x0, y0) + u" do " + point(x1, y1) + outline;
    case Command::Ellipse:
        return u"Elipsa v obdélníku od " + point(x0, y0) + u" do " + point(x1, y1) + outline;
    case Command::Pixel:
        return u"Bod " + point(x0, y0) + u" v barvě RGB(" + decimal(lesson.red()) + u", " +
               decimal(lesson.green()) + u", " + decimal(lesson.blue()) + u").";
    case Command::Text:
        // A background is named only for a solid brush; a clear or hatched brush reads as no
        // background.
        return u"Text „" + std::u16string(TextOutText) + u"“ od bodu " + point(x0, y0) + u", " +
               fontWords(canvas.font) + u", " +
               (canvas.brush.style() == BrushStyle::bsSolid
                    ? u"na " + colourWord(canvas.brush.color(), Gender::NeuterLocative) + u" pozadí"
                    : std::u16string(u"bez pozadí")) +
               u".";
    }
    // Reached only by a Command value outside the listed cases.
    return {};
}

} // namespace lesson
