#pragma once
// The application object on Windows: its own window, a top-level window of size zero that is
// never seen itself. It carries the program's taskbar button (the program's icon, a system menu
// of Restore, Minimise and Close) and owns the forms' windows; the application object shows it
// while at least one form is visible. Its Close command closes the main form.

#include "platform/win32/backend.h"

#include <windows.h>

class TApplication;

struct TApplicationNative {
  // Makes the window. Raises EOSError when it cannot be made.
  explicit TApplicationNative(TApplication& application);
  // Destroys the window.
  ~TApplicationNative();
  TApplicationNative(const TApplicationNative&) = delete;
  TApplicationNative& operator=(const TApplicationNative&) = delete;

  // The application window's messages.
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Handles one waiting message and gives its time; false when there was none.
  bool ProcessMessage(DWORD& messageTime);

  TApplication& App;
  HWND Handle = nullptr;
};
