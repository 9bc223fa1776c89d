#include "Tarno/Field/FieldMain.h"

#include <gtest/gtest.h>

#include <vector>

#include "Math/Random.h"
#include "Script/MessageWindow.h"
#include "Tarno/Field/FieldResManager.h"

namespace {

TEST(FieldMainTest, ExitValuesKeepLevelHighAndSceneLow) {
  struct Case {
    int32_t keep;
    int32_t scene;
  };
  const Case cases[] = {{3, 0}, {4, 5}, {1, -1}, {-1, -1}, {0, 21}};
  for (const Case& c : cases) {
    const FieldMain::FieldExit exit = FieldMain::MakeExit(c.keep, c.scene);
    EXPECT_EQ(FieldMain::ExitKeepLevel(exit), c.keep) << c.keep << " " << c.scene;
    EXPECT_EQ(FieldMain::ExitNextScene(exit), c.scene) << c.keep << " " << c.scene;
  }
  EXPECT_EQ(FieldMain::MakeExit(-1, -1), -1);
  EXPECT_EQ(static_cast<uint64_t>(FieldMain::MakeExit(3, 0)), 0x300000000ull);
}

TEST(FieldMainTest, StopAndHoldDepth) {
  FieldMain field;
  field.Stop(FieldMain::eSTOP_ALL);
  field.Stop(FieldMain::eSTOP_ALL);
  EXPECT_EQ(field.GetStopMode(), FieldMain::eSTOP_ALL);
  EXPECT_EQ(field.GetStopCount(), 0);
  field.Stop(FieldMain::eSTOP_HOLD);
  field.Stop(FieldMain::eSTOP_HOLD);
  EXPECT_EQ(field.GetStopCount(), 1);
  EXPECT_TRUE(field.IsStopWait());
  field.EnterHold();  // already holding: unchanged
  EXPECT_EQ(field.GetStopCount(), 1);
  field.ReleaseHold();
  EXPECT_EQ(field.GetStopMode(), FieldMain::eSTOP_NONE);
  EXPECT_EQ(field.GetStopCount(), 0);
  EXPECT_FALSE(field.IsStopWait());
  field.EnterHold();
  EXPECT_EQ(field.GetStopCount(), 1);
  field.Stop(FieldMain::eSTOP_NONE);
  EXPECT_EQ(field.GetStopCount(), 0);
}

TEST(FieldMainTest, NextRandomSkipsZeroWeights) {
  Vop::Random::SetSeed(1234);
  const float weights[] = {1.0f, 0.0f, 1.0f};
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 2000; ++i) ++seen[FieldMain::NextRandom(weights, 3)];
  EXPECT_EQ(seen[1], 0);
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[2], 0);
  const float zeros[] = {0.0f, 0.0f};
  EXPECT_EQ(FieldMain::NextRandom(zeros, 2), 0);
  // An empty table still draws once.
  const unsigned before = Vop::Random::Seed();
  EXPECT_EQ(FieldMain::NextRandom(weights, 0), 0);
  EXPECT_NE(Vop::Random::Seed(), before);
}

TEST(FieldMainTest, AMessageHoldsOnceAndItsEndReleasesTheHoldWhole) {
  FieldMain field;
  EXPECT_FALSE(field.ForceOpenMsgWindow(nullptr));  // no stage: no window
  field.Update();
  ASSERT_NE(field.GetMessageWindow(), nullptr);
  static const uint8_t kText[] = {0};
  field.Stop(FieldMain::eSTOP_HOLD);
  field.OpenMsgWindow(kText);
  EXPECT_EQ(field.GetStopCount(), 1);
  EXPECT_TRUE(field.IsMsgHold());
  EXPECT_FALSE(field.OpenNonActiveMsgWindow(kText));
  field.GetMessageWindow()->ForceClose();
  field.Update();
  EXPECT_FALSE(field.IsMsgHold());
  EXPECT_EQ(field.GetStopCount(), 0);
  EXPECT_EQ(field.GetStopMode(), FieldMain::eSTOP_NONE);
}

TEST(FieldMainTest, IsFadeEndWantsAScreen) {
  FieldMain field;
  struct Case {
    bool main;
    bool sub;
    bool ended;
  };
  // No fades exist here, so every asked screen has ended.
  for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true},
                        Case{true, true, true}}) {
    EXPECT_EQ(field.IsFadeEnd(c.main, c.sub), c.ended) << c.main << c.sub;
  }
}

TEST(FieldMainTest, AutoSaveReservations) {
  FieldMain field;
  field.setReserveAutoSave(true);
  EXPECT_TRUE(field.isReserveAutoSave());
  field.setReserveAutoSave(false);
  EXPECT_FALSE(field.isReserveAutoSave());
  field.setReserveAutoSaveContinue(false);
  EXPECT_TRUE(field.isReserveAutoSaveContinue());
}

TEST(FieldMainTest, UpdateSleepsOneMillisecondOnlyWhileTheLoaderExists) {
  std::vector<int> sleeps;
  FieldMain::SetSleeper([&sleeps](int ms) { sleeps.push_back(ms); });
  {
    FieldMain field;
    field.Update();  // the stage build makes the loader
    ASSERT_NE(field.GetBackGround(), nullptr);
    EXPECT_TRUE(field.GetBackGround()->IsStarted());
    field.Update();
    EXPECT_EQ(sleeps, (std::vector<int>{1, 1}));
    field.ForceExit();
    EXPECT_EQ(field.GetBackGround(), nullptr);
    field.Update();  // the return: no stage, no sleep
    EXPECT_EQ(sleeps.size(), 2u);
    field.Update();
    EXPECT_EQ(sleeps.size(), 3u);
  }
  FieldMain::SetSleeper(nullptr);
}

TEST(FieldMainTest, TheFirstUpdateBuildsEveryLevelInTaskOrder) {
  struct Case {
    bool topMenu;
    int32_t itemGen;
    int32_t input;
  };
  for (const Case& c : {Case{false, 6, 15}, Case{true, 7, 16}}) {
    FieldMain field;
    if (c.topMenu) field.OpenTopMenu();
    EXPECT_EQ(field.Update(), -1);
    EXPECT_EQ(field.mState, FieldMain::kStateRunning);
    EXPECT_EQ(field.GetInitLevel(), 4);
    EXPECT_EQ(field.GetTaskSlot(FieldMain::TASK_RES_MAN), 0);
    EXPECT_NE(field.GetResMan(), nullptr);
    EXPECT_EQ(field.GetTaskSlot(FieldMain::TASK_ITEM_GEN), c.itemGen) << c.topMenu;
    EXPECT_EQ(field.GetTaskSlot(FieldMain::TASK_INPUT), c.input) << c.topMenu;
    EXPECT_EQ(field.GetNaviMap() != nullptr, c.topMenu);
    EXPECT_NE(field.GetBackGround(), nullptr);
  }
}

TEST(FieldMainTest, ExitsReleaseDownToTheKeptLevel) {
  FieldMain::SetSleeper([](int) {});
  struct Case {
    int32_t keep;
    int32_t scene;
    int32_t level;     // built after the exit
    int32_t tasks;     // left in the list
    bool background;
  };
  const Case cases[] = {
      {4, 5, 4, 16, true},   // a mission result keeps everything
      {3, 0, 3, 15, true},   // a battle releases only the display
      {1, 8, 1, 15, true},   // a map change keeps the stage tasks
      {0, 2, 0, 0, false},   // a stage change
      {-1, 1, -1, 0, false},
  };
  for (const Case& c : cases) {
    FieldMain field;
    field.Update();
    FieldResManager* res = field.GetResMan();
    field.SetNextExit(FieldMain::MakeExit(c.keep, c.scene));
    field.SetSeqExit();
    EXPECT_EQ(field.Update(), c.scene) << c.keep;
    EXPECT_EQ(field.GetInitLevel(), c.level) << c.keep;
    EXPECT_EQ(field.GetTaskManager()->Size(), c.tasks) << c.keep;
    EXPECT_EQ(field.GetBackGround() != nullptr, c.background) << c.keep;
    EXPECT_EQ(field.mState, FieldMain::kStateReturn) << c.keep;
    EXPECT_EQ(field.GetNextExit(), -1) << c.keep;
    // The return rebuilds only what was released; kept tasks stay the same objects.
    EXPECT_EQ(field.Update(), -1) << c.keep;
    EXPECT_EQ(field.Update(), -1) << c.keep;
    EXPECT_EQ(field.GetInitLevel(), 4) << c.keep;
    if (c.keep >= 1) {
      EXPECT_EQ(field.GetResMan(), res) << c.keep;
    }
  }
  FieldMain::SetSleeper(nullptr);
}

TEST(FieldMainTest, AnExitWithoutSceneReturnsInTheSameUpdateAndBuildsInTheNext) {
  FieldMain field;
  field.Update();
  field.SetNextExit(FieldMain::MakeExit(1, -1));
  field.SetSeqExit();
  EXPECT_EQ(field.Update(), -1);
  EXPECT_EQ(field.mState, FieldMain::kStateBuild);
  EXPECT_EQ(field.GetInitLevel(), 1);
  EXPECT_EQ(field.Update(), -1);
  EXPECT_EQ(field.mState, FieldMain::kStateRunning);
  EXPECT_EQ(field.GetInitLevel(), 4);
}

TEST(FieldMainTest, ForceExitReleasesEverything) {
  FieldMain field;
  field.Update();
  field.Stop(FieldMain::eSTOP_HOLD);
  field.ForceExit();
  EXPECT_EQ(field.GetInitLevel(), -1);
  EXPECT_EQ(field.GetTaskManager()->Size(), 0);
  EXPECT_EQ(field.GetResMan(), nullptr);
  EXPECT_EQ(field.GetStopMode(), FieldMain::eSTOP_NONE);
  EXPECT_EQ(field.mState, FieldMain::kStateReturn);
}

TEST(FieldMainTest, APlainAutoSaveReservationLastsOneFrame) {
  FieldMain field;
  field.Update();
  field.setReserveAutoSave(true);
  field.setReserveAutoSaveContinue(true);
  field.Update();
  EXPECT_FALSE(field.isReserveAutoSave());
  EXPECT_TRUE(field.isReserveAutoSaveContinue());
}

TEST(FieldMainTest, TaskIndicesAreActiveOnlyInsideTheList) {
  FieldMain field;
  EXPECT_FALSE(field.IsTaskActive(0));
  field.GetTaskManager()->Add(std::make_unique<FieldTask>());
  EXPECT_TRUE(field.IsTaskActive(0));
  EXPECT_FALSE(field.IsTaskActive(-1));
  EXPECT_FALSE(field.IsTaskActive(1));
}

}  // namespace
