#include "platform/label.h"

#include "platform/win32/system_theme.h"

TLabel::TLabel(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption)
    // SS_NOTIFY: clicks reach the parent as STN_CLICKED, for labels that work as links.
    : TWinControl(owner, parent, controlId, L"STATIC", SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0, bounds, caption) {}

void TLabel::FitToText() {
  const std::wstring text = Text();
  HDC context = GetDC(Handle());
  const auto font = reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0));
  const HGDIOBJ previous = SelectObject(context, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  SIZE extent{};
  GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(context, previous);
  ReleaseDC(Handle(), context);
  TBounds bounds = Bounds();
  bounds.Width = extent.cx;
  bounds.Height = extent.cy;
  SetBounds(bounds);
}

void TLabel::SetTextColor(TSystemColor color) {
  FOwnColor = true;
  FTextColor = GetSysColor(SystemColorIndex(color));
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TLabel::SetCursor(TCursor cursor) { FCursor = SystemCursor(cursor); }

void TLabel::CommandNotify(WORD code) {
  if (code == STN_CLICKED && OnClick) OnClick(this);
}

HBRUSH TLabel::ControlColor(HDC context) {
  // Transparent: the text goes straight onto the parent's background colour.
  SetBkMode(context, TRANSPARENT);
  if (FOwnColor) ::SetTextColor(context, FTextColor);
  return GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT TLabel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETCURSOR && FCursor != nullptr) {
    ::SetCursor(FCursor);
    return TRUE;
  }
  return DefaultProc(message, wParam, lParam);
}
