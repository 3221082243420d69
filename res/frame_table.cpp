#include "res/frame_table.h"

#include <algorithm>

std::optional<std::span<const uint8_t>> FindFrameBytes(std::string_view name) {
  // The table's names are upper case, so the key is too. Only ASCII letters change: the frame
  // names have no others.
  std::string key(name);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');

  const std::span<const FrameTableEntry> entries = FrameTableEntries();
  const auto at = std::lower_bound(
      entries.begin(), entries.end(), key,
      [](const FrameTableEntry& entry, std::string_view k) { return entry.name < k; });
  if (at == entries.end() || at->name != key) return std::nullopt;
  return at->bytes;
}

void LoadPngFromFrameTable(TPNGObject& png, const std::string& name) {
  const std::optional<std::span<const uint8_t>> bytes = FindFrameBytes(name);
  if (!bytes) throw EPNGCouldNotLoadResource();
  png.LoadFromBytes(*bytes);
}
