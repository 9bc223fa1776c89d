#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/RunningScreenFixture.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Graphics/BlurManager.h"
#include "Scene/SceneManager.h"
#include "../SoundKit.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldMain.h"
#include "android/LogSink.h"
#include "tovix2d/tovix2d.h"

// A running engine with the singletons the demo scenes reach (render tree under the running
// scene, fades, back key, script manager, field controller, blur), the scene manager and a
// recording sound player. The names of the scenes the manager enters are caught from the log.
class DemoSceneTest : public RunningScreenTest {
protected:
  void SetUp() override {
    RunningScreenTest::SetUp();
    StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
    StaticInstance::mScript = std::make_unique<sScript>();
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    StaticInstance::mBlurManager = std::make_unique<BlurManager>();
    tovix2d::setAndroidLogHandler([this](int, const std::string&, const std::string& text) {
      const std::string entered = "scene entered: ";
      if (text.compare(0, entered.size(), entered) == 0) scenes.push_back(text.substr(entered.size()));
    });
    Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
    ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
    soundkit::freshSoundPlayer();
  }

  void TearDown() override {
    Main::SetSceneManager(nullptr);
    Main::SetSoundPlayer(nullptr);
    tovix2d::setAndroidLogHandler(nullptr);
    StaticInstance::mBlurManager.reset();
    StaticInstance::mFieldMain.reset();
    StaticInstance::mScript.reset();
    StaticInstance::m_fade_manager.reset();
    RunningScreenTest::TearDown();
  }

  // One game frame: the engine (back key, touches) first, then the scene.
  void step(Vop::SceneBase& s) {
    director->mainLoop();
    s.Update();
  }
  void managerFrames(int n) {
    for (int i = 0; i < n; ++i) {
      director->mainLoop();
      Main::SceneManager()->Update();
    }
  }
  void pressBack() { pressBackKey(); }
  static sScript& script() { return *StaticInstance::mScript; }
  static FieldMain& field() { return *StaticInstance::mFieldMain; }
  static tovix2d::Layer* hud() { return StaticInstance::mSceneRenderTree->getHudLayer(); }
  // A stand-in for a loaded script: the manager runs one while it holds any.
  static void runScript() { script().mpCurrentScript = &script(); }

  std::vector<std::string> scenes;
};
