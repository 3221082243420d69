#include "platform/frames.h"

#include "res/frame_table.h"

// The frames are built into the program as a table of file bytes.
void LoadFramePng(TPNGObject& png, const std::string& name) { LoadPngFromFrameTable(png, name); }
