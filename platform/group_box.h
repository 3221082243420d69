#pragma once
// A framed group with a caption. The controls shown inside it are its siblings in the window
// tree, placed within its frame, as in a dialog; it takes no keyboard focus. It paints its
// own background, clipped by those siblings, so it must lie below them in the z-order.

#include "platform/win_control.h"

class TGroupBox : public TWinControl {
 public:
  TGroupBox(TComponent* owner, HWND parent, int controlId, const TBounds& bounds, std::wstring_view caption);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
