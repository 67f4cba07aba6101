#pragma once
// File formats for the artwork, written byte by byte: GIF for the tree picture, a Windows
// icon for the window, PNG for the desktop's icon theme, BMP for the About dialog's picture.

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace artgen {

using Bytes = std::vector<std::uint8_t>;

// GIF89a, one image, LZW-compressed; at most 256 colours.
Bytes WriteGif(const Canvas& picture);

// An icon file with one 4-bit (16 colour) image per canvas, each with its transparency mask.
Bytes WriteIco(const std::vector<const Canvas*>& images);

// PNG with 8-bit RGBA pixels (stored, not deflated: the icons are tiny).
Bytes WritePng(const Canvas& picture);

// BMP in 24-bit colour, uncompressed, at 96 dots per inch.
Bytes WriteBmp(const Canvas& picture);

// Little- and big-endian integers appended to a byte buffer.
void PutLe16(Bytes& out, unsigned value);
void PutLe32(Bytes& out, std::uint32_t value);
void PutBe32(Bytes& out, std::uint32_t value);

}  // namespace artgen
