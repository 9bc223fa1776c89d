/*
 * Drives a FieldMain through its life frame by frame and checks what each frame leaves behind. A
 * test fills the records for the next stage and map, lets Update build the levels, then asks for
 * an exit with a keep level and a scene. The exit releases what lies above the kept level, the
 * return applies the battle's or scene's result, and the build makes the released levels again.
 * Much of the state is global, such as the script, the managers, the event flags and the finish
 * mode, so fixtures and small guard objects reset it around the tests.
 */
#include "Corvane/Common/GameFade.h"
#include "Corvane/System/FadeManager.h"
#include "Tarno/Field/FieldMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "../../Corvane/System/RunningScreenFixture.h"
#include "../../Script/EventFiles.h"
#include "../../BoxModel.h"
#include "../../TestPaths.h"
#include "../../SoundKit.h"
#include "App/StaticInstance.h"
#include "Resource/Manager.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Script/ScriptProcessor.h"
#include "Script/sScript.h"
#include "romgen/EventScriptCompiler.h"
#include "romgen/FieldMonsterParamWriter.h"
#include "romgen/EnemyPartyTblWriter.h"
#include "romgen/FloorTableWriter.h"
#include "Tarno/Field/FieldSubWarp.h"
#include "Tovix2dEx/Animate3D.h"
#include "romgen/SceneFileWriter.h"
#include "romgen/SpriteSheetWriter.h"

#include "Battle/BtlDlvr.h"
#include "Battle/BtlFin.h"
#include "GameData/EnemyParty.h"
#include "GameData/BackupOperator.h"
#include "GameData/PlayerRecords.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameInit.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameNameCheck.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGamePlayer.h"
#include "Math/Random.h"
#include "Mobile/ModelBasic.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Script/MessageWindow.h"
#include "Corvane/EndContents/EndContents.h"
#include "Corvane/Field/EndContentsKeyCalculator.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "OldMenu/MenuBase.h"
#include "OldMenu/MenuTextInputMediator.h"
#include "Tarno/Field/FieldExtraGenerator.h"
#include "Tarno/Field/FieldFrameTrace.h"
#include "Tarno/Field/FieldForeignMasterGenerator.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "Tarno/Field/FieldKeyProcess.h"
#include "Tarno/Field/FieldMeteorStream.h"
#include "Battle/BtlDat.h"
#include "Tarno/Field/FieldMonsterEncounter.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldMonsterHitParam.h"
#include "Tarno/Field/FieldNpcData.h"
#include "Tarno/Field/FieldSchemeManager.h"
#include "Tarno/Field/FieldTeraManager.h"
#include "Tarno/Field/FieldTrophyWindow.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldPlace.h"
#include "Mobile/MathMatrix.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldGraphicsEnv.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldPlayer.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldEffectManager.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldItemManager.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldSound.h"
#include "Graphics/BlurManager.h"
#include "Graphics/DofManager.h"
#include "Graphics/GfxRenderRoot.h"
#include "Graphics/ShadowMapManager.h"
#include "Graphics/ShadowCamera.h"
#include "Graphics/EffectHandle.h"
#include "Tovix2dEx/ShadowMapping.h"
#include "Script/FloatingWindow.h"

namespace {

// The point with one axis (0 x, 1 y, 2 z) replaced.
Vop::Mobile::Vector3 withAxis(Vop::Mobile::Vector3 v, int axis, float value) {
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
  // The vector came in by value, so the caller's point is unchanged. The conditional above picks a
  // member to assign to; an axis other than 0 or 1 writes z.
  return v;
}

TEST(FieldMainTest, ExitValuesKeepLevelHighAndSceneLow) {
  struct Case {
    int32_t keep;
    int32_t scene;
  };
  // The keep level sits in the upper 32 bits and the scene in the lower. (3, 0) is 0x300000000.
  // (1, -1) has to become 0x1FFFFFFFF: if the sign of the scene spread upwards, the keep level
  // would read -1. With both at -1 the value is -1, which also means that no exit is pending.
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
  // A hold does not nest. Two requests count as one, so a single ReleaseHold ends it for whoever
  // else asked. Going from a full stop to a hold raises the count from 0 to 1, since the full stop
  // itself is not counted.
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
  // The fixed seed makes the 2000 draws the same in each run. With weights 1, 0, 1 the middle
  // index has no share and must not come up, while both outer ones must.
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
  // The hold is taken before the message opens, and the message adds none of its own: the count
  // stays 1. When the window is closed the next Update drops the hold completely, including the
  // one asked for here.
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

// The 3D fade goes with the main screen; without screens a fade-out touches nothing.
TEST(FieldMainTest, TheFieldFadesByScreen) {
  StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
  // The guard's destructor drops the fade manager even when an ASSERT returns early. It is
  // declared before the field, so the field is destroyed first and still finds the manager while
  // it goes.
  struct Gone {
    ~Gone() { StaticInstance::m_fade_manager.reset(); }
  } gone;
  Corvane::Common::GameFade* main = StaticInstance::GetGameFadeMain();
  Corvane::Common::GameFade* sub = StaticInstance::GetGameFadeSub();
  Corvane::Common::GameFade* main3d = StaticInstance::GetGameFadeMain3D();
  ASSERT_TRUE(main != nullptr && sub != nullptr && main3d != nullptr);
  FieldMain field;
  field.FadeOut(0x000000FFu, false);
  EXPECT_TRUE(main->isEnd() && sub->isEnd() && main3d->isEnd()) << "a fade-out without screens";
  field.FadeIn(false);
  EXPECT_TRUE(main->isEnd() && sub->isEnd()) << "a fade-in without screens";
  EXPECT_FALSE(main3d->isEnd()) << "the 3D fade fades in always";
  // The main fade has ended by now, but the 3D fade has just started, and the main screen counts
  // as ended only when both have. The sub screen has no such partner and answers true at the same
  // moment.
  EXPECT_FALSE(field.IsFadeEnd(true, false)) << "the main screen waits for its 3D fade";
  EXPECT_TRUE(field.IsFadeEnd(false, true));
  EXPECT_FALSE(field.IsFadeEnd(true, true));
  field.FadeOut(0x000000FFu, true);
  EXPECT_FALSE(main->isEnd());
  EXPECT_FALSE(sub->isEnd());
}

TEST(FieldMainTest, AutoSaveReservations) {
  FieldMain field;
  field.setReserveAutoSave(true);
  EXPECT_TRUE(field.isReserveAutoSave());
  field.setReserveAutoSave(false);
  EXPECT_FALSE(field.isReserveAutoSave());
  // The argument is not the new state: after a call with false the continuing reservation is on. A
  // caller cannot cancel the reservation this way.
  field.setReserveAutoSaveContinue(false);
  EXPECT_TRUE(field.isReserveAutoSaveContinue());
}

TEST(FieldMainTest, UpdateSleepsOneMillisecondOnlyWhileTheLoaderExists) {
  std::vector<int> sleeps;
  // The function refers to the local list, and the sleeper is static. It has to be taken back
  // before the list goes out of scope, and the inner block ends the field before that.
  FieldMain::SetSleeper([&sleeps](int ms) { sleeps.push_back(ms); });
  {
    FieldMain field;
    field.Update();  // the stage build makes the loader
    ASSERT_NE(field.GetBackGround(), nullptr);
    EXPECT_TRUE(field.GetBackGround()->IsStarted());
    field.Update();
    // Two frames, two sleeps of 1 ms: the first frame sleeps too, because its own build made the
    // loader. After ForceExit the return frame has no loader and adds none, and the following
    // build brings the third.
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
  // The open top menu adds the navigation map to the task list, which moves the later tasks by
  // one: the item generator from 6 to 7, the input from 15 to 16. Places in the list are therefore
  // not fixed, and code has to ask GetTaskSlot.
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
  // A full field has 16 tasks. Keeping level 3 drops one of them, and the count stays 15 down to
  // level 1, since the stage's own tasks live until the stage goes. Keeping 0 or -1 empties the
  // list and takes the loader with it.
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
    // The exit is used up by the frame that leaves with it. If it stayed set, the return and the
    // build would still see a pending exit.
    EXPECT_EQ(field.GetNextExit(), -1) << c.keep;
    // The return rebuilds only what was released; kept tasks stay the same objects.
    EXPECT_EQ(field.Update(), -1) << c.keep;
    EXPECT_EQ(field.Update(), -1) << c.keep;
    EXPECT_EQ(field.GetInitLevel(), 4) << c.keep;
    // Only an exit that keeps the stage can be checked by address. Below level 1 the resource
    // manager is destroyed and made again, and a new object may or may not land at the old
    // address.
    if (c.keep >= 1) {
      EXPECT_EQ(field.GetResMan(), res) << c.keep;
    }
  }
  FieldMain::SetSleeper(nullptr);
}

TEST(FieldMainTest, AnExitWithoutSceneReturnsInTheSameUpdateAndBuildsInTheNext) {
  FieldMain field;
  field.Update();
  // With scene -1 no other scene runs in between, so one Update does both the exit and the return
  // and stops at the build state. An exit with a scene takes one frame more, since its return
  // waits for the next Update.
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
  // The text input is a global object made while the field runs. ForceExit has to end it as well,
  // since no later frame of this field would.
  ASSERT_NE(CreateMenuTextInputMediator(), nullptr);
  field.ForceExit();
  EXPECT_EQ(GetMenuTextInputMediator(), nullptr) << "the text input the field started ends with it";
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
  // One task is added by hand to a field that was not built, so the list has exactly one place: 0
  // is inside, while -1 and 1 are the nearest indices outside.
  field.GetTaskManager()->Add(std::make_unique<FieldTask>());
  EXPECT_TRUE(field.IsTaskActive(0));
  EXPECT_FALSE(field.IsTaskActive(-1));
  EXPECT_FALSE(field.IsTaskActive(1));
}

}  // namespace

namespace {

// The frame's steps since the last clear, in order.
std::vector<std::string>& stepLog() {
  // One list serves all tests of the process, because the trace listener is a plain function
  // without an object of its own. Tests clear it before the frame they want to look at.
  static std::vector<std::string> steps;
  return steps;
}
// The step arrives as a view, so its text is copied into the list; the view need not stay good
// after the call.
void recordStep(std::string_view step, void*) { stepLog().emplace_back(step); }
std::vector<std::string> frameSteps() { return stepLog(); }
void clearSteps() { stepLog().clear(); }

// Counts the saves the field starts instead of writing them.
class CountingAutoSave : public Corvane::Menu::SaveLoad::AutoSave {
public:
  void run(bool noWrite, float displaySeconds, bool force, bool exportField) override {
    ++runs;
    // Once a request differs from the expected arguments, plain stays false for good. A test can
    // look at it after several saves and still catch an odd one in the middle.
    plain = plain && !noWrite && displaySeconds == 0.0f && !force && exportField;
  }
  int runs = 0;
  bool plain = true;  // every request as the field's reserved save asks it
};

// The graphics environment of the field's area, made when the test data gave it none.
FieldGraphicsEnv& areaEnv(FieldMain& field) {
  FieldEnvironment* env = field.GetMap()->GetEnvironment();
  // The environment is made only when the area has none, so a second call hands back the same one
  // with the fogs already given to it. The map must be built before this is used.
  if (env->GetGraphicsEnv() == nullptr) env->CreateGraphicsEnv(nullptr, nullptr, 1, nullptr);
  return *env->GetGraphicsEnv();
}

class FieldFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    StaticInstance::mScript.reset();
    auto save = std::make_unique<CountingAutoSave>();
    // The save object belongs to StaticInstance; this pointer only looks at it and is dead once
    // TearDown has reset the owner.
    saves = save.get();
    StaticInstance::s_auto_save = std::move(save);
    clearSteps();
    FieldFrameTrace::SetListener(recordStep, nullptr);
  }
  void TearDown() override {
    FieldFrameTrace::SetListener(nullptr, nullptr);
    clearSteps();
    StaticInstance::s_auto_save.reset();
    StaticInstance::mScript.reset();
  }
  CountingAutoSave* saves = nullptr;
  // Also the script of every map without its own, since each map build reads its map's script.
  void writeFieldScript(const std::string& source) {
    files.write("Field/m02.e", romgen::compileEventScript(source, "m02"));
    files.write("Field/DEFAULT.e", romgen::compileEventScript(source, "DEFAULT"));
    // The files must be written before ReadData, and a new script object drops whatever an earlier
    // script in the same test was running.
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
  clearSteps();
  // The area gets a fog between the two frames, so the second frame's first step reads "effects
  // fog" where the first frame had "effects no fog".
  areaEnv(field).CreateFog(Vop::Mobile::Base::FogBase::create(nullptr, 0), nullptr);
  field.Update();
  const std::vector<std::string> expected = {
      "effects fog", "toramana", "no entry reset", "clothes", "map",
      "monster gen", "gimmick gen", "scheme man", "extra gen", "master gen", "path action", "object man",
      "tera man", "trophy window", "meteor stream", "key process", "message window",
      "map shadow", "res preload", "shadow camera", "fade"};
  EXPECT_EQ(frameSteps(), expected);
  // The fade-in wait of the first frame also plays the player's move into the area.
  std::vector<std::string> frame;
  for (const std::string& s : first)
    if (s.rfind("player area move", 0) != 0) frame.push_back(s);
  ASSERT_GE(frame.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(frame.begin(), frame.begin() + 3),
            (std::vector<std::string>{"effects no fog", "toramana", "no entry reset"}))
      << "an environment without fogs gives the effects none";
  EXPECT_EQ(field.GetPlayCount(), 2);
}

// An NPC that counts what the object manager asks of it.
class CountingNpc : public FieldNpc {
public:
  void update() override { ++updates; }
  void updateAlpha() override { ++alphas; }
  // Each call is kept with its argument, so a test can check both how often and in what order the
  // field paused its objects.
  void pause(bool on) override { pauses.push_back(on); }
  int updates = 0, alphas = 0;
  std::vector<bool> pauses;
};

TEST_F(FieldFrameTest, TheObjectManagerRunsInTheRunningFrameAndPausesWithTheParts) {
  FieldMain field;
  field.Update();
  ASSERT_NE(field.GetObjMan(), nullptr);
  auto owned = std::make_unique<CountingNpc>();
  CountingNpc* npc = owned.get();
  npc->setActive(true);
  field.GetObjMan()->AddNpc(std::move(owned));
  field.Update();
  EXPECT_EQ(npc->updates, 1);
  EXPECT_EQ(npc->alphas, 1);
  field.Stop(FieldMain::eSTOP_ALL);
  field.Update();
  EXPECT_EQ(npc->updates, 1) << "a stopped field's objects stand still";
  EXPECT_EQ(npc->alphas, 1);
  field.ReleaseHold();
  field.Pause_navi(true);
  field.Update();
  EXPECT_EQ(npc->updates, 1) << "nor while the navigation map holds the field";
  field.Pause_navi(false);
  field.Update();
  EXPECT_EQ(npc->updates, 2);
  // Four calls for four changes: the full stop pauses, ReleaseHold resumes, the navigation pause
  // pauses and its end resumes. The updates rise only in the frame before the stop and in the last
  // one, which gives 2.
  EXPECT_EQ(npc->pauses, (std::vector<bool>{true, false, true, false}));
}

// A group whose one member counts its steps and whose foot step lands in the shared buffer.
class SteppingGroup : public FieldMonsterGroup {
public:
  int steps = 0;
  std::unique_ptr<FieldMonster> carrier;
  void update() override {
    ++steps;
    // Each update leaves a foot step in the buffer that all monsters share. The field has to play
    // and empty that buffer once a frame, or old steps would pile up.
    FieldMonster::SetMonsterSE(7, 0.5f, 0.0f);
  }
};

TEST_F(FieldFrameTest, MonstersReachTheStagesPartsAndTheirStepsPlayOnceAFrame) {
  FieldMonster tamed(0);  // outlives the field, which keeps it
  FieldMain field;
  field.Update();
  ASSERT_NE(field.GetObjMan(), nullptr);
  // These links are static and point at the parts of the field built last. With two fields alive,
  // monsters would see only the parts of one.
  EXPECT_EQ(FieldMonster::links().objects, field.GetObjMan());
  EXPECT_EQ(FieldMonster::links().generator, field.GetMonsterGen());
  EXPECT_EQ(FieldMonster::links().items, field.GetItemGen());
  ASSERT_TRUE(FieldMonster::services().tamedMonster);
  FieldMonster::services().setTamedMonster(&tamed);
  EXPECT_EQ(field.GetTamedFieldMonster(), &tamed);
  EXPECT_FALSE(FieldMonster::services().sceneChangePending());

  auto owned = std::make_unique<SteppingGroup>();
  SteppingGroup* group = owned.get();
  field.GetObjMan()->AddMonsterGroup(std::move(owned));
  field.Update();
  EXPECT_EQ(group->steps, 1);
  EXPECT_EQ(FieldMonster::sSeBuf[0].se, 0u) << "the frame's steps were played and the buffer emptied";

  // A monster carrying an item goes with the stage after the item generator: it must not reach it.
  group->carrier = std::make_unique<FieldMonster>(0);
  group->carrier->CreateShoulderItem();
  EXPECT_GE(group->carrier->mShoulderItemIdx, 0);
}

TEST_F(FieldFrameTest, TheGeneratorServesTheBattleHandOverTheItemPointsAndTheMasters) {
  FieldMain field;
  field.Update();
  FieldMonsterGenerator* gen = field.GetMonsterGen();
  ASSERT_NE(gen, nullptr);

  // A fought group leaves by its delete sequence when the battle starts.
  FieldMonsterGroup group;
  // The state is set by hand, because only an active group is of interest here. The hand-over
  // keeps a pointer to the group, so the group has to live until EraseMonsterGroup has run.
  group.mState = FieldMonsterGroup::STATE_ACTIVE;
  field.GetBattleDlvr().AddEraseMnsGroup(&group);
  field.GetBattleDlvr().EraseMonsterGroup();
  EXPECT_EQ(group.mState, FieldMonsterGroup::STATE_DELETE);

  // A touched monster's encounter hands its party and its group to the field's hand-over.
  const FieldMonsterEncounter::Services& encounter = FieldMonsterEncounter::services();
  ASSERT_TRUE(encounter.setParty && encounter.eraseGroup && encounter.battleDlvr && encounter.closeMessage);
  EXPECT_EQ(encounter.battleDlvr(), &field.GetBattleDlvr());
  // The party fills the enemy places and leaves the standby places at -1. A battle type of 0 marks
  // the plain encounter, unlike the 9 of a master's key duel.
  encounter.setParty(FieldMonsterEncounter::PARTY_NORMAL, BTLDAT_PARTY{{9, 8, -1, -1}});
  EXPECT_EQ(field.GetBattleDlvr().mEnmyParty[1], 8);
  EXPECT_EQ(field.GetBattleDlvr().mEnmyStandby[0], -1);
  EXPECT_EQ(field.GetBattleDlvr().mBtlType, 0);
  FieldMonsterGroup met;
  met.mState = FieldMonsterGroup::STATE_ACTIVE;
  encounter.eraseGroup(&met);
  field.GetBattleDlvr().EraseMonsterGroup();
  EXPECT_EQ(met.mState, FieldMonsterGroup::STATE_DELETE);

  // The circle a master keeps free of monsters is the generator's, and goes with the master.
  ASSERT_NE(field.GetMasterGen(), nullptr);
  FieldForeignMasterGenerator::Context& masters = field.GetMasterGen()->GetContext();
  ASSERT_TRUE(masters.addProhibitedArea && masters.eraseProhibitedArea && masters.readEnemyParams);
  const Vop::Mobile::Vector3 at(300.0f, 0.0f, -40.0f);
  const int circle = masters.addProhibitedArea(at, 200.0f);
  ASSERT_GE(circle, 0);
  // The circle is flat. The point lies 159 + 40 = 199 units from the centre along z, just inside
  // the 200, and its height of 50 does not count: with it the distance would be about 205 and the
  // answer false.
  EXPECT_TRUE(gen->IsPlacedInProhibitedArea(Vop::Mobile::Vector3(300.0f, 50.0f, 159.0f)));
  masters.eraseProhibitedArea(circle);
  EXPECT_FALSE(gen->IsPlacedInProhibitedArea(at));
  // Leaving an area lets go of the figures the masters and their talks loaded.
  ASSERT_TRUE(masters.releaseNpcs);
  ASSERT_NE(field.GetResMan(), nullptr);
  // A figure is loaded first, so the -1 after releaseNpcs shows a release and not merely an empty
  // place.
  ASSERT_TRUE(field.GetResMan()->LoadSubPlayer(5));
  masters.releaseNpcs();
  EXPECT_EQ(field.GetResMan()->GetSubPlayerId(), -1);

  // Monster-item points ask the generator's encounter data for the kind's single monster.
  ASSERT_NE(field.GetItemGen(), nullptr);
  const FieldItemGenerator::Links& items = field.GetItemGen()->GetLinks();
  ASSERT_TRUE(items.addItemMonster && items.encountKeyGroupId);
  EXPECT_EQ(items.encountKeyGroupId(200), gen->GetEncountKeyGroupID(200));
}

// The key-world list marks its boss on the navigation map and finds its goal with the field's
// goal index; the mark outlives the map's unloads.
// The monsters ask the field's key world whether shocks drop nothing (a meet-again key) and
// whether a dance is the quest's; outside a custom or end-contents key no dance is.
TEST_F(FieldFrameTest, MonstersAskTheKeyWorldForMeetAgainAndTheDanceQuest) {
  FieldMain field;
  field.Update();
  const FieldMonster::Services& s = FieldMonster::services();
  ASSERT_TRUE(s.keyMeetAgain && s.danceQuest);
  EXPECT_FALSE(s.keyMeetAgain()) << "no key world";
  EXPECT_FALSE(s.danceQuest());
  struct Case {
    int type, special;
    bool meetAgain;
  };
  // Only a key of type 2 with special id 3 or 11 answers true. Special id 1 of the same type and a
  // key of type 3 answer false, so both the type and the id are looked at.
  for (const Case& c : {Case{2, 3, true}, Case{2, 11, true}, Case{2, 1, false}, Case{3, 0, false}}) {
    KEY_INFO info;
    std::memset(&info, 0, sizeof(info));
    info.uid = 1;
    info.type = static_cast<decltype(info.type)>(c.type);
    info.special.special_key_id = static_cast<decltype(info.special.special_key_id)>(c.special);
    // The key is swapped under a running field without a rebuild. The services must therefore ask
    // the field for its present key on each call and not remember the one they saw first.
    field.mpFieldKey = std::make_unique<FieldKey>(info);
    EXPECT_EQ(s.keyMeetAgain(), c.meetAgain) << c.type << "/" << c.special;
    EXPECT_FALSE(s.danceQuest()) << "not a custom or end-contents key";
  }
  field.mpFieldKey.reset();
}

TEST_F(FieldFrameTest, TheKeyWorldListReachesTheNavigationMapsBossMarkAndTheGoalIndex) {
  FieldMain field;
  // The top menu has to be opened before the first Update, since the build makes the navigation
  // map only then. Without it GetNaviMap is null and the boss mark has nowhere to go.
  field.OpenTopMenu();
  field.Update();
  FieldMonsterGenerator* gen = field.GetMonsterGen();
  auto* navi = dynamic_cast<FieldNaviMap*>(field.GetNaviMap());
  ASSERT_NE(gen, nullptr);
  ASSERT_NE(navi, nullptr);
  const FieldMonsterGenerator::Field& f = gen->GetField();
  ASSERT_TRUE(f.setBossPos && f.goalDivisor);

  EXPECT_FALSE(navi->GetBossPos().has_value());
  Vop::Mobile::Vector3 boss(120.0f, 4.0f, -360.0f);
  f.setBossPos(&boss);
  boss.x = 0.0f;  // a copy is kept
  ASSERT_TRUE(navi->GetBossPos().has_value());
  EXPECT_FLOAT_EQ(navi->GetBossPos()->x, 120.0f);
  EXPECT_FLOAT_EQ(navi->GetBossPos()->z, -360.0f);
  // Unload throws away the map's picture but not the mark. Only setBossPos with a null pointer
  // clears it, so whoever sets a mark also has to take it away.
  navi->Unload();
  EXPECT_TRUE(navi->GetBossPos().has_value());
  f.setBossPos(nullptr);
  EXPECT_FALSE(navi->GetBossPos().has_value());

  EXPECT_EQ(f.goalDivisor(), 0);
  field.m_goalIndex = 5;
  EXPECT_EQ(f.goalDivisor(), 5);
}

// A quest calculator of a given type with its mission, map section and start point decided.
class GoalCalculator : public FieldCustomKeyCalculator {
public:
  // The type goes to the base class, while the overrides below answer with fixed values. The
  // place's goal search then depends on the numbers of the test and not on what a key's seed would
  // choose.
  GoalCalculator(int type, int mission, int section, int posIndex)
      : FieldCustomKeyCalculator(type), m_mission(mission), m_section(section), m_posIndex(posIndex) {}
  int GetMissionType() const override { return m_mission; }
  int GetUseMapSectionNo() const override { return m_section; }
  int GetUsePlayerPosIndex() const override { return m_posIndex; }

private:
  int m_mission, m_section, m_posIndex;
};

// The map's area models and its colour tone go through the field camera.
TEST_F(FieldFrameTest, TheMapLooksThroughTheFieldCamera) {
  FieldMain field;
  field.OpenTopMenu();
  field.Update();
  FieldMap* map = field.GetMap();
  ASSERT_NE(map, nullptr);
  ASSERT_NE(field.mpCamera, nullptr);
  EXPECT_NE(map->GetLinks().camera, nullptr);
  EXPECT_EQ(map->GetLinks().camera, field.mpCamera->GetCameraBase());
}

TEST_F(FieldFrameTest, TheMapsPlacesTakeTheKeyQuestGoalOfTheKeyInUse) {
  FieldMain field;
  field.OpenTopMenu();
  field.Update();
  FieldMap* map = field.GetMap();
  ASSERT_NE(map, nullptr);
  FieldObjectPosData* pd = map->GetPosData();
  ASSERT_GE(pd->questGoalNulls.size(), 3u);
  FieldObjectPosData::OBJECT_POS_DATA near;
  near.index = 1;
  near.scale = Vop::Mobile::Vector3(40.0f, 1.0f, 1.0f);
  near.pos = Vop::Mobile::Vector3(300.0f, 0.0f, -120.0f);
  FieldObjectPosData::OBJECT_POS_DATA far = near;
  far.index = 3;
  far.scale.x = 90.0f;
  far.pos.x = -700.0f;
  // Section 2 gets two goals, with the indices 1 and 3. They are found by their index value and
  // not by their place in the list, so asking for 2 finds none.
  pd->questGoalNulls[2] = {near, far};
  struct Case {
    int keyType;  // 0 none
    int calcType;
    int mission;
    int section;
    int posIndex;
    int goalIndex;
    bool goal;
    float x, radius;
  };
  // A goal needs a key of type 4 or 5, mission 7, the section that holds the goals and an index
  // that exists there. The rows that fail change one of these at a time. A goal index of 0 uses
  // the start point's number as it is; another value divides it and takes the remainder.
  const Case cases[] = {
      {4, 3, 7, 2, 1, 0, true, 300.0f, 40.0f},   {4, 3, 7, 2, 3, 0, true, -700.0f, 90.0f},
      {4, 3, 7, 2, 7, 4, true, -700.0f, 90.0f},  // 7 % 4 picks goal 3
      {5, 4, 7, 2, 1, 0, true, 300.0f, 40.0f},   {4, 3, 6, 2, 1, 0, false, 0, 0},
      {4, 3, 7, 1, 1, 0, false, 0, 0},           {4, 3, 7, 2, 2, 0, false, 0, 0},
      {1, 3, 7, 2, 1, 0, false, 0, 0},           {0, 3, 7, 2, 1, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    field.mpFieldKey.reset();
    if (c.keyType != 0) {
      KEY_INFO key{};
      key.uid = 1;
      key.type = static_cast<decltype(key.type)>(c.keyType);
      field.mpFieldKey = std::make_unique<FieldKey>(key);
      field.mpFieldKey->SetCustomKeyCalculator(
          std::make_unique<GoalCalculator>(c.calcType, c.mission, c.section, c.posIndex));
    }
    field.m_goalIndex = c.goalIndex;
    // Position and radius start with values no goal has. When the answer is false all of them must
    // still be there, so a caller may keep its own defaults in the variables it passes.
    Vop::Mobile::Vector3 pos(1.0f, 2.0f, 3.0f);
    float radius = -1.0f;
    const std::string what = "key " + std::to_string(c.keyType) + " mission " + std::to_string(c.mission) +
                             " section " + std::to_string(c.section) + " start " + std::to_string(c.posIndex);
    ASSERT_EQ(map->GetPlace()->GetKeyQuestGoal(&pos, &radius), c.goal) << what;
    EXPECT_FLOAT_EQ(pos.x, c.goal ? c.x : 1.0f) << what;
    EXPECT_FLOAT_EQ(pos.z, c.goal ? -120.0f : 3.0f) << what;
    EXPECT_FLOAT_EQ(radius, c.goal ? c.radius : -1.0f) << what;
  }
  // The player standing on it finishes the quest's walk.
  field.mpFieldKey.reset();
  KEY_INFO key{};
  key.uid = 1;
  key.type = static_cast<decltype(key.type)>(4);
  field.mpFieldKey = std::make_unique<FieldKey>(key);
  field.mpFieldKey->SetCustomKeyCalculator(std::make_unique<GoalCalculator>(3, 7, 2, 1));
  // The player is off by 10 in x and 10 in z, about 14 units on the ground and inside the radius
  // of 40. The height of 60 does not count, or the distance would be about 62. At x = 350 the
  // player is 50 away and outside.
  field.GetPlayer()->setPos(Vop::Mobile::Vector3(310.0f, 60.0f, -110.0f));
  EXPECT_TRUE(field.GetPlayer()->IsKeyQuestGoal());
  field.GetPlayer()->setPos(Vop::Mobile::Vector3(350.0f, 0.0f, -120.0f));
  EXPECT_FALSE(field.GetPlayer()->IsKeyQuestGoal());
  field.mpFieldKey.reset();
}

TEST_F(FieldFrameTest, APostGameStageOfKindOneToThreeBuildsItsMapChangePointsDisabled) {
  FieldMain field;
  field.OpenTopMenu();
  field.Update();
  FieldPlace* place = field.GetMap()->GetPlace();
  ASSERT_NE(place, nullptr);
  Vop::Mobile::Matrix44 m;
  Vop::Mobile::Math::MTX44Identity(&m);
  struct Case {
    int keyType;  // 0 none
    uint8_t kind;
    bool enabled;
  };
  // Only a key of type 5 with kind 1, 2 or 3 closes the change points. Kind 0 and kind 4 are the
  // values just outside that range, and the last two rows show that kind 2 means nothing for
  // another key or without one.
  for (const Case& c : {Case{5, 1, false}, Case{5, 2, false}, Case{5, 3, false}, Case{5, 0, true}, Case{5, 4, true},
                        Case{4, 2, true}, Case{0, 2, true}}) {
    field.mpFieldKey.reset();
    if (c.keyType != 0) {
      KEY_INFO key{};
      key.uid = 1;
      key.type = static_cast<decltype(key.type)>(c.keyType);
      key.endcontents.kind = c.kind;
      field.mpFieldKey = std::make_unique<FieldKey>(key);
    }
    // The points of earlier cases stay in the place, which is the same for the whole loop. The
    // count before the call is therefore the index of the new entry.
    const int before = place->GetMapChangeInfoNum();
    place->AddMapChangeInfo("w_MAA01AStr_000", &m);
    ASSERT_EQ(place->GetMapChangeInfoNum(), before + 1) << c.keyType << " kind " << int(c.kind);
    EXPECT_EQ(place->GetMapChangeInfo(before)->enabled, c.enabled) << c.keyType << " kind " << int(c.kind);
  }
  field.mpFieldKey.reset();
}

// A model without a file: the environment only needs the node.
class BareModel : public Vop::Mobile::ModelBasic {
public:
  static tovix2d::RefPtr<BareModel> make() {
    // adoptRef takes over the reference that a new object is born with. Wrapping the pointer the
    // ordinary way would add a second one and the model would not be freed.
    tovix2d::RefPtr<BareModel> m = tovix2d::adoptRef(new BareModel());
    m->init();
    return m;
  }
};

TEST_F(FieldFrameTest, ObjectsStopTheAutoRunAndTheirModelsGetTheFieldCamera) {
  FieldMain field;
  field.Update();
  FieldObjectManager* objects = field.GetObjMan();
  ASSERT_NE(objects, nullptr);
  // The auto-run belongs to the top menu, which this field did not open. One made without a scene
  // is enough to hold the switch.
  field.setFieldTop(Corvane::Field::Menu::Top::Main::createWithoutScene());
  auto owned = std::make_unique<CountingNpc>();
  CountingNpc* npc = owned.get();
  objects->AddNpc(std::move(owned));
  npc->StopAutoRun(false);
  EXPECT_FALSE(field.getFieldTop()->isAutoRun()) << "off stays off";
  field.getFieldTop()->setAutoRun(true, false);
  npc->StopAutoRun(true);
  EXPECT_FALSE(field.getFieldTop()->isAutoRun());

  tovix2d::RefPtr<BareModel> model = BareModel::make();
  objects->AttachModelEnv(*model);
  ASSERT_NE(field.GetCamera(), nullptr);
  Vop::Mobile::Base::CameraBase* camera = field.GetCamera()->GetCameraStereo()->GetCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(model->getCamera(), camera);
  // The objects measure their fades from the field camera's eye.
  camera->SetPosition(Vop::Mobile::Vector3(0.0f, 0.0f, 20.0f));
  camera->SetTarget(Vop::Mobile::Vector3(0.0f, 0.0f, 30.0f));
  npc->setPos(Vop::Mobile::Vector3(0.0f, -5.0f, 40.0f));
  // The eye is at z = 20 and the person at z = 40 and 5 lower. The expected value uses a distance
  // of 20, while the straight line between the two points would be 20.6. The fade starts at 15 and
  // spans 12 units, so it is 5 / 12, about 0.42.
  EXPECT_FLOAT_EQ(npc->camDistFade(), (20.0f - 15.0f) / 12.0f);
  EXPECT_EQ(objects->GetCameraTarget(), Vop::Mobile::Vector3(0.0f, 0.0f, 30.0f));
  EXPECT_EQ(model->getFog(), nullptr) << "the sample map's area has no fogs";
  const int parts[6] = {-1, -1, -1, -1, -1, -1};
  EXPECT_FALSE(objects->CreateCustomModel(parts, nullptr)) << "no part model: no custom monster";
  model->cleanup();
}

TEST_F(FieldFrameTest, TheObjectsSeeThroughTheFieldCamerasFrustumAndTalkWithItsTalkOffsets) {
  FieldMain field;
  field.Update();
  FieldObjectManager* objects = field.GetObjMan();
  ASSERT_NE(objects, nullptr);
  ASSERT_NE(field.GetCamera(), nullptr);
  ASSERT_NE(field.GetCamera()->GetCulling(), nullptr) << "the floor made the frustum";
  Vop::Mobile::Base::CameraBase* camera = field.GetCamera()->GetCameraBase();
  ASSERT_NE(camera, nullptr);
  camera->SetPosition(Vop::Mobile::Vector3(0.0f, 1.0f, 20.0f));
  camera->SetTarget(Vop::Mobile::Vector3(0.0f, 1.0f, 0.0f));
  // The camera was moved by hand, so it is updated once with a time step of 0 before the frustum
  // is asked. It stands at z = 20 and looks towards z = 0: the first sphere is in front of it and
  // the one at z = 40 behind.
  camera->Update(0.0f);
  const FieldObjectScene& scene = *objects;
  EXPECT_TRUE(scene.IsVisibleSphere(Vop::Mobile::Vector3(0.0f, 1.0f, 0.0f), 1.0f));
  EXPECT_FALSE(scene.IsVisibleSphere(Vop::Mobile::Vector3(0.0f, 1.0f, 40.0f), 1.0f)) << "behind the camera";

  // A model without a box is never in view; unset tests would have passed it.
  tovix2d::RefPtr<BareModel> model = BareModel::make();
  EXPECT_FALSE(scene.IsVisibleModel(*model));
  CountingNpc npc;
  EXPECT_FALSE(scene.IsVisible(npc)) << "no model";

  // Different camera types give the same answer, that of the talk camera. The objects' interface
  // takes a type, but the field's own answer does not depend on it.
  for (int type : {0, FieldNpc::kTalkCameraType, 9}) {
    EXPECT_EQ(scene.GetCameraOfsEye(type), *FieldCamera::GetOfsEye(FieldNpc::kTalkCameraType)) << type;
    EXPECT_EQ(scene.GetCameraOfsTarget(type), *FieldCamera::GetOfsTarget(FieldNpc::kTalkCameraType)) << type;
  }
  EXPECT_NE(*FieldCamera::GetOfsEye(FieldNpc::kTalkCameraType), Vop::Mobile::Vector3()) << "a real offset";
  model->cleanup();
}

TEST_F(FieldFrameTest, EffectsTakeTheAreasFirstFogAndTheLightCameraFollowsTheShadowCamera) {
  boxmodel::write([this](const std::string& n, const std::string& b) { files.writeData(n, b); }, "3D/effect/efc_005",
                  "efc_005");
  // The shader is copied out of the sample data, because the shadow map cannot be made without it.
  // Both the effect model and the shader must be written before the field is built.
  std::ifstream shader(std::filesystem::path(testpaths::sourceDir()) / "data/sample/files/Shaders/ShadowCaster.glsl");
  files.writeData("Shaders/ShadowCaster.glsl", std::string(std::istreambuf_iterator<char>(shader), {}));
  StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
  StaticInstance::mShadowMapManager = std::make_unique<ShadowMapManager>();
  struct Gone {
    ~Gone() {
      // The manager goes first, then the global mapping it worked with, and the resource manager
      // last. The field is declared after this guard, so it is already gone when these lines run.
      StaticInstance::mShadowMapManager.reset();
      Tovix2dEx::ShadowMapping::s_shadow_mapping = nullptr;
      StaticInstance::mResourceMgr.reset();
    }
  } gone;
  FieldMain field;
  field.Update();
  FieldEffectManager* effects = field.GetEffectManager();
  ASSERT_NE(effects, nullptr);
  const int handle = effects->setWorldEffect(5, field.GetRenderRoot(), 0, 0, 0, nullptr);
  ASSERT_GT(handle, 0);
  auto* model = dynamic_cast<Vop::Mobile::ModelBasic*>(effects->handle(handle)->getEffectNode());
  ASSERT_NE(model, nullptr);
  field.Update();
  EXPECT_EQ(model->getFog(), nullptr) << "the sample area has no fogs";
  // The pointer is kept only to compare it with the model's fog. CreateFog hands the fog to the
  // area's environment, and the next frame passes the environment's first fog on to the effects.
  Vop::Mobile::Base::FogBase* fog = Vop::Mobile::Base::FogBase::create(nullptr, 0);
  areaEnv(field).CreateFog(fog, nullptr);
  field.Update();
  EXPECT_EQ(model->getFog(), fog);

  ShadowCamera* shadow = field.GetShadowCamera();
  ASSERT_NE(shadow, nullptr);
  Tovix2dEx::ShadowMapping* mapping = Tovix2dEx::ShadowMapping::s_shadow_mapping.get();
  ASSERT_NE(mapping, nullptr);
  // The frame places the shadow camera and then moves the light camera there.
  mapping->lightCamera().setPosition3D(tovix2d::Vec3(999.0f, 999.0f, 999.0f));
  field.Update();
  const tovix2d::Vec3 eye = mapping->lightCamera().getPosition3D();
  EXPECT_NE(eye.x, 999.0f);
  EXPECT_FLOAT_EQ(eye.x, shadow->m_position.x);
  EXPECT_FLOAT_EQ(eye.y, shadow->m_position.y);
  EXPECT_FLOAT_EQ(eye.z, shadow->m_position.z);
}

// The icons over the player are children of the field's render root while the player is shown,
// drawn with the area's first fog and the field camera, and none of them stays in the root once
// the player is hidden or the field has exited.
TEST_F(FieldFrameTest, TheActionIconsStandInTheRenderRootWhileThePlayerIsShownAndLeaveWithTheField) {
  const auto writer = [this](const std::string& n, const std::string& b) { files.writeData(n, b); };
  boxmodel::write(writer, "3D/chara/player/eyo", "eyo00");
  boxmodel::write(writer, "3D/object/o_actioniconA", "o_actioniconA");
  boxmodel::write(writer, "3D/object/o_actioniconB", "o_actioniconB");
  SynGame_SetPlayerType(0);
  SynGame_SetPlayerClothes(0);
  StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
  struct Gone {
    ~Gone() { StaticInstance::mResourceMgr.reset(); }
  } gone;
  // These references are held outside the field's block, so the icons and the root survive the
  // field. Only that makes it possible to look at the parents after the field has been destroyed.
  std::vector<tovix2d::RefPtr<Vop::Mobile::ModelBasic>> icons;
  tovix2d::RefPtr<GfxRenderRoot> root;
  {
    FieldMain field;
    field.Update();
    FieldPlayer* player = field.GetPlayer();
    ASSERT_NE(player, nullptr);
    root = tovix2d::RefPtr<GfxRenderRoot>(field.GetRenderRoot());
    ASSERT_TRUE(root);
    Vop::Mobile::Base::FogBase* fog = Vop::Mobile::Base::FogBase::create(nullptr, 0);
    areaEnv(field).CreateFog(fog, nullptr);
    // The fog was given after the first frame had run, so one more Update is needed before the
    // icons can have it.
    field.Update();
    const Vop::Mobile::Base::CameraBase* camera = field.GetCamera()->GetCameraStereo()->GetCamera();
    for (int i = 0; i < 3; ++i) {
      Vop::Mobile::ModelBasic* model = player->GetActionIcon(i)->getModel();
      ASSERT_NE(model, nullptr) << "icon " << i << " cloned its model";
      icons.emplace_back(model);
      EXPECT_EQ(model->getParent(), root.get()) << "icon " << i;
      EXPECT_EQ(model->getFog(), fog) << "icon " << i;
      EXPECT_EQ(model->getCamera(), camera) << "icon " << i;
    }
    EXPECT_NE(icons[0].get(), icons[1].get());
    const auto inRoot = [&root](const Vop::Mobile::ModelBasic* model) {
      const auto& children = root->getChildren();
      return std::find(children.begin(), children.end(), model) != children.end();
    };
    player->setDisp(false);
    field.Update();
    for (const auto& model : icons) EXPECT_FALSE(inRoot(model.get())) << "a hidden player shows no icon";
    player->setDisp(true);
    field.Update();
    for (const auto& model : icons) EXPECT_TRUE(inRoot(model.get())) << "back with the player";
    // One icon is left showing when the field exits. The exit must take it out of the root just
    // like the hidden ones.
    player->GetActionIcon(0)->show();
    field.ForceExit();
    for (const auto& model : icons) {
      EXPECT_FALSE(inRoot(model.get())) << "the exit takes the icons out";
      EXPECT_EQ(model->getParent(), nullptr);
    }
  }
  for (const auto& model : icons) EXPECT_EQ(model->getParent(), nullptr);
  icons.clear();
  root = nullptr;
}

// A warp on the player with fade colours starts its fades only once fewer than 15 frames of the
// player's motion remain, as for any warped object.
TEST_F(FieldFrameTest, AWarpOnThePlayerFadesNearTheEndOfThePlayersMotion) {
  const auto writer = [this](const std::string& n, const std::string& b) { files.writeData(n, b); };
  boxmodel::write(writer, "3D/chara/player/eyo", "eyo00");
  SynGame_SetPlayerType(0);
  SynGame_SetPlayerClothes(0);
  StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
  struct Gone {
    ~Gone() { StaticInstance::mResourceMgr.reset(); }
  } gone;
  FieldMain field;
  field.Update();
  FieldPlayer* player = field.GetPlayer();
  ASSERT_NE(player, nullptr);
  // The motion has to be longer than the 15 frames at which the fade starts. With a shorter one
  // the warp would not wait at all, and the count of waiting frames below would stay 0.
  ASSERT_GT(player->getAnimTotalFrame(), 15) << "the box's looping wait motion";
  field.SetWarpEffect(2, nullptr, true);
  int waited = 0;
  int left = -1;
  for (int i = 0; i < 200 && field.GetSubWarp() != nullptr && field.GetSubWarp()->step != 40; ++i) {
    if (field.GetSubWarp()->step == 30) ++waited;
    // The remaining frames are read before the Update. When the loop ends at step 40, the variable
    // still holds what was left as that Update decided to start the fade. Step 30 is the waiting
    // step, counted to show that the wait took place.
    left = player->getAnimTotalFrame() - player->getAnimFrame();
    field.Update();
    // The engine's frame moves the motion on.
    player->getModel()->getInterpolator()->current()->step(1.0f / 30.0f);
  }
  ASSERT_NE(field.GetSubWarp(), nullptr);
  EXPECT_EQ(field.GetSubWarp()->step, 40);
  EXPECT_LT(left, 15) << "the fade waits for the end of the motion";
  EXPECT_GT(waited, 0);
  field.ForceExit();
}

// A player that shows through is drawn later the nearer it stands to the camera, as the NPCs.
TEST_F(FieldFrameTest, AFadedPlayerNearTheCameraIsDrawnAboveItsNeighbours) {
  const auto writer = [this](const std::string& n, const std::string& b) { files.writeData(n, b); };
  boxmodel::write(writer, "3D/chara/player/eyo", "eyo00");
  boxmodel::write(writer, "3D/chara/player/eyo", "eyo01");
  SynGame_SetPlayerType(0);
  SynGame_SetPlayerClothes(0);
  StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
  struct Gone {
    ~Gone() { StaticInstance::mResourceMgr.reset(); }
  } gone;
  FieldMain field;
  field.Update();
  FieldPlayer* player = field.GetPlayer();
  ASSERT_NE(player, nullptr);
  Vop::Mobile::ModelBasic* model = player->getModel();
  ASSERT_NE(model, nullptr);
  // The base priority is set first and SetupPriorityOffset called after it, so the later offsets
  // are counted from 140.
  model->setRenderPriority(140);
  player->SetupPriorityOffset();
  const Vop::Mobile::Vector3 eye = field.GetObjMan()->GetCameraEye();
  // The x of the note below is the square of the share of 75 units: (37.5 / 75)² = 0.25 and (60 /
  // 75)² = 0.64. Added to 140, the offsets 10 and 6 give 150 and 146. An opaque player keeps 140
  // even when it is near.
  struct Case {
    float distance, alpha;
    int priority;
  };
  // 37.5 from the eye: x = 0.25, offset 10; 60: x = 0.64, offset 6; 75 and beyond or opaque: the default.
  const Case cases[] = {{37.5f, 0.5f, 150}, {60.0f, 0.5f, 146}, {80.0f, 0.5f, 140}, {37.5f, 1.0f, 140}};
  for (const Case& c : cases) {
    player->setPos(eye + Vop::Mobile::Vector3(0.0f, 0.0f, c.distance));
    player->setAlphaValue(c.alpha);
    player->UpdatePriority();
    EXPECT_EQ(model->getRenderPriority(), c.priority) << c.distance << " " << c.alpha;
  }
  // The player's frame does it: in stealth the player shows through.
  player->mStealth = 1;
  player->setPos(field.GetObjMan()->GetCameraEye() + Vop::Mobile::Vector3(0.0f, 0.0f, 37.5f));
  field.Update();
  field.Update();
  EXPECT_LT(player->getAlpha(), 1.0f);
  EXPECT_NE(model->getRenderPriority(), 140) << "drawn above its neighbours";
  player->mStealth = 0;
  // A change of clothes makes the model anew; the offset follows the new one.
  SynGame_SetPlayerClothes(1);
  // A change of clothes can take several frames, and the bound of 3 ends a change that does not
  // finish. The model pointer from before is out of date afterwards and is fetched again below.
  for (int i = 0; i < 3 && player->IsChangeClothes(); ++i) field.Update();
  // The change locked the input while the model was remade; its end frees it again.
  EXPECT_EQ(field.GetInput()->GetInputState(), 0);
  Vop::Mobile::ModelBasic* dressed = player->getModel();
  ASSERT_NE(dressed, nullptr);
  dressed->setRenderPriority(140);
  player->SetupPriorityOffset();
  player->setPos(field.GetObjMan()->GetCameraEye() + Vop::Mobile::Vector3(0.0f, 0.0f, 37.5f));
  player->setAlphaValue(0.5f);
  player->UpdatePriority();
  EXPECT_EQ(dressed->getRenderPriority(), 150);
  field.ForceExit();
  // The clothes are part of the global save data, so they are put back for the tests that follow.
  SynGame_SetPlayerClothes(0);
}

TEST_F(FieldFrameTest, FirstFogOfAnEmptyEnvironmentIsNone) {
  const std::vector<int32_t> none;
  const std::vector<int32_t> two = {4, 5};
  // An empty list gives null instead of an entry, so callers can pass an area's fogs on without
  // checking the size first. The list of ints shows that the helper does not depend on the fog
  // type.
  EXPECT_EQ(FieldMain::FirstFog(none), nullptr);
  ASSERT_NE(FieldMain::FirstFog(two), nullptr);
  EXPECT_EQ(*FieldMain::FirstFog(two), 4);
}

TEST_F(FieldFrameTest, TheFirstFramesWaitForTheStartOperateBlock) {
  writeFieldScript("block 139\n Wait 3\n End\n");
  FieldMain field;
  // The state is given before the first Update and must stay while the start block runs. Only the
  // change to the running state sets it to 0, which lets the player act.
  field.GetInput()->SetInputState(5);
  field.Update();
  EXPECT_EQ(field.mState, FieldMain::kStateFirst);
  EXPECT_TRUE(StaticInstance::mScript->IsRunning());
  EXPECT_EQ(field.GetInput()->GetInputState(), 5);
  EXPECT_EQ(field.GetStopCount(), 0) << "the script's hold ends with the frame";
  int frames = 1;
  // The block waits 3 frames, so the field must stay in its first state for more than 2 updates.
  // The limit of 10 ends the loop if the script does not finish.
  while (field.mState == FieldMain::kStateFirst && frames < 10) {
    field.Update();
    ++frames;
  }
  EXPECT_EQ(field.mState, FieldMain::kStateRunning);
  EXPECT_EQ(field.GetInput()->GetInputState(), 0);
  EXPECT_GT(frames, 2);
  EXPECT_LT(frames, 10);
}

TEST_F(FieldFrameTest, AGestureBeforeAnEventMineStartsItsBlockWithTheMinesId) {
  writeFieldScript("block 135\n Wait 3\n End\n");
  FieldMain field;
  field.Update();
  sScript& script = *StaticInstance::mScript;
  // A block started by the build would count as a running script. It is ended here so that
  // IsRunning below can only speak of the mine's block.
  script.ForceEnd();
  FieldPlayer* player = field.GetPlayer();
  ASSERT_NE(player, nullptr);
  // Ten units straight ahead of the player.
  const Vop::Mobile::Vector3 at = player->getPos() + Vop::Mobile::Vector3(10.0f * std::sin(player->GetDir()), 0.0f,
                                                                         10.0f * std::cos(player->GetDir()));
  ScriptProcessor(script.m_mine).SetEventMine(42, at.x, at.y, at.z, 1.0f, false, false);
  const std::function<void()>& gesture = field.GetInput()->GetLinks().gestureAtMine;
  ASSERT_TRUE(gesture);
  // The first call is made without a gesture and must not start anything. The second, after
  // SetGesturePress, starts block 135, and the mine's id 42 arrives as the block's first
  // parameter.
  gesture();
  EXPECT_FALSE(script.IsRunning()) << "no gesture was made";
  field.GetInput()->SetGesturePress(true);
  gesture();
  ASSERT_TRUE(script.IsRunning());
  EXPECT_EQ(script.m_start_block, 135);
  EXPECT_EQ(script.m_event_prm[0], 42);
}

TEST_F(FieldFrameTest, AScriptsDemoLeavesTheFieldForTheDemoScene) {
  // The demo falls back to the default script, which holds its block 250.
  writeFieldScript("block 139\n Mov r0, 5\n StartDemo\n Wait 30\n End\nblock 250\n Wait 30\n End\n");
  FieldMain field;
  // The demo number is -1 until the script asks for a demo. Block 139 loads 5 into r0 before
  // StartDemo, so 5 is the number to expect, a few frames in at the latest.
  for (int i = 0; i < 5 && StaticInstance::mScript->m_demo_no == -1; ++i) field.Update();
  EXPECT_EQ(StaticInstance::mScript->m_demo_no, 5);
  EXPECT_EQ(field.GetNextScene(), 7) << "the demo scene";
  EXPECT_EQ(field.GetNextExit(), FieldMain::MakeExit(0, -1));
  EXPECT_EQ(field.mState, FieldMain::kStateExit);
}

TEST_F(FieldFrameTest, ABuildBlockThatNeverEndsIsStoppedAfterTheBound) {
  // The block jumps back to its own start and has no way out. The build runs the new-area block to
  // its end inside one Update, so without a limit that Update would not return.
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
  // Both kinds are reserved while block 139 still runs. After one frame the plain one is lost
  // without a save, and the continuing one is still there, waiting for the script to end.
  field.setReserveAutoSaveContinue(false);
  const int before = saves->runs;
  field.Update();
  EXPECT_EQ(saves->runs, before) << "a script runs";
  EXPECT_FALSE(field.isReserveAutoSave());
  EXPECT_TRUE(field.isReserveAutoSaveContinue());
  field.SetNextExit(FieldMain::MakeExit(1, -1));
  for (int i = 0; i < 5 && StaticInstance::mScript->IsRunning(); ++i) field.Update();
  field.Update();
  EXPECT_TRUE(field.isReserveAutoSaveContinue()) << "an exit with a keep level is pending";
  EXPECT_EQ(saves->runs, before);
  // Taking the exit away leaves the player's state as the only thing that can still hold the save
  // back.
  field.SetNextExit(-1);
  ASSERT_NE(field.GetPlayer(), nullptr);
  // On a ladder or walking through a hole the player stands nowhere a save could put it back.
  // The move is set after the player's own update of the frame, which would end it here.
  struct Move {
    FieldPlayer* player;
    int32_t state;
  };
  for (int32_t state : {5, 16}) {
    Move move{field.GetPlayer(), state};
    // The listener runs inside the frame and gets the local record as its user pointer. The
    // recorder is put back before the record goes out of scope, since the listener is global and
    // would otherwise read a dead one.
    FieldFrameTrace::SetListener(
        [](std::string_view step, void* user) {
          auto* m = static_cast<Move*>(user);
          if (step == "fade") m->player->mState = m->state;
        },
        &move);
    field.Update();
    FieldFrameTrace::SetListener(recordStep, nullptr);
    EXPECT_EQ(saves->runs, before) << "player state " << state;
    EXPECT_TRUE(field.isReserveAutoSaveContinue()) << "player state " << state;
  }
  field.GetPlayer()->mState = 0;
  field.Update();
  // With no script, no pending exit and a standing player the save is made in the next frame and
  // uses up the reservation. The Update after it must not save again.
  EXPECT_EQ(saves->runs, before + 1);
  EXPECT_TRUE(saves->plain);
  EXPECT_FALSE(field.isReserveAutoSaveContinue());
  field.Update();
  EXPECT_EQ(saves->runs, before + 1) << "one save per reservation";
}

TEST_F(FieldFrameTest, TheNavigationPauseKeepsThePartsPausedAfterAStopEnds) {
  struct Case {
    const char* what;
    std::function<void(FieldMain&)> act;
    const char* recorded;  // the last pause call, or none
    int32_t stopMode;
  };
  // The rows are one sequence on a single field, and each starts from what the one before left.
  // Two causes can pause the parts, the stop mode and the navigation pause, and the parts resume
  // only when both are gone. Changing the order of the rows changes what they mean.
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
      {"stop again", [](FieldMain& f) { f.Stop(FieldMain::eSTOP_ALL); }, "pause parts", FieldMain::eSTOP_ALL},
      {"navi pause in the stop", [](FieldMain& f) { f.Pause_navi(true); }, "pause parts", FieldMain::eSTOP_ALL},
      {"navi pause ends, the stop holds", [](FieldMain& f) { f.Pause_navi(false); }, "pause parts", FieldMain::eSTOP_ALL},
      {"the stop ends", [](FieldMain& f) { f.Stop(FieldMain::eSTOP_NONE); }, "resume parts", FieldMain::eSTOP_NONE},
  };
  FieldMain field;
  for (const Case& c : cases) {
    clearSteps();
    c.act(field);
    const std::vector<std::string> steps = frameSteps();
    // A row without a recorded step expects no pause call at all: the second screenshot request
    // finds the mode already on and changes nothing.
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
    // The scene is set by hand, because the exit below carries -1. The return looks at this number
    // to decide how to place the player: 2 takes the stored position, 0 a fresh start.
    field.SetNextScene(c.scene);
    field.SetNextExit(FieldMain::MakeExit(1, -1));
    field.SetSeqExit();
    field.Update();
    field.Update();
    EXPECT_EQ(field.GetMapInit().posKind, c.posKind) << c.scene;
    EXPECT_EQ(field.GetInitLevel(), 4) << c.scene;
  }
  // A scene that released the stage comes back to the stored world; the others build a new stage.
  struct World {
    int32_t scene;
    int32_t world;
  };
  const World worlds[] = {{4, 3}, {17, 3}, {23, 3}, {12, -1}};
  for (const World& c : worlds) {
    FieldMain field;
    field.mNextStageInit.world = 3;
    field.Update();
    ASSERT_EQ(field.GetStageInit().world, 3);
    // The place must be stored before the exit. Scenes 4, 17 and 23 then bring back world 3
    // although the stage was released, while scene 12 does not use the stored world and leaves it
    // at -1.
    field.Store_FieldState();
    field.SetNextScene(c.scene);
    field.SetNextExit(FieldMain::MakeExit(0, -1));
    field.SetSeqExit();
    field.Update();
    field.Update();
    EXPECT_EQ(field.GetStageInit().world, c.world) << "world after scene " << c.scene;
    field.ForceExit();
  }
}

}  // namespace

namespace {

// Marks, set by the blocks of the test scripts, that tell which block ran.
std::string markBlock(int block, int flag, const char* body = "") {
  // The flag is set before the body. With a body such as "Wait 5" the block has left its mark and
  // is still running, so a test can check both that it ran and that it is the current one.
  return "block " + std::to_string(block) + "\n Mov r0, " + std::to_string(flag) + "\n Mov r1, 1\n SetEvtBitFlg\n" +
         body + " End\n";
}

bool flag(int n) { return SynGame_GetEvtBitFlg(n) != 0; }

class FieldStateTest : public FieldFrameTest {
protected:
  void SetUp() override {
    // The base class goes first, since it resets the script and installs the trace. In TearDown
    // the order is turned round, so the base clears its globals last.
    FieldFrameTest::SetUp();
    SynGame_Init();
    FieldMap::ClearMaps();
    FieldMain::SetSleeper([](int) {});
  }
  void TearDown() override {
    FieldMain::SetSleeper(nullptr);
    FieldMap::ClearMaps();
    Main::SetSoundPlayer(nullptr);
    StaticInstance::mBackupOperator.reset();
    BtlDlvr_SetFinMode(0);
    FieldFrameTest::TearDown();
  }
  // Leaves with the exit and runs the frames of the return and the build.
  static int leave(FieldMain& field, int32_t keep, int32_t scene) {
    // Only the leaving frame runs here, and its result is returned: the scene, or -1 for an exit
    // without one. Callers run the rest themselves, one Update after an exit without a scene and
    // two after one with a scene, for the return and the build.
    field.SetNextExit(FieldMain::MakeExit(keep, scene));
    field.SetSeqExit();
    return field.Update();
  }
};

TEST_F(FieldStateTest, AReturnTakesTheStoredPlaceWhileItsMapIsValid) {
  struct Case {
    int32_t storedMap;
    int32_t map;  // built after the return
    float x;
  };
  // Leaving the map resets its record, so without a valid stored map the return starts afresh.
  for (const Case& c : {Case{7, 7, 12.5f}, Case{-1, 0, 0.0f}}) {
    FieldMain field;
    field.mNextMapInit.mapId = c.storedMap;
    field.mNextMapInit.randSeed = 321;
    field.Update();
    field.GetPlayer()->setPos(withAxis(field.GetPlayer()->getPos(), 0, 12.5f));
    field.GetPlayer()->setDir(1.0f);
    field.GetCamera()->SetDir(1.5f);
    field.Store_FieldState();
    // The camera's direction of 1.5 less the player's 1.0 gives 0.5. Stored this way, the angle
    // still fits when the player is put back facing another way.
    EXPECT_FLOAT_EQ(field.GetStoredFieldState().cameraAngle, 0.5f) << "relative to the player";
    // Another map is entered; the scene's return comes back to the stored one.
    field.mNextMapInit.Reset();
    field.mNextMapInit.mapId = 3;
    leave(field, 1, -1);
    field.Update();
    ASSERT_EQ(field.GetMapInit().mapId, 3);
    // The player's x is set to 0 on the second map, so a 12.5 after the return can only come from
    // the stored place.
    field.GetPlayer()->setPos(withAxis(field.GetPlayer()->getPos(), 0, 0.0f));
    field.SetNextScene(12);
    leave(field, 1, -1);
    field.Update();
    EXPECT_EQ(field.GetMapInit().mapId, c.map) << c.storedMap;
    EXPECT_EQ(field.GetMapInit().pos[0], c.x) << c.storedMap;
    EXPECT_EQ(field.GetMapInit().posKind, FieldInit::ePLAYER_POS_STORED) << c.storedMap;
    if (c.storedMap >= 0) {
      EXPECT_EQ(field.GetMapInit().randSeed, 321) << "the stored floor seed comes back";
      EXPECT_FLOAT_EQ(field.GetMapInit().cameraAngle, 0.5f);
    }
    field.ForceExit();
    EXPECT_EQ(field.GetStoredFieldState().world, -1) << "a forced exit forgets the place";
    EXPECT_EQ(field.GetStoredFieldState().seed, -1);
  }
}

TEST_F(FieldStateTest, ExportAndImportOfOneBlockReproduceThePlace) {
  FieldMain field;
  field.mNextStageInit.world = 2;
  field.mNextMapInit.mapId = 9;
  field.mNextMapInit.startRoute = 4;
  field.mNextMapInit.randSeed = 777;
  field.mNextMapInit.time[0] = 9000.0f;
  field.mNextMapInit.time[1] = 100.0f;
  field.mNextMapInit.weather[0] = 50.0f;
  field.mNextMapInit.weatherState = 1;
  field.mNextMapInit.nextWeather = 0;
  field.mNextMapInit.bgmId = 33;
  field.mNextMapInit.rangeBgm = 44;
  field.mNextMapInit.cameraAngle = 0.7f;
  field.Update();
  field.GetPlayer()->setPos(withAxis(field.GetPlayer()->getPos(), 1, 3.0f));
  field.GetPlayer()->setDir(2.0f);
  // The block starts zeroed, so a value that Export leaves out shows up as 0 after the import and
  // does not depend on what was in memory.
  FLD_INFO info{};
  field.Export(&info, false);
  field.Export(nullptr, true);  // no block: nothing to write
  FieldMain other;
  // The second field is not built. Import fills only the records for its next stage and map, and
  // nothing of the place becomes active until an Update uses them.
  other.Import(&info);
  const FieldInit::MapInit& m = other.mNextMapInit;
  EXPECT_EQ(other.mNextStageInit.world, 2);
  EXPECT_EQ(other.mNextStageInit.keyUid, -1) << "no key in use";
  EXPECT_EQ(m.mapId, 9);
  EXPECT_EQ(m.startRoute, 4);
  EXPECT_EQ(m.startPosType, 0) << "the build took the position kind";
  EXPECT_EQ(m.randSeed, 777);
  EXPECT_EQ(m.pos[1], 3.0f);
  EXPECT_EQ(m.dir, 2.0f);
  EXPECT_EQ(m.time[0], 9000.0f);
  EXPECT_EQ(m.time[1], 100.0f);
  EXPECT_EQ(m.weather[0], 50.0f);
  EXPECT_EQ(m.weatherState, 1);
  EXPECT_EQ(m.nextWeather, 0);
  EXPECT_EQ(m.bgmId, 33);
  EXPECT_EQ(m.rangeBgm, 44);
  EXPECT_EQ(m.cameraAngle, 0.0f) << "the block has no camera angle";
  EXPECT_EQ(m.posKind, FieldInit::ePLAYER_POS_STORED);

  // A save made later in the area keeps the clock as it runs, not the one the area began with.
  ASSERT_NE(field.GetMap(), nullptr);
  FieldEnvironment* env = field.GetMap()->GetEnvironment();
  ASSERT_NE(env, nullptr);
  env->SetTime(12000.0f);
  FLD_INFO later{};
  field.Export(&later, false);
  EXPECT_EQ(later.time, 12000.0f);
  EXPECT_EQ(later.fixedTime, env->GetFixedTime());
  EXPECT_EQ(later.weatherWait, env->GetWeatherTimer());
  EXPECT_EQ(later.weatherState, env->GetWeatherState(true, 0));
  EXPECT_EQ(later.nextWeatherState, env->GetNextWeatherState());

  // A map of category 10 writes nothing unless forced.
  FieldMap::RegisterMap("ZZZ01", 9, 10);
  FieldMap::SetCurrentMapId(9);
  FLD_INFO untouched{};
  // The -5 is a value Export does not produce here. It still stands after the plain call, which
  // shows that nothing was written, and gives way to 9 once the call is forced.
  untouched.mapId = -5;
  field.Export(&untouched, false);
  EXPECT_EQ(untouched.mapId, -5);
  field.Export(&untouched, true);
  EXPECT_EQ(untouched.mapId, 9);
}

TEST_F(FieldStateTest, AChangedGraphicsSettingRebuildsFromTheKeptSaveCopy) {
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>();
  // The gold tells which state the build used. It is 500 when the copy is taken and 10 afterwards,
  // so 500 at the end means the copy was applied over the later change.
  SynGame_SetGold(500);
  FieldMain field;
  field.mNextMapInit.mapId = 6;
  field.Update();
  field.ChangeForChangedGraphicsSetting();
  EXPECT_TRUE(field.IsApplySaveData());
  EXPECT_FALSE(field.IsEndWarpEffect()) << "the fade-out of the change plays";
  EXPECT_EQ(field.mNextMapInit.mapId, 6);
  EXPECT_EQ(FieldMain::ExitNextScene(field.GetNextExit()), 8);
  SynGame_SetGold(10);  // changed after the copy was kept
  int exitScene = -1;
  // The exit is pending from the start, but the field leaves only when the fade-out has ended. The
  // loop waits for the scene number and gives up after 40 frames.
  for (int i = 0; i < 40 && exitScene == -1; ++i) exitScene = field.Update();
  EXPECT_EQ(exitScene, 8) << "the fade-out ends in the exit";
  EXPECT_EQ(field.GetInitLevel(), 0);
  field.Update();  // the return
  field.Update();  // the build applies the copy
  EXPECT_FALSE(field.IsApplySaveData());
  EXPECT_EQ(SynGame_GetGold(), 500);
  EXPECT_EQ(field.GetMapInit().mapId, 6);
}

TEST_F(FieldStateTest, TheFadeInEndsInTheChosenStopMode) {
  struct Case {
    int32_t keyType;  // 0 none
    int32_t fadeInStop;
    int32_t afterRebuild;  // the stop mode after a map change rebuilt the field
  };
  // A quest key world holds the field while its map is rebuilt and releases it at the fade-in.
  for (const Case& c : {Case{0, FieldMain::eSTOP_ALL, FieldMain::eSTOP_ALL},
                        Case{4, FieldMain::eSTOP_ALL, FieldMain::eSTOP_NONE},
                        Case{0, FieldMain::eSTOP_NONE, FieldMain::eSTOP_NONE}}) {
    FieldMain field;
    // The key has to be in the record before the first Update, because the stage build takes it
    // from there. Setting it later would not make a key world of this stage.
    if (c.keyType != 0) field.mNextStageInit.keyUid = static_cast<int32_t>(SynGame_AddKey(c.keyType, 0));
    field.SetFadeInStopMode(c.fadeInStop);
    field.Update();
    EXPECT_EQ(field.GetStopMode(), c.fadeInStop) << c.keyType;
    EXPECT_FALSE(field.IsFadeinWait());
    // A map change rebuilds the field. In the quest key world a chosen full stop does not survive
    // it: both the stop mode and the mode for the next fade-in go back to none.
    leave(field, 1, -1);
    field.Update();
    EXPECT_EQ(field.GetStopMode(), c.afterRebuild) << c.keyType;
    EXPECT_EQ(field.GetFadeInStopMode(), c.afterRebuild) << c.keyType;
  }
}

TEST_F(FieldStateTest, TheBuildRunsTheBlocksOfItsKeyWorld) {
  // Each block sets its own flag, so the flags tell which of them ran. The ones that start last
  // also wait 5 frames and are still running after the build, where the current block's number is
  // read.
  writeFieldScript(markBlock(143, 901) + markBlock(147, 902) + markBlock(245, 903, " Wait 5\n") +
                   markBlock(252, 904, " Wait 5\n") + markBlock(139, 905, " Wait 5\n"));
  struct Case {
    int32_t keyType;  // 0 none
    bool newArea, questMap;
    int32_t started;  // the block running after the build
    bool keyWorldFlag;
  };
  // Without a key, or with types 1 and 2, the build runs 143 and then starts 139. Types 3, 4 and 5
  // run 147 instead and start 245, or 252 for type 5. Flag 1401 is set from type 2 upwards.
  const Case cases[] = {
      {0, true, false, 139, false}, {1, true, false, 139, false}, {2, true, false, 139, true},
      {4, false, true, 245, true},  {3, false, true, 245, true},  {5, false, true, 252, true},
  };
  for (const Case& c : cases) {
    SynGame_ClearEvtFlg();
    // The script object is shared by all the cases. Its last block is ended here so that it cannot
    // be taken for the one the next build starts.
    StaticInstance::mScript->ForceEnd();
    FieldMain field;
    if (c.keyType != 0) field.mNextStageInit.keyUid = static_cast<int32_t>(SynGame_AddKey(c.keyType, 0));
    field.Update();
    ASSERT_EQ(field.mpFieldKey != nullptr, c.keyType != 0) << c.keyType;
    EXPECT_EQ(flag(901), c.newArea) << c.keyType;
    EXPECT_EQ(flag(902), c.questMap) << c.keyType;
    ASSERT_TRUE(StaticInstance::mScript->IsRunning()) << c.keyType;
    EXPECT_EQ(StaticInstance::mScript->m_start_block, c.started) << c.keyType;
    EXPECT_EQ(flag(1401), c.keyWorldFlag) << c.keyType;
    field.ForceExit();
  }
}

TEST_F(FieldStateTest, EventFlagsOfTheBuild) {
  writeFieldScript(markBlock(251, 906));
  // Flag 637 skips the pre-check block once.
  {
    SynGame_SetEvtBitFlg(637, 1);
    FieldMain field;
    field.Update();
    EXPECT_FALSE(flag(906));
  }
  {
    SynGame_SetEvtBitFlg(637, 0);
    FieldMain field;
    field.Update();
    EXPECT_TRUE(flag(906));
  }
  // Flag 631 drops the build's auto-save reservation unless it is kept for one build; the
  // build clears the flag either way.
  struct Case {
    bool keep;
    bool saved;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    FieldMain field;
    field.SetKeepAutoSaveFlag(c.keep);
    SynGame_SetEvtBitFlg(631, 1);
    // The counter is set back for each case, because the fields built above have already had their
    // own saves counted.
    saves->runs = 0;
    field.Update();
    EXPECT_EQ(saves->runs, c.saved ? 1 : 0) << c.keep;
    EXPECT_FALSE(flag(631)) << c.keep;
  }
  // On a map of category 10 flag 1820 tells whether the player's name holds a banned word.
  FieldMap::RegisterMap("ZZZ02", 4, 10);
  SynGame_SetEvtBitFlg(1820, 1);
  FieldMain field;
  field.mNextMapInit.mapId = 4;
  field.Update();
  // The expected value is taken from the name check itself, since the player's name is whatever
  // the fresh save data holds.
  EXPECT_EQ(flag(1820), SynGame_CheckPlayerNameNgWord() == kPlayerNameNgWordFound);
}

TEST_F(FieldStateTest, ATamedMonsterAndAStageChangeStartTheirBlocksOnceNoScriptRuns) {
  writeFieldScript("block 247\n Wait 2\n End\nblock 146\n Wait 2\n End\n");
  FieldMain field;
  field.Update();
  FieldMonster first(0);
  first.mKind = 41;
  first.mEnemyId = 7;
  first.mSex = 1;
  FieldMonster second(0);
  field.SetTamedFieldMonster(&first);
  field.SetTamedFieldMonster(&second);
  EXPECT_EQ(field.GetTamedFieldMonster(), &first) << "one monster waits at a time";
  // The stage event is asked for while a tamed monster still waits. Both need a free script, so
  // the join runs first as block 247, and 146 has to start only after its wait is over.
  field.SetBeforeStageEvent();
  field.Update();
  EXPECT_EQ(StaticInstance::mScript->m_start_block, 247);
  // The block gets four parameters in this order: the path entry, the kind, the enemy id and the
  // sex. The entry's number is not fixed, so only a valid one is asked for.
  EXPECT_GE(StaticInstance::mScript->m_event_prm[0], 0) << "the monster's path entry";
  EXPECT_EQ(StaticInstance::mScript->m_event_prm[1], 41);
  EXPECT_EQ(StaticInstance::mScript->m_event_prm[2], 7);
  EXPECT_EQ(StaticInstance::mScript->m_event_prm[3], 1);
  EXPECT_EQ(field.GetTamedFieldMonster(), nullptr);
  for (int i = 0; i < 10 && StaticInstance::mScript->m_start_block != 146; ++i) field.Update();
  EXPECT_EQ(StaticInstance::mScript->m_start_block, 146) << "the stage block waited for the join";
}

TEST_F(FieldStateTest, TheReturnFromABattleAppliesItsResult) {
  writeFieldScript(markBlock(243, 907));
  struct Case {
    const char* what;
    int finishMode;
    bool spareGold, stay, endCondition;
    int gold;
    int wins;
    bool home, endBlock, questExit;
  };
  // A defeat takes half of the 100 gold unless the hand-over spares it, and sends the party home
  // unless it says to stay. A defeat that also ends the quest runs no end-of-battle block but
  // still sends the player home.
  const Case cases[] = {
      {"win", 1, false, false, false, 100, 1, false, true, false},
      {"defeat", 2, false, false, false, 50, 0, true, true, false},
      {"defeat sparing gold", 2, true, false, false, 100, 0, true, true, false},
      {"defeat staying", 2, false, true, false, 50, 0, false, true, false},
      {"defeat ending the quest", 2, false, false, true, 50, 0, true, false, true},
  };
  const unsigned monster = SynGame_AddMonster(1, 0);
  ASSERT_NE(monster, 0u);
  SynGame_AddParty(monster);
  for (const Case& c : cases) {
    SynGame_ClearEvtFlg();
    SynGame_SetGold(100);
    SynGame_SetBattleWinCount(0);
    // The status is set before the field is built and is checked after the return. Only going home
    // cures it, so a win and a defeat that stays both leave the 3 in place.
    SynGame_GetMonsterInfo(monster)->prm.field_status = 3;  // poisoned in the battle
    FieldMain field;
    field.Update();
    if (c.endCondition) {
      // A network key's quest ends with its first battle; a defeat fails it.
      KEY_INFO network;
      std::memset(&network, 0, sizeof(network));
      network.uid = 1;
      network.type = 3;
      field.mpFieldKey = std::make_unique<FieldKey>(network);
      field.GetKeyProcess()->Update();  // the quest's first frame
    }
    FieldBattleDlvr& dlvr = field.GetBattleDlvr();
    dlvr.mSetup = true;
    dlvr.mSpareGold = c.spareGold;
    dlvr.mStayAfterDefeat = c.stay;
    dlvr.mNoAutoSave = true;
    field.SetNextScene(0);
    EXPECT_EQ(leave(field, 3, 0), 0) << c.what;
    EXPECT_EQ(field.GetInitLevel(), 3) << c.what;
    // The result is set between the leaving frame and the return. Set later than this, the return
    // would have applied the old one.
    BtlDlvr_SetFinMode(c.finishMode);
    // The log is cleared after the leaving frame, so "return to home" can be found only if the
    // return or the rebuild made that step.
    clearSteps();
    field.Update();  // the return applies the result
    field.Update();  // the display is built again
    const auto called = [](const std::string& step) {
      return std::find(stepLog().begin(), stepLog().end(), step) != stepLog().end();
    };
    EXPECT_EQ(SynGame_GetGold(), c.gold) << c.what;
    EXPECT_EQ(SynGame_GetBattleWinCount(), c.wins) << c.what;
    EXPECT_EQ(flag(619), c.home) << c.what;
    EXPECT_EQ(called("return to home"), c.home) << c.what;
    EXPECT_EQ(SynGame_GetMonsterInfo(monster)->prm.field_status, c.home ? 0 : 3) << "healed at home only: " << c.what;
    EXPECT_EQ(flag(907), c.endBlock) << c.what;
    EXPECT_EQ(flag(621), c.questExit) << "the key quest ended: " << c.what;
    EXPECT_EQ(flag(1802), c.questExit) << "failed by the defeat: " << c.what;
    EXPECT_TRUE(field.IsTopMenuOpen()) << c.what;
    EXPECT_EQ(field.GetInitLevel(), 4) << c.what;
    EXPECT_FALSE(field.GetBattleDlvr().IsSetupBattle()) << "the build resets the filler";
  }
}

// What the return does to the player and the music besides the result: a gesture ends, a jump
// cut short by a quest's end lands, and the music comes back unless the quest ended.
TEST_F(FieldStateTest, TheReturnEndsAGestureLandsAJumpAndBringsTheMusicBack) {
  struct Case {
    const char* what;
    int32_t playerState;
    bool questEnds;
    int32_t stateAfter;
    uint32_t bgmAfter;
  };
  const Case cases[] = {
      {"a gesture", 11, false, 0, 0x1000005},
      {"a jump", 14, false, 14, 0x1000005},
      {"a jump when the quest ends", 14, true, 2, 0},
  };
  for (const Case& c : cases) {
    SynGame_ClearEvtFlg();
    FieldMain field;
    field.Update();
    ASSERT_NE(field.GetPlayer(), nullptr);
    if (c.questEnds) {
      KEY_INFO network;
      std::memset(&network, 0, sizeof(network));
      network.uid = 1;
      network.type = 3;
      field.mpFieldKey = std::make_unique<FieldKey>(network);
      field.GetKeyProcess()->Update();
    }
    field.BgmPlay(0x1000005);
    // With true the music is stopped and remembered, not paused. That is why the current music
    // reads 0 when the quest has ended, and the old number when the return has played it again.
    field.BgmStopPush(true);
    FieldBattleDlvr& dlvr = field.GetBattleDlvr();
    dlvr.mSetup = true;
    dlvr.mStayAfterDefeat = true;
    dlvr.mNoAutoSave = true;
    field.SetNextScene(0);
    EXPECT_EQ(leave(field, 3, 0), 0) << c.what;
    // State and motion are set after the leaving frame. Set earlier, the player's own update could
    // change them before the return looks at them.
    field.GetPlayer()->mState = c.playerState;
    field.GetPlayer()->ChangeMotion(31);
    // Mode 2 is a defeat, and a network key's quest ends with the first battle. The stay flag
    // above keeps the way home out of the test, so the landing comes from the quest's end alone.
    BtlDlvr_SetFinMode(c.questEnds ? 2 : 1);
    field.Update();
    EXPECT_EQ(field.GetPlayer()->mState, c.stateAfter) << c.what;
    EXPECT_EQ(field.GetPlayer()->mMotion, c.stateAfter == 14 ? 31 : 0) << c.what;
    EXPECT_EQ(field.GetCurrentBgm(), c.bgmAfter) << c.what;
    EXPECT_EQ(flag(621), c.questEnds) << c.what;
  }
}

// The return reserves the auto-save unless the battle forbade it.
TEST_F(FieldStateTest, TheReturnReservesTheAutoSaveUnlessTheBattleForbidsIt) {
  for (const bool forbid : {false, true}) {
    FieldMain field;
    field.Update();
    FieldBattleDlvr& dlvr = field.GetBattleDlvr();
    dlvr.mSetup = true;
    dlvr.mNoAutoSave = forbid;
    field.SetNextScene(0);
    ASSERT_EQ(leave(field, 3, 0), 0) << forbid;
    ASSERT_FALSE(field.isReserveAutoSave()) << forbid;
    BtlDlvr_SetFinMode(1);
    field.Update();
    EXPECT_EQ(field.isReserveAutoSave(), !forbid) << forbid;
    // The rebuild takes the battle's word again before its first frame would save.
    struct Seen {
      FieldMain* field;
      int reserved;
    } seen{&field, -1};
    // The reservation has to be read inside the frame, at its last step, because the frame uses it
    // up or drops it before Update returns. The start value of -1 would show that the step was not
    // reached.
    FieldFrameTrace::SetListener(
        [](std::string_view step, void* user) {
          auto* s = static_cast<Seen*>(user);
          if (step == "fade") s->reserved = s->field->isReserveAutoSave() ? 1 : 0;
        },
        &seen);
    field.Update();
    FieldFrameTrace::SetListener(nullptr, nullptr);
    EXPECT_EQ(seen.reserved, forbid ? 0 : 1) << forbid;
  }
  // A rebuilt map reserves the save, whatever the battle said.
  FieldMain field;
  field.Update();
  // The battle's word is left standing on purpose. An exit that keeps only level 1 rebuilds the
  // map, and such a build reserves the save whatever the hand-over says.
  field.GetBattleDlvr().mNoAutoSave = true;
  field.SetNextExit(FieldMain::MakeExit(1, -1));
  field.SetSeqExit();
  field.Update();
  struct Seen {
    FieldMain* field;
    int reserved;
  } seen{&field, -1};
  FieldFrameTrace::SetListener(
      [](std::string_view step, void* user) {
        auto* s = static_cast<Seen*>(user);
        if (step == "fade") s->reserved = s->field->isReserveAutoSave() ? 1 : 0;
      },
      &seen);
  field.Update();
  FieldFrameTrace::SetListener(nullptr, nullptr);
  EXPECT_EQ(seen.reserved, 1) << "a map rebuild";
  field.ForceExit();
}

// The set pieces ask where the player arrives on the floor: the player's start position.
TEST_F(FieldStateTest, TheGimmicksSeeThePlayersEntryPosition) {
  FieldMain field;
  field.Update();
  ASSERT_NE(field.GetGimmickGen(), nullptr);
  ASSERT_NE(field.GetPlayer(), nullptr);
  const auto& entryPos = field.GetGimmickGen()->links().entryPos;
  ASSERT_TRUE(entryPos);
  // The point starts at -1 on all axes, so matching the player's start position shows that the
  // link wrote all three values.
  Vop::Mobile::Vector3 entry(-1.0f, -1.0f, -1.0f);
  ASSERT_TRUE(entryPos(&entry));
  Vop::Mobile::Vector3 start;
  float dir = 0.0f;
  field.GetPlayer()->GetStartPosInfo(&start, &dir);
  EXPECT_FLOAT_EQ(entry.x, start.x);
  EXPECT_FLOAT_EQ(entry.y, start.y);
  EXPECT_FLOAT_EQ(entry.z, start.z);
}

// A quest that ends in success stands the player up for its finish block; a defeat leaves the
// player's action to the way home.
TEST_F(FieldStateTest, AQuestsSuccessfulEndStandsThePlayerUp) {
  for (const bool defeat : {false, true}) {
    SynGame_ClearEvtFlg();
    FieldMain field;
    field.Update();
    ASSERT_NE(field.GetPlayer(), nullptr);
    field.GetPlayer()->mState = 14;
    field.GetPlayer()->ChangeMotion(31);
    // Success and defeat take different ways out: success ends the action and sets flag 610, while
    // defeat sets 619, the flag of the way home, and leaves state 14 and motion 31 as they were.
    field.KeyQuestExit(defeat);
    EXPECT_EQ(field.GetPlayer()->mState, defeat ? 14 : 0) << defeat;
    EXPECT_EQ(field.GetPlayer()->mMotion, defeat ? 31 : 0) << defeat;
    EXPECT_EQ(flag(610), !defeat) << defeat;
    EXPECT_EQ(flag(619), defeat) << defeat;
  }
}

TEST_F(FieldStateTest, TheEncounterCameraKnowsTheFrameOfThePlayersJump) {
  FieldMain field;
  field.Update();
  ASSERT_NE(field.GetPlayer(), nullptr);
  const FieldEncountEffect::Services s = field.EncountEffectServices();
  ASSERT_TRUE(s.jumpFrame);
  // Motion 31 is the jump. For another motion the answer is -1, which cannot be mistaken for a
  // frame number, since those start at 0.
  field.GetPlayer()->ChangeMotion(12);
  EXPECT_EQ(s.jumpFrame(), -1) << "not jumping";
  field.GetPlayer()->ChangeMotion(31);
  EXPECT_EQ(s.jumpFrame(), field.GetPlayer()->getAnimFrame());
  EXPECT_GE(s.jumpFrame(), 0);
}

// A battle started while a gold item's finishing message held the quest's end check lets it run.
TEST_F(FieldStateTest, ABattleReArmsTheQuestsEndCheck) {
  FieldMain field;
  field.Update();
  ASSERT_NE(field.GetKeyProcess(), nullptr);
  // The suspend is set directly, as the finishing message would leave it. If a battle did not lift
  // it, the end of the quest would not be checked after the return.
  field.GetKeyProcess()->SetSuspend(true);
  field.ChangeBattle(false, false);
  EXPECT_FALSE(field.GetKeyProcess()->IsSuspend());
}

// A field script that starts a battle: the zoom plays, the field leaves for the battle scene
// keeping its floor, and the return runs the end-of-battle block.
TEST_F(FieldStateTest, AScriptsBattleZoomsLeavesForTheBattleAndComesBackToBlock243) {
  romgen::EnemyPartyTblWriter parties;
  romgen::EnemyPartyRow row;
  row.enemy = {1, -1, -1, -1};
  row.mapId = 3;
  row.encount = 1;  // the zooming blur
  // The row is stored under number 5, the number the script puts into r0 before StartBattle. The
  // file must be written before ReadAllData, since that call fills a global table from it.
  parties.set(5, row);
  const std::vector<unsigned char> bytes = parties.bytes();
  files.writeData("Param/EnemyPartyTbl.bin", std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(EnemyParty::ReadAllData());
  writeFieldScript("block 221\n Mov r0, 5\n Mov r1, 0\n StartBattle\n End\n" + markBlock(243, 907));
  SynGame_ClearEvtFlg();
  SynGame_SetBattleWinCount(0);
  FieldMain field;
  field.Update();
  field.Update();
  ASSERT_NE(StaticInstance::mScript, nullptr);
  // Touching wall 1 starts block 221. The loop then watches for the wait of the encounter, because
  // it is over again by the time the battle scene is returned.
  StaticInstance::mScript->StartFieldScript_TouchNoEntry(1);
  int scene = -1;
  int frames = 0;
  bool zoomed = false;
  while (scene == -1 && frames < 120) {
    scene = field.Update();
    zoomed = zoomed || field.IsDuringEncountWait();
    ++frames;
  }
  EXPECT_TRUE(zoomed);
  ASSERT_EQ(scene, 0) << "the battle scene";
  EXPECT_GE(frames, 46) << "the zoom plays out first";
  EXPECT_EQ(field.GetInitLevel(), 3);
  EXPECT_EQ(field.GetBattleDlvr().mEnmyParty[0], 1);
  // The mark of block 243 is still unset when the field leaves, so finding it after the two
  // updates below shows that the return ran the block.
  EXPECT_FALSE(flag(907));
  BtlDlvr_SetFinMode(1);
  field.Update();
  field.Update();
  EXPECT_EQ(SynGame_GetBattleWinCount(), 1);
  EXPECT_TRUE(flag(907)) << "block 243 ran after the return";
  EXPECT_EQ(field.mState, FieldMain::kStateRunning);
  // The party table is global and would stay loaded for the tests that follow.
  EnemyParty::ReleaseAllData();
}

// A button wall shows its search effect on the player while touched, and drops it on leaving.
TEST_F(FieldStateTest, AButtonWallShowsItsSearchEffectOnThePlayer) {
  writeFieldScript(markBlock(221, 908));
  const auto writer = [this](const std::string& n, const std::string& b) { files.writeData(n, b); };
  boxmodel::write(writer, "3D/chara/player/eyo", "eyo00");
  boxmodel::write(writer, "3D/effect/efc_012", "efc_012");
  SynGame_SetPlayerType(0);
  SynGame_SetPlayerClothes(0);
  StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
  struct Gone {
    ~Gone() { StaticInstance::mResourceMgr.reset(); }
  } gone;
  FieldMain field;
  field.Update();
  field.Update();
  ASSERT_NE(StaticInstance::mScript, nullptr);
  ASSERT_NE(field.GetEffectManager(), nullptr);
  ASSERT_NE(field.GetPlayer()->getModel(), nullptr);
  // The wall's id is registered for the button check first and touched afterwards. The script
  // keeps the handle of the effect while the wall is touched; touching -1 means leaving the wall,
  // which deletes the effect and sets the handle back to -1.
  StaticInstance::mScript->SetNoEntryBtnCheckId(1003);
  StaticInstance::mScript->StartFieldScript_TouchNoEntry(1003);
  const int handle = StaticInstance::mScript->GetNoEntryEffect();
  ASSERT_NE(handle, -1) << "effect 12 on the player";
  EXPECT_TRUE(field.GetEffectManager()->isValidHandle(handle));
  EXPECT_FALSE(field.GetEffectManager()->isEffectEnd(handle));
  StaticInstance::mScript->StartFieldScript_TouchNoEntry(-1);
  EXPECT_EQ(StaticInstance::mScript->GetNoEntryEffect(), -1);
  EXPECT_TRUE(field.GetEffectManager()->isEffectEnd(handle)) << "deleted on leaving the wall";
}

// A change's fade-out ends a block the script manager was asked to end, and no other.
TEST_F(FieldStateTest, AFadeOutChangeEndsABlockAskedToEnd) {
  for (const bool asked : {false, true}) {
    // The wait is far longer than the 200 frames of the loop, so the block cannot end by itself.
    // If it has stopped when the exit state is reached, the end flag was the reason.
    writeFieldScript("block 221\n Wait 100000\n End\n");
    FieldMain field;
    field.Update();
    field.Update();
    StaticInstance::mScript->StartFieldScript_TouchNoEntry(1);
    ASSERT_TRUE(StaticInstance::mScript->IsRunning());
    StaticInstance::mScript->mEndFlag = asked ? 1 : 0;
    // The player is sent to the map it is already on. The target does not matter, only the
    // fade-out that comes before the exit.
    field.ChangeMapDodoz(field.GetMapInit().mapId, -1, false, false, false);
    for (int i = 0; i < 200 && field.mState != FieldMain::kStateExit; ++i) field.Update();
    ASSERT_EQ(field.mState, FieldMain::kStateExit) << asked;
    EXPECT_EQ(StaticInstance::mScript->IsRunning(), !asked) << asked;
    StaticInstance::mScript->ForceEnd();
    field.ForceExit();
  }
}

TEST_F(FieldStateTest, TheBattleBgmIsStoppedAndReplayedOrPausedAndResumed) {
  FieldMain field;
  field.BgmPlay(0x1000005);
  // With true the music is stopped and its number remembered for the pop; with false it is only
  // paused and stays the current one. A pop after the pause therefore has nothing to replay, even
  // when the music was stopped in between.
  field.BgmStopPush(true);
  EXPECT_EQ(field.GetCurrentBgm(), 0u) << "stopped and remembered";
  field.BgmStopPop();
  EXPECT_EQ(field.GetCurrentBgm(), 0x1000005u) << "played again";
  field.BgmStopPush(false);
  EXPECT_EQ(field.GetCurrentBgm(), 0x1000005u) << "paused, not stopped";
  field.BgmStop();
  field.BgmStopPop();
  EXPECT_EQ(field.GetCurrentBgm(), 0u) << "nothing remembered: the pause is lifted, nothing replayed";
}

// The paused battle music goes quiet over 8 frames and comes back over 16 after the battle.
TEST_F(FieldStateTest, TheBattlesPausedBgmFadesOutOverEightFramesAndBackOverSixteen) {
  // A failed ASSERT inside a helper leaves only the helper. This macro passes the failure on, so
  // the test stops here instead of running without its sound data.
  ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
  // The clock stands still except when the test moves it. Fades can then be checked to the frame:
  // 7 frames after the pause the volume is still above 0, and after the eighth it is 0.
  soundkit::PinnedClock clock;
  soundkit::freshSoundPlayer();
  SoundPlayer* sound = Main::SoundPlayer();
  FieldMain field;
  field.Update();
  field.BgmPlay(soundkit::kLoopingBgm);
  sound->update();
  ASSERT_TRUE(sound->checkPlayBgm());
  // The volume is read anew at each call, because the sound player sets it during its update. A
  // value kept from before would not show the fade.
  const auto volume = [] { return soundkit::playerOf(SoundPlayer::kBgmHandle).volume; };
  ASSERT_FLOAT_EQ(volume(), 1.0f);
  field.BgmStopPush(false);
  clock.advanceFrames(7);
  sound->update();
  EXPECT_GT(volume(), 0.0f) << "still heard a frame before the pause";
  clock.advanceFrames(1);
  sound->update();
  EXPECT_FLOAT_EQ(volume(), 0.0f);
  field.BgmStopPop();
  EXPECT_FALSE(sound->isPause(SoundPlayer::kBgmHandle));
  clock.advanceFrames(15);
  sound->update();
  EXPECT_LT(volume(), 1.0f) << "still rising a frame before the end";
  clock.advanceFrames(1);
  sound->update();
  EXPECT_FLOAT_EQ(volume(), 1.0f);
}

// The field's volume reaches the BGM's own handle, and its stop fades out over 8 frames.
TEST_F(FieldStateTest, TheFieldsBgmVolumeReachesTheBgmHandleAndItsStopFadesOverEightFrames) {
  ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
  soundkit::PinnedClock clock;
  soundkit::freshSoundPlayer();
  SoundPlayer* sound = Main::SoundPlayer();
  FieldMain field;
  field.Update();
  field.BgmPlay(soundkit::kLoopingBgm);
  sound->update();
  ASSERT_TRUE(sound->checkPlayBgm());
  ASSERT_NE(field.GetFieldSound(), nullptr);
  // A length of 0 frames sets the volume at once, so a single update is enough to see 0.25 on the
  // BGM's handle.
  field.GetFieldSound()->SetBgmVolume(0.25f, 0);
  sound->update();
  EXPECT_FLOAT_EQ(soundkit::playerOf(SoundPlayer::kBgmHandle).volume, 0.25f);
  field.BgmStop();
  EXPECT_TRUE(soundkit::bgmFadedOut(clock, 8));
}

// Back from the farm or a free battle, with nothing to replay, the paused music comes back over 16 frames.
TEST_F(FieldStateTest, TheReturnFromAFreeBattleResumesThePausedBgmOverSixteenFrames) {
  ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
  soundkit::PinnedClock clock;
  soundkit::freshSoundPlayer();
  SoundPlayer* sound = Main::SoundPlayer();
  FieldMain field;
  field.Update();
  field.BgmPlay(soundkit::kLoopingBgm);
  sound->update();
  const auto volume = [] { return soundkit::playerOf(SoundPlayer::kBgmHandle).volume; };
  // With 0 there is no music to play anew, so the return has only the paused one to bring back.
  field.SetRestoreBgm(0);
  field.BgmPause(true, 8);
  clock.advanceFrames(8);
  sound->update();
  ASSERT_FLOAT_EQ(volume(), 0.0f);
  field.SetNextScene(17);
  // Scene 17 is given by hand and the exit has none, so the leaving frame also does the return.
  // The resume has been asked for when this one Update is over, and the 16 frames count from
  // there.
  field.SetNextExit(FieldMain::MakeExit(3, -1));
  field.SetSeqExit();
  field.Update();
  EXPECT_FALSE(sound->isPause(SoundPlayer::kBgmHandle));
  clock.advanceFrames(15);
  sound->update();
  EXPECT_LT(volume(), 1.0f) << "still rising a frame before the end";
  clock.advanceFrames(1);
  sound->update();
  EXPECT_FLOAT_EQ(volume(), 1.0f);
  field.ForceExit();
}

TEST_F(FieldStateTest, EndContentsKeyForTheNextBuild) {
  FieldMain field;
  EXPECT_FALSE(field.IsKeyStart());
  field.setEndContentsKey();
  EXPECT_TRUE(field.IsKeyStart()) << "the key world's arrival takes the key start";
  // Without a key of type 5 in the save the record gets 0xFFFF and not -1. Code that reads keyUid
  // cannot take a value other than -1 as proof of a real key.
  EXPECT_EQ(field.mNextStageInit.keyUid, 0xFFFF) << "no end-contents key in the save";
  const unsigned uid = SynGame_AddKey(5, 0);
  ASSERT_NE(uid, 0u);
  field.setEndContentsKey();
  EXPECT_EQ(field.mNextStageInit.keyUid, static_cast<int32_t>(uid));
  EXPECT_EQ(field.mNextStageInit.world, -1);
  EXPECT_EQ(field.mNextMapInit.mapId, -1);
  EXPECT_EQ(field.mNextMapInit.time[0], 7560.0f);
  EXPECT_EQ(field.mNextMapInit.posKind, FieldInit::ePLAYER_POS_KEY_WORLD);
}

TEST_F(FieldStateTest, TheTypedAccessorsAndTheStagePartsLiveFromTheStageBuildToTheStageExit) {
  FieldMain field;
  // The list is made anew at each call, so it shows the parts as they are at that moment. The
  // pointers are stored without their types and are only good for a test against null.
  auto tasks = [&field] {
    return std::vector<const void*>{field.GetMonsterGen(), field.GetItemGen(),    field.GetSchemeMan(),
                                    field.GetExtraGen(),   field.GetGimmickGen(), field.GetMasterGen(),
                                    field.GetMap(),        field.GetTeraMan(),    field.GetTrophyWindow(),
                                    field.GetMeteorStream(), field.GetMonsterHitParam(), field.GetNpcData()};
  };
  for (const void* task : tasks()) EXPECT_EQ(task, nullptr) << "nothing before the build";
  EXPECT_EQ(field.GetMapHit(), nullptr);
  field.Update();
  const std::vector<const void*> built = tasks();
  for (std::size_t i = 0; i < built.size(); ++i) EXPECT_NE(built[i], nullptr) << i;
  // Both sides are compared as FieldTask. The typed accessors and the task list must hand out the
  // same object, and the cast makes the comparison hold even if the base does not sit at the
  // object's start.
  EXPECT_EQ(static_cast<const FieldTask*>(field.GetMap()), field.GetTask(FieldMain::TASK_MAP));
  EXPECT_EQ(static_cast<const FieldTask*>(field.GetTeraMan()), field.GetTask(FieldMain::TASK_TERA_MAN));
  EXPECT_EQ(field.GetMapHit(), field.GetMap()->GetMapHit());
  EXPECT_TRUE(field.GetMonsterHitParam()->IsInit()) << "filled from the field parameters";
  // The menu planes are handed over after the build, and the stage then owns them: they stay over
  // a battle and go with a stage change.
  field.SetMenuPlanes(std::make_unique<MenuPlaneU>(kMenuIdNone), std::make_unique<MenuPlaneL>(kMenuIdNone));
  ASSERT_NE(field.GetMenuPlaneU(), nullptr);

  // A battle keeps the stage and its parts; a stage change releases them.
  leave(field, 3, 0);
  EXPECT_NE(field.GetMonsterGen(), nullptr);
  EXPECT_NE(field.GetMenuPlaneL(), nullptr);
  field.Update();
  leave(field, 0, -1);
  for (const void* task : tasks()) EXPECT_EQ(task, nullptr) << "released with the stage";
  EXPECT_EQ(field.GetMenuPlaneU(), nullptr);
  EXPECT_EQ(field.GetMenuPlaneL(), nullptr);
  field.Update();
  EXPECT_NE(field.GetMeteorStream(), nullptr) << "built again";
}

TEST_F(FieldStateTest, TheStageLendsThePlayerToItsObjectsShowsItOnTheMapAndTakesItBackAtTheStageExit) {
  FieldMain field;
  // The player exists before any stage is built and is the same object afterwards. The stage only
  // lends it to the object manager, so a stage change must take it out and not destroy it.
  FieldPlayer* player = field.GetPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->isActive()) << "no stage yet";
  field.Update();
  ASSERT_NE(field.GetObjMan(), nullptr);
  EXPECT_EQ(field.GetObjMan()->GetPlayer(), player);
  EXPECT_TRUE(player->isActive());
  // A stage change hides the player, takes it out of the objects and keeps it for the next stage.
  leave(field, 0, -1);
  EXPECT_EQ(field.GetPlayer(), player);
  EXPECT_FALSE(player->isActive());
  field.Update();
  ASSERT_NE(field.GetObjMan(), nullptr);
  EXPECT_EQ(field.GetObjMan()->GetPlayer(), player) << "made again for the new stage";
  EXPECT_TRUE(player->isActive());
}

// A giant-monster controller that holds the return until told.
class HoldingTeraController : public FieldTeraControllerBase {
public:
  using FieldTeraControllerBase::FieldTeraControllerBase;
  bool InitMap() override { return true; }
  bool InitArea() override { return true; }
  void ExitMap() override {}
  void ExitArea() override {}
  void Update() override {}
  // The return asks this each frame and goes on only when it is true, so the flag decides how many
  // frames the field waits.
  bool ReturnScene(int) override { return ready; }
  bool ready = false;
};

TEST_F(FieldStateTest, AReturnHeldByTheGiantMonstersRunsItsStepsOnce) {
  ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
  soundkit::freshSoundPlayer();
  SoundPlayer* sound = Main::SoundPlayer();
  sound->bgmPlay(soundkit::kLoopingBgm);
  FieldMain field;
  field.Update();
  ASSERT_NE(field.GetTeraMan(), nullptr);
  auto holding = std::make_unique<HoldingTeraController>(nullptr, &field.GetTeraMan()->services());
  HoldingTeraController* hold = holding.get();
  field.GetTeraMan()->SetController(std::move(holding));
  field.SetNextScene(4);
  sound->bgmPause(true, 0);  // the farm's music had it paused
  // The calls recorded so far are dropped, so the count of resumes below starts with the exit.
  crikit::clearCalls();
  leave(field, 3, -1);
  field.Update();
  // Three updates pass in the return state, counting the one in leave. Steps tied to the state
  // instead of to its first frame would resume the music three times, and the count of 1 rules
  // that out.
  field.Update();
  EXPECT_EQ(field.mState, FieldMain::kStateReturn) << "waits while the giant monsters are not ready";
  const auto resumes = [] { return crikit::callsOf("criAtomExPlayer_Resume").size(); };
  EXPECT_EQ(resumes(), 1u) << "the farm's return steps run once: the BGM plays on";
  EXPECT_FALSE(sound->isPause(SoundPlayer::kBgmHandle));
  ASSERT_EQ(field.GetTeraMan()->GetController(), hold) << "the battle kept the map and its controller";
  // Paused again while the return waits: steps run again would play it on a second time.
  sound->bgmPause(true, 0);
  // Now the controller lets go. The return finishes in the next Update and goes on to the build,
  // and the music paused a moment ago must still be paused.
  hold->ready = true;
  field.Update();
  EXPECT_EQ(field.mState, FieldMain::kStateBuild);
  field.Update();
  EXPECT_EQ(field.GetInitLevel(), 4);
  EXPECT_EQ(resumes(), 1u);
  EXPECT_TRUE(sound->isPause(SoundPlayer::kBgmHandle));
}

// A player moved out of a giant monster's way far across the map has the camera with it at once.
TEST_F(FieldStateTest, TheGiantMonstersMoveTheCameraWithAMovedPlayerAtOnce) {
  FieldMain field;
  field.Update();
  ASSERT_NE(field.GetTeraMan(), nullptr);
  ASSERT_NE(field.GetCamera(), nullptr);
  FieldTeraServices& s = field.GetTeraMan()->services();
  ASSERT_TRUE(s.placePlayer);
  ASSERT_TRUE(s.moveCameraDirect);
  // At 2000 units a camera that glides after the player would still be far behind. The check
  // measures the distance on the ground between its target and the new place, with no frame run in
  // between.
  const Vop::Mobile::Vector3 far = field.GetPlayer()->getPos() + Vop::Mobile::Vector3(2000.0f, 0.0f, 0.0f);
  s.placePlayer(far);
  s.moveCameraDirect();
  ASSERT_NE(field.GetCamera()->GetCameraBase(), nullptr);
  const Vop::Mobile::Vector3 t = field.GetCamera()->GetCameraBase()->GetTarget();
  EXPECT_LT(std::hypot(t.x - far.x, t.z - far.z), 100.0f) << "the camera looks at the player, not on its way";
  EXPECT_EQ(field.GetCamera()->GetCameraMode(), FieldCamera::MODE_NORMAL);
  ASSERT_TRUE(s.setPlayerSlideGroup);
  s.setPlayerSlideGroup(0);
  EXPECT_EQ(field.GetPlayer()->mSlideGroup, 0) << "the mammoth's slides take the slide camera";
}

TEST_F(FieldStateTest, TheGiantMonstersReadTheBattleEndReasonAndWaitForTheHandOverBeforeAnEvent) {
  FieldMain field;
  field.Update();
  ASSERT_NE(field.GetTeraMan(), nullptr);
  FieldTeraServices& s = field.GetTeraMan()->services();
  ASSERT_TRUE(s.battleEndReason);
  for (int reason : {0, 1, 2}) {
    BtlFin_GetBtlEndInfo()->event_flag = reason;
    EXPECT_EQ(s.battleEndReason(), reason);
  }
  BtlFin_GetBtlEndInfo()->event_flag = 0;

  ASSERT_TRUE(s.changeEventAllowed);
  EXPECT_TRUE(s.changeEventAllowed()) << "a standing player, nothing open, no hand-over";
  ASSERT_NE(s.battle, nullptr);
  // A prepared hand-over alone forbids the event, though the player stands still and nothing is
  // open. Reset allows it again, so a battle called off does not block events for good.
  s.battle->SetupBattleDlvr(false);
  EXPECT_FALSE(s.changeEventAllowed()) << "a prepared hand-over";
  s.battle->Reset();
  EXPECT_TRUE(s.changeEventAllowed());

  // Sounds and effects reach the field's players without a loaded effect.
  ASSERT_TRUE(s.playSe);
  ASSERT_TRUE(s.stopSe);
  ASSERT_TRUE(s.worldEffect);
  ASSERT_TRUE(s.boneEffect);
  // These two run before the sound player is set up further down and only have to return. Objects
  // may ask for sounds on a field that has none.
  s.playSe(1, 0.5f, 0.0f, false);
  s.stopSe(1, false, 0);

  // The looping entry plays on the loop handle; a stop fades out over its frames.
  ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
  soundkit::PinnedClock clock;
  soundkit::freshSoundPlayer();
  SoundPlayer* sound = Main::SoundPlayer();
  for (bool loop : {true, false}) {
    // Entry 2 of the table is played as a loop and entry 1 once. The handle found for the cue must
    // be the loop handle in the first case and another one in the second.
    const uint32_t cue = FieldTeraControllerBase::kSoundCues[loop ? 2 : 1];
    s.playSe(cue, 0.5f, 0.0f, loop);
    const int handle = sound->getPlaySameHandle(cue);
    ASSERT_NE(handle, SoundPlayer::kNoHandle) << loop;
    EXPECT_EQ(handle == SoundPlayer::kLoopSeHandle, loop);
    // The stop fades over 4 frames, so the sound is still playing after 3 and gone after the
    // fourth. The loop flag has to be the one used to start the sound.
    s.stopSe(cue, loop, 4);
    clock.advanceFrames(3);
    sound->update();
    EXPECT_TRUE(sound->isPlay(static_cast<unsigned>(handle))) << "still fading " << loop;
    clock.advanceFrames(1);
    sound->update();
    EXPECT_FALSE(sound->isPlay(static_cast<unsigned>(handle))) << "faded out " << loop;
  }
  EXPECT_EQ(s.worldEffect(521, Vop::Mobile::Vector3(), 1.0f, 0.0f), -1) << "an effect the map has not loaded";
}

class FieldEndContentsTest : public FieldStateTest {
protected:
  void SetUp() override {
    FieldStateTest::SetUp();
    FieldKeyPlayStatus::Current().Reset();
    // The maps are registered after the base class's SetUp, because that one clears the list of
    // maps.
    FieldMap::RegisterMap("GDA07", 233, 1);
    FieldMap::RegisterMap("GDA08", 178, 1);
    FieldMap::RegisterMap("GDA09", 172, 1);
  }
  void TearDown() override {
    FieldKeyPlayStatus::Current().Reset();
    FieldStateTest::TearDown();
  }
  // The total is stored as one byte in the save, so a test cannot use more than 255 stages.
  static void setStageTotal(int total) { SynGame_GetGameData()->end_contents_dungeon.stage_num = static_cast<uint8_t>(total); }
  static int progress() { return static_cast<uint8_t>(SynGame_GetEvtNumFlg(Corvane::EndContents::kProgressFlag)); }
  static const FieldKeyPlayStatus& status() { return FieldKeyPlayStatus::Current(); }
};

TEST_F(FieldEndContentsTest, TheStageBuildRestoresTheProgressAndChoosesTheFloor) {
  struct Case {
    int progress, total;
    int count;
    bool middle, entered;
    int state;  // written into the key's copy
    int map;    // -1: the calculator's own map
  };
  // In these rows the stage count is the progress less 2 and not below 0: 5 gives 3, 1 gives 0.
  // The total decides what the count means. A count of 4 is the middle boss with 7 stages, on map
  // 233, but the last floor with 5 stages, on map 172.
  const Case cases[] = {
      {0, 5, 0, false, false, 0, -1}, {1, 5, 0, false, false, 0, -1}, {5, 7, 3, false, true, 0, -1},
      {4, 5, 2, true, true, 1, 233},  {6, 7, 4, true, true, 1, 233},  {6, 5, 4, false, true, 3, 172},
  };
  for (const Case& c : cases) {
    SynGame_ClearEvtFlg();
    FieldKeyPlayStatus::Current().Reset();
    setStageTotal(c.total);
    SynGame_SetEvtNumFlg(Corvane::EndContents::kProgressFlag, static_cast<unsigned char>(c.progress));
    ASSERT_NE(SynGame_AddKey(5, 0), 0u);
    FieldMain field;
    field.setEndContentsKey();
    // The warp point belongs to the map the calculator chooses and is kept there. When one of the
    // fixed floors replaces that map, the point would be wrong and is set to -1.
    field.mNextMapInit.warpPoint = 3;
    field.Update();
    ASSERT_NE(field.mpFieldKey, nullptr) << c.progress;
    ASSERT_NE(field.mpFieldKey->GetEndContentsKeyCalculator(), nullptr) << c.progress;
    EXPECT_EQ(status().GetStageCount(), c.count) << c.progress << "/" << c.total;
    EXPECT_EQ(status().GetStageMax(), c.total) << c.progress << "/" << c.total;
    EXPECT_EQ(status().IsMiddleBoss(), c.middle) << c.progress << "/" << c.total;
    EXPECT_EQ(flag(860), c.entered) << c.progress << "/" << c.total;
    EXPECT_EQ(field.mpFieldKey->GetUseKeyInfo()->endcontents.kind, c.state) << c.progress << "/" << c.total;
    const int map = c.map >= 0 ? c.map : field.mpFieldKey->GetUseMapId();
    EXPECT_EQ(field.GetMapInit().mapId, map) << c.progress << "/" << c.total;
    EXPECT_EQ(field.GetMapInit().warpPoint, c.map >= 0 ? -1 : 3) << c.progress << "/" << c.total;
    EXPECT_EQ(field.GetStageInit().world, FieldMap::GetMapIdToWorldId(map)) << c.progress << "/" << c.total;
    field.ForceExit();
  }
}

// On the dungeon's last floor a won battle leaves the music to the floor; below it the field's
// music comes back.
TEST_F(FieldEndContentsTest, TheLastFloorDropsTheFieldMusicAfterABattle) {
  for (const int count : {2, 4}) {
    setStageTotal(5);
    ASSERT_NE(SynGame_AddKey(5, 0), 0u);
    FieldMain field;
    field.setEndContentsKey();
    field.Update();
    ASSERT_NE(field.mpFieldKey, nullptr);
    // The count is set after the build, so the field still stands on the first floor. Only the
    // status is asked when the return decides about the music. With a total of 5 the last floor
    // has the count 4.
    FieldKeyPlayStatus::Current().SetStageCount(count);
    const bool last = count == 4;
    EXPECT_EQ(field.EndContentsLastStage(), last) << count;
    field.BgmPlay(0x1000005);
    field.BgmStopPush(true);
    FieldBattleDlvr& dlvr = field.GetBattleDlvr();
    dlvr.mSetup = true;
    dlvr.mNoAutoSave = true;
    field.SetNextScene(0);
    leave(field, 3, 0);
    BtlDlvr_SetFinMode(1);
    field.Update();
    EXPECT_EQ(field.GetCurrentBgm(), last ? 0u : 0x1000005u) << count;
    if (last) {
      EXPECT_FALSE(field.IsBgmAutoPlay()) << count;
    }
    field.ForceExit();
  }
}

// The end of a floor's quest keeps the key for the next floor; the music plays on while floors
// remain below the last, and stops on the last floor or once the dungeon is cleared.
TEST_F(FieldEndContentsTest, AFloorsQuestEndKeepsTheKeyAndTheMusicUntilTheLastFloor) {
  struct Case {
    int count;
    bool cleared;  // the count has reached the total
    bool kept;
    bool music;
  };
  const Case cases[] = {{1, false, true, true}, {4, false, true, false}, {5, true, false, false}};
  for (const Case& c : cases) {
    SynGame_ClearEvtFlg();
    FieldKeyPlayStatus::Current().Reset();
    setStageTotal(5);
    ASSERT_NE(SynGame_AddKey(5, 0), 0u);
    FieldMain field;
    field.setEndContentsKey();
    field.Update();
    ASSERT_NE(field.mpFieldKey, nullptr) << c.count;
    FieldKeyPlayStatus::Current().SetStageCount(c.count - (c.cleared ? 1 : 0));
    // Raising the count from 4 to 5 is what clears the dungeon. IsLastStage is true from then on,
    // with the count at the total, whereas EndContentsLastStage is already true on the last floor
    // at 4. The two must not be swapped.
    if (c.cleared) FieldKeyPlayStatus::Current().AddStageCount();
    ASSERT_EQ(status().IsLastStage(), c.cleared) << c.count;
    field.BgmPlay(0x1000005);
    // The record's key is set to 0, so a value other than 0 after the quest's end shows that the
    // key was set up for the next floor.
    field.mNextStageInit.keyUid = 0;
    field.KeyQuestExit(false);
    EXPECT_EQ(field.mNextStageInit.keyUid != 0, c.kept) << "set up for the next floor: " << c.count;
    EXPECT_EQ(field.GetCurrentBgm(), c.music ? 0x1000005u : 0u) << c.count;
    EXPECT_FALSE(field.IsBgmAutoPlay()) << c.count;
    EXPECT_TRUE(flag(610)) << c.count;
    EXPECT_FALSE(flag(621)) << "no key-quest end for the post-game key: " << c.count;
    field.ForceExit();
  }
}

// Leaving a finished floor by a fade or by the warp spell keeps the key for the next floor,
// unless the dungeon is cleared.
TEST_F(FieldEndContentsTest, LeavingAFinishedFloorByAFadeOrAWarpKeepsTheKeyUnlessCleared) {
  struct Case {
    bool warp;
    bool cleared;
  };
  for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SynGame_ClearEvtFlg();
    FieldKeyPlayStatus::Current().Reset();
    setStageTotal(5);
    ASSERT_NE(SynGame_AddKey(5, 0), 0u);
    FieldMain field;
    field.setEndContentsKey();
    field.Update();
    ASSERT_NE(field.mpFieldKey, nullptr);
    FieldKeyPlayStatus::Current().SetStageCount(c.cleared ? 4 : 1);
    if (c.cleared) FieldKeyPlayStatus::Current().AddStageCount();
    ASSERT_EQ(status().IsLastStage(), c.cleared);
    field.ChangeMapDodoz(field.GetMapInit().mapId, -1, false, c.warp, false);
    // Flag 861 marks the floor as finished. It is set while the fade or the warp is still playing,
    // and the field has to read it and clear it before it reaches the exit state.
    SynGame_SetEvtBitFlg(861, 1);
    field.mNextStageInit.keyUid = 0;
    // The warp plays longer than a plain fade, and the bound of 400 covers both. The ASSERT below
    // catches a change that does not come to its exit.
    for (int i = 0; i < 400 && field.mState != FieldMain::kStateExit; ++i) field.Update();
    ASSERT_EQ(field.mState, FieldMain::kStateExit) << c.warp << " " << c.cleared;
    EXPECT_FALSE(flag(861)) << c.warp << " " << c.cleared;
    EXPECT_EQ(field.mNextStageInit.keyUid != 0, !c.cleared) << "kept for the next floor: " << c.warp << " " << c.cleared;
    field.ForceExit();
  }
}

TEST_F(FieldEndContentsTest, AKeptKeyGoesOnFromItsCountAndTheLastStageEndsIt) {
  setStageTotal(5);
  ASSERT_NE(SynGame_AddKey(5, 0), 0u);
  FieldMain field;
  field.setEndContentsKey();
  field.Update();
  ASSERT_NE(field.mpFieldKey, nullptr);

  // The middle boss after stage 2: the kept key's count goes back into the progress flag.
  FieldKeyPlayStatus::Current().SetStageCount(2);
  FieldKeyPlayStatus::Current().SetMiddleBoss(true);
  // Keeping the key is asked for again before each exit of this test. After the stage has gone the
  // key object must still be there, because the next build goes on from its count.
  field.SetKeepKey(true);
  leave(field, 0, -1);
  ASSERT_NE(field.mpFieldKey, nullptr) << "kept over the stage exit";
  field.Update();
  // The stage count of 2 goes back into the flag as 2 + 2 = 4, the same value from which a loaded
  // save would find the middle boss again.
  EXPECT_EQ(progress(), 4);
  EXPECT_EQ(field.GetMapInit().mapId, 233);

  // Stage 2 itself, past the middle boss: the middle-boss floor.
  FieldKeyPlayStatus::Current().SetMiddleBoss(false);
  field.SetKeepKey(true);
  leave(field, 0, -1);
  field.Update();
  EXPECT_EQ(field.mpFieldKey->GetUseKeyInfo()->endcontents.kind, 2);
  EXPECT_EQ(field.GetMapInit().mapId, 178);

  // The count reaching the total clears the dungeon: the key is not kept.
  FieldKeyPlayStatus::Current().SetStageCount(4);
  FieldKeyPlayStatus::Current().AddStageCount();
  ASSERT_TRUE(status().IsLastStage());
  field.SetKeepKey(true);
  leave(field, 0, -1);
  EXPECT_EQ(field.mpFieldKey, nullptr);
}

// What the field shows its monsters of the player each frame: its action, motion, stealth and
// area move as the player has them (caution, escape and ecology read these).
TEST_F(FieldStateTest, TheMonstersSeeThePlayersActionMotionStealthAndAreaMove) {
  FieldMain field;
  field.Update();
  ASSERT_NE(field.GetObjMan(), nullptr);
  ASSERT_NE(field.GetObjMan()->GetPlayer(), nullptr) << "the stage put the player on the field";
  FieldPlayer& player = *field.GetPlayer();
  const struct {
    uint8_t stealth, areaMove;
    int32_t state, motion;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 11, 0}, {0, 0, 10, 49}};
  for (const auto& c : cases) {
    player.mStealth = c.stealth;
    player.mAreaChangeMove = c.areaMove;
    player.mState = c.state;
    player.mMotion = c.motion;
    // No Update runs between setting the player and this call, so the service must read the player
    // directly. A copy made once a frame would still show the values of the case before.
    const FieldMonster::PlayerState seen = FieldMonster::services().player();
    EXPECT_TRUE(seen.present);
    EXPECT_EQ(seen.stealth, c.stealth != 0) << int{c.stealth};
    EXPECT_EQ(seen.areaMove, c.areaMove != 0) << int{c.areaMove};
    EXPECT_EQ(seen.action, c.state);
    EXPECT_EQ(seen.motion, c.motion);
  }
  player.mStealth = 0;
  player.mAreaChangeMove = 0;
  player.mState = 0;
  player.mMotion = 0;
  field.ForceExit();
}

TEST_F(FieldStateTest, TheAreaBuildArmsToramanaTakesTheWantedStealthAndStartsTheScriptsArea) {
  struct Case {
    float toramana;
    uint8_t stealth;
    bool floorStealth;  // the floor's switch D
    bool armed, wanted;
  };
  // Only a distance above 0 arms the check; 0 and -1 do not. Stealth is wanted only when the
  // record asks for it and the floor allows it, as the third and the last row show.
  const Case cases[] = {{0.0f, 0, true, false, false}, {12.5f, 0, true, true, false}, {0.0f, 1, true, false, true},
                        {-1.0f, 1, true, false, true}, {0.0f, 1, false, false, false}};
  writeFieldScript("block 143\n End\n");
  for (const Case& c : cases) {
    romgen::CommonMapInfoWriter info;
    romgen::CommonMapInfoWriter::Map row;
    row.name = FieldMap::GetMapKey(0);
    row.switchD = c.floorStealth ? 1 : 0;
    info.add(row);
    const std::vector<unsigned char> infoBytes = info.bytes();
    // The floor's information is written anew for each case, before the field is made, since the
    // stage build reads it.
    files.writeData("Param/CommonMapInfo.bin", std::string(infoBytes.begin(), infoBytes.end()));
    SynGame_SetToramanaDist(c.toramana);
    // The 5 is an old change point that the area build has to clear. The script object lives on
    // from case to case, so it would otherwise be carried into the next area.
    StaticInstance::mScript->m_map_change_point = 5;
    FieldMain field;
    field.mNextMapInit.stealth = c.stealth;
    field.Update();
    EXPECT_EQ(field.IsToramanaCheck(), c.armed) << c.toramana;
    EXPECT_EQ(field.IsWantStealth(), c.wanted) << int{c.stealth} << " " << c.floorStealth;
    EXPECT_EQ(StaticInstance::mScript->GetPathObject(0), static_cast<FieldObject*>(field.GetPlayer())) << "the area puts the player on path 0";
    EXPECT_EQ(StaticInstance::mScript->m_map_change_point, -1);
    field.ForceExit();
    EXPECT_FALSE(field.IsToramanaCheck());
  }
  SynGame_SetToramanaDist(0.0f);
}

}  // namespace

namespace {

TEST(FieldMenuNodesTest, TheTopMenuAndTheDemoOverlayKeepOneManagerEach) {
  FieldMain field;
  EXPECT_EQ(field.getFieldTop(), nullptr);
  // The menu is opened on a field that was not built. The accessors work before the first Update,
  // while the tap catcher asked for at the end needs the build.
  field.OpenTopMenu();
  Corvane::Menu::Manager* top = field.getMenuManager();
  ASSERT_NE(top, nullptr);
  EXPECT_NE(field.getFieldTop(), nullptr);
  field.OpenTopMenu();
  EXPECT_EQ(field.getMenuManager(), top) << "an open top menu is not made again";
  field.CloseTopMenu();
  EXPECT_EQ(field.getMenuManager(), nullptr);
  EXPECT_EQ(field.getFieldTop(), nullptr);

  field.SetVisibleDemoUI(true);
  Corvane::Menu::Manager* demo = field.getDemoUIMenuManager();
  ASSERT_NE(demo, nullptr);
  EXPECT_TRUE(field.isVisibleDemoUI());
  field.SetVisibleDemoUI(false);
  EXPECT_FALSE(field.isVisibleDemoUI());
  EXPECT_EQ(field.getDemoUIMenuManager(), demo) << "the manager stays for the shops";
  field.SetVisibleDemoUI(true);
  EXPECT_NE(field.getDemoUIMenuManager(), nullptr);
  EXPECT_FALSE(field.isTouchedAnywhereScreen()) << "no tap catcher before the build";
}

}  // namespace

namespace {

TEST_F(FieldStateTest, ABattleLeavesByItsTransitionKeepsTheFloorAndComesBack) {
  struct Case {
    int32_t transition;
    bool duringEncounter;  // while the transition plays
    int frames;            // until the field hands over: the effect's updates (the zoom 46,
                           // the rotation 91) and the three steps around them
  };
  // A picture for the mini map, whose visibility the battle changes.
  const std::vector<unsigned char> scene = romgen::SceneFileWriter::fromJson(R"({ version: "1.0", root: {
    object_type: "Node", object: { name: "A_01" }, children: [
      { object_type: "Node", object: { name: "navi_BG", contentSize: { width: 400, height: 300 } }, children: [] },
      { object_type: "Node", object: { name: "RootPane" }, children: [] } ] } })");
  files.writeData("2D/scene/map/A_01.ccreator", std::string(scene.begin(), scene.end()));
  romgen::SpriteSheetWriter sheet("A_01.png");
  sheet.setTextureSize(64.0f, 64.0f);
  romgen::SpriteSheetWriter::Frame arrow;
  arrow.name = "icon_map_arrow.png";
  arrow.width = arrow.height = 32.0f;
  sheet.add(arrow);
  files.writeData("2D/texture_pack/map/A_01.plist", sheet.text());
  // The frame counts follow from the effect and 3 steps around it: the zoom gives 46 + 3 = 49, the
  // rotation 91 + 3 = 94, and no effect leaves just the 3. The fourth kind does not count as an
  // encounter wait, yet it also leaves through a transition, in 36 frames.
  for (const Case& c : {Case{1, true, 49}, Case{0, true, 3}, Case{2, true, 94}, Case{3, false, 36}}) {
    SynGame_SetBattleWinCount(0);
    FieldMain field;
    field.OpenTopMenu();
    field.Update();
    FieldResManager* res = field.GetResMan();
    // The last battle of the field skill takes it to 0.
    const int32_t fine = c.transition == 3 ? 1 : 2;
    field.SetFineCount(fine);
    field.GetBattleDlvr().mTransitionKind = c.transition;
    field.ChangeBattle(false, true);
    EXPECT_EQ(field.IsDuringEncountWait(), c.duringEncounter) << c.transition;
    EXPECT_EQ(field.GetNextExit(), FieldMain::MakeExit(3, 0));
    int scene = -1;
    int frames = 0;
    while (scene == -1 && frames < 200) {
      scene = field.Update();
      ++frames;
      // The stop is checked only while the transition plays. In the last frames before leaving,
      // the field is in its exit state and the check does not apply.
      if (scene == -1 && field.mState != FieldMain::kStateExit) {
        EXPECT_EQ(field.GetStopMode(), FieldMain::eSTOP_ALL) << "the field stands still for the transition";
      }
    }
    ASSERT_EQ(scene, 0) << c.transition;
    EXPECT_EQ(frames, c.frames) << c.transition;
    EXPECT_FALSE(field.IsTopMenuOpen()) << c.transition;
    // The display has been released by now, but the navigation map belongs to the stage and is
    // still there, hidden. After the return the same object has to be visible again.
    auto* navi = dynamic_cast<FieldNaviMap*>(field.GetNaviMap());
    ASSERT_NE(navi, nullptr);
    ASSERT_NE(navi->GetMapScene(), nullptr);
    EXPECT_FALSE(navi->GetVisible()) << "the mini map is hidden for the battle: " << c.transition;
    EXPECT_EQ(field.GetInitLevel(), 3) << "stage, map, floor and area stay";
    EXPECT_EQ(BtlDlvr_GetFineCount(), fine);
    BtlDlvr_SetFinMode(1);
    field.Update();
    field.Update();
    EXPECT_EQ(SynGame_GetBattleWinCount(), 1) << c.transition;
    EXPECT_EQ(field.GetResMan(), res) << "the kept tasks are the same";
    EXPECT_TRUE(navi->GetVisible()) << "and shown again after it: " << c.transition;
    EXPECT_EQ(field.GetFineCount(), fine - 1) << "one battle less of the field skill";
    EXPECT_TRUE(field.IsTopMenuOpen());
    EXPECT_EQ(field.GetStopMode(), FieldMain::eSTOP_NONE) << "the fade-in released the stop";
    EXPECT_EQ(field.mState, FieldMain::kStateRunning);
  }
}

}  // namespace

namespace {

// Free play is counted a frame at a time, and only while nothing holds or stops the field.
TEST_F(FieldStateTest, FreePlayIsCountedOnlyWhileNothingHoldsTheField) {
  writeFieldScript("block 139\n End\n");
  FieldMain field;
  // The first Update is forced by i == 0, since a field that was not built does not wait either.
  // After it, updates run until the start block has let the field go.
  for (int i = 0; i < 4 && (i == 0 || field.IsStopWait()); ++i) field.Update();
  ASSERT_FALSE(field.IsStopWait());
  struct Case {
    const char* what;
    std::function<void(FieldMain&)> act;
    int32_t rise;
  };
  // The rows follow each other on one field, and every second one ends the hold, stop or pause
  // that the row before it began. Left in place, it would keep the count at 0 in the rows after
  // it.
  const Case cases[] = {
      {"free", [](FieldMain&) {}, 1},
      {"held", [](FieldMain& f) { f.Stop(FieldMain::eSTOP_HOLD); }, 0},
      {"hold released", [](FieldMain& f) { f.ReleaseHold(); }, 1},
      {"full stop", [](FieldMain& f) { f.Stop(FieldMain::eSTOP_ALL); }, 0},
      {"stop ends", [](FieldMain& f) { f.Stop(FieldMain::eSTOP_NONE); }, 1},
      {"navigation pause", [](FieldMain& f) { f.Pause_navi(true); }, 0},
      {"navigation pause ends", [](FieldMain& f) { f.Pause_navi(false); }, 1},
  };
  for (const Case& c : cases) {
    c.act(field);
    const int32_t before = field.GetPlayCount();
    field.Update();
    EXPECT_EQ(field.GetPlayCount() - before, c.rise) << c.what;
  }
  field.ForceExit();
}

TEST_F(FieldStateTest, SmallServicesOfTheController) {
  writeFieldScript("block 139\n Wait 3\n End\n");
  FieldMain field;
  EXPECT_EQ(field.GetSafePlayer(), nullptr) << "no object manager before the stage";
  EXPECT_FALSE(field.IsStopWait());
  field.Update();
  EXPECT_NE(field.GetSafePlayer(), nullptr);
  EXPECT_TRUE(field.IsStopWait()) << "the start-operate block runs";
  EXPECT_TRUE(field.IsEndWarpEffect());
  FieldMap::RegisterAreaEnteredFlg(12, 950);
  field.SetAreaEnteredFlg(12);
  field.SetAreaEnteredFlg(13);  // a map without a flag
  EXPECT_TRUE(flag(950));
  ASSERT_NE(field.GetObjMan(), nullptr);
  std::vector<FieldNpc*> kept;
  for (int no : {3, 5, 8}) {
    auto npc = std::make_unique<FieldNpc>(no);
    npc->SetBackupOverBattle(true);  // only NPCs kept over a battle release their resources
    if (no != 5) kept.push_back(npc.get());
    field.GetObjMan()->AddNpc(std::move(npc));
  }
  // Index 1 is the person with number 5, the second one added. Deleting it leaves an empty place
  // in the list, which the three resource calls have to step over. For the same reason it was not
  // put into the list of kept pointers.
  field.GetObjMan()->DeleteNpc(1);
  FieldResManager* res = field.GetResMan();
  ASSERT_NE(res, nullptr);
  // Every NPC in the list, empty places skipped.
  field.RenewNpcResource();
  // A result of 0 or more means that the model has been asked for, a negative one that it is not
  // held. Renewing and deleting are told apart by this for the numbers 3 and 8.
  for (int no : {3, 8}) EXPECT_GE(res->WaitLoadNpc(no), 0) << "the model is asked for again " << no;
  EXPECT_LT(res->WaitLoadNpc(5), 0);
  for (FieldNpc* npc : kept) npc->setActive(true);
  field.PreDeleteNpcResource();
  for (const FieldNpc* npc : kept) EXPECT_FALSE(npc->isActive()) << "put away before the battle";
  // The people are first put away and only then are their models let go, so no person still shown
  // can lose its model.
  field.DeleteNpcResource();
  for (int no : {3, 8}) EXPECT_LT(res->WaitLoadNpc(no), 0) << "the model is let go " << no;
  field.ForceExit();
  field.RenewNpcResource();  // no object manager: nothing to visit
}

}  // namespace

namespace {

// A quest calculator that has decided its mission.
class MissionCalculator : public FieldCustomKeyCalculator {
public:
  // The base gets type 3, and the mission is a fixed number, so the quest question can be answered
  // without a map or a decided quest.
  explicit MissionCalculator(int mission) : FieldCustomKeyCalculator(3), m_mission(mission) {}
  int GetMissionType() const override { return m_mission; }

private:
  int m_mission;
};

TEST(FieldAccessorTest, AQuestIsPerformedOnlyByTheMissionOfACustomOrEndContentsKey) {
  struct Case {
    int keyType;  // 0 none
    int mission;  // -1 no calculator
    int asked;
    bool expected;
  };
  // Both the key's type, 4 or 5, and the mission have to match. Mission 0 is a real mission for
  // the key that has it. A key without a calculator answers false even when asked about -1, so -1
  // does not count as a match.
  const Case cases[] = {
      {4, 7, 7, true},  {5, 7, 7, true},  {4, 7, 0, false}, {5, 0, 0, true},
      {3, 7, 7, false}, {1, 7, 7, false}, {2, 7, 7, false}, {0, 7, 7, false}, {4, -1, -1, false},
  };
  for (const Case& c : cases) {
    FieldMain field;
    if (c.keyType != 0) {
      KEY_INFO key{};
      key.uid = 1;
      key.type = static_cast<decltype(key.type)>(c.keyType);
      field.mpFieldKey = std::make_unique<FieldKey>(key);
      if (c.mission >= 0) field.mpFieldKey->SetCustomKeyCalculator(std::make_unique<MissionCalculator>(c.mission));
    }
    EXPECT_EQ(field.IsQuestPerformed(c.asked), c.expected) << c.keyType << " " << c.mission << " " << c.asked;
  }
}

TEST(FieldAccessorTest, AStealthChangeIsNeededWhileTheWantedStealthDiffersFromThePlayers) {
  FieldMain field;
  EXPECT_FALSE(field.IsNeedChangeStealth());
  field.SetWantStealth(true);
  EXPECT_TRUE(field.IsNeedChangeStealth());
  // The comparison works in both directions: a player in stealth who should not be needs a change
  // as much as the reverse. Setting the wish alone does not alter the player.
  field.GetPlayer()->mStealth = 1;
  EXPECT_FALSE(field.IsNeedChangeStealth());
  field.SetWantStealth(false);
  EXPECT_TRUE(field.IsNeedChangeStealth());
}

TEST(FieldAccessorTest, StaticDataIsReadAtStartAndReleasedAtShutdown) {
  EventFiles files;
  files.writeData("Field/Table/map.nut", "maps <- [ \"AWA01\", 1 ]\n");
  // The count is compared with its value before the call, since the static data may already be
  // held by something else in the process.
  const int before = FieldFloorData::DataRefCount();
  FieldMain field;
  field.InitStaticData();
  EXPECT_EQ(FieldFloorData::DataRefCount(), before + 1);
  field.ExitStaticData();
  EXPECT_EQ(FieldFloorData::DataRefCount(), before);
}

TEST_F(FieldStateTest, TheInputTaskIsActiveOnlyWhileTheDisplayIsBuilt) {
  FieldMain field;
  EXPECT_FALSE(field.IsInputTaskActive()) << "nothing built";
  field.Update();
  EXPECT_TRUE(field.IsInputTaskActive());
  EXPECT_EQ(leave(field, 3, 0), 0);
  EXPECT_FALSE(field.IsInputTaskActive()) << "a battle releases the display";
  EXPECT_NE(field.GetItemMan(), nullptr) << "the stage's tasks stay";
  field.Update();
  // Two updates are needed after a battle: the return does not build anything yet, and only the
  // build brings the input back.
  field.Update();
  EXPECT_TRUE(field.IsInputTaskActive());
  field.ForceExit();
  EXPECT_FALSE(field.IsInputTaskActive());
  EXPECT_EQ(field.GetItemMan(), nullptr);
}

TEST_F(FieldStateTest, TheStageHoldsTheFloorTablesAndTheMapBuildFillsTheOpenValuesOfItsRecord) {
  romgen::CommonMapInfoWriter info;
  romgen::CommonMapInfoWriter::Map row;
  row.name = FieldMap::GetMapKey(0);
  row.naviMapNo = 4;
  info.add(row);
  const std::vector<unsigned char> infoBytes = info.bytes();
  files.writeData("Param/CommonMapInfo.bin", std::string(infoBytes.begin(), infoBytes.end()));
  romgen::MeshParamWriter meshes;
  romgen::MeshParamWriter::Mesh meshRow;
  meshRow.map = FieldMap::GetMapKey(0);
  meshRow.meshId = 1;
  meshes.add(meshRow);
  const std::vector<unsigned char> meshBytes = meshes.bytes();
  files.writeData("Param/MeshParam.bin", std::string(meshBytes.begin(), meshBytes.end()));
  // The two counts are kept from before the field is made. Each table may be taken once by the
  // stage and must be back at this value after ForceExit, or the data would stay in memory.
  const int common = FieldFloorData::CommonMapInfoRefCount();
  const int mesh = FieldFloorData::MeshParamRefCount();
  {
    FieldMain field;
    field.Update();
    ASSERT_NE(field.GetFloorData(), nullptr);
    EXPECT_EQ(FieldFloorData::CommonMapInfoRefCount(), common + 1);
    EXPECT_EQ(FieldFloorData::MeshParamRefCount(), mesh + 1);
    const FieldInit::MapInit& map = field.GetMapInit();
    EXPECT_GE(map.time[0], 0.0f) << "the world's start time";
    EXPECT_GE(map.time[1], 0.0f);
    EXPECT_GE(map.weatherState, 0);
    EXPECT_FLOAT_EQ(map.weather[0], 3600.0f) << "a weather chosen anew waits a full interval";
    EXPECT_GE(map.nextWeather, 0);
    EXPECT_EQ(map.pointOption, 4) << "byte 32 of the map's common information";
    // A record that names its values keeps them.
    field.mNextMapInit.mapId = 3;
    field.mNextMapInit.time[0] = 100.0f;
    field.mNextMapInit.time[1] = 200.0f;
    field.mNextMapInit.weatherState = 1;
    field.mNextMapInit.weather[0] = 50.0f;
    field.mNextMapInit.nextWeather = 0;
    EXPECT_EQ(leave(field, 1, -1), -1);
    field.Update();
    EXPECT_EQ(field.GetMapInit().mapId, 3);
    EXPECT_FLOAT_EQ(field.GetMapInit().time[0], 100.0f);
    EXPECT_FLOAT_EQ(field.GetMapInit().time[1], 200.0f);
    EXPECT_EQ(field.GetMapInit().weatherState, 1);
    EXPECT_FLOAT_EQ(field.GetMapInit().weather[0], 50.0f);
    EXPECT_EQ(field.GetMapInit().nextWeather, 0);
    EXPECT_STREQ(field.GetFloorData()->GetMapName(), FieldMap::GetMapKey(3));
    EXPECT_EQ(FieldFloorData::CommonMapInfoRefCount(), common + 1) << "a map change keeps the stage's tables";
    field.ForceExit();
    EXPECT_EQ(field.GetFloorData(), nullptr);
    EXPECT_EQ(FieldFloorData::CommonMapInfoRefCount(), common);
    EXPECT_EQ(FieldFloorData::MeshParamRefCount(), mesh);
  }
}

// The player's ladder steps sound by the floor's ladder sound type.
TEST_F(FieldStateTest, ThePlayersLadderStepsSoundByTheFloorsLadderType) {
  romgen::CommonMapInfoWriter info;
  romgen::CommonMapInfoWriter::Map row;
  row.name = FieldMap::GetMapKey(0);
  // The floor's type is written as 2 and has to reach the player's link as 2. The sound id is then
  // worked out from the type by the player's own function.
  row.ladderSe = 2;
  info.add(row);
  const std::vector<unsigned char> infoBytes = info.bytes();
  files.writeData("Param/CommonMapInfo.bin", std::string(infoBytes.begin(), infoBytes.end()));
  FieldMain field;
  field.mNextMapInit.mapId = 0;
  field.Update();
  ASSERT_NE(field.GetPlayer(), nullptr);
  const FieldPlayer::Links& links = field.GetPlayer()->GetLinks();
  ASSERT_TRUE(links.ladderSeType);
  EXPECT_EQ(links.ladderSeType(), 2);
  EXPECT_EQ(FieldPlayer::LadderSeId(links.ladderSeType()), 16778009);
}

// A monster's walk dust and swim splash come from the ground it stands on, by the mesh's effect
// kind: kind 2 raises dust 583 and splashes 593, another kind other ids.
TEST_F(FieldStateTest, MonstersTakeTheirWalkDustAndSwimSplashFromTheGroundUnderThem) {
  romgen::MeshParamWriter meshes;
  romgen::MeshParamWriter::Mesh sand;
  sand.map = FieldMap::GetMapKey(0);
  sand.meshId = 5;
  sand.effectId = 2;
  meshes.add(sand);
  romgen::MeshParamWriter::Mesh grass = sand;
  grass.meshId = 6;
  grass.effectId = 1;
  meshes.add(grass);
  const std::vector<unsigned char> meshBytes = meshes.bytes();
  files.writeData("Param/MeshParam.bin", std::string(meshBytes.begin(), meshBytes.end()));
  FieldMain field;
  field.mNextMapInit.mapId = 0;
  field.Update();
  FieldMapHit* hit = field.GetMapHit();
  ASSERT_NE(hit, nullptr);
  // The six points are two triangles lying flat and apart from each other. The first gets
  // attribute 5 and the second 6, the ids of the two meshes written above, so a place on the
  // ground leads to a mesh and the mesh to its effect kind.
  const Vop::Mobile::Vector3 floor[6] = {{0, 0, 0}, {100, 0, 0}, {0, 0, 100}, {0, 0, 200}, {100, 0, 200}, {0, 0, 300}};
  hit->SetAdditionalAttr(hit->AddVertexList(hit->AdditionalList(), floor, 3, false, false), 5);
  hit->SetAdditionalAttr(hit->AddVertexList(hit->AdditionalList(), floor + 3, 3, false, false), 6);
  const FieldMonster::Services& s = FieldMonster::services();
  ASSERT_TRUE(s.groundEffectId && s.swimEffectId);
  // The middle number is the place in the list of added triangles, in the order they were added.
  // The last id is marked as not valid, and both services have to answer 0 for it instead of
  // looking up a mesh.
  const FieldMapHitDefs::HIT_PRIM_ID onSand{-1, 0, true}, onGrass{-1, 1, true}, nowhere{-1, -1, false};
  ASSERT_EQ(hit->GetAttr(onSand), 5);
  EXPECT_EQ(s.groundEffectId(onSand), 583);
  EXPECT_EQ(s.swimEffectId(onSand), 593);
  EXPECT_EQ(s.groundEffectId(onGrass), 514);
  EXPECT_EQ(s.swimEffectId(onGrass), 515);
  EXPECT_EQ(s.groundEffectId(nowhere), 0);
  EXPECT_EQ(s.swimEffectId(nowhere), 0);
  // Without a giant there is no nose to fly into.
  ASSERT_TRUE(s.teraNoseBone);
  Vop::Mobile::Vector3 nose(1, 2, 3);
  EXPECT_EQ(s.teraNoseBone(&nose), -1);
  EXPECT_EQ(nose, Vop::Mobile::Vector3(1, 2, 3));
}

TEST_F(FieldStateTest, TheClockRunsWithTheFrameHoldsForPlayerActionsAndIsStoredBack) {
  romgen::CommonMapInfoWriter info;
  romgen::CommonMapInfoWriter::Map row;
  row.name = FieldMap::GetMapKey(0);
  row.time = true;
  info.add(row);
  const std::vector<unsigned char> infoBytes = info.bytes();
  files.writeData("Param/CommonMapInfo.bin", std::string(infoBytes.begin(), infoBytes.end()));
  // An empty mesh table is written so that the file is there; no mesh is needed for the clock.
  const std::vector<unsigned char> meshBytes = romgen::MeshParamWriter().bytes();
  files.writeData("Param/MeshParam.bin", std::string(meshBytes.begin(), meshBytes.end()));
  FieldMain field;
  field.mNextMapInit.mapId = 0;
  field.mNextMapInit.time[0] = 1000.0f;
  field.mNextMapInit.weather[0] = 500.0f;
  field.Update();
  auto* map = dynamic_cast<FieldMap*>(field.GetTask(FieldMain::TASK_MAP));
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->GetEnvironment(), nullptr);
  const float start = map->GetEnvironment()->GetTime();
  for (int i = 0; i < 5; ++i) field.Update();
  const float ran = map->GetEnvironment()->GetTime();
  EXPECT_GT(ran, start) << "the running frames advance the clock";
  // The map has no ladder, so the player's own step ends the climb: it is set again each frame.
  for (int i = 0; i < 3; ++i) {
    field.GetPlayer()->mState = 5;
    field.Update();
  }
  EXPECT_FLOAT_EQ(map->GetEnvironment()->GetTime(), ran) << "an acting player holds the clock";
  field.GetPlayer()->mState = 0;
  field.Store_FieldState();
  // The stored time is the environment's running clock. The map's record still says 1000, so
  // storing from the record would turn the time back at the return.
  EXPECT_FLOAT_EQ(field.GetStoredFieldState().time, ran) << "the running clock, not the map's start value";
  EXPECT_FLOAT_EQ(field.GetMapInit().time[0], 1000.0f);
  field.ForceExit();
}

TEST_F(FieldStateTest, EachMapBuildReadsTheScriptOfItsMap) {
  const char* first = FieldMap::GetMapKey(0);
  const char* second = FieldMap::GetMapKey(3);
  files.write(std::string("Field/") + first + ".e", romgen::compileEventScript(markBlock(143, 910), first));
  files.write(std::string("Field/") + second + ".e",
              romgen::compileEventScript(markBlock(143, 911) + "block 139\n Wait 1000\n End\n", second));
  // The new script object has read nothing yet. Each map build has to read the file of its own
  // map, so the marks 910 and 911 show which file was in use.
  StaticInstance::mScript = std::make_unique<sScript>();
  FieldMain field;
  field.Update();
  EXPECT_TRUE(flag(910)) << "the new-area block of the first map";
  EXPECT_FALSE(flag(911));
  field.mNextMapInit.mapId = 3;
  EXPECT_EQ(leave(field, 1, -1), -1);
  field.Update();
  EXPECT_TRUE(flag(911)) << "the second map's script replaced the first";
  ASSERT_TRUE(StaticInstance::mScript->IsRunning());
  EXPECT_EQ(StaticInstance::mScript->m_start_block, 139);
  // Leaving the map releases its script: the block still running from it is ended first.
  field.mNextMapInit.mapId = 0;
  // Block 139 of the second map is still waiting when the map is left. It must be ended before its
  // data is released, or the script would go on reading from memory that is gone.
  EXPECT_EQ(leave(field, 1, -1), -1);
  EXPECT_FALSE(StaticInstance::mScript->IsRunning());
  EXPECT_EQ(StaticInstance::mScript->GetFieldReader().GetScriptPtr(), nullptr);
  field.Update();
  EXPECT_NE(StaticInstance::mScript->GetFieldReader().GetScriptPtr(), nullptr);
  EXPECT_FALSE(StaticInstance::mScript->IsRunning()) << "the first map has no start-operate block";
}

TEST_F(FieldStateTest, TheEffectManagerLivesWithTheStageAndLoadsTheEffectsOfEachMap) {
  romgen::FieldMonsterParamWriter params;
  params.setEffect(1, {1.0f, 2.0f, 3.0f});
  const std::vector<unsigned char> archive = params.bytes();
  files.writeData("Param/FieldMonsterParam.xbb.gz_kiv", std::string(archive.begin(), archive.end()));
  // Of the effects the maps preload, a common one and one of the first map's own are there.
  ASSERT_EQ(FieldMap::GetMapKey(0), std::string("AWA01"));
  for (const char* id : {"001", "514"}) {
    // The files are empty. It is enough that they exist, because the check is only which effects
    // the manager finds and counts as loaded.
    files.writeData(std::string("3D/effect/efc_") + id + "/EFC_" + id + ".pu", "");
    files.writeData(std::string("3D/effect/efc_") + id + "/EFC_m" + id + ".material", "");
  }
  FieldMain field;
  field.Update();
  FieldEffectManager* effects = field.GetEffectManager();
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->GetMonsterEffect().size(), romgen::FieldMonsterParamWriter::kRows * 12)
      << "the effect member, kept after the archive is released";
  // Effect 1 is common to the maps and 514 belongs to the first one. Both are listed once even if
  // more than one source names them, and after the change to map 3 only the common one remains.
  EXPECT_EQ(effects->GetLoadedEffects(), (std::vector<int>{1, 514})) << "the first map's effects that exist, once";
  field.mNextMapInit.mapId = 3;
  EXPECT_EQ(leave(field, 1, -1), -1);
  field.Update();
  EXPECT_EQ(field.GetEffectManager(), effects) << "a map change keeps the stage's effect manager";
  EXPECT_EQ(effects->GetLoadedEffects(), std::vector<int>{1}) << "the old map's effects let go, the new map's loaded";
  field.ForceExit();
  EXPECT_EQ(field.GetEffectManager(), nullptr);
}

TEST_F(FieldStateTest, TheSaveScreensExportAndImportThroughTheController) {
  FieldMain field;
  field.mNextMapInit.mapId = 5;
  field.mNextMapInit.randSeed = 77;
  field.Update();
  field.GetPlayer()->setPos(withAxis(field.GetPlayer()->getPos(), 0, 12.5f));
  FLD_INFO info{};
  field.Export(&info, false);
  EXPECT_EQ(info.mapId, 5);
  EXPECT_EQ(info.randSeed, 77);
  EXPECT_FLOAT_EQ(info.pos[0], 12.5f);
  FieldMain other;
  other.Import(&info);
  // The imported record takes effect in this build. The position kind says that the stored place
  // is used, so the map's own start point does not replace the x of 12.5.
  other.Update();
  EXPECT_EQ(other.GetMapInit().mapId, 5);
  EXPECT_EQ(other.GetMapInit().posKind, FieldInit::ePLAYER_POS_STORED);
  EXPECT_FLOAT_EQ(other.GetMapInit().pos[0], 12.5f);
}

class FieldScreenTest : public RunningScreenTest {
protected:
  void SetUp() override {
    RunningScreenTest::SetUp();
    FieldMain::SetSleeper([](int) {});
    // The blur manager is global and is made after the base class has set up the running screen.
    // TearDown drops it before the screen goes.
    StaticInstance::mBlurManager = std::make_unique<BlurManager>();
  }
  void TearDown() override {
    StaticInstance::mBlurManager.reset();
    FieldMain::SetSleeper(nullptr);
    RunningScreenTest::TearDown();
  }
};

TEST_F(FieldScreenTest, TheFloorAndTheDisplaySetUpTheBlurOverTheFieldCamera) {
  FieldMain field;
  EXPECT_EQ(StaticInstance::mBlurManager->GetRenderTextureHistory(), nullptr);
  field.Update();
  Tovix2dEx::RenderTextureHistory* history = StaticInstance::mBlurManager->GetRenderTextureHistory();
  ASSERT_NE(history, nullptr);
  // The addresses are compared, so the blur has to look through the field's very camera and not
  // through a copy, which would lag behind when the field moves its own.
  EXPECT_EQ(&history->camera(), field.GetCamera()->GetCameraStereo()->GetCamera()->GetEngineCamera());
  field.ForceExit();
  EXPECT_EQ(StaticInstance::mBlurManager->GetRenderTextureHistory(), nullptr) << "the stage exit finalises it";
}

TEST_F(FieldScreenTest, AMissingEffectShaderLeavesTheFieldWithoutThatEffect) {
  // The test's data folder has no shaders: neither the shadow map nor the depth of field can be made.
  StaticInstance::mShadowMapManager = std::make_unique<ShadowMapManager>();
  StaticInstance::mDofManager = std::make_unique<DofManager>();
  {
    FieldMain field;
    // A shader that cannot be read must not end the build. The field reaches level 4 all the same,
    // and the render root still gets its depth of field manager although that manager has nothing
    // to draw with.
    EXPECT_NO_THROW(field.Update());
    EXPECT_EQ(field.GetInitLevel(), 4) << "the whole field is built";
    EXPECT_EQ(StaticInstance::mDofManager->GetDepthOfField(), nullptr);
    EXPECT_EQ(field.GetRenderRoot()->GetDofManager(), StaticInstance::mDofManager.get());
    field.ForceExit();
    EXPECT_EQ(field.GetRenderRoot(), nullptr);
  }
  StaticInstance::mDofManager.reset();
  StaticInstance::mShadowMapManager.reset();
}

TEST_F(FieldScreenTest, TheRenderRootIsTheScenes3DRootWhileTheDisplayIsBuilt) {
  using Corvane::System::SceneRenderTree;
  // The manager is made before the field and reset after the inner block, so the field's display
  // and stage can give their use of it back while it still exists.
  StaticInstance::mShadowMapManager = std::make_unique<ShadowMapManager>();
  ShadowMapManager& shadows = *StaticInstance::mShadowMapManager;
  SceneRenderTree& tree = *StaticInstance::mSceneRenderTree;
  {
    FieldMain field;
    field.Update();
    GfxRenderRoot* root = field.GetRenderRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(field.GetGfxRoot(), root);
    EXPECT_EQ(tree.getChildByTag(SceneRenderTree::eLAYER_3D), root);
    EXPECT_EQ(root->GetShadowMapManager(), &shadows);
    EXPECT_EQ(shadows.GetShadowCamera(), field.GetShadowCamera());
    // The shadow map counts its users. There are 2 while the field is built and 1 after ForceExit,
    // so the last use is not given back by the field, and the map is not made again for each view.
    EXPECT_EQ(shadows.GetUseCount(), 2);
    EXPECT_NE(field.GetFloatingWindow(), nullptr);
    // A battle releases the display only.
    field.SetNextExit(FieldMain::MakeExit(3, 0));
    field.SetSeqExit();
    EXPECT_EQ(field.Update(), 0);
    EXPECT_EQ(tree.getChildByTag(SceneRenderTree::eLAYER_3D), nullptr);
    EXPECT_EQ(shadows.GetShadowCamera(), nullptr);
    EXPECT_EQ(field.GetRenderRoot(), root) << "the stage keeps its root";
    // The return and the build follow the battle. The root is the one from before and is only put
    // back into the scene's tree, together with the shadow camera the battle had taken away.
    field.Update();
    field.Update();
    EXPECT_EQ(tree.getChildByTag(SceneRenderTree::eLAYER_3D), root);
    EXPECT_EQ(shadows.GetShadowCamera(), field.GetShadowCamera());
    field.ForceExit();
    EXPECT_EQ(field.GetRenderRoot(), nullptr);
    EXPECT_EQ(field.GetGfxRoot(), nullptr);
    EXPECT_EQ(field.GetFloatingWindow(), nullptr);
    EXPECT_EQ(tree.getChildByTag(SceneRenderTree::eLAYER_3D), nullptr);
    EXPECT_EQ(shadows.GetUseCount(), 1) << "the shadow map stays held between views";
  }
  StaticInstance::mShadowMapManager.reset();
}

}  // namespace
