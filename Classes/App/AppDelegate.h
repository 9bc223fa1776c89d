#pragma once

#include "tovix2d/base/RefPtr.h"
#include "tovix2d/platform/Application.h"

namespace tovix2d {
class Scene;
}

// The application delegate: prepares the engine at launch and runs the game's one engine
// scene; forwards the trips to the background and back.
class AppDelegate : public tovix2d::Application {
public:
  AppDelegate();
  ~AppDelegate() override;

  void initGLContextAttrs() override;
  // False, with the reason in the log, when the main scene cannot initialise.
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

protected:
  // The main scene, created and initialised; none when its initialisation fails.
  virtual tovix2d::RefPtr<tovix2d::Scene> createMainScene();
};
