#include "Tarno/Field/FieldMain.h"

#include <gtest/gtest.h>

#include <vector>

#include "Math/Random.h"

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
    field.Update();
    EXPECT_TRUE(sleeps.empty());
    field.CreateBackGround();
    ASSERT_NE(field.GetBackGround(), nullptr);
    EXPECT_TRUE(field.GetBackGround()->IsStarted());
    field.Update();
    field.Update();
    EXPECT_EQ(sleeps, (std::vector<int>{1, 1}));
    field.ForceExit();
    EXPECT_EQ(field.GetBackGround(), nullptr);
    field.Update();
    EXPECT_EQ(sleeps.size(), 2u);
  }
  FieldMain::SetSleeper(nullptr);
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
