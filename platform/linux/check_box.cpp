/*
 * A check box whose state lives only in its QCheckBox; the casts below hold because the
 * constructor hands that very type to the native part.
 */
#include "platform/check_box.h"

#include <QCheckBox>

#include "platform/linux/control_native.h"

TCheckBox::TCheckBox(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption)
    : TWinControl(owner, controlId, bounds, std::make_unique<TControlNative>(new QCheckBox, parent, bounds, caption)) {}

bool TCheckBox::Checked() const { return static_cast<QCheckBox*>(Native().Widget)->isChecked(); }

void TCheckBox::SetChecked(bool checked) { static_cast<QCheckBox*>(Native().Widget)->setChecked(checked); }
