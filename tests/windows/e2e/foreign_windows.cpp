/*
 * Reads the state of windows that may belong to another process: text, class, place, focus and
 * check state. Searches run through the system's enumeration, whose callbacks add handles to a
 * vector passed by address, and FindChild filters that list by class and text. No handle is kept
 * between calls, so each answer describes the moment of the call.
 */
#include "tests/windows/e2e/foreign_windows.h"

namespace e2e {

// GetWindowText does not fetch a control's text from another process, so WM_GETTEXT is sent
// directly. A null window, a hung program or five seconds without an answer gives an empty string;
// text beyond 1023 characters is cut.
std::wstring WindowText(HWND window) {
  if (window == nullptr) return {};
  wchar_t text[1024] = L"";
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &length))
    return {};
  return std::wstring(text, length);
}

std::wstring ClassName(HWND window) {
  wchar_t name[128] = L"";
  const int length = GetClassNameW(window, name, 128);
  return std::wstring(name, static_cast<size_t>(length));
}

namespace {

struct TWindowSearch {
  DWORD ProcessId;
  const wchar_t* ClassName;
  std::vector<HWND> Found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM search) {
  auto& wanted = *reinterpret_cast<TWindowSearch*>(search);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  // The class is compared exactly here, unlike in FindChild, which ignores case.
  if (processId == wanted.ProcessId && ClassName(window) == wanted.ClassName) wanted.Found.push_back(window);
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM children) {
  reinterpret_cast<std::vector<HWND>*>(children)->push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> ProcessWindows(DWORD processId, const wchar_t* className) {
  TWindowSearch search{processId, className, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

HWND FindChild(HWND parent, const wchar_t* className, const std::wstring& text) {
  for (HWND child : ChildWindows(parent))
    if (_wcsicmp(ClassName(child).c_str(), className) == 0 && WindowText(child) == text) return child;
  return nullptr;
}

RECT BoundsIn(HWND window, HWND parent) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  // The rectangle is converted as two points, its corners, from screen to client coordinates. With
  // no parent it stays in screen coordinates.
  if (parent != nullptr) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

int Width(const RECT& bounds) { return bounds.right - bounds.left; }
int Height(const RECT& bounds) { return bounds.bottom - bounds.top; }

// GetFocus knows only the calling thread's windows, so the owning thread is asked through
// GetGUIThreadInfo, which needs cbSize filled in first. The result is null when the call fails or
// nothing has the focus.
HWND FocusedWindow(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

bool IsTopmost(HWND window) { return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

bool IsChecked(HWND checkBox) { return SendMessageW(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace e2e
