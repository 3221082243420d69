#pragma once
// Windows .ico files holding 32-bit images with alpha. Images below 256 pixels are stored as
// bitmaps (header with doubled height, colour rows, then the 1-bit AND mask), which every
// Windows reads; 256-pixel images as PNG files, as Windows Vista and later expect them (a
// bitmap of that size would take 256 KB).

#include <cstdint>
#include <vector>

#include "rgba_image.h"

constexpr int kIcoPngFromSize = 256;

std::vector<uint8_t> EncodeIco(const std::vector<RgbaImage>& images);
