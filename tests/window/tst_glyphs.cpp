#include "platform/bitmap.h"
#include "window/glyph.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestGlyphs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bottomLeftColourIsTransparent();
    void shippedGlyphsLoad();
    void unloadableFileNamesIt_data();
    void unloadableFileNamesIt();
    void fontNames_data();
    void fontNames();
};

void TestGlyphs::bottomLeftColourIsTransparent()
{
    QTemporaryDir dir;
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    image.setPixel(1, 1, qRgb(10, 20, 30));
    const QString path = dir.filePath(u"g.bmp"_s);
    QVERIFY(image.save(path, "BMP"));
    const QImage glyph = window::loadGlyph(path).toImage();
    QCOMPARE(qAlpha(glyph.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(glyph.pixel(3, 2)), 0);
    QCOMPARE(glyph.pixel(1, 1), qRgb(10, 20, 30));
}

void TestGlyphs::shippedGlyphsLoad()
{
    for (const char *name :
         {"Pocatek.bmp", "KrokZpet.bmp", "Spustit.bmp", "Zastavit.bmp", "KrokVpred.bmp"}) {
        const QImage image =
            platform::loadBitmap(TVAROLAB_RESOURCES "/"_L1 + QLatin1StringView(name));
        QVERIFY(image.size() == QSize(24, 24) || image.size() == QSize(16, 16));
    }
}

void TestGlyphs::unloadableFileNamesIt_data()
{
    QTest::addColumn<QByteArray>("content"); // "<none>" for no file, "<dir>" for a directory
    QTest::newRow("missing") << QByteArray("<none>");
    QTest::newRow("zero bytes") << QByteArray();
    QTest::newRow("not a bitmap") << QByteArray("GIF89a this is not a bitmap");
    QTest::newRow("truncated bitmap") << QByteArray("BM\x36\x06\0\0\0\0\0\0\x36\0\0\0", 14);
    QTest::newRow("directory") << QByteArray("<dir>");
}

void TestGlyphs::unloadableFileNamesIt()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Pocatek.bmp"_s);
    if (content == "<dir>") {
        QVERIFY(QDir().mkdir(path));
    } else if (content != "<none>") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    try {
        window::loadGlyph(path);
        QFAIL("no error raised");
    } catch (const platform::EFOpenError &error) {
        QVERIFY2(error.message().contains(u'"' + path + u'"'), qPrintable(error.message()));
    }
}

void TestGlyphs::fontNames_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("nothing installed") << QStringList{} << QStringList{u"Default"_s};
    QTest::newRow("sorted without regard to case")
        << QStringList{u"zeta"_s, u"Alpha"_s, u"beta"_s}
        << QStringList{u"Alpha"_s, u"beta"_s, u"Default"_s, u"zeta"_s};
    QTest::newRow("foundry suffixes dropped, duplicates once")
        << QStringList{u"Nimbus Sans [urw]"_s, u"Nimbus Sans [UKWN]"_s, u"DejaVu Sans"_s}
        << QStringList{u"Default"_s, u"DejaVu Sans"_s, u"Nimbus Sans"_s};
}

void TestGlyphs::fontNames()
{
    QFETCH(QStringList, families);
    QFETCH(QStringList, expected);
    QCOMPARE(window::screenFontNames(families), expected);
}

QTEST_MAIN(TestGlyphs)
#include "tst_glyphs.moc"
