// WinMain: the show command the program was started with, as a window state.
#include <windows.h>

#include "platform/program_entry.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
  TWindowState state = wsNormal;
  if (showCommand == SW_SHOWMAXIMIZED) state = wsMaximized;
  if (showCommand == SW_SHOWMINNOACTIVE) state = wsMinimized;
  return ProgramMain(state);
}
