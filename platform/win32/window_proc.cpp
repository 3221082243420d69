/*
 * Registers window classes, remembering their names for the life of the process, and clears a
 * window's pointer to its object.
 */
#include "platform/win32/window_proc.h"

#include <set>
#include <string>

#include "platform/exceptions.h"

void RegisterWindowClass(const char* className, WNDPROC procedure, UINT classStyle) {
  static std::set<std::string> registered;
  // Only the name is compared, so a later call with another procedure or style changes nothing.
  if (registered.count(className) != 0) return;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = classStyle;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  // A system colour given as a class brush is its index plus one.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  if (RegisterClassExA(&windowClass) == 0) RaiseLastOSError(std::string("RegisterClassExA(\"") + className + "\")");
  registered.insert(className);
}

void DetachWindowObject(HWND window) { SetWindowLongPtrA(window, GWLP_USERDATA, 0); }
