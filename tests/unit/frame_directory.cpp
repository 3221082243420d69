/*
 * Lists a directory once, at construction, and keeps its PNG files under upper-case names. Find
 * folds the requested name the same way, then reads the file's bytes afresh on each call.
 */
#include "tests/unit/frame_directory.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  // std::toupper is undefined for negative values, which a plain char may hold, hence the unsigned
  // char.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

}  // namespace

FrameDirectory::FrameDirectory(const std::filesystem::path& directory) {
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    // This comparison is case-sensitive: a file ending in ".PNG" is left out.
    if (entry.path().extension() != ".png") continue;
    files_.emplace(UpperCase(entry.path().stem().string()), entry.path());
  }
}

std::optional<std::vector<uint8_t>> FrameDirectory::Find(std::string_view name) const {
  // Only names present in the listing are looked up, so no name can reach another path.
  const auto file = files_.find(UpperCase(name));
  if (file == files_.end()) return std::nullopt;
  std::ifstream in(file->second, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read frame file " + file->second.string());
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FrameDirectory::Names() const {
  std::vector<std::string> names;
  // The map keeps its keys sorted, so the names come out in ascending order.
  for (const auto& [name, path] : files_) names.push_back(name);
  return names;
}
