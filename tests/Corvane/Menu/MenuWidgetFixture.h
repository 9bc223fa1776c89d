/*
 * Runs a screen for menu widget tests and turns world points into touches on its view. The sample
 * data is built once per suite under s_root. SetUp clears the save, loads the sound set and moves
 * the file root there before the base class starts the screen. down, move and up hand touches to
 * the view, and m_down keeps the ids still pressed so that TearDown can lift them before the
 * screen goes.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../../SampleData.h"
#include "../../SoundKit.h"
#include "App/MainSlots.h"
#include "Corvane/Menu/List/Item/Basic.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Sound/System.h"
#include "Corvane/System/RunningScreenFixture.h"
#include "GameData/SaveData.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "sound/KitLog.h"
#include "tovix2d/tovix2d.h"

// A running screen over the sample scenes and fonts, with the menu sounds recorded and a
// cleared save: what the menu widgets are built on. Fingers are given in world points.
class MenuWidgetTest : public RunningScreenTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-menu-widgets-", {"scenes", "fonts"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }

  void SetUp() override {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
    Corvane::Sound::System::getInstance().init(Corvane::Sound::System::kUserSoundSet);
    soundkit::freshSoundPlayer();
    crikit::clearCalls();
    // Set before the base SetUp, so that files the screen loads while starting come from the
    // sample data.
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    RunningScreenTest::SetUp();
  }
  void TearDown() override {
    // A copy, because up() erases the id from m_down; looping over m_down itself would leave the
    // loop on an erased element.
    const std::set<std::intptr_t> held = m_down;
    for (std::intptr_t id : held) up(id, tovix2d::Vec2(-1000, -1000));
    tovix2d::Node* sweeper = tovix2d::Node::create();
    scene->addChild(sweeper);
    Tovix2dEx::EventListenerTouchOneByOne::create(*sweeper, 0);
    frame();
    Corvane::Menu::List::Item::Basic::releaseTemplates();
    RunningScreenTest::TearDown();
    Main::SetSoundPlayer(nullptr);
    Corvane::Sound::System::getInstance().removeData(Corvane::Sound::System::kUserSoundSet);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void down(std::intptr_t id, const tovix2d::Vec2& p) {
    // World y grows upwards and the view's y downwards on a screen 1334 high: a point at y 300 is
    // sent as 1034.
    float x = p.x, y = 1334.0f - p.y;
    view->handleTouchesBegin(1, &id, &x, &y);
    m_down.insert(id);
  }
  void move(std::intptr_t id, const tovix2d::Vec2& p) {
    float x = p.x, y = 1334.0f - p.y;
    view->handleTouchesMove(1, &id, &x, &y);
  }
  void up(std::intptr_t id, const tovix2d::Vec2& p) {
    float x = p.x, y = 1334.0f - p.y;
    view->handleTouchesEnd(1, &id, &x, &y);
    m_down.erase(id);
  }
  // A whole tap on the middle of the node, with a frame for each step.
  void tapNode(const tovix2d::Node& node) {
    const tovix2d::Vec2 p = middle(node);
    down(1, p);
    frame();
    up(1, p);
    frame();
  }
  static tovix2d::Vec2 middle(const tovix2d::Node& node) {
    const tovix2d::Size s = node.getContentSize();
    return node.convertToWorldSpace(tovix2d::Vec2(s.width / 2, s.height / 2));
  }

  // The node's content rectangle on screen (unrotated nodes).
  static tovix2d::Rect worldBox(const tovix2d::Node& node) {
    const tovix2d::Size s = node.getContentSize();
    const tovix2d::Vec2 a = node.convertToWorldSpace(tovix2d::Vec2(0, 0));
    const tovix2d::Vec2 b = node.convertToWorldSpace(tovix2d::Vec2(s.width, s.height));
    // A negative scale swaps the two corners, so the smaller coordinate is taken as the origin and
    // the size is made positive.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }

  static inline std::filesystem::path s_root;

private:
  std::set<std::intptr_t> m_down;
};
