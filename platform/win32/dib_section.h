#pragma once
// One device-independent bitmap whose pixels the program addresses directly: rows from the
// top, each padded to a multiple of four bytes. Owns its GDI bitmap.

#include "platform/win32/backend.h"

#include <windows.h>

#include <cstdint>

class TDibSection {
 public:
  TDibSection() = default;
  // Raises EOutOfResources naming the size when the system cannot make it.
  TDibSection(int width, int height, int bitsPerPixel);
  TDibSection(TDibSection&& other) noexcept;
  TDibSection& operator=(TDibSection&& other) noexcept;
  ~TDibSection();

  bool Matches(int width, int height, int bitsPerPixel) const {
    return FHandle != nullptr && width == FWidth && height == FHeight && bitsPerPixel == FBitsPerPixel;
  }
  bool Empty() const { return FHandle == nullptr; }
  HBITMAP Handle() const { return FHandle; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int BitsPerPixel() const { return FBitsPerPixel; }
  uint8_t* Row(int y) const { return FBits + static_cast<ptrdiff_t>(y) * FStride; }

 private:
  void Release();

  HBITMAP FHandle = nullptr;
  uint8_t* FBits = nullptr;
  int FWidth = 0;
  int FHeight = 0;
  int FBitsPerPixel = 0;
  int FStride = 0;
};
