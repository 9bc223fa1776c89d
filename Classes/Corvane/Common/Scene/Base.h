#pragma once

#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Common {
namespace Scene {

// The game's base of engine scenes: it prepares the start-up sprite sheet, lays the tap ripple
// over everything and turns the engine's initialisation and per-frame update into two hooks.
class Base : public tovix2d::Scene {
public:
  static constexpr const char* kStartupSpriteSheet = "2D/texture_pack/startup_ui_0.plist";

  bool init() override;
  void update(float dt) override;

  virtual bool onInitialize() { return true; }
  virtual void onUpdate() {}
  virtual bool isValidTapEffect() const { return true; }
};

// Runs the scene as the director's first scene.
bool runScene(tovix2d::Scene* scene);

}  // namespace Scene
}  // namespace Common
}  // namespace Corvane
