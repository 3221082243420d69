// The settings window: its show and hide, the like button's bob, its buttons, and the close
// path of the program.
#include "app/main_form.h"

#include "app/pages.h"
#include "fly/fly_form.h"
#include "fly/swarm.h"
#include "platform/application.h"
#include "platform/shell.h"

void TfrmMain::FormShow(TObject*) {
  TimerLike->SetEnabled(true);
  // Every show starts at the first tab stop, not at the control that had the focus before.
  SelectFirst();
}

void TfrmMain::FormHide(TObject*) { TimerLike->SetEnabled(false); }

void TfrmMain::FormCloseQuery(TObject*, bool&) {
  NotifyTray(kTrayDelete, ApplicationIcon());
  SaveSettingsOrKeepIcon();
  // The permission to close stays granted: the close is never refused.
}

void TfrmMain::TimerLikeTimer(TObject*) {
  // Tag 1 and top 56 give 55, 56, 55, ...: up one pixel and back, one move per tick (at 100 %;
  // the move grows with the screen's resolution as the places do).
  const int step = bLike->Tag();
  bLike->SetTag(-step);
  bLike->SetTop(bLike->Top() - step * FBobPixels);
}

void TfrmMain::MonitorDpiChanged(int pixelsPerInch) {
  LayOut(pixelsPerInch);
  if (FTrayIconShown) NotifyTray(kTrayModify, FormIcon());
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
