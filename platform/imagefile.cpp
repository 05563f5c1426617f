/*
 * Turns a bitmap into the bytes of a PNG or a 24-bit BMP file. For a PNG, each row is unpacked to
 * red, green, blue bytes, filtered against the row above by filterRow, then deflated and wrapped
 * as a zlib stream. The result goes out in length-prefixed, CRC-checked chunks after the
 * signature. A BMP is written as two fixed headers followed by the rows, bottom row first, in
 * blue, green, red order, each padded to a multiple of four bytes.
 */
#include "platform/imagefile.h"

#include "platform/deflate.h"

#include <array>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

namespace {

void putBigEndian(std::string &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char(value >> shift & 0xFF));
}

void putLittleEndian(std::string &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char(value >> (8 * i) & 0xFF));
}

std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()};
}

// The length counts only data, while the CRC covers the type and data, read back from out starting
// at the type. An IEND chunk with no data takes 12 bytes.
void putChunk(std::string &out, std::string_view type, std::string_view data)
{
    putBigEndian(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out += type;
    out += data;
    putBigEndian(out, crc32(bytesOf(std::string_view(out).substr(start))));
}

// PNG's filters that suit a drawing: none, the pixel to the left, the pixel above. Each row
// takes the one whose bytes, read as signed, sum smallest: the usual heuristic of PNG encoders.
enum Filter : std::uint8_t { FilterNone = 0, FilterSub = 1, FilterUp = 2 };

// Appends one filter byte and the filtered row to out. Up needs a previous row, so it is left out
// on the first row and its candidate stays empty. For Sub, the first pixel's bytes are predicted
// as 0.
void filterRow(std::span<const std::uint8_t> row, std::span<const std::uint8_t> above,
               std::vector<std::uint8_t> &out)
{
    constexpr int BytesPerPixel = 3;
    std::array<std::vector<std::uint8_t>, 3> candidates;
    std::array<unsigned long, 3> cost{};
    for (int filter = FilterNone; filter <= FilterUp; ++filter) {
        if (filter == FilterUp && above.empty())
            continue;
        auto &candidate = candidates[std::size_t(filter)];
        candidate.resize(row.size());
        for (std::size_t i = 0; i < row.size(); ++i) {
            std::uint8_t predicted = 0;
            if (filter == FilterSub && i >= BytesPerPixel)
                predicted = row[i - BytesPerPixel];
            else if (filter == FilterUp)
                predicted = above[i];
            candidate[i] = std::uint8_t(row[i] - predicted);
            // Each byte is scored as a signed value, so 0xFF costs 1 like 0x01. A white row costs
            // 3 per pixel with None but only 3 in all with Sub, and a row equal to the one above
            // costs 0 with Up.
            cost[std::size_t(filter)] += std::uint8_t(std::abs(std::int8_t(candidate[i])));
        }
    }
    // Only a strictly lower cost replaces the current best, so a tie keeps the lower filter
    // number.
    int best = FilterNone;
    for (int filter = FilterSub; filter <= FilterUp; ++filter)
        if (!candidates[std::size_t(filter)].empty() &&
            cost[std::size_t(filter)] < cost[std::size_t(best)])
            best = filter;
    out.push_back(std::uint8_t(best));
    out.insert(out.end(), candidates[std::size_t(best)].begin(),
               candidates[std::size_t(best)].end());
}

} // namespace

std::string pngFile(const Bitmap &bitmap)
{
    if (bitmap.width() == 0 || bitmap.height() == 0)
        return {};
    const std::size_t width = std::size_t(bitmap.width());
    std::vector<std::uint8_t> filtered;
    // Each row needs one filter byte plus three bytes per pixel.
    filtered.reserve((width * 3 + 1) * std::size_t(bitmap.height()));
    std::vector<std::uint8_t> row(width * 3);
    std::vector<std::uint8_t> above;
    for (int y = 0; y < bitmap.height(); ++y) {
        const Pixel *pixels = bitmap.row(y);
        for (std::size_t x = 0; x < width; ++x) {
            const TColor color = colorOf(pixels[x]);
            row[3 * x] = std::uint8_t(redOf(color));
            row[3 * x + 1] = std::uint8_t(greenOf(color));
            row[3 * x + 2] = std::uint8_t(blueOf(color));
        }
        filterRow(row, above, filtered);
        above = row;
    }

    // The eight-byte PNG signature, followed by the IHDR, IDAT and IEND chunks in that order.
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBigEndian(header, std::uint32_t(bitmap.width()));
    putBigEndian(header, std::uint32_t(bitmap.height()));
    header += std::string_view("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no interlace
    putChunk(out, "IHDR", header);
    std::string zlib = "\x78\x01"; // deflate in a 32 KB window, no dictionary
    zlib += deflate(filtered);
    // The Adler-32 covers the filtered bytes before compression and follows the deflate data
    // big-endian.
    putBigEndian(zlib, adler32(filtered));
    putChunk(out, "IDAT", zlib);
    putChunk(out, "IEND", {});
    return out;
}

std::string bmpFile(const Bitmap &bitmap)
{
    constexpr std::uint32_t HeadersSize = 14 + 40;
    constexpr std::uint32_t PixelsPerMetre = 3780; // 96 per inch, the platform's screen
    // Rounds each row up to a multiple of four bytes: a width of 5 gives 15 bytes, padded to 16.
    // Any bitmap without pixels gives an image size of 0, so the file holds only the 54 header
    // bytes.
    const std::uint32_t rowSize = (std::uint32_t(bitmap.width()) * 3 + 3) & ~3u;
    const std::uint32_t imageSize = rowSize * std::uint32_t(bitmap.height());
    std::string out = "BM";
    out.reserve(HeadersSize + imageSize);
    putLittleEndian(out, HeadersSize + imageSize, 4);
    putLittleEndian(out, 0, 4); // reserved
    putLittleEndian(out, HeadersSize, 4);
    putLittleEndian(out, 40, 4); // BITMAPINFOHEADER
    putLittleEndian(out, std::uint32_t(bitmap.width()), 4);
    putLittleEndian(out, std::uint32_t(bitmap.height()), 4); // positive: from the bottom
    putLittleEndian(out, 1, 2);                              // planes
    putLittleEndian(out, 24, 2);
    putLittleEndian(out, 0, 4); // no compression
    putLittleEndian(out, imageSize, 4);
    putLittleEndian(out, PixelsPerMetre, 4);
    putLittleEndian(out, PixelsPerMetre, 4);
    putLittleEndian(out, 0, 4); // no colour table
    putLittleEndian(out, 0, 4);
    // Rows go out from the bottom to match the positive height, and each pixel is written as blue,
    // green, red.
    for (int y = bitmap.height() - 1; y >= 0; --y) {
        const Pixel *pixels = bitmap.row(y);
        const std::size_t rowStart = out.size();
        for (int x = 0; x < bitmap.width(); ++x) {
            const TColor color = colorOf(pixels[x]);
            out.push_back(char(blueOf(color)));
            out.push_back(char(greenOf(color)));
            out.push_back(char(redOf(color)));
        }
        // Pads the row with zero bytes up to rowSize.
        out.resize(rowStart + rowSize, '\0');
    }
    return out;
}

} // namespace platform
