#pragma once
// A standard control on Windows: a child window of a system class in the form's window, made
// through the Unicode window functions so that its text reads right under any system code
// page. The form reflects the notifications that a control sends to its parent (WM_COMMAND,
// WM_NOTIFY, WM_CTLCOLOR...) back to the control's native part, and the control's own messages
// reach that part before the system class sees them; each kind of control refines what it does
// with them by overriding the virtual members.

#include "platform/win32/backend.h"

#include <windows.h>

#include <string_view>

#include "platform/win_control.h"

// The system's window class of a control and the styles it is made with.
struct TControlClass {
  const wchar_t* Name;
  DWORD Style;
  DWORD ExStyle;
};

struct TControlNative {
  // Makes the control's window: a child of `parent`'s window with WS_CHILD | WS_VISIBLE added
  // to the style, numbered `controlId`, at `bounds`. Raises EOSError when it cannot be made.
  TControlNative(TForm& parent, int controlId, const TControlClass& controlClass, const TBounds& bounds,
                 std::wstring_view text);
  // Destroys the window.
  virtual ~TControlNative();
  TControlNative(const TControlNative&) = delete;
  TControlNative& operator=(const TControlNative&) = delete;

  // The native part whose window is `window`, or null when it is not one of ours.
  static TControlNative* FromHandle(HWND window);

  // Puts the control at `bounds` and gives the bounds that its own window took.
  virtual TBounds Place(const TBounds& bounds);
  // A notification code of WM_COMMAND that the control sent to its parent.
  virtual void CommandNotify(WORD code);
  // WM_NOTIFY that the control sent to its parent; true when handled, with `result` set.
  virtual bool Notify(const NMHDR& header, LRESULT& result);
  // WM_CTLCOLOR... for this control: the brush for its background, or null for the default.
  virtual HBRUSH ControlColor(HDC context);
  // The control's own messages, before the system class sees them. The default passes them on.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

  const HWND Handle;

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR object);
};

// Called by a form's window procedure for every message. Hands the notifications and colour
// requests that one of our controls sent to its parent back to that control; true when the
// message was one of those, with `result` the answer for Windows.
bool ReflectControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Makes sure the common controls of version 6 (themed, with the up-down control) are loaded.
void InitCommonControlClasses();
