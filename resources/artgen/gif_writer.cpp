/*
 * Encodes a Canvas as a GIF89a file holding one image: a global colour table padded to a power of
 * two, then LZW-compressed pixels. Compress reads the pixels row by row and builds a string table
 * keyed by prefix code and next index. It hands each code to CodeStream, which packs the codes
 * into bytes and writes them out as sub-blocks at the end.
 */
#include <unordered_map>

#include "writers.h"

namespace artgen {
namespace {

constexpr int kMaxCodes = 4096;

// Packs variable-width codes least significant bit first, in sub-blocks of at most 255 bytes.
class CodeStream {
public:
    // New bits go above the pending ones. With at most 7 bits pending and codes of at most 12
    // bits, the 32-bit buffer holds at most 19 bits.
    void put(int code, int width) {
        bits_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.push_back(static_cast<std::uint8_t>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }

    void finish(Bytes& out) {
        if (count_ > 0) {
            bytes_.push_back(static_cast<std::uint8_t>(bits_ & 0xFF));
        }
        for (std::size_t at = 0; at < bytes_.size(); at += 255) {
            const std::size_t size = std::min<std::size_t>(255, bytes_.size() - at);
            out.push_back(static_cast<std::uint8_t>(size));
            out.insert(out.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes_.begin() + static_cast<std::ptrdiff_t>(at + size));
        }
        out.push_back(0);
    }

private:
    std::uint32_t bits_ = 0;
    int count_ = 0;
    Bytes bytes_;
};

// Gives 4 for 13 colours and 1 for 2 colours.
int BitsFor(std::size_t colours) {
    int bits = 1;
    while ((std::size_t{1} << bits) < colours) {
        ++bits;
    }
    return bits;
}

void Compress(const Canvas& picture, int minimumCodeSize, Bytes& out) {
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    std::unordered_map<int, int> table;  // prefix code * 256 + next index -> code
    int next = end + 1;
    int width = minimumCodeSize + 1;
    CodeStream codes;
    codes.put(clear, width);

    int prefix = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int index = picture.at(x, y);
            if (prefix < 0) {
                prefix = index;
                continue;
            }
            const auto found = table.find(prefix * 256 + index);
            if (found != table.end()) {
                prefix = found->second;
                continue;
            }
            codes.put(prefix, width);
            table.emplace(prefix * 256 + index, next);
            // The reader learns each code one step later, so the width grows when the code
            // just assigned needs one more bit.
            if (next == (1 << width) && width < 12) {
                ++width;
            }
            ++next;
            // A full table is followed by a clear code, so the reader resets to the same starting
            // table and width.
            if (next == kMaxCodes) {
                codes.put(clear, width);
                table.clear();
                next = end + 1;
                width = minimumCodeSize + 1;
            }
            prefix = index;
        }
    }
    codes.put(prefix, width);
    codes.put(end, width);
    out.push_back(static_cast<std::uint8_t>(minimumCodeSize));
    codes.finish(out);
}

}  // namespace

Bytes WriteGif(const Canvas& picture) {
    const int bits = BitsFor(picture.palette().size());
    Bytes out{'G', 'I', 'F', '8', '9', 'a'};
    PutLe16(out, static_cast<unsigned>(picture.width()));
    PutLe16(out, static_cast<unsigned>(picture.height()));
    // Bit 7 marks a global table, and bits 6-4 and 2-0 both hold bits - 1.
    out.push_back(static_cast<std::uint8_t>(0x80 | ((bits - 1) << 4) | (bits - 1)));
    out.push_back(0);  // background colour index
    out.push_back(0);  // no aspect ratio
    for (int i = 0; i < (1 << bits); ++i) {
        const Rgb colour = i < static_cast<int>(picture.palette().size())
                               ? picture.palette()[static_cast<std::size_t>(i)]
                               : Rgb{0, 0, 0};
        out.insert(out.end(), {colour.red, colour.green, colour.blue});
    }
    out.push_back(',');
    PutLe16(out, 0);
    PutLe16(out, 0);
    PutLe16(out, static_cast<unsigned>(picture.width()));
    PutLe16(out, static_cast<unsigned>(picture.height()));
    out.push_back(0);  // no local colour table, not interlaced
    // GIF needs a minimum code size of at least 2, so a 2-colour palette still starts with 3-bit
    // codes.
    Compress(picture, std::max(2, bits), out);
    out.push_back(';');
    return out;
}

}  // namespace artgen
