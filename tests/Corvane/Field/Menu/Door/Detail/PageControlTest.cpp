/*
 * Checks which pages a PageControl builds for a key and what those pages show. A test writes the
 * binary tables it needs under s_root, sets up save data and, for some cases, a key world in
 * StaticInstance::mFieldMain; then make() puts a control in the frame and setupKeyInfo() fills its
 * pages. Save data, key world, play status and menu clock are global, so TearDown puts several of
 * them back and tests order their steps around them. The last two tests call keyPictureName
 * directly, without a control.
 */
#include "Corvane/Field/Menu/Door/Detail/PageControl.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Field/Menu/Door/Detail/MenuFixedTime.h"
#include "Corvane/Field/Menu/Door/Detail/PageBase.h"
#include "Corvane/Menu/PageViewHelper.h"
#include "Corvane/Ui/Utils.h"
#include "EveryKeySave.h"
#include "GameData/EnmyKind.h"
#include "GameData/KeyRule.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "Battle/ItemTbl.h"
#include "GameData/Item.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameLibrary.h"
#include "MenuWidgetFixture.h"
#include "OldMenu/KeyStatusUtil.h"
#include "Script/MsgHooks.h"
#include "Script/MsgMacro.h"
#include "Script/SynMsg.h"
#include "Tarno/Field/FieldGameDataHooks.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "Tarno/Field/FieldMain.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/ItemTblWriter.h"
#include "romgen/PngWriter.h"
#include "romgen/SecondKeywordTblWriter.h"
#include "romgen/TrophyDataTblWriter.h"
#include "romgen/WorldMonsterListWriter.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Clock.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/renderer/Texture2D.h"

namespace Detail = Corvane::Field::Menu::Door::Detail;
using Detail::PageControl;

namespace {

constexpr long kNow = 1700000000;

class PageControlTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-key-details-", {"scenes", "fonts", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(kNow));
    SynMsg_SetResident();
    ConnectMessageHooks();
    // Kinds 1-20 of family 1 with library numbers 1-20: a world of any size.
    romgen::EnmyKindTblWriter kinds;
    for (int kind = 1; kind <= 20; ++kind) {
      romgen::EnmyKindRow row;
      row.rank = 1;
      row.family = 1;
      row.libraryNo = static_cast<unsigned>(kind);
      kinds.set(kind, row);
    }
    write("Param/EnmyKindTbl.bin", kinds.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    frame_ = tovix2d::Node::create();
    frame_->setContentSize(tovix2d::Size(580, 450));
    frame_->setPosition(375, 667);
    scene->addChild(frame_);
  }
  void TearDown() override {
    // A field or key left here would put the next test inside a key world, and a leftover hold
    // would keep its menu clock frozen.
    StaticInstance::mFieldMain.reset();
    FieldKeyPlayStatus::Current().Reset();
    SynGame_SetCustomKeyFreeMode(false);
    while (MenuFixedTime::IsPaused()) MenuFixedTime::SetPause(false);
    EnmyKind_ReleaseEnmyKindTbl();
    Key::ClearAllData();
    SynMsg_ReleaseResident();
    // Only the tables go; the scenes, fonts and messages built for the suite stay for the next
    // test.
    std::filesystem::remove_all(s_root / "Param");
    tovix2d::Clock::setNowForTesting(std::nullopt);
    MenuWidgetTest::TearDown();
  }
  // Replaces a file below s_root, making its folders as needed. The stream is closed before the
  // purge, so that the next lookup finds complete bytes and not an answer cached from before the
  // file was there.
  static void write(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories((s_root / name).parent_path());
    std::ofstream out(s_root / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  // Adds the kinds from count down to 1, the reverse of the order the pages should show:
  // world("Water", 4) writes 4, 3, 2, 1 and the control is expected to list 1, 2, 3, 4.
  static void world(const std::string& name, int count) {
    romgen::WorldMonsterListWriter w(name);
    for (int kind = count; kind >= 1; --kind) w.add(static_cast<uint16_t>(kind));
    write("Param/WorldMonsterList/" + name + ".xbb.gz_kiv", w.bytes());
  }
  // Only creates and attaches the control; the caller must still call setupKeyInfo() before asking
  // for pages. The returned reference keeps it alive after removeFromParent().
  tovix2d::RefPtr<PageControl> make(bool restore = false, bool sell = false, bool create = false,
                                    PageControl::eCreateType type = PageControl::Paged) {
    tovix2d::RefPtr<PageControl> control = PageControl::create(*frame_, type, restore, sell, create);
    frame_->addChild(control.get());
    return control;
  }
  static std::string text(tovix2d::Node& root, const std::string& name) {
    return Tovix2dEx::child<tovix2d::Label>(root, name).getString();
  }
  static tovix2d::Node& page(PageControl& control, std::size_t i) { return *control.getPages().at(i); }
  // The rows of a monster page that show a name, with what they show.
  static std::vector<std::string> shownRows(tovix2d::Node& page) {
    std::vector<std::string> out;
    for (int r = 1; r <= 16; ++r) {
      // Room for the 19 letters of node_list_monster16 and the closing zero.
      char name[24];
      std::snprintf(name, sizeof name, "node_list_monster%02d", r);
      auto& label = Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(page, name), "lab_monster_name");
      if (label.isVisible()) out.push_back(label.getString());
    }
    return out;
  }
  static std::string msg(int file, int number) { return Corvane::Ui::Utils::message(21, static_cast<unsigned char>(file), static_cast<unsigned short>(number)); }

  tovix2d::Node* frame_ = nullptr;
};

TEST_F(PageControlTest, PagesFollowTheKeysTypeAndMonsterCount) {
  // A page holds 16 rows, so 16 and 17 kinds lie on either side of the limit. Both give two
  // monster pages: 16 leaves the second empty, 17 puts one row on it.
  world("Desert", 16);
  world("Water", 17);
  const EveryKeySave s = EveryKeySave::make();
  const unsigned desert16 = EveryKeySave::scenarioKey(1);
  const unsigned water17 = EveryKeySave::scenarioKey(2);
  const unsigned farWorld = EveryKeySave::scenarioKey(9);
  struct Case {
    const char* what;
    unsigned uid;
    bool createPrice;
    std::vector<std::size_t> monsterRows;  // shown rows of each monster page
    bool delivery;
  };
  // {0} still means one monster page, with no name on it. The bronze key appears twice: while
  // being made it lacks the delivery page it otherwise has.
  const Case cases[] = {
      {"special", s.special, false, {0}, false},
      {"network", s.network, false, {0}, false},
      {"world beyond the eight", farWorld, false, {0}, false},
      {"world without archive", s.desert, false, {1}, false},
      {"sixteen kinds", desert16, false, {16, 0}, false},
      {"seventeen kinds", water17, false, {16, 1}, false},
      {"post-game", s.postGame, false, {1}, true},
      {"custom", s.bronze, false, {0}, true},
      {"custom being made", s.bronze, true, {0}, false},
  };
  for (const Case& c : cases) {
    auto control = make(false, false, c.createPrice);
    control->setupKeyInfo(SynGame_GetKeyInfo(c.uid), false);
    const std::vector<tovix2d::Node*> pages = control->getPages();
    // One basic page, then the monster pages, then perhaps delivery: sixteen kinds give 1 + 2 + 0
    // = 3, a post-game key 1 + 1 + 1 = 3.
    ASSERT_EQ(pages.size(), 1 + c.monsterRows.size() + (c.delivery ? 1 : 0)) << c.what;
    EXPECT_NE(dynamic_cast<Detail::BasicInformation*>(pages[0]), nullptr) << c.what;
    for (std::size_t i = 0; i < c.monsterRows.size(); ++i) {
      ASSERT_NE(dynamic_cast<Detail::MonsterList*>(pages[1 + i]), nullptr) << c.what;
      EXPECT_EQ(shownRows(*pages[1 + i]).size(), c.monsterRows[i]) << c.what << " page " << i;
      // The numbering counts monster pages alone, from 1, so the first page and the delivery page
      // are left out of both figures.
      EXPECT_EQ(text(*pages[1 + i], "lab_page_number_left"), std::to_string(i + 1)) << c.what;
      EXPECT_EQ(text(*pages[1 + i], "lab_page_number_right"), std::to_string(c.monsterRows.size())) << c.what;
    }
    if (c.delivery) {
      EXPECT_NE(dynamic_cast<Detail::Delivery*>(pages.back()), nullptr) << c.what;
    }
    EXPECT_EQ(control->getPageView()->getPageCount(), static_cast<int32_t>(pages.size())) << c.what;
    EXPECT_EQ(control->getKeyInfo(), SynGame_GetKeyInfo(c.uid)) << c.what;
    control->removeFromParent();
  }
}

TEST_F(PageControlTest, MonsterRowsShowMetKindsByNameAndOthersAsUnknown) {
  world("Water", 4);
  // Kind 1 gets no record, kind 2 is met and joined, kind 3 only met, and kind 4 joined with 1 as
  // second argument instead of 0. The star must answer to either value.
  SynGame_SetMonsterEncountRecord(2);
  SynGame_SetMonsterNakamaRecord(2, 0);
  SynGame_SetMonsterEncountRecord(3);
  SynGame_SetMonsterEncountRecord(4);
  SynGame_SetMonsterNakamaRecord(4, 1);
  auto control = make();
  control->setupKeyInfo(SynGame_GetKeyInfo(EveryKeySave::scenarioKey(2)), false);
  EXPECT_EQ(control->getMonsterKindList(), (std::vector<int16_t>{1, 2, 3, 4}));
  tovix2d::Node& monsters = page(*control, 1);
  const std::vector<std::string> rows = shownRows(monsters);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], msg(1, 10)) << "not met";
  EXPECT_EQ(rows[1], Corvane::Ui::Utils::getMonsterName(2));
  auto icons = [&](int r) {
    tovix2d::Node& row = Tovix2dEx::child(monsters, "node_list_monster0" + std::to_string(r));
    return std::make_pair(Tovix2dEx::child(row, "spr_icon_family").isVisible(), Tovix2dEx::child(row, "spr_icon_star").isVisible());
  };
  EXPECT_EQ(icons(1), std::make_pair(false, false));
  EXPECT_EQ(icons(2), std::make_pair(true, true)) << "met and joined";
  EXPECT_EQ(icons(3), std::make_pair(true, false)) << "met only";
  EXPECT_EQ(icons(4), std::make_pair(true, true)) << "joined in the other record";
  // A second setupKeyInfo() replaces what the control shows. The page is fetched again, because
  // monsters was taken for the earlier key.
  control->setupKeyInfo(SynGame_GetKeyInfo(EveryKeySave::scenarioKey(5)), false);
  EXPECT_EQ(shownRows(page(*control, 1)), (std::vector<std::string>{msg(1, 11)})) << "no archive: the placeholder row";
}

TEST_F(PageControlTest, FirstPageStatusByKeyTypeAndPrices) {
  const EveryKeySave s = EveryKeySave::make();
  // Feeds the search row of the Water key: 42 appears there followed by message 8 of file 1.
  SynGame_GetGameData()->fld_info.naviData.water.search_rate = 42;
  const unsigned water = EveryKeySave::scenarioKey(2);
  const unsigned unsearched = EveryKeySave::scenarioKey(5);
  struct Case {
    const char* what;
    unsigned uid;
    bool restore, sell, create;
    // Names of the visible status rows, in the order the loop below tests them, because the lists
    // are compared as sequences.
    std::vector<const char*> shown;
  };
  const Case cases[] = {
      {"home world", s.homeWorld, false, false, false, {}},
      {"searched world", water, false, false, false, {"node_search"}},
      {"world past the searched four", unsearched, false, false, false, {}},
      {"resting special", s.special, false, false, false, {"node_time_01"}},
      {"restoring special", s.special, true, false, false, {"node_time_01", "node_restoration"}},
      {"usable custom", s.bronze, false, false, false, {}},
      {"resting custom", s.platinum, false, false, false, {"node_time_01"}},
      {"restoring custom", s.platinum, true, false, false, {"node_time_01", "node_restoration"}},
      {"restoring post-game", s.postGame, true, false, false, {"node_stage", "node_restoration"}},
      {"custom for sale", s.platinum, false, true, false, {"node_restoration"}},
      {"post-game", s.postGame, false, false, false, {"node_stage"}},
  };
  for (const Case& c : cases) {
    auto control = make(c.restore, c.sell, c.create);
    control->setupKeyInfo(SynGame_GetKeyInfo(c.uid), true);
    tovix2d::Node& first = page(*control, 0);
    std::vector<const char*> shown;
    for (const char* name : {"node_stage", "node_search", "node_time_01", "node_time_02", "node_restoration"}) {
      if (Tovix2dEx::child(first, name).isVisible()) shown.push_back(name);
    }
    // Turned into strings first, as comparing const char* values would compare addresses and not
    // letters.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.end()), std::vector<std::string>(c.shown.begin(), c.shown.end())) << c.what;
    control->removeFromParent();
  }
  auto control = make(true);
  control->setupKeyInfo(SynGame_GetKeyInfo(water), false);
  EXPECT_EQ(text(Tovix2dEx::child(page(*control, 0), "node_search"), "lab_number02"), "42" + msg(1, 8));
  control->setupKeyInfo(SynGame_GetKeyInfo(s.special), false);
  tovix2d::Node& first = page(*control, 0);
  EXPECT_EQ(text(Tovix2dEx::child(first, "node_time_01"), "lab_number02"), "01:00:00");
  EXPECT_EQ(text(Tovix2dEx::child(first, "node_restoration"), "lab_number02"), "6000");
  // For a sale the restoration row is reused: its caption is message 10 of file 0 and its number
  // is Key::GetKeyPrice.
  auto sale = make(false, true);
  sale->setupKeyInfo(SynGame_GetKeyInfo(s.platinum), false);
  tovix2d::Node& price = Tovix2dEx::child(page(*sale, 0), "node_restoration");
  EXPECT_EQ(text(price, "lab_012_060_category"), Corvane::Ui::Utils::message(21, 0, 10));
  EXPECT_EQ(text(price, "lab_number02"), std::to_string(Key::GetKeyPrice(SynGame_GetKeyInfo(s.platinum))));
  // Priced keywords, so that the making price and the shop's price differ.
  romgen::TrophyDataTblWriter trophies;
  // The two prices add up to the making price checked below: 500 + 300 = 800.
  trophies.set(1, {0, 0, 3, true, 500});
  trophies.set(2, {0, 1, 4, true, 300});
  write("Param/TrophyDataTbl.bin", trophies.bytes());
  // The tables are read again here, before the cases call Key::GetKeyPrice; a sale price taken
  // earlier would be the one without keyword prices.
  Key::ReadAllData();
  struct PriceCase {
    bool sell, create;
    int price;
  };
  for (const PriceCase& c : {PriceCase{true, false, Key::GetKeyPrice(SynGame_GetKeyInfo(s.platinum))},
                             PriceCase{false, true, 800}}) {
    auto priced = make(false, c.sell, c.create);
    priced->setupKeyInfo(SynGame_GetKeyInfo(s.platinum), false);
    EXPECT_EQ(text(Tovix2dEx::child(page(*priced, 0), "node_restoration"), "lab_number02"), std::to_string(c.price))
        << "making " << c.create;
    priced->removeFromParent();
  }
  // Without this difference the two cases could pass with either price in the row.
  EXPECT_NE(Key::GetKeyPrice(SynGame_GetKeyInfo(s.platinum)), 800);
}

TEST_F(PageControlTest, RestTimeStandsStillWhileTheMenuClockIsFrozen) {
  const EveryKeySave s = EveryKeySave::make();
  auto control = make();
  // The hold must come before the clock moves. The clock then runs on by 1800 s, and a rest time
  // that followed it would be off by half an hour.
  MenuFixedTime::Freeze freeze;
  tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(kNow + 1800));
  control->setupKeyInfo(SynGame_GetKeyInfo(s.special), false);
  frames(2);
  EXPECT_EQ(text(Tovix2dEx::child(page(*control, 0), "node_time_01"), "lab_number02"), "01:00:00");
}

TEST_F(PageControlTest, KeyInUseShowsItsPlayTimeOrTheFreeModeCountdown) {
  const EveryKeySave s = EveryKeySave::make();
  // For this test a FieldMain holding a FieldKey is enough to put the player inside a key world;
  // its key is the one the pages are then set up with.
  StaticInstance::mFieldMain = std::make_unique<FieldMain>();
  StaticInstance::mFieldMain->mpFieldKey = std::make_unique<FieldKey>(*SynGame_GetKeyInfo(s.postGame));
  struct Case {
    bool freeMode;
    long long nanoseconds;
    const char* category;
    const char* shown;
  };
  // Free mode counts down from 15 minutes and drops fractions: 14:59.5 played leaves 0.5 s, shown
  // as 0, and 14:58.5 leaves 1.5 s, shown as 1. Past the limit it stays at zero, so 16 minutes
  // give 00:00:00. Otherwise the elapsed time shows: 3723 s = 1 h + 2 min + 3 s.
  const Case cases[] = {
      {true, 0, "残り時間", "00:15:00"},
      {true, 14 * 60 * 1000000000LL + 59500000000LL, "残り時間", "00:00:00"},
      {true, 14 * 60 * 1000000000LL + 58500000000LL, "残り時間", "00:00:01"},
      {true, 16 * 60 * 1000000000LL, "残り時間", "00:00:00"},
      {false, 3723 * 1000000000LL, "経過時間", "01:02:03"},
  };
  for (const Case& c : cases) {
    SynGame_SetCustomKeyFreeMode(c.freeMode);
    Corvane::ChangeCode::TimeSpan played;
    played.nanoseconds = c.nanoseconds;
    FieldKeyPlayStatus::Current().SetPlayTime(played);
    auto control = make();
    control->setupKeyInfo(SynGame_GetKeyInfo(s.postGame), false);
    frames(1);
    auto& first = dynamic_cast<Detail::BasicInformation&>(page(*control, 0));
    // Mode 2 is the countdown, 1 the elapsed time and 0, seen further down, no play time.
    EXPECT_EQ(first.getFieldKeyDisplayMode(), c.freeMode ? 2 : 1);
    tovix2d::Node& time = Tovix2dEx::child(first, "node_time_02");
    EXPECT_TRUE(time.isVisible());
    EXPECT_EQ(text(time, "lab_012_060_category"), c.category);
    EXPECT_EQ(text(time, "lab_number02"), c.shown) << c.nanoseconds;
    control->removeFromParent();
  }
  // The item menu's pages ignore the key world.
  auto control = make();
  // With true as second argument the key world is ignored, so the mode stays 0 although this very
  // key is in use.
  control->setupKeyInfo(SynGame_GetKeyInfo(s.postGame), true);
  frames(1);
  EXPECT_EQ(dynamic_cast<Detail::BasicInformation&>(page(*control, 0)).getFieldKeyDisplayMode(), 0);
  control->removeFromParent();
  // A key in use by type: no play time for a trial key, and no rest time for the special key
  // the player is in (a network key's rest shows, even in use).
  SynGame_SetCustomKeyFreeMode(false);
  struct InUse {
    unsigned uid;
    int mode;
    bool restShown;
  };
  for (const InUse& c : {InUse{s.trial, 0, false}, InUse{s.network, 1, true}, InUse{s.special, 0, false}}) {
    StaticInstance::mFieldMain->mpFieldKey = std::make_unique<FieldKey>(*SynGame_GetKeyInfo(c.uid));
    auto inUse = make();
    inUse->setupKeyInfo(SynGame_GetKeyInfo(c.uid), false);
    auto& first = dynamic_cast<Detail::BasicInformation&>(page(*inUse, 0));
    EXPECT_EQ(Tovix2dEx::child(first, "node_time_01").isVisible(), c.restShown) << "uid " << c.uid;
    frames(1);
    EXPECT_EQ(first.getFieldKeyDisplayMode(), c.mode) << "uid " << c.uid;
    inUse->removeFromParent();
  }
  // Out of the key world the special key's rest shows.
  StaticInstance::mFieldMain->mpFieldKey.reset();
  auto resting = make();
  resting->setupKeyInfo(SynGame_GetKeyInfo(s.special), false);
  EXPECT_TRUE(Tovix2dEx::child(page(*resting, 0), "node_time_01").isVisible());
}

TEST_F(PageControlTest, DeliveryPageShowsValidityOrOrigin) {
  const EveryKeySave s = EveryKeySave::make();
  // A pointer to the saved key itself: the dates written through it are what the page reads after
  // setupKeyInfo().
  KEY_INFO* post = SynGame_GetKeyInfo(s.postGame);
  post->endcontents.log_date = {2026, 12, 27};
  post->endcontents.log_time = {23, 59, 59, 0};
  KEY_INFO* custom = SynGame_GetKeyInfo(s.silver);
  const char16_t maker[] = u"Rowan";
  for (int i = 0; i < 5; ++i) custom->custom.log_name[i] = maker[i];
  custom->custom.log_date = {2026, 3, 9};
  custom->custom.log_count = 12;
  auto control = make();
  control->setupKeyInfo(post, false);
  tovix2d::Node& validity = *control->getPages().back();
  EXPECT_EQ(text(Tovix2dEx::child(validity, "node_list_01"), "lab_number_01"), "2026/12/27 23:59まで");
  EXPECT_EQ(text(Tovix2dEx::child(validity, "node_list_01"), "lab_category"), "現在のカギの有効期間");
  EXPECT_FALSE(Tovix2dEx::child(validity, "node_list_02").isVisible());
  control->setupKeyInfo(custom, false);
  // Fetched again after the second key, as the delivery page is the last one and the control has
  // been set up anew.
  tovix2d::Node& origin = *control->getPages().back();
  tovix2d::Node& first = Tovix2dEx::child(origin, "node_list_01");
  tovix2d::Node& second = Tovix2dEx::child(origin, "node_list_02");
  tovix2d::Node& third = Tovix2dEx::child(origin, "node_list_03");
  EXPECT_FALSE(first.isVisible());
  // A custom key hides the first row, so the second moves to its height and the third follows
  // below; y grows upwards, hence the smaller value.
  EXPECT_EQ(second.getPositionY(), first.getPositionY()) << "the rows close up";
  EXPECT_LT(third.getPositionY(), second.getPositionY());
  EXPECT_EQ(text(second, "lab_number_01"), "12");
  EXPECT_EQ(text(third, "lab_name"), "Rowan");
  EXPECT_EQ(text(third, "lab_number"), "2026/03/09");
}

TEST_F(PageControlTest, SinglePageControlStartsHiddenAndDoesNotSwipe) {
  const EveryKeySave s = EveryKeySave::make();
  auto control = make(false, false, false, PageControl::Single);
  EXPECT_FALSE(control->isVisible());
  control->setupKeyInfo(SynGame_GetKeyInfo(s.postGame), false);
  // Visibility is passed on: showing or hiding the control does the same to the page view inside.
  // Being disabled is what stops swipes.
  control->setVisible(true);
  EXPECT_TRUE(control->getPageView()->getPageView()->isVisible());
  EXPECT_FALSE(control->getPageView()->getPageView()->isEnabled());
  control->setVisible(false);
  EXPECT_FALSE(control->getPageView()->getPageView()->isVisible());
}

TEST_F(PageControlTest, ExplanationByKeyTypeAndThePostGameStage) {
  const EveryKeySave s = EveryKeySave::make();
  SynGame_GetGameData()->end_contents_dungeon.stage_num = 0;  // drawn on first use
  struct Case {
    const char* what;
    unsigned uid;
    bool drawn;  // a message drawn as a grid, else the label's own text
  };
  const Case cases[] = {
      {"scenario", s.desert, false}, {"special", s.special, false}, {"network", s.network, true},
      {"custom", s.bronze, true},    {"post-game", s.postGame, true},
  };
  for (const Case& c : cases) {
    auto control = make();
    control->setupKeyInfo(SynGame_GetKeyInfo(c.uid), false);
    // This local text hides the fixture's text() helper until the loop body ends; the calls after
    // the loop use the helper again.
    auto& text = Tovix2dEx::child<tovix2d::Label>(page(*control, 0), "lab_txt");
    // A drawn message hangs below the label as a child of this name; a plain one leaves no such
    // child and sits in the label's string.
    EXPECT_EQ(text.getChildByName("node_MenuUtilsGameMessage") != nullptr, c.drawn) << c.what;
    if (!c.drawn) {
      const unsigned char* explain = KeyStatusUtil::GetStatusExplain(SynGame_GetKeyInfo(c.uid));
      ASSERT_NE(explain, nullptr) << c.what;
      EXPECT_EQ(text.getString(), Corvane::Ui::Utils::mesToUtf8(explain)) << c.what;
    }
    control->removeFromParent();
  }
  auto control = make();
  control->setupKeyInfo(SynGame_GetKeyInfo(s.postGame), false);
  tovix2d::Node& stage = Tovix2dEx::child(page(*control, 0), "node_stage");
  const int stages = SynGame_GetGameData()->end_contents_dungeon.stage_num;
  ASSERT_GE(stages, 5) << "the dungeon was drawn";
  char count[8];
  // Padded with a blank to two places, so 7 becomes " 7", just as the first stage reads " 1".
  std::snprintf(count, sizeof count, "%2d", stages);
  EXPECT_EQ(text(stage, "lab_number_left"), count);
  EXPECT_EQ(text(stage, "lab_number_right"), " 1") << "progress flag clear: the first stage";
  EXPECT_EQ(text(stage, "lab_category"), msg(23, 1));
}

// The letters a game message was drawn with, in order.
std::string drawnMessage(tovix2d::Label& label) {
  std::string out;
  tovix2d::Node* holder = label.getChildByName("node_MenuUtilsGameMessage");
  if (holder == nullptr) return out;
  for (tovix2d::Node* child : holder->getChildren()) {
    // Children that are not labels are skipped, and line breaks make no letter, which is why the
    // tests strip them from the expected text.
    if (auto* letter = dynamic_cast<tovix2d::Label*>(child)) out += letter->getString();
  }
  return out;
}

// The value macro slot at offset, up to its end code.
std::vector<unsigned char> valueMacro(int offset) {
  const unsigned char* buffer = GetMcrMesBuf() + offset;
  std::vector<unsigned char> out;
  // The end code is two bytes, so the loop stops one byte short of the slot's end to keep buffer[i
  // + 1] inside it. Without an end code the copy is kMcrSlotSize - 1 bytes.
  for (int i = 0; i + 1 < kMcrSlotSize && !(buffer[i] == 0xE3 && buffer[i + 1] == 0x1B); ++i) out.push_back(buffer[i]);
  return out;
}

TEST_F(PageControlTest, KeyInUseExplainsItsQuestWithTheProgressOrTheFreeModeLine) {
  const EveryKeySave s = EveryKeySave::make();
  ConnectFieldGameDataHooks();
  // The bronze key's quest gathers 500 gold, counted in the play status.
  const KEY_INFO* bronze = SynGame_GetKeyInfo(s.bronze);
  // Rewrites the keyword table with the given mission in row 2 and mission 0 in row 3, then
  // reloads it. Row 3 serves the post-game floor further down.
  auto secondKeywords = [](int mission) {
    romgen::SecondKeywordTblWriter second;
    romgen::SecondKeywordRow row;
    row.missionType = static_cast<unsigned>(mission);
    row.missionValue = 500;
    second.set(2, row);  // the bronze key's
    romgen::SecondKeywordRow plain;
    plain.missionType = 0;
    second.set(3, plain);
    write("Param/SecondKeywordTbl.bin", second.bytes());
    Key::ReadAllData();
  };
  ASSERT_EQ(bronze->custom.second_keyword_id, 2);
  // Gathering counts the held stones, a scout the play status.
  romgen::ItemTblWriter items(500);
  romgen::ItemRow stone;
  stone.stackLimit = 99;
  items.set(408, stone);
  write("Param/ItemTbl.bin", items.bytes());
  ASSERT_TRUE(Item_ReadItemTbl(0));
  // Four stones against a quest value of 7: the two sources differ, so the number shown tells
  // which one a mission counts.
  SynGame_AddItem(408, 4);
  ASSERT_EQ(SynGame_GetItemNum(408), 4);
  struct Progress {
    int mission;
    int progress;
  };
  // Mission 3 takes its progress from the held item 408, mission 6 from SetQuestValue(7).
  for (const Progress& c : {Progress{3, 4}, Progress{6, 7}}) {
    secondKeywords(c.mission);
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    StaticInstance::mFieldMain->mpFieldKey = std::make_unique<FieldKey>(*bronze);
    FieldKeyPlayStatus::Current().SetUse(true);
    FieldKeyPlayStatus::Current().SetQuestValue(7);
    // Clears numbers left by an earlier round, which could otherwise pass for the page's own.
    ClearMcrMesBuf();
    auto control = make();
    control->setupKeyInfo(bronze, false);
    // The slot at 32 is copied before the buffer is cleared. Writing the expected number into the
    // same slot then gives the bytes to compare with, so the encoding need not be known here.
    const std::vector<unsigned char> progress = valueMacro(32);
    ClearMcrMesBuf();
    SetMcrMesBuf_Num(c.progress, 32);
    EXPECT_EQ(progress, valueMacro(32)) << "mission " << c.mission;
    control->removeFromParent();
  }
  Item_ReleaseItemTbl();
  // From here on the bronze key has mission 5, so its line is number 5 of file 14, or 9 in free
  // mode.
  secondKeywords(5);
  const int mission = 5;
  struct Case {
    bool freeMode;
    int number;  // of message file 14
  };
  for (const Case& c : {Case{false, mission}, Case{true, 9}}) {
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    StaticInstance::mFieldMain->mpFieldKey = std::make_unique<FieldKey>(*bronze, c.freeMode);
    FieldKeyPlayStatus::Current().SetUse(true);
    FieldKeyPlayStatus::Current().SetQuestValue(7);
    ClearMcrMesBuf();
    auto control = make();
    control->setupKeyInfo(bronze, false);
    auto& text = Tovix2dEx::child<tovix2d::Label>(page(*control, 0), "lab_txt");
    std::string expected = msg(14, c.number);
    expected.erase(std::remove(expected.begin(), expected.end(), '\n'), expected.end());
    EXPECT_EQ(drawnMessage(text), expected) << "free mode " << c.freeMode;
    const std::vector<unsigned char> progress = valueMacro(32);
    ClearMcrMesBuf();
    SetMcrMesBuf_Num(7, 32);
    if (c.freeMode) {
      EXPECT_NE(progress, valueMacro(32)) << "no progress is named in free mode";
    } else {
      EXPECT_EQ(progress, valueMacro(32)) << "the quest's progress, mission " << mission;
    }
    control->removeFromParent();
  }
  // A post-game key of kind 2 in its world explains itself with its own line of file 15.
  StaticInstance::mFieldMain = std::make_unique<FieldMain>();
  StaticInstance::mFieldMain->mpFieldKey = std::make_unique<FieldKey>(*SynGame_GetKeyInfo(s.postGame));
  FieldKeyPlayStatus::Current().SetUse(true);
  {
    auto post = make();
    post->setupKeyInfo(SynGame_GetKeyInfo(s.postGame), false);
    std::string line = msg(15, 1);
    line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
    EXPECT_EQ(drawnMessage(Tovix2dEx::child<tovix2d::Label>(page(*post, 0), "lab_txt")), line);
    post->removeFromParent();
  }
  {
    // Any other floor takes the line after its second keyword's mission (0 here).
    KEY_INFO* floor = SynGame_GetKeyInfo(s.postGame);
    // Edits the saved key itself. Kind 0 makes the page go by keyword 3, whose mission is 0, and
    // the line is 0 + 1 = 1 of file 15.
    floor->endcontents.kind = 0;
    floor->endcontents.second_keyword_id = 3;
    auto post = make();
    post->setupKeyInfo(floor, false);
    std::string line = msg(15, 1);
    line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
    EXPECT_EQ(drawnMessage(Tovix2dEx::child<tovix2d::Label>(page(*post, 0), "lab_txt")), line);
    post->removeFromParent();
    // Puts kind and keyword back to 2, since floor points at the shared key and not at a copy.
    floor->endcontents.kind = 2;
    floor->endcontents.second_keyword_id = 2;
  }
  // Outside the key world the page explains the key as the door does.
  FieldKeyPlayStatus::Current().SetUse(false);
  auto control = make();
  control->setupKeyInfo(bronze, false);
  std::string door = msg(10, mission);
  door.erase(std::remove(door.begin(), door.end(), '\n'), door.end());
  EXPECT_EQ(drawnMessage(Tovix2dEx::child<tovix2d::Label>(page(*control, 0), "lab_txt")), door);
}

// The post-game key's picture follows the key world in use on every page, the item menu's too.
TEST_F(PageControlTest, PostGamePictureFollowsTheKeyWorldInUse) {
  const EveryKeySave s = EveryKeySave::make();
  // Makes img_00 to img_39, small pictures whose only use is their path: the test looks at the
  // file chosen, not its content.
  for (int area = 0; area < 40; ++area) write("Param/img_" + std::string(area < 10 ? "0" : "") + std::to_string(area) + ".png", romgen::writePng(2, 2));
  for (const char* name : {"scenario_07.png", "network_02.png"}) write(std::string("Param/") + name, romgen::writePng(2, 2));
  // Saved because the added folder must not outlive the test: TearDown deletes Param while
  // FileUtils is shared.
  const std::vector<std::string> searched = tovix2d::FileUtils::getInstance()->getSearchPaths();
  tovix2d::FileUtils::getInstance()->addSearchPath((s_root / "Param").string());
  // Uses a new control per question and returns the path of the picture on the first page, or an
  // empty string if the sprite has no texture.
  auto picture = [this](unsigned uid, bool ignoreFieldKey) {
    auto control = make();
    control->setupKeyInfo(SynGame_GetKeyInfo(uid), ignoreFieldKey);
    auto& sprite = Tovix2dEx::child<tovix2d::Sprite>(page(*control, 0), "spr_img_00");
    const std::string path = sprite.getTexture() != nullptr ? sprite.getTexture()->getPath() : "";
    control->removeFromParent();
    return path;
  };
  ConnectFieldGameDataHooks();
  const std::string outside = picture(s.postGame, true);
  EXPECT_NE(outside.find("img_00.png"), std::string::npos) << outside;
  StaticInstance::mFieldMain = std::make_unique<FieldMain>();
  StaticInstance::mFieldMain->mpFieldKey = std::make_unique<FieldKey>(*SynGame_GetKeyInfo(s.postGame));
  FieldKeyPlayStatus::Current().SetUse(true);
  FieldKeyPlayStatus::Current().SetStageCount(2);  // the middle boss's map
  const std::string inWorld = picture(s.postGame, false);
  EXPECT_NE(inWorld.find("network_02.png"), std::string::npos) << inWorld;
  // Passing true hides the key world from the play time but not from the picture, so both calls
  // agree.
  EXPECT_EQ(picture(s.postGame, true), inWorld) << "the item menu's pages";
  tovix2d::FileUtils::getInstance()->setSearchPaths(searched);
}

// A network key shows its symbol monster's size: small and large one picture, giant and huge the other.
TEST_F(PageControlTest, NetworkPictureBySymbolSize) {
  // SetUp has already loaded a table of 20 kinds; it is released so that this one can be read in
  // its place.
  EnmyKind_ReleaseEnmyKindTbl();
  romgen::EnmyKindTblWriter kinds;
  for (unsigned size = 0; size <= 4; ++size) {
    romgen::EnmyKindRow row;
    row.rank = 1;
    row.family = 1;
    row.libraryNo = size + 1;
    // sizeClass runs in threes: size 2 is stored as 6 for kind 3, and EnmyKind_GetDataSize(3) is
    // expected to give 2 back.
    row.sizeClass = size * 3;
    kinds.set(static_cast<int>(size) + 1, row);
  }
  write("Param/EnmyKindTbl.bin", kinds.bytes());
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  // Indexed by size; size 4 has no picture and gives an empty name.
  const char* const expected[] = {"network_02.png", "network_02.png", "network_01.png", "network_01.png", ""};
  KEY_INFO k = {};
  k.type = 3;
  for (int size = 0; size <= 4; ++size) {
    k.network.symbol_enemy_kind = static_cast<uint16_t>(size + 1);
    ASSERT_EQ(EnmyKind_GetDataSize(size + 1), size);
    EXPECT_EQ(Detail::keyPictureName(&k, 0, -1), expected[size]) << "size " << size;
  }
}

TEST(KeyPictureName, ByKeyTypeWorldAndMap) {
  // Without the fixture, the test clears the save data itself, before and after, so that flag 482
  // neither meets old flags nor reaches later tests.
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  SynGame_SetEvtBitFlg(482, 1);  // world 3 seen
  KEY_INFO k = {};
  // k is shared between calls, but type and id are set afresh in each. The id goes in through
  // scenario.world_id for special keys too, and the results for 10, 11 and 12 show that they read
  // it there.
  auto of = [&k](int type, int id, int area = 0, int map = -1) {
    k.type = static_cast<uint8_t>(type);
    k.scenario.world_id = static_cast<uint8_t>(id);
    return Detail::keyPictureName(&k, area, map);
  };
  EXPECT_EQ(of(1, 3), "scenario_03.png");
  // World 4 falls back to img_00 because its flag is clear, while worlds 0 and 9 name their own
  // picture without a flag.
  EXPECT_EQ(of(1, 4), "img_00.png") << "not seen yet";
  EXPECT_EQ(of(1, 0), "scenario_00.png");
  EXPECT_EQ(of(1, 9), "scenario_09.png");
  EXPECT_EQ(of(2, 0), "special_01.png");
  EXPECT_EQ(of(2, 10), "special_04.png");
  EXPECT_EQ(of(2, 11), "special_03.png");
  EXPECT_EQ(of(2, 12), "special_13.png");
  EXPECT_EQ(of(4, 0, 7), "img_07.png");
  // For type 5 the map decides first: -1 gives img_00 despite area 7, 172 and 178 lead to scenario
  // and network pictures, and map 30 falls back to the area, img_07.
  EXPECT_EQ(of(5, 0, 7, -1), "img_00.png");
  EXPECT_EQ(of(5, 0, 7, 172), "scenario_07.png");
  EXPECT_EQ(of(5, 0, 7, 178), "network_02.png");
  EXPECT_EQ(of(5, 0, 7, 30), "img_07.png");
  EXPECT_EQ(of(9, 0), "");
  EXPECT_EQ(Detail::keyPictureName(nullptr, 0, -1), "");
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
}

}  // namespace
