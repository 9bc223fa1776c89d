#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "../../Lib/Tovix2dEx/Touch/TouchFixture.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameInit.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldTrophyWindow.h"
#include "Tovix2dEx/Utility.h"

namespace {

class PopUp : public Corvane::Menu::Base {};

class FieldTrophyWindowTest : public Tovix2dEx::test::TouchTest {
protected:
  void SetUp() override {
    TouchTest::SetUp();
    clearSave();
    FieldTrophyWindow::Links l;
    l.ready = [this] { return ready; };
    l.encountWait = [this] { return encountWait; };
    l.stopped = [this] { return stopped; };
    l.makeManager = [this] {
      tovix2d::RefPtr<Corvane::Menu::Manager> m = Corvane::Menu::Manager::create();
      scene->addChild(m.get());
      return m;
    };
    l.closeManager = [](Corvane::Menu::Manager* m) { m->removeFromParent(); };
    l.makeWindow = [this](unsigned id) {
      shown.push_back(id);
      return tovix2d::RefPtr<Corvane::Menu::Base>(Tovix2dEx::createNode<PopUp>().get());
    };
    l.sePlay = [this](uint32_t id) { sounds.push_back(id); };
    window = std::make_unique<FieldTrophyWindow>(l);
    window->InitStage();
  }
  void TearDown() override {
    window.reset();
    clearSave();
    TouchTest::TearDown();
  }
  static void clearSave() { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }

  // One field frame of the pop-up and the engine.
  void step() {
    window->Update();
    frame();
  }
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

TEST_F(FieldTrophyWindowTest, OnlyTheFirstTwentyInCheckOrderAreQueued) {
  for (int i = 0; i < 1000; ++i) {
    SynGame_AddBattleWinCount();
    SynGame_AddCooperationCount();
    SynGame_AddScoutSuccessCount();
    SynGame_AddCouplingCount();
    SynGame_AddSendMedalCount();
    SynGame_AddUseSmithCount();
  }
  SynGame_SetBattleWinCount(9999);
  // The purse holds at most 999,999: trophy 93 is out of reach here.
  SynGame_SetGold(999999);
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

TEST_F(FieldTrophyWindowTest, APopUpShowsOneHundredTwentyFramesAfterThirty) {
  SynGame_SetGold(10000);
  window->CheckAllTrophy();
  ASSERT_EQ(queue(), std::vector<unsigned>{91});
  int opened = -1;
  int closed = -1;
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
    if (opened > 0 && window->GetQueueCount() == 0) closed = f;
  }
  EXPECT_EQ(opened, 31) << "thirty frames before the first";
  EXPECT_EQ(closed - opened + 1, 120) << "shown for 120 frames, its first included, then the queue is done";
  EXPECT_EQ(sounds, std::vector<uint32_t>{FieldTrophyWindow::kOpenSe});
}

TEST_F(FieldTrophyWindowTest, AForcedCloseLeavesTheRestUnwon) {
  SynGame_SetGold(100000);
  window->CheckAllTrophy();
  ASSERT_EQ(queue(), (std::vector<unsigned>{91, 92}));
  for (int f = 0; f < 40; ++f) step();
  ASSERT_EQ(shown, std::vector<unsigned>{91});
  encountWait = true;
  step();
  EXPECT_EQ(window->GetQueueCount(), 0) << "the encounter empties the queue";
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(SynGame_GetTrophyBitFlg(91), 1);
  EXPECT_EQ(SynGame_GetTrophyBitFlg(92), 0);
}

TEST_F(FieldTrophyWindowTest, AStoppedFieldHoldsThePopUpUntilItRuns) {
  SynGame_SetGold(100000);
  window->CheckAllTrophy();
  stopped = true;
  for (int f = 0; f < 100; ++f) step();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(window->GetQueueCount(), 2) << "nothing shown yet, so nothing is dropped";
  stopped = false;
  for (int f = 0; f < 400; ++f) step();
  EXPECT_EQ(shown, (std::vector<unsigned>{91, 92}));
  EXPECT_EQ(SynGame_GetTrophyBitFlg(92), 1);
}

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

TEST_F(FieldTrophyWindowTest, SetForceTrophyGetStopsAtTwenty) {
  for (unsigned id = 1; id <= 25; ++id) window->SetForceTrophyGet(id);
  EXPECT_EQ(window->GetQueueCount(), FieldTrophyWindow::kQueueMax);
  EXPECT_EQ(window->GetQueue(19), 20u);
}

// The field checks when the map is entered and when a battle returns.
TEST(FieldTrophyChecksTest, EnteringTheMapAndReturningFromBattleQueueNewTrophies) {
  SynGame_Init();
  FieldMap::ClearMaps();
  FieldMain::SetSleeper([](int) {});
  SynGame_SetGold(10000);
  {
    FieldMain field;
    field.Update();
    const FieldTrophyWindow* trophies = field.GetTrophyWindow();
    ASSERT_NE(trophies, nullptr);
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
