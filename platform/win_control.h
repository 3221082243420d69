#pragma once
// A standard control (push button, check box, edit field, static text) as a component of the
// form that holds it. On Windows it is a child window of the form's window, made through the
// Unicode window functions so that its text reads right under any system code page; the form
// reflects the notifications that a control sends to its parent (WM_COMMAND, WM_NOTIFY,
// WM_CTLCOLOR...) back to the control object. On Linux it is a widget in the form's window.

#include <string>
#include <string_view>

#include "platform/component.h"

#if defined(_WIN32)
#include <windows.h>
#else
class QWidget;
#endif

class TFont;
class TForm;

// Left, top, width and height of a control in its parent's client area, in pixels.
struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

class TWinControl : public TComponent {
 public:
  ~TWinControl() override;

  int ControlId() const { return FControlId; }
  const TBounds& Bounds() const { return FBounds; }
  virtual void SetBounds(const TBounds& bounds);

  std::wstring Text() const;
  void SetText(std::wstring_view text);
  void SetFont(const TFont& font);

#if defined(_WIN32)
  HWND Handle() const { return FHandle; }

  // The control that owns `window`, or null when it is not one of ours.
  static TWinControl* FromHandle(HWND window);

 protected:
  // Makes the control's window: a child of `parent`'s window of the system class
  // `windowClass`, with WS_CHILD | WS_VISIBLE added to `style`. Raises EOSError when the window
  // cannot be made.
  TWinControl(TComponent* owner, TForm& parent, int controlId, const wchar_t* windowClass, DWORD style, DWORD exStyle,
              const TBounds& bounds, std::wstring_view text);

  // A notification code of WM_COMMAND that the control sent to its parent.
  virtual void CommandNotify(WORD code);
  // WM_NOTIFY that the control sent to its parent; true when handled, with `result` set.
  virtual bool Notify(const NMHDR& header, LRESULT& result);
  // WM_CTLCOLOR... for this control: the brush for its background, or null for the default.
  virtual HBRUSH ControlColor(HDC context);
  // The control's own messages, before the system class sees them. The default passes them on.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  friend bool ReflectControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR object);

  HWND FHandle = nullptr;
#else
  QWidget* Widget() const { return FWidget; }

 protected:
  // Puts `widget`, made by the control class, into `parent`'s window at `bounds`, with `text`.
  TWinControl(TComponent* owner, TForm& parent, int controlId, QWidget* widget, const TBounds& bounds,
              std::wstring_view text);

 private:
  QWidget* FWidget;
#endif

  int FControlId = 0;
  TBounds FBounds;
};

#if defined(_WIN32)
// Called by a form's window procedure for every message. Hands the notifications and colour
// requests that one of our controls sent to its parent back to that control; true when the
// message was one of those, with `result` the answer for Windows.
bool ReflectControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Makes sure the common controls of version 6 (themed, with the up-down control) are loaded.
void InitCommonControlClasses();
#endif
