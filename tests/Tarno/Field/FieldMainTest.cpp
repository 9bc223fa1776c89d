#include "Tarno/Field/FieldMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../../Script/EventFiles.h"
#include "App/StaticInstance.h"
#include "Base/CallRecorder.h"
#include "Script/sScript.h"
#include "romgen/EventScriptCompiler.h"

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
  // A pending exit with a keep level holds the continuing save back.
  field.SetNextExit(FieldMain::MakeExit(1, -1));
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

namespace {

// The frame's steps, as the stand-ins recorded them.
std::vector<std::string> frameSteps() {
  std::vector<std::string> steps;
  for (const std::string& call : Vop::CallRecorder::calls()) {
    if (call.rfind("frame: ", 0) == 0) steps.push_back(call.substr(7));
  }
  return steps;
}

class FieldFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    StaticInstance::mScript.reset();
    Vop::CallRecorder::start();
  }
  void TearDown() override {
    Vop::CallRecorder::stop();
    StaticInstance::mScript.reset();
  }
  void writeFieldScript(const std::string& source) {
    files.write("Field/m02.e", romgen::compileEventScript(source, "m02"));
    StaticInstance::mScript = std::make_unique<sScript>();
    ASSERT_TRUE(StaticInstance::mScript->ReadData("m02"));
  }
  EventFiles files;
};

TEST_F(FieldFrameTest, TheRunningFrameRunsItsStepsInOrderAndTheFirstFrameSkipsInput) {
  FieldMain field;
  field.Update();
  const std::vector<std::string> first = frameSteps();
  EXPECT_EQ(std::count(first.begin(), first.end(), "input"), 0) << "no input update on the first frame";
  Vop::CallRecorder::clear();
  field.mEnvFogs = {7};
  field.Update();
  const std::vector<std::string> expected = {
      "effects fog", "toramana", "stealth", "no entry reset", "clothes", "input", "map",
      "monster gen", "gimmick gen", "scheme man", "extra gen", "master gen", "path action", "object man",
      "tera man", "item man", "camera", "trophy window", "meteor stream", "key process", "message window",
      "map shadow", "res preload", "shadow camera", "bgm", "fade"};
  EXPECT_EQ(frameSteps(), expected);
  EXPECT_EQ(first.front(), "effects no fog") << "an environment without fogs gives the effects none";
  EXPECT_EQ(field.GetPlayCount(), 2);
}

TEST_F(FieldFrameTest, FirstFogOfAnEmptyEnvironmentIsNone) {
  const std::vector<int32_t> none;
  const std::vector<int32_t> two = {4, 5};
  EXPECT_EQ(FieldMain::FirstFog(none), nullptr);
  ASSERT_NE(FieldMain::FirstFog(two), nullptr);
  EXPECT_EQ(*FieldMain::FirstFog(two), 4);
}

TEST_F(FieldFrameTest, TheFirstFramesWaitForTheStartOperateBlock) {
  writeFieldScript("block 139\n Wait 3\n End\n");
  FieldMain field;
  field.GetInput()->SetInputState(5);
  field.Update();
  EXPECT_EQ(field.mState, FieldMain::kStateFirst);
  EXPECT_TRUE(StaticInstance::mScript->IsRunning());
  EXPECT_EQ(field.GetInput()->GetInputState(), 5);
  EXPECT_EQ(field.GetStopCount(), 0) << "the script's hold ends with the frame";
  int frames = 1;
  while (field.mState == FieldMain::kStateFirst && frames < 10) {
    field.Update();
    ++frames;
  }
  EXPECT_EQ(field.mState, FieldMain::kStateRunning);
  EXPECT_EQ(field.GetInput()->GetInputState(), 0);
  EXPECT_GT(frames, 2);
  EXPECT_LT(frames, 10);
}

TEST_F(FieldFrameTest, ABuildBlockThatNeverEndsIsStoppedAfterTheBound) {
  writeFieldScript("block 143\nspin:\n Wait 1\n Jmp spin\n End\n");
  FieldMain field;
  field.Update();
  EXPECT_FALSE(StaticInstance::mScript->IsRunning()) << "the new-area block was stopped";
  EXPECT_EQ(field.mState, FieldMain::kStateRunning) << "no start-operate block: running at once";
  EXPECT_EQ(field.GetInitLevel(), 4);
}

TEST_F(FieldFrameTest, AReservedAutoSaveWaitsForNoScriptAndNoPendingExit) {
  writeFieldScript("block 139\n Wait 2\n End\n");
  FieldMain field;
  field.Update();
  field.setReserveAutoSave(true);
  field.setReserveAutoSaveContinue(false);
  Vop::CallRecorder::clear();
  field.Update();
  std::vector<std::string> steps = frameSteps();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "auto save"), 0) << "a script runs";
  EXPECT_FALSE(field.isReserveAutoSave());
  EXPECT_TRUE(field.isReserveAutoSaveContinue());
  field.SetNextExit(FieldMain::MakeExit(1, -1));
  for (int i = 0; i < 5 && StaticInstance::mScript->IsRunning(); ++i) field.Update();
  field.Update();
  EXPECT_TRUE(field.isReserveAutoSaveContinue()) << "an exit with a keep level is pending";
  field.SetNextExit(-1);
  Vop::CallRecorder::clear();
  field.Update();
  steps = frameSteps();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "auto save"), 1);
  EXPECT_FALSE(field.isReserveAutoSaveContinue());
}

TEST_F(FieldFrameTest, TheNavigationPauseKeepsThePartsPausedAfterAStopEnds) {
  struct Case {
    const char* what;
    std::function<void(FieldMain&)> act;
    const char* recorded;  // the last pause call, or none
    int32_t stopMode;
  };
  const Case cases[] = {
      {"navi pause", [](FieldMain& f) { f.Pause_navi(true); }, "pause parts", FieldMain::eSTOP_NONE},
      {"full stop", [](FieldMain& f) { f.Stop(FieldMain::eSTOP_ALL); }, "pause parts", FieldMain::eSTOP_ALL},
      {"release keeps the navi pause", [](FieldMain& f) { f.ReleaseHold(); }, "pause parts", FieldMain::eSTOP_NONE},
      {"navi pause ends", [](FieldMain& f) { f.Pause_navi(false); }, "resume parts", FieldMain::eSTOP_NONE},
      {"screenshot", [](FieldMain& f) { f.ScreenShotMode(0); }, "pause parts", FieldMain::eSTOP_ALL},
      {"screenshot again", [](FieldMain& f) { f.ScreenShotMode(0); }, nullptr, FieldMain::eSTOP_ALL},
      {"screenshot released", [](FieldMain& f) { f.ReleaseHold(); }, "resume parts", FieldMain::eSTOP_NONE},
      {"pause", [](FieldMain& f) { f.Pause(true); }, "pause parts", FieldMain::eSTOP_ALL},
      {"pause update", [](FieldMain& f) { f.Pause_update(); }, "pause parts", FieldMain::eSTOP_ALL},
      {"unpause", [](FieldMain& f) { f.Pause(false); }, "resume parts", FieldMain::eSTOP_NONE},
  };
  FieldMain field;
  for (const Case& c : cases) {
    Vop::CallRecorder::clear();
    c.act(field);
    const std::vector<std::string> steps = frameSteps();
    if (c.recorded == nullptr) {
      EXPECT_TRUE(steps.empty()) << c.what;
    } else {
      ASSERT_FALSE(steps.empty()) << c.what;
      EXPECT_EQ(steps.back(), c.recorded) << c.what;
    }
    EXPECT_EQ(field.GetStopMode(), c.stopMode) << c.what;
  }
  EXPECT_EQ(field.GetScreenShotMode(), -1);
  EXPECT_FALSE(field.IsPause_navi());
}

TEST_F(FieldFrameTest, TheReturnPlacesThePlayerByTheSceneItCameFrom) {
  struct Case {
    int32_t scene;
    int32_t posKind;
  };
  const Case cases[] = {{12, 2}, {14, 2}, {18, 2}, {21, 2}, {4, 2}, {17, 2}, {23, 2}, {0, 0}, {7, 0}};
  for (const Case& c : cases) {
    FieldMain field;
    field.Update();
    field.SetNextScene(c.scene);
    field.SetNextExit(FieldMain::MakeExit(1, -1));
    field.SetSeqExit();
    field.Update();
    field.Update();
    EXPECT_EQ(field.GetMapInit().posKind, c.posKind) << c.scene;
    EXPECT_EQ(field.GetInitLevel(), 4) << c.scene;
  }
}

}  // namespace
