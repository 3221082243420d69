#pragma once
// The window of a form designed with controls, on Linux: a dialog window of fixed size whose
// widgets are the form's controls. Enter presses the default button (or the push button with the
// focus), Escape does nothing, the close button asks the form, and a right click where no
// control has a menu of its own opens the form's popup menu.

#include "platform/linux/backend.h"

#include <QDialog>

#include "platform/linux/form_host.h"

class TForm;

class TFormWidget : public QDialog, public TFormHost {
 public:
  // `className`, the form's class, becomes the widget's object name.
  TFormWidget(TForm& form, const std::string& className);

  // Gives the keyboard focus to the first control that takes it from the Tab key.
  void SelectFirst();

  void Create(Qt::WindowFlags flags, const QString& title, const QRect& bounds) override;
  bool Created() const override { return testAttribute(Qt::WA_WState_Created); }
  WId NativeId() override { return winId(); }
  Qt::WindowFlags Flags() const override { return windowFlags(); }
  void SetFlags(Qt::WindowFlags flags) override;
  void SetTitle(const QString& title) override { setWindowTitle(title); }
  void SetStates(Qt::WindowStates states) override { setWindowState(states); }
  void SetVisible(bool visible) override { setVisible(visible); }
  void Raise() override;
  void Minimize() override { showMinimized(); }
  void MoveTo(int left, int top, int width, int height) override;
  void DetachAndDeleteLater() override;

  // A dialog window shows widgets, not an image of its own.
  std::optional<std::string> MakeLayered() override;
  void ShowImage(std::shared_ptr<TServerImage> image, uint8_t alpha) override;
  void MakeDesktopOwned() override;
  void SetStaysOnTop(bool onTop) override;

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  TForm* FForm;
};
