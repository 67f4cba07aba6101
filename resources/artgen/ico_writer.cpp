/*
 * Builds a Windows icon file from canvases: a 6-byte header, one 16-byte directory entry per
 * canvas, then each image as a 40-byte header, a 16-colour palette, a 4-bit colour bitmap and a
 * 1-bit mask. WriteIco places each image by adding up ImageSize, so ImageSize must match exactly
 * what PutImage writes.
 */
#include "writers.h"

namespace artgen {
namespace {

constexpr int kColours = 16;
constexpr std::uint32_t kHeaderSize = 40;  // BITMAPINFOHEADER

std::uint32_t RowBytes(int width, int bitsPerPixel) {
    // Rows are padded to a multiple of 4 bytes: a 16-pixel row takes (64 + 31) / 32 * 4 = 8 bytes
    // at 4 bits and (16 + 31) / 32 * 4 = 4 bytes at 1 bit.
    return static_cast<std::uint32_t>((width * bitsPerPixel + 31) / 32 * 4);
}

std::uint32_t ImageSize(const Canvas& image) {
    // For a 16 x 16 canvas: 40 + 64 + (8 + 4) * 16 = 296 bytes.
    return kHeaderSize + kColours * 4 +
           (RowBytes(image.width(), 4) + RowBytes(image.width(), 1)) *
               static_cast<std::uint32_t>(image.height());
}

bool IsTransparent(const Canvas& image, int x, int y) {
    // A negative `transparent` means the canvas has no transparent colour.
    return image.transparent >= 0 && image.at(x, y) == image.transparent;
}

void PutImage(Bytes& out, const Canvas& image) {
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    PutLe32(out, kHeaderSize);
    PutLe32(out, width);
    PutLe32(out, height * 2);  // colour bitmap and mask together
    PutLe16(out, 1);           // planes
    PutLe16(out, 4);           // bits per pixel
    PutLe32(out, 0);           // no compression
    // This is the pixel data alone: the colour bitmap plus the mask.
    PutLe32(out, ImageSize(image) - kHeaderSize - kColours * 4);
    PutLe32(out, 0);
    PutLe32(out, 0);
    PutLe32(out, kColours);
    PutLe32(out, 0);
    for (int i = 0; i < kColours; ++i) {
        // A palette shorter than 16 is padded with black, and entries past the sixteenth are not
        // written.
        const Rgb colour = i < static_cast<int>(image.palette().size())
                               ? image.palette()[static_cast<std::size_t>(i)]
                               : Rgb{0, 0, 0};
        out.insert(out.end(), {colour.blue, colour.green, colour.red, 0});
    }
    // Rows bottom-up; transparent pixels are black in the colour bitmap and set in the mask.
    for (int y = image.height() - 1; y >= 0; --y) {
        Bytes row(RowBytes(image.width(), 4), 0);
        for (int x = 0; x < image.width(); ++x) {
            const int index = IsTransparent(image, x, y) ? 0 : image.at(x, y);
            // Two pixels share a byte, and the even x takes the high nibble: indices 5 and 3 at x
            // = 0 and 1 give 0x53.
            row[static_cast<std::size_t>(x / 2)] |=
                static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = image.height() - 1; y >= 0; --y) {
        Bytes row(RowBytes(image.width(), 1), 0);
        for (int x = 0; x < image.width(); ++x) {
            if (IsTransparent(image, x, y)) {
                // The leftmost pixel is the top bit: x = 9 sets 0x40 in byte 1.
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

}  // namespace

Bytes WriteIco(const std::vector<const Canvas*>& images) {
    Bytes out;
    PutLe16(out, 0);
    PutLe16(out, 1);  // icon
    PutLe16(out, static_cast<unsigned>(images.size()));
    // The first image starts after the header and all directory entries: with two images, 6 + 32 =
    // 38.
    auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const Canvas* image : images) {
        // One byte each; 0 stands for 256.
        out.push_back(static_cast<std::uint8_t>(image->width() % 256));
        out.push_back(static_cast<std::uint8_t>(image->height() % 256));
        out.push_back(kColours);
        out.push_back(0);
        PutLe16(out, 1);  // planes
        PutLe16(out, 4);  // bits per pixel
        PutLe32(out, ImageSize(*image));
        PutLe32(out, offset);
        // These offsets hold only because the loop below writes the images in this same order.
        offset += ImageSize(*image);
    }
    for (const Canvas* image : images) {
        PutImage(out, *image);
    }
    return out;
}

}  // namespace artgen
