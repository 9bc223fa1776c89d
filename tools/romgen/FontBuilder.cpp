// Fonts the game names, taken from the fonts installed on the build machine. The list is
// data/sample/fonts/fonts.txt, one "target = installed font file" per line; "target" is a
// path under the out folder. The game's font "2D/font/TBUDRGothicH.ttf" is a stand-in there:
// a free font copied at build time, not committed.
#include <fstream>
#include <stdexcept>
#include <string>

#include "Builders.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}
}  // namespace

void buildFonts(const fs::path& source, const fs::path& out) {
  const fs::path list = source / "fonts" / "fonts.txt";
  if (!fs::exists(list)) return;
  std::ifstream f(list);
  if (!f) throw std::runtime_error("cannot read " + list.string());
  std::string line;
  int number = 0;
  while (std::getline(f, line)) {
    ++number;
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    const std::string where = list.string() + ":" + std::to_string(number) + ": ";
    if (eq == std::string::npos) throw std::runtime_error(where + "expected target = font file");
    const fs::path target = trim(line.substr(0, eq));
    const fs::path font = trim(line.substr(eq + 1));
    if (target.empty() || target.is_absolute() || target.lexically_normal().string().rfind("..", 0) == 0) {
      throw std::runtime_error(where + "target must be a path inside the out folder");
    }
    if (!fs::is_regular_file(font)) {
      throw std::runtime_error(where + "font " + font.string() + " is not installed (see scripts/deps.sh)");
    }
    const fs::path dst = out / target;
    fs::create_directories(dst.parent_path());
    fs::copy_file(font, dst, fs::copy_options::overwrite_existing);
  }
}

}  // namespace romgen
