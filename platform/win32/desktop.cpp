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

namespace {

TRect RectOf(const RECT& rect) { return TRect{rect.left, rect.top, rect.right, rect.bottom}; }

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto& monitors = *reinterpret_cast<std::vector<TMonitor>*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  // A monitor that went between the enumeration and this call is left out.
  if (!GetMonitorInfoA(monitor, &info)) return TRUE;
  const TMonitor found{RectOf(info.rcMonitor), RectOf(info.rcWork)};
  if ((info.dwFlags & MONITORINFOF_PRIMARY) != 0) {
    monitors.insert(monitors.begin(), found);
  } else {
    monitors.push_back(found);
  }
  return TRUE;
}

}  // namespace

TRect WorkArea() {
  RECT area{};
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) RaiseLastOSError("SystemParametersInfoA(SPI_GETWORKAREA)");
  return RectOf(area);
}

std::vector<TMonitor> Monitors() {
  std::vector<TMonitor> monitors;
  if (!EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors)) || monitors.empty()) {
    // No monitor listed (a session being switched, say): the primary screen as the system
    // metrics and the work area give it.
    monitors = {TMonitor{TRect{0, 0, ScreenWidth(), ScreenHeight()}, WorkArea()}};
  }
  return monitors;
}

uint32_t TickCount() { return GetTickCount(); }
