/*
 * Wraps a system check box that holds its own state: BS_AUTOCHECKBOX toggles it on a click, and
 * Checked asks the window each time.
 */
#include "platform/check_box.h"

#include "platform/win32/control_native.h"

TCheckBox::TCheckBox(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption)
    : TWinControl(owner, controlId, bounds,
                  std::make_unique<TControlNative>(parent, controlId,
                                                   TControlClass{L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0}, bounds,
                                                   caption)) {}

bool TCheckBox::Checked() const { return SendMessageW(Native().Handle, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool checked) {
  // BM_SETCHECK sends no BN_CLICKED, so setting the state here is not reported as a click.
  SendMessageW(Native().Handle, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}
