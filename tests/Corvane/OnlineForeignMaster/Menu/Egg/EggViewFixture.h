#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "../../../../SampleData.h"
#include "../../../System/RunningScreenFixture.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/ViewEgg.h"
#include "GameData/EnmyKind.h"
#include "Graphics/EffectManager.h"
#include "Mobile/ModelBasic.h"
#include "Resource/Manager.h"
#include "SoundKit.h"
#include "Corvane/Sound/System.h"
#include "tovix2d/3d/Animation3D.h"

namespace Egg = Corvane::OnlineForeignMaster::Menu::Egg;

// The egg view over the sample game's egg models, altar and environment.
class ViewEggTest : public RunningScreenTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-egg-view-", {"files", "models", "param", "scenes", "fonts", "textures", "messages"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    RunningScreenTest::SetUp();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    m_pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    view = std::make_unique<Egg::ViewEgg>();
  }
  void TearDown() override {
    view.reset();
    if (m_sounds) {
      Main::SetSoundPlayer(nullptr);
      Corvane::Sound::System::getInstance().removeData(Corvane::Sound::System::kUserSoundSet);
    }
    m_pack.reset();
    EnmyKind_ReleaseEnmyKindTbl();
    StaticInstance::mResourceMgr.reset();
    tovix2d::Animation3D::clearCache();
    RunningScreenTest::TearDown();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      frame();
      view->OnUpdate();
    }
  }
  // A tap on the middle of the node, the caller's frame run between down and up and after it.
  template <class Run>
  void tapNode(const tovix2d::Node& node, Run run) {
    const tovix2d::Vec2 p =
        node.convertToWorldSpace(tovix2d::Vec2(node.getContentSize().width / 2, node.getContentSize().height / 2));
    tapScreen(p, run);
  }
  // A tap at a point of the design screen (y up), as tapNode's.
  template <class Run>
  void tapScreen(const tovix2d::Vec2& p, Run run) {
    float x = p.x, y = 1334.0f - p.y;
    std::intptr_t id = 1;
    RunningScreenTest::view->handleTouchesBegin(1, &id, &x, &y);
    run(1);
    RunningScreenTest::view->handleTouchesEnd(1, &id, &x, &y);
    run(30);
  }
  float y(int id) const { return view->getEggModel(id)->getPosition3D().y; }
  // Models 0 to 15 at y 0.
  std::vector<int> shown() const {
    std::vector<int> ids;
    for (int id = 0; id < Egg::EGG_MODEL_NUM; ++id) {
      if (y(id) == 0.0f) ids.push_back(id);
    }
    return ids;
  }
  // Frames until the direction is at rest; -1 past the limit.
  int framesToRest(int limit = 400) {
    for (int i = 1; i <= limit; ++i) {
      step();
      if (view->directionIsEnd()) return i;
    }
    return -1;
  }

  // The sample sounds, with the kit's log read by soundkit::startedIds().
  void useSounds() {
    ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
    Corvane::Sound::System::getInstance().init(Corvane::Sound::System::kUserSoundSet);
    soundkit::freshSoundPlayer();
    m_sounds = true;
  }
  // The ids of the effects the view plays.
  std::vector<int> effects() const {
    std::vector<int> ids;
    EffectManager* e = view->effects();
    for (int h = 1; e != nullptr && h < EffectManager::kSlotNum; ++h) {
      if (e->handle(h) != nullptr) ids.push_back(e->getEffectId(h));
    }
    return ids;
  }

  static std::filesystem::path s_root;
  std::unique_ptr<Egg::ViewEgg> view;
  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> m_pack;
  bool m_sounds = false;
};
inline std::filesystem::path ViewEggTest::s_root;
