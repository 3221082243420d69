#pragma once
// A standard control on Linux: a widget in the widget that holds the form's controls. The
// control's native part owns it; kinds of control that answer the widget (the spin edit's
// field) derive from it.

#include "platform/linux/backend.h"

#include <QWidget>

#include <string_view>

#include "platform/win_control.h"

struct TControlNative {
  // Puts `widget`, made by the control class, into `parent`'s window at `bounds`, with `text`,
  // and shows it.
  TControlNative(QWidget* widget, TForm& parent, const TBounds& bounds, std::wstring_view text);
  // Deletes the widget.
  virtual ~TControlNative();
  TControlNative(const TControlNative&) = delete;
  TControlNative& operator=(const TControlNative&) = delete;

  QWidget* const Widget;
};

// The text the widget shows.
void SetWidgetText(QWidget& widget, std::wstring_view text);
