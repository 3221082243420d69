#pragma once
// Reading the windows of another process, as accessibility tools and the shell do.

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// The text of a window or control (WM_GETTEXT, which the system carries across processes).
std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);

// The top-level windows of process `processId` of class `className`, in z-order.
std::vector<HWND> ProcessWindows(DWORD processId, const wchar_t* className);

// The child windows of `parent`, all levels, in z-order (which is the tab order).
std::vector<HWND> ChildWindows(HWND parent);
// The first child of `parent` of class `className` (ignoring case) showing `text`; null if none.
HWND FindChild(HWND parent, const wchar_t* className, const std::wstring& text);

// A window's place and size within its parent's client area (or on the screen for a
// top-level window).
RECT BoundsIn(HWND window, HWND parent);
int Width(const RECT& bounds);
int Height(const RECT& bounds);

// The window with the keyboard focus in the thread that owns `window`.
HWND FocusedWindow(HWND window);
bool IsTopmost(HWND window);
bool IsChecked(HWND checkBox);

}  // namespace e2e
