/*
 * Keeps a control's stored bounds and its Qt widget in step: a setter of place or size changes
 * FBounds and then moves or resizes the widget to match. The control owns its native half, which
 * in turn deletes the widget, so freeing the control takes the widget off the form.
 */
#include "platform/graphic_control.h"

#include "platform/form.h"
#include "platform/linux/form_native.h"
#include "platform/linux/graphic_control_native.h"
#include "platform/linux/report_exception.h"
#include "platform/linux/system_theme.h"

TGraphicControlNative::TGraphicControlNative(TGraphicControl& control, QWidget* widget, TForm& parent,
                                             const TBounds& bounds)
    : Control(control), Widget(widget) {
  Widget->setParent(parent.Native().ClientWidget());
  Widget->setFocusPolicy(Qt::NoFocus);
  Widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  // Made later, it lies over the controls made earlier.
  Widget->raise();
  // A widget put into a parent that is already visible stays hidden until it is shown.
  Widget->show();
}

TGraphicControlNative::~TGraphicControlNative() { delete Widget; }

void TGraphicControlNative::Click() {
  // Nothing of the control or of this is touched after the handler.
  const TNotifyEvent handler = Control.OnClick;
  // The copied handler and this pointer live on the stack, so a handler that frees the control
  // does not destroy the function object it is running in.
  TGraphicControl* control = &Control;
  if (handler) RunGuarded([control, &handler] { handler(control); });
}

TGraphicControl::TGraphicControl(TComponent* owner, const TBounds& bounds,
                                 std::unique_ptr<TGraphicControlNative> native)
    : TComponent(owner), FNative(std::move(native)), FBounds(bounds) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::SetTop(int top) {
  FBounds.Top = top;
  FNative->Widget->move(FBounds.Left, FBounds.Top);
}

void TGraphicControl::SetBounds(const TBounds& bounds) {
  FBounds = bounds;
  FNative->Widget->setGeometry(FBounds.Left, FBounds.Top, FBounds.Width, FBounds.Height);
}

void TGraphicControl::SetSize(int width, int height) {
  FBounds.Width = width;
  FBounds.Height = height;
  FNative->Widget->resize(width, height);
}

void TGraphicControl::SetCursor(TCursor cursor) { FNative->Widget->setCursor(SystemCursor(cursor)); }
