/*
 * Loads a button picture as a QImage: the file's bytes are read up to the platform's size limit,
 * its header is checked by the platform's rules, and only then does Qt decode it as a bitmap.
 * Every failure, from reading, checking or decoding, is thrown as an EFOpenError whose text is the
 * platform's message naming the file.
 */
#include "native/bitmapfile.h"

#include "native/filebytes.h"
#include "platform/bitmapfile.h"

#include <QBuffer>
#include <QImageReader>

namespace native {

namespace {

QString qtext(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

[[noreturn]] void fail(const QString &fileName, std::u16string_view reason)
{
    throw EFOpenError(qtext(platform::fileOpenMessage(fileName.toStdU16String(), reason)));
}

[[noreturn]] void fail(const QString &fileName, const QString &reason)
{
    fail(fileName, std::u16string_view(reinterpret_cast<const char16_t *>(reason.utf16()),
                                       std::size_t(reason.size())));
}

} // namespace

EFOpenError::EFOpenError(const QString &message)
    : std::runtime_error(message.toStdString())
{}

QImage loadBitmap(const QString &fileName)
{
    const FileBytes file = readFileBytes(fileName, qint64(platform::MaxBitmapFileSize));
    if (!file.error.isEmpty())
        fail(fileName, file.error);
    // QBuffer needs a non-const QByteArray, so the read bytes are copied into one it may point at.
    QByteArray bytes = file.bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    // The file is decoded as a bitmap whatever its content looks like.
    reader.setDecideFormatFromContent(false);
    // Only the header is read here, so an oversized picture is refused before any pixels are
    // decoded.
    const QSize declared = reader.size();
    if (declared.width() > platform::MaxBitmapSide || declared.height() > platform::MaxBitmapSide)
        fail(fileName, platform::PictureTooLarge);
    const std::span<const std::uint8_t> raw(
        reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
    if (const auto problem = platform::bitmapFileProblem(raw))
        fail(fileName, *problem);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        fail(fileName, platform::NotABitmap);
    return image;
}

} // namespace native
