#include "platform/form.h"

#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/desktop.h"
#include "platform/exceptions.h"
#include "platform/icon.h"
#include "platform/linux/form_widget.h"
#include "platform/linux/form_window.h"
#include "platform/popup_menu.h"
#include "platform/win_control.h"
#include "platform/linux/report_exception.h"
#include "platform/linux/server_image.h"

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

TForm::TForm(TComponent* owner) : TComponent(owner) {}

TForm::TForm(TComponent* owner, std::string className)
    : TComponent(owner), FClassName(std::move(className)), FDesigned(true) {}

TForm::~TForm() {
  if (OnDestroy) RunGuarded([this] { OnDestroy(this); });
  FVisible = false;
  if (Application != nullptr && Application->MainForm() == this) Application->SetMainForm(nullptr);
  // The components (a timer, say) go before the window, which they may use.
  DestroyComponents();
  if (FWindow) {
    // The form may be freed from inside one of its window's event handlers.
    FWindow.release()->DetachAndDeleteLater();
  }
  if (Application != nullptr) Application->UpdateVisible();
}

TNativeWindow TForm::Handle() {
  if (!FWindow) CreateHandle();
  return static_cast<TNativeWindow>(FWindow->NativeId());
}

bool TForm::HandleAllocated() const { return FWindow != nullptr && FWindow->Created(); }

void TForm::CreateHandle() {
  if (FDesigned)
    FWindow = std::make_unique<TFormWidget>(*this, FClassName);
  else
    FWindow = std::make_unique<TFormWindow>(*this);
  FWindow->Create(WindowFlags(FBorderStyle), QString::fromStdString(FCaption), QRect(FLeft, FTop, FWidth, FHeight));
}


void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  if (!FWindow) return;
  // The flags the border style does not set (on top, kept from the focus) stay as they are.
  const Qt::WindowFlags borderFlags = WindowFlags(bsNone) | WindowFlags(bsSingle) | WindowFlags(bsSizeable);
  FWindow->SetFlags((FWindow->Flags() & ~borderFlags) | WindowFlags(style));
}

void TForm::SetCaption(const std::string& caption) {
  FCaption = caption;
  if (FWindow) FWindow->SetTitle(QString::fromStdString(caption));
}

void TForm::SetWindowState(TWindowState state) {
  if (state == FWindowState) return;
  FWindowState = state;
  if (FVisible && FWindow) FWindow->SetStates(WindowStates(state));
}

void TForm::Show() {
  Handle();
  if (!FVisible) {
    FVisible = true;
    if (Application != nullptr) Application->UpdateVisible();
    if (OnShow) {
      const std::weak_ptr<int> lifetime = FLifetime;
      RunGuarded([this] { OnShow(this); });
      // A handler that ran an event loop (an error box) may have seen the form freed.
      if (lifetime.expired()) return;
    }
    FWindow->SetStates(WindowStates(FWindowState));
    FWindow->SetVisible(true);
  }
  FWindow->Raise();
}

void TForm::HideNativeWindow() {
  if (FWindow) FWindow->SetVisible(false);
}

void TForm::MoveWindow() {
  if (FWindow) FWindow->MoveTo(FLeft, FTop, FWidth, FHeight);
}

void TForm::MinimizeWindow() {
  if (FWindow) FWindow->Minimize();
}

std::optional<std::string> TForm::MakeLayered() {
  Handle();
  return FWindow->MakeLayered();
}

bool TForm::UpdateLayered(const TBitmap& image, uint8_t alpha) {
  // The window stands where SetBounds put it: the image alone changes here.
  Handle();
  try {
    if (!image.ServerImage()) image.SetServerImage(TServerImage::Make(image));
  } catch (const std::exception& error) {
    // The caller tells the user that the frame was not shown; the reason goes to the log.
    qWarning("Skitterling: %s", error.what());
    return false;
  }
  FWindow->ShowImage(image.ServerImage(), alpha);
  return true;
}

void TForm::MakeDesktopOwned() {
  Handle();
  FWindow->MakeDesktopOwned();
}

void TForm::SetStaysOnTop(bool onTop) {
  Handle();
  FWindow->SetStaysOnTop(onTop);
}

// The window manager draws the frame around the client area: the form's size is the client
// area's.
int TForm::CurrentPPI() { return ScreenPixelsPerInch(); }

void TForm::SetClientSize(int width, int height) { SetBounds(FLeft, FTop, width, height); }

void TForm::SetIcon(const TIcon& icon) { ClientWidget()->setWindowIcon(icon.Native()); }

QWidget* TForm::ClientWidget() {
  Handle();
  auto* widget = dynamic_cast<TFormWidget*>(FWindow.get());
  if (widget == nullptr) throw EComponentError("Form '" + Name() + "' was not designed to hold controls");
  return widget;
}

void TForm::SetTabOrder(const std::vector<TWinControl*>& controls) {
  for (size_t index = 1; index < controls.size(); ++index)
    QWidget::setTabOrder(controls[index - 1]->Widget(), controls[index]->Widget());
}

void TForm::SelectFirst() { static_cast<TFormWidget*>(ClientWidget())->SelectFirst(); }

void TForm::ContextMenu(int screenX, int screenY) {
  if (FPopupMenu != nullptr) FPopupMenu->Popup(screenX, screenY, Handle());
}
