#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "App/StaticInstance.h"
#include "Corvane/System/BackKey.h"
#include "Corvane/System/SceneRenderTree.h"
#include "tovix2d/tovix2d.h"

// A running engine with fixed 1/30 s frames and a 750 x 1334 view, the game's render tree
// under its entered scene and the back key: what a screen of the game stands on.
class RunningScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    director = tovix2d::Director::getInstance();
    director->setAnimationInterval(1.0f / 30.0f);
    director->setFixedStep(true);
    view = tovix2d::GLView::createWithRect("test", tovix2d::Rect(0, 0, 750, 1334));
    director->setOpenGLView(view);
    scene = tovix2d::Scene::create();
    StaticInstance::mSceneRenderTree = Corvane::System::SceneRenderTree::create();
    StaticInstance::mSceneRenderTree->reInitialize(true);
    scene->addChild(StaticInstance::mSceneRenderTree.get());
    director->runWithScene(scene);
    director->mainLoop();
    StaticInstance::m_back_key = Corvane::System::BackKey::create();
  }
  void TearDown() override {
    StaticInstance::m_back_key.reset();
    StaticInstance::mSceneRenderTree = nullptr;
    tovix2d::Director::destroyInstance();
  }

  void frame() { director->mainLoop(); }
  void tap(std::intptr_t id, float x, float y) {
    view->handleTouchesBegin(1, &id, &x, &y);
    view->handleTouchesEnd(1, &id, &x, &y);
  }
  void pressBackKey() {
    view->handleKey(tovix2d::EventKeyboard::KeyCode::KEY_BACK, true);
    view->handleKey(tovix2d::EventKeyboard::KeyCode::KEY_BACK, false);
  }

  tovix2d::Director* director = nullptr;
  tovix2d::GLView* view = nullptr;
  tovix2d::Scene* scene = nullptr;
};
