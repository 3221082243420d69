#include "platform/application.h"

#include "platform/desktop_change.h"
#include "platform/exceptions.h"
#include "platform/form.h"
#include "platform/win32/application_native.h"
#include "platform/win32/window_proc.h"

TApplication* Application = nullptr;

namespace {

constexpr char kWindowClass[] = "TApplication";

std::string WithFullStop(std::string message) {
  if (!message.empty() && message.back() != '.') message += '.';
  return message;
}

// Keys for a form with controls go through the dialog manager first: Tab moves the focus along
// the tab stops, Enter presses the focused push button or else the default one. True when the
// dialog manager handled the key.
bool IsDialogKey(MSG& message) {
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
  const HWND form = GetAncestor(message.hwnd, GA_ROOT);
  return form != nullptr && GetWindow(form, GW_CHILD) != nullptr && IsDialogMessageA(form, &message);
}

// The taskbar button shows the program's icon, MAINICON, when the program has one; the window's
// system menu holds only Restore, Minimise and Close.
void SetTaskbarIconAndMenu(HWND window) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  const auto big = static_cast<HICON>(LoadImageA(instance, "MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
  const auto small = static_cast<HICON>(
      LoadImageA(instance, "MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  if (big != nullptr) SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  if (small != nullptr) SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  HMENU menu = GetSystemMenu(window, FALSE);
  for (const UINT command : {SC_MAXIMIZE, SC_MOVE, SC_SIZE}) DeleteMenu(menu, command, MF_BYCOMMAND);
}

}  // namespace

TApplicationNative::TApplicationNative(TApplication& application) : App(application) {
  RegisterWindowClass(kWindowClass, ObjectWindowProc<TApplicationNative>, 0);
  // Centred on the screen and of size zero, as the window is never meant to be seen itself.
  const int left = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int top = GetSystemMetrics(SM_CYSCREEN) / 2;
  Handle = CreateWindowExA(0, kWindowClass, "", WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                           left, top, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), this);
  if (Handle == nullptr) RaiseLastOSError("CreateWindowExA of the application window");
  SetTaskbarIconAndMenu(Handle);
}

TApplicationNative::~TApplicationNative() {
  DetachWindowObject(Handle);
  DestroyWindow(Handle);
}

bool TApplicationNative::ProcessMessage(DWORD& messageTime) {
  MSG message;
  if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  messageTime = message.time;
  if (message.message == WM_QUIT) {
    App.FTerminated = true;
    return true;
  }
  if (IsDialogKey(message)) return true;
  TranslateMessage(&message);
  DispatchMessageA(&message);
  return true;
}

LRESULT TApplicationNative::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // The Close command of the taskbar button closes the main form, and with it the program.
      if (App.MainForm() != nullptr) App.MainForm()->Close();
      return 0;
    case WM_ENDSESSION:
      if (wParam != FALSE) App.FTerminated = true;
      return 0;
    // Monitors that came, went or changed resolution, a moved or resized taskbar, and a changed
    // scale: each top-level window hears of them, and this one tells the cockroaches.
    case WM_DISPLAYCHANGE:
    case WM_DPICHANGED:
      NotifyDesktopChange();
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETWORKAREA) NotifyDesktopChange();
      return DefWindowProcA(window, message, wParam, lParam);
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

TApplication::TApplication() : TComponent(nullptr) {
  if (Application != nullptr) throw EComponentError("The application object exists already");
  FNative = std::make_unique<TApplicationNative>(*this);
  Application = this;
}

TApplication::~TApplication() {
  // The forms are owned windows of the application window, so they go before it.
  DestroyComponents();
  FNative.reset();
  Application = nullptr;
}

void TApplication::SetTitle(const std::string& title) {
  FTitle = title;
  SetWindowTextA(FNative->Handle, title.c_str());
}

void TApplication::Run() {
  DWORD messageTime = 0;
  do {
    if (!FNative->ProcessMessage(messageTime)) WaitMessage();
  } while (!FTerminated);
}

void TApplication::ProcessMessages() {
  const DWORD start = GetTickCount();
  DWORD messageTime = start;
  while (static_cast<LONG>(messageTime - start) <= 0 && FNative->ProcessMessage(messageTime)) {
  }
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
  const bool shown = IsWindowVisible(FNative->Handle) != FALSE;
  if (anyVisible != shown) ShowWindow(FNative->Handle, anyVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void TApplication::HideWindow() { ShowWindow(FNative->Handle, SW_HIDE); }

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
