#pragma once

#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace ReverseCoupling {
namespace Menu {

// One grandparent of a reverse breeding recipe: plate, family icon, rank and name, or the
// question mark and the unknown name for a kind the player has not discovered.
class GrandSiresPlate : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<GrandSiresPlate> create();

  ~GrandSiresPlate() override = default;

  // `record` may be null: the plate and rank then stay as they were.
  virtual void setMonster(int kind, const MONSTER_INFO* record, bool question) = 0;
  virtual int getKind() const = 0;
  virtual const MONSTER_INFO* getRecord() const = 0;

protected:
  GrandSiresPlate() = default;
};

}  // namespace Menu
}  // namespace ReverseCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
