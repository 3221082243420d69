#include "platform/desktop.h"

#include <windows.h>
#include <shellscalingapi.h>

#include "platform/exceptions.h"

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

int ScreenPixelsPerInch() {
  // The program is aware of each monitor's scale, so this is the primary monitor's own
  // setting, not a value the system made up for an unaware program.
  const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  UINT dpiX = 0;
  UINT dpiY = 0;
  const HRESULT result = GetDpiForMonitor(primary, MDT_EFFECTIVE_DPI, &dpiX, &dpiY);
  if (FAILED(result)) throw EOSError("GetDpiForMonitor for the primary monitor", static_cast<unsigned long>(result));
  return static_cast<int>(dpiX);
}

TRect WorkArea() {
  RECT area{};
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) RaiseLastOSError("SystemParametersInfoA(SPI_GETWORKAREA)");
  return TRect{area.left, area.top, area.right, area.bottom};
}

uint32_t TickCount() { return GetTickCount(); }
