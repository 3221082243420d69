#pragma once
// A check box that the user ticks and clears; setting its state has no side effect.

#include "platform/win_control.h"

class TCheckBox : public TWinControl {
 public:
  TCheckBox(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption);

  bool Checked() const;
  void SetChecked(bool checked);
};
