#pragma once
// What a form asks of its window on Linux. There are two kinds: a bare window that shows an
// image kept on the X server (TFormWindow, for the cockroaches), and a dialog window that holds
// widgets (TFormWidget, for forms designed with controls).

#include "platform/linux/backend.h"

#include <QRect>
#include <QString>
#include <QWindow>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class TBitmap;
class TServerImage;

class TFormHost {
 public:
  virtual ~TFormHost() = default;

  // Makes the native window, hidden.
  virtual void Create(Qt::WindowFlags flags, const QString& title, const QRect& bounds) = 0;
  virtual bool Created() const = 0;
  virtual WId NativeId() = 0;

  virtual Qt::WindowFlags Flags() const = 0;
  virtual void SetFlags(Qt::WindowFlags flags) = 0;
  virtual void SetTitle(const QString& title) = 0;
  virtual void SetStates(Qt::WindowStates states) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void Raise() = 0;
  virtual void Minimize() = 0;
  // `left` and `top` place the window; `width` and `height` size its content.
  virtual void MoveTo(int left, int top, int width, int height) = 0;

  // The form is being freed: the native window goes now and no event reaches the form again.
  // The object itself may still be inside one of its event handlers, so it goes later.
  virtual void DetachAndDeleteLater() = 0;

  // Remakes the window with a 32-bit visual unless it has one; the reason when it cannot be.
  // Raises when the display can never show a layered window.
  virtual std::optional<std::string> MakeLayered() = 0;
  // Shows `image` as the window's content, whole-window alpha `alpha`.
  virtual void ShowImage(std::shared_ptr<TServerImage> image, uint8_t alpha) = 0;
  // For a window that is no X window (a Wayland surface), which keeps copies of the bitmaps
  // itself: shows `bitmap` and says whether it could. Nothing for an X window, which is shown
  // an image kept on the server (ShowImage).
  virtual std::optional<bool> ShowBitmap(const TBitmap&, uint8_t) { return std::nullopt; }
  // Keeps the window out of the taskbar and pager, on every desktop, and off the focus.
  virtual void MakeDesktopOwned() = 0;
  virtual void SetStaysOnTop(bool onTop) = 0;
};
