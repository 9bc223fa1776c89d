/*
 * Opens the trophy choice window over a small trophy table and checks its rows, tabs, sort button
 * and decision. The fixture writes the table into the suite's sample folder and loads it with
 * Key::ReadAllData(); a test then sets the flags of the trophies the player owns and calls open(),
 * in that order. From there step() moves the menus one frame at a time, and tap() or direct calls
 * on the list act as the player. What the window reports back is gathered in decided.
 */
#include "Corvane/Network/Menu/WiFi/Battle/TrophySetting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Network/Menu/BattleCommon/ScreenPicture.h"
#include "Corvane/Network/Menu/OnlineMenuFixture.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyTable.h"
#include "GameData/SynGameFlag.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/TrophyDataTblWriter.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace {

using Corvane::Network::Menu::WiFi::Battle::ResultInfo;
using Corvane::Network::Menu::WiFi::Battle::TrophySetting;

// Trophies 1 and 4 gold, 2 silver, 3 and 6 bronze; second sort keys 1 higher than 4, 6
// higher than 3.
class TrophySettingTest : public OnlineMenuTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-trophy-setting-", {"scenes", "fonts", "textures", "messages", "sheets"}, &s_root));
  }
  void SetUp() override {
    OnlineMenuTest::SetUp();
    pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    romgen::TrophyDataTblWriter trophies;
    struct Row {
      int number;
      unsigned grade;
    };
    for (const Row& r : {Row{1, 2}, Row{2, 1}, Row{3, 0}, Row{4, 2}, Row{6, 0}}) {
      romgen::TrophyDataRow row;
      row.grade = r.grade;
      row.keyword = 1;
      row.use = true;
      trophies.set(r.number, row);
    }
    std::filesystem::create_directories(s_root / "Param");
    const std::vector<unsigned char> bytes = trophies.bytes();
    // The stream is a temporary, so it is closed and its bytes are on disk at the end of this
    // statement, before the load below.
    std::ofstream(s_root / "Param" / "TrophyDataTbl.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Cached file lookups are dropped between writing and loading, so that the load looks the new
    // table up afresh.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    Key::ReadAllData();
  }
  // Undoes SetUp() in reverse after letting running animations end: the window goes first, while
  // the key tables and textures it was opened over still exist.
  void TearDown() override {
    for (int i = 0; i < 30; ++i) step();
    window = nullptr;
    Key::ClearAllData();
    pack.reset();
    OnlineMenuTest::TearDown();
  }
  void open() {
    TrophySetting::Config config;
    // A call without a result is logged as -1, so it can be told from no call at all, which leaves
    // decided empty.
    config.decided = [this](const std::optional<std::reference_wrapper<const ResultInfo>>& r) {
      decided.push_back(r ? r->get().trophy : -1);
    };
    window = TrophySetting::create(config);
    manager->push(window.get());
    for (int i = 0; i < 30; ++i) step();
  }
  void step() {
    manager->update();
    frame();
  }
  // Two names look for the second node below the first, which is needed where a name occurs more
  // than once, such as node_tab_select in each tab button.
  void tap(const std::string& first, const std::string& second = "") {
    tovix2d::Node& node = second.empty() ? Tovix2dEx::child(window->nodeTree(), first)
                                         : Tovix2dEx::child(window->nodeTree(), first, second);
    tapNode(node);
    for (int i = 0; i < 5; ++i) step();
  }
  // Only the first shownNum() entries of trophies() are on show, so the count must not exceed the
  // list's size. On the bronze tab the count is 2 and the result is {3, 6}.
  std::vector<int32_t> shown() const {
    const std::vector<int32_t>& all = window->trophies();
    return std::vector<int32_t>(all.begin(), all.begin() + window->shownNum());
  }
  // A missing row or a row of another type throws here, through at() or the cast to a reference.
  Corvane::Menu::Choice::Item::LibraryTwoTap& row(std::size_t i) const {
    return dynamic_cast<Corvane::Menu::Choice::Item::LibraryTwoTap&>(*window->list().getItems().at(i));
  }
  // Row i shows the icon of its grade beside its title.
  bool showsGrade(std::size_t i, const char* frame) const {
    const auto* icon = dynamic_cast<const tovix2d::Sprite*>(row(i).getNode(Corvane::Menu::Choice::Item::LibraryTwoTap::Icon01));
    // Frames are compared by address: the icon must draw the very frame object that the cache
    // keeps under this name.
    return icon != nullptr && icon->isVisible() &&
           icon->getSpriteFrame() == tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
  }
  std::string sortLabel() {
    return Tovix2dEx::child<tovix2d::Label>(window->nodeTree(), "node_btn_sort", "lab_index").getString();
  }

  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> pack;
  tovix2d::RefPtr<TrophySetting> window;
  std::vector<int> decided;
};

TEST_F(TrophySettingTest, WithoutTrophiesTheListIsEmptyAndBackCallsNothing) {
  open();
  EXPECT_TRUE(window->trophies().empty());
  EXPECT_EQ(window->shownNum(), 0u);
  window->setBackProc();
  for (int i = 0; i < 20; ++i) step();
  EXPECT_TRUE(decided.empty());
  EXPECT_EQ(manager->getMenuCount(), 0);
}

TEST_F(TrophySettingTest, TabsShowOneGradeInTheChosenOrder) {
  // The trophy numbers skip 5, so a row's index and its trophy number part at the last row: row 4
  // is trophy 6.
  for (int t : {1, 2, 3, 4, 6}) SynGame_SetTrophyBitFlg_new(t, 1);
  ScreenPicture picture;
  open();
  picture.write("trophy_setting_all");
  EXPECT_EQ(shown(), (std::vector<int32_t>{1, 2, 3, 4, 6}));
  const tovix2d::Rect view = worldBox(Tovix2dEx::child(window->nodeTree(), "node_list_view"));
  for (std::size_t i = 0; i < 5; ++i) {
    const tovix2d::Rect box = worldBox(*row(i).getRootNode());
    EXPECT_FLOAT_EQ(box.getMidX(), view.getMidX()) << "row " << i << " lies in the list's middle";
    EXPECT_GE(box.getMinX(), view.getMinX());
    EXPECT_LE(box.getMaxX(), view.getMaxX());
  }
  EXPECT_TRUE(showsGrade(0, "icon_title_gold.png"));
  EXPECT_TRUE(showsGrade(1, "icon_title_silver.png"));
  EXPECT_TRUE(showsGrade(2, "icon_title_bronze.png"));
  auto* title = dynamic_cast<tovix2d::Label*>(row(1).getNode(Corvane::Menu::Choice::Item::LibraryTwoTap::TitleRightOfIcon));
  ASSERT_NE(title, nullptr);
  // The last number of the message is the trophy's: row 1 holds trophy 2. The help text in the
  // decision test follows the same pattern with trophy 4.
  EXPECT_EQ(title->getString(), Corvane::Ui::Utils::message(21, 3, 2));
  EXPECT_EQ(row(1).m_decideSeId, Corvane::Menu::Se::None) << "a second tap on the selected row is silent";
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(window->nodeTree(), "prefab_header", "lab_index01").getString(),
            Corvane::Ui::Utils::message(4, 7, 0));
  EXPECT_EQ(sortLabel(), Corvane::Ui::Utils::message(4, 18, 17));
  // A row is selected before the tab changes, so that the check for no selection has something to
  // clear.
  window->list().select(1, true);
  for (int i = 0; i < 3; ++i) step();
  tap("node_tab_category", "node_tab_index_gold");
  EXPECT_EQ(window->tab(), 1);
  EXPECT_EQ(shown(), (std::vector<int32_t>{1, 4}));
  for (std::size_t i = 0; i < 2; ++i) EXPECT_FALSE(row(i).isSelected()) << "a new tab starts with no row selected";
  // Row 1 was silver trophy 2 on the first tab and is gold trophy 4 now, so an icon left from
  // before would show here.
  EXPECT_TRUE(showsGrade(1, "icon_title_gold.png")) << "the rows set up again after sorting";
  EXPECT_TRUE(Tovix2dEx::child(window->nodeTree(), "node_tab_index_gold", "node_tab_select").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(window->nodeTree(), "node_tab_index_all", "node_tab_select").isVisible());
  tap("node_tab_category", "node_tab_index_bronze");
  EXPECT_EQ(shown(), (std::vector<int32_t>{3, 6}));

  // The button switches between two orders, and its label changes with them: text 17 for the order
  // by number, 16 for the one by sort key. A second tap comes back to the start.
  tap("node_btn_sort");
  EXPECT_EQ(window->order(), TrophySetting::BySortKey);
  EXPECT_EQ(sortLabel(), Corvane::Ui::Utils::message(4, 18, 16));
  EXPECT_EQ(window->shownNum(), 2u) << "the tab still limits the rows";
  tap("node_btn_sort");
  EXPECT_EQ(window->order(), TrophySetting::ByNumber);
  EXPECT_EQ(sortLabel(), Corvane::Ui::Utils::message(4, 18, 17));
  EXPECT_EQ(shown(), (std::vector<int32_t>{3, 6}));
}

TEST_F(TrophySettingTest, ADecisionCallsOnceAndCloses) {
  for (int t : {2, 4}) SynGame_SetTrophyBitFlg_new(t, 1);
  ScreenPicture picture;
  open();
  Corvane::Menu::List::RadioButton& list = window->list();
  // With trophies 2 and 4 owned, row 1 is trophy 4, the number expected in decided.
  list.select(1, true);
  for (int i = 0; i < 20; ++i) step();
  picture.write("trophy_setting_selected");
  EXPECT_TRUE(row(1).getNode(Corvane::Menu::Choice::Item::LibraryTwoTap::BtnDecision)->isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(window->nodeTree(), "node_modal_help", "lab_text").getString(),
            Corvane::Ui::Utils::message(21, 4, 4));
  list.decide();
  // The second decision comes in the same frame, before the window could close, and must add no
  // second entry.
  list.decide();
  EXPECT_EQ(decided, std::vector<int>{4});
  EXPECT_EQ(window->getProc(), Corvane::Menu::Base::Back);
  for (int i = 0; i < 20; ++i) step();
  EXPECT_EQ(manager->getMenuCount(), 0);
}

}  // namespace
