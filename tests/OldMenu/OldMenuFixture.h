/*
 * Sets up the fades and a menu manager around each test and supplies menus that append a line to
 * one shared log as their hooks run. The fade manager is made before the MenuManager and released
 * after it, so the fades exist for the manager's whole life. SetUp and TearDown leave the log
 * alone, so a test that compares all of it has to clear it first.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/System/FadeManager.h"
#include "OldMenu/MenuManager.h"

// The two game fades and one old menu manager, as the application frame holds them.
class OldMenuTest : public ::testing::Test {
protected:
  void SetUp() override {
    StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
    menus = std::make_unique<MenuManager>();
  }
  void TearDown() override {
    menus.reset();
    StaticInstance::m_fade_manager.reset();
  }
  static Corvane::Common::GameFade* mainFade() { return StaticInstance::GetGameFadeMain(); }
  static Corvane::Common::GameFade* subFade() { return StaticInstance::GetGameFadeSub(); }
  void updates(int n) {
    for (int i = 0; i < n; ++i) menus->Update();
  }

  std::unique_ptr<MenuManager> menus;
};

// What happened to the test menus, in order, shared by all of them.
inline std::vector<std::string>& menuLog() {
  // Being local to an inline function, this is one vector for the whole program, even with the
  // header included in several sources.
  static std::vector<std::string> log;
  return log;
}

// A lower menu that logs its hooks under its name.
class LoggingLower : public MenuLower {
public:
  LoggingLower(int id, std::string name) : MenuLower(id), m_name(std::move(name)) {}
  // Deletion has its own line, so a test can tell it from OnDestroy and check which came first.
  ~LoggingLower() override { menuLog().push_back("~" + m_name); }
  bool OnCreate() override {
    menuLog().push_back("OnCreate " + m_name);
    return true;
  }
  bool OnDestroy() override {
    menuLog().push_back("OnDestroy " + m_name);
    return true;
  }
  void OnUpdate() override { menuLog().push_back("OnUpdate " + m_name); }
  bool KeyInput() override {
    menuLog().push_back("KeyInput " + m_name);
    return false;
  }
  void OnActive() override { menuLog().push_back("OnActive " + m_name); }
  void OnInactive() override { menuLog().push_back("OnInactive " + m_name); }
  // Logs the id of the upper menu instead of this menu's name; upper is dereferenced, so it must
  // not be null.
  void OnActiveUpperMenu(MenuUpper* upper) override {
    menuLog().push_back("OnActiveUpperMenu " + std::to_string(upper->GetId()));
  }

private:
  std::string m_name;
};

class LoggingUpper : public MenuUpperEmpty {
public:
  LoggingUpper(int id, std::string name) : MenuUpperEmpty(id), m_name(std::move(name)) {}
  ~LoggingUpper() override { menuLog().push_back("~" + m_name); }
  bool OnDestroy() override {
    menuLog().push_back("OnDestroy " + m_name);
    return true;
  }
  void OnUpdate() override { menuLog().push_back("OnUpdate " + m_name); }

private:
  std::string m_name;
};
