// The data builder's button captions: words drawn inside their picture, and every caption
// picture the game names given its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "romgen/CaptionWriter.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, with no error raised here.
std::string readText(const fs::path& file) {
  std::ifstream f(file);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The installed file of the game's stand-in font, as data/sample/fonts/fonts.txt names it.
fs::path gameFont() {
  std::istringstream lines(readText(fs::path(testpaths::sourceDir()) / "data/sample/fonts/fonts.txt"));
  // The whole line must match, and the path may hold no blanks. The first matching line wins; with
  // none, the caller gets an empty path.
  const std::regex entry(R"(^\s*2D/font/TBUDRGothicH\.ttf\s*=\s*(\S+)\s*$)");
  std::string line;
  std::smatch m;
  while (std::getline(lines, line)) {
    if (std::regex_match(line, m, entry)) return m[1].str();
  }
  return {};
}

TEST(CaptionWriterTest, DrawsOpaqueWordsInsideTheirPictureAndNoneAtItsEdges) {
  const fs::path font = gameFont();
  ASSERT_FALSE(font.empty());
  struct Case {
    const char* text;
    int width, height;
  };
  const Case cases[] = {
      {"Use", 160, 40}, {"Special effects", 180, 40}, {"Partner training", 200, 40},
      {"-10", 48, 48},  {"Make parent", 160, 40},     {"Wg", 40, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<std::uint32_t> px = romgen::drawCaption(font, c.text, c.width, c.height);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(c.width * c.height));
    // The box starts inside out (left at the width, right at -1), so the first pixel that is not
    // fully clear sets all four sides. If nothing is drawn, the white and dark counts stay 0 and
    // fail the test.
    int white = 0, dark = 0, left = c.width, right = -1, top = c.height, bottom = -1;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const std::uint32_t p = px[static_cast<std::size_t>(y * c.width + x)];
        if ((p & 0xFFu) == 0) continue;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        // The lowest byte is the alpha, the other three the colour. The dark count looks at the
        // top colour byte alone.
        if ((p & 0xFFu) == 0xFFu && (p >> 8) == 0xFFFFFFu) ++white;
        if ((p & 0xFFu) == 0xFFu && (p >> 24) < 0x40u) ++dark;
      }
    }
    EXPECT_GT(white, 0) << "no opaque white text";
    EXPECT_GT(dark, 0) << "no dark outline";
    // A clear pixel all round: nothing cut at an edge.
    EXPECT_GE(left, 1);
    EXPECT_GE(top, 1);
    EXPECT_LE(right, c.width - 2);
    EXPECT_LE(bottom, c.height - 2);
    // Centred, and large enough to read: the words fill most of the picture one way.
    EXPECT_LE(std::abs((left + right) - (c.width - 1)), 3);
    // One direction is enough: a 160 by 40 picture asks for 96 pixels of width or 20 of height,
    // the 40 by 20 one for 24 or 10.
    EXPECT_TRUE(right - left + 1 >= c.width * 6 / 10 || bottom - top + 1 >= c.height * 5 / 10);
  }
}

TEST(CaptionWriterTest, RefusesWordsThatCannotFitAndAMissingFont) {
  const fs::path font = gameFont();
  EXPECT_THROW(romgen::drawCaption(font, "A caption far too long for its button", 60, 20), std::runtime_error);
  EXPECT_THROW(romgen::drawCaption(font, "   ", 160, 40), std::runtime_error);
  EXPECT_THROW(romgen::drawCaption(fs::path(testpaths::sourceDir()) / "no_such_font.ttf", "Use", 160, 40),
               std::runtime_error);
}

// The title screen names its entries in its own labels, so its caption pictures stay unlisted.
TEST(CaptionWriterTest, EveryCaptionPictureTheGameNamesHasWordsAndIsBuilt) {
  const fs::path source = testpaths::sourceDir();
  const std::string captions = readText(source / "data/sample/textures/captions.json");
  std::string lists = readText(source / "data/sample/textures/images.txt");
  for (const auto& e : fs::directory_iterator(source / "data/sample/texture_pack")) {
    // The added newline keeps one list's last line apart from the next list's first, since the
    // search below takes whole lines.
    if (e.path().extension() == ".txt") lists += "\n" + readText(e.path());
  }
  // Finds quoted names, with or without the folder; group 1 is the bare file name. A name put
  // together at run time, say with %02d in it, is not matched.
  const std::regex named(R"re("(?:2D/textures/)?(btn_txt_[A-Za-z0-9_]*\.png)")re");
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(source / "Classes")) {
    if (!e.is_regular_file()) continue;
    const std::string code = readText(e.path());
    for (std::sregex_iterator m(code.begin(), code.end(), named), end; m != end; ++m) names.insert((*m)[1].str());
  }
  // Without this, a pattern that found nothing would let the loop below pass unrun.
  ASSERT_GT(names.size(), 20u);
  for (const std::string& name : names) {
    if (name.rfind("btn_txt_title_", 0) == 0) continue;
    EXPECT_NE(captions.find("\"" + name + "\""), std::string::npos) << name << " has no words in captions.json";
    // The name must stand alone on its line, with its dot escaped, so a longer name that contains
    // it does not count as listed.
    EXPECT_TRUE(std::regex_search(lists, std::regex("(^|\n)" + std::regex_replace(name, std::regex("\\."), "\\.") + "\\s*(\n|$)")))
        << name << " is in no sheet or image list";
  }
}

}  // namespace
