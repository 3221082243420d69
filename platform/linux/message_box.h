#pragma once
// Message boxes while the program may be asked to end. A box waits in a loop of its own for an
// answer; once a signal has ended the program nobody may be there to give one, so the open
// boxes are closed and no new box opens: what it says is on the error stream already.

#include "platform/linux/backend.h"

class QMessageBox;

// Shows `box` and waits until it is answered. Once CloseMessageBoxes has been called it shows
// nothing and returns false at once.
bool ExecMessageBox(QMessageBox& box);

// Closes the message boxes that are open and keeps any later one from opening.
void CloseMessageBoxes();
