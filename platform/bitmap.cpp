#include "platform/bitmap.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// A button picture is a few kilobytes; anything far larger is not one of ours,
// and reading it whole would only cost time and memory.
constexpr qint64 MaxBitmapFileSize = 16 * 1024 * 1024;

[[noreturn]] void fail(const QString &fileName, const QString &reason)
{
    throw EFOpenError(u"Soubor \"%1\" nelze načíst: %2."_s.arg(fileName, reason));
}

} // namespace

EFOpenError::EFOpenError(const QString &message)
    : std::runtime_error(message.toStdString())
{}

QImage loadBitmap(const QString &fileName)
{
    // Look at what the name is before opening it: opening a named pipe for
    // reading would block until a writer appears.
    const QFileInfo info(fileName);
    if (!info.exists())
        fail(fileName, u"soubor neexistuje"_s);
    if (!info.isFile())
        fail(fileName, u"není to soubor"_s);
    if (info.size() > MaxBitmapFileSize)
        fail(fileName, u"soubor je příliš velký"_s);

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        fail(fileName, file.errorString());
    QByteArray bytes = file.read(MaxBitmapFileSize + 1);
    if (bytes.size() > MaxBitmapFileSize)
        fail(fileName, u"soubor je příliš velký"_s);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        fail(fileName, u"není to platný obrázek BMP"_s);
    return image;
}

} // namespace platform
