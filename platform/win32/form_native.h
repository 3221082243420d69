#pragma once
// A form on Windows: a window of the form's own window class, owned by the application window,
// whose one window procedure (WindowProc) hands each message to the form. A form designed with
// controls also works as a dialog: the dialog manager moves the focus along its tab stops and
// presses its default button, it remembers the control that had the focus, it reflects its
// controls' notifications back to them and draws its graphic controls.

#include "platform/win32/backend.h"

#include <windows.h>

class TForm;

struct TFormNative {
  explicit TFormNative(TForm& form) : Form(form) {}

  // Makes the window at the form's bounds, hidden. Raises EOSError when it cannot be made.
  void CreateWindowHandle();
  // The window style for the form's border style.
  DWORD WindowStyle() const;

  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  TForm& Form;
  HWND Handle = nullptr;
  // The control that had the focus when the window last turned inactive.
  HWND ActiveControl = nullptr;
  // The resolution of the monitor the window is on.
  int PixelsPerInch = 96;

 private:
  // The dialog side of a form with controls: the default button, the focus, the context menu.
  bool HandleDialogMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void RememberFocus();
  void RestoreFocus();
  void ContextMenu(LPARAM screenPoint);
  // The window was moved or sized, by the program or the user: the form's bounds follow.
  void WindowMoved(HWND window);
  // WM_DPICHANGED: takes the suggested bounds, then runs OnAfterMonitorDpiChanged.
  void MonitorDpiChanged(int newDpi, const RECT& suggested);
};
