// Temporary entry until the main form arrives: the application object, five cockroaches set on
// top, and the message loop.
#include <windows.h>

#include "fly/fly_form.h"
#include "platform/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  TApplication application;
  application.SetTitle("Buzzwhirl");
  constexpr int kStartupFlies = 5;
  for (int count = 0; count < kStartupFlies; ++count) {
    (new fly::TFlyForm)->SetOnTop(true);
    application.ProcessMessages();
  }
  application.Run();
  return 0;
}
