/*
 * Checks the header of a Windows or OS/2 bitmap held as raw bytes, before a decoder sees it, and
 * builds the platform's file-open message. bitmapFileProblem runs the checks in order: file size,
 * the "BM" signature, the declared sides, then whether the uncompressed pixels the header declares
 * fit in the file. clearGlyphBackground works on pixels that are already decoded.
 */
#include "platform/bitmapfile.h"

#include <cstdlib>

namespace platform {

namespace {

constexpr std::size_t FileHeaderSize = 14;

std::uint32_t u16At(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8;
}

std::uint32_t u32At(std::span<const std::uint8_t> bytes, std::size_t at)
{
    // Little-endian: the low 16 bits come first.
    return u16At(bytes, at) | u16At(bytes, at + 2) << 16;
}

bool isBitmap(std::span<const std::uint8_t> bytes)
{
    // The 14-byte file header plus the 12-byte OS/2 header makes 26 bytes, enough for every offset
    // read before the longer header is known.
    return bytes.size() >= FileHeaderSize + 12 && bytes[0] == 'B' && bytes[1] == 'M';
}

} // namespace

std::u16string fileOpenMessage(std::u16string_view fileName, std::u16string_view reason)
{
    std::u16string message = u"Soubor \"";
    message.append(fileName).append(u"\" nelze načíst: ").append(reason).append(u".");
    return message;
}

std::optional<Size> declaredSides(std::span<const std::uint8_t> bytes)
{
    if (!isBitmap(bytes))
        return std::nullopt;
    const std::uint32_t infoSize = u32At(bytes, FileHeaderSize);
    if (infoSize == 12) // the old OS/2 header
        return Size(int(u16At(bytes, 18)), int(u16At(bytes, 20)));
    // The 40-byte header is read only when all of it is present.
    if (infoSize >= 40 && bytes.size() >= FileHeaderSize + 40) {
        const auto width = std::int32_t(u32At(bytes, 18));
        const auto height = std::int32_t(u32At(bytes, 22)); // negative: top down
        // std::abs of INT32_MIN would overflow, so such a header is treated as unreadable.
        if (width == INT32_MIN || height == INT32_MIN)
            return std::nullopt;
        return Size(width, std::abs(height));
    }
    return std::nullopt;
}

std::int64_t declaredFileSize(std::span<const std::uint8_t> bytes)
{
    const std::optional<Size> sides = declaredSides(bytes);
    if (!sides)
        return 0;
    const std::int64_t pixelsAt = u32At(bytes, 10);
    std::int64_t bitsPerPixel = 0;
    if (u32At(bytes, FileHeaderSize) == 12) { // never compressed
        bitsPerPixel = u16At(bytes, 24);
    } else {
        const std::uint32_t compression = u32At(bytes, 30);
        constexpr std::uint32_t Uncompressed = 0, BitFields = 3;
        if (compression != Uncompressed && compression != BitFields)
            return 0;
        bitsPerPixel = u16At(bytes, 28);
    }
    // Height 0 passes and yields just pixelsAt.
    if (sides->width <= 0 || sides->width > MaxBitmapSide || sides->height > MaxBitmapSide ||
        bitsPerPixel > 32)
        return 0; // refused elsewhere
    // For example, width 33 at 24 bits: (792 + 31) / 32 * 4 = 100 bytes. With height 33 and pixels
    // at 54, the file needs 54 + 3300 = 3354 bytes.
    const std::int64_t rowBytes =
        (sides->width * bitsPerPixel + 31) / 32 * 4; // rows end on 4 bytes
    return pixelsAt + rowBytes * sides->height;
}

std::optional<std::u16string_view> bitmapFileProblem(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > MaxBitmapFileSize)
        return FileTooLarge;
    if (!isBitmap(bytes)) // whatever else it is, the platform loads only a bitmap
        return NotABitmap;
    // An unreadable header skips this check, and declaredFileSize then returns 0, so the file
    // cannot be found incomplete either.
    if (const std::optional<Size> sides = declaredSides(bytes))
        if (sides->width > MaxBitmapSide || sides->height > MaxBitmapSide)
            return PictureTooLarge;
    if (std::int64_t(bytes.size()) < declaredFileSize(bytes))
        return FileIncomplete;
    return std::nullopt;
}

void clearGlyphBackground(std::span<Pixel> pixels, Size sides)
{
    // The count check keeps the corner read and the loop inside pixels.
    if (sides.width <= 0 || sides.height <= 0 ||
        pixels.size() < std::size_t(sides.width) * std::size_t(sides.height))
        return;
    // This is the first pixel of the last row, which is the bottom-left one.
    const Pixel transparent = pixels[std::size_t(sides.height - 1) * std::size_t(sides.width)];
    for (Pixel &pixel : pixels.first(std::size_t(sides.width) * std::size_t(sides.height)))
        if (pixel == transparent)
            pixel = 0;
}

} // namespace platform
