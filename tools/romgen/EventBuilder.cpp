// The event scripts "Event/Field/NAME.e" and "Event/Demo/NAME.e" from the readable sources
// data/sample/event/Field/NAME.evs and data/sample/event/Demo/NAME.evs, and the arrange points
// of a map's or a demo's scripts "Event/Field/NAME.xbb.gz_kiv" or "Event/Demo/NAME.xbb.gz_kiv"
// (member "NAME.bin") from data/sample/event/{Field,Demo}/NAME.csv, one point a line:
// "name,x,y,z,yaw".
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "romgen/Builders.h"
#include "romgen/CsvSource.h"
#include "romgen/EventArrangeWriter.h"
#include "romgen/EventScriptCompiler.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

void buildArrange(const fs::path& file, const std::string& folder, const std::string& name, const fs::path& out) {
  EventArrangeWriter arrange;
  for (const auto& [n, fields] : csv::readRows(file)) {
    const std::string where = file.string() + ":" + std::to_string(n) + ": ";
    if (fields.size() != 5) throw std::runtime_error(where + "expected name,x,y,z,yaw");
    // The game reads at most 31 characters of a point's name.
    if (fields[0].empty() || fields[0].size() > 31) throw std::runtime_error(where + "name must be 1-31 characters");
    float v[4];
    for (int i = 0; i < 4; ++i) {
      std::size_t used = 0;
      try {
        v[i] = std::stof(fields[static_cast<std::size_t>(i) + 1], &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used == 0 || used != fields[static_cast<std::size_t>(i) + 1].size()) {
        throw std::runtime_error(where + "\"" + fields[static_cast<std::size_t>(i) + 1] + "\" is not a number");
      }
    }
    arrange.add(fields[0], v[0], v[1], v[2], v[3]);
  }
  writeFile(out / "Event" / folder / (name + ".xbb.gz_kiv"), arrange.archive(name + ".bin"));
}

}  // namespace

void buildEvents(const fs::path& source, const fs::path& out) {
  const fs::path root = source / "event";
  if (!fs::exists(root)) return;
  for (const char* folder : {"Field", "Demo"}) {
    const fs::path dir = root / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      const std::string name = e.path().stem().string();
      if (e.path().extension() == ".csv") {
        buildArrange(e.path(), folder, name, out);
        continue;
      }
      if (e.path().extension() != ".evs") continue;
      // The game formats the name into a 32-byte buffer with its folder and extension.
      if (std::string(folder).size() + 1 + name.size() + 2 > 31) {
        throw std::runtime_error(e.path().string() + ": name too long for the game's 31-character path");
      }
      std::ifstream in(e.path(), std::ios::binary);
      if (!in) throw std::runtime_error("cannot read " + e.path().string());
      std::stringstream text;
      text << in.rdbuf();
      const std::string where = std::string(folder) + "/" + e.path().filename().string();
      writeFile(out / "Event" / folder / (name + ".e"), compileEventScript(text.str(), where));
    }
  }
}

}  // namespace romgen
