#pragma once

#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

// The child header above the trait, ability and skill screens: plate, type icon, name, sex
// and rank of the child as it will be born. It shows a copy taken at creation.
class ChildTopView : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<ChildTopView> create(const MONSTER_INFO& child);

  ~ChildTopView() override = default;

  virtual const MONSTER_INFO& childInfo() const = 0;

protected:
  ChildTopView() = default;
};

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
