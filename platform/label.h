#pragma once
// A line of static text. A label with a click handler works as a link: it shows its cursor over
// its text and its own colour, and answers clicks.

#include "platform/graphics.h"
#include "platform/object.h"
#include "platform/win_control.h"

class TLabel : public TWinControl {
 public:
  TLabel(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption);

  // Fits the width and height to the text in the current font (AutoSize).
  void FitToText();

  // A text colour of its own, drawn over the parent's background.
  void SetTextColor(TSystemColor color);
  void SetCursor(TCursor cursor);

  TNotifyEvent OnClick;
};
