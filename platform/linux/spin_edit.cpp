#include "platform/spin_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

#include "platform/linux/control_native.h"
#include "platform/linux/report_exception.h"
#include "platform/spin_value.h"

// A spin edit on Linux: a text field with the up and down arrows inside its right end. The
// field reports the arrows, the keys and the focus to the spin edit.
struct TSpinEditNative : TControlNative {
  TSpinEditNative(TSpinEdit& spinEdit, TForm& parent, const TBounds& bounds);

  void Step(int delta) {
    RunGuarded([this, delta] { SpinEdit.Step(delta); });
  }
  void FocusLeft() {
    RunGuarded([this] { SpinEdit.FocusLeft(); });
  }

  TSpinEdit& SpinEdit;
};

namespace {

class TField : public QLineEdit {
 public:
  explicit TField(TSpinEditNative& spinEdit) : FSpinEdit(spinEdit) {
    FUp = MakeArrow(Qt::UpArrow, 1);
    FDown = MakeArrow(Qt::DownArrow, -1);
    FDecimalSeparator = QLocale().decimalPoint().at(0).unicode();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLineEdit::resizeEvent(event);
    // The arrows take a square's width at the right, one above the other, as a spin box's do.
    const int arrowWidth = height() * 3 / 4;
    const int half = height() / 2;
    FUp->setGeometry(width() - arrowWidth, 0, arrowWidth, half);
    FDown->setGeometry(width() - arrowWidth, half, arrowWidth, height() - half);
    setTextMargins(0, 0, arrowWidth, 0);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
      FSpinEdit.Step(event->key() == Qt::Key_Up ? 1 : -1);
      return;
    }
    // Enter goes on to the window, whose default button it presses.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      event->ignore();
      return;
    }
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).isPrint() && !spin::AcceptsKey(text.at(0).unicode(), FDecimalSeparator)) {
      QApplication::beep();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }

  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    // The focus went to another control of the window, not to another window.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
      FSpinEdit.FocusLeft();
  }

 private:
  QToolButton* MakeArrow(Qt::ArrowType direction, int delta) {
    auto* arrow = new QToolButton(this);
    arrow->setArrowType(direction);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setAutoRepeat(true);
    arrow->setCursor(Qt::ArrowCursor);
    QObject::connect(arrow, &QToolButton::clicked, arrow, [this, delta] { FSpinEdit.Step(delta); });
    return arrow;
  }

  TSpinEditNative& FSpinEdit;
  QToolButton* FUp;
  QToolButton* FDown;
  wchar_t FDecimalSeparator;
};

}  // namespace

TSpinEditNative::TSpinEditNative(TSpinEdit& spinEdit, TForm& parent, const TBounds& bounds)
    : TControlNative(new TField(*this), parent, bounds, L""), SpinEdit(spinEdit) {}

TSpinEdit::TSpinEdit(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, int minValue, int maxValue)
    : TWinControl(owner, controlId, bounds, std::make_unique<TSpinEditNative>(*this, parent, bounds)),
      FMinValue(minValue),
      FMaxValue(maxValue) {
  SetValue(minValue);
}

TSpinEdit::~TSpinEdit() = default;
