/*
 * Tests loading of the toolbar glyphs. It checks that window::loadGlyph makes the fill colour,
 * which the bottom-left pixel carries, transparent, and that the shipped bitmaps decode through
 * native::loadBitmap. One shared table of hostile files drives two tests: loading each file alone
 * must end in an EFOpenError naming it, and a whole window built by createMainForm with its third
 * glyph made hostile must report it once and keep what was set up before it. Both table-driven
 * tests open their temporary folder with mode 0755 and take an OrdinaryUser for the unreadable
 * case, skipping it when none can be had.
 */
#include "formfixture.h"
#include "support/hostilefile.h"

#include "native/bitmapfile.h"
#include "window/glyph.h"
#include "window/typefaces.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

#include <optional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// A bitmap header (file header and BITMAPINFOHEADER) declaring the given picture.
QByteArray bitmapHeader(qint32 width, qint32 height, quint16 bitsPerPixel, quint32 compression)
{
    // The 54 bytes are the 14-byte file header followed by the 40-byte info header. Fields not
    // written stay zero, including the file size at offset 2, which only compressedBitmap fills
    // in.
    QByteArray bytes(54, '\0');
    char *data = bytes.data();
    data[0] = 'B';
    data[1] = 'M';
    // Paletted formats carry 2^bitsPerPixel four-byte entries, so 8 bits give 4 << 8 = 1024 bytes
    // and 24 bits give none. The pixel data offset written next therefore points just past the
    // palette.
    const quint32 palette = bitsPerPixel <= 8 ? 4u << bitsPerPixel : 0;
    qToLittleEndian<quint32>(54 + palette, data + 10);
    qToLittleEndian<quint32>(40, data + 14);
    qToLittleEndian<qint32>(width, data + 18);
    qToLittleEndian<qint32>(height, data + 22);
    qToLittleEndian<quint16>(1, data + 26);
    qToLittleEndian<quint16>(bitsPerPixel, data + 28);
    qToLittleEndian<quint32>(compression, data + 30);
    // The palette is appended after the header, so callers add pixel bytes directly after the
    // returned array.
    bytes.append(QByteArray(qsizetype(palette), '\x40'));
    return bytes;
}

// A well-formed run-length compressed 8-bit bitmap of side x side pixels: a
// couple of hundred kilobytes that would decode to tens of megabytes.
QByteArray compressedBitmap(int side)
{
    QByteArray bytes = bitmapHeader(side, side, 8, 1 /* BI_RLE8 */);
    QByteArray row;
    // Each run is a count byte of 250 and a palette index, so a row of side pixels takes side /
    // 250 runs; for side 5000 that is 20 runs and 40 bytes.
    for (int x = 0; x < side; x += 250)
        row.append(char(250)).append(char(x / 250));
    row.append(2, char(0)); // end of line
    // For side 5000 every row is the same 42 bytes, giving about 210 kB of rows that stand for 25
    // million pixels.
    for (int y = 0; y < side; ++y)
        bytes.append(row);
    bytes.append(char(0)).append(char(1)); // end of bitmap
    // Now that the whole length is known, it goes into the file-size field that bitmapHeader left
    // at zero.
    qToLittleEndian<quint32>(quint32(bytes.size()), bytes.data() + 2);
    return bytes;
}

void addHostileRows()
{
    // Both data functions below call this, so unloadableFileNamesIt and hostileGlyphCutsSetUp run
    // over the same rows. The Missing, Directory, NamedPipe and SymlinkLoop rows leave content
    // empty.
    QTest::addColumn<Hostile>("kind");
    QTest::addColumn<QByteArray>("content");
    const auto row = [](const char *name, Hostile kind, const QByteArray &content = {}) {
        QTest::newRow(name) << kind << content;
    };
    row("missing", Hostile::Missing);
    row("zero bytes", Hostile::Content, QByteArray());
    row("not a bitmap", Hostile::Content, QByteArray("GIF89a this is not a bitmap"));
    row("truncated bitmap", Hostile::Content, QByteArray("BM\x36\x06\0\0\0\0\0\0\x36\0\0\0", 14));
    // A 24 × 24 picture at 24 bits needs 24 rows of 72 bytes, 1728 in all, but only 100 follow the
    // header.
    row("truncated pixels", Hostile::Content, bitmapHeader(24, 24, 24, 0) + QByteArray(100, '\1'));
    // This header declares 60000 × 60000 × 3 bytes, some 10.8 GB, with only 64 bytes of pixels
    // behind it.
    row("header of 60000 x 60000 pixels", Hostile::Content,
        bitmapHeader(60000, 60000, 24, 0) + QByteArray(64, '\1'));
    row("compressed 5000 x 5000 pixels", Hostile::Content, compressedBitmap(5000));
    row("directory", Hostile::Directory);
    row("named pipe", Hostile::NamedPipe);
    row("symbolic link loop", Hostile::SymlinkLoop);
    // The content is a complete 2 × 2 bitmap (rows of 6 bytes padded to 8), so only the file's
    // permissions stand in the way.
    row("unreadable", Hostile::Unreadable, bitmapHeader(2, 2, 24, 0) + QByteArray(16, '\1'));
}

} // namespace

class TestGlyphs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bottomLeftColourIsTransparent();
    void shippedGlyphsLoad();
    void unloadableFileNamesIt_data();
    void unloadableFileNamesIt();
    void hostileGlyphCutsSetUp_data();
    void hostileGlyphCutsSetUp();
};

void TestGlyphs::bottomLeftColourIsTransparent()
{
    // Every pixel but (1,1) has the magenta fill, which is also the colour of the bottom-left
    // pixel. Both opposite corners must come out with alpha 0, and because qRgb has full alpha,
    // the last check also requires the odd pixel to stay opaque and unchanged.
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
        // The bitmaps are read straight from the resource folder through native::loadBitmap, not
        // through loadGlyph, and either of the two sizes is accepted.
        const QImage image =
            native::loadBitmap(TVAROLAB_RESOURCES "/"_L1 + QLatin1StringView(name));
        QVERIFY(image.size() == QSize(24, 24) || image.size() == QSize(16, 16));
    }
}

void TestGlyphs::unloadableFileNamesIt_data()
{
    addHostileRows();
}

// Every case ends at once in an error naming the file; none may block, crash
// or swallow the machine's memory.
void TestGlyphs::unloadableFileNamesIt()
{
    QFETCH(Hostile, kind);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    // Mode 0755 lets any user read and enter the folder, so under an OrdinaryUser only the hostile
    // file itself can stand in the way.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const QString path = dir.filePath(u"Pocatek.bmp"_s);
    QVERIFY(makeHostile(path, kind, content));
    // The OrdinaryUser is made only for the unreadable case and lives until the function ends.
    // When ok() reports that it could not be had, the case is skipped rather than failed.
    std::optional<OrdinaryUser> user;
    if (kind == Hostile::Unreadable && !user.emplace().ok())
        QSKIP(CannotMakeUnreadable);
    try {
        window::loadGlyph(path);
        // Reached only if loadGlyph returned. An exception of any other type than EFOpenError
        // leaves the function and fails the test as well.
        QFAIL("no error raised");
    } catch (const native::EFOpenError &error) {
        // The full path must appear between double quotes in the message.
        QVERIFY2(error.message().contains(u'"' + path + u'"'), qPrintable(error.message()));
    }
}

void TestGlyphs::hostileGlyphCutsSetUp_data()
{
    addHostileRows();
}

// Through the window: the third glyph is hostile; the report names it, the
// window keeps the first two glyphs, skips the rest of the set-up and opens.
void TestGlyphs::hostileGlyphCutsSetUp()
{
    QFETCH(Hostile, kind);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    // All shipped glyphs are copied first, and then Spustit.bmp is replaced by the hostile kind,
    // so it is the only bad one.
    for (const QString &name : glyphFiles)
        QVERIFY(QFile::copy(QStringLiteral(TVAROLAB_RESOURCES "/") + name, dir.filePath(name)));
    QVERIFY(makeHostile(dir.filePath(u"Spustit.bmp"_s), kind, content));
    // The form is built with this folder as the current directory, which is why the expected error
    // names the bare file name rather than a full path.
    QVERIFY(QDir::setCurrent(dir.path()));
    QStringList errors;
    // The lambda holds errors by reference, so the report is cleared right after the form is
    // built, before any check can leave the function while it is still set.
    window::setErrorReport([&](const QString &message) { errors.append(message); });
    std::unique_ptr<window::TForm1> form;
    {
        // The OrdinaryUser lives only through createMainForm. form stays null when the unreadable
        // case could not get one, and the skip below detects that.
        std::optional<OrdinaryUser> user;
        if (kind != Hostile::Unreadable || user.emplace().ok())
            form = window::createMainForm();
    }
    window::setErrorReport(nullptr);
    // The current directory leaves the temporary folder before QTemporaryDir removes it.
    QDir::setCurrent(QDir::tempPath());
    if (!form)
        QSKIP(CannotMakeUnreadable);

    // Exactly one report, naming the quoted file, shows that the set-up stopped at the first
    // failure.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(u"\"Spustit.bmp\""_s), qPrintable(errors[0]));
    // SpeedButton4 and SpeedButton3 got their glyphs before the hostile one was reached; the other
    // three got none.
    for (const char *name : {"SpeedButton4", "SpeedButton3"})
        QVERIFY(!form->findChild<QToolButton *>(QString::fromLatin1(name))->icon().isNull());
    for (const char *name : {"SpeedButton1", "SpeedButton2", "SpeedButton5"})
        QVERIFY(form->findChild<QToolButton *>(QString::fromLatin1(name))->icon().isNull());
    // Selectors 1 to 10 must hold no items, and the window must still show with its title.
    for (int i = 1; i <= 10; ++i)
        QCOMPARE(form->ComboBox(i)->count(), 0);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->windowTitle(), u"Tvarolab"_s);
}

QTEST_MAIN(TestGlyphs)
#include "tst_glyphs.moc"
