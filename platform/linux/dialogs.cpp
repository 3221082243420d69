#include "platform/dialogs.h"

#include <QMessageBox>

#include "platform/application.h"

void ShowMessage(const std::string& text) {
  const std::string caption = Application != nullptr ? Application->Title() : std::string();
  // Without a parent the box is centred on the screen and modal to the whole program.
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok);
  box.exec();
}
