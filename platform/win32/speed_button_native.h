#pragma once
// A flat button on Windows: a frame drawn with DrawEdge while the pointer is over it, and the
// glyph bitmap drawn with TransparentBlt at the glyph's size (a glyph drawn for another
// resolution is stretched), its bottom-left pixel's colour left out.

#include "platform/win32/backend.h"

#include <windows.h>

#include "platform/speed_button.h"
#include "platform/win32/graphic_control_native.h"

struct TSpeedButtonNative : TGraphicControlNative {
  TSpeedButtonNative(TSpeedButton& button, TForm& parent) : TGraphicControlNative(button, parent), Button(button) {}
  ~TSpeedButtonNative() override;

  // The native part of `button`, which it made itself.
  static TSpeedButtonNative& Of(const TSpeedButton& button) {
    return static_cast<TSpeedButtonNative&>(button.Native());
  }

  void Paint(HDC context) override;

  TSpeedButton& Button;
  HBITMAP Glyph = nullptr;
  // The bitmap's own size.
  int DrawnWidth = 0;
  int DrawnHeight = 0;
  COLORREF TransparentColor = 0;
};
