#include "platform/group_box.h"

#include "platform/win32/control_native.h"

namespace {

// A group box paints its own background, clipped by the siblings above it.
struct TGroupBoxNative : TControlNative {
  TGroupBoxNative(TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption)
      : TControlNative(parent, controlId, {L"BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS, 0}, bounds, caption) {}

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The group box draws only its frame and caption; inside, a parent that clips its children
    // leaves nothing drawn, so the background colour is filled in here.
    if (message == WM_ERASEBKGND) {
      RECT client;
      GetClientRect(Handle, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
      return TRUE;
    }
    return DefaultProc(message, wParam, lParam);
  }
};

}  // namespace

TGroupBox::TGroupBox(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption)
    : TWinControl(owner, controlId, bounds, std::make_unique<TGroupBoxNative>(parent, controlId, bounds, caption)) {}
