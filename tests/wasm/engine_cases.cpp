// What the native engine makes of the cases that the WebAssembly engine must match, as JSON on
// standard output: every picture of the reference corpus (its operations and a hash of its
// pixels), and a walk of update passes through the API (its choices and everything it returns).
//   engine_cases CORPUS_DIR
#include "support/gdiscenario.h"
#include "wasm/api.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// FNV-1a over the picture's bytes, as the Node side computes it.
std::uint32_t hashOf(const platform::Bitmap &bitmap)
{
    // Hashes every byte of every row, bytesPerLine at a time, so any padding at the row ends
    // counts too. The constants are the 32-bit offset basis and prime, and the product wraps
    // modulo 2^32.
    const auto *bytes = reinterpret_cast<const unsigned char *>(bitmap.data());
    const std::size_t size = std::size_t(bitmap.height()) * std::size_t(bitmap.bytesPerLine());
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

// Every unit outside printable ASCII as \uXXXX, so that lone surrogates survive too.
std::string json(std::u16string_view text)
{
    std::string out = "\"";
    for (const char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char escape[8];
            // Eight bytes hold the six characters and the terminating zero.
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
            out += escape;
        }
    }
    return out + "\"";
}

std::string json(const QString &text)
{
    return json(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()),
                                    std::size_t(text.size())));
}

template <typename List> std::string jsonList(const List &items)
{
    std::string out = "[";
    for (const auto &item : items)
        out += (out.size() > 1 ? "," : "") + json(item);
    return out + "]";
}

std::string jsonOrNull(const std::optional<std::u16string> &text)
{
    return text ? json(*text) : std::string("null");
}

std::string jsonInts(const auto &values)
{
    std::string out = "[";
    for (const int value : values)
        out += (out.size() > 1 ? "," : "") + std::to_string(value);
    return out + "]";
}

// A small generator of its own, so that the walk is the same on every machine.
class Walk
{
public:
    unsigned next(unsigned bound)
    {
        // A 64-bit linear congruential step that wraps modulo 2^64. The high bits 33..63 are taken
        // because the low bits of such a generator repeat with short periods; they are then
        // reduced into 0..bound-1.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return unsigned((m_state >> 33) % bound);
    }

private:
    std::uint64_t m_state = 2026;
};

// Edge cases for Edit2: empty, Czech letters, line breaks, control characters, a lone surrogate,
// an embedded NUL, and a 40000-character text. The explicit length 10 keeps the NUL, where
// construction from the plain literal would stop at it.
const std::u16string typedTexts[] = {
    u"",
    u"abc",
    u"form1.image1.canvas.LineTo (1,2);",
    u"it's",
    u"Příliš žluťoučký kůň",
    u"a\r\nb\nc",
    u"\x01x\x7f",
    u"\xd800 lone",
    std::u16string(u"nul\0inside", 10),
    std::u16string(40000, u'x'),
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: engine_cases CORPUS_DIR\n");
        return 2;
    }
    const QString corpus = QString::fromLocal8Bit(argv[1]);
    std::string out = "{\"pictures\":[";
    bool first = true;
    for (const char *set : {"lines", "random", "shapes", "standard"}) {
        for (const GdiScenario &s :
             readGdiScenarios(corpus + u'/' + QString::fromLatin1(set) + QStringLiteral(".txt"))) {
            platform::Canvas canvas;
            // Each scenario is drawn on a fresh canvas; one that cannot be replayed ends the run
            // with status 2 and no JSON.
            if (const QString error = replayGdiScenario(canvas, s.ops); !error.isEmpty()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(s.name), qPrintable(error));
                return 2;
            }
            out += std::string(first ? "" : ",") + "{\"name\":" + json(s.name) +
                   ",\"ops\":" + jsonList(s.ops) +
                   ",\"hash\":" + std::to_string(hashOf(canvas.bitmap())) + "}\n";
            first = false;
        }
    }
    out += "],\"passes\":[";
    api::Engine engine;
    Walk walk;
    // One engine takes all 600 passes in turn, and the records follow the order in which the
    // passes ran.
    for (int pass = 0; pass < 600; ++pass) {
        lesson::Choices choices;
        // One draw in ten picks a value from -1000000 to 999999; otherwise the value is 0 to 319.
        for (int &position : choices.positions)
            // mostly in the sliders' ranges, sometimes far outside
            position = walk.next(10) == 0 ? int(walk.next(2000000)) - 1000000 : int(walk.next(320));
        for (int &selection : choices.selections)
            selection = int(walk.next(12)) - 2;
        // The bound is the array's size, 10, so every text can be chosen.
        choices.edit2 = typedTexts[walk.next(std::size(typedTexts))];
        const api::Pass result = engine.update(choices);
        out += std::string(pass ? "," : "") + "{\"positions\":" + jsonInts(choices.positions) +
               ",\"selections\":" + jsonInts(choices.selections) +
               ",\"edit2\":" + json(choices.edit2) +
               ",\"coordinateLabels\":" + jsonList(result.coordinateLabels) +
               ",\"lineLabelsVisible\":" + (result.lineLabelsVisible ? "true" : "false") +
               ",\"label14\":" + jsonOrNull(result.label14) +
               ",\"label15\":" + jsonOrNull(result.label15) +
               ",\"edit1\":" + jsonOrNull(result.edit1) +
               ",\"edit2Shown\":" + jsonOrNull(result.edit2) +
               ",\"memo1\":" + jsonList(result.memo1) + ",\"memo2\":" + jsonList(result.memo2) +
               ",\"listing\":" + jsonList(engine.listing()) +
               ",\"commentedLines\":" + std::to_string(engine.projectCommentedLines()) +
               ",\"hash\":" + std::to_string(hashOf(engine.picture()));
        if (pass % 20 == 0) { // the project's files now and then: they take a while to write
            // Passes 0, 20, ..., 580 carry the project's files, 30 passes in all; each file's
            // bytes are read as UTF-8 before escaping.
            std::vector<std::u16string> names;
            std::string contents = "[";
            for (const lesson::ProjectFile &file : engine.project()) {
                names.push_back(file.name);
                contents +=
                    (contents.size() > 1 ? "," : "") +
                    json(QString::fromUtf8(file.contents.data(), qsizetype(file.contents.size())));
            }
            out +=
                ",\"projectNames\":" + jsonList(names) + ",\"projectContents\":" + contents + "]";
        }
        out += "}\n";
    }
    out += "],\"navigation\":[";
    // Twelve selections from -3 to 8, each with steps 0 to 2, give 36 triples of selection, step
    // and the navigated value.
    for (int selection = -3; selection <= 8; ++selection)
        for (int step = 0; step <= 2; ++step)
            out += std::string(selection == -3 && step == 0 ? "" : ",") + "[" +
                   std::to_string(selection) + "," + std::to_string(step) + "," +
                   std::to_string(*api::navigate(selection, step).value) + "]";
    out += "],\"banner\":[";
    lesson::Banner banner;
    for (int tick = 0; tick < 70; ++tick) {
        // A cell with no shade is written as -1.
        const lesson::BannerCell cell = banner.BannerStep();
        out += std::string(tick ? "," : "") + "[" + std::to_string(cell.x) + "," +
               std::to_string(int(cell.character)) + "," +
               std::to_string(cell.shade ? int(*cell.shade) : -1) + "]";
    }
    out += "]}\n";
    // Written in one go at the end, so any earlier exit leaves standard output empty.
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
