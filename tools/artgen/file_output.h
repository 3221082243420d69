#pragma once
// Writes generated files, failing loudly.

#include <cstdint>
#include <filesystem>
#include <vector>

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
