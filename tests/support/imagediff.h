#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

// How two pictures differ, for every test that compares them: the number of differing pixels,
// their bounding box and the first few of them with both colours.
struct ImageDiff
{
    struct Pixel
    {
        QPoint at;
        QRgb expected, actual;
    };
    bool sizeDiffers = false;
    qsizetype count = 0;
    QRect bounds;
    QList<Pixel> first;

    bool isEmpty() const { return !sizeDiffers && count == 0; }
    QString describe() const;
};

// Rows listed in ignoredRows are not compared.
ImageDiff diffImages(const QImage &expected, const QImage &actual, int listed = 5,
                     const QList<int> &ignoredRows = {});

// Writes NAME.actual.png and NAME.diff.png (the differing pixels red over a faded copy of the
// expected picture) into dir, and returns where they went.
QString writeDiffImages(const QString &dir, const QString &name, const QImage &expected,
                        const QImage &actual);

// The folder for a failing test's pictures: TVAROLAB_TEST_OUTPUT, or the working directory.
QString diffOutputDir();

#define VERIFY_SAME_IMAGE(actual, expected)                                                        \
    do {                                                                                           \
        const ImageDiff diff_ = diffImages((expected), (actual));                                  \
        QVERIFY2(diff_.isEmpty(), qPrintable(diff_.describe()));                                   \
    } while (false)
