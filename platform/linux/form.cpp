#include "platform/form.h"

#include "base/mul_div.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/desktop.h"
#include "platform/exceptions.h"
#include "platform/icon.h"
#include "platform/linux/bitmap_native.h"
#include "platform/linux/control_native.h"
#include "platform/linux/form_native.h"
#include "platform/linux/form_widget.h"
#include "platform/linux/form_window.h"
#include "platform/linux/icon_native.h"
#include "platform/linux/native_window.h"
#include "platform/linux/report_exception.h"
#include "platform/linux/screen_scale.h"
#include "platform/linux/server_image.h"
#include "platform/popup_menu.h"
#include "platform/wayland/display_path.h"
#include "platform/wayland/wayland_form_window.h"
#include "platform/win_control.h"

namespace {

Qt::WindowFlags WindowFlags(TFormBorderStyle style) {
  switch (style) {
    case bsNone:
      return Qt::Window | Qt::FramelessWindowHint;
    case bsSingle:
      // A caption and no buttons, as the Windows program's window of this style has.
      return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    case bsSizeable:
      break;
  }
  return Qt::Window;
}

Qt::WindowStates WindowStates(TWindowState state) {
  switch (state) {
    case wsMaximized:
      return Qt::WindowMaximized;
    case wsMinimized:
      return Qt::WindowMinimized;
    case wsNormal:
      break;
  }
  return Qt::WindowNoState;
}

}  // namespace

QWidget* TFormNative::ClientWidget() {
  Form.HandleNeeded();
  auto* widget = dynamic_cast<TFormWidget*>(Window.get());
  if (widget == nullptr) throw EComponentError("Form '" + Form.Name() + "' was not designed to hold controls");
  return widget;
}

void TFormNative::ContextMenu(int screenX, int screenY) {
  if (Form.FPopupMenu != nullptr) Form.FPopupMenu->Popup(screenX, screenY, Form.Handle());
}

TForm::TForm(TComponent* owner) : TComponent(owner), FNative(std::make_unique<TFormNative>(*this)) {}

TForm::TForm(TComponent* owner, std::string className)
    : TComponent(owner), FClassName(std::move(className)), FDesigned(true),
      FNative(std::make_unique<TFormNative>(*this)) {}

TForm::~TForm() {
  if (OnDestroy) RunGuarded([this] { OnDestroy(this); });
  FVisible = false;
  if (Application != nullptr && Application->MainForm() == this) Application->SetMainForm(nullptr);
  // The components (a timer, say) go before the window, which they may use.
  DestroyComponents();
  if (FNative->Window) {
    // The form may be freed from inside one of its window's event handlers.
    FNative->Window.release()->DetachAndDeleteLater();
  }
  if (Application != nullptr) Application->UpdateVisible();
}

void TForm::HandleNeeded() {
  if (!FNative->Window) CreateHandle();
}

TNativeWindow TForm::Handle() {
  HandleNeeded();
  return NativeWindow(static_cast<xcb_window_t>(FNative->Window->NativeId()));
}

bool TForm::HandleAllocated() const { return FNative->Window != nullptr && FNative->Window->Created(); }

void TForm::CreateHandle() {
  std::unique_ptr<TFormHost>& window = FNative->Window;
  if (FDesigned && wayland::Active()) {
    // Placed before it had a window by the resolution of the cockroaches' own output, it goes to
    // the same place on Qt's screen, whose resolution it takes from now on (CurrentPPI).
    FLeft = MulDivRounded(FLeft, QtScreenPixelsPerInch(), ScreenPixelsPerInch());
    FTop = MulDivRounded(FTop, QtScreenPixelsPerInch(), ScreenPixelsPerInch());
  }
  if (FDesigned)
    window = std::make_unique<TFormWidget>(*this, FClassName);
  else if (wayland::Active())
    window = std::make_unique<TWaylandFormWindow>(*this, wayland::Desktop());
  else
    window = std::make_unique<TFormWindow>(*this);
  window->Create(WindowFlags(FBorderStyle), QString::fromStdString(FCaption), QRect(FLeft, FTop, FWidth, FHeight));
}


void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  TFormHost* window = FNative->Window.get();
  if (window == nullptr) return;
  // The flags the border style does not set (on top, kept from the focus) stay as they are.
  const Qt::WindowFlags borderFlags = WindowFlags(bsNone) | WindowFlags(bsSingle) | WindowFlags(bsSizeable);
  window->SetFlags((window->Flags() & ~borderFlags) | WindowFlags(style));
}

void TForm::SetCaption(const std::string& caption) {
  FCaption = caption;
  if (FNative->Window) FNative->Window->SetTitle(QString::fromStdString(caption));
}

void TForm::SetWindowState(TWindowState state) {
  if (state == FWindowState) return;
  FWindowState = state;
  if (FVisible && FNative->Window) FNative->Window->SetStates(WindowStates(state));
}

void TForm::Show() {
  HandleNeeded();
  if (!FVisible) {
    FVisible = true;
    if (Application != nullptr) Application->UpdateVisible();
    if (OnShow) {
      const std::weak_ptr<int> lifetime = FLifetime;
      RunGuarded([this] { OnShow(this); });
      // A handler that ran an event loop (an error box) may have seen the form freed.
      if (lifetime.expired()) return;
    }
    FNative->Window->SetStates(WindowStates(FWindowState));
    FNative->Window->SetVisible(true);
  }
  FNative->Window->Raise();
}

void TForm::HideNativeWindow() {
  if (FNative->Window) FNative->Window->SetVisible(false);
}

void TForm::MoveWindow() {
  if (FNative->Window) FNative->Window->MoveTo(FLeft, FTop, FWidth, FHeight);
}

void TForm::MinimizeWindow() {
  if (FNative->Window) FNative->Window->Minimize();
}

std::optional<std::string> TForm::MakeLayered() {
  HandleNeeded();
  return FNative->Window->MakeLayered();
}

bool TForm::UpdateLayered(const TBitmap& image, uint8_t alpha) {
  // The window stands where SetBounds put it: the image alone changes here.
  HandleNeeded();
  if (const std::optional<bool> shown = FNative->Window->ShowBitmap(image, alpha)) return *shown;
  std::shared_ptr<TServerImage>& serverImage = image.Native().ServerImage;
  try {
    if (!serverImage) serverImage = TServerImage::Make(image);
  } catch (const std::exception& error) {
    // The caller tells the user that the frame was not shown; the reason goes to the log.
    qWarning("Skitterling: %s", error.what());
    return false;
  }
  FNative->Window->ShowImage(serverImage, alpha);
  return true;
}

void TForm::MakeDesktopOwned() {
  HandleNeeded();
  FNative->Window->MakeDesktopOwned();
}

void TForm::SetStaysOnTop(bool onTop) {
  HandleNeeded();
  FNative->Window->SetStaysOnTop(onTop);
}

// A window of Qt's (the settings window) is on Qt's screen even where the cockroaches walk on a
// Wayland output of their own.
int TForm::CurrentPPI() { return FDesigned ? QtScreenPixelsPerInch() : ScreenPixelsPerInch(); }

void TForm::SetClientSize(int width, int height) { SetBounds(FLeft, FTop, width, height); }

void TForm::SetIcon(const TIcon& icon) { FNative->ClientWidget()->setWindowIcon(icon.Native().Icon); }

void TForm::SetTabOrder(const std::vector<TWinControl*>& controls) {
  for (size_t index = 1; index < controls.size(); ++index)
    QWidget::setTabOrder(controls[index - 1]->Native().Widget, controls[index]->Native().Widget);
}

void TForm::SelectFirst() { static_cast<TFormWidget*>(FNative->ClientWidget())->SelectFirst(); }
