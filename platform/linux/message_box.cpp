#include "platform/linux/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Set for good by the first end signal: a start-up that goes on after it (and fails) or a
// handler still running must not open a box that would hold the ending program.
bool gBoxesClosed = false;

}  // namespace

bool ExecMessageBox(QMessageBox& box) {
  if (gBoxesClosed) return false;
  box.exec();
  return true;
}

void CloseMessageBoxes() {
  gBoxesClosed = true;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible()) box->reject();
}
