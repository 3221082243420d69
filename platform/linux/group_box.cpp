#include "platform/group_box.h"

#include <QGroupBox>

#include "platform/linux/control_native.h"

TGroupBox::TGroupBox(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption)
    : TWinControl(owner, controlId, bounds, std::make_unique<TControlNative>(new QGroupBox, parent, bounds, caption)) {
  // Made before the controls within its frame or not, it lies below them.
  Native().Widget->lower();
}
