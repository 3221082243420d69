#include "platform/graphic_control.h"

#include <QWidget>

#include "platform/form.h"
#include "platform/linux/form_native.h"
#include "platform/linux/report_exception.h"
#include "platform/linux/system_theme.h"

TGraphicControl::TGraphicControl(TComponent* owner, TForm& parent, const TBounds& bounds)
    : TComponent(owner), FParentWidget(parent.Native().ClientWidget()), FBounds(bounds) {}

TGraphicControl::~TGraphicControl() { delete FWidget; }

void TGraphicControl::SetWidget(QWidget* widget) {
  delete FWidget;
  FWidget = widget;
  FWidget->setParent(FParentWidget);
  FWidget->setFocusPolicy(Qt::NoFocus);
  FWidget->setGeometry(FBounds.Left, FBounds.Top, FBounds.Width, FBounds.Height);
  // Made later, it lies over the controls made earlier.
  FWidget->raise();
  FWidget->show();
}

void TGraphicControl::SetTop(int top) {
  FBounds.Top = top;
  if (FWidget != nullptr) FWidget->move(FBounds.Left, FBounds.Top);
}

void TGraphicControl::SetBounds(const TBounds& bounds) {
  FBounds = bounds;
  if (FWidget != nullptr) FWidget->setGeometry(FBounds.Left, FBounds.Top, FBounds.Width, FBounds.Height);
}

void TGraphicControl::SetSize(int width, int height) {
  FBounds.Width = width;
  FBounds.Height = height;
  if (FWidget != nullptr) FWidget->resize(width, height);
}

void TGraphicControl::SetCursor(TCursor cursor) {
  if (FWidget != nullptr) FWidget->setCursor(SystemCursor(cursor));
}

void TGraphicControl::Click() {
  // The handler may free the control; nothing of it is touched afterwards.
  const TNotifyEvent handler = OnClick;
  if (handler) RunGuarded([this, &handler] { handler(this); });
}
