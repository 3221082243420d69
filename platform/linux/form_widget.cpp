#include "platform/linux/form_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QWindow>

#include "platform/exceptions.h"
#include "platform/form.h"
#include "platform/linux/form_native.h"
#include "platform/linux/report_exception.h"

TFormWidget::TFormWidget(TForm& form, const std::string& className) : FForm(&form) {
  setObjectName(QString::fromStdString(className));
  // The form decides when it goes; Qt never deletes the window by itself.
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void TFormWidget::Create(Qt::WindowFlags flags, const QString& title, const QRect& bounds) {
  setWindowFlags(flags);
  setWindowTitle(title);
  MoveTo(bounds.left(), bounds.top(), bounds.width(), bounds.height());
  winId();
}

void TFormWidget::SetFlags(Qt::WindowFlags flags) {
  // Changing the flags of a shown top-level window hides it.
  const bool visible = isVisible();
  setWindowFlags(flags);
  if (visible) show();
}

void TFormWidget::Raise() {
  raise();
  activateWindow();
  // Hidden while it had the focus, the window stays Qt's focus window until the X server's
  // word comes, which may be after it is shown again; the window manager's focus is then no
  // news to Qt, and the controls would stay inactive.
  if (QGuiApplication::focusWindow() == windowHandle() && !isActiveWindow()) QApplication::setActiveWindow(this);
}

void TFormWidget::MoveTo(int left, int top, int width, int height) {
  // The place is the frame's, as on Windows; the size is the content's.
  setFixedSize(width, height);
  if (QWindow* window = windowHandle()) {
    // Once the window is made, Qt places the frame only through the window itself, and only
    // while that has the widget's size: a size that differs at the show places the content.
    window->resize(width, height);
    window->setFramePosition(QPoint(left, top));
  } else {
    move(left, top);
  }
}

void TFormWidget::DetachAndDeleteLater() {
  FForm = nullptr;
  hide();
  deleteLater();
}

void TFormWidget::SelectFirst() {
  QWidget* candidate = nextInFocusChain();
  while (candidate != this) {
    if (candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus) != 0 && isAncestorOf(candidate)) {
      candidate->setFocus(Qt::TabFocusReason);
      return;
    }
    candidate = candidate->nextInFocusChain();
  }
}

std::optional<std::string> TFormWidget::MakeLayered() {
  return "Form '" + (FForm != nullptr ? FForm->Name() : std::string()) + "' holds controls and shows no image";
}

void TFormWidget::ShowImage(std::shared_ptr<TServerImage>, uint8_t) {
  throw EComponentError("A form that holds controls shows no image");
}

void TFormWidget::MakeDesktopOwned() { SetFlags(windowFlags() | Qt::Tool); }

void TFormWidget::SetStaysOnTop(bool onTop) {
  if (onTop != windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    SetFlags(onTop ? windowFlags() | Qt::WindowStaysOnTopHint : windowFlags() & ~Qt::WindowStaysOnTopHint);
}

// Escape would close a dialog; the form's window stays, as it does on Windows.
void TFormWidget::reject() {}

void TFormWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (FForm == nullptr) return;
  TForm* form = FForm;
  RunGuarded([form] { form->Close(); });
}

void TFormWidget::contextMenuEvent(QContextMenuEvent* event) {
  if (FForm == nullptr) return;
  TForm* form = FForm;
  const QPoint point = event->globalPos();
  RunGuarded([form, point] { form->Native().ContextMenu(point.x(), point.y()); });
}
