// The settings window: its messages, its show and hide, the like button's bob, its buttons,
// and the close path of the program.
#include "app/main_form.h"

#include <windowsx.h>

#include "app/pages.h"
#include "fly/fly_form.h"
#include "fly/swarm.h"
#include "platform/application.h"
#include "platform/graphic_control.h"
#include "platform/shell.h"
#include "platform/win_control.h"

bool TfrmMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The messages of the window's creation find no controls yet and go to the form.
  if (!HandleAllocated()) return false;
  if (ReflectControlMessage(message, wParam, lParam, result)) return true;
  if (HandleGraphicControlMessage(*this, Handle(), message, wParam, lParam, result)) return true;
  result = 0;
  if (message == FTaskbarCreatedMessage) {
    TaskbarCreated();
    return true;
  }
  switch (message) {
    case WM_TRAYICON:
      WMTrayIcon(wParam, lParam);
      return true;
    case WM_CLOSEAPP:
      WMCloseApp();
      return true;
    case WM_ENDSESSION:
      WMEndSession(wParam != FALSE);
      return true;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) FormDeactivate();
      return false;
    case WM_SETFOCUS:
      FocusActiveControl();
      return true;
    case WM_CONTEXTMENU:
      ContextMenu(lParam);
      return true;
    case DM_GETDEFID:
      // The dialog manager asks for the default button, which Enter presses.
      result = MAKELRESULT(bOK->ControlId(), DC_HASDEFID);
      return true;
    default:
      return false;
  }
}

void TfrmMain::FormShow(TObject*) {
  TimerLike->SetEnabled(true);
  // Every show starts at the first tab stop, not at the control that had the focus before.
  FActiveControl = nullptr;
  SetFocus(Handle());
}

void TfrmMain::FormHide(TObject*) { TimerLike->SetEnabled(false); }

void TfrmMain::FormCloseQuery(TObject*, bool&) {
  NotifyTray(kTrayDelete, ApplicationIcon());
  SaveSettingsOrKeepIcon();
  // The permission to close stays granted: the close is never refused.
}

void TfrmMain::WMCloseApp() { Close(); }

void TfrmMain::TimerLikeTimer(TObject*) {
  // Tag 1 and top 56 give 55, 56, 55, ...: up one pixel and back, one move per tick.
  const int step = bLike->Tag();
  bLike->SetTag(-step);
  bLike->SetTop(bLike->Top() - step);
}

void TfrmMain::bOKClick(TObject*) {
  SetFliesOnTop(chbOnTop->Checked());
  Hide();
}

void TfrmMain::Button1Click(TObject*) { AddFly(); }

void TfrmMain::bLikeClick(TObject*) { OpenWebPage(pages::kLikePage); }

void TfrmMain::lbHomePageClick(TObject*) { OpenWebPage(pages::kCreditPage); }

void TfrmMain::AddFly() { (new fly::TFlyForm)->SetOnTop(true); }

void TfrmMain::CloseAllFlies() { fly::CloseAllFlies(*Application); }

void TfrmMain::SetFliesOnTop(bool onTop) { fly::SetFliesOnTop(*Application, onTop); }

void TfrmMain::FormDeactivate() {
  const HWND focus = GetFocus();
  if (focus != nullptr && IsChild(Handle(), focus)) FActiveControl = focus;
}

void TfrmMain::FocusActiveControl() {
  HWND target = FActiveControl;
  if (target == nullptr || !IsChild(Handle(), target)) target = GetNextDlgTabItem(Handle(), nullptr, FALSE);
  if (target != nullptr) SetFocus(target);
}

void TfrmMain::ContextMenu(LPARAM screenPoint) {
  POINT point{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
  // From the keyboard (Shift+F10, the menu key) the point is -1, -1: open at the pointer.
  if (point.x == -1 && point.y == -1) GetCursorPos(&point);
  PopupMenu->Popup(point.x, point.y, Handle());
}
