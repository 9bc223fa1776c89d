#pragma once

#include <memory>

#include "Corvane/Common/Scene/Base.h"
#include "tovix2d/base/RefPtr.h"

class CorvaneMain;

// The one engine scene, run for the whole life of the process: every screen is a managed scene
// switched inside it. It owns the game's main object.
class AppMainScene : public Corvane::Common::Scene::Base {
public:
  // Created and initialised (so the whole start-up of the game runs); none when that fails.
  static tovix2d::RefPtr<AppMainScene> create();

  AppMainScene();
  ~AppMainScene() override;

  bool onInitialize() override;
  void onUpdate() override;
  // Ends the engine's director.
  void menuCloseCallback(tovix2d::Ref* sender);

  CorvaneMain* mainObject() const { return m_main.get(); }

private:
  std::unique_ptr<CorvaneMain> m_main;
};
