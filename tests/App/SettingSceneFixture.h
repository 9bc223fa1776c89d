#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccessFixture.h"
#include "App/ChangeScene.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"
#include "Tarno/Field/FieldMain.h"
#include "MenuSteps.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "../SoundKit.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "OldMenu/PlayerSetting.h"
#include "Scene/SceneManager.h"
#include "Tarno/Field/FieldMain.h"
#include "android/LogSink.h"
#include "tovix2d/base/Director.h"

// The game's scene manager with the singletons the setting scenes reach, a zero save image
// and the kind and item tables a test asks for; the scenes entered are caught from the log.
class SettingSceneTest : public AccessTest {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    tovix2d::setAndroidLogHandler([this](int, const std::string&, const std::string& text) {
      const std::string entered = "scene entered: ";
      if (text.compare(0, entered.size(), entered) == 0) scenes.push_back(text.substr(entered.size()));
    });
    Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
    ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
    soundkit::freshSoundPlayer();
    Main::SoundPlayer()->bgmPlay(soundkit::kLoopingBgm);
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    StaticInstance::mSceneRenderTree = Corvane::System::SceneRenderTree::create();
    StaticInstance::mSceneRenderTree->reInitialize(true);
    StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
  }
  void TearDown() override {
    Main::SetSceneManager(nullptr);
    StaticInstance::m_fade_manager.reset();
    StaticInstance::mSceneRenderTree = nullptr;
    StaticInstance::mFieldMain.reset();
    Main::SetSoundPlayer(nullptr);
    tovix2d::setAndroidLogHandler(nullptr);
    PlayerSetting::DestroyInstance();
    tovix2d::Director::destroyInstance();
    AccessTest::TearDown();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) Main::SceneManager()->Update();
  }
  // Asks for the scene and runs the manager until it has entered it.
  template <class Scene>
  Scene* enter(Vop::SceneManager::CreateFunction create) {
    Main::ChangeScene(create, true);
    for (int i = 0; i < 3 && dynamic_cast<Scene*>(Main::SceneManager()->Current()) == nullptr; ++i) frames(1);
    return dynamic_cast<Scene*>(Main::SceneManager()->Current());
  }

  // The menu manager the running scene hung on the HUD layer.
  // The scene's own manager; the field's top menu lives on the HUD layer too.
  static Corvane::Menu::Manager* menuManager() {
    const FieldMain* field = StaticInstance::mFieldMain.get();
    for (tovix2d::Node* child : StaticInstance::mSceneRenderTree->getHudLayer()->getChildren()) {
      auto* manager = dynamic_cast<Corvane::Menu::Manager*>(child);
      // The field's own managers (its menus and the trophy pop-up) are not the scene's.
      const FieldTrophyWindow* trophies = field != nullptr ? field->GetTrophyWindow() : nullptr;
      if (trophies != nullptr && manager == trophies->GetManager()) continue;
      if (manager != nullptr && (field == nullptr || manager != field->getMenuManager())) return manager;
    }
    return nullptr;
  }
  static Corvane::Menu::Base* topMenu() {
    Corvane::Menu::Manager* manager = menuManager();
    return manager != nullptr ? manager->getMenu(manager->getMenuCount() - 1) : nullptr;
  }
  // What the open menu would do when the player leaves it with that result.
  void leaveTop(int32_t result, int32_t proc = Corvane::Menu::Base::Close) {
    menusteps::untilTopRuns(menuManager(), [this] { frames(1); });
    PlayerSetting::GetInstance()->mResult = result;
    menusteps::leave(menuManager(), [this] { frames(1); }, proc);
  }

  // Whether the scenes stopped the BGM that SetUp started.
  static bool bgmStopped() { return soundkit::bgmStopAsked(); }

  std::vector<std::string> scenes;
};
