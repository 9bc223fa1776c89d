// Placeholder pictures of the menus. data/sample/texture_pack/<sheet>.txt lists the frame
// names of one resident sprite sheet (one a line, # comments) and becomes
// 2D/texture_pack/<sheet>.plist with its texture <sheet>.png, the frames in a grid of 32 x 32
// cells. data/sample/textures/images.txt lists single images that become 32 x 32 PNGs under
// 2D/textures/, and effect_textures.txt the particle textures under 3D/effect/Textures/.
#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Builders.h"
#include "PngWriter.h"
#include "SpriteSheetWriter.h"

namespace romgen {

namespace fs = std::filesystem;

namespace {

constexpr int kCell = 32;
constexpr int kColumns = 16;

std::vector<std::string> readNames(const fs::path& file) {
  std::ifstream f(file);
  if (!f) throw std::runtime_error("cannot read " + file.string());
  std::vector<std::string> names;
  std::string line;
  while (std::getline(f, line)) {
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    const auto last = line.find_last_not_of(" \t\r");
    names.push_back(line.substr(first, last - first + 1));
  }
  return names;
}

void writeImages(const fs::path& list, const fs::path& folder, std::uint32_t rgba) {
  if (!fs::exists(list)) return;
  for (const std::string& name : readNames(list)) {
    if (name.find("..") != std::string::npos || name.find('/') != std::string::npos) {
      throw std::runtime_error(list.string() + ": \"" + name + "\" is not a plain file name");
    }
    writeFile(folder / name, writePng(kCell, kCell, true, rgba));
  }
}

}  // namespace

void buildTextures(const fs::path& source, const fs::path& out) {
  const fs::path packs = source / "texture_pack";
  if (fs::exists(packs)) {
    std::vector<fs::path> sheets;
    for (const auto& e : fs::directory_iterator(packs)) {
      if (e.is_regular_file() && e.path().extension() == ".txt") sheets.push_back(e.path());
    }
    std::sort(sheets.begin(), sheets.end());
    for (const fs::path& list : sheets) {
      const std::vector<std::string> names = readNames(list);
      const std::string stem = list.stem().string();
      const int rows = std::max<int>(1, static_cast<int>((names.size() + kColumns - 1) / kColumns));
      const int width = kCell * kColumns;
      const int height = kCell * rows;
      SpriteSheetWriter sheet(stem + ".png");
      sheet.setTextureSize(static_cast<float>(width), static_cast<float>(height));
      for (std::size_t i = 0; i < names.size(); ++i) {
        SpriteSheetWriter::Frame frame;
        frame.name = names[i];
        frame.x = static_cast<float>(kCell * static_cast<int>(i % kColumns));
        frame.y = static_cast<float>(kCell * static_cast<int>(i / kColumns));
        frame.width = kCell;
        frame.height = kCell;
        sheet.add(frame);
      }
      writeFile(out / "2D" / "texture_pack" / (stem + ".plist"), sheet.text());
      writeFile(out / "2D" / "texture_pack" / (stem + ".png"),
                writePng(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), true, 0xC0C0C0FFu));
    }
  }
  writeImages(source / "textures" / "images.txt", out / "2D" / "textures", 0xA0A0A0FFu);
  writeImages(source / "textures" / "effect_textures.txt", out / "3D" / "effect" / "Textures", 0xFFFFFFC0u);
}

}  // namespace romgen
