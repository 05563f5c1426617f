/*
 * Reads the reference renderer's scenario files into named lists of operation lines, replays those
 * lines on a platform::Canvas, and works out which rows of a reference picture a comparison must
 * skip. readGdiScenarios comes first. Each GdiScenario's ops then go unchanged to
 * replayGdiScenario for the picture and to undefinedReferenceRows for the rows to ignore. Both of
 * those split a line on spaces and test its first word.
 */
#include "support/gdiscenario.h"

#include "platform/raster_p.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cstdlib>

using namespace platform;
using namespace Qt::StringLiterals;

QList<GdiScenario> readGdiScenarios(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    static const QRegularExpression odd(u"[^A-Za-z0-9._-]"_s);
    QList<GdiScenario> scenarios;
    QHash<QString, int> seen;
    GdiScenario current;
    int lineNo = 0, firstLine = 0;
    const auto finish = [&] {
        if (!current.ops.isEmpty()) {
            if (current.name.isEmpty())
                current.name = u"line%1"_s.arg(firstLine, 4, 10, QLatin1Char('0'));
            if (const int n = ++seen[current.name]; n > 1)
                current.name += u"_%1"_s.arg(n);
            scenarios.append(current);
        }
        // Reset after every blank line or "---", so that a name or a first line never carries into
        // the next scenario.
        current = {};
        firstLine = 0;
    };
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        ++lineNo;
        if (line.isEmpty() || line == u"---") {
            finish();
            continue;
        }
        // Set before the comment checks, so a scenario's first line may be a "##" comment.
        if (firstLine == 0)
            firstLine = lineNo;
        if (line.startsWith(u"##"))
            continue;
        if (line.startsWith(u'#')) {
            // Only the first "#" line names the scenario, by its first word with odd characters
            // replaced: "# a/b pen" gives "a_b".
            if (current.name.isEmpty())
                current.name = line.mid(1).trimmed().section(u' ', 0, 0).replace(odd, u"_"_s);
            continue;
        }
        current.ops.append(line);
    }
    finish();
    return scenarios;
}

namespace {

TColor parseColor(const QString &hex, bool *ok)
{
    // Six hex digits are required; "fff" or "12345g" clears ok, and the caller then rejects the
    // line.
    const uint rgb = hex.toUInt(ok, 16);
    *ok = *ok && hex.size() == 6;
    return RGB(int(rgb >> 16), int(rgb >> 8), int(rgb));
}

} // namespace

QList<int> undefinedReferenceRows(const QStringList &ops)
{
    QList<int> rows;
    bool filled = true; // the renderer starts with a white solid brush
    for (const QString &op : ops) {
        const QStringList f = op.split(u' ', Qt::SkipEmptyParts);
        if (f.value(0) == u"brush")
            filled = f.value(2) != u"clear";
        if (f.value(0) != u"ellipse" || f.size() != 5 || !filled)
            continue;
        const int x1 = f[1].toInt(), y1 = f[2].toInt(), x2 = f[3].toInt(), y2 = f[4].toInt();
        const int w = std::abs(x2 - x1), h = std::abs(y2 - y1), top = std::min(y1, y2);
        if (w <= 2 || h <= 2)
            continue; // drawn as a rectangle
        // Walks from the middle row, counting steps across and down, until the inset passes half
        // the width. For "ellipse 10 10 140 240" (w 130, h 230, top 10), a walk that stopped at y
        // 200 would list rows 211 to 239 and their mirrors 38 down to 10.
        int inset = 0, y = h / 2;
        for (platform::raster::EllipseSteps steps(w, h); inset <= w / 2;) {
            const auto step = steps.next();
            inset += step.across ? 1 : 0;
            y += step.down ? 1 : 0;
        }
        for (int r = y + 1; r < h; ++r)
            rows << top + r << top + h - 1 - r;
    }
    return rows;
}

QString replayGdiScenario(Canvas &canvas, const QStringList &ops)
{
    static const QHash<QString, PenStyle> penStyles{{u"solid"_s, PenStyle::psSolid},
                                                    {u"dash"_s, PenStyle::psDash},
                                                    {u"dot"_s, PenStyle::psDot},
                                                    {u"dashdot"_s, PenStyle::psDashDot},
                                                    {u"dashdotdot"_s, PenStyle::psDashDotDot},
                                                    {u"clear"_s, PenStyle::psClear}};
    static const QHash<QString, BrushStyle> hatches{
        {u"horizontal"_s, BrushStyle::bsHorizontal}, {u"vertical"_s, BrushStyle::bsVertical},
        {u"fdiagonal"_s, BrushStyle::bsFDiagonal},   {u"bdiagonal"_s, BrushStyle::bsBDiagonal},
        {u"cross"_s, BrushStyle::bsCross},           {u"diagcross"_s, BrushStyle::bsDiagCross}};
    // Lines run in order on the same canvas. At the first line that is unknown, malformed or has a
    // bad colour, the replay stops and the earlier operations stay drawn.
    for (const QString &op : ops) {
        const QStringList f = op.split(u' ', Qt::SkipEmptyParts);
        const auto arg = [&](int i) { return i < f.size() ? f[i].toInt() : INT_MIN; };
        bool ok = true;
        const QString &cmd = f[0];
        if (cmd == u"pen" && f.size() == 4 && penStyles.contains(f[2])) {
            canvas.pen = {parseColor(f[1], &ok), penStyles[f[2]], arg(3)};
        } else if (cmd == u"brush" && f.size() == 3 && f[2] == u"solid") {
            canvas.brush.setStyle(BrushStyle::bsSolid);
            canvas.brush.setColor(parseColor(f[1], &ok));
        } else if (cmd == u"brush" && f.size() == 3 && f[2] == u"clear") {
            canvas.brush.setStyle(BrushStyle::bsClear);
        } else if (cmd == u"brush" && f.size() == 3 && hatches.contains(f[2])) {
            // The colour first: on a clear brush it would turn the hatch solid.
            canvas.brush.setColor(parseColor(f[1], &ok));
            canvas.brush.setStyle(hatches[f[2]]);
        } else if (cmd == u"moveto" && f.size() == 3) {
            canvas.MoveTo(arg(1), arg(2));
        } else if (cmd == u"lineto" && f.size() == 3) {
            canvas.LineTo(arg(1), arg(2));
        } else if (cmd == u"rect" && f.size() == 5) {
            canvas.Rectangle(arg(1), arg(2), arg(3), arg(4));
        } else if (cmd == u"ellipse" && f.size() == 5) {
            canvas.Ellipse(arg(1), arg(2), arg(3), arg(4));
        } else if (cmd == u"pixel" && f.size() == 4) {
            canvas.Pixels(arg(1), arg(2), parseColor(f[3], &ok));
        } else if (cmd == u"fill" && f.size() == 2) {
            canvas.bitmap().fill(parseColor(f[1], &ok));
        } else {
            ok = false;
        }
        if (!ok)
            return u"bad line: "_s + op;
    }
    return {};
}
