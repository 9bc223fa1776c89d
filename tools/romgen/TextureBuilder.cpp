// Placeholder pictures of the menus. data/sample/texture_pack/<sheet>.txt lists the frame
// names of one resident sprite sheet (one a line, # comments) and becomes
// 2D/texture_pack/<sheet>.plist with its texture <sheet>.png, the frames in a grid of 32 x 32
// cells, each an invented icon: a disc (a rounded tile for buttons) in a colour of its own,
// taken from its name, so that two icons a player sees apart look apart.
// data/sample/textures/images.txt lists single images that become 32 x 32 PNGs under
// 2D/textures/, effect_textures.txt the particle textures under 3D/effect/Textures/ and
// navi_icons.txt the navigation map's icons, each a ringed disc of its colour, under
// 2D/textures/navi/.
#include <algorithm>
#include <cmath>
#include <cstdint>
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

// The colour of a frame name: a hue from the name's FNV-1a hash, bright and saturated.
std::uint32_t colourOfName(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (const unsigned char c : name) h = (h ^ c) * 16777619u;
  const float hue = static_cast<float>(h % 360u) / 60.0f;
  const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = 1; g = x; break;
    case 1: r = x; g = 1; break;
    case 2: g = 1; b = x; break;
    case 3: g = x; b = 1; break;
    case 4: r = x; b = 1; break;
    default: r = 1; b = x; break;
  }
  auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(70.0f + v * 170.0f)); };
  return channel(r) << 24 | channel(g) << 16 | channel(b) << 8 | 0xFFu;
}

// One icon into its cell of the sheet: a light edge around the name's colour.
void drawIcon(std::vector<std::uint32_t>& pixels, int sheetWidth, int left, int top, const std::string& name) {
  const std::uint32_t fill = colourOfName(name);
  const bool tile = name.rfind("btn_", 0) == 0;
  const float c = kCell / 2.0f;
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      const float dx = std::fabs(static_cast<float>(x) + 0.5f - c);
      const float dy = std::fabs(static_cast<float>(y) + 0.5f - c);
      // Distance from the outline: a circle, or a square with corners rounded by 6 pixels.
      const float qx = std::max(dx - (c - 7.0f), 0.0f);
      const float qy = std::max(dy - (c - 7.0f), 0.0f);
      const float out = tile ? std::hypot(qx, qy) - 6.0f : std::hypot(dx, dy) - (c - 1.0f);
      std::uint32_t colour = 0;
      if (out <= -3.0f) {
        colour = fill;
      } else if (out <= 0.0f) {
        colour = 0xF4F4F4FFu;
      }
      pixels[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(sheetWidth) + static_cast<std::size_t>(left + x)] =
          colour;
    }
  }
}

// A disc of the colour with a dark ring, on a clear square.
std::vector<unsigned char> discPng(std::uint32_t rgb) {
  std::vector<std::uint32_t> pixels(kCell * kCell, 0u);
  const float centre = (kCell - 1) / 2.0f;
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      const float dx = static_cast<float>(x) - centre, dy = static_cast<float>(y) - centre;
      const float d2 = dx * dx + dy * dy;
      if (d2 > 14.5f * 14.5f) continue;
      pixels[static_cast<std::size_t>(y * kCell + x)] = d2 > 12.0f * 12.0f ? 0x202020FFu : (rgb << 8) | 0xFFu;
    }
  }
  return writePng(kCell, kCell, pixels, true);
}

void writeIcons(const fs::path& list, const fs::path& folder) {
  if (!fs::exists(list)) return;
  for (const std::string& line : readNames(list)) {
    const auto space = line.find_first_of(" \t");
    const std::string name = line.substr(0, space);
    const std::string colour = space == std::string::npos ? "" : line.substr(line.find_first_not_of(" \t", space));
    if (name.find("..") != std::string::npos || name.find('/') != std::string::npos) {
      throw std::runtime_error(list.string() + ": \"" + name + "\" is not a plain file name");
    }
    if (colour.size() != 6 || colour.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
      throw std::runtime_error(list.string() + ": \"" + name + "\" wants a colour RRGGBB");
    }
    writeFile(folder / name, discPng(static_cast<std::uint32_t>(std::stoul(colour, nullptr, 16))));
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
      std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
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
        drawIcon(pixels, width, static_cast<int>(frame.x), static_cast<int>(frame.y), names[i]);
      }
      writeFile(out / "2D" / "texture_pack" / (stem + ".plist"), sheet.text());
      writeFile(out / "2D" / "texture_pack" / (stem + ".png"),
                writePng(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), pixels, true));
    }
  }
  writeImages(source / "textures" / "images.txt", out / "2D" / "textures", 0xA0A0A0FFu);
  writeImages(source / "textures" / "effect_textures.txt", out / "3D" / "effect" / "Textures", 0xFFFFFFC0u);
  writeIcons(source / "textures" / "navi_icons.txt", out / "2D" / "textures" / "navi");
}

}  // namespace romgen
