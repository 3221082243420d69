// Start-up of the main form: the settings, the tray icon, the start-up swarm.
#include "app/main_form.h"
#include "fly/fly_form.h"
#include "platform/application.h"

void TfrmMain::InitApp() {
  LoadSettings();
  NotifyTray(kTrayAdd, FormIcon());
  // Start-up cockroaches follow chbOnTop; those added later are always on top. Between two,
  // every waiting message is handled, so that the earlier ones walk and are painted.
  const int count = sedFly->Value();
  for (int made = 0; made < count; ++made) {
    auto* fly = new fly::TFlyForm;
    fly->SetOnTop(chbOnTop->Checked());
    Application->ProcessMessages();
  }
}
