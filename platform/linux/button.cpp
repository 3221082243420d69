#include "platform/button.h"

#include <QPushButton>

#include "platform/linux/control_native.h"
#include "platform/linux/report_exception.h"

TButton::TButton(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption,
                 bool isDefault)
    : TWinControl(owner, controlId, bounds, std::make_unique<TControlNative>(new QPushButton, parent, bounds, caption)),
      FDefault(isDefault) {
  auto* button = static_cast<QPushButton*>(Native().Widget);
  // In a dialog window Enter presses the push button with the focus, else the default one.
  button->setAutoDefault(true);
  button->setDefault(isDefault);
  QObject::connect(button, &QPushButton::clicked, button, [this] {
    RunGuarded([this] {
      if (OnClick) OnClick(this);
    });
  });
}
