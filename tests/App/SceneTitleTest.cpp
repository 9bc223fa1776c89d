#include "App/SceneTitle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "App/StaticInstance.h"
#include "Base/CallRecorder.h"
#include "Corvane/Sound/System.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SaveData.h"
#include "GameData/SynGamePlayer.h"
#include "Script/sScript.h"

namespace {

TEST(SceneTitleTest, AttractDemoFollowsTheSavedWorld) {
  struct Case {
    bool noSave, delivered;
    int world, demo;
  };
  for (const Case& c : {Case{true, true, 3, 197}, Case{false, false, 3, 197}, Case{false, true, 3, 201},
                        Case{false, true, 0, 198}, Case{false, true, 5, 203}, Case{false, true, 6, 197},
                        Case{false, true, 7, 197}, Case{false, true, 8, 197}, Case{false, true, -1, 197}}) {
    EXPECT_EQ(SceneTitle::DemoNoFor(c.noSave, c.delivered, c.world), c.demo) << c.world;
  }
}

TEST(SceneTitleTest, EmptyGameRecordPlaysDemo197AndAppliesTheVolumeSteps) {
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  SynGame_GetSystemInfo()->bgm_volume = 2;
  SynGame_GetSystemInfo()->se_volume = 9;
  StaticInstance::mScript = std::make_unique<sScript>();
  Vop::CallRecorder::start();
  {
    SceneTitle title;
    EXPECT_TRUE(title.OnInitialize());
    EXPECT_TRUE(title.isNoSave());
    EXPECT_EQ(title.GetDemoNo(), 197);
  }
  const auto& calls = Vop::CallRecorder::calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "sScript::StartDemoScript_Title 197"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "sScript::ForceEnd"), calls.end()) << "leaving ends the demo";
  Vop::CallRecorder::stop();
  StaticInstance::mScript.reset();
  EXPECT_EQ(Corvane::Sound::System::getInstance().getMasterVolumeBGM(), 0.5f);
  EXPECT_EQ(Corvane::Sound::System::getInstance().getMasterVolumeSE(), 0.0f);
}

}  // namespace
