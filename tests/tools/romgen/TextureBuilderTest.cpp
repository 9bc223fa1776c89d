// The data builder's menu pictures as the sample data gets them: the marks the code names for
// the item list's item and weapon tabs, the sex, the monster plates, the title's badge and the
// skill, breeding, shop and crest marks carry a symbol over their disc, each key
// world has the detail picture the key door shows, the duel's judge digits are drawn large, and
// the scout gauge's digits are white.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../../SampleData.h"
#include "tovix2d/renderer/PngImage.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
  std::ifstream f(file);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// A frame's picture cut from the one sheet of 2D/texture_pack/ that holds it.
::testing::AssertionResult framePicture(const fs::path& out, const std::string& frame, tovix2d::Image& picture) {
  std::vector<std::pair<fs::path, Rect>> holders;
  for (const auto& e : fs::directory_iterator(out / "2D" / "texture_pack")) {
    if (e.path().extension() != ".plist") continue;
    const std::string text = readText(e.path());
    const std::size_t at = text.find("<key>" + frame + "</key>");
    if (at == std::string::npos) continue;
    const std::size_t open = text.find("<string>{{", at);
    Rect r;
    if (open == std::string::npos ||
        std::sscanf(text.c_str() + open + 10, "%d,%d},{%d,%d", &r.x, &r.y, &r.width, &r.height) != 4) {
      return ::testing::AssertionFailure() << e.path() << " gives " << frame << " no rectangle";
    }
    holders.push_back({e.path(), r});
  }
  if (holders.size() != 1) return ::testing::AssertionFailure() << frame << " is in " << holders.size() << " sheets";
  fs::path png = holders[0].first;
  png.replace_extension(".png");
  tovix2d::Image sheet;
  std::string error;
  if (!tovix2d::PngImage::readFile(png.string(), false, sheet, &error)) return ::testing::AssertionFailure() << error;
  const Rect& r = holders[0].second;
  if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > sheet.width || r.y + r.height > sheet.height) {
    return ::testing::AssertionFailure() << frame << " leaves its sheet " << png;
  }
  picture.width = r.width;
  picture.height = r.height;
  picture.pixels.clear();
  for (int y = r.y; y < r.y + r.height; ++y) {
    picture.pixels.insert(picture.pixels.end(), sheet.at(r.x, y), sheet.at(r.x + r.width, y));
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult filePicture(const fs::path& file, tovix2d::Image& picture) {
  std::string error;
  if (!tovix2d::PngImage::readFile(file.string(), false, picture, &error)) return ::testing::AssertionFailure() << error;
  return ::testing::AssertionSuccess();
}

// The symbol's ink inside a mark's disc: light pixels with a dark edge round them, where a plain
// disc holds only its own bright colour.
struct Ink {
  std::vector<bool> light;
  int lights = 0;
  int darks = 0;
};

Ink inkOf(const tovix2d::Image& mark) {
  Ink ink;
  ink.light.assign(static_cast<std::size_t>(mark.width * mark.height), false);
  const float cx = mark.width / 2.0f, cy = mark.height / 2.0f;
  const float inside = std::min(mark.width, mark.height) / 2.0f - 4.0f;
  for (int y = 0; y < mark.height; ++y) {
    for (int x = 0; x < mark.width; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      if (dx * dx + dy * dy > inside * inside) continue;
      const std::uint8_t* p = mark.at(x, y);
      if (p[3] < 200) continue;
      if (p[0] >= 200 && p[1] >= 200 && p[2] >= 200) {
        ink.light[static_cast<std::size_t>(y * mark.width + x)] = true;
        ++ink.lights;
      }
      if (std::max({p[0], p[1], p[2]}) < 70) ++ink.darks;
    }
  }
  return ink;
}

TEST(TextureBuilderTest, TheMarksTheMenusNameCarryASymbolOfTheirOwn) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-texture-marks-", {"textures"}, &out));
  struct Group {
    const char* what;
    std::vector<std::string> frames;  // sheet frames, as the code names them
    std::vector<std::string> files;   // single pictures under 2D/textures/
  };
  const Group groups[] = {
      {"the item list's kind tabs",
       {"icon_item_all.png", "icon_item_recovery.png", "icon_item_field.png", "icon_item_battle.png",
        "icon_item_meat.png", "icon_item_secret_skill.png", "icon_item_stone.png", "icon_item_key.png",
        "icon_item_other.png"},
       {}},
      {"the item list's weapon kind tabs",
       {"icon_weapon_sword_l.png", "icon_weapon_spear_l.png", "icon_weapon_ax_l.png", "icon_weapon_hammer_l.png",
        "icon_weapon_wand_l.png", "icon_weapon_claw_l.png", "icon_weapon_whip_l.png"},
       {}},
      {"the sex marks",
       {"icon_gender_male.png", "icon_gender_female.png", "icon_gender_universal.png"},
       {"icon_gender_male.png", "icon_gender_female.png", "icon_gender_universal.png"}},
      {"the plate marks",
       {"icon_party_02.png", "icon_standby_01.png", "icon_luggage_office_01.png", "icon_star_01.png"},
       {"icon_party_02.png", "icon_standby_01.png"}},
      {"the title's badge, the skill and breeding tree marks, the shop's attack mark, the crest's arrow, the 3D window's close button",
       {"icon_alert.png", "icon_skill_master.png", "icon_mix_plus.png", "icon_mix_done.png", "icon_mix_empty.png",
        "icon_stat_attack.png", "icon_arrow_right.png", "btn_modal_close_01.png"},
       {}},
  };
  for (const Group& g : groups) {
    SCOPED_TRACE(g.what);
    std::vector<std::pair<std::string, Ink>> inks;
    auto look = [&inks](const std::string& name, const tovix2d::Image& picture) {
      SCOPED_TRACE(name);
      EXPECT_GE(picture.width, 32);
      EXPECT_GE(picture.height, 32);
      Ink ink = inkOf(picture);
      EXPECT_GE(ink.lights, 12) << "no symbol's ink over the disc";
      EXPECT_GE(ink.darks, 12) << "no edge round the symbol";
      inks.push_back({name, std::move(ink)});
    };
    for (const std::string& frame : g.frames) {
      tovix2d::Image picture;
      ASSERT_TRUE(framePicture(out, frame, picture));
      look(frame, picture);
    }
    for (const std::string& file : g.files) {
      tovix2d::Image picture;
      ASSERT_TRUE(filePicture(out / "2D" / "textures" / file, picture));
      look("2D/textures/" + file, picture);
    }
    // The frames of a group tell apart by their symbols, not by their colours alone.
    for (std::size_t i = 0; i < g.frames.size(); ++i) {
      for (std::size_t j = i + 1; j < g.frames.size(); ++j) {
        const std::vector<bool>& a = inks[i].second.light;
        const std::vector<bool>& b = inks[j].second.light;
        int differ = 0;
        for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) differ += a[k] != b[k] ? 1 : 0;
        EXPECT_GE(differ, 12) << inks[i].first << " and " << inks[j].first << " carry one symbol";
      }
    }
  }
  fs::remove_all(out);
}

// The key door's detail box shows the picture of the key's world, "img_" and its area number,
// at the 540 x 200 the box gives it; a landscape of more than one colour.
TEST(TextureBuilderTest, EveryKeyWorldHasItsDetailPicture) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-texture-worlds-", {"textures"}, &out));
  const std::string keys = readText(fs::path(testpaths::sourceDir()) / "data/sample/param/keys.json");
  const std::size_t areas = keys.find("\"areas\"");
  ASSERT_NE(areas, std::string::npos);
  const std::string list = keys.substr(areas, keys.find(']', areas) - areas);
  const std::regex area(R"re("area":\s*(\d+))re");
  std::set<int> ids;
  for (std::sregex_iterator m(list.begin(), list.end(), area), end; m != end; ++m) ids.insert(std::stoi((*m)[1].str()));
  ASSERT_FALSE(ids.empty());
  ids.insert(0);  // shown for a world not yet opened
  for (const int id : ids) {
    char name[32];
    std::snprintf(name, sizeof(name), "img_%02d.png", id);
    SCOPED_TRACE(name);
    tovix2d::Image picture;
    ASSERT_TRUE(framePicture(out, name, picture));
    EXPECT_EQ(picture.width, 540);
    EXPECT_EQ(picture.height, 200);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.height; y += 10) {
      for (int x = 0; x < picture.width; x += 10) {
        const std::uint8_t* p = picture.at(x, y);
        EXPECT_EQ(p[3], 255) << "the picture is opaque at " << x << "," << y;
        colours.insert(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
      }
    }
    EXPECT_GE(colours.size(), 20u) << "a plain face, no scene";
  }
  fs::remove_all(out);
}

// The duel's judge points, six digits a row in the side's colour, read on the 750 x 1334
// screen: the full digit (an 8) stands at least 40 pixels tall, the one without its top and
// bottom bars (a 1) at least 28, and no two digits look alike.
TEST(TextureBuilderTest, TheJudgeDigitsAreDrawnLargeInTheirSidesColour) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-texture-judge-", {"textures"}, &out));
  struct Side {
    const char* name;
    int channel;  // the strongest of red, green, blue
  };
  for (const Side& side : {Side{"blue", 2}, Side{"red", 0}}) {
    std::vector<std::vector<bool>> shapes;
    int tallest = 0;
    for (const std::string digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "question"}) {
      const std::string file = std::string("num_judge_") + side.name + "_" + digit + ".png";
      SCOPED_TRACE(file);
      tovix2d::Image picture;
      ASSERT_TRUE(filePicture(out / "2D" / "textures" / file, picture));
      int top = picture.height, bottom = -1;
      std::vector<bool> shape(static_cast<std::size_t>(picture.width * picture.height), false);
      for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
          const std::uint8_t* p = picture.at(x, y);
          if (p[3] < 128) continue;
          shape[static_cast<std::size_t>(y * picture.width + x)] = true;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          EXPECT_EQ(std::max({p[0], p[1], p[2]}), p[side.channel]) << "ink of another colour at " << x << "," << y;
        }
      }
      EXPECT_GE(bottom - top + 1, 28) << "the digit stands too small to read";
      tallest = std::max(tallest, bottom - top + 1);
      for (const std::vector<bool>& other : shapes) EXPECT_NE(shape, other) << "looks like an earlier digit";
      shapes.push_back(std::move(shape));
    }
    EXPECT_GE(tallest, 40) << side.name << " digits stand too small to read";
  }
  fs::remove_all(out);
}

// The scout gauge tints its count: its digits and the smaller digit of its tenths are white ink
// (a tint of a coloured picture would give another colour), each digit of its own shape.
TEST(TextureBuilderTest, TheScoutCountsDigitsAreWhiteAndEachOfItsOwnShape) {
  fs::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-texture-scout-", {"textures"}, &out));
  for (const std::string prefix : {"scout_counter_", "scout_counter_s"}) {
    std::vector<std::vector<bool>> shapes;
    for (int digit = 0; digit <= 9; ++digit) {
      const std::string file = prefix + "0" + std::to_string(digit) + ".png";
      SCOPED_TRACE(file);
      tovix2d::Image picture;
      ASSERT_TRUE(filePicture(out / "2D" / "textures" / file, picture));
      std::vector<bool> shape(static_cast<std::size_t>(picture.width * picture.height), false);
      int ink = 0;
      for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
          const std::uint8_t* p = picture.at(x, y);
          if (p[3] < 128) continue;
          ++ink;
          shape[static_cast<std::size_t>(y * picture.width + x)] = true;
          EXPECT_EQ(std::min({p[0], p[1], p[2]}), 255) << "ink not white at " << x << "," << y;
        }
      }
      EXPECT_GT(ink, 0) << "no digit drawn";
      for (const std::vector<bool>& other : shapes) EXPECT_NE(shape, other) << "looks like an earlier digit";
      shapes.push_back(std::move(shape));
    }
  }
  fs::remove_all(out);
}

}  // namespace
