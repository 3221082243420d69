#pragma once
// A push button. The default button of a form (Default) is pressed by Enter whenever the
// keyboard focus is not on another push button; a push button with the focus is pressed by
// Enter itself.

#include "platform/object.h"
#include "platform/win_control.h"

class TButton : public TWinControl {
 public:
  TButton(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption,
          bool isDefault);

  bool Default() const { return FDefault; }

  TNotifyEvent OnClick;

 private:
  bool FDefault;
};
