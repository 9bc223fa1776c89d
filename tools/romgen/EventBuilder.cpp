// The event scripts "Event/Field/NAME.e" and "Event/Demo/NAME.e" from the readable sources
// data/sample/event/Field/NAME.evs and data/sample/event/Demo/NAME.evs.
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "romgen/Builders.h"
#include "romgen/EventScriptCompiler.h"

namespace romgen {

namespace fs = std::filesystem;

void buildEvents(const fs::path& source, const fs::path& out) {
  const fs::path root = source / "event";
  if (!fs::exists(root)) return;
  for (const char* folder : {"Field", "Demo"}) {
    const fs::path dir = root / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir)) {
      if (!e.is_regular_file() || e.path().extension() != ".evs") continue;
      const std::string name = e.path().stem().string();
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
