/*
 * Checks the CRC-32 and Adler-32 functions, the deflate encoder, and the PNG and BMP writers
 * against decoders outside this code. inflated wraps deflate's output in a zlib stream with the
 * size prefix qUncompress needs, so zlib checks the compressed data and the Adler-32 trailer in
 * one call. drawing builds bitmaps: white, a blue disc, or colours that change at almost every
 * pixel. Each is written as PNG and BMP, read back through QImageReader, and compared with a
 * QImage made over the bitmap's own memory.
 */
#include "platform/deflate.h"
#include "platform/imagefile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

std::span<const std::uint8_t> bytesOf(const QByteArray &data)
{
    // A view of the array's bytes without a copy, valid only while data lives.
    return {reinterpret_cast<const std::uint8_t *>(data.constData()), std::size_t(data.size())};
}

// A zlib stream of data, read back by zlib itself (qUncompress wants the size in front).
QByteArray inflated(const QByteArray &data)
{
    QByteArray stream;
    const auto size = quint32(data.size());
    // The four-byte size prefix is written with the most significant byte first.
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.append(char(size >> shift & 0xFF));
    // A two-byte zlib header goes before the raw deflate data, and the Adler-32 of the
    // uncompressed data follows it, big-endian.
    stream.append("\x78\x01", 2);
    const std::string packed = platform::deflate(bytesOf(data));
    stream.append(packed.data(), qsizetype(packed.size()));
    const quint32 adler = platform::adler32(bytesOf(data));
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.append(char(adler >> shift & 0xFF));
    return qUncompress(stream);
}

QByteArray noise(qsizetype size, unsigned seed)
{
    QByteArray data(size, Qt::Uninitialized);
    for (char &byte : data) {
        // A linear congruential step; each byte takes the bits from 16 upward that fit in a char.
        // The same seed always gives the same bytes, so noise(n, s) is a prefix of noise(m, s) for
        // any m > n.
        seed = seed * 1103515245u + 12345u;
        byte = char(seed >> 16);
    }
    return data;
}

platform::Bitmap drawing(int width, int height, int kind)
{
    platform::Bitmap bitmap(width, height, platform::clWhite);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            platform::TColor color = platform::clWhite;
            // A blue disc centred at (width / 2, height / 3) with radius width / 3. For 150 x 425:
            // centre (75, 141), radius 50.
            if (kind == 1 &&
                (x - width / 2) * (x - width / 2) + (y - height / 3) * (y - height / 3) <
                    width * width / 9)
                color = platform::clBlue;
            if (kind == 2)
                color = platform::RGB(x * 37 + y, x ^ y * 11, y * 53); // few repeats
            // Pixels are written into the rows directly, each colour passed through opaque.
            bitmap.row(y)[x] = platform::opaque(color);
        }
    return bitmap;
}

QImage decoded(const std::string &file, const char *format)
{
    QByteArray bytes(file.data(), qsizetype(file.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, format);
    // The reader must use the given format instead of guessing one from the bytes.
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

} // namespace

class TestImageFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void checksums();
    void deflateRoundTrips_data();
    void deflateRoundTrips();
    void picturesDecodeToTheBitmap_data();
    void picturesDecodeToTheBitmap();
    void bmpLayout();
    void emptyBitmapHasNoPng();
};

void TestImageFile::checksums()
{
    // The check values of both algorithms' published definitions.
    QCOMPARE(platform::crc32(bytesOf("123456789")), 0xCBF43926u);
    // The second argument continues a previous CRC, so "12345" followed by "6789" must give the
    // CRC of "123456789".
    QCOMPARE(platform::crc32(bytesOf("6789"), platform::crc32(bytesOf("12345"))), 0xCBF43926u);
    QCOMPARE(platform::adler32(bytesOf("Wikipedia")), 0x11E60398u);
    // Adler-32 over long data is checked by zlib itself in every round trip below.
}

void TestImageFile::deflateRoundTrips_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("x");
    QTest::newRow("a long run") << QByteArray(300000, '\0');
    QTest::newRow("noise beyond the window") << noise(100000, 7);
    // The two blocks with seed 3 are identical, and noise(500, 3) is a prefix of both. Every match
    // therefore lies exactly 32768 bytes back.
    QTest::newRow("a repeat exactly a window back")
        << noise(32768, 3) + noise(32768, 3) + noise(500, 3);
    // noise(40000, 5) begins with the same 32769 bytes as the first block, so its nearest earlier
    // copy lies 32769 bytes back.
    QTest::newRow("a repeat just beyond the window") << noise(32769, 5) + noise(40000, 5);
    QTest::newRow("repeats of every length") << [] {
        QByteArray data;
        for (int length = 1; length < 300; ++length)
            data += noise(length, 9) + noise(length, 9);
        return data;
    }();
}

void TestImageFile::deflateRoundTrips()
{
    QFETCH(QByteArray, data);
    QCOMPARE(inflated(data), data);
}

void TestImageFile::picturesDecodeToTheBitmap_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("kind");
    QTest::newRow("the drawing area, white") << 150 << 425 << 0;
    QTest::newRow("the drawing area, a shape") << 150 << 425 << 1;
    QTest::newRow("the drawing area, no repeats") << 150 << 425 << 2;
    QTest::newRow("one pixel") << 1 << 1 << 2;
    // BMP rows are padded to 4 bytes: 3, 6 and 9 bytes of pixels need 1, 2 and 3 more.
    QTest::newRow("1 wide") << 1 << 7 << 2;
    QTest::newRow("2 wide") << 2 << 7 << 2;
    QTest::newRow("3 wide") << 3 << 7 << 2;
    // 4 pixels fill 12 bytes, so that row needs no padding.
    QTest::newRow("4 wide") << 4 << 7 << 2;
    // 5000 pixels are 15000 bytes, which needs 0 padding bytes in a row that long.
    QTest::newRow("one long row") << 5000 << 1 << 2;
}

void TestImageFile::picturesDecodeToTheBitmap()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, kind);
    const platform::Bitmap bitmap = drawing(width, height, kind);
    // Wraps the bitmap's memory without a copy, reading each pixel as RGBX8888 bytes. The
    // conversion makes an RGB32 copy, the same format the decoded images are compared in.
    QImage expected(reinterpret_cast<const uchar *>(bitmap.data()), width, height,
                    bitmap.bytesPerLine(), QImage::Format_RGBX8888);
    expected = expected.convertToFormat(QImage::Format_RGB32);
    // Each pair holds an encoded file and the format name QImageReader is told to use.
    for (const auto &[file, format] : {std::pair{platform::pngFile(bitmap), "png"},
                                       std::pair{platform::bmpFile(bitmap), "bmp"}}) {
        const QImage image = decoded(file, format);
        QVERIFY2(!image.isNull(), format);
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32), expected);
    }
}

void TestImageFile::bmpLayout()
{
    // The fields other programs read: file size, pixel offset, 24 bits, from the bottom.
    const std::string file = platform::bmpFile(drawing(3, 2, 2));
    // Reads a little-endian field of 1 to 4 bytes, starting with its last byte.
    const auto field = [&](std::size_t at, int bytes) {
        quint32 value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = value << 8 | quint8(file[at + std::size_t(i)]);
        return value;
    };
    QCOMPARE(file.substr(0, 2), "BM");
    QCOMPARE(field(2, 4), quint32(file.size()));
    // 3 pixels are 9 bytes, padded to 12. Two rows make 24 bytes after the 54-byte header.
    QCOMPARE(file.size(), std::size_t(54 + 2 * 12));
    QCOMPARE(field(10, 4), 54u);
    QCOMPARE(field(22, 4), 2u);  // positive height: rows from the bottom
    QCOMPARE(field(28, 2), 24u); // bits per pixel
}

void TestImageFile::emptyBitmapHasNoPng()
{
    // A bitmap of width 0 gives an empty string instead of a file.
    QVERIFY(platform::pngFile(platform::Bitmap(0, 10, platform::clWhite)).empty());
}

QTEST_MAIN(TestImageFile)
#include "tst_imagefile.moc"
