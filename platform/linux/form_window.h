#pragma once
// The window of a form on Linux: a Qt window whose content, when layered, is a server-side image
// set as its background (so the X server paints it, moving or exposed, with no repaint from us),
// shaped so that clicks pass through its transparent pixels. Moves and new images of a shown
// window reach the server at the display's next refresh (platform/linux/presentation_clock.h).

#include "platform/linux/backend.h"

#include <QWindow>
#include <xcb/xcb.h>

#include <chrono>

#include "platform/linux/form_host.h"
#include "platform/linux/presentation_clock.h"

class TForm;

class TFormWindow : public QWindow, public TFormHost, private presentation::TPresentable {
 public:
  explicit TFormWindow(TForm& form);
  ~TFormWindow() override;

  void Create(Qt::WindowFlags flags, const QString& title, const QRect& bounds) override;
  bool Created() const override { return handle() != nullptr; }
  WId NativeId() override { return winId(); }
  Qt::WindowFlags Flags() const override { return flags(); }
  void SetFlags(Qt::WindowFlags flags) override { setFlags(flags); }
  void SetTitle(const QString& title) override { setTitle(title); }
  void SetStates(Qt::WindowStates states) override { setWindowStates(states); }
  void SetVisible(bool visible) override { setVisible(visible); }
  void Raise() override { raise(); }
  void Minimize() override { showMinimized(); }
  // Moves and sizes the native window; shown, at the next refresh, in one request.
  void MoveTo(int left, int top, int width, int height) override;
  void DetachAndDeleteLater() override;

  // Raises std::runtime_error when the display lacks the shape extension, without which it can
  // never show a layered window.
  std::optional<std::string> MakeLayered() override;
  void ShowImage(std::shared_ptr<TServerImage> image, uint8_t alpha) override;
  void MakeDesktopOwned() override;
  void SetStaysOnTop(bool onTop) override;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
  void exposeEvent(QExposeEvent* event) override;

 private:
  bool Layered() const;
  void PresentChanges() override;
  // Puts the current image on the window now.
  void Present();
  // Puts the current image's pixels and shapes on the window for the screen as it is now
  // (composited or not), without flushing.
  void PresentImage();
  void SetWmStates();
  // A window kept above the others gives way to the active full-screen window where it lies
  // on it (platform/linux/full_screen_watch.h): the window manager is asked to keep it below
  // the others until it leaves that place or the window is full screen no more. `anew` says that the
  // window manager was last told what Qt's flags say (at a map, or a change of them).
  void GiveWayWhereFullScreen(bool anew = false);
  void LeaveWindowGroup();
  void FindFrame();

  // The window manager's frame around the window, and the window's place in it.
  struct TFrame {
    xcb_window_t Window = XCB_NONE;
    int16_t Left = 0;
    int16_t Top = 0;
  };

  TForm* FForm;
  // The place and size the window is to have, and those the server was last told.
  QRect FBounds;
  QRect FShownBounds;
  // The image the window is to show, and the one the server has.
  std::shared_ptr<TServerImage> FImage;
  std::shared_ptr<TServerImage> FShownImage;
  // A move sent whose configure notification has not come yet, and when it was sent; whether
  // a move of the window was ever answered.
  bool FMoveUnanswered = false;
  bool FMoveAnswered = false;
  std::chrono::steady_clock::time_point FMoveSent;
  uint8_t FAlpha = 255;
  bool FDesktopOwned = false;
  bool FBoundingShaped = false;
  bool FExposed = false;
  TFrame FFrame;
  int FCompositorHandler = 0;
  int FFullScreenHandler = 0;
  bool FGivingWay = false;
};
