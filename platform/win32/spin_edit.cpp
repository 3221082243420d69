/*
 * Joins an edit field and an up-down control into one number editor. Arrow clicks and the Up and
 * Down keys both end in TSpinEditNative::Step, which passes them to the TSpinEdit as single steps.
 * Typed characters are filtered before the edit control sees them, and leaving the field for
 * another control of the same window is reported through FocusLeft.
 */
#include "platform/spin_edit.h"

#include <windows.h>
#include <commctrl.h>

#include "platform/spin_value.h"
#include "platform/win32/spin_edit_native.h"

namespace {

constexpr TControlClass kFieldClass{L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
// No up-down styles are asked for here: Place positions the arrows, and Step changes the value.
constexpr TControlClass kArrowsClass{UPDOWN_CLASSW, 0, 0};

wchar_t UserDecimalSeparator() {
  // The point stays as the fallback when the locale query fails; of a longer separator only the
  // first character is used.
  wchar_t separator[4] = L".";
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4);
  return separator[0] != L'\0' ? separator[0] : L'.';
}

}  // namespace

TSpinArrowsNative::TSpinArrowsNative(TSpinEditNative& field, TForm& parent, const TBounds& bounds)
    : TControlNative(parent, 0, kArrowsClass, bounds, L""), Field(field) {
  // An ascending range, so that the up arrow reports +1.
  SendMessageW(Handle, UDM_SETRANGE32, static_cast<WPARAM>(-1), 1);
  SendMessageW(Handle, UDM_SETPOS32, 0, 0);
  SendMessageW(Handle, UDM_SETBUDDY, reinterpret_cast<WPARAM>(field.Handle), 0);
}

bool TSpinArrowsNative::Notify(const NMHDR& header, LRESULT& result) {
  if (header.code != UDN_DELTAPOS) return false;
  const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
  // Only the sign counts: a held arrow can report larger deltas as it speeds up, yet each
  // notification remains one step.
  Field.Step(change.iDelta > 0 ? 1 : -1);
  result = TRUE;  // the arrows' own position stays at 0
  return true;
}

LRESULT TSpinArrowsNative::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A right click on the arrows shows the field's edit menu, as one on the text does.
  if (message == WM_CONTEXTMENU) return SendMessageW(Field.Handle, WM_CONTEXTMENU, wParam, lParam);
  return DefaultProc(message, wParam, lParam);
}

// The base class comes before the members, so the field's window is there when Arrows makes it its
// buddy.
TSpinEditNative::TSpinEditNative(TSpinEdit& spinEdit, TForm& parent, int controlId, const TBounds& bounds)
    : TControlNative(parent, controlId, kFieldClass, bounds, L""),
      SpinEdit(spinEdit),
      DecimalSeparator(UserDecimalSeparator()),
      Arrows(*this, parent, bounds) {}

TBounds TSpinEditNative::Place(const TBounds& bounds) {
  // The arrows stand at the right end of the bounds and the field takes the rest: together
  // they keep the bounds given.
  const int scrollWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, GetDpiForWindow(Handle));
  // This first placement only finds out the real width; the arrows are moved to the right end
  // below, once it is known.
  Arrows.Place(TBounds{bounds.Left, bounds.Top, scrollWidth, bounds.Height});
  // The up-down control may settle on a width of its own.
  RECT arrows{};
  GetWindowRect(Arrows.Handle, &arrows);
  const int arrowsWidth = arrows.right - arrows.left;
  // With a width of 100 and arrows 17 wide, the field gets 83 and the arrows start 83 pixels from
  // the left.
  const TBounds field{bounds.Left, bounds.Top, bounds.Width - arrowsWidth, bounds.Height};
  TControlNative::Place(field);
  Arrows.Place(TBounds{bounds.Left + bounds.Width - arrowsWidth, bounds.Top, arrowsWidth, bounds.Height});
  return field;
}

void TSpinEditNative::Step(int delta) { SpinEdit.Step(delta); }

void TSpinEditNative::FocusLeaves(HWND next) {
  // Next is null when no window of this thread takes the focus, as on a switch to another program;
  // the value is then left as typed.
  if (next == nullptr || next == Handle) return;
  // Different root windows mean that the focus went to another top-level window, which does not
  // count as leaving the field either.
  if (GetAncestor(next, GA_ROOT) != GetAncestor(Handle, GA_ROOT)) return;
  SpinEdit.FocusLeft();
}

LRESULT TSpinEditNative::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
      if (!spin::AcceptsKey(static_cast<wchar_t>(wParam), DecimalSeparator)) {
        MessageBeep(0);
        // Returning without DefaultProc keeps the refused character out of the text.
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (wParam == VK_UP || wParam == VK_DOWN) {
        Step(wParam == VK_UP ? 1 : -1);
        // The key is used up here, so the edit control does not also move its caret.
        return 0;
      }
      break;
    case WM_KILLFOCUS:
      FocusLeaves(reinterpret_cast<HWND>(wParam));
      // The message still goes on to DefaultProc, as the edit control has its own work to do on
      // losing the focus.
      break;
  }
  return DefaultProc(message, wParam, lParam);
}

TSpinEdit::TSpinEdit(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, int minValue, int maxValue)
    : TWinControl(owner, controlId, bounds, std::make_unique<TSpinEditNative>(*this, parent, controlId, bounds)),
      FMinValue(minValue),
      FMaxValue(maxValue) {
  SetBounds(bounds);
  SetValue(minValue);
}

TSpinEdit::~TSpinEdit() = default;
