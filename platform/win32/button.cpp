#include "platform/button.h"

#include "platform/win32/control_native.h"

namespace {

// A push button: BN_CLICKED runs OnClick.
struct TButtonNative : TControlNative {
  TButtonNative(TButton& button, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption,
                bool isDefault)
      : TControlNative(parent, controlId,
                       {L"BUTTON", static_cast<DWORD>(WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)), 0},
                       bounds, caption),
        Button(button) {}

  void CommandNotify(WORD code) override {
    if (code == BN_CLICKED && Button.OnClick) Button.OnClick(&Button);
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT result = DefaultProc(message, wParam, lParam);
    // The dialog manager presses the push button that says it is the default one on Enter, and
    // otherwise the form's default button: a push button with the focus says so.
    if (message == WM_GETDLGCODE && GetFocus() == Handle)
      result = (result & ~static_cast<LRESULT>(DLGC_UNDEFPUSHBUTTON)) | DLGC_DEFPUSHBUTTON;
    return result;
  }

  TButton& Button;
};

}  // namespace

TButton::TButton(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption,
                 bool isDefault)
    : TWinControl(owner, controlId, bounds,
                  std::make_unique<TButtonNative>(*this, parent, controlId, bounds, caption, isDefault)),
      FDefault(isDefault) {}
