#pragma once
// The system's cursors and colours for the portable names.

#include "platform/win32/backend.h"

#include <windows.h>

#include "platform/graphics.h"

inline HCURSOR SystemCursor(TCursor cursor) {
  return cursor == crHandPoint ? LoadCursorA(nullptr, IDC_HAND) : nullptr;
}

// The index for GetSysColor.
inline int SystemColorIndex(TSystemColor color) {
  switch (color) {
    case clHotLight:
      break;
  }
  return COLOR_HOTLIGHT;
}
