/*
 * Finds the icons shown in the notification area under Wine and tells which of them shows a given
 * picture. Candidate windows are gathered by class name. Each is then compared by pixels: its area
 * is copied from the screen, the expected picture is drawn into a second image of the same size,
 * and the two are matched with a small tolerance. The icon to look for can be loaded from a
 * program file with ProgramSmallIcon.
 */
#include "tests/windows/e2e/notification_area.h"

#include <cstdint>
#include <cstdlib>

#include "tests/windows/e2e/foreign_windows.h"

namespace e2e {
namespace {

constexpr wchar_t kTrayClass[] = L"__winex11_standalone_tray";
constexpr wchar_t kIconClass[] = L"__winex11_tray_icon";

BOOL CALLBACK CollectIcon(HWND window, LPARAM icons) {
  if (ClassName(window) == kIconClass && IsWindowVisible(window))
    reinterpret_cast<std::vector<HWND>*>(icons)->push_back(window);
  return TRUE;
}

// Icons may sit inside the tray window or be top-level windows themselves, so each top-level
// window is searched for children if it is the tray and then tested as an icon.
BOOL CALLBACK CollectTrayIcons(HWND window, LPARAM icons) {
  if (ClassName(window) == kTrayClass && IsWindowVisible(window)) EnumChildWindows(window, CollectIcon, icons);
  return CollectIcon(window, icons);
}

// A 32-bit top-down image of `width` x `height` pixels, 0x00RRGGBB each, and a memory device
// context to draw into it.
class TImage {
 public:
  TImage(int width, int height) : FWidth(width), FHeight(height) {
    BITMAPINFO info{};
    // The negative height puts the top row first, so pixel 0 is the top left corner. At 32 bits a
    // pixel the rows need no padding, and width times height covers the whole image.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    FBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&FPixels), nullptr, 0);
    FContext = CreateCompatibleDC(nullptr);
    FPrevious = SelectObject(FContext, FBitmap);
  }
  ~TImage() {
    // A bitmap cannot be deleted while it is selected into a device context, so the previous one
    // goes back first.
    SelectObject(FContext, FPrevious);
    DeleteDC(FContext);
    DeleteObject(FBitmap);
  }
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  HDC Context() const { return FContext; }
  int Size() const { return FWidth * FHeight; }
  // The pixels, once the drawing so far has reached them.
  uint32_t* Pixels() const {
    GdiFlush();
    return FPixels;
  }

 private:
  int FWidth;
  int FHeight;
  uint32_t* FPixels = nullptr;
  HBITMAP FBitmap = nullptr;
  HDC FContext = nullptr;
  HGDIOBJ FPrevious = nullptr;
};

// Compares the three colour channels one by one and ignores the top byte. Channel values 0x10 and
// 0x12 count as equal, 0x10 and 0x13 do not.
bool NearlyEqual(uint32_t a, uint32_t b) {
  constexpr int kTolerance = 2;  // per channel, for rounding in the blend
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > kTolerance)
      return false;
  return true;
}

}  // namespace

std::vector<HWND> NotificationAreaIcons() {
  std::vector<HWND> icons;
  EnumWindows(CollectTrayIcons, reinterpret_cast<LPARAM>(&icons));
  return icons;
}

// The icon is loaded without sharing, so it outlives the file's release and belongs to the caller,
// who frees it with DestroyIcon. Null if the file or the icon cannot be loaded.
HICON ProgramSmallIcon(const std::wstring& program) {
  const HMODULE file = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (file == nullptr) return nullptr;
  const auto icon = static_cast<HICON>(
      LoadImageW(file, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  FreeLibrary(file);
  return icon;
}

bool ShowsIcon(HWND iconWindow, HICON icon) {
  const RECT bounds = BoundsIn(iconWindow, nullptr);
  const int width = Width(bounds);
  const int height = Height(bounds);
  const int iconWidth = GetSystemMetrics(SM_CXSMICON);
  const int iconHeight = GetSystemMetrics(SM_CYSMICON);
  if (width < iconWidth || height < iconHeight) return false;

  TImage shown(width, height);
  const HDC screen = GetDC(nullptr);
  // Copied from the screen, not from the window, so the comparison sees what a user sees; anything
  // covering the icon makes it fail.
  BitBlt(shown.Context(), 0, 0, width, height, screen, bounds.left, bounds.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  const uint32_t* shownPixels = shown.Pixels();
  // The corner lies outside the centred icon: it is the window's background.
  TImage expected(width, height);
  uint32_t* expectedPixels = expected.Pixels();
  // The background goes in first because the icon's transparent parts let it show through.
  for (int index = 0; index < expected.Size(); ++index) expectedPixels[index] = shownPixels[0];
  // Centred: a 16-pixel icon in a window 24 pixels wide starts at (24 - 16) / 2 = 4.
  DrawIconEx(expected.Context(), (width - iconWidth) / 2, (height - iconHeight) / 2, icon, iconWidth, iconHeight, 0,
             nullptr, DI_NORMAL);
  // Asked for again for the flush it does: without it the icon just drawn might not be in the
  // pixels yet.
  expectedPixels = expected.Pixels();
  for (int index = 0; index < shown.Size(); ++index)
    if (!NearlyEqual(shownPixels[index], expectedPixels[index])) return false;
  return true;
}

HWND NotificationAreaIconShowing(HICON icon) {
  for (HWND window : NotificationAreaIcons())
    if (ShowsIcon(window, icon)) return window;
  return nullptr;
}

}  // namespace e2e
