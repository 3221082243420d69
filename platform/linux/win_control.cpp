/*
 * Ties a windowed control to a Qt widget: the native half places the widget in the form's client
 * area and owns it, while the control forwards text, bounds and font to it.
 */
#include "platform/win_control.h"

#include <QVariant>

#include "platform/font.h"
#include "platform/form.h"
#include "platform/linux/control_native.h"
#include "platform/linux/font_native.h"
#include "platform/linux/form_native.h"

namespace {

// Buttons, labels and edit fields keep their text in "text", group boxes in "title".
const char* TextProperty(const QWidget& widget) { return widget.property("text").isValid() ? "text" : "title"; }

}  // namespace

// The length goes along with the pointer, so the view need not end in a null character.
void SetWidgetText(QWidget& widget, std::wstring_view text) {
  widget.setProperty(TextProperty(widget), QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size())));
}

TControlNative::TControlNative(QWidget* widget, TForm& parent, const TBounds& bounds, std::wstring_view text)
    : Widget(widget) {
  Widget->setParent(parent.Native().ClientWidget());
  SetWidgetText(*Widget, text);
  Widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  // setParent hides a widget, so showing it has to come after.
  Widget->show();
}

// Deleting a child widget also takes it out of its Qt parent, so the parent does not delete it
// again.
TControlNative::~TControlNative() { delete Widget; }

TWinControl::TWinControl(TComponent* owner, int controlId, const TBounds& bounds,
                         std::unique_ptr<TControlNative> native)
    : TComponent(owner), FNative(std::move(native)), FControlId(controlId), FBounds(bounds) {}

TWinControl::~TWinControl() = default;

void TWinControl::SetBounds(const TBounds& bounds) {
  FBounds = bounds;
  FNative->Widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

// Read from the widget, not from a stored copy, so it includes what the user has typed.
std::wstring TWinControl::Text() const {
  const QWidget& widget = *FNative->Widget;
  return widget.property(TextProperty(widget)).toString().toStdWString();
}

void TWinControl::SetText(std::wstring_view text) { SetWidgetText(*FNative->Widget, text); }

void TWinControl::SetFont(const TFont& font) { FNative->Widget->setFont(font.Native().Font); }
