/*
 * Makes, moves and frees a GDI bitmap and its pixel memory as one. The size fields are set only
 * once the bitmap exists, and a move empties its source, so just one object deletes each handle.
 */
#include "platform/win32/dib_section.h"

#include <string>
#include <utility>

#include "platform/exceptions.h"
#include "platform/system_error.h"

TDibSection::TDibSection(int width, int height, int bitsPerPixel) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  FHandle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (FHandle == nullptr || bits == nullptr)
    throw EOutOfResources("CreateDIBSection of " + std::to_string(width) + "x" + std::to_string(height) + "x" +
                          std::to_string(bitsPerPixel) + " failed: " + SysErrorMessage(GetLastError()));
  FBits = static_cast<uint8_t*>(bits);
  FWidth = width;
  FHeight = height;
  FBitsPerPixel = bitsPerPixel;
  // Rounds a row up to whole 32-bit words, as a DIB requires: 10 pixels at 24 bits are 240 bits,
  // (240 + 31) / 32 = 8 words, or 32 bytes.
  FStride = (width * bitsPerPixel + 31) / 32 * 4;
}

TDibSection::TDibSection(TDibSection&& other) noexcept { *this = std::move(other); }

TDibSection& TDibSection::operator=(TDibSection&& other) noexcept {
  if (this != &other) {
    // Frees the target's old bitmap before its handle is overwritten. The move constructor comes
    // here too, with the null handle of the member defaults.
    Release();
    FHandle = std::exchange(other.FHandle, nullptr);
    FBits = std::exchange(other.FBits, nullptr);
    FWidth = std::exchange(other.FWidth, 0);
    FHeight = std::exchange(other.FHeight, 0);
    FBitsPerPixel = std::exchange(other.FBitsPerPixel, 0);
    FStride = std::exchange(other.FStride, 0);
  }
  return *this;
}

TDibSection::~TDibSection() { Release(); }

void TDibSection::Release() {
  if (FHandle != nullptr) DeleteObject(FHandle);
  FHandle = nullptr;
  FBits = nullptr;
}
