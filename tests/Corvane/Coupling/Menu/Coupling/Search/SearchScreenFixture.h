#pragma once

#include <chrono>
#include <thread>

#include "../BreedingScreenFixture.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Base.h"
#include "Corvane/Menu/Manager.h"
#include "GameData/SynGameMonster.h"
#include "tovix2d/base/AsyncTaskPool.h"

// The search screens on a real menu manager over the sample data (kinds 1 and 11 are the
// sample pair), with the requirement cleared around each test.
class SearchScreenTest : public BreedingScreenTest {
protected:
  using Require = Corvane::Coupling::Menu::Coupling::Search::Base;

  void SetUp() override {
    BreedingScreenTest::SetUp();
    clearRequire();
    m_manager = Corvane::Menu::Manager::create();
    scene->addChild(m_manager.get());
  }
  void TearDown() override {
    // No task may outlive the screens it works for.
    for (int n = 0; n < 400 && tovix2d::AsyncTaskPool::getInstance()->pendingCount() > 0; ++n) step();
    m_manager->popAll();
    m_manager->removeFromParent();
    m_manager = nullptr;
    clearRequire();
    BreedingScreenTest::TearDown();
  }
  static void clearRequire() {
    Require::resetRequire();
    Require::mParentUid = 0;
    Require::m_rank_option = -1;
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      m_lastResult = m_manager->update();
      // The worker's wait polls every millisecond; frames here take far less than a real one.
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }
  // Frames until pred holds, at most limit; answers the frames taken.
  template <typename F>
  int stepUntil(F pred, int limit = 600) {
    int n = 0;
    while (!pred() && n < limit) {
      step();
      ++n;
    }
    return n;
  }
  template <typename T>
  T* top() {
    const int32_t n = m_manager->getMenuCount();
    return n > 0 ? dynamic_cast<T*>(m_manager->getMenu(n - 1)) : nullptr;
  }
  static unsigned keep(int kind, int sex, int level = 20) {
    const unsigned uid = SynGame_AddMonster(kind, 0);
    MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    m->sex = static_cast<uint8_t>(sex);
    m->prm.level = static_cast<uint8_t>(level);
    return uid;
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  int32_t m_lastResult = 0;
};
