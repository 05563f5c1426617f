#pragma once

// The compression of PNG pictures and zip archives (RFC 1951), with their checksums: small and
// deterministic, so that every window writes the same bytes for the same picture.

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// data as one final deflate block with the fixed codes. The lesson's pictures are large flat
// areas with a few shapes: long repeats, which the fixed codes already pack well.
std::string deflate(std::span<const std::uint8_t> data);

// The CRC-32 of zip and PNG, continued from crc (0 to start).
std::uint32_t crc32(std::span<const std::uint8_t> data, std::uint32_t crc = 0);

// The Adler-32 of a zlib stream.
std::uint32_t adler32(std::span<const std::uint8_t> data);

} // namespace platform
