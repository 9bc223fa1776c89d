#pragma once

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace tovix2d {
class Sprite;
}

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {

// The small plate of one offering: a frame, and the monster's icon or the egg icon when the
// offering is hidden. Kind 0 shows the frame only.
class MonsterPlate : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<MonsterPlate> create(int kind, bool hidden);
  // The icon sprite under "node_monster01", none for kind 0.
  virtual tovix2d::Sprite* icon() const = 0;
  virtual int kind() const = 0;
  virtual bool hidden() const = 0;

  static constexpr const char* kEggIcon = "icon_monster_egg_01.png";
  static constexpr const char* kFrame = "icon_monster_frame_04.png";

protected:
  MonsterPlate() = default;
};

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
