#include "writers.h"

namespace artgen {

// A 14-byte file header, a 40-byte information header, then the rows from the bottom up, each
// pixel as blue, green, red, and each row padded to a multiple of four bytes.
Bytes WriteBmp(const Canvas& picture) {
    constexpr std::uint32_t kHeaders = 14 + 40;
    constexpr std::uint32_t kDotsPerMetre = 3780;  // 96 dots per inch
    const auto width = static_cast<std::uint32_t>(picture.width());
    const auto height = static_cast<std::uint32_t>(picture.height());
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t dataBytes = rowBytes * height;
    Bytes out{'B', 'M'};
    PutLe32(out, kHeaders + dataBytes);
    PutLe32(out, 0);
    PutLe32(out, kHeaders);
    PutLe32(out, 40);
    PutLe32(out, width);
    PutLe32(out, height);
    PutLe16(out, 1);   // planes
    PutLe16(out, 24);  // bits per pixel
    PutLe32(out, 0);   // no compression
    PutLe32(out, dataBytes);
    PutLe32(out, kDotsPerMetre);
    PutLe32(out, kDotsPerMetre);
    PutLe32(out, 0);  // colours used: all
    PutLe32(out, 0);  // important colours: all
    for (int y = picture.height() - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Rgb c = picture.palette()[static_cast<std::size_t>(picture.at(x, y))];
            out.insert(out.end(), {c.blue, c.green, c.red});
        }
        out.resize(out.size() + rowBytes - width * 3, 0);
    }
    return out;
}

}  // namespace artgen
