#pragma once

#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

// The wanted child's panel: name, family icon, rank and plate of the kind, and either the
// prompt to pick a pair or the six maxima the child of the picked pair would have.
class ChildMonsterParameter : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<ChildMonsterParameter> create(InitializationParameter parameter, short kind);

  // Without values every maximum shows the unknown text.
  virtual void setMonster(const MONSTER_INFO& child, bool withValues) = 0;
  virtual void resetMonster() = 0;
  virtual short kind() const = 0;

protected:
  ChildMonsterParameter() = default;
};

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
