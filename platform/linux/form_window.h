#pragma once
// The window of a form on Linux: a Qt window whose content, when layered, is a server-side image
// set as its background (so the X server paints it, moving or exposed, with no repaint from us),
// shaped so that clicks pass through its transparent pixels.

#include <QWindow>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class TForm;
class TServerImage;

class TFormWindow : public QWindow {
 public:
  explicit TFormWindow(TForm& form);
  ~TFormWindow() override;

  // The form is being freed: the native window goes now, and no event reaches the form again.
  // The object itself may still be inside one of its event handlers, so it goes later.
  void Detach();

  // Remakes the native window with a 32-bit visual unless it has one; the reason when the
  // display cannot show a layered window.
  std::optional<std::string> MakeLayered();
  bool Layered() const;

  // Moves and sizes the native window in one request.
  void MoveTo(int left, int top, int width, int height);
  // Shows `image` as the window's content, whole-window alpha `alpha`.
  void ShowImage(std::shared_ptr<TServerImage> image, uint8_t alpha);

  // Keeps the window out of the taskbar and pager, on every desktop, and off the focus.
  void MakeDesktopOwned();
  void SetStaysOnTop(bool onTop);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void exposeEvent(QExposeEvent* event) override;

 private:
  // Puts the current image's pixels and shapes on the window for the screen as it is now
  // (composited or not).
  void Present();
  void SetWmStates();

  TForm* FForm;
  std::shared_ptr<TServerImage> FImage;
  uint8_t FAlpha = 255;
  bool FDesktopOwned = false;
  bool FBoundingShaped = false;
  bool FExposed = false;
  int FCompositorHandler = 0;
};
