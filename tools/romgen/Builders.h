#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace romgen {

// One step of the data build: reads its sources under `source` (data/sample) and writes
// its files under `out`, laid out as the engine's search path expects ("rom:/data/X" is
// out/X). Throws std::runtime_error with a readable reason on bad sources.
struct Builder {
  std::string name;
  std::function<void(const std::filesystem::path& source, const std::filesystem::path& out)> build;
};

const std::vector<Builder>& builders();

// Writes bytes to a file, creating its folders.
void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);
void writeFile(const std::filesystem::path& path, const std::string& text);

}  // namespace romgen
