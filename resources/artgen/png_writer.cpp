/*
 * Encodes a canvas as PNG: the signature, an IHDR chunk, one IDAT chunk holding all the pixels and
 * an IEND chunk. The pixels become RGBA rows, each with a leading filter byte of 0. They are
 * wrapped in a zlib stream of stored deflate blocks, so nothing is compressed. Every chunk ends
 * with a CRC-32 of its type and data, and the zlib stream ends with an Adler-32 of the raw rows.
 */
#include <array>

#include "writers.h"

namespace artgen {
namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    // The table for the reflected CRC-32 with polynomial 0xEDB88320 is built once, on the first
    // call.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

std::uint32_t Adler32(const Bytes& data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // The running sum b goes in the high 16 bits and a in the low.
    return (b << 16) | a;
}

void PutChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    PutBe32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the chunk's type and data but not its length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBe32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) deflate blocks.
Bytes Stored(const Bytes& raw) {
    // 0x78 selects deflate with a 32K window, and 0x7801 = 30721 = 31 * 991 passes the zlib header
    // check.
    Bytes out{0x78, 0x01};
    std::size_t at = 0;
    // The do-while writes one final empty block even when `raw` is empty.
    do {
        const std::size_t size = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + size == raw.size();
        // This byte holds BFINAL in bit 0, and BTYPE 00 marks a stored block.
        out.push_back(last ? 1 : 0);
        PutLe16(out, static_cast<unsigned>(size));
        // A stored block's length is followed by its ones' complement. 70000 raw bytes give blocks
        // of 65535 and 4465.
        PutLe16(out, static_cast<unsigned>(~size & 0xFFFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < raw.size());
    PutBe32(out, Adler32(raw));
    return out;
}

}  // namespace

Bytes WritePng(const Canvas& picture) {
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBe32(header, static_cast<std::uint32_t>(picture.width()));
    PutBe32(header, static_cast<std::uint32_t>(picture.height()));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    PutChunk(out, "IHDR", header);

    Bytes raw;
    for (int y = 0; y < picture.height(); ++y) {
        // Each row takes 1 + 4 * width bytes, so a 16 x 16 icon needs 1040 bytes and fits one
        // stored block.
        raw.push_back(0);  // no filter on this row
        for (int x = 0; x < picture.width(); ++x) {
            const int index = picture.at(x, y);
            const Rgb colour = picture.palette()[static_cast<std::size_t>(index)];
            // Only the transparent index gets alpha 0; a negative `transparent` matches no pixel.
            const bool clear = index == picture.transparent;
            raw.insert(raw.end(), {colour.red, colour.green, colour.blue,
                                   static_cast<std::uint8_t>(clear ? 0 : 255)});
        }
    }
    PutChunk(out, "IDAT", Stored(raw));
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace artgen
