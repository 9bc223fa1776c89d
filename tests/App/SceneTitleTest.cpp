/*
 * Checks which demo the title scene plays behind its menu, and what the scene sets up and undoes
 * in the field, camera, sound and script. The first tests build the scene by hand and learn the
 * chosen demo from the log, while the later ones run it on a live field. All of them work on
 * global state, namely the game record and the StaticInstance objects, so the record is cleared
 * before the scene reads it. Several scenes sit in an inner block because what their destructor
 * does is the thing being checked.
 */
#include "App/SceneTitle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Sound/System.h"
#include "Corvane/Title/Menu/Main.h"
#include "DemoSceneFixture.h"
#include "GameData/PlayerRecords.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGamePlayer.h"
#include "Math/Angle.h"
#include "Mobile/Animation/Camera.h"
#include "Script/sScript.h"
#include "android/JniGlue.h"
#include "android/LogSink.h"
#include "platform/android/JavaVmFixture.h"

namespace {

constexpr const char* kActivity = "org/tovix2dx/cpp/AppActivity";

// The demo scripts the script manager was asked to read, as its log line names them.
class DemoLog {
public:
  DemoLog() {
    // The handler captures this object, so it must be taken out before the object dies, as the
    // destructor does. Lines with another beginning are dropped, and the rest are kept without the
    // prefix.
    tovix2d::setAndroidLogHandler([this](int, const std::string&, const std::string& text) {
      const std::string started = "demo script ";
      if (text.compare(0, started.size(), started) == 0) lines.push_back(text.substr(started.size()));
    });
  }
  ~DemoLog() { tovix2d::setAndroidLogHandler(nullptr); }
  bool asked(int demo) const {
    // The ending is part of the match, so demo 19 is not found in a line for demo 197. The rfind
    // from position 0 accepts a match at the start of the line alone.
    const std::string name = "Demo/demo" + std::to_string(demo) + ".e:";
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(name, 0) == 0; });
  }
  std::vector<std::string> lines;
};

float fovOf(const Vop::Mobile::Base::CameraBase& camera) {
  float fov = 0, aspect = 0, nearPlane = 0, farPlane = 0;
  camera.GetPerspective(&fov, &aspect, &nearPlane, &farPlane);
  return fov;
}

// With play time and monster count both zero, the title takes the record as no save. The volume
// steps are wiped too, so a test that needs them sets them afterwards.
void clearGameRecord() { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }

TEST(SceneTitleTest, AttractDemoFollowsTheSavedWorld) {
  struct Case {
    bool noSave, delivered;
    int world, demo;
  };
  // With a save and the files delivered, worlds 0, 3 and 5 give 198, 201 and 203, which is 198
  // plus the world. Worlds 6, 7, 8 and -1 fall back to 197, as does world 3 when there is no save
  // or no delivery.
  for (const Case& c : {Case{true, true, 3, 197}, Case{false, false, 3, 197}, Case{false, true, 3, 201},
                        Case{false, true, 0, 198}, Case{false, true, 5, 203}, Case{false, true, 6, 197},
                        Case{false, true, 7, 197}, Case{false, true, 8, 197}, Case{false, true, -1, 197}}) {
    EXPECT_EQ(SceneTitle::DemoNoFor(c.noSave, c.delivered, c.world), c.demo) << c.world;
  }
}

TEST(SceneTitleTest, EmptyGameRecordPlaysDemo197AndAppliesTheVolumeSteps) {
  clearGameRecord();
  SynGame_GetSystemInfo()->bgm_volume = 2;
  SynGame_GetSystemInfo()->se_volume = 9;
  StaticInstance::mScript = std::make_unique<sScript>();
  {
    // Declared before the scene, so it is listening when OnInitialize asks for the demo and is
    // destroyed after the scene.
    DemoLog log;
    SceneTitle title;
    EXPECT_TRUE(title.OnInitialize());
    EXPECT_TRUE(title.isNoSave());
    EXPECT_EQ(title.GetDemoNo(), 197);
    EXPECT_TRUE(log.asked(197));
    // Makes the script manager count as running without a real script, so that the scene's
    // destructor has something to end.
    StaticInstance::mScript->mpCurrentScript = StaticInstance::mScript.get();
  }
  EXPECT_FALSE(StaticInstance::mScript->IsRunning()) << "leaving ends the demo";
  StaticInstance::mScript.reset();
  // Step 2 comes out as 0.5 and step 9 as silence. Both values are exact in a float, so plain
  // equality works.
  EXPECT_EQ(Corvane::Sound::System::getInstance().getMasterVolumeBGM(), 0.5f);
  EXPECT_EQ(Corvane::Sound::System::getInstance().getMasterVolumeSE(), 0.0f);
}

TEST(SceneTitleTest, SavedGameInWorld3PlaysDemo201OnceTheExpansionFilesAreDelivered) {
  // The delivered flag is set through a static Java method, so the virtual machine has to exist
  // before the loop.
  JavaVmFixture::vm();
  struct Case {
    bool delivered;
    uint32_t playTime;
    uint32_t monsterUids;  // a save not yet a second old still counts by its monsters
    int demo;
  };
  StaticInstance::mScript = std::make_unique<sScript>();
  for (const Case& c : {Case{true, 100, 0, 201}, Case{false, 100, 0, 197}, Case{true, 0, 3, 201}}) {
    clearGameRecord();
    SynGame_GetSystemInfo()->play_time = c.playTime;
    SynGame_GetSystemInfo()->monster_uid_cnt = c.monsterUids;
    SynGame_GetFldInfo()->worldId = 3;
    tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setExpansionFilesDelivered", c.delivered);
    // A new log for each case, so the count of one below speaks for this scene alone.
    DemoLog log;
    {
      SceneTitle title;
      EXPECT_TRUE(title.OnInitialize());
      EXPECT_FALSE(title.isNoSave());
    }
    EXPECT_TRUE(log.asked(c.demo)) << c.delivered;
    EXPECT_EQ(log.lines.size(), 1u) << c.delivered;
  }
  tovix2d::JniGlue::callStaticVoidMethod(kActivity, "reset");
  StaticInstance::mScript.reset();
  clearGameRecord();
}

class SceneTitleRunTest : public DemoSceneTest {
protected:
  void SetUp() override {
    DemoSceneTest::SetUp();
    clearGameRecord();
  }
};

TEST_F(SceneTitleRunTest, TitleMenuIsPushedOnceTheDemosFieldRuns) {
  // Time and demo flag start at values the title has to change; otherwise the checks for 0 and 1
  // below would prove nothing.
  field().mCurrentTime = 12.0f;
  field().mDemoFlag = 0;
  SceneTitle title;
  EXPECT_TRUE(title.OnInitialize());
  // The menu has to wait for the field: OnInitialize starts the demo, and the first OnUpdate that
  // finds the field running pushes the menu.
  EXPECT_EQ(title.GetMenuManager(), nullptr);
  EXPECT_EQ(field().mDemoFlag, 1) << "the title's demo is built as a demo";
  EXPECT_EQ(field().GetNextScene(), 7);
  EXPECT_EQ(field().GetNextExit(), FieldMain::MakeExit(0, -1));
  EXPECT_FALSE(StaticInstance::GetGameFadeMain3D()->isEnd()) << "the 3D screen is cleared";
  title.OnUpdate();
  EXPECT_EQ(field().mNextMapInit.time[0], 0.0f) << "the title does not keep the field's time";
  EXPECT_EQ(field().mState, FieldMain::kStateRunning);
  Corvane::Menu::Manager* manager = title.GetMenuManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->getParent(), hud());
  EXPECT_EQ(manager->getMenuCount(), 1);
  Tovix2dEx::RenderTextureHistory* history = StaticInstance::mBlurManager->GetRenderTextureHistory();
  ASSERT_NE(history, nullptr) << "the blur texture is reset for the title";
  EXPECT_EQ(&history->camera(), field().GetCamera()->GetCameraStereo()->GetCamera()->GetEngineCamera());
  Vop::Mobile::Base::CameraBase* camera = field().GetCamera()->GetCameraBase();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(fovOf(*camera), Vop::Deg2Rad(70.0f)) << "the title's view angle";
  // An angle other than the title's 70 degrees. If a later update set the view again, the last
  // check would find 70 instead of 30.
  camera->SetPerspective(Vop::Deg2Rad(30.0f), 1.0f, 1.0f, 100.0f);

  title.OnUpdate();  // map initialisation shows the demo display; the title hides it
  EXPECT_EQ(title.GetSequence(), SceneDemoBase::eSeq_DemoProcessFadeWait);
  EXPECT_EQ(field().GetStopMode(), FieldMain::eSTOP_HOLD) << "the demo holds the field";
  EXPECT_FALSE(field().isVisibleDemoUI());
  title.OnUpdate();
  EXPECT_EQ(title.GetMenuManager(), manager);
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_FLOAT_EQ(fovOf(*camera), Vop::Deg2Rad(30.0f)) << "the title sets its view once";
}

TEST_F(SceneTitleRunTest, FieldWithoutCameraKeepsTheBlurTexture) {
  // The blur texture is tied to the field's camera. Without one the title must skip that step and
  // still open its menu.
  field().mpCamera.reset();
  SceneTitle title;
  title.OnInitialize();
  title.OnUpdate();
  ASSERT_NE(title.GetMenuManager(), nullptr);
  EXPECT_EQ(StaticInstance::mBlurManager->GetRenderTextureHistory(), nullptr);
}

TEST_F(SceneTitleRunTest, LeavingTheTitleClosesItsMenusAndEndsTheDemo) {
  // These references keep the manager and its menu alive after the scene is destroyed, so their
  // parents can still be read.
  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<Corvane::Menu::Base> menu;
  {
    SceneTitle title;
    title.OnInitialize();
    title.OnUpdate();
    manager = title.GetMenuManager();
    ASSERT_NE(manager, nullptr);
    menu = manager->getMenu(0);
    runScript();
    // A next scene, a demo flag and a running script give the destructor something to undo.
    field().SetNextScene(8);
    field().mDemoFlag = 1;
  }
  EXPECT_EQ(manager->getParent(), nullptr);
  EXPECT_EQ(manager->getMenuCount(), 0);
  EXPECT_EQ(menu->getParent(), nullptr);
  EXPECT_FALSE(script().IsRunning()) << "the demo ends";
  // The field is made to leave at once: no scene to go to, no demo, no state.
  EXPECT_EQ(field().GetNextScene(), -1);
  EXPECT_EQ(field().mDemoFlag, 0);
  EXPECT_EQ(field().mState, 0);
}

TEST_F(SceneTitleRunTest, TheTitleSceneOpensTheTitleMenuOnItsTapToStartScreen) {
  // The title itself: the first title scene in front of it runs in TitleSelectTest, the title
  // menu's own road in TitleMenuTest.
  Main::SceneManager()->Change(SceneTitle::Create, Vop::SceneManager::DeleteTiming_SecondUpdate);
  // Enough frames for the scene manager to make the change and for the title to push its menu.
  managerFrames(4);
  ASSERT_EQ(scenes, (std::vector<std::string>{"SceneTitle"}));
  auto* title = dynamic_cast<SceneTitle*>(Main::SceneManager()->Current());
  ASSERT_NE(title, nullptr);
  ASSERT_NE(title->GetMenuManager(), nullptr);
  Corvane::Menu::Base* menu = title->GetMenuManager()->getMenu(0);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Corvane::Title::Menu::Main::getState(*menu), Corvane::Title::Menu::Main::TapToStart);
  // More frames without any input: the title must stay where it is.
  managerFrames(4);
  EXPECT_EQ(scenes, (std::vector<std::string>{"SceneTitle"})) << "no game starts by itself";
}

}  // namespace
