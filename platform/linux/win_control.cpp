#include "platform/win_control.h"

#include <QVariant>
#include <QWidget>

#include "platform/font.h"
#include "platform/form.h"
#include "platform/linux/form_native.h"

namespace {

// Buttons, labels and edit fields keep their text in "text", group boxes in "title".
const char* TextProperty(const QWidget& widget) { return widget.property("text").isValid() ? "text" : "title"; }

}  // namespace

TWinControl::TWinControl(TComponent* owner, TForm& parent, int controlId, QWidget* widget, const TBounds& bounds,
                         std::wstring_view text)
    : TComponent(owner), FWidget(widget), FControlId(controlId) {
  FWidget->setParent(parent.Native().ClientWidget());
  SetText(text);
  SetBounds(bounds);
  FWidget->show();
}

TWinControl::~TWinControl() { delete FWidget; }

void TWinControl::SetBounds(const TBounds& bounds) {
  FBounds = bounds;
  FWidget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

std::wstring TWinControl::Text() const {
  return FWidget->property(TextProperty(*FWidget)).toString().toStdWString();
}

void TWinControl::SetText(std::wstring_view text) {
  FWidget->setProperty(TextProperty(*FWidget), QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size())));
}

void TWinControl::SetFont(const TFont& font) { FWidget->setFont(font.Native()); }
