#include "platform/dialogs.h"

#include <windows.h>

#include "platform/application.h"

void ShowMessage(const std::string& text) {
  const std::string caption = Application != nullptr ? Application->Title() : std::string();
  // Without an owner the box is centred on the screen; MB_TASKMODAL makes it modal to every
  // window of the thread.
  MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_TASKMODAL);
}
