#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Battle/BtlHud.h"

namespace tovix2d {
class Node;
}

namespace Tovix2dEx {
class CreatorHelper;
}

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {

// The 2D displays the command menus keep over the 3D battle: the screen frame around each
// command phase, the enemies' names, round counter, field status, battle speed, command
// time, both sides' HP gauges, and the judge points, final round and judge result of judged
// battles. Sides: 0 is the player's, any other the opponent's. What the battle drives of it
// is declared with the battle.
class On3D : public BtlHud {
public:
  static constexpr int32_t kJudgePointMax = 999999;

  // The overlay of the command menus, empty until `setup`.
  static std::shared_ptr<On3D> create();
  ~On3D() override = default;

  // `root` is the command scene's "node_root"; the owner's clips play every animation.
  virtual void setup(tovix2d::Node* root, Tovix2dEx::CreatorHelper* owner) = 0;
  virtual void setSpeedEnable(bool enable) = 0;
  // The callback runs when the frame has opened (after the HP gauges in gauge battles).
  virtual void screenIn(std::function<void()> callback) = 0;
  virtual void screenOut(std::function<void()> callback) = 0;
  virtual void update() = 0;
  virtual void setSpeedAnimation(bool on) = 0;

protected:
  On3D() = default;
};

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
