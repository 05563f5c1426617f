#include "platform/bitmap.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace platform {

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

// Closes the descriptor unless a QFile has taken it over.
struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

EFOpenError::EFOpenError(const QString &message)
    : std::runtime_error(message.toStdString())
{}

QImage loadBitmap(const QString &fileName)
{
    // Open without blocking and look at what was opened, not at the name: a
    // named pipe would block a plain open until a writer appears, and a name
    // checked first could be replaced before it is opened.
    Descriptor descriptor;
    descriptor.fd = ::open(QFile::encodeName(fileName).constData(),
                           O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            fail(fileName, u"soubor neexistuje"_s);
        fail(fileName, qt_error_string(errno));
    }
    struct stat status;
    if (::fstat(descriptor.fd, &status) != 0)
        fail(fileName, qt_error_string(errno));
    if (!S_ISREG(status.st_mode))
        fail(fileName, u"není to soubor"_s);
    if (status.st_size > MaxBitmapFileSize)
        fail(fileName, u"soubor je příliš velký"_s);

    QFile file;
    if (!file.open(descriptor.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        fail(fileName, file.errorString());
    descriptor.fd = -1;
    // Read what the size says and one byte more, so that a file grown since
    // the check is noticed; files in /proc say 0 and are read up to the limit.
    // Asking for the limit outright would allocate 16 MB for every glyph.
    const qint64 known = status.st_size;
    QByteArray bytes = file.read(known > 0 ? known + 1 : MaxBitmapFileSize + 1);
    if (known > 0 && bytes.size() > known)
        bytes += file.read(MaxBitmapFileSize + 1 - bytes.size());
    if (bytes.size() > MaxBitmapFileSize)
        fail(fileName, u"soubor je příliš velký"_s);
    if (file.error() != QFileDevice::NoError)
        fail(fileName, file.errorString());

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

} // namespace platform
