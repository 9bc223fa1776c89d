/*
 * Gives a key shop test its surroundings: sample data once per suite, then for each test a pinned
 * clock, the resident messages, the item and key tables and a menu manager in the HUD layer. A
 * test pushes a screen, acts on it, runs frames and reads or answers the message box. In this
 * class only step() updates the manager, so what a tap or a pop sets going shows after frames have
 * run, not at once.
 */
#pragma once

#include <chrono>
#include <string>

#include "App/StaticInstance.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/SceneRenderTree.h"
#include "GameData/KeyRule.h"
#include "GameData/KeyTable.h"
#include "MenuWidgetFixture.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Clock.h"

// The key shop's screens on a menu stack of their own over the sample data, the clock pinned.
class KeyShopTest : public MenuWidgetTest {
protected:
  static constexpr long kNow = 1700000000;

  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-key-shop-", {"scenes", "fonts", "messages", "keys", "param", "small_tables"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    setNow(kNow);
    SynMsg_SetResident();
    ASSERT_TRUE(Item_ReadItemTbl(0));
    ASSERT_TRUE(Key::ReadAllData());
    manager = Corvane::Menu::Manager::create();
    // Where the game keeps its menus, under the message boxes, so that a box takes the touches first.
    StaticInstance::mSceneRenderTree->getHudLayer()->addChild(manager.get());
  }
  // The menus go first, while the tables and messages they were built over are still loaded; the
  // two frames let the pops run before the manager leaves the scene. Unpinning the clock keeps
  // kNow out of later tests.
  void TearDown() override {
    manager->popAll();
    step(2);
    manager->removeFromParent();
    manager = nullptr;
    Item_ReleaseTbl();
    SynMsg_ReleaseResident();
    tovix2d::Clock::setNowForTesting(std::nullopt);
    MenuWidgetTest::TearDown();
  }
  static void setNow(long t) { tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(t)); }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      manager->update();
    }
  }
  template <class T>
  T& push(tovix2d::RefPtr<T> menu) {
    manager->push(menu);
    settle();
    return *menu;
  }
  // Waits at most 60 frames for state 7. Running out of them fails nothing here, so a test that
  // depends on the outcome has to check it.
  void settle() {
    for (int i = 0; i < 60 && manager->getState() != 7; ++i) step();
    step(2);
  }
  template <class T>
  T* top() {
    return manager->hasMenu() ? dynamic_cast<T*>(manager->getMenu(manager->getMenuCount() - 1)) : nullptr;
  }
  Corvane::Menu::Window::NoticeWindow* box() {
    Corvane::Menu::Window::NoticeWindow* found = nullptr;
    Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&found](Corvane::Menu::Window::NoticeWindow& w) {
      found = &w;
      return true;
    });
    return found;
  }
  std::string boxText() {
    Corvane::Menu::Window::NoticeWindow* w = box();
    return w == nullptr ? std::string("(no box)") : Tovix2dEx::child<tovix2d::Label>(*w, "lab_text").getString();
  }
  // A failed ASSERT leaves only this function; the calling test runs on.
  void answer(const char* name) {
    Corvane::Menu::Window::NoticeWindow* w = box();
    ASSERT_NE(w, nullptr) << "a message box is open";
    tapNode(Tovix2dEx::child(*w, name));
    step(10);
  }
  static std::string label(tovix2d::Node& root, const char* parent, const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(root, parent, name).getString();
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
};
