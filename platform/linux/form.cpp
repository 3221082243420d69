#include "platform/form.h"

#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/linux/form_window.h"
#include "platform/linux/report_exception.h"
#include "platform/linux/server_image.h"

namespace {

Qt::WindowFlags WindowFlags(TFormBorderStyle style) {
  switch (style) {
    case bsNone:
      return Qt::Window | Qt::FramelessWindowHint;
    case bsSingle:
      return Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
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

TForm::~TForm() {
  if (OnDestroy) RunGuarded([this] { OnDestroy(this); });
  FVisible = false;
  if (Application != nullptr && Application->MainForm() == this) Application->SetMainForm(nullptr);
  // The components (a timer, say) go before the window, which they may use.
  DestroyComponents();
  if (FWindow) {
    // The form may be freed from inside one of its window's event handlers.
    FWindow->Detach();
    FWindow.release()->deleteLater();
  }
  if (Application != nullptr) Application->UpdateVisible();
}

TNativeWindow TForm::Handle() {
  if (!FWindow) CreateHandle();
  return static_cast<TNativeWindow>(FWindow->winId());
}

bool TForm::HandleAllocated() const { return FWindow != nullptr && FWindow->handle() != nullptr; }

void TForm::CreateHandle() {
  FWindow = std::make_unique<TFormWindow>(*this);
  FWindow->setFlags(WindowFlags(FBorderStyle));
  FWindow->setTitle(QString::fromStdString(FCaption));
  FWindow->setGeometry(FLeft, FTop, FWidth, FHeight);
  FWindow->create();
}


void TForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  if (!FWindow) return;
  // The flags the border style does not set (on top, kept from the focus) stay as they are.
  const Qt::WindowFlags borderFlags = WindowFlags(bsNone) | WindowFlags(bsSingle) | WindowFlags(bsSizeable);
  FWindow->setFlags((FWindow->flags() & ~borderFlags) | WindowFlags(style));
}

void TForm::SetCaption(const std::string& caption) {
  FCaption = caption;
  if (FWindow) FWindow->setTitle(QString::fromStdString(caption));
}

void TForm::SetWindowState(TWindowState state) {
  if (state == FWindowState) return;
  FWindowState = state;
  if (FVisible && FWindow) FWindow->setWindowStates(WindowStates(state));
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
    FWindow->setWindowStates(WindowStates(FWindowState));
    FWindow->setVisible(true);
  }
  FWindow->raise();
}

void TForm::HideNativeWindow() {
  if (FWindow) FWindow->setVisible(false);
}

void TForm::MoveWindow() {
  if (FWindow) FWindow->MoveTo(FLeft, FTop, FWidth, FHeight);
}

void TForm::MinimizeWindow() {
  if (FWindow) FWindow->showMinimized();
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
