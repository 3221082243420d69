#pragma once
// Windows .ico files holding 32-bit images with alpha, each stored as a bitmap (header
// with doubled height, colour rows, then the 1-bit AND mask), which every Windows reads.

#include <cstdint>
#include <vector>

#include "rgba_image.h"

std::vector<uint8_t> EncodeIco(const std::vector<RgbaImage>& images);
