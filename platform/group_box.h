#pragma once
// A framed group with a caption. The controls shown inside it are its siblings, placed within
// its frame, as in a dialog; it takes no keyboard focus. It lies below those siblings.

#include "platform/win_control.h"

class TGroupBox : public TWinControl {
 public:
  TGroupBox(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption);
};
