// What a form does the same on every system: its bounds, its hide and its close path.
#include "platform/form.h"

#include "platform/application.h"

void TForm::SetBounds(int left, int top, int width, int height) {
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  MoveWindow();
}

void TForm::Hide() {
  if (!FVisible) return;
  // Cleared before OnHide runs, so a nested Hide from the handler returns at once.
  FVisible = false;
  const std::weak_ptr<int> lifetime = FLifetime;
  if (OnHide) OnHide(this);
  // OnHide may have freed the form; from here on members would be touched.
  if (lifetime.expired()) return;
  HideNativeWindow();
  if (Application != nullptr) Application->UpdateVisible();
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::Close() {
  const std::weak_ptr<int> lifetime = FLifetime;
  if (!CloseQuery() || lifetime.expired()) return;
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone || lifetime.expired()) return;
  // For the main form any action but caNone ends the program, caMinimize included. Terminate only
  // asks the loop to end, so the form is not hidden here.
  if (Application != nullptr && Application->MainForm() == this) {
    Application->Terminate();
  } else if (action == caHide) {
    Hide();
  } else {
    MinimizeWindow();
  }
}
