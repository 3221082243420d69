/*
 * Holds the current image beside a spare one and gives row and whole-image access to the current
 * one. A load decodes into the spare and swaps the two only on success, so a throw midway leaves
 * the visible image alone. The accessors read the current image's header and index its packed
 * planes.
 */
#include "png/png_object.h"

#include <string>
#include <utility>

void TPNGObject::LoadFromBytes(std::span<const uint8_t> file) {
  // Decoding goes into the spare planes; only a complete image replaces the current one.
  Decode(file, FSpare, FInflated);
  // Swapping exchanges the buffers without copying pixels, and the old planes become the target of
  // the next load.
  std::swap(FImage, FSpare);
}

int TPNGObject::Width() const { return int(FImage.Header.Width); }

int TPNGObject::Height() const { return int(FImage.Header.Height); }

const TPNGHeader& TPNGObject::Header() const { return FImage.Header; }

bool TPNGObject::HasAlphaPlane() const {
  return FImage.Header.ColorType == 4 || FImage.Header.ColorType == 6;
}

const uint8_t* TPNGObject::Row(const std::vector<uint8_t>& plane, int y, int bytesPerPixel) const {
  if (y < 0 || y >= Height()) {
    throw EPNGError("row " + std::to_string(y) + " is outside the image, which has " +
                    std::to_string(Height()) + " rows");
  }
  // Widening before multiplying keeps the product out of int arithmetic, where it could overflow.
  return plane.data() + size_t(y) * size_t(Width()) * size_t(bytesPerPixel);
}

const uint8_t* TPNGObject::ColorScanline(int y) const { return Row(FImage.Color, y, 3); }

const uint8_t* TPNGObject::AlphaScanline(int y) const {
  if (!HasAlphaPlane()) {
    throw EPNGError("colour type " + std::to_string(FImage.Header.ColorType) +
                    " has no alpha plane");
  }
  return Row(FImage.Alpha, y, 1);
}

std::vector<uint8_t> TPNGObject::ToRGBA8() const {
  // The alpha plane has one byte per pixel, so its size is the pixel count; before a first load it
  // is empty and so is the result.
  const size_t pixels = FImage.Alpha.size();
  std::vector<uint8_t> rgba(4 * pixels);
  for (size_t i = 0; i < pixels; ++i) {
    rgba[4 * i] = FImage.Color[3 * i];
    rgba[4 * i + 1] = FImage.Color[3 * i + 1];
    rgba[4 * i + 2] = FImage.Color[3 * i + 2];
    rgba[4 * i + 3] = FImage.Alpha[i];
  }
  return rgba;
}
