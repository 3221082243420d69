#pragma once
// The application object: the program's title, the owner of its forms, its message loop and its
// default exception report. Where the system gives a program a window of its own (one that
// carries its taskbar button and owns its forms), the application object keeps it, shown while
// at least one form is visible.

#include <exception>
#include <memory>
#include <string>

#include "platform/component.h"

class TForm;
// The backend's part: the system's application or its window, and the message loop's state.
struct TApplicationNative;

class TApplication : public TComponent {
 public:
  // Makes this the process's application object (the global Application), with what the
  // system needs for it: its own window where it has one, the connection to the display.
  TApplication();
  // The end of the program: frees every owned component, the newest first, then the system's
  // part.
  ~TApplication() override;

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& title);

  // The form whose close ends the program; null until one is set.
  TForm* MainForm() const { return FMainForm; }
  void SetMainForm(TForm* form) { FMainForm = form; }

  // Handles messages until Terminate has been called or the quit message arrives; at least one.
  void Run();
  // Handles every message that is waiting, then returns. Messages that arise meanwhile (timer
  // ticks falling due while the others are handled) end the turn after the first of them, so a
  // swarm whose ticks outpace the machine cannot keep the caller here for ever.
  void ProcessMessages();
  // Asks the message loop to end, as a quit message does: what is waiting before it is
  // handled first.
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // The default exception report: a modal error box with the error icon, the title as caption
  // and the exception's message with a full stop added when it lacks one.
  void HandleException(std::exception_ptr exception);
  void ShowException(const std::string& message);

  // Shows the application's own window while a form of the program is visible and hides it
  // when none is. Forms call it when they are shown, hidden or freed. Does nothing where the
  // program has no such window.
  void UpdateVisible();
  // Hides the application's own window now, whatever forms are visible (a later UpdateVisible
  // may show it again). Does nothing where the program has no such window.
  void HideWindow();

  // The backend's part, for the backend and its tests (which include the backend's header).
  TApplicationNative& Native() const { return *FNative; }

 private:
  friend struct TApplicationNative;

  std::unique_ptr<TApplicationNative> FNative;
  std::string FTitle;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
};

// The process's application object, or null before it is made and after it is freed.
extern TApplication* Application;
