#include "platform/label.h"

#include "platform/win32/control_native.h"
#include "platform/win32/system_theme.h"

namespace {

// A static text control. SS_NOTIFY: clicks reach the parent as STN_CLICKED, for labels that work
// as links. Its text is drawn straight onto the parent's background, in a colour of its own
// once it has one, and it shows its own cursor once it has one.
struct TLabelNative : TControlNative {
  TLabelNative(TLabel& label, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption)
      : TControlNative(parent, controlId, {L"STATIC", SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0}, bounds, caption),
        Label(label) {}

  void CommandNotify(WORD code) override {
    if (code == STN_CLICKED && Label.OnClick) Label.OnClick(&Label);
  }

  HBRUSH ControlColor(HDC context) override {
    SetBkMode(context, TRANSPARENT);
    if (OwnColor) ::SetTextColor(context, TextColor);
    return GetSysColorBrush(COLOR_BTNFACE);
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETCURSOR && Cursor != nullptr) {
      ::SetCursor(Cursor);
      return TRUE;
    }
    return DefaultProc(message, wParam, lParam);
  }

  TLabel& Label;
  bool OwnColor = false;
  COLORREF TextColor = 0;
  HCURSOR Cursor = nullptr;
};

TLabelNative& LabelNative(const TLabel& label) { return static_cast<TLabelNative&>(label.Native()); }

}  // namespace

TLabel::TLabel(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption)
    : TWinControl(owner, controlId, bounds,
                  std::make_unique<TLabelNative>(*this, parent, controlId, bounds, caption)) {}

void TLabel::FitToText() {
  const HWND window = Native().Handle;
  const std::wstring text = Text();
  HDC context = GetDC(window);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  const HGDIOBJ previous = SelectObject(context, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  SIZE extent{};
  GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(context, previous);
  ReleaseDC(window, context);
  TBounds bounds = Bounds();
  bounds.Width = extent.cx;
  bounds.Height = extent.cy;
  SetBounds(bounds);
}

void TLabel::SetTextColor(TSystemColor color) {
  TLabelNative& native = LabelNative(*this);
  native.OwnColor = true;
  native.TextColor = GetSysColor(SystemColorIndex(color));
  InvalidateRect(native.Handle, nullptr, TRUE);
}

void TLabel::SetCursor(TCursor cursor) { LabelNative(*this).Cursor = SystemCursor(cursor); }
