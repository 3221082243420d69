// The program's entry: the application object, the main form made hidden, InitApp, and the
// message loop until the main form is closed (exit code 0) or the Exit command ends the
// program (255, in the menu's handler). An exception during start-up is not handled by the
// program: the last-resort report shows it and the process ends with exit code 1.
#include <exception>

#include "app/main_form.h"
#include "platform/application.h"
#include "platform/application_error.h"
#include "platform/program_entry.h"
#include "platform/single_instance.h"

namespace {

constexpr int kStartupFailed = 1;

// The state the program was started in sets only the state in which the settings window
// opens; nothing is shown now. A settings window already opened from the tray during the
// start-up swarm takes the state at once.
void ApplyInitialState(TForm& mainForm, TWindowState state) {
  if (state != wsNormal) mainForm.SetWindowState(state);
}

}  // namespace

int ProgramMain(TWindowState initialState) {
  // The units' initialisation (what the frame drawing keeps for the whole run) has run with the
  // static objects. The application object is freed by Halt on the Exit path, so it is made
  // with new; making it is part of start-up, whose failures all end in the last-resort report.
  TApplication* application = nullptr;
  try {
    application = new TApplication;
    application->SetTitle("Buzzwhirl");
    // Where the system keeps one copy per session, a second start shows the running copy's
    // settings window and ends here.
    if (!ClaimSingleInstance([] {
          if (Application->MainForm() != nullptr) Application->MainForm()->Show();
        })) {
      delete application;
      return 0;
    }
    // The first form: the main form, its window made at once, hidden. The message loop never
    // shows it.
    auto* mainForm = new TfrmMain(application);
    application->SetMainForm(mainForm);
    mainForm->InitApp();
    ApplyInitialState(*mainForm, initialState);
  } catch (const std::exception& error) {
    ShowApplicationError(error);
    delete application;
    return kStartupFailed;
  }
  application->Run();
  // The end of the program: every form and cockroach window goes, without a close query.
  delete application;
  return 0;
}
