/*
 * Fixes the director's step at 1/30 second, then creates the game's main object and calls it from
 * each scene update until the scene is deleted.
 */
#include "App/AppMainScene.h"

#include "App/CorvaneMain.h"
#include "tovix2d/base/Director.h"

namespace {
constexpr float kFrameInterval = 1.0f / 30.0f;
}

tovix2d::RefPtr<AppMainScene> AppMainScene::create() {
  tovix2d::RefPtr<AppMainScene> scene = tovix2d::adoptRef(new AppMainScene());
  if (!scene->init()) return nullptr;
  return scene;
}

AppMainScene::AppMainScene() = default;

// Deleting the scene deletes the main object without its orderly shutdown.
AppMainScene::~AppMainScene() = default;

bool AppMainScene::onInitialize() {
  tovix2d::Director* director = tovix2d::Director::getInstance();
  director->setAnimationInterval(kFrameInterval);
  director->setFixedStep(true);
  // On a repeated initialisation the old main object goes first: its destructor runs Exit, which
  // clears the service slots that Init fills below.
  m_main.reset();
  m_main = std::make_unique<CorvaneMain>();
  m_main->Init(this);
  return true;
}

void AppMainScene::onUpdate() {
  if (m_main) m_main->Update();
}

void AppMainScene::menuCloseCallback(tovix2d::Ref* /*sender*/) { tovix2d::Director::getInstance()->end(); }
