#include "platform/desktop.h"

#include <windows.h>

#include "platform/exceptions.h"

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

TRect WorkArea() {
  RECT area{};
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) RaiseLastOSError("SystemParametersInfoA(SPI_GETWORKAREA)");
  return TRect{area.left, area.top, area.right, area.bottom};
}

uint32_t TickCount() { return GetTickCount(); }
