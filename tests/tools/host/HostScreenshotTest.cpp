#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tovix2d/renderer/PngImage.h"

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
    dir = fs::path(::testing::TempDir()) /
          ("host-screenshots-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(HostScreenshotTest, TitleAtFrame50ShowsThePictureKept) {
  const fs::path shot = dir / "title.png";
  ASSERT_EQ(runHost(std::string("--input \"") + CORVANE_TITLE_INPUT + "\" --screenshot 50:\"" + shot.string() + "\"",
                    dir / "save"),
            0);
  tovix2d::Image actual;
  std::string error;
  ASSERT_TRUE(tovix2d::PngImage::readFile(shot.string(), false, actual, &error)) << error;
  ASSERT_EQ(actual.width, 540);
  ASSERT_EQ(actual.height, 960);
  int lit = 0;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) lit += (actual.at(x, y)[0] | actual.at(x, y)[1] | actual.at(x, y)[2]) > 16;
  }
  EXPECT_GT(lit, 500) << "the title's picture is blank";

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
  ASSERT_EQ(runHost(std::string("--frames 140 --input \"") + CORVANE_MENU_INPUT + "\" --screenshot 95:\"" + field.string() +
                        "\" --screenshot 135:\"" + menu.string() + "\"",
                    dir / "save"),
            0);
  tovix2d::Image before;
  tovix2d::Image after;
  std::string error;
  ASSERT_TRUE(tovix2d::PngImage::readFile(field.string(), false, before, &error)) << error;
  ASSERT_TRUE(tovix2d::PngImage::readFile(menu.string(), false, after, &error)) << error;
  // The menu button's picture where the script taps it.
  const auto brightness = [](const tovix2d::Image& image) {
    const auto* p = image.at(490, 110);
    return int(p[0]) + int(p[1]) + int(p[2]);
  };
  EXPECT_GT(brightness(before), 3 * 100) << "the display's menu button is drawn over the field";
  EXPECT_LT(brightness(after), brightness(before)) << "the root menu's dark layer lies over the display";
  EXPECT_GT(brightness(after), 0) << "the display stays shown under the root menu";
}

TEST_F(HostScreenshotTest, SeriesHoldsEveryNthFrameOnly) {
  const fs::path series = dir / "series";
  ASSERT_EQ(runHost("--frames 60 --screenshots \"" + series.string() + "\" --every 25", dir / "save"), 0);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(series)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"frame_000025.png", "frame_000050.png"}));
}

TEST_F(HostScreenshotTest, UnwritableScreenshotFailsTheRun) {
  EXPECT_NE(runHost("--frames 5 --screenshot 3:\"" + (dir / "missing" / "x.png").string() + "\"", dir / "save"), 0);
}

}  // namespace
