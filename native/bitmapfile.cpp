#include "native/bitmapfile.h"

#include "native/filebytes.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace native {

namespace {

// A button picture is a few kilobytes; anything far larger is not one of ours,
// and reading it whole would only cost time and memory.
constexpr qint64 MaxBitmapFileSize = 16 * 1024 * 1024;

// A button picture is a few dozen pixels across (the buttons are 33 pixels
// square). A compressed bitmap of a few hundred kilobytes can declare
// thousands of pixels each way, which would take a noticeable time and
// hundreds of megabytes to decode and convert.
constexpr int MaxBitmapSide = 256;

[[noreturn]] void fail(const QString &fileName, const QString &reason)
{
    throw EFOpenError(u"Soubor \"%1\" nelze načíst: %2."_s.arg(fileName, reason));
}

// The file size an uncompressed bitmap needs for the pixels its header
// declares, or 0 when that is not known from the header. Qt decodes a bitmap
// cut short in its pixels without a complaint, filling in what is missing.
qint64 declaredFileSize(const QByteArray &bytes)
{
    constexpr qsizetype FileHeaderSize = 14;
    if (bytes.size() < FileHeaderSize + 12 || !bytes.startsWith("BM"))
        return 0;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 pixelsAt = qFromLittleEndian<quint32>(data + 10);
    const quint32 infoSize = qFromLittleEndian<quint32>(data + FileHeaderSize);
    qint64 width = 0, height = 0, bitsPerPixel = 0;
    if (infoSize == 12) { // the old OS/2 header, never compressed
        width = qFromLittleEndian<quint16>(data + 18);
        height = qFromLittleEndian<quint16>(data + 20);
        bitsPerPixel = qFromLittleEndian<quint16>(data + 24);
    } else if (infoSize >= 40 && bytes.size() >= FileHeaderSize + 40) {
        const quint32 compression = qFromLittleEndian<quint32>(data + 30);
        constexpr quint32 Uncompressed = 0, BitFields = 3;
        if (compression != Uncompressed && compression != BitFields)
            return 0;
        width = qFromLittleEndian<qint32>(data + 18);
        height = std::abs(qint64(qFromLittleEndian<qint32>(data + 22))); // negative: top down
        bitsPerPixel = qFromLittleEndian<quint16>(data + 28);
    } else {
        return 0;
    }
    if (width <= 0 || width > MaxBitmapSide || height > MaxBitmapSide || bitsPerPixel > 32)
        return 0;                                                 // refused elsewhere
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4; // rows end on 4 bytes
    return pixelsAt + rowBytes * height;
}

} // namespace

EFOpenError::EFOpenError(const QString &message)
    : std::runtime_error(message.toStdString())
{}

QImage loadBitmap(const QString &fileName)
{
    const FileBytes file = readFileBytes(fileName, MaxBitmapFileSize);
    if (!file.error.isEmpty())
        fail(fileName, file.error);
    QByteArray bytes = file.bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    const QSize declared = reader.size();
    if (declared.width() > MaxBitmapSide || declared.height() > MaxBitmapSide)
        fail(fileName, u"obrázek je příliš velký"_s);
    if (bytes.size() < declaredFileSize(bytes))
        fail(fileName, u"soubor je neúplný"_s);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        fail(fileName, u"není to platný obrázek BMP"_s);
    return image;
}

} // namespace native
