#pragma once
// A graphic control on Linux: a widget of the form's window that takes no focus (a label that
// shows the picture, a tool button with the glyph), raised over the widgets made before it.

#include "platform/linux/backend.h"

#include <QWidget>

#include "platform/graphic_control.h"

struct TGraphicControlNative {
  // Puts `widget`, made by the control class, into `parent`'s window at `bounds`, over the
  // widgets made before it, and shows it.
  TGraphicControlNative(TGraphicControl& control, QWidget* widget, TForm& parent, const TBounds& bounds);
  // Deletes the widget.
  ~TGraphicControlNative();
  TGraphicControlNative(const TGraphicControlNative&) = delete;
  TGraphicControlNative& operator=(const TGraphicControlNative&) = delete;

  // Runs OnClick; the handler may free the control, and this with it.
  void Click();

  TGraphicControl& Control;
  QWidget* const Widget;
};
