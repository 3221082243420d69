// A start-up that goes on after an end signal and then fails, as the program's does when a
// signal arrives while a box of its start-up is open: the application object, a box for the
// test to answer with the signal ("Probe"), then a message, as a cockroach that cannot draw
// shows, and the last-resort report of a failed start. Exit code 1 (the failed start's) once
// the report has returned.
#include <stdexcept>

#include "platform/application.h"
#include "platform/application_error.h"
#include "platform/dialogs.h"

int main() {
  TApplication application;
  application.SetTitle("Probe");
  application.ShowException("Waiting for the end signal");
  ShowMessage("A message after the end signal");
  ShowApplicationError(std::runtime_error("The start failed after the end signal"));
  return 1;
}
