#pragma once
// A font on Windows: a GDI font, deleted with the object.

#include "platform/win32/backend.h"

#include <windows.h>

struct TFontNative {
  explicit TFontNative(HFONT handle) : Handle(handle) {}
  ~TFontNative() { DeleteObject(Handle); }
  TFontNative(const TFontNative&) = delete;
  TFontNative& operator=(const TFontNative&) = delete;

  const HFONT Handle;
};
