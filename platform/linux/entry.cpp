// main: a desktop starts the program with no request for the window's state.
#include "platform/program_entry.h"

int main() { return ProgramMain(wsNormal); }
