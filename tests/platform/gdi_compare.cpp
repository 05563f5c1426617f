// Replays a scenario file on the canvas and compares every picture with the reference
// renderer's (NAME.ppm or NAME.png in a folder): for exploring beyond the stored corpus.
//   gdi_compare CASES REFERENCE_DIR [DIFF_DIR]
#include "support/bitmapimage.h"
#include "support/gdiscenario.h"
#include "support/imagediff.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    // Setting the platform only when the variable is empty lets a caller still choose another one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no window: it needs no display
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Two or three arguments after the program name. Anything else exits with status 2, the same
    // status as a scenario that fails to replay.
    if (args.size() < 3 || args.size() > 4) {
        std::fprintf(stderr, "usage: gdi_compare CASES REFERENCE_DIR [DIFF_DIR]\n");
        return 2;
    }
    const QDir references(args[2]);
    int same = 0, differ = 0, missing = 0, masked = 0;
    for (const GdiScenario &s : readGdiScenarios(args[1])) {
        // The .ppm picture is tried first. The .png counts only when no .ppm could be loaded.
        QImage expected(references.filePath(s.name + QStringLiteral(".ppm")));
        if (expected.isNull())
            expected.load(references.filePath(s.name + QStringLiteral(".png")));
        if (expected.isNull()) {
            ++missing;
            std::printf("%s: no reference picture\n", qPrintable(s.name));
            continue;
        }
        platform::Canvas canvas;
        if (const QString error = replayGdiScenario(canvas, s.ops); !error.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(s.name), qPrintable(error));
            return 2;
        }
        const QList<int> undefined = undefinedReferenceRows(s.ops);
        const ImageDiff diff = diffImages(expected, imageOf(canvas.bitmap()), 5, undefined);
        // whole excludes no rows and uses the default arguments. When it finds more differences
        // than diff, the scenario counts as masked, even if diff itself is empty and the scenario
        // counts as the same.
        const ImageDiff whole = diffImages(expected, imageOf(canvas.bitmap()));
        if (whole.count > diff.count)
            ++masked;
        if (diff.isEmpty()) {
            ++same;
            continue;
        }
        ++differ;
        // Prints the scenario's operations from the fourth on, joined by "; ".
        std::printf("%s: %s\n    %s\n", qPrintable(s.name), qPrintable(diff.describe()),
                    qPrintable(s.ops.mid(3).join(QStringLiteral("; "))));
        // Diff pictures are written only when the optional DIFF_DIR argument is given.
        if (args.size() == 4)
            writeDiffImages(args[3], s.name, expected, imageOf(canvas.bitmap()));
    }
    std::printf("%d pictures: %d differ, %d have no reference; %d differ only in rows where the "
                "reference is undefined\n",
                same + differ + missing, differ, missing, masked);
    // Exit status 1 if any picture differs or has no reference, 0 otherwise.
    return differ || missing ? 1 : 0;
}
