#pragma once
// Windows bitmap files: an 8-bit palettised .bmp, and the header shared with icon images.

#include <cstdint>
#include <vector>

#include "palette_quantizer.h"

// Little-endian writers shared by the bitmap and icon files.
void PutLe16(std::vector<uint8_t>& out, uint32_t value);
void PutLe32(std::vector<uint8_t>& out, uint32_t value);

// BITMAPINFOHEADER with no compression.
void PutInfoHeader(std::vector<uint8_t>& out, int width, int height, int bitsPerPixel,
                   uint32_t imageBytes, uint32_t coloursUsed);

// A complete .bmp file, rows stored bottom-up as the format wants.
std::vector<uint8_t> EncodeBmp8(const IndexedImage& image);
