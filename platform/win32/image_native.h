#pragma once
// A picture on Windows: the PNG's pixels in a 32-bit bitmap, premultiplied, drawn with
// AlphaBlend at the control's bounds (a picture drawn for another resolution is stretched).

#include "platform/win32/backend.h"

#include <windows.h>

#include "platform/image.h"
#include "platform/win32/graphic_control_native.h"

struct TImageNative : TGraphicControlNative {
  TImageNative(TImage& image, TForm& parent) : TGraphicControlNative(image, parent) {}
  ~TImageNative() override;

  // The native part of `image`, which it made itself.
  static TImageNative& Of(const TImage& image) { return static_cast<TImageNative&>(image.Native()); }

  void Paint(HDC context) override;

  HBITMAP Picture = nullptr;
  // The size of the picture as drawn; it is stretched to the control's bounds.
  int PictureWidth = 0;
  int PictureHeight = 0;
};
