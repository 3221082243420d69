#include "platform/group_box.h"

#include <QGroupBox>

TGroupBox::TGroupBox(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption)
    : TWinControl(owner, parent, controlId, new QGroupBox, bounds, caption) {
  // Made before the controls within its frame or not, it lies below them.
  Widget()->lower();
}
