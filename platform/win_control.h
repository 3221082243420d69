#pragma once
// A standard control (push button, check box, edit field, static text) as a component of the
// form that holds it: a control of the system's own, inside the form's window, whose text reads
// right in any language.

#include <memory>
#include <string>
#include <string_view>

#include "platform/component.h"

class TFont;
class TForm;
// The backend's part: the system's control, and how this kind of control answers the system.
struct TControlNative;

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
  void SetBounds(const TBounds& bounds);

  std::wstring Text() const;
  void SetText(std::wstring_view text);
  void SetFont(const TFont& font);

  // The backend's part, for the backend and its tests (which include the backend's header).
  TControlNative& Native() const { return *FNative; }

 protected:
  // Takes the system's control that the control class made for itself, in its parent form's
  // window at `bounds`.
  TWinControl(TComponent* owner, int controlId, const TBounds& bounds, std::unique_ptr<TControlNative> native);

 private:
  std::unique_ptr<TControlNative> FNative;
  int FControlId = 0;
  TBounds FBounds;
};
