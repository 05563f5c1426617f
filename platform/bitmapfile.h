#pragma once

// What the platform checks of a button picture's file before it decodes it, the reasons it gives
// when a file cannot be loaded, and the message that names the file. Every window loads its
// glyphs with these, whatever decodes the pixels.

#include "platform/color.h"
#include "platform/geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// A button picture is a few kilobytes; anything far larger is not one of ours, and reading it
// whole would only cost time and memory.
inline constexpr std::size_t MaxBitmapFileSize = 16 * 1024 * 1024;
// A button picture is a few dozen pixels across (the buttons are 33 pixels square). A compressed
// bitmap of a few hundred kilobytes can declare thousands of pixels each way, which would take a
// noticeable time and hundreds of megabytes to decode and convert.
inline constexpr int MaxBitmapSide = 256;

// Why a file could not be loaded.
inline constexpr std::u16string_view FileMissing = u"soubor neexistuje";
inline constexpr std::u16string_view NotAFile = u"není to soubor";
inline constexpr std::u16string_view FileTooLarge = u"soubor je příliš velký";
inline constexpr std::u16string_view PictureTooLarge = u"obrázek je příliš velký";
inline constexpr std::u16string_view FileIncomplete = u"soubor je neúplný";
inline constexpr std::u16string_view NotABitmap = u"není to platný obrázek BMP";

// The text of the platform's file-open error: Soubor "name" nelze načíst: reason.
std::u16string fileOpenMessage(std::u16string_view fileName, std::u16string_view reason);

// The file size an uncompressed bitmap needs for the pixels its header declares, or 0 when that
// is not known from the header (not a bitmap, compressed, or sides out of range). A decoder fills
// a bitmap cut short in its pixels without a complaint.
std::int64_t declaredFileSize(std::span<const std::uint8_t> bytes);

// The sides a bitmap's header declares, or nothing when the header cannot be read.
std::optional<Size> declaredSides(std::span<const std::uint8_t> bytes);

// What is wrong with a bitmap file before it is decoded: too large a file, not a bitmap at all,
// too large a picture, or pixels cut short; nothing when the decoder may go on (which may still
// find the bitmap broken).
std::optional<std::u16string_view> bitmapFileProblem(std::span<const std::uint8_t> bytes);

// A glyph shows the button through every pixel of its bottom-left pixel's colour: those become
// fully transparent. pixels are sides.width x sides.height, row by row from the top.
void clearGlyphBackground(std::span<Pixel> pixels, Size sides);

} // namespace platform
