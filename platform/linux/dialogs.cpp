#include "platform/dialogs.h"

#include <QMessageBox>

#include <cstdio>

#include "platform/application.h"
#include "platform/linux/message_box.h"

void ShowMessage(const std::string& text) {
  const std::string caption = Application != nullptr ? Application->Title() : std::string();
  // Without a parent the box is centred on the screen and modal to the whole program.
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok);
  // A program that is ending opens no box: the text goes to the error stream instead.
  if (!ExecMessageBox(box)) std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}
