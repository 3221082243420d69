#pragma once
// A form on Linux: its window is one of two kinds (form_host.h), made when the form first needs
// it: a bare window that shows an image kept on the X server, for the forms that hold no
// controls (the cockroaches), and a dialog window that holds widgets, for a form designed with
// controls. The window manager draws the frame around the client area: the form's size is the
// client area's. The form keeps the resolution of the primary screen; it follows no screen
// change.

#include "platform/linux/backend.h"

#include <QWidget>

#include <memory>

#include "platform/linux/form_host.h"

class TForm;

struct TFormNative {
  explicit TFormNative(TForm& form) : Form(form) {}

  // The widget that holds the form's controls. Makes the window; raises EComponentError for a
  // form that was not designed to hold controls.
  QWidget* ClientWidget();
  // A right click (or the menu key) at a point of the screen: the form's popup menu, if it has
  // one.
  void ContextMenu(int screenX, int screenY);

  TForm& Form;
  // Null until the form first needs its window.
  std::unique_ptr<TFormHost> Window;
};
