#pragma once
// The frame set as committed under res/frames, found by frame name ignoring case: the same
// lookup the program makes among its resources, over the same bytes, for native tests.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FrameDirectory {
 public:
  explicit FrameDirectory(const std::filesystem::path& directory);

  // The PNG bytes of the frame called `name`, case ignored; nothing for a name not in the set.
  std::optional<std::vector<uint8_t>> Find(std::string_view name) const;

  // Upper-case names of every PNG in the directory.
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::filesystem::path> files_;  // upper-case name -> file
};
