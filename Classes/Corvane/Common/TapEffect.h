#pragma once

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/math/Vec2.h"

namespace Corvane {
namespace Common {

// The ripple played wherever the player touches the screen. It remembers the latest tap for
// the frame in which it happened: the flag is cleared by the effect's next update.
class TapEffect : public Tovix2dEx::CreatorHelper {
public:
  struct Tapped {
    tovix2d::Vec2 position;
    bool tapped = false;
  };

  static constexpr const char* kSceneFile = "2D/scene/common/kz_screen_tap.ccreator";

  // Autoreleased. A scene file that gives no tree, or lacks "node_root", is a run-time error.
  static TapEffect* create();
  static const Tapped& tappedPosition();

protected:
  TapEffect() = default;
};

}  // namespace Common
}  // namespace Corvane
