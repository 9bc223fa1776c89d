// Placement points of the sample floors. data/sample/placement/<MAP>.csv lists one point a line,
// "member,name,x,y,z,rotY" (# comments), member being the suffix ("M", "M_KEY", "T", "P"); it
// becomes Field/FloorData/<MAP>.xbb with one member "<MAP>_<suffix>.bin" per suffix.
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Builders.h"
#include "PlacementWriter.h"
#include "XbbWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream s(line);
  std::string field;
  while (std::getline(s, field, ',')) {
    const auto a = field.find_first_not_of(" \t\r");
    const auto b = field.find_last_not_of(" \t\r");
    out.push_back(a == std::string::npos ? std::string() : field.substr(a, b - a + 1));
  }
  return out;
}

float toFloat(const std::string& text, const fs::path& file, int line) {
  try {
    std::size_t used = 0;
    const float v = std::stof(text, &used);
    if (used == text.size()) return v;
  } catch (const std::exception&) {
  }
  throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": \"" + text + "\" is not a number");
}

}  // namespace

void buildPlacement(const fs::path& source, const fs::path& out) {
  const fs::path root = source / "placement";
  if (!fs::exists(root)) return;
  for (const auto& e : fs::directory_iterator(root)) {
    if (!e.is_regular_file() || e.path().extension() != ".csv") continue;
    const std::string map = e.path().stem().string();
    std::ifstream f(e.path());
    if (!f) throw std::runtime_error("cannot read " + e.path().string());
    std::map<std::string, PlacementWriter> members;
    std::string line;
    int n = 0;
    while (std::getline(f, line)) {
      ++n;
      const auto hash = line.find('#');
      if (hash != std::string::npos) line.erase(hash);
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      const auto fields = splitFields(line);
      if (fields.size() != 6) {
        throw std::runtime_error(e.path().string() + ":" + std::to_string(n) + ": expected member,name,x,y,z,rotY");
      }
      try {
        members[fields[0]].add(fields[1], toFloat(fields[2], e.path(), n), toFloat(fields[3], e.path(), n),
                               toFloat(fields[4], e.path(), n), toFloat(fields[5], e.path(), n));
      } catch (const std::invalid_argument& ex) {
        throw std::runtime_error(e.path().string() + ":" + std::to_string(n) + ": " + ex.what());
      }
    }
    XbbWriter archive;
    for (const auto& [suffix, writer] : members) archive.add(map + "_" + suffix + ".bin", writer.bytes());
    writeFile(out / "Field" / "FloorData" / (map + ".xbb"), archive.bytes());
  }
}

}  // namespace romgen
