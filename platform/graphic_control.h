#pragma once
// A control that takes no keyboard focus and is drawn by the program (a picture, a flat
// button). Controls made later lie over those made earlier.

#include <memory>

#include "base/picture_scale.h"
#include "platform/component.h"
#include "platform/graphics.h"
#include "platform/object.h"
#include "platform/win_control.h"

// The backend's part: how the control is drawn and gets the mouse, as each kind does it.
struct TGraphicControlNative;

class TGraphicControl : public TComponent {
 public:
  ~TGraphicControl() override;

  const TBounds& Bounds() const { return FBounds; }
  int Top() const { return FBounds.Top; }
  // Moves the control; the parent redraws what it left and where it goes.
  void SetTop(int top);
  // Moves and sizes the control (a picture keeps the size of its picture).
  void SetBounds(const TBounds& bounds);

  // A number for the program's own use; the control does nothing with it.
  int Tag() const { return FTag; }
  void SetTag(int tag) { FTag = tag; }

  // The cursor shown over the control.
  void SetCursor(TCursor cursor);

  // A click with the left button: pressed and released over the control. The handler may free
  // the control.
  TNotifyEvent OnClick;

  // The backend's part, for the backend and its tests (which include the backend's header).
  TGraphicControlNative& Native() const { return *FNative; }

 protected:
  // Takes the native part that the control class made for itself, in its parent form, at
  // `bounds`.
  TGraphicControl(TComponent* owner, const TBounds& bounds, std::unique_ptr<TGraphicControlNative> native);
  void SetSize(int width, int height);

 private:
  std::unique_ptr<TGraphicControlNative> FNative;
  TBounds FBounds;
  int FTag = 0;
};
