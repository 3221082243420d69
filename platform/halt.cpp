#include "platform/halt.h"

#include <cstdlib>

#include "platform/application.h"

void Halt(int exitCode) {
  // Nothing returns to the handler that called this, so freeing the windows whose procedures
  // are still on the stack is safe.
  delete Application;
  std::exit(exitCode);
}
