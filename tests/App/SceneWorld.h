/*
 * Gives scene tests a small world to run in: SetUp fills the global slots with a zeroed save,
 * scene manager, looping BGM, render tree, fades, menus and script, and TearDown empties them
 * again. Scenes are entered through the manager, whose log lines are caught and kept by name in
 * entry order. Since the slots are global, a test that calls SetUp itself should pair it with
 * TearDown.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App/MainQenBattle.h"
#include "App/MainSlots.h"
#include "App/MonsConvInst.h"
#include "App/StaticInstance.h"
#include "Battle/BtlFin.h"
#include "Battle/Communication.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "GameData/SaveData.h"
#include "GameData/VirtualBattleGlobalData.h"
#include "GameData/VirtualSystem.h"
#include "GameData/WiFiContext.h"
#include "GameData/WiFiFriendBattleGlobalData.h"
#include "OldMenu/MenuManager.h"
#include "Scene/SceneManager.h"
#include "Script/sScript.h"
#include "../SoundKit.h"
#include "android/LogSink.h"
#include "tovix2d/base/AutoreleasePool.h"

// The singletons the scenes reach, made afresh for each test, with the scene manager's log of
// entered scenes.
class SceneWorldTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    // The handler captures this fixture, so TearDown must take it out before the fixture is
    // destroyed. A line "scene entered: X" is stored as "X", and lines without that prefix are
    // dropped.
    tovix2d::setAndroidLogHandler([this](int, const std::string&, const std::string& text) {
      const std::string entered = "scene entered: ";
      if (text.compare(0, entered.size(), entered) == 0) scenes.push_back(text.substr(entered.size()));
    });
    Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
    ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
    soundkit::freshSoundPlayer();
    // Starts a looping track, so that a scene's request to stop it can be observed.
    Main::SoundPlayer()->bgmPlay(soundkit::kLoopingBgm);
    StaticInstance::mSceneRenderTree = Corvane::System::SceneRenderTree::create();
    StaticInstance::mSceneRenderTree->reInitialize(true);
    StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
    StaticInstance::mMenuManager = std::make_unique<MenuManager>();
    StaticInstance::mScript = std::make_unique<sScript>();
  }

  void TearDown() override {
    // The scene manager goes first, while the script, menus, render tree and context that a scene
    // may use on its way out are still there.
    Main::SetSceneManager(nullptr);
    StaticInstance::mScript.reset();
    StaticInstance::mMenuManager.reset();
    StaticInstance::m_fade_manager.reset();
    StaticInstance::mSceneRenderTree = nullptr;
    Main::SetSoundPlayer(nullptr);
    // The tests or scenes may have made none, some or all of these, so the calls from here on have
    // to work on a system that was never started.
    VirtualBattleGlobalData::Destroy();
    WiFiFriendBattleGlobalData::Destroy();
    WiFiContext::Destroy();
    VirtualSystem::Finalize();
    Communication::Finalize();
    Main::releaseQenBattleBasic();
    MonsConvInst::Destroy();
    // The finish mode is global and would otherwise choose menus in the next test.
    BtlFin_SetFinMode(0);
    m_pool.clear();
    tovix2d::setAndroidLogHandler(nullptr);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) Main::SceneManager()->Update();
  }
  // Enters the scene through the scene manager and runs its first frame.
  void enter(Vop::SceneManager::CreateFunction create) {
    // Change makes the request, and the manager's next Update acts on it, which is why a frame
    // follows.
    Main::SceneManager()->Change(create, Vop::SceneManager::DeleteTiming_SecondUpdate);
    frames(1);
  }

  // Whether the scenes stopped the BGM that SetUp started, and (measured at once, running the
  // fade to its end) over that many frames.
  static bool bgmStopAsked() { return soundkit::bgmStopAsked(); }
  bool bgmFadedOut(int fadeFrames) { return soundkit::bgmFadedOut(clock, fadeFrames); }

  soundkit::PinnedClock clock;

  tovix2d::Node* hud() const { return StaticInstance::mSceneRenderTree->getHudLayer(); }
  tovix2d::Node* front2D() const {
    return StaticInstance::mSceneRenderTree->getLayer(Corvane::System::SceneRenderTree::eLAYER_FRONT_2D);
  }

  std::vector<std::string> scenes;

private:
  // Being a member, the pool exists before SetUp runs and is destroyed before the members declared
  // above it.
  tovix2d::AutoreleasePool m_pool{"scene-world"};
};
