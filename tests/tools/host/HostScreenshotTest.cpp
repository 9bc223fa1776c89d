#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tovix2d/renderer/PngImage.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the host on the sample data with extra options; its exit code.
int runHost(const std::string& options, const fs::path& save) {
  const std::string command = std::string("\"") + CORVANE_HOST + "\" --data \"" + CORVANE_SAMPLE_ROM + "\" --save \"" +
                              save.string() + "\" --trace off " + options + " >/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HostScreenshotTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Of this process: other builds of the same tests may run at the same time.
    dir = corvane_test::makeTempFolder("host-screenshots");
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(HostScreenshotTest, TitleAtFrame50ShowsThePictureKept) {
  const fs::path shot = dir / "title.png";
  ASSERT_EQ(runHost(std::string("--input \"") + CORVANE_TITLE_INPUT + "\" --screenshot 181:\"" + shot.string() + "\"",
                    dir / "save"),
            0);
  tovix2d::Image actual;
  std::string error;
  ASSERT_TRUE(tovix2d::PngImage::readFile(shot.string(), false, actual, &error)) << error;
  ASSERT_EQ(actual.width, 540);
  ASSERT_EQ(actual.height, 960);
  int lit = 0;
  int seeThrough = 0;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      lit += (actual.at(x, y)[0] | actual.at(x, y)[1] | actual.at(x, y)[2]) > 16;
      seeThrough += actual.at(x, y)[3] != 255;
    }
  }
  EXPECT_GT(lit, 500) << "the title's picture is blank";
  // The screen is opaque: a viewer must show the picture as the phone does.
  EXPECT_EQ(seeThrough, 0) << "pixels not fully opaque";

  const fs::path kept = fs::path(CORVANE_GOLDEN_DIR) / "title_frame50.png";
  const char* update = std::getenv("CORVANE_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
    return;
  }
  tovix2d::Image expected;
  ASSERT_TRUE(tovix2d::PngImage::readFile(kept.string(), false, expected, &error)) << error;
  ASSERT_EQ(expected.width, actual.width);
  ASSERT_EQ(expected.height, actual.height);
  int off = 0;
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) off += std::abs(actual.pixels[i] - expected.pixels[i]) > 2;
  EXPECT_EQ(off, 0) << "channels off by more than 2 from " << kept;
}

TEST_F(HostScreenshotTest, TheFieldShowsTheDisplayAndItsMenuButtonDimsUnderTheRootMenu) {
  const fs::path field = dir / "field.png";
  const fs::path menu = dir / "menu.png";
  ASSERT_EQ(runHost(std::string("--frames 947 --input \"") + CORVANE_MENU_INPUT + "\" --screenshot 902:\"" + field.string() +
                        "\" --screenshot 942:\"" + menu.string() + "\"",
                    dir / "save"),
            0);
  tovix2d::Image before;
  tovix2d::Image after;
  std::string error;
  ASSERT_TRUE(tovix2d::PngImage::readFile(field.string(), false, before, &error)) << error;
  ASSERT_TRUE(tovix2d::PngImage::readFile(menu.string(), false, after, &error)) << error;
  // The menu button's picture where the script taps it: its brightest pixel there, off the
  // strokes of its symbol.
  const auto brightness = [](const tovix2d::Image& image) {
    int most = 0;
    for (int y = 102; y <= 118; ++y) {
      for (int x = 482; x <= 498; ++x) {
        const auto* p = image.at(x, y);
        most = std::max(most, int(p[0]) + int(p[1]) + int(p[2]));
      }
    }
    return most;
  };
  EXPECT_GT(brightness(before), 3 * 100) << "the display's menu button is drawn over the field";
  EXPECT_LT(brightness(after), brightness(before)) << "the root menu's dark layer lies over the display";
  EXPECT_GT(brightness(after), 0) << "the display stays shown under the root menu";
}

// The continue of the sample save on AWA01 (save/giant): the field's 3D view shows the sleeping
// Dedazaduzi's box model (the gimmick "023a", brown, 40 x 24 x 52) ahead of the player, drawn
// through the field's frame buffers; the continue of the plain sample save, whose start is far
// from it, has none of its colour there; the map's ground lies under both. (No kept picture: the
// display shows the wall clock.)
TEST_F(HostScreenshotTest, TheSleepingGiantIsDrawnAheadOfThePlayer) {
  const auto shoot = [&](const std::string& sample, const fs::path& shot) {
    const fs::path save = dir / (sample + "_save");
    fs::create_directories(save);
    fs::copy_file(fs::path(CORVANE_SAMPLE_ROM) / "save" / sample / "savedata", save / "savedata");
    return runHost(std::string("--frames 395 --input \"") + CORVANE_GIANT_INPUT + "\" --screenshot 394:\"" + shot.string() +
                       "\"",
                   save);
  };
  const fs::path giant = dir / "giant.png";
  const fs::path plain = dir / "plain.png";
  ASSERT_EQ(shoot("giant", giant), 0);
  ASSERT_EQ(shoot("continue", plain), 0);
  // Above the horizon, where the plain view shows the black sky, the box's lit brown stands.
  const auto read = [](const fs::path& file, tovix2d::Image& image) {
    std::string error;
    return tovix2d::PngImage::readFile(file.string(), false, image, &error) ? std::string() : error;
  };
  const auto brownAboveHorizon = [](const tovix2d::Image& image) {
    int brown = 0;
    for (int y = 166; y < 186 && y < image.height; ++y) {
      for (int x = 200; x < 350 && x < image.width; ++x) {
        const auto* p = image.at(x, y);
        // Brown, not the map's reddish ground that now reaches the horizon.
        brown += p[0] + p[1] + p[2] > 60 && p[0] > p[1] && p[1] > p[2] && p[1] * 4 > p[0] * 3;
      }
    }
    return brown;
  };
  tovix2d::Image withGiant;
  tovix2d::Image without;
  ASSERT_EQ(read(giant, withGiant), "");
  ASSERT_EQ(read(plain, without), "");
  EXPECT_GT(brownAboveHorizon(withGiant), 150 * 20 * 3 / 4) << "the sleeping giant stands ahead of the player";
  EXPECT_LT(brownAboveHorizon(without), 50) << "no giant in view of the plain save's start";
  // The map's ground reaches the giant's place: the 3D view below the horizon is no black void.
  int ground = 0;
  for (int y = 300; y < 450; ++y) {
    for (int x = 0; x < 540; x += 4) {
      const auto* p = withGiant.at(x, y);
      ground += p[0] + p[1] + p[2] > 90;
    }
  }
  EXPECT_GT(ground, 150 * 135 * 9 / 10) << "the ground around the giant is drawn";
}

// The navigation map of the sands in the field's top display (the window at 7-194 x 46-176 of the
// picture): on ADD02, the giant's back (save/giant_ride), the map shows the giant's red icon in
// place of the player's arrow, the view keeps it in the middle while the sands' trail and the ring
// of its first point slide under it, and its pose breathes; on AWA01 (save/giant) the same sands
// show the player's yellow arrow and no giant icon.
TEST_F(HostScreenshotTest, TheNavigationMapShowsItsPictureAndFollowsTheWalkingGiant) {
  const auto run = [&](const std::string& sample, int frames, const std::vector<std::pair<int, fs::path>>& shots) {
    const fs::path save = dir / (sample + "_save");
    fs::create_directories(save);
    fs::copy_file(fs::path(CORVANE_SAMPLE_ROM) / "save" / sample / "savedata", save / "savedata");
    std::string options = "--frames " + std::to_string(frames) + " --input \"" + CORVANE_GIANT_INPUT + "\"";
    for (const auto& [frame, file] : shots) options += " --screenshot " + std::to_string(frame) + ":\"" + file.string() + "\"";
    return runHost(options, save);
  };
  struct Window {
    int sand = 0, icon = 0, arrow = 0, trail = 0;
    double iconX = 0, iconY = 0, trailY = 0;
  };
  const auto look = [](const fs::path& file, Window& w) {
    tovix2d::Image image;
    std::string error;
    if (!tovix2d::PngImage::readFile(file.string(), false, image, &error)) return error;
    for (int y = 46; y < 176; ++y) {
      for (int x = 7; x < 194; ++x) {
        const int r = image.at(x, y)[0], g = image.at(x, y)[1], b = image.at(x, y)[2];
        w.sand += r > 150 && g > 130 && b > 80 && r - b > 40;
        if (r > 150 && g < 110 && b < 90) {
          ++w.icon;
          w.iconX += x;
          w.iconY += y;
        }
        w.arrow += r > 200 && g > 180 && b < 100;
        if (r > 90 && r < 150 && g > 60 && g < 120 && b < 80 && r > g && g > b) {
          ++w.trail;
          w.trailY += y;
        }
      }
    }
    if (w.icon > 0) {
      w.iconX /= w.icon;
      w.iconY /= w.icon;
    }
    if (w.trail > 0) w.trailY /= w.trail;
    return std::string();
  };
  const fs::path early = dir / "ride200.png", breath = dir / "ride215.png", late = dir / "ride399.png", awa = dir / "awa.png";
  ASSERT_EQ(run("giant_ride", 531, {{331, early}, {346, breath}, {530, late}}), 0);
  ASSERT_EQ(run("giant", 381, {{380, awa}}), 0);
  Window a, b, c, plain;
  ASSERT_EQ(look(early, a), "");
  ASSERT_EQ(look(breath, b), "");
  ASSERT_EQ(look(late, c), "");
  ASSERT_EQ(look(awa, plain), "");
  const int window = 187 * 130;
  for (const Window* w : {&a, &b, &c, &plain}) EXPECT_GT(w->sand, window / 2) << "the map shows the sands' picture";
  for (const Window* w : {&a, &b, &c}) {
    EXPECT_GT(w->icon, 200) << "the giant's icon stands on its map";
    EXPECT_NEAR(w->iconX, 100.0, 12.0) << "the view keeps the giant in the middle";
    EXPECT_NEAR(w->iconY, 111.0, 12.0) << "the view keeps the giant in the middle";
    EXPECT_LT(w->arrow, 20) << "no player arrow on the giant's map";
  }
  EXPECT_NE(a.icon, b.icon) << "the giant's icon is animated";
  EXPECT_GT(a.trailY - c.trailY, 4.0) << "the giant walks: its first point's ring slides away under it";
  EXPECT_LT(plain.icon, 20) << "no giant icon on AWA01's map";
  EXPECT_GT(plain.arrow, 100) << "AWA01's map shows the player's arrow";

  // MAA08 (save/battle): its own picture fills the window around the player's arrow, the player
  // at the place's south end being within the scroll range; the ladder beside the start shows
  // its brown icon.
  const fs::path maa = dir / "maa.png";
  ASSERT_EQ(run("battle", 381, {{380, maa}}), 0);
  tovix2d::Image image;
  std::string error;
  ASSERT_TRUE(tovix2d::PngImage::readFile(maa.string(), false, image, &error)) << error;
  int earth = 0;
  int arrow = 0;
  int ladder = 0;
  for (int y = 46; y < 176; ++y) {
    for (int x = 7; x < 194; ++x) {
      const int r = image.at(x, y)[0], g = image.at(x, y)[1], b = image.at(x, y)[2];
      earth += r + g + b > 200 && r >= b;
      arrow += r > 200 && g > 180 && b < 100;
      ladder += r >= 110 && r <= 170 && g >= 65 && g <= 115 && b >= 20 && b <= 70 && r - b > 60;
    }
  }
  EXPECT_GT(earth, window * 9 / 10) << "MAA08's map shows its picture";
  EXPECT_GT(arrow, 100) << "MAA08's map shows the player's arrow";
  EXPECT_GT(ladder, 100) << "MAA08's map shows the ladder's icon";
}

// The kept battle replay on a copy of the sample save save/battle: at frame 470 the command menu
// waits for the first round's commands, the camera on the wild party: the command buttons are framed panels with their labels
// (Items lit: the bag holds tonics), and the party's plates show their panels, names and green
// HP gauges; at frame 560 Moss, chosen by a tap on its plate through Orders, offers its spell in
// its action list; at frame 1100 the won battle's result screen shows its panel with the
// experience and gold.
TEST_F(HostScreenshotTest, TheBattleShowsItsCommandMenuPlatesAndResult) {
  const fs::path save = dir / "save";
  fs::create_directories(save);
  fs::copy_file(fs::path(CORVANE_SAMPLE_ROM) / "save" / "battle" / "savedata", save / "savedata");
  const fs::path menu = dir / "menu.png";
  const fs::path order = dir / "order.png";
  const fs::path result = dir / "result.png";
  ASSERT_EQ(runHost(std::string("--replay \"") + CORVANE_BATTLE_REPLAY + "\" --screenshot 615:\"" + menu.string() +
                        "\" --screenshot 705:\"" + order.string() + "\" --screenshot 1245:\"" + result.string() + "\"",
                    save),
            0);
  const auto read = [](const fs::path& file, tovix2d::Image& image) {
    std::string error;
    return tovix2d::PngImage::readFile(file.string(), false, image, &error) ? std::string() : error;
  };
  // Window pixels of a box, counted by a test of their colour.
  const auto count = [](const tovix2d::Image& image, int x0, int y0, int x1, int y1, auto test) {
    int n = 0;
    for (int y = y0; y < y1 && y < image.height; ++y) {
      for (int x = x0; x < x1 && x < image.width; ++x) n += test(image.at(x, y));
    }
    return n;
  };
  const auto red = [](const unsigned char* p) { return p[0] > 120 && p[1] < 70 && p[2] < 70; };
  const auto blue = [](const unsigned char* p) { return p[2] > 90 && p[0] < 60 && p[1] < 80; };
  const auto green = [](const unsigned char* p) { return p[1] > 150 && p[0] < 110 && p[2] < 130; };
  const auto light = [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  tovix2d::Image shot;
  ASSERT_EQ(read(menu, shot), "");
  // The Fight panel (right of the command area), its label drawn on it.
  EXPECT_GT(count(shot, 400, 740, 510, 850, red), 110 * 110 / 2) << "the Fight button's panel";
  EXPECT_GT(count(shot, 415, 780, 495, 810, light), 40) << "the Fight button's label";
  EXPECT_GT(count(shot, 40, 790, 120, 840, light), 20) << "the Scout button's label";
  EXPECT_GT(count(shot, 150, 790, 240, 840, light), 20) << "the Items button's label";
  // The camera frames the wild party: its monster stands in the middle of the 3D view.
  EXPECT_GT(count(shot, 240, 200, 310, 260, blue), 300) << "the enemy in the 3D view";
  // The first party plate's panel, its name and its full HP gauge.
  EXPECT_GT(count(shot, 50, 520, 140, 600, blue), 90 * 80 / 2) << "Pebble's plate";
  EXPECT_GT(count(shot, 60, 606, 135, 626, light), 20) << "Pebble's name";
  EXPECT_GT(count(shot, 60, 638, 125, 644, green), 60 * 6 / 2) << "Pebble's HP gauge";
  ASSERT_EQ(read(order, shot), "");
  EXPECT_GT(count(shot, 180, 137, 360, 162, light), 40) << "the help asking for an action";
  EXPECT_GT(count(shot, 310, 303, 415, 327, light), 40) << "Moss's spell in its action list";
  ASSERT_EQ(read(result, shot), "");
  EXPECT_GT(count(shot, 40, 100, 500, 200, blue), 460 * 100 / 2) << "the result's panel";
  EXPECT_GT(count(shot, 100, 112, 160, 136, light), 15) << "the experience's title";
  EXPECT_GT(count(shot, 100, 162, 160, 186, light), 15) << "the gold's title";
  EXPECT_GT(count(shot, 225, 110, 270, 190, light), 15) << "the experience and gold earned";
}

// The battle mode builds the battle scene as a battle from the field does: the stage fills the
// 3D view, both parties stand on it, and the plates and the command menu are drawn.
TEST_F(HostScreenshotTest, TheBattleModeShowsTheStagePlatesAndCommandMenu) {
  const fs::path shot = dir / "battle.png";
  ASSERT_EQ(runHost("--battle --seed 1 --frames 282 --screenshot 282:\"" + shot.string() + "\"", dir / "save"), 0);
  tovix2d::Image image;
  std::string error;
  ASSERT_TRUE(tovix2d::PngImage::readFile(shot.string(), false, image, &error)) << error;
  const auto count = [&image](int x0, int y0, int x1, int y1, auto test) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += test(image.at(x, y));
    }
    return n;
  };
  const auto dark = [](const unsigned char* p) { return p[0] < 16 && p[1] < 16 && p[2] < 16; };
  const auto red = [](const unsigned char* p) { return p[0] > 120 && p[1] < 70 && p[2] < 70; };
  const auto blue = [](const unsigned char* p) { return p[2] > 90 && p[0] < 60 && p[1] < 80; };
  // The ground below the horizon, across the whole width of the view.
  EXPECT_LT(count(0, 200, 540, 450, dark), 540 * 250 / 50) << "the stage leaves the 3D view black";
  EXPECT_GT(count(150, 200, 400, 260, [](const unsigned char* p) { return p[2] > p[1]; }), 200)
      << "the monsters on the stage";
  EXPECT_GT(count(400, 740, 510, 850, red), 110 * 110 / 2) << "the Fight button's panel";
  for (int plate = 0; plate < 3; ++plate) {
    const int x = 50 + plate * 173;
    EXPECT_GT(count(x, 520, x + 90, 600, blue), 90 * 80 / 2) << "party plate " << plate;
  }
}

TEST_F(HostScreenshotTest, SeriesHoldsEveryNthFrameOnly) {
  const fs::path series = dir / "series";
  ASSERT_EQ(runHost("--frames 60 --screenshots \"" + series.string() + "\" --every 25", dir / "save"), 0);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(series)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"contact_sheet.png", "frame_000025.png", "frame_000050.png"}));

  // The sheet holds the two shots side by side in frame order, each shrunk by a whole factor.
  tovix2d::Image sheet, first, second;
  std::string error;
  ASSERT_TRUE(tovix2d::PngImage::readFile((series / "contact_sheet.png").string(), false, sheet, &error)) << error;
  ASSERT_TRUE(tovix2d::PngImage::readFile((series / "frame_000025.png").string(), false, first, &error)) << error;
  ASSERT_TRUE(tovix2d::PngImage::readFile((series / "frame_000050.png").string(), false, second, &error)) << error;
  const int factor = first.width / 135;
  const int w = first.width / factor, h = first.height / factor;
  EXPECT_EQ(sheet.width, 2 * w + 3 * 4);
  EXPECT_EQ(sheet.height, h + 2 * 4);
  // Each thumbnail pixel is its block's mean: compare one block of each shot.
  auto mean = [factor](const tovix2d::Image& image, int x, int y, int c) {
    int sum = 0;
    for (int by = 0; by < factor; ++by)
      for (int bx = 0; bx < factor; ++bx) sum += image.at(x * factor + bx, y * factor + by)[c];
    return (sum + factor * factor / 2) / (factor * factor);
  };
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(sheet.at(4 + w / 2, 4 + h / 2)[c], mean(first, w / 2, h / 2, c));
    EXPECT_EQ(sheet.at(4 + w + 4 + w / 2, 4 + h / 2)[c], mean(second, w / 2, h / 2, c));
  }
}

TEST_F(HostScreenshotTest, UnwritableScreenshotFailsTheRun) {
  EXPECT_NE(runHost("--frames 5 --screenshot 3:\"" + (dir / "missing" / "x.png").string() + "\"", dir / "save"), 0);
}

}  // namespace
