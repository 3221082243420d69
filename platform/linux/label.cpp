#include "platform/label.h"

#include <QLabel>
#include <QMouseEvent>

#include <functional>

#include "platform/linux/report_exception.h"
#include "platform/linux/system_theme.h"

namespace {

// A label that reports a click of the left button (pressed and released over it).
class TClickLabel : public QLabel {
 public:
  explicit TClickLabel(std::function<void()> clicked) : FClicked(std::move(clicked)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) RunGuarded(FClicked);
  }

 private:
  std::function<void()> FClicked;
};

}  // namespace

TLabel::TLabel(TComponent* owner, TForm& parent, int controlId, const TBounds& bounds, std::wstring_view caption)
    : TWinControl(owner, parent, controlId, new TClickLabel([this] {
                    if (OnClick) OnClick(this);
                  }),
                  bounds, caption) {
  auto* label = static_cast<QLabel*>(Widget());
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::FitToText() {
  Widget()->adjustSize();
  TBounds bounds = Bounds();
  bounds.Width = Widget()->width();
  bounds.Height = Widget()->height();
  SetBounds(bounds);
}

void TLabel::SetTextColor(TSystemColor color) {
  QPalette palette = Widget()->palette();
  palette.setColor(QPalette::WindowText, SystemColor(color));
  Widget()->setPalette(palette);
}

void TLabel::SetCursor(TCursor cursor) { Widget()->setCursor(SystemCursor(cursor)); }
