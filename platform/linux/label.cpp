/*
 * A text control made of a QLabel, which has no click signal of its own, so a small subclass turns
 * a left release into a call of OnClick.
 */
#include "platform/label.h"

#include <QLabel>
#include <QMouseEvent>

#include <functional>

#include "platform/linux/control_native.h"
#include "platform/linux/report_exception.h"
#include "platform/linux/system_theme.h"

namespace {

// A label that reports a click of the left button (pressed and released over it).
class TClickLabel : public QLabel {
 public:
  explicit TClickLabel(std::function<void()> clicked) : FClicked(std::move(clicked)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Qt sends the release to the label that got the press even when the pointer has left it, so a
    // press dragged off the label is dropped here.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) RunGuarded(FClicked);
  }

 private:
  std::function<void()> FClicked;
};

}  // namespace

TLabel::TLabel(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption)
    : TWinControl(owner, controlId, bounds,
                  std::make_unique<TControlNative>(new TClickLabel([this] {
                                                     // OnClick is looked up at the click, so it may be
                                                     // set after construction.
                                                     if (OnClick) OnClick(this);
                                                   }),
                                                   parent, bounds, caption)) {
  auto* label = static_cast<QLabel*>(Native().Widget);
  // Otherwise a caption that looks like markup would be rendered as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::FitToText() {
  QWidget* widget = Native().Widget;
  widget->adjustSize();
  // Starting from the present bounds keeps the place; only the size changes.
  TBounds bounds = Bounds();
  bounds.Width = widget->width();
  bounds.Height = widget->height();
  SetBounds(bounds);
}

void TLabel::SetTextColor(TSystemColor color) {
  QWidget* widget = Native().Widget;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, SystemColor(color));
  widget->setPalette(palette);
}

void TLabel::SetCursor(TCursor cursor) { Native().Widget->setCursor(SystemCursor(cursor)); }
