// Placeholder pictures of the menus. data/sample/texture_pack/<sheet>.txt lists the frame
// names of one resident sprite sheet (one a line, # comments) and becomes
// 2D/texture_pack/<sheet>.plist with its texture <sheet>.png, the frames in a grid of 32 x 32
// cells, each an invented icon: a disc (a rounded tile for buttons) in a colour of its own,
// taken from its name, so that two icons a player sees apart look apart.
// data/sample/textures/images.txt lists single images that become 32 x 32 PNGs under
// 2D/textures/ (the judge point digits 30 x 46, drawn as digits; the target line pieces 14 x 14
// strokes), effect_textures.txt the particle textures under 3D/effect/Textures/ and
// navi_icons.txt the navigation map's icons, each a ringed disc of its colour, under
// 2D/textures/navi/. pictures.txt lists larger pictures ("name WIDTHxHEIGHT") under
// 2D/textures/: an invented landscape in the name's colour (sky, hills, a disc), so that two
// pictures shown one after another look apart.
// A button's caption picture ("btn_txt_..." in a sheet or images.txt) carries its words from
// textures/captions.json at the size given there; a sheet keeps its captions in rows below the
// icons. A caption picture without words there stops the build, so none shows an empty face.
// A sheet line "name WIDTHxHEIGHT" is a larger picture (a key world's scene), drawn as the
// pictures of pictures.txt are, in rows below the captions; the sheet widens to the widest.
// textures/symbols.json gives icons a symbol drawn over their disc in the stand-in font (the
// item kinds of the list's tabs, the sex and plate marks), so a player tells them apart by
// more than their colour. A symbol for a picture no list names stops the build.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Builders.h"
#include "CaptionWriter.h"
#include "JsonSource.h"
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

// A judge point digit ("num_judge_blue_7.png", "..._question.png"): the digit in seven
// segments of the side's colour on a clear picture, as large as the duel's rows of six give it
// room, so that the points read as numbers on the phone.
constexpr int kJudgeWidth = 30;
constexpr int kJudgeHeight = 46;

std::vector<unsigned char> digitPng(std::uint32_t rgba, char digit) {
  // Segments a (top), b, c (right), d (bottom), e, f (left), g (middle) as bits 0..6.
  static const std::uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const std::uint8_t on = digit == '?' ? 0x53 : kSegments[digit - '0'];
  std::vector<std::uint32_t> pixels(kJudgeWidth * kJudgeHeight, 0u);
  auto fill = [&pixels, rgba](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) pixels[static_cast<std::size_t>(y * kJudgeWidth + x)] = rgba;
    }
  };
  const int l = 3, r = kJudgeWidth - 3, t = 2, m = kJudgeHeight / 2, b = kJudgeHeight - 2, w = 6;
  // The corners stay empty, so that an 8 or a 0 does not read as a box.
  if (on & 0x01) fill(l + w, t, r - w, t + w);
  if (on & 0x02) fill(r - w, t + w, r, m - w / 2);
  if (on & 0x04) fill(r - w, m + w / 2 + 1, r, b - w);
  if (on & 0x08) fill(l + w, b - w, r - w, b);
  if (on & 0x10) fill(l, m + w / 2 + 1, l + w, b - w);
  if (on & 0x20) fill(l, t + w, l + w, m - w / 2);
  if (on & 0x40) fill(l + w, m - w / 2, r - w, m + w / 2 + 1);
  if (digit == '?') {
    std::fill(pixels.begin() + (m + w / 2 + 1) * kJudgeWidth, pixels.end(), 0u);
    const int c = kJudgeWidth / 2;
    fill(c - 3, m + w / 2 + 1, c + 3, b - w - 3);
    fill(c - 3, b - w + 1, c + 3, b);
  }
  return writePng(kJudgeWidth, kJudgeHeight, pixels, true);
}

// A piece of the battle menus' target lines: a white stroke (the line's colour tints it) from
// the centre to the edges its name joins, or the head, on a clear square. The menus stretch a
// straight piece by its run over this length, so a longer picture would overshoot its run.
constexpr int kLinePiece = 14;
constexpr int kLineStroke = 5;

std::vector<unsigned char> linePiecePng(const std::string& piece) {
  // Edges joined, as up, down, left, right.
  struct Shape {
    const char* name;
    bool up, down, left, right;
  };
  static const Shape kShapes[] = {{"i01", true, true, false, false}, {"i02", false, false, true, true},
                                  {"l01", false, true, false, true}, {"l02", false, true, true, false},
                                  {"l03", true, false, true, false}, {"l04", true, false, false, true},
                                  {"t01", false, true, true, true},  {"t02", true, false, true, true}};
  constexpr int n = kLinePiece, lo = (kLinePiece - kLineStroke) / 2, hi = lo + kLineStroke;
  std::vector<std::uint32_t> pixels(n * n, 0u);
  auto fill = [&pixels](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) pixels[static_cast<std::size_t>(y * n + x)] = 0xFFFFFFFFu;
    }
  };
  if (piece == "a") {
    // The head points up; the menus turn it over to point down.
    for (int y = 0; y < n; ++y) {
      const int half = (y + 1) / 2;
      fill(n / 2 - half, y, n / 2 + half, y + 1);
    }
    return writePng(n, n, pixels, true);
  }
  for (const Shape& shape : kShapes) {
    if (piece != shape.name) continue;
    fill(lo, lo, hi, hi);
    if (shape.up) fill(lo, 0, hi, hi);
    if (shape.down) fill(lo, lo, hi, n);
    if (shape.left) fill(0, lo, hi, hi);
    if (shape.right) fill(lo, lo, n, hi);
    return writePng(n, n, pixels, true);
  }
  return {};
}

// The picture of one listed image: judge point digits in their side's colour, the scout
// gauge's white digits, the target
// line pieces, the forfeit button a dark red tile whose cover leaves the button's label in
// sight, others plain.
std::vector<unsigned char> imagePng(const std::string& name, std::uint32_t rgba) {
  const std::string linePrefix = "icon_bt_arrow_";
  if (name.rfind(linePrefix, 0) == 0 && name.size() > linePrefix.size() + 4) {
    std::vector<unsigned char> png = linePiecePng(name.substr(linePrefix.size(), name.size() - linePrefix.size() - 4));
    if (!png.empty()) return png;
  }
  for (const auto& [prefix, colour] : {std::pair<std::string, std::uint32_t>{"num_judge_blue_", 0x5AA0FFFFu},
                                      std::pair<std::string, std::uint32_t>{"num_judge_red_", 0xFF5A5AFFu}}) {
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string what = name.substr(prefix.size());
    if (what == "question.png") return digitPng(colour, '?');
    if (what.size() == 5 && what[0] >= '0' && what[0] <= '9' && what.compare(1, 4, ".png") == 0) return digitPng(colour, what[0]);
  }
  // The scout gauge's count ("scout_counter_07.png", its tenths "scout_counter_s07.png"):
  // white digits, which the gauge tints by how far the scout has got.
  const std::string counter = "scout_counter_";
  if (name.rfind(counter, 0) == 0) {
    std::string what = name.substr(counter.size());
    if (!what.empty() && what[0] == 's') what.erase(0, 1);
    if (what.size() == 6 && what[0] == '0' && what[1] >= '0' && what[1] <= '9' && what.compare(2, 4, ".png") == 0) {
      return digitPng(0xFFFFFFFFu, what[1]);
    }
  }
  if (name == "btn_bt_abstention.png") return writePng(kCell, kCell, true, 0x8A2A2AFFu);
  if (name == "btn_bt_abstention_select.png") return writePng(kCell, kCell, true, 0x00000000u);
  return writePng(kCell, kCell, true, rgba);
}

struct Caption {
  std::string text;
  int width = 0;
  int height = 0;
};

class Captions {
 public:
  explicit Captions(const fs::path& source)
      : m_source(source), m_file(source / "textures" / "captions.json") {
    if (!fs::exists(m_file)) return;
    rapidjson::Document doc;
    json::load(m_file, doc);
    const json::Value& list = json::list(doc, "captions", m_file.string());
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
      const std::string where = m_file.string() + ": captions[" + std::to_string(i) + "]";
      const json::Value& e = list[i];
      if (!e.IsObject() || !e.HasMember("name") || !e["name"].IsString() || !e.HasMember("text") ||
          !e["text"].IsString()) {
        json::fail(where, "wants \"name\", \"text\", \"width\" and \"height\"");
      }
      Caption c;
      c.text = e["text"].GetString();
      c.width = static_cast<int>(json::field(e, "width", where, 8, 512, 0));
      c.height = static_cast<int>(json::field(e, "height", where, 8, 512, 0));
      if (c.width == 0 || c.height == 0) json::fail(where, "wants \"width\" and \"height\"");
      if (!m_captions.emplace(e["name"].GetString(), c).second) json::fail(where, "names a picture twice");
    }
  }

  static bool isCaption(const std::string& name) { return name.rfind("btn_txt_", 0) == 0; }

  const Caption& of(const std::string& name, const fs::path& list) const {
    const auto found = m_captions.find(name);
    if (found == m_captions.end()) {
      throw std::runtime_error(list.string() + ": caption picture \"" + name + "\" has no words in " + m_file.string());
    }
    return found->second;
  }

  std::vector<std::uint32_t> draw(const std::string& name, const fs::path& list) const {
    const Caption& c = of(name, list);
    return drawText(c.text, c.width, c.height);
  }

  std::vector<std::uint32_t> drawText(const std::string& text, int width, int height) const {
    if (!m_drawing) m_drawing = std::make_unique<CaptionFont>(fontOf(m_source, "2D/font/TBUDRGothicH.ttf"));
    return m_drawing->draw(text, width, height);
  }

 private:
  // The font file that fonts.txt installs as the target.
  static fs::path fontOf(const fs::path& source, const std::string& target) {
    const fs::path fonts = source / "fonts" / "fonts.txt";
    for (const std::string& line : readNames(fonts)) {
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string left = line.substr(0, line.find_last_not_of(" \t", eq - 1) + 1);
      if (left == target) return line.substr(line.find_first_not_of(" \t", eq + 1));
    }
    throw std::runtime_error(fonts.string() + ": no font for " + target + ", which draws the captions and symbols");
  }

  fs::path m_source;
  fs::path m_file;
  // Opened at the first caption drawn.
  mutable std::unique_ptr<CaptionFont> m_drawing;
  std::map<std::string, Caption> m_captions;
};

class Symbols {
 public:
  explicit Symbols(const fs::path& source) : m_file(source / "textures" / "symbols.json") {
    if (!fs::exists(m_file)) return;
    rapidjson::Document doc;
    json::load(m_file, doc);
    const json::Value& list = json::list(doc, "symbols", m_file.string());
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
      const std::string where = m_file.string() + ": symbols[" + std::to_string(i) + "]";
      const json::Value& e = list[i];
      if (!e.IsObject() || !e.HasMember("name") || !e["name"].IsString() || !e.HasMember("symbol") ||
          !e["symbol"].IsString() || e["symbol"].GetStringLength() == 0) {
        json::fail(where, "wants \"name\" and \"symbol\"");
      }
      if (!m_symbols.emplace(e["name"].GetString(), e["symbol"].GetString()).second) {
        json::fail(where, "names a picture twice");
      }
    }
  }

  const std::string* of(const std::string& name) {
    const auto found = m_symbols.find(name);
    if (found == m_symbols.end()) return nullptr;
    m_drawn.insert(name);
    return &found->second;
  }

  // A symbol that no list drew would be a mark the player never sees: a slip in the source.
  void checkAllDrawn() const {
    for (const auto& [name, symbol] : m_symbols) {
      if (m_drawn.count(name) == 0) {
        throw std::runtime_error(m_file.string() + ": \"" + name + "\" is no icon of a sheet or images.txt");
      }
    }
  }

 private:
  fs::path m_file;
  std::map<std::string, std::string> m_symbols;
  std::set<std::string> m_drawn;
};

std::uint32_t colourOfName(const std::string& name);
void drawIcon(std::vector<std::uint32_t>& pixels, int sheetWidth, int left, int top, const std::string& name);

// One icon's cell: its disc, and over it the symbol the source gives it.
std::vector<std::uint32_t> iconCell(const std::string& name, Symbols& symbols, const Captions& captions) {
  std::vector<std::uint32_t> cell(kCell * kCell, 0u);
  // The scout gauge's marks are its symbol alone, tinted by the gauge as its count is.
  if (name.rfind("scout_", 0) != 0) drawIcon(cell, kCell, 0, 0, name);
  if (const std::string* symbol = symbols.of(name)) {
    const std::vector<std::uint32_t> ink = captions.drawText(*symbol, kCell, kCell);
    for (std::size_t i = 0; i < cell.size(); ++i) cell[i] = blendOver(cell[i], ink[i]);
  }
  return cell;
}

void writeImages(const fs::path& list, const fs::path& folder, std::uint32_t rgba, const Captions& captions,
                 Symbols& symbols) {
  if (!fs::exists(list)) return;
  for (const std::string& name : readNames(list)) {
    if (name.find("..") != std::string::npos || name.find('/') != std::string::npos) {
      throw std::runtime_error(list.string() + ": \"" + name + "\" is not a plain file name");
    }
    if (Captions::isCaption(name)) {
      const Caption& c = captions.of(name, list);
      writeFile(folder / name, writePng(static_cast<std::uint32_t>(c.width), static_cast<std::uint32_t>(c.height),
                                        captions.draw(name, list), true));
      continue;
    }
    if (symbols.of(name) != nullptr) {
      writeFile(folder / name, writePng(kCell, kCell, iconCell(name, symbols, captions), true));
      continue;
    }
    writeFile(folder / name, imagePng(name, rgba));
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

std::uint32_t shade(std::uint32_t rgba, float f) {
  auto c = [&](int shift) {
    const float v = static_cast<float>((rgba >> shift) & 0xFFu) * f;
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f)) << shift;
  };
  return c(24) | c(16) | c(8) | 0xFFu;
}

std::vector<std::uint32_t> picturePixels(const std::string& name, int width, int height) {
  std::uint32_t h = 2166136261u;
  for (const unsigned char ch : name) h = (h ^ ch) * 16777619u;
  const std::uint32_t sky = colourOfName(name);
  const std::uint32_t land = colourOfName(name + "#land");
  const float w = static_cast<float>(width), ht = static_cast<float>(height);
  const float discX = w * (0.2f + 0.6f * static_cast<float>((h >> 8) % 100u) / 100.0f);
  const float discY = ht * (0.2f + 0.2f * static_cast<float>((h >> 16) % 100u) / 100.0f);
  const float discR = ht * 0.12f;
  const float phase = static_cast<float>(h % 628u) / 100.0f;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      // Rows run from the top; the hills rise from the lower half.
      const float hill = ht * (0.62f + 0.08f * std::sin(fx / w * 6.2832f * 1.5f + phase) +
                               0.04f * std::sin(fx / w * 6.2832f * 4.0f + phase * 2.0f));
      std::uint32_t colour = shade(sky, 0.55f + 0.6f * fy / ht);
      if (std::hypot(fx - discX, fy - discY) < discR) colour = 0xFFF4D8FFu;
      if (fy > hill) colour = shade(land, 0.9f - 0.5f * (fy - hill) / ht);
      if (x < 3 || y < 3 || x >= width - 3 || y >= height - 3) colour = 0x202020FFu;
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = colour;
    }
  }
  return pixels;
}

// "name WIDTHxHEIGHT" of a picture line, the size from 8 to 2048 on each side.
struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
};

Picture parsePicture(const std::string& line, const fs::path& list) {
  const auto space = line.find_first_of(" \t");
  Picture p;
  p.name = line.substr(0, space);
  if (p.name.find("..") != std::string::npos || p.name.find('/') != std::string::npos) {
    throw std::runtime_error(list.string() + ": \"" + p.name + "\" is not a plain file name");
  }
  const std::string size = space == std::string::npos ? "" : line.substr(line.find_first_not_of(" \t", space));
  const auto x = size.find('x');
  try {
    if (x == std::string::npos) throw std::invalid_argument("no x");
    p.width = std::stoi(size.substr(0, x));
    p.height = std::stoi(size.substr(x + 1));
  } catch (const std::exception&) {
    p.width = 0;
  }
  if (p.width < 8 || p.height < 8 || p.width > 2048 || p.height > 2048) {
    throw std::runtime_error(list.string() + ": \"" + p.name + "\" wants a size WIDTHxHEIGHT from 8 to 2048");
  }
  return p;
}

void writePictures(const fs::path& list, const fs::path& folder) {
  if (!fs::exists(list)) return;
  for (const std::string& line : readNames(list)) {
    const Picture p = parsePicture(line, list);
    writeFile(folder / p.name, writePng(static_cast<std::uint32_t>(p.width), static_cast<std::uint32_t>(p.height),
                                        picturePixels(p.name, p.width, p.height), true));
  }
}

// Frames of one sheet laid out in rows from `y` down, left to right, each row as tall as its
// tallest; `x` and `y` return where the next would go and `rowHeight` the last row's height.
void layRow(const std::string& name, int w, int h, int width, int& x, int& y, int& rowHeight,
            std::vector<SpriteSheetWriter::Frame>& frames) {
  if (x + w > width) {
    x = 0;
    y += rowHeight;
    rowHeight = 0;
  }
  SpriteSheetWriter::Frame frame;
  frame.name = name;
  frame.x = static_cast<float>(x);
  frame.y = static_cast<float>(y);
  frame.width = static_cast<float>(w);
  frame.height = static_cast<float>(h);
  frames.push_back(frame);
  x += w;
  rowHeight = std::max(rowHeight, h);
}

void copyInto(std::vector<std::uint32_t>& pixels, int width, const SpriteSheetWriter::Frame& frame,
              const std::vector<std::uint32_t>& drawn) {
  const int left = static_cast<int>(frame.x), top = static_cast<int>(frame.y);
  const int w = static_cast<int>(frame.width);
  for (int row = 0; row < static_cast<int>(frame.height); ++row) {
    std::copy_n(drawn.begin() + static_cast<std::ptrdiff_t>(row) * w, w,
                pixels.begin() + static_cast<std::ptrdiff_t>(top + row) * width + left);
  }
}

void writeSheet(const fs::path& list, const fs::path& out, const Captions& captions, Symbols& symbols) {
  std::vector<std::string> icons, words;
  std::vector<Picture> pictures;
  for (std::string& line : readNames(list)) {
    if (line.find_first_of(" \t") != std::string::npos) {
      pictures.push_back(parsePicture(line, list));
    } else {
      (Captions::isCaption(line) ? words : icons).push_back(std::move(line));
    }
  }
  const std::string stem = list.stem().string();
  int width = kCell * kColumns;
  for (const Picture& p : pictures) width = std::max(width, p.width);
  const int iconRows = static_cast<int>((icons.size() + kColumns - 1) / kColumns);
  std::vector<SpriteSheetWriter::Frame> frames;
  for (std::size_t i = 0; i < icons.size(); ++i) {
    SpriteSheetWriter::Frame frame;
    frame.name = icons[i];
    frame.x = static_cast<float>(kCell * static_cast<int>(i % kColumns));
    frame.y = static_cast<float>(kCell * static_cast<int>(i / kColumns));
    frame.width = kCell;
    frame.height = kCell;
    frames.push_back(frame);
  }
  // Captions fill rows below the icons, pictures rows below the captions.
  int x = 0, y = kCell * iconRows, rowHeight = 0;
  for (const std::string& name : words) {
    const Caption& c = captions.of(name, list);
    layRow(name, c.width, c.height, width, x, y, rowHeight, frames);
  }
  x = width;
  for (const Picture& p : pictures) layRow(p.name, p.width, p.height, width, x, y, rowHeight, frames);
  const int height = std::max(kCell, y + rowHeight);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  SpriteSheetWriter sheet(stem + ".png");
  sheet.setTextureSize(static_cast<float>(width), static_cast<float>(height));
  std::size_t next = 0;
  for (const SpriteSheetWriter::Frame& frame : frames) {
    sheet.add(frame);
    const std::size_t i = next++;
    if (i < icons.size()) {
      copyInto(pixels, width, frame, iconCell(frame.name, symbols, captions));
    } else if (i < icons.size() + words.size()) {
      copyInto(pixels, width, frame, captions.draw(frame.name, list));
    } else {
      copyInto(pixels, width, frame,
               picturePixels(frame.name, static_cast<int>(frame.width), static_cast<int>(frame.height)));
    }
  }
  writeFile(out / "2D" / "texture_pack" / (stem + ".plist"), sheet.text());
  writeFile(out / "2D" / "texture_pack" / (stem + ".png"),
            writePng(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), pixels, true));
}

}  // namespace

void buildTextures(const fs::path& source, const fs::path& out) {
  const Captions captions(source);
  Symbols symbols(source);
  const fs::path packs = source / "texture_pack";
  if (fs::exists(packs)) {
    std::vector<fs::path> sheets;
    for (const auto& e : fs::directory_iterator(packs)) {
      if (e.is_regular_file() && e.path().extension() == ".txt") sheets.push_back(e.path());
    }
    std::sort(sheets.begin(), sheets.end());
    for (const fs::path& list : sheets) writeSheet(list, out, captions, symbols);
  }
  writeImages(source / "textures" / "images.txt", out / "2D" / "textures", 0xA0A0A0FFu, captions, symbols);
  writeImages(source / "textures" / "effect_textures.txt", out / "3D" / "effect" / "Textures", 0xFFFFFFC0u, captions,
              symbols);
  writeIcons(source / "textures" / "navi_icons.txt", out / "2D" / "textures" / "navi");
  writePictures(source / "textures" / "pictures.txt", out / "2D" / "textures");
  symbols.checkAllDrawn();
}

}  // namespace romgen
