/*
 * Checks the top screen of the library: the looping view with its seven pages, and the figures
 * printed on the monster, entry, trophy and communication plates. The plate tests follow one path:
 * write tables or set records in the shared game data, create the plate, then read its labels
 * through the named child nodes. The plate is created after the data is set, and created anew when
 * the data changes. Several tests put the data back at the end, because it outlives the plate.
 */
#include "Corvane/Field/Menu/Library/Top/Main.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../LibraryPageFixture.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Field/Menu/Library/Top/Pages.h"
#include "Corvane/Menu/PageViewHelper.h"
#include "GameData/KeyTable.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "romgen/ItemTblWriter.h"
#include "romgen/TrophyDataTblWriter.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace {

namespace Top = Corvane::Field::Menu::Library::Top;

class TopMainTest : public LibraryPageTest {
protected:
  // Gives a reference into the shared game data, so what a test writes here is what the
  // communication pages read, and it stays until it is overwritten.
  static Corvane::OnlineForeignMaster::Data::Player& online() {
    return SynGame_GetGameData()->online_foreign_master.player;
  }
};

// The result is cut, not rounded: 3 of 7 is 42.86 and gives 42, 2 of 3 is 66.67 and gives 66. A
// total of 0 must not be divided by and gives 0.
TEST(TopPercentageTest, TruncatesFoundOverTotalAndGivesZeroForAnEmptyTotal) {
  const struct {
    int found;
    int total;
    int expected;
  } cases[] = {{3, 7, 42}, {7, 7, 100}, {0, 7, 0}, {0, 0, 0}, {1, 3, 33}, {2, 3, 66}};
  for (const auto& c : cases) EXPECT_EQ(Top::percentage(c.found, c.total), c.expected) << c.found << "/" << c.total;
}

// Main attaches itself to the window it is given and takes the page size from it, so the window
// needs its size before create() is called.
TEST_F(TopMainTest, ThePagesFollowTheTableWithTheWindowSizeAndThePlayerButtonCanBeSwitchedOff) {
  // adoptRef takes over the reference that new already gave the node; an ordinary RefPtr would add
  // a second one and the node would leak.
  tovix2d::RefPtr<tovix2d::Node> window = tovix2d::adoptRef(new tovix2d::Node());
  window->init();
  window->setContentSize(tovix2d::Size(600, 800));
  scene->addChild(window.get());
  tovix2d::RefPtr<Top::Main> top = Top::Main::create(*window);
  EXPECT_EQ(top->getParent(), window.get());
  ASSERT_NE(top->pageView(), nullptr);
  EXPECT_EQ(top->pageView()->getPageCount(), 7);
  std::vector<tovix2d::Node*> pages;
  // Returning false lets the walk go on, so it gathers each matching page. Main itself is left out
  // because it is not a page, whatever its size.
  Tovix2dEx::foreachChild<Tovix2dEx::CreatorHelper>(*window, [&](Tovix2dEx::CreatorHelper& p) {
    if (&p != top.get() && p.getContentSize().width == 600 && p.getContentSize().height == 800) pages.push_back(&p);
    return false;
  });
  EXPECT_NE(findNode<Top::Player>(*window), nullptr);
  EXPECT_NE(findNode<Top::Library1>(*window), nullptr);
  EXPECT_NE(findNode<Top::CommunicationPage2>(*window), nullptr);
  // At least seven and not exactly seven, since the extra copies held by the looping view may have
  // the same size.
  EXPECT_GE(pages.size(), 7u) << "every page has the window's size";
  // The looping view holds a copy of the last page first, then the pages in table order.
  const auto& items = top->pageView()->getPageView()->getItems();
  // Seven pages and two extra entries make 9. The check must stop the test on failure because the
  // loop below indexes up to items[7].
  ASSERT_EQ(items.size(), 9u);
  const struct {
    const char* name;
    bool (*is)(tovix2d::Node*);
  } order[] = {{"Player", [](tovix2d::Node* n) { return dynamic_cast<Top::Player*>(n) != nullptr; }},
               {"Library1", [](tovix2d::Node* n) { return dynamic_cast<Top::Library1*>(n) != nullptr; }},
               {"Library2", [](tovix2d::Node* n) { return dynamic_cast<Top::Library2*>(n) != nullptr; }},
               {"Library3", [](tovix2d::Node* n) { return dynamic_cast<Top::Library3*>(n) != nullptr; }},
               {"Record", [](tovix2d::Node* n) { return dynamic_cast<Top::Record*>(n) != nullptr; }},
               {"CommunicationPage1", [](tovix2d::Node* n) { return dynamic_cast<Top::CommunicationPage1*>(n) != nullptr; }},
               {"CommunicationPage2", [](tovix2d::Node* n) { return dynamic_cast<Top::CommunicationPage2*>(n) != nullptr; }}};
  // Page i sits at items[i + 1], behind the copy of the last page: Player is at 1 and
  // CommunicationPage2 at 7.
  for (std::size_t i = 0; i < std::size(order); ++i) {
    ASSERT_FALSE(items[i + 1]->getChildren().empty()) << i;
    EXPECT_TRUE(order[i].is(items[i + 1]->getChildren().front())) << "page " << i << " is " << order[i].name;
  }
  top->disablePlayerButton();
  int seen = -1;
  top->setIndicatorCallback([&](const Corvane::Ui::TouchCallBackInfo* info) { seen = info->index; });
  // Clearing replaces the callback set just before, so the frames that follow must leave seen at
  // -1.
  top->setIndicatorCallback(nullptr);
  frames(3);
  EXPECT_EQ(seen, -1) << "an emptied callback is not called";
  window->removeFromParent();
}

// Family 1 has seven kinds and three of them joined, so 3 of 7 gives 42. Family 2 has one kind,
// not joined, and family 8 has none, which covers the empty total. The family lines are cut to
// whole numbers while the total line keeps a decimal.
TEST_F(TopMainTest, TheMonsterPlateCountsJoinedKindsByFamilyAndFreePlaces) {
  std::map<int, romgen::EnmyKindRow> rows;
  for (int k = 1; k <= 7; ++k) rows[k] = kind(1);
  rows[8] = kind(2);
  ASSERT_NO_FATAL_FAILURE(loadKinds(rows));
  for (int k = 1; k <= 3; ++k) SynGame_SetMonsterNakamaRecord(k, 0);
  tovix2d::RefPtr<Top::Library1> plate = Top::Library1::create();
  const struct {
    const char* node;
    const char* kind;
    const char* percentage;
  } cases[] = {{"node_tribe01", "3", "42"}, {"node_tribe02", "0", "0"}, {"node_tribe08", "0", "0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(text(Tovix2dEx::child(*plate, c.node), "lab_kind"), c.kind) << c.node;
    EXPECT_EQ(text(Tovix2dEx::child(*plate, c.node), "lab_percentage"), c.percentage) << c.node;
  }
  EXPECT_EQ(text(Tovix2dEx::child(*plate, "node_total_monster"), "lab_kind"), "3");
  EXPECT_EQ(text(Tovix2dEx::child(*plate, "node_total_monster"), "lab_percentage"), "37.5") << "3 of 8, no percent sign";
  EXPECT_EQ(text(Tovix2dEx::child(*plate, "node_remaining_monster"), "lab_kind"), "1000");
  // A place counts as used when its uid is not 0. Indices 0 and 999 are the ends of the 1000
  // places, so a count that misses either end gives something other than 997.
  for (int i : {0, 5, 999}) SynGame_GetSaveData()->monster[i].uid = 100 + i;
  plate = Top::Library1::create();
  EXPECT_EQ(text(Tovix2dEx::child(*plate, "node_remaining_monster"), "lab_kind"), "997") << "three places used";
  // The places are emptied again because the save data is shared beyond this test.
  for (int i : {0, 5, 999}) SynGame_GetSaveData()->monster[i].uid = 0;
}

// Items count when any of their three sort numbers is set; found ones carry the record mark.
TEST_F(TopMainTest, TheEntryPlateCountsItemsWithASortNumberAndSumsTheLines) {
  romgen::ItemTblWriter items(30);
  const struct {
    int id;
    unsigned nameSort, weaponSort, kindSort;
  } rows[] = {{1, 1, 0, 0}, {2, 0, 2, 0}, {3, 0, 0, 3}, {4, 0, 0, 0}, {20, 5, 0, 0}};
  for (const auto& r : rows) {
    romgen::ItemRow row;
    row.nameSort = r.nameSort;
    row.weaponSort = r.weaponSort;
    row.kindSort = r.kindSort;
    items.set(r.id, row);
  }
  // The file has to be written before Item_ReadItemTbl, which loads the table that the plate
  // counts from.
  writeParam("ItemTbl.bin", items.bytes());
  ASSERT_TRUE(Item_ReadItemTbl(0));
  for (int id : {1, 4, 20}) SynGame_SetNewItemRecord(id);
  tovix2d::RefPtr<Top::Library2> plate = Top::Library2::create();
  const struct {
    const char* node;
    const char* kind;
    const char* percentage;
  } lines[] = {{"node_item", "2", "50"}, {"node_skill", "0", "0"}, {"node_total", "2", "50"}};
  // The total line staying at 50 also shows that skills add no entries here: a single one would
  // make it 2 of 5, or 40.
  for (const auto& l : lines) {
    EXPECT_EQ(text(Tovix2dEx::child(*plate, l.node), "lab_kind"), l.kind) << l.node;
    EXPECT_EQ(text(Tovix2dEx::child(*plate, l.node), "lab_percentage"), l.percentage) << l.node;
  }
  Item_ReleaseTbl();
}

// Two gold trophies, one silver and three bronze, one gold and two bronze obtained, and one
// obtained row that is no trophy.
TEST_F(TopMainTest, TheTrophyPlateAndTheProfileCountTrophiesByRank) {
  romgen::TrophyDataTblWriter w;
  const std::pair<int, unsigned> trophies[] = {{1, 2}, {2, 2}, {3, 1}, {4, 0}, {5, 0}, {6, 0}, {7, 3}};
  for (const auto& [id, grade] : trophies) {
    romgen::TrophyDataRow row;
    row.use = true;
    row.keyword = 1;
    row.grade = grade;
    w.set(id, row);
  }
  writeParam("TrophyDataTbl.bin", w.bytes());
  Key::ReadAllData();
  for (int id : {1, 4, 5, 7}) SynGame_SetTrophyBitFlg(id, 1);
  tovix2d::RefPtr<Top::Library3> plate = Top::Library3::create();
  const struct {
    const char* node;
    const char* kind;
    const char* percentage;
  } lines[] = {{"node_gold", "1", "50"}, {"node_silver", "0", "0"}, {"node_bronze", "2", "66"}, {"node_total", "3", "50"}};
  for (const auto& l : lines) {
    EXPECT_EQ(text(Tovix2dEx::child(*plate, l.node), "lab_kind"), l.kind) << l.node;
    EXPECT_EQ(text(Tovix2dEx::child(*plate, l.node), "lab_percentage"), l.percentage) << l.node;
  }
  // The profile page shows the same obtained counts without percentages.
  tovix2d::RefPtr<Top::Player> player = Top::Player::create();
  const std::pair<const char*, const char*> titles[] = {
      {"node_title_gold", "1"}, {"node_title_silver", "0"}, {"node_title_bronze", "2"}};
  for (const auto& [node, count] : titles) EXPECT_EQ(text(Tovix2dEx::child(*player, node), "lab_number"), count) << node;
  // Loads an empty trophy table in place of the test's own, so the seven rows do not stay behind.
  writeParam("TrophyDataTbl.bin", romgen::TrophyDataTblWriter().bytes());
  Key::ReadAllData();
}

// The current ranking shows the placeholder at 0 and is capped at 999999. The best ranking is
// shown from 1 to 100 and gives the placeholder at 0 and 101. The value 0xFFFFFFFF would turn
// negative if it were handled as a signed number, and must still reach the cap.
TEST_F(TopMainTest, TheRankingsShowThePlaceholderOutsideTheirRangeAndTheCurrentOneIsCapped) {
  const struct {
    uint32_t ranking;
    uint32_t best;
    std::string now;
    std::string shownBest;
  } cases[] = {{0, 0, msg(4, 7, 87), msg(4, 7, 87)},
               {1234567, 101, "999999", msg(4, 7, 87)},
               {5, 100, "5", "100"},
               {0xFFFFFFFFu, 1, "999999", "1"}};
  for (const auto& c : cases) {
    online().profile.ranking = c.ranking;
    online().profile.highest_ranking = c.best;
    // The two win counters and the two point values all differ, so a label that reads the wrong
    // field shows a wrong number.
    online().profile.number_of_won = 12;
    online().profile.danbattle_of_won = 4;
    online().profile.stage_point = 321;
    online().profile.fame_point = 55;
    tovix2d::RefPtr<Top::CommunicationPage1> page = Top::CommunicationPage1::create();
    EXPECT_EQ(text(Tovix2dEx::child(*page, "node_point"), "lab_number"), "321") << "the stage points, not the fame";
    EXPECT_EQ(text(Tovix2dEx::child(*page, "node_ranking_now"), "lab_number"), c.now) << c.ranking;
    EXPECT_EQ(text(Tovix2dEx::child(*page, "node_ranking"), "lab_number"), c.shownBest) << c.best;
    EXPECT_EQ(text(Tovix2dEx::child(*page, "node_stage_02"), "lab_number"), "12");
    EXPECT_EQ(text(Tovix2dEx::child(*page, "node_point_02"), "lab_number"), "4");
  }
  // Pins the placeholder itself. The rows above compare message with message and would also pass
  // if both were empty.
  EXPECT_EQ(msg(4, 7, 87), "---");
}

// The key nodes appear when event flag 475 is set and byte 19 of key_info is not 0. The first two
// cases each leave out one of the conditions.
TEST_F(TopMainTest, TheKeyLineNeedsTheFlagAndAHeldKey) {
  online().record.number_of_won = 9;
  const struct {
    bool flag;
    unsigned char held;
    bool shown;
  } cases[] = {{false, 1, false}, {true, 0, false}, {true, 1, true}};
  for (const auto& c : cases) {
    SynGame_SetEvtBitFlg(475, c.flag ? 1 : 0);
    // An unsigned char pointer may access the bytes of an object of another type, which allows the
    // held byte to be set by its position.
    auto* bytes = reinterpret_cast<unsigned char*>(&online().profile.key_info);
    bytes[19] = c.held;
    online().profile.key_info.material = 2;
    online().profile.key_info.custom.level = 7;
    online().profile.key_info.custom.first_keyword_id = 3;
    online().profile.key_info.custom.second_keyword_id = 4;
    online().profile.fame_point = 77;
    online().profile.number_of_won = 5;
    tovix2d::RefPtr<Top::CommunicationPage2> page = Top::CommunicationPage2::create();
    // The record holds 9 wins and the profile 5, so the label tells which of the two was read.
    EXPECT_EQ(text(Tovix2dEx::child(*page, "node_victory"), "lab_number"), "9") << "the foreign masters' wins";
    EXPECT_EQ(text(Tovix2dEx::child(*page, "node_rank_point"), "lab_number"), "77");
    EXPECT_EQ(shown(*page, "node_key"), c.shown) << c.flag << " " << int(c.held);
    EXPECT_EQ(shown(*page, "node_key_item"), c.shown) << c.flag << " " << int(c.held);
    if (c.shown) {
      EXPECT_EQ(text(Tovix2dEx::child(*page, "node_key_item"), "lab_level"), "7");
      // The name is joined from the text of the first keyword, the text of the second and a fixed
      // last part, in that order.
      EXPECT_EQ(text(Tovix2dEx::child(*page, "node_key_item"), "lab_key_name"),
                msg(21, 6, 3) + msg(21, 7, 4) + msg(21, 0, 19));
    }
  }
  // Each material has its own icon; the shown one is the picture the named icon gives.
  SynGame_SetEvtBitFlg(475, 1);
  // The icon frames must be loaded before changeSprite can find them by name.
  ASSERT_TRUE(tovix2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("2D/texture_pack/common_0.plist"));
  const char* const icons[] = {"icon_item_key_bronze.png", "icon_item_key_silver.png", "icon_item_key_gold.png",
                               "icon_item_key_platinum.png"};
  // The held byte is still 1 from the last case above, so the key item is shown for each material.
  // Materials 0 to 3 follow the order of the icons array.
  for (unsigned char material = 0; material < 4; ++material) {
    online().profile.key_info.material = material;
    tovix2d::RefPtr<Top::CommunicationPage2> page = Top::CommunicationPage2::create();
    auto& icon = Tovix2dEx::child<tovix2d::Sprite>(Tovix2dEx::child(*page, "node_key_item"), "spr_icon_key");
    tovix2d::RefPtr<tovix2d::Sprite> expected = tovix2d::adoptRef(new tovix2d::Sprite());
    expected->init();
    Corvane::Ui::Utils::changeSprite(*expected, icons[material]);
    // Without this check two missing textures would compare as equal and the test would pass with
    // no icon at all.
    ASSERT_NE(expected->getTexture(), nullptr) << icons[material];
    EXPECT_EQ(icon.getTexture(), expected->getTexture()) << int(material);
    // Icons packed into one texture share the texture pointer, so the origin of the rectangle is
    // what tells one from another.
    EXPECT_EQ(icon.getTextureRect().origin.x, expected->getTextureRect().origin.x) << int(material);
    EXPECT_EQ(icon.getTextureRect().origin.y, expected->getTextureRect().origin.y) << int(material);
  }
  tovix2d::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("2D/texture_pack/common_0.plist");
  SynGame_SetEvtBitFlg(475, 0);
}

}  // namespace
