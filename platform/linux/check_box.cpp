#include "platform/check_box.h"

#include <QCheckBox>

TCheckBox::TCheckBox(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption)
    : TWinControl(owner, parent, controlId, new QCheckBox, bounds, caption) {}

bool TCheckBox::Checked() const { return static_cast<QCheckBox*>(Widget())->isChecked(); }

void TCheckBox::SetChecked(bool checked) { static_cast<QCheckBox*>(Widget())->setChecked(checked); }
