#pragma once
// The stored seeds of a fuzz target (tests/fuzz/<area>/seeds/<kind>), for unit tests that replay
// them through the reader the target fuzzes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace testsupport {

// File name -> bytes, in name order; empty when the folder is missing (the test should say so).
inline std::map<std::string, std::string> FuzzSeeds(const std::string& folder) {
  std::map<std::string, std::string> seeds;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(BEATBOUT_SOURCE_DIR) / folder, ec)) {
    std::ifstream in(e.path(), std::ios::binary);
    seeds[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return seeds;
}

}  // namespace testsupport
