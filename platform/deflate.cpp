/*
 * Compresses bytes into one fixed-code deflate block and computes the CRC-32 and Adler-32
 * checksums that PNG and zip need. deflate scans the input greedily: through a hash head table and
 * a ring of previous links, it finds earlier places that start with the same three bytes. It keeps
 * the longest of them inside the window, and emits either a length/distance pair or a literal
 * through putSymbol and putMatch into a BitWriter. The output is complete only after finish writes
 * out the bits still pending.
 */
#include "platform/deflate.h"

#include <array>
#include <vector>

namespace platform {

namespace {

// Writes bits from the least significant, as deflate packs them into bytes.
class BitWriter
{
public:
    explicit BitWriter(std::string &out)
        : m_out(out)
    {}

    // Appends the low count bits of value after the pending ones, then moves out every whole byte,
    // so at most 7 bits wait between calls. value must have no bits above count, or they would be
    // ORed into the fields that follow.
    void put(std::uint32_t value, int count)
    {
        m_bits |= std::uint64_t(value) << m_count;
        m_count += count;
        while (m_count >= 8) {
            m_out.push_back(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }

    // A Huffman code goes out from its most significant bit.
    void putCode(std::uint32_t code, int length)
    {
        // Reverses the code so that put, which sends the low bit first, sends the code's top bit
        // first: code 0b110 of length 3 goes out as 0b011.
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= (code >> i & 1u) << (length - 1 - i);
        put(reversed, length);
    }

    void finish()
    {
        if (m_count > 0)
            m_out.push_back(char(m_bits & 0xFF));
        m_bits = 0;
        m_count = 0;
    }

private:
    std::string &m_out;
    std::uint64_t m_bits = 0;
    int m_count = 0;
};

// The fixed literal/length code of RFC 1951, 3.2.6.
void putSymbol(BitWriter &bits, int symbol)
{
    // Each range maps onto consecutive codes: symbol 65 becomes the 8-bit code 0x30 + 65, and the
    // end-of-block symbol 256 becomes the 7-bit code 0.
    if (symbol < 144)
        bits.putCode(0x30 + unsigned(symbol), 8);
    else if (symbol < 256)
        bits.putCode(0x190 + unsigned(symbol - 144), 9);
    else if (symbol < 280)
        bits.putCode(unsigned(symbol - 256), 7);
    else
        bits.putCode(0xC0 + unsigned(symbol - 280), 8);
}

constexpr std::array<int, 29> lengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                            15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                            67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Returns the last index whose base is at most value, searching down from the top; value must be
// at least base[0]. Length 12 lies between bases 11 and 13, so it gets index 8.
template <std::size_t N> int codeOf(const std::array<int, N> &base, int value)
{
    int code = int(N) - 1;
    while (base[std::size_t(code)] > value)
        --code;
    return code;
}

// Length 12 at distance 6 goes out as symbol 265 with one extra bit 1 (12 - 11), then distance
// code 4 as a fixed 5-bit code with one extra bit 1 (6 - 5).
void putMatch(BitWriter &bits, int length, int distance)
{
    const int lengthCode = codeOf(lengthBase, length);
    putSymbol(bits, 257 + lengthCode);
    bits.put(unsigned(length - lengthBase[std::size_t(lengthCode)]),
             lengthExtra[std::size_t(lengthCode)]);
    const int distanceCode = codeOf(distanceBase, distance);
    bits.putCode(unsigned(distanceCode), 5);
    bits.put(unsigned(distance - distanceBase[std::size_t(distanceCode)]),
             distanceExtra[std::size_t(distanceCode)]);
}

constexpr int WindowSize = 32768;
constexpr int MinMatch = 3;
constexpr int MaxMatch = 258;
constexpr int HashBits = 15;
// How many earlier places with the same three bytes are tried: enough for a drawing's repeats,
// few enough that the time per byte stays bounded whatever the data.
constexpr int MaxChain = 32;

// A multiplicative hash of the next three bytes, kept to its top HashBits bits as an index into
// head. Different triples can share an index; the byte comparison in deflate sorts them out.
std::uint32_t hashAt(const std::uint8_t *p)
{
    const std::uint32_t key =
        std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
    return (key * 2654435761u) >> (32 - HashBits);
}

constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

} // namespace

std::string deflate(std::span<const std::uint8_t> data)
{
    std::string out;
    out.reserve(data.size() / 8 + 64);
    BitWriter bits(out);
    bits.put(1, 1); // the final block
    bits.put(1, 2); // with the fixed codes

    const int size = int(data.size());
    // head keeps the latest position for each hash, or -1. previous, indexed by position modulo
    // the window, links each position to the one that held its hash before, so a chain runs from
    // newest to oldest.
    std::vector<int> head(std::size_t(1) << HashBits, -1);
    std::vector<int> previous(WindowSize, -1);
    const auto remember = [&](int at) {
        if (at + MinMatch > size)
            return;
        const std::uint32_t hash = hashAt(&data[std::size_t(at)]);
        previous[std::size_t(at % WindowSize)] = head[hash];
        head[hash] = at;
    };

    int at = 0;
    while (at < size) {
        int bestLength = 0;
        int bestDistance = 0;
        if (at + MinMatch <= size) {
            const int longest = std::min(MaxMatch, size - at);
            int candidate = head[hashAt(&data[std::size_t(at)])];
            // The chain is walked newest first and only a strictly longer match replaces the best,
            // so among equal lengths the shortest distance wins.
            for (int chain = 0; chain < MaxChain && candidate >= 0 && at - candidate <= WindowSize;
                 ++chain) {
                int length = 0;
                // The comparison may run on into the match itself. In a run of one byte value,
                // position 1 matches position 0 at distance 1 for up to 258 bytes, as deflate
                // allows overlapping copies.
                while (length < longest &&
                       data[std::size_t(candidate + length)] == data[std::size_t(at + length)])
                    ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = at - candidate;
                    if (length == longest)
                        break;
                }
                const int earlier = previous[std::size_t(candidate % WindowSize)];
                if (earlier >= candidate)
                    break; // the slot was reused by a later place
                candidate = earlier;
            }
        }
        // A match of three or more bytes is taken at once. Every position it covers is still
        // entered in the chains, so later data can refer back into it.
        if (bestLength >= MinMatch) {
            putMatch(bits, bestLength, bestDistance);
            for (int i = 0; i < bestLength; ++i)
                remember(at + i);
            at += bestLength;
        } else {
            putSymbol(bits, data[std::size_t(at)]);
            remember(at);
            ++at;
        }
    }
    // The end-of-block symbol. Empty data gives only the three header bits and this symbol, two
    // bytes in all.
    putSymbol(bits, 256);
    bits.finish();
    return out;
}

std::uint32_t crc32(std::span<const std::uint8_t> data, std::uint32_t crc)
{
    // Inverting on entry and exit makes a call continued from an earlier result equal to one call
    // over the joined data.
    crc = ~crc;
    for (const std::uint8_t byte : data)
        crc = crcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t adler32(std::span<const std::uint8_t> data)
{
    constexpr std::uint32_t Modulus = 65521;
    // a is one plus the sum of the bytes and b the running sum of a, both modulo 65521; empty data
    // gives 1.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    std::size_t at = 0;
    while (at < data.size()) {
        // 5552 bytes is the most that b can take before it must be reduced.
        const std::size_t end = std::min(data.size(), at + 5552);
        for (; at < end; ++at) {
            a += data[at];
            b += a;
        }
        a %= Modulus;
        b %= Modulus;
    }
    return b << 16 | a;
}

} // namespace platform
