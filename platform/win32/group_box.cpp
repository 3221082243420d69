#include "platform/group_box.h"

TGroupBox::TGroupBox(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption)
    : TWinControl(owner, parent, controlId, L"BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS, 0, bounds, caption) {}

LRESULT TGroupBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The group box draws only its frame and caption; inside, a parent that clips its children
  // leaves nothing drawn, so the background colour is filled in here.
  if (message == WM_ERASEBKGND) {
    RECT client;
    GetClientRect(Handle(), &client);
    FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
  }
  return DefaultProc(message, wParam, lParam);
}
