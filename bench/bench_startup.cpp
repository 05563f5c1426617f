// Start-up to the first painted window and the peak resident memory by then,
// for the lesson window and for an empty Qt window, started alternately as
// child processes of bench_startup_probe on the same machine, and their ratio;
// also against an empty window with one label, which shows what loading the
// font database costs every window that shows text.
//
//   QT_QPA_PLATFORM=offscreen bench_startup [STARTS]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Start
{
    double milliseconds;
    long peakKilobytes;
};

Start startOnce(const QString &probe, const QString &kind)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(probe, {kind});
    QByteArray line;
    while (!line.contains('\n') && process.waitForReadyRead(30000))
        line += process.readAllStandardOutput();
    const double milliseconds = double(clock.nsecsElapsed()) / 1e6;
    process.waitForFinished(30000);
    if (!line.startsWith("painted ")) {
        std::fprintf(stderr, "bench_startup: %s did not report a paint\n", qPrintable(kind));
        std::exit(1);
    }
    return {milliseconds, line.mid(8).trimmed().toLong()};
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int starts = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    const QString probe =
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench_startup_probe");
    startOnce(probe, QStringLiteral("empty")); // warm the file cache for both
    startOnce(probe, QStringLiteral("lesson"));

    std::vector<double> emptyTimes, labelTimes, lessonTimes;
    std::vector<long> emptyPeaks, labelPeaks, lessonPeaks;
    for (int i = 0; i < starts; ++i) {
        const Start empty = startOnce(probe, QStringLiteral("empty"));
        const Start label = startOnce(probe, QStringLiteral("label"));
        const Start lesson = startOnce(probe, QStringLiteral("lesson"));
        emptyTimes.push_back(empty.milliseconds);
        emptyPeaks.push_back(empty.peakKilobytes);
        labelTimes.push_back(label.milliseconds);
        labelPeaks.push_back(label.peakKilobytes);
        lessonTimes.push_back(lesson.milliseconds);
        lessonPeaks.push_back(lesson.peakKilobytes);
    }
    const double emptyTime = median(emptyTimes), lessonTime = median(lessonTimes);
    const long emptyPeak = median(emptyPeaks), lessonPeak = median(lessonPeaks);
    std::printf("start-up to the first paint (median of %d starts):\n", starts);
    std::printf("  empty Qt window %8.1f ms   lesson window %8.1f ms   ratio %.2f\n", emptyTime,
                lessonTime, lessonTime / emptyTime);
    std::printf("  (empty Qt window with one label %.1f ms, ratio %.2f)\n", median(labelTimes),
                lessonTime / median(labelTimes));
    std::printf("peak resident memory by then:\n");
    std::printf("  empty Qt window %8ld kB   lesson window %8ld kB   ratio %.2f\n", emptyPeak,
                lessonPeak, double(lessonPeak) / double(emptyPeak));
    std::printf("  (empty Qt window with one label %ld kB, ratio %.2f)\n", median(labelPeaks),
                double(lessonPeak) / double(median(labelPeaks)));
    return 0;
}
