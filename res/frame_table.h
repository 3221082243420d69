#pragma once
// The animation frames built into the program (the standard set and the sets drawn for 150 %
// and 200 % screens), for builds that have no Windows resources:
// each committed frame file's bytes under its name, found by name ignoring case, as the
// Windows edition finds its frame resources.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "png/png_load_error.h"
#include "png/png_object.h"

struct FrameTableEntry {
  std::string_view name;  // the file name without ".png", upper case: "3_7", "3_7SML", "3_7SML_200"
  std::span<const uint8_t> bytes;
};

// Every built-in frame, sorted by name (byte order). Defined by the source that frame_embed
// generates at build time from res/frames.
std::span<const FrameTableEntry> FrameTableEntries();

// The file bytes of the frame called `name`, case ignored; nothing for any other name. Only
// a whole name matches: no prefix, padding or leading zero.
std::optional<std::span<const uint8_t>> FindFrameBytes(std::string_view name);

// Decodes the frame called `name` (case ignored) into `png`. A name that is not there raises
// EPNGCouldNotLoadResource and leaves `png` as it was; bytes that are not a valid PNG raise the
// reader's own error, also leaving `png` alone.
void LoadPngFromFrameTable(TPNGObject& png, const std::string& name);
