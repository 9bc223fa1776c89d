/*
 * Puts the trophy pop-up on a live menu stack and checks its icon, its two texts, their fit inside
 * the frame, and that it builds from a scene lacking two of its labels. SetUp writes a table of
 * four trophies and loads it, so the test fixes the grades, while the texts come from the sample
 * messages that the base fixture loads. The first two tests push a window, find it again as the
 * top menu, close it with setCloseProc and let the stack settle before the next one goes on. The
 * last test swaps the scene file on disk and has to put it back before it can fail.
 */
#include "Corvane/Field/Menu/Trophy/Main.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameData/KeyTable.h"
#include "romgen/SceneFileWriter.h"
#include "romgen/TrophyDataTblWriter.h"
#include "tovix2d/2d/Sprite.h"
#include "../Window/RootMenuFixture.h"

namespace {

using Corvane::Field::Menu::Trophy::Main;

constexpr const char* kScene = "2D/scene/common/kz_win_modal_title.ccreator";

// Trophies 1 gold, 2 silver, 3 bronze and 4 of rank 3, which is no rank.
class TrophyTitleTest : public FieldMenuStackTest {
protected:
  void SetUp() override {
    FieldMenuStackTest::SetUp();
    romgen::TrophyDataTblWriter trophies;
    // Index i belongs to trophy i + 1, so grade 2 stands for gold, 1 for silver and 0 for bronze,
    // while 3 matches no icon.
    const unsigned grades[] = {2, 1, 0, 3};
    for (int i = 0; i < 4; ++i) {
      romgen::TrophyDataRow row;
      row.grade = grades[i];
      row.use = true;
      trophies.set(i + 1, row);
    }
    writeParam("TrophyDataTbl.bin", trophies.bytes());
    // Reads the table just written, so it has to come after writeParam.
    Key::ReadAllData();
  }
  void TearDown() override {
    Key::ClearAllData();
    FieldMenuStackTest::TearDown();
  }
  static tovix2d::Sprite& icon(Main& window) { return Tovix2dEx::child<tovix2d::Sprite>(window, "spr_icon_title"); }
  static std::string label(Main& window, const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(window, name).getString();
  }
};

TEST_F(TrophyTitleTest, TheRankPicksTheIconAndTheTextsComeFromTheKeyMessages) {
  struct Case {
    unsigned trophy;
    const char* frame;  // null: the scene's own picture stays
  };
  // 300 has no row among the four written; the window must still open and keep the scene's
  // picture.
  const Case cases[] = {
      {1, "icon_title_gold.png"}, {2, "icon_title_silver.png"}, {3, "icon_title_bronze.png"}, {4, nullptr}, {300, nullptr}};
  for (const Case& c : cases) {
    push(Main::create(c.trophy));
    // The window is taken from the stack, so a push that did not leave it on top ends the test
    // here.
    auto* window = dynamic_cast<Main*>(manager->getMenu(manager->getMenuCount() - 1));
    ASSERT_NE(window, nullptr) << c.trophy;
    for (const char* frame : {"icon_title_gold.png", "icon_title_silver.png", "icon_title_bronze.png"}) {
      // All three frames are compared in each case: trophy 2 expects false, true, false, and a
      // null frame expects three times false.
      EXPECT_EQ(shows(icon(*window), frame), c.frame != nullptr && std::string(c.frame) == frame) << c.trophy << " " << frame;
    }
    const auto number = static_cast<unsigned short>(c.trophy);
    EXPECT_EQ(label(*window, "lab_index"), Corvane::Ui::Utils::message(21, 3, number));
    EXPECT_EQ(label(*window, "lab_description"), Corvane::Ui::Utils::message(21, 5, number));
    EXPECT_FALSE(Tovix2dEx::child(*window, "lab_level").isVisible());
    EXPECT_FALSE(Tovix2dEx::child(*window, "lab_value").isVisible());
    // No buttons: the trophy pop-up closes it.
    EXPECT_EQ(window->update(), 0);
    window->setCloseProc();
    EXPECT_EQ(window->update(), Corvane::Menu::Base::Close);
    // Gives the stack time to act on the close before the next case pushes its window.
    step(2);
    settle();
  }
  // The checks above compare a label with the same message lookup, which two empty strings would
  // also pass; this literal proves that texts are loaded.
  EXPECT_EQ(Corvane::Ui::Utils::message(21, 3, 1), "Monster Friend");
}

// The sample's trophy texts say what the field's checks award each number for: the kinds met
// overall (1-6) and by family (six a family, 7-54), the encyclopedia (55-66), the battles won
// (79-81), the gold held (91-93), the play time (100-102); the description (section 5) and the
// encyclopedia's line of how it was earned (section 4) alike.
TEST_F(TrophyTitleTest, TheSampleTrophyTextsSayWhatTheirChecksAwardThemFor) {
  struct Case {
    unsigned short trophy;
    const char* words;
  };
  const Case cases[] = {{1, "ten kinds of monsters"},
                        {2, "five percent of all monster kinds"},
                        {6, "every kind of monster"},
                        {7, "two kinds of the slime family"},
                        {14, "five percent of the beast family"},
                        {54, "every kind of the dragon family"},
                        {55, "a fifth of the skills"},
                        {66, "all of the items"},
                        {79, "100 battles"},
                        {91, "10,000 gold"},
                        {100, "5 hours"}};
  for (const Case& c : cases) {
    EXPECT_FALSE(Corvane::Ui::Utils::message(21, 3, c.trophy).empty()) << c.trophy;
    for (unsigned short section : {5, 4}) {
      const std::string text = Corvane::Ui::Utils::message(21, section, c.trophy);
      EXPECT_NE(text.find(c.words), std::string::npos) << "trophy " << c.trophy << " section " << section << ": \"" << text << "\"";
    }
  }
  // Every name and description fits the pop-up's frame.
  for (unsigned trophy = 0; trophy < 256; ++trophy) {
    // Numbers without a description are skipped, since the width check below demands text in both
    // labels.
    if (Corvane::Ui::Utils::message(21, 5, static_cast<unsigned short>(trophy)).empty()) continue;
    push(Main::create(trophy));
    auto* window = dynamic_cast<Main*>(manager->getMenu(manager->getMenuCount() - 1));
    ASSERT_NE(window, nullptr) << trophy;
    const float frame = Tovix2dEx::child(*window, "spr_win_bg").getContentSize().width;
    for (const char* name : {"lab_index", "lab_description"}) {
      const float width = Tovix2dEx::child<tovix2d::Label>(*window, name).getContentSize().width;
      EXPECT_GT(width, 0.0f) << trophy << " " << name;
      // The text must leave 40 units of the frame free: a frame 400 wide would take a label of up
      // to 360.
      EXPECT_LE(width, frame - 40.0f) << "trophy " << trophy << ": " << name << " is wider than the frame";
    }
    window->setCloseProc();
    window->update();
    step(2);
    settle();
  }
}

TEST_F(TrophyTitleTest, ASceneWithoutLevelAndValueBuilds) {
  // This file lies in the sample tree that the whole suite shares, so its bytes are kept in memory
  // and written back below.
  const std::filesystem::path path = s_root / kScene;
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::string font = "fontName: \"2D/font/TBUDRGothicH.ttf\", fontSize: 20, fontType: 2";
  const std::vector<unsigned char> bare = romgen::SceneFileWriter::fromJson(
      "{ version: \"1.0\", root: { object_type: \"Node\", object: { name: \"bare\" }, children: [ "
      "{ object_type: \"Node\", object: { name: \"node_root\" }, children: [ "
      "{ object_type: \"Sprite\", object: { node: { name: \"spr_icon_title\" } }, children: [] }, "
      "{ object_type: \"Label\", object: { node: { name: \"lab_index\" }, labelText: \"\", " + font + " }, children: [] }, "
      "{ object_type: \"Label\", object: { node: { name: \"lab_description\" }, labelText: \"\", " + font +
          " }, children: [] } ] } ] } }",
      "bare title window");
  // The temporary stream closes at the end of this statement, so the scene is complete on disk
  // before the window reads it.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bare.data()), static_cast<std::streamsize>(bare.size()));
  // Without the purge, a scene cached by an earlier window could be used in place of the new file.
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  tovix2d::RefPtr<Main> window;
  // A non-fatal check, so that the sample scene is restored even when create throws.
  EXPECT_NO_THROW(window = Main::create(1));
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(sample.data(), static_cast<std::streamsize>(sample.size()));
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  // The first check that can leave the test, placed after the restoration.
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(shows(icon(*window), "icon_title_gold.png"));
  EXPECT_EQ(label(*window, "lab_index"), "Monster Friend");
}

}  // namespace
