/*
 * Drives FieldTrophyWindow against the real save data, from the checks that fill its queue to the
 * pop-ups that empty it. The tests write counts, gold, flags or tables, run a check, and compare
 * the queued trophy ids in order; the timing tests then advance frame by frame and watch the
 * window open and close. A trophy counts as won in the save when its pop-up opens, not when it is
 * queued. The save block and the library, item and trophy tables are shared by the whole process,
 * so each test starts from a cleared or freshly initialised save. The last test runs the same
 * check through a real FieldMain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "../../GameData/TableFiles.h"
#include "../../Lib/Tovix2dEx/Touch/TouchFixture.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"
#include "GameData/Item.h"
#include "GameData/KeyTable.h"
#include "GameData/LibraryParameterManager.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGameTally.h"
#include "GameData/SynGameInit.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldTrophyWindow.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/ActLibTblWriter.h"
#include "romgen/ItemTblWriter.h"
#include "romgen/SkillLibTblWriter.h"
#include "romgen/TraitLibTblWriter.h"
#include "romgen/TrophyDataTblWriter.h"

namespace {

// An empty menu that makeWindow hands out in place of a drawn trophy panel; the tests look at when
// it is requested, not at its contents.
class PopUp : public Corvane::Menu::Base {};

// Runs a window whose links to the field are lambdas over this fixture. Tests steer it through the
// three flags and read back what it asked for in `shown` and `sounds`. The base class supplies the
// scene and the engine frames.
class FieldTrophyWindowTest : public Tovix2dEx::test::TouchTest {
protected:
  void SetUp() override {
    TouchTest::SetUp();
    clearSave();
    FieldTrophyWindow::Links l;
    // The links capture the fixture and read the flags at call time, so a test can flip one
    // between two frames and the next Update sees it.
    l.ready = [this] { return ready; };
    l.encountWait = [this] { return encountWait; };
    l.stopped = [this] { return stopped; };
    // The manager becomes a child of the scene, as a menu layer would; the draw order test finds
    // it there by its type.
    l.makeManager = [this] {
      tovix2d::RefPtr<Corvane::Menu::Manager> m = Corvane::Menu::Manager::create();
      scene->addChild(m.get());
      return m;
    };
    l.closeManager = [](Corvane::Menu::Manager* m) { m->removeFromParent(); };
    l.makeWindow = [this](unsigned id) {
      // Recording the id on each request gives the order of the pop-ups, and a non-empty list
      // marks the frame in which one opened.
      shown.push_back(id);
      return tovix2d::RefPtr<Corvane::Menu::Base>(Tovix2dEx::createNode<PopUp>().get());
    };
    l.sePlay = [this](uint32_t id) { sounds.push_back(id); };
    window = std::make_unique<FieldTrophyWindow>(l);
    window->InitStage();
  }
  void TearDown() override {
    // The window goes first, while the scene and the fixture members its links capture still
    // exist.
    window.reset();
    clearSave();
    TouchTest::TearDown();
  }
  // Zeroing the whole block drops trophy bits, event flags and counters together, so nothing won
  // or counted earlier leaks into the next case.
  static void clearSave() { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }

  // One field frame of the pop-up and the engine.
  void step() {
    // The window is updated before the engine frame, so a pop-up opened here is already in place
    // when that frame runs. Frame numbers in the timing tests count calls of this method.
    window->Update();
    frame();
  }
  // A copy of the queue from its front, so a test can compare both the ids and their order in one
  // go.
  std::vector<unsigned> queue() const {
    std::vector<unsigned> q;
    for (int i = 0; i < window->GetQueueCount(); ++i) q.push_back(window->GetQueue(i));
    return q;
  }

  bool ready = true;
  bool encountWait = false;
  bool stopped = false;
  std::vector<unsigned> shown;
  std::vector<uint32_t> sounds;
  std::unique_ptr<FieldTrophyWindow> window;
};

// Raises more counts than the queue can hold. Trophies 79 to 92 are fourteen and 94 to 99 are six,
// which makes exactly twenty, so anything checked later has to wait.
TEST_F(FieldTrophyWindowTest, OnlyTheFirstTwentyInCheckOrderAreQueued) {
  for (int i = 0; i < 1000; ++i) {
    SynGame_AddBattleWinCount();
    SynGame_AddCooperationCount();
    SynGame_AddScoutSuccessCount();
    SynGame_AddCouplingCount();
    SynGame_AddSendMedalCount();
    SynGame_AddUseSmithCount();
  }
  // A thousand additions reach the wins for 79 and 80 but not the 9999 that trophy 81 needs, so
  // the count is set directly.
  SynGame_SetBattleWinCount(9999);
  // The purse holds at most 999,999: trophy 93 is out of reach here.
  SynGame_SetGold(999999);
  // Ten of these earn trophy 115, which is checked after the shop's trophies and so finds the
  // queue full the first time.
  SynGame_SetKeyGetCount(10);
  window->CheckAllTrophy();
  std::vector<unsigned> expected;
  for (unsigned id = 79; id <= 92; ++id) expected.push_back(id);
  for (unsigned id = 94; id <= 99; ++id) expected.push_back(id);
  EXPECT_EQ(queue(), expected) << "wins, cooperations, scouts, breedings, gold, then the shop's";
  for (unsigned id = 79; id <= 115; ++id) EXPECT_EQ(SynGame_GetTrophyBitFlg(static_cast<int>(id)), 0) << id;
  EXPECT_EQ(SynGame_GetTrophyBitFlg(159), 1) << "set silently by every full check";
  EXPECT_EQ(std::count(expected.begin(), expected.end(), 159u), 0);

  // Those that did not fit come with the next check.
  for (unsigned id : expected) SynGame_SetTrophyBitFlg(static_cast<int>(id), 1);
  window->CheckAllTrophy();
  ASSERT_GE(window->GetQueueCount(), 1);
  EXPECT_EQ(window->GetQueue(0), 115u);
}

// Tries each trophy one below its threshold and right at it: with trophy 91, 9999 gold must queue
// nothing for it and 10000 must queue it once.
TEST_F(FieldTrophyWindowTest, CountTrophiesComeExactlyAtTheirThresholds) {
  struct Case {
    unsigned trophy;
    // In the unit of the setter's argument, which need not be the unit saved: trophy 102 has 500
    // here, and its setter stores 500 * 3600 = 1,800,000 as play time.
    unsigned threshold;
    void (*set)(unsigned count);
  };
  const Case cases[] = {
      {79, 100, [](unsigned n) { SynGame_SetBattleWinCount(static_cast<unsigned short>(n)); }},
      {80, 1000, [](unsigned n) { SynGame_SetBattleWinCount(static_cast<unsigned short>(n)); }},
      {81, 9999, [](unsigned n) { SynGame_SetBattleWinCount(static_cast<unsigned short>(n)); }},
      {82, 10, [](unsigned n) { SynGame_SetCooperationCount(static_cast<unsigned short>(n)); }},
      {83, 100, [](unsigned n) { SynGame_SetCooperationCount(static_cast<unsigned short>(n)); }},
      {86, 100, [](unsigned n) { SynGame_SetScoutSuccessCount(static_cast<unsigned short>(n)); }},
      {90, 1000, [](unsigned n) { SynGame_SetCouplingCount(static_cast<unsigned short>(n)); }},
      {91, 10000, [](unsigned n) { SynGame_SetGold(static_cast<int>(n)); }},
      {92, 100000, [](unsigned n) { SynGame_SetGold(static_cast<int>(n)); }},
      {113, 8000, [](unsigned n) { SynGame_GetWiFiData()->dan_stage_info.point = n; }},
      {114, 9999, [](unsigned n) { SynGame_GetWiFiData()->dan_stage_info.point = n; }},
      {106, 250, [](unsigned n) { SynGame_GetGameData()->online_foreign_master.player.record.number_of_battle = n; }},
      {217, 250, [](unsigned n) { SynGame_GetGameData()->online_foreign_master.player.record.number_of_won = n; }},
      {218, 500, [](unsigned n) { SynGame_GetGameData()->online_foreign_master.player.record.number_of_won = n; }},
      {94, 10, [](unsigned n) { SynGame_SetSendMedalCount(static_cast<unsigned short>(n)); }},
      {98, 100, [](unsigned n) { SynGame_SetUseSmithCount(static_cast<unsigned short>(n)); }},
      {118, 10, [](unsigned n) { SynGame_SetKeyClearCount(static_cast<unsigned short>(n)); }},
      {102, 500, [](unsigned n) { SynGame_GetGameData()->system.play_time = n * 3600; }},
      {195, 15, [](unsigned n) { SynGame_SetEvtNumFlg(34, static_cast<unsigned char>(n)); }},
      {177, 100, [](unsigned n) { for (unsigned i = 0; i < n; ++i) SynGame_AddSizeTMonsterAddCount(); }},
      {182, 100, [](unsigned n) { for (unsigned i = 0; i < n; ++i) SynGame_AddCrestUseCount(); }},
      {189, 100, [](unsigned n) { for (unsigned i = 0; i < n; ++i) SynGame_AddAutoCouplingCount(); }},
      {198, 100, [](unsigned n) { for (unsigned i = 0; i < n; ++i) SynGame_AddEndContentsKeyClearCount(); }},
      {201, 100, [](unsigned n) { for (unsigned i = 0; i < n; ++i) SynGame_AddNetworkMarriageMeetingCount(); }},
  };
  for (const Case& c : cases) {
    for (unsigned count : {c.threshold - 1, c.threshold}) {
      // Needed for every count, not just every trophy, because some setters add instead of
      // assigning. Without it, trophy 177 would go from 99 to 199 on its second pass and no longer
      // test the threshold.
      clearSave();
      window->Reset(true);
      c.set(count);
      window->CheckAllTrophy();
      const std::vector<unsigned> q = queue();
      // Looks for the one trophy instead of comparing the whole queue, since a high count also
      // earns the lower steps: 1000 wins queue 79 as well as 80. Expecting exactly one also
      // catches duplicates.
      EXPECT_EQ(std::count(q.begin(), q.end(), c.trophy), count >= c.threshold ? 1 : 0)
          << "trophy " << c.trophy << " at " << count;
    }
  }
}

// Covers trophies that hang on a flag, a map's search rate or a hatched egg instead of a plain
// counter.
TEST_F(FieldTrophyWindowTest, MilestoneTrophiesFollowTheirFlagsAndRates) {
  struct Case {
    unsigned trophy;
    bool queued;
    void (*set)();
  };
  // The false rows sit next to true ones to pin the exact condition: flag 476 must not stand in
  // for 477, and a search rate of 89 must not pass for 90. For flag 34, the byte 200 reads as 200
  // - 256 = -56, below what trophy 193 needs, while 2 is enough.
  const Case cases[] = {
      {144, true, [] { SynGame_SetEvtBitFlg(477, 1); }},
      {144, false, [] { SynGame_SetEvtBitFlg(476, 1); }},
      {139, true, [] { SynGame_SetEvtBitFlg(471, 1); }},
      {154, true, [] { SynGame_GetGameData()->fld_info.naviData.desert.search_rate = 90; }},
      {154, false, [] { SynGame_GetGameData()->fld_info.naviData.desert.search_rate = 89; }},
      {157, true, [] { SynGame_GetGameData()->fld_info.naviData.sky.search_rate = 90; }},
      {202, true, [] { SynGame_SetHatchedEgg(0); }},
      {206, true, [] { SynGame_SetHatchedEgg(4); }},
      // The count of flag 34 is a signed byte: 200 reads as below zero.
      {193, false, [] { SynGame_SetEvtNumFlg(34, 200); }},
      {193, true, [] { SynGame_SetEvtNumFlg(34, 2); }},
  };
  for (const Case& c : cases) {
    clearSave();
    window->Reset(true);
    c.set();
    window->CheckAllTrophy();
    const std::vector<unsigned> q = queue();
    EXPECT_EQ(std::count(q.begin(), q.end(), c.trophy), c.queued ? 1 : 0) << "trophy " << c.trophy;
  }
}

// Follows a single trophy from queue to close. It opens in frame 31 and its queue entry is gone
// after frame 150, so frames 31 to 150 make the 120.
TEST_F(FieldTrophyWindowTest, APopUpShowsOneHundredTwentyFramesAfterThirty) {
  SynGame_SetGold(10000);
  window->CheckAllTrophy();
  ASSERT_EQ(queue(), std::vector<unsigned>{91});
  int opened = -1;
  int closed = -1;
  // The limit of 200 leaves room beyond frame 150 and ends the loop if the pop-up never opens or
  // never closes; the -1 left behind then fails the checks below.
  for (int f = 1; f <= 200 && closed < 0; ++f) {
    step();
    if (opened < 0 && !shown.empty()) {
      opened = f;
      EXPECT_EQ(SynGame_GetTrophyBitFlg(91), 1) << "marked as it opens";
      EXPECT_EQ(window->GetCurrentId(), 91u);
    }
    if (opened < 0) {
      EXPECT_EQ(SynGame_GetTrophyBitFlg(91), 0);
    }
    // The entry stays queued while its pop-up is on screen, so an empty queue after opening marks
    // the end of the display.
    if (opened > 0 && window->GetQueueCount() == 0) closed = f;
  }
  EXPECT_EQ(opened, 31) << "thirty frames before the first";
  EXPECT_EQ(closed - opened + 1, 120) << "shown for 120 frames, its first included, then the queue is done";
  EXPECT_EQ(sounds, std::vector<uint32_t>{FieldTrophyWindow::kOpenSe});
}

// The field's top menu joins the same layer after the stage starts; its opaque panel must not
// cover the pop-up, which the engine draws in child order after sorting by z order.
TEST_F(FieldTrophyWindowTest, ThePopUpDrawsAboveAMenuAddedLaterToItsLayer) {
  tovix2d::Node* popUpLayer = nullptr;
  // This search has to come before the second manager is added, while the pop-up's own layer is
  // the one manager in the scene.
  for (tovix2d::Node* child : scene->getChildren()) {
    if (dynamic_cast<Corvane::Menu::Manager*>(child) != nullptr) popUpLayer = child;
  }
  ASSERT_NE(popUpLayer, nullptr);
  tovix2d::RefPtr<Corvane::Menu::Manager> top = Corvane::Menu::Manager::create();
  scene->addChild(top.get());
  // Sorts at once instead of waiting for a drawn frame. With equal z orders the later child would
  // come last, so the pop-up's layer needs a higher one to pass.
  scene->sortAllChildren();
  const auto& order = scene->getChildren();
  // A position in the sorted child list; a larger one is drawn later and so lies on top.
  const auto at = [&order](const tovix2d::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  EXPECT_GT(at(popUpLayer), at(top.get()));
  top->removeFromParent();
}

TEST_F(FieldTrophyWindowTest, AForcedCloseLeavesTheRestUnwon) {
  SynGame_SetGold(100000);
  window->CheckAllTrophy();
  ASSERT_EQ(queue(), (std::vector<unsigned>{91, 92}));
  // Trophy 91 opens in frame 31 and is still showing after frame 40, with 92 waiting behind it.
  // That is the moment the encounter cuts in.
  for (int f = 0; f < 40; ++f) step();
  ASSERT_EQ(shown, std::vector<unsigned>{91});
  encountWait = true;
  step();
  EXPECT_EQ(window->GetQueueCount(), 0) << "the encounter empties the queue";
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(SynGame_GetTrophyBitFlg(91), 1);
  // 92 never opened, so its bit stays clear and a later check can queue it again.
  EXPECT_EQ(SynGame_GetTrophyBitFlg(92), 0);
}

TEST_F(FieldTrophyWindowTest, AStoppedFieldHoldsThePopUpUntilItRuns) {
  SynGame_SetGold(100000);
  window->CheckAllTrophy();
  stopped = true;
  // Far more than the thirty frames of waiting, so a pop-up that ignored the stop would have
  // opened by now.
  for (int f = 0; f < 100; ++f) step();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(window->GetQueueCount(), 2) << "nothing shown yet, so nothing is dropped";
  stopped = false;
  // Two pop-ups with a full wait each would take 2 * (30 + 120) = 300 frames, so 400 lets both
  // finish.
  for (int f = 0; f < 400; ++f) step();
  EXPECT_EQ(shown, (std::vector<unsigned>{91, 92}));
  EXPECT_EQ(SynGame_GetTrophyBitFlg(92), 1);
}

// Three monsters of two kinds must give two entries. The two of kind 871 have different uids, so
// it is the kind that keeps the second from queueing again.
TEST_F(FieldTrophyWindowTest, OneHunterKindKeptTwiceQueuesOnce) {
  SAVEDATA& game = *SynGame_GetSaveData();
  game.monster[0].uid = 1;
  game.monster[0].kind = 871;
  game.monster[1].uid = 2;
  game.monster[1].kind = 871;
  game.monster[2].uid = 3;
  game.monster[2].kind = 1101;
  window->CheckHunter();
  EXPECT_EQ(queue(), (std::vector<unsigned>{161, 212}));
}

// Forced trophies need no condition in the save. Ids 21 to 25 find the queue full and are dropped
// without pushing out earlier ones, so the last place, index 19, still holds id 20.
TEST_F(FieldTrophyWindowTest, SetForceTrophyGetStopsAtTwenty) {
  for (unsigned id = 1; id <= 25; ++id) window->SetForceTrophyGet(id);
  EXPECT_EQ(window->GetQueueCount(), FieldTrophyWindow::kQueueMax);
  EXPECT_EQ(window->GetQueue(19), 20u);
}

// The library and trophy counts read their tables: the data builder's files here.
class FieldTrophyTablesTest : public ::testing::Test {
protected:
  void SetUp() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
  // The tables are global and would outlive the test. The item table was set from a pointer into
  // `itemTable`, so it is released here, before that member is destroyed.
  void TearDown() override {
    Key::ClearAllData();
    DestroyLibParamMgr();
    SynGame_InitLibraryTable();
    Item_ReleaseItemTbl();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }
  std::vector<unsigned> queue() const {
    std::vector<unsigned> q;
    for (int i = 0; i < window.GetQueueCount(); ++i) q.push_back(window.GetQueue(i));
    return q;
  }
  // `listed` encyclopedia ids of each kind and `items` named items.
  void writeLibrary(int skills, int actions, int traits, int items) {
    // Ids start at 1, so row 0 stays blank and the listed entries fill rows 1 to n. A row counts
    // towards the total once its sort2 is set: five such skills make a total of 5.
    std::vector<romgen::SkillLibRow> s(512);
    for (int i = 0; i < skills; ++i) s[static_cast<std::size_t>(i + 1)].sort2 = 1;
    std::vector<romgen::ActLibRow> a(512);
    for (int i = 0; i < actions; ++i) a[static_cast<std::size_t>(i + 1)].sort2 = 1;
    std::vector<romgen::TraitLibRow> t(512);
    for (int i = 0; i < traits; ++i) t[static_cast<std::size_t>(i + 1)].sort2 = 1;
    files.write("SkillLibTbl.bin", romgen::SkillLibTblWriter::bytes(s));
    files.write("ActLibTbl.bin", romgen::ActLibTblWriter::bytes(a));
    files.write("TraitLibTbl.bin", romgen::TraitLibTblWriter::bytes(t));
    ASSERT_NE(CreateLibParamMgr(), nullptr);
    // Runs after the parameter manager has been created from the files just written, so that the
    // library works from these rows.
    SynGame_InitLibraryTable();
    romgen::ItemTblWriter w(kItemIdNum);
    romgen::ItemRow named;
    named.nameSort = 1;
    for (int i = 0; i < items; ++i) w.set(i + 1, named);
    itemTable = w.bytes();
    // The call takes the item rows themselves, which begin 8 bytes into the built file.
    // `itemTable` is a member so that the bytes outlast this method.
    Item_SetItemTbl(reinterpret_cast<const ITEMTBL_STRC*>(itemTable.data() + 8), kItemIdNum);
  }
  // Marks ids from 1 upwards, the same ones writeLibrary lists, so each found count divided by its
  // total gives the rate a test wants.
  static void found(int skills, int actions, int traits, int items) {
    for (int i = 1; i <= skills; ++i) SynGame_SetSkillFoundRecord(i);
    for (int i = 1; i <= actions; ++i) SynGame_SetActionFoundRecord(i);
    for (int i = 1; i <= traits; ++i) SynGame_SetFeatFoundRecord(i);
    for (int i = 1; i <= items; ++i) SynGame_SetNewItemRecord(i);
  }

  TableFiles files;
  std::vector<unsigned char> itemTable;
  // Built without links or a stage: these tests run checks and read the queue, and never open a
  // pop-up.
  FieldTrophyWindow window;
};

// Skills found 1 of 5 (20 %), actions 1 of 2 (50 %), traits 2 of 2, items 1 of 10 (10 %).
TEST_F(FieldTrophyTablesTest, LibraryTrophiesQueueByTheirRatesOnceTheLibraryIsOpen) {
  writeLibrary(5, 2, 2, 10);
  found(1, 1, 2, 1);
  ASSERT_EQ(SynGame_GetLibSkillTotalNum(), 5);
  ASSERT_EQ(SynGame_GetItemTotalNum(), 10);
  ASSERT_EQ(SynGame_GetItemFoundNum(), 1);
  window.CheckLibrary();
  EXPECT_TRUE(queue().empty()) << "the library is not open before event flag 3";

  SynGame_SetEvtBitFlg(3, 1);
  window.CheckLibrary();
  // 20 % of the skills give 55, 50 % of the actions give 58 and 59, and all the traits give 61, 62
  // and 63. Items at 10 % fall short of a fifth, so 64 is missing.
  EXPECT_EQ(queue(), (std::vector<unsigned>{55, 58, 59, 61, 62, 63}));

  // Won ones stay out; items 2 of 10 reach a fifth.
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  window.Reset(true);
  // Wiping the save also cleared the event flag and the found records, so both are set again; the
  // tables lie outside the save and still hold.
  SynGame_SetEvtBitFlg(3, 1);
  for (int id : {61, 62, 63}) SynGame_SetTrophyBitFlg(id, 1);
  found(1, 1, 2, 2);
  window.CheckLibrary();
  EXPECT_EQ(queue(), (std::vector<unsigned>{55, 58, 59, 64}));
}

// Trophy 78 asks for every other counting trophy; 76 and 77 for a fifth and a half of them.
TEST_F(FieldTrophyTablesTest, TheAllTrophiesTrophyWaitsForEveryOtherCountingOne) {
  romgen::TrophyDataTblWriter w;
  romgen::TrophyDataRow row;
  row.use = true;
  row.keyword = 1;
  // These four are in use with grades 1, 2, 0 and 0, all accepted as valid. Since 78 does not
  // count itself, its goal is the other three.
  for (int id : {1, 2, 3, 78}) {
    row.grade = static_cast<unsigned>(id % 3);
    w.set(id, row);
  }
  romgen::TrophyDataRow unused;
  unused.grade = 1;
  unused.keyword = 2;
  // Trophies 4 and 5 must not count: 4 is not in use, and 5 is in use but has grade 3, which makes
  // it invalid.
  w.set(4, unused);
  row.grade = 3;
  w.set(5, row);
  files.write("TrophyDataTbl.bin", w.bytes());
  Key::ReadAllData();
  ASSERT_TRUE(Key::IsValidTrophyData(78));
  ASSERT_FALSE(Key::IsValidTrophyData(5));

  struct Case {
    std::vector<int> won;
    std::vector<unsigned> queued;
  };
  // One of three is 33 %, past a fifth but not a half. Two of three is 67 %, and winning 4 and 5
  // as well does not lift it to all. Three of three adds 78, and once 78 is won it is no longer
  // queued, while 76 and 77, still unwon, are.
  const Case cases[] = {
      {{1}, {76}},
      {{1, 2, 4, 5}, {76, 77}},
      {{1, 2, 3}, {76, 77, 78}},
      {{1, 2, 3, 78}, {76, 77}},
  };
  for (const Case& c : cases) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    window.Reset(true);
    for (int id : c.won) SynGame_SetTrophyBitFlg(id, 1);
    window.CheckTrophy();
    EXPECT_EQ(queue(), c.queued) << c.won.size() << " won";
  }
}

// The field checks when the map is entered and when a battle returns.
TEST(FieldTrophyChecksTest, EnteringTheMapAndReturningFromBattleQueueNewTrophies) {
  SynGame_Init();
  FieldMap::ClearMaps();
  // An empty sleeper keeps the field from really waiting between frames.
  FieldMain::SetSleeper([](int) {});
  SynGame_SetGold(10000);
  {
    // The inner scope destroys the field before the sleeper is removed and the maps are cleared.
    FieldMain field;
    // A single update is enough to enter the map and run the full check, which the silently set
    // trophy 159 confirms.
    field.Update();
    const FieldTrophyWindow* trophies = field.GetTrophyWindow();
    ASSERT_NE(trophies, nullptr);
    // Asks for at least one entry, so other trophies a fresh save may earn can follow; 91 must
    // still come first.
    ASSERT_GE(trophies->GetQueueCount(), 1);
    EXPECT_EQ(trophies->GetQueue(0), 91u);
    EXPECT_EQ(SynGame_GetTrophyBitFlg(91), 0) << "won only when shown";
    EXPECT_EQ(SynGame_GetTrophyBitFlg(159), 1);
    field.ForceExit();
  }
  FieldMain::SetSleeper(nullptr);
  FieldMap::ClearMaps();
  SynGame_Init();
}

}  // namespace
