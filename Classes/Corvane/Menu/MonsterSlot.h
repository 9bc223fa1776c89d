#pragma once

#include <vector>

#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// The strip of four party slots: how many slots each member takes.
class MonsterSlot : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<MonsterSlot> create();

  virtual void set(const std::vector<const MONSTER_INFO*>& members) = 0;
  virtual void set(const std::vector<MonsterPlateInfo>& members) = 0;
  // Size classes in member order; a class beyond 3 takes no slot of the strip.
  virtual void set(const std::vector<int>& sizes) = 0;

protected:
  MonsterSlot() = default;
};

}  // namespace Menu
}  // namespace Corvane
