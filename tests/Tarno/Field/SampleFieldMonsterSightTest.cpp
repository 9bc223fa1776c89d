// The sample map's cautious monster and a player walking past it, stealthy or not, on the whole
// sample data: the field hands its player to the monsters each frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../TestPaths.h"
#include "../../platform/tovix2d/core/EngineFixture.h"
#include "App/StaticInstance.h"
#include "GameData/SynGameInit.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldCamera.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/Animation/Camera.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterAIBase.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldPlayer.h"
#include "tovix2d/base/AsyncTaskPool.h"
#include "tovix2d/base/Clock.h"
#include "tovix2d/platform/FileUtils.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Vop::Mobile::Vector3;

constexpr int kLookCaution = 17;

class SampleFieldMonsterSightTest : public tovix2d::test::EngineTest {
protected:
  static void SetUpTestSuite() {
    s_rom = corvane_test::makeTempFolder("sample-sight");
    const std::string command = std::string(testpaths::binaryDir()) + "/tools/romgen/romgen --source " +
                                testpaths::sourceDir() + "/data/sample --out " + s_rom.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(s_rom, ignored);
  }
  void SetUp() override {
    EngineTest::SetUp();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_rom.string());
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    StaticInstance::mScript.reset();
    // The field seeds its numbers from the clock when a map starts, and the seed decides where
    // the monster groups walk: a pinned clock makes every run the same.
    tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(1700000000));
    SynGame_Init();
    FieldMap::ClearMaps();
    FieldMain::SetSleeper([](int) {});
  }
  void TearDown() override {
    FieldMain::SetSleeper(nullptr);
    FieldMap::ClearMaps();
    tovix2d::Clock::setNowForTesting(std::nullopt);
    StaticInstance::mScript.reset();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    EngineTest::TearDown();
  }

  // One frame of the field and of the engine, which finishes the background loads. As in the
  // host, each frame first waits for the loads under way, so the machine's load does not decide
  // in which frame a map's data arrives and the monsters' walk is the same every run.
  void tick(FieldMain& field) {
    field.Update();
    tovix2d::AsyncTaskPool::getInstance()->settle();
    frame();
  }

  // The first monster out on the field whose sample record makes it look at a player it sees.
  static FieldMonster* cautiousMonster(const FieldMain& field) {
    const FieldObjectManager* objects = field.GetObjMan();
    for (std::size_t g = 0; objects != nullptr && g < objects->GetMonsterGroupCount(); ++g) {
      const FieldMonsterGroup* group = objects->GetMonsterGroup(static_cast<int>(g));
      for (std::size_t i = 0; group != nullptr && i < group->GetMonsterCount(); ++i) {
        FieldMonster* m = group->GetMember(i);
        // Out and about: a group still waiting for the player is hidden and takes no notice.
        if (m != nullptr && m->mCautionAIType == kLookCaution && m->GetCautSearchDist() > 0.0f && m->IsMoveArea() &&
            m->mIsAppearance) {
          return m;
        }
      }
    }
    return nullptr;
  }

  // Runs the field on MAA08 until a cautious monster stands in its group's area, turns it to face
  // the camera and walks the player across its front, 150 units before it, between it and the
  // camera; whether it turned to look at the player.
  void walkPast(bool stealth, bool* looked) {
    FieldMain field;
    field.mNextMapInit.mapId = FieldMap::GetMapId("MAA08");
    FieldMonster* monster = nullptr;
    for (int i = 0; i < 2400 && monster == nullptr; ++i) {
      tick(field);
      if (field.mState == FieldMain::kStateRunning) monster = cautiousMonster(field);
    }
    ASSERT_NE(monster, nullptr) << "no cautious monster stood on the sample map";
    FieldPlayer* player = field.GetPlayer();
    ASSERT_NE(player, nullptr);
    field.SetWantStealth(stealth);
    for (int i = 0; i < 300 && (player->mStealth != 0) != stealth; ++i) tick(field);
    ASSERT_EQ(player->mStealth != 0, stealth) << "the field took the player's stealth";
    // The field's monster models do not load outside the host, so no model is in the camera's
    // frustum: the camera is made to see the whole field, and only the monster's sight decides.
    field.GetObjMan()->SetCameraView({});
    *looked = false;
    for (int step = -40; step <= 40 && !*looked; ++step) {
      const float view = field.GetCamera()->GetDir();
      const Vector3 ahead(std::sin(view), 0.0f, std::cos(view));
      const Vector3 side(ahead.z, 0.0f, -ahead.x);
      const Vector3 at = monster->getPos();
      const float s = static_cast<float>(step) * 3.0f;
      monster->setDir(view);
      player->setPos(Vector3(at.x + ahead.x * 150.0f + side.x * s, at.y, at.z + ahead.z * 150.0f + side.z * s));
      player->setDirTarget(at);
      tick(field);
      const FieldMonsterAIBase* ai = monster->GetInterruptAI();
      *looked = ai != nullptr && ai->mAIType == kLookCaution;
    }
    field.ForceExit();
  }

  static fs::path s_rom;
};
fs::path SampleFieldMonsterSightTest::s_rom;

TEST_F(SampleFieldMonsterSightTest, AStealthyPlayerWalksPastTheCautiousMonsterThatLooksAtAPlainOne) {
  bool looked = false;
  ASSERT_NO_FATAL_FAILURE(walkPast(false, &looked));
  EXPECT_TRUE(looked) << "seen in front, the monster turns to the player";
  ASSERT_NO_FATAL_FAILURE(walkPast(true, &looked));
  EXPECT_FALSE(looked) << "a stealthy player goes unseen";
}

}  // namespace
