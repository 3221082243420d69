#pragma once
// A form: a top-level window of the program (owned by the application's own window where the
// program has one). Its window is made when it is first needed (HandleNeeded, Handle, Show), so
// that the border style and bounds set after the form is created are those it is made with.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/native_window.h"

class TBitmap;
class TIcon;
class TPopupMenu;
class TWinControl;
// The backend's part: the window and what the system reports of it.
struct TFormNative;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable };

// How the window is shown: at its bounds, maximised or minimised.
enum TWindowState { wsNormal, wsMaximized, wsMinimized };

// What closing a form does: nothing, hide it, or minimise it.
enum TCloseAction { caNone, caHide, caMinimize };

using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
// The end of the user's session after the close query: `ending` is false when it was cancelled.
using TSessionEndEvent = std::function<void(TObject* sender, bool ending)>;
// The window is on a screen of another resolution now, in pixels per inch.
using TMonitorDpiChangedEvent = std::function<void(TObject* sender, int oldDpi, int newDpi)>;

class TForm : public TComponent {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  // Makes the window, hidden, unless it has one. Raises EOSError when it cannot be made.
  void HandleNeeded();
  // The window, made on first use as by HandleNeeded.
  TNativeWindow Handle();
  bool HandleAllocated() const;

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int left) { SetBounds(left, FTop, FWidth, FHeight); }
  void SetTop(int top) { SetBounds(FLeft, top, FWidth, FHeight); }
  void SetWidth(int width) { SetBounds(FLeft, FTop, width, FHeight); }
  void SetHeight(int height) { SetBounds(FLeft, FTop, FWidth, height); }
  // Moves and sizes the window in one step; does nothing when nothing changes.
  void SetBounds(int left, int top, int width, int height);

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle style);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& caption);

  // The state the window is shown in: it takes effect when the form is shown, or at once when
  // it is visible already.
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState state);

  bool Visible() const { return FVisible; }
  // Makes the form visible and brings it to the front. OnShow runs first, before the window
  // can be seen; an exception out of OnShow is reported and the form is shown all the same.
  void Show();
  void Hide();
  // Asks OnCloseQuery, then applies the close action (caHide unless OnClose changes it). Closing
  // the application's main form ends the program instead.
  void Close();
  // Asks OnCloseQuery whether the form may close; true when it may. Also the answer when the
  // system asks whether the user's session may end, which does not close the form.
  bool CloseQuery();

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnDblClick;
  TMouseMoveEvent OnMouseMove;
  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;
  // Runs first when the form is freed, while its window and components still exist.
  TNotifyEvent OnDestroy;
  TSessionEndEvent OnSessionEnd;
  // Another program asks this program to close, through this form's window (the uninstaller
  // does, before it removes the program). Only a form that sets this handler takes the
  // request; for every other form the system handles it as it would by default.
  TNotifyEvent OnCloseRequest;
  // The window was moved to a monitor of another resolution, or that monitor's scale was
  // changed, and has taken the place and size the system suggests there; the form lays its
  // content out for the new resolution here. Where the backend follows no such change, the form
  // keeps the resolution it was made for and this never runs.
  TMonitorDpiChangedEvent OnAfterMonitorDpiChanged;

  // The resolution the form is laid out for, in pixels per inch (96 at 100 %): the monitor's the
  // window is on, where the backend follows monitors, else the primary screen's. Makes the
  // window.
  int CurrentPPI();

  // For forms that hold controls. The size of the client area; the window grows by its frame.
  void SetClientSize(int width, int height);
  // The icon in the window's caption.
  void SetIcon(const TIcon& icon);
  // The keyboard's tab sequence through the form's controls, first to last.
  void SetTabOrder(const std::vector<TWinControl*>& controls);
  // Gives the keyboard focus to the first tab stop and forgets the control that had it. When
  // the window turns active again later, the control that had the focus gets it back.
  void SelectFirst();
  // Opened by a right click in the form (not on a control with a menu of its own) or the menu
  // key.
  void SetPopupMenu(TPopupMenu* menu) { FPopupMenu = menu; }

  // A window of per-pixel alpha. MakeLayered turns the window into one (again, when it is one
  // already) and gives the system's text when that fails; it raises when the display can never
  // show such a window (it lacks what that takes). UpdateLayered shows `image` (32-bit,
  // premultiplied blue, green, red and alpha) at the form's left and top, at the form's size,
  // with the whole window's alpha `alpha` on top; false when the system refused it.
  std::optional<std::string> MakeLayered();
  bool UpdateLayered(const TBitmap& image, uint8_t alpha);

  // The window belongs to the desktop rather than to the program's other windows, so that it
  // stays when those are hidden, and has no taskbar button of its own.
  void MakeDesktopOwned();
  // Above every window that is not on top itself, or back among the others. Neither moves,
  // sizes, shows nor hides the window.
  void SetStaysOnTop(bool onTop);

  // The backend's part, for the backend and its tests (which include the backend's header).
  TFormNative& Native() const { return *FNative; }

 protected:
  // For a form class of its own, designed with controls, under the name `className` (the
  // class of its window, where the system has window classes). The other forms' windows show
  // an image and hold no controls.
  TForm(TComponent* owner, std::string className);

 private:
  friend struct TFormNative;

  std::string FClassName;
  bool FDesigned = false;
  TPopupMenu* FPopupMenu = nullptr;
  std::unique_ptr<TFormNative> FNative;

  void CreateHandle();
  // Puts the window, when it has one, at the form's bounds.
  void MoveWindow();
  // Hides the window, when it has one.
  void HideNativeWindow();
  // Minimises the window, when it has one, leaving WindowState as it is.
  void MinimizeWindow();

  std::string FCaption;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TWindowState FWindowState = wsNormal;
  bool FVisible = false;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 320;
  int FHeight = 240;
  // Expires when the form is freed, so that code which ran a handler can tell whether the
  // handler freed the form.
  std::shared_ptr<int> FLifetime = std::make_shared<int>();
};
