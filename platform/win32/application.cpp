#include "platform/application.h"

#include "platform/exceptions.h"
#include "platform/form.h"
#include "platform/win32/window_proc.h"

TApplication* Application = nullptr;

namespace {

constexpr char kWindowClass[] = "TApplication";

std::string WithFullStop(std::string message) {
  if (!message.empty() && message.back() != '.') message += '.';
  return message;
}

}  // namespace

TApplication::TApplication() : TComponent(nullptr) {
  if (Application != nullptr) throw EComponentError("The application object exists already");
  RegisterWindowClass(kWindowClass, ObjectWindowProc<TApplication>, 0);
  // Centred on the screen and of size zero, as the window is never meant to be seen itself.
  const int left = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int top = GetSystemMetrics(SM_CYSCREEN) / 2;
  FHandle = CreateWindowExA(0, kWindowClass, "", WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                            left, top, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), this);
  if (FHandle == nullptr) RaiseLastOSError("CreateWindowExA of the application window");
  SetTaskbarIconAndMenu();
  Application = this;
}

TApplication::~TApplication() {
  // The forms are owned windows of the application window, so they go before it.
  DestroyComponents();
  DetachWindowObject(FHandle);
  DestroyWindow(FHandle);
  Application = nullptr;
}

void TApplication::SetTaskbarIconAndMenu() {
  // The taskbar button shows the program's icon, MAINICON, when the program has one.
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  const auto big = static_cast<HICON>(LoadImageA(instance, "MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
  const auto small = static_cast<HICON>(
      LoadImageA(instance, "MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  if (big != nullptr) SendMessageA(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  if (small != nullptr) SendMessageA(FHandle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  // Its system menu holds only Restore, Minimise and Close.
  HMENU menu = GetSystemMenu(FHandle, FALSE);
  for (const UINT command : {SC_MAXIMIZE, SC_MOVE, SC_SIZE}) DeleteMenu(menu, command, MF_BYCOMMAND);
}

void TApplication::SetTitle(const std::string& title) {
  FTitle = title;
  SetWindowTextA(FHandle, title.c_str());
}

void TApplication::Run() {
  DWORD messageTime = 0;
  do {
    if (!ProcessMessage(messageTime)) WaitMessage();
  } while (!FTerminated);
}

void TApplication::ProcessMessages() {
  const DWORD start = GetTickCount();
  DWORD messageTime = start;
  while (static_cast<LONG>(messageTime - start) <= 0 && ProcessMessage(messageTime)) {
  }
}

bool TApplication::ProcessMessage(DWORD& messageTime) {
  MSG message;
  if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  messageTime = message.time;
  if (message.message == WM_QUIT) {
    FTerminated = true;
    return true;
  }
  if (IsDialogKey(message)) return true;
  TranslateMessage(&message);
  DispatchMessageA(&message);
  return true;
}

bool TApplication::IsDialogKey(MSG& message) {
  // Keys for a form with controls go through the dialog manager first: Tab moves the focus
  // along the tab stops, Enter presses the focused push button or else the default one.
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
  const HWND form = GetAncestor(message.hwnd, GA_ROOT);
  return form != nullptr && GetWindow(form, GW_CHILD) != nullptr && IsDialogMessageA(form, &message);
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::ShowException(const std::string& message) {
  MessageBoxA(nullptr, WithFullStop(message).c_str(), FTitle.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

void TApplication::UpdateVisible() {
  bool anyVisible = false;
  for (int index = 0; index < ComponentCount() && !anyVisible; ++index) {
    const auto* form = dynamic_cast<const TForm*>(Components(index));
    anyVisible = form != nullptr && form->Visible();
  }
  const bool shown = IsWindowVisible(FHandle) != FALSE;
  if (anyVisible != shown) ShowWindow(FHandle, anyVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void TApplication::HideWindow() { ShowWindow(FHandle, SW_HIDE); }

LRESULT TApplication::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // The Close command of the taskbar button closes the main form, and with it the program.
      if (FMainForm != nullptr) FMainForm->Close();
      return 0;
    case WM_ENDSESSION:
      if (wParam != FALSE) FTerminated = true;
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

void ReportCurrentException() noexcept {
  try {
    if (Application != nullptr) {
      Application->HandleException(std::current_exception());
      return;
    }
    try {
      throw;
    } catch (const std::exception& error) {
      MessageBoxA(nullptr, WithFullStop(error.what()).c_str(), "Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    }
  } catch (...) {
    // Nothing more can be done about an exception raised while reporting one.
  }
}
