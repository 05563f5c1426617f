#pragma once

#include "platform/canvas.h"

#include <QList>
#include <QString>
#include <QStringList>

// The reference renderer's scenario files: one canvas operation a line ("pen 000000 dash 1",
// "ellipse 10 10 140 240", ...); a blank line or "---" ends a scenario, whose first "# NAME"
// line names it; "##" lines and later "#" lines are comments.
struct GdiScenario
{
    QString name;
    QStringList ops;
};

// Names are made as the renderer makes them (odd characters to '_', repeats numbered), so that
// each scenario finds its picture. Fails the whole run when the file cannot be read.
QList<GdiScenario> readGdiScenarios(const QString &path);

// The rows where the reference renderer's picture of a scenario is undefined, so that no
// comparison reads them: where an ellipse is filled, the renderer's fill region walks the lower
// half of the curve from the middle row and stops once it is half the width in; rows of the box
// below that point, and their mirrors above, keep whatever its memory held.
QList<int> undefinedReferenceRows(const QStringList &ops);

// Replays the operations on the canvas, making the calls the lesson's program would make.
// Returns what was wrong with the first bad line, or an empty string.
QString replayGdiScenario(platform::Canvas &canvas, const QStringList &ops);
