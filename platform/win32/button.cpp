#include "platform/button.h"

TButton::TButton(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption,
                 bool isDefault)
    : TWinControl(owner, parent, controlId, L"BUTTON", WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0,
                  bounds, caption),
      FDefault(isDefault) {}

void TButton::CommandNotify(WORD code) {
  if (code == BN_CLICKED && OnClick) OnClick(this);
}

LRESULT TButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = DefaultProc(message, wParam, lParam);
  // The dialog manager presses the push button that says it is the default one on Enter, and
  // otherwise the form's default button: a push button with the focus says so.
  if (message == WM_GETDLGCODE && GetFocus() == Handle())
    result = (result & ~static_cast<LRESULT>(DLGC_UNDEFPUSHBUTTON)) | DLGC_DEFPUSHBUTTON;
  return result;
}
