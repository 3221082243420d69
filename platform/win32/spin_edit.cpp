#include "platform/spin_edit.h"

#include <commctrl.h>

#include <string>

#include "platform/spin_value.h"

namespace {

wchar_t UserDecimalSeparator() {
  wchar_t separator[4] = L".";
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4);
  return separator[0] != L'\0' ? separator[0] : L'.';
}

}  // namespace

// The up-down control beside the field. It keeps no position of its own: each click is
// handed to the field as one step.
class TSpinEdit::TArrows : public TWinControl {
 public:
  TArrows(TSpinEdit& field, TForm& parent, int controlId, const TBounds& bounds)
      : TWinControl(nullptr, parent, controlId, UPDOWN_CLASSW, 0, 0, bounds, L""), FField(field) {
    // An ascending range, so that the up arrow reports +1.
    SendMessageW(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(-1), 1);
    SendMessageW(Handle(), UDM_SETPOS32, 0, 0);
    SendMessageW(Handle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(field.Handle()), 0);
  }

 protected:
  bool Notify(const NMHDR& header, LRESULT& result) override {
    if (header.code != UDN_DELTAPOS) return false;
    const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
    FField.Step(change.iDelta > 0 ? 1 : -1);
    result = TRUE;  // the arrows' own position stays at 0
    return true;
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // A right click on the arrows shows the field's edit menu, as one on the text does.
    if (message == WM_CONTEXTMENU) return SendMessageW(FField.Handle(), WM_CONTEXTMENU, wParam, lParam);
    return DefaultProc(message, wParam, lParam);
  }

 private:
  TSpinEdit& FField;
};

TSpinEdit::TSpinEdit(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, int minValue, int maxValue)
    : TWinControl(owner, parent, controlId, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, bounds,
                  L""),
      FDecimalSeparator(UserDecimalSeparator()),
      FMinValue(minValue),
      FMaxValue(maxValue) {
  FArrows = std::make_unique<TArrows>(*this, parent, 0, bounds);
  SetBounds(bounds);
  SetValue(minValue);
}

void TSpinEdit::SetBounds(const TBounds& bounds) {
  // The arrows stand at the right end of the bounds and the field takes the rest: together
  // they keep the bounds given.
  const int scrollWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, GetDpiForWindow(Handle()));
  FArrows->SetBounds(TBounds{bounds.Left, bounds.Top, scrollWidth, bounds.Height});
  // The up-down control may settle on a width of its own.
  RECT arrows{};
  GetWindowRect(FArrows->Handle(), &arrows);
  const int arrowsWidth = arrows.right - arrows.left;
  TWinControl::SetBounds(TBounds{bounds.Left, bounds.Top, bounds.Width - arrowsWidth, bounds.Height});
  FArrows->SetBounds(TBounds{bounds.Left + bounds.Width - arrowsWidth, bounds.Top, arrowsWidth, bounds.Height});
}

TSpinEdit::~TSpinEdit() = default;

HWND TSpinEdit::ArrowsHandle() const { return FArrows->Handle(); }

void TSpinEdit::FocusLeaves(HWND next) {
  if (next == nullptr || next == Handle()) return;
  if (GetAncestor(next, GA_ROOT) != GetAncestor(Handle(), GA_ROOT)) return;
  const int value = Value();
  if (spin::Clamped(value, FMinValue, FMaxValue) != value) SetValue(value);
}

LRESULT TSpinEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
      if (!spin::AcceptsKey(static_cast<wchar_t>(wParam), FDecimalSeparator)) {
        MessageBeep(0);
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (wParam == VK_UP || wParam == VK_DOWN) {
        Step(wParam == VK_UP ? 1 : -1);
        return 0;
      }
      break;
    case WM_KILLFOCUS:
      FocusLeaves(reinterpret_cast<HWND>(wParam));
      break;
  }
  return DefaultProc(message, wParam, lParam);
}
