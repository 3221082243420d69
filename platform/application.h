#pragma once
// The application object: the program's title, the owner of its forms, its message loop, its
// default exception report and its own window. That window is a top-level window of size zero
// that is never seen itself; it carries the program's taskbar button and owns the forms, and it
// is shown while at least one form is visible.

#include <exception>
#include <memory>
#include <string>

#include "platform/component.h"

#if defined(_WIN32)
#include <windows.h>
#else
class QApplication;
class QEventLoop;
#endif

class TForm;

class TApplication : public TComponent {
 public:
  // Makes this the process's application object (the global Application) and creates its window.
  TApplication();
  // The end of the program: frees every owned component, the newest first, then the window.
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
  // Asks the message loop to end: posts the quit message.
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // The default exception report: a modal error box with the error icon, the title as caption
  // and the exception's message with a full stop added when it lacks one.
  void HandleException(std::exception_ptr exception);
  void ShowException(const std::string& message);

  // Shows the application window while a form of the program is visible and hides it when
  // none is. Forms call it when they are shown, hidden or freed.
  void UpdateVisible();
  // Hides the application window now, whatever forms are visible (a later UpdateVisible may
  // show it again). Does nothing where the program has no such window.
  void HideWindow();

#if defined(_WIN32)
  // The Windows edition's application window and its messages.
  HWND Handle() const { return FHandle; }
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // Handles one waiting message and gives its time; false when there was none.
  bool ProcessMessage(DWORD& messageTime);
  // Hands a key for a control of a form to the dialog manager; true when that handled it.
  static bool IsDialogKey(MSG& message);
  void SetTaskbarIconAndMenu();

  HWND FHandle = nullptr;
#else
 private:
  // The Linux edition's toolkit application, which owns the event loop and the display
  // connection.
  std::unique_ptr<QApplication> FQtApplication;
  QEventLoop* FLoop = nullptr;
#endif

  std::string FTitle;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
};

// The process's application object, or null before it is made and after it is freed.
extern TApplication* Application;
