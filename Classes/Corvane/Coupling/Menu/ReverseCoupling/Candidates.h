#pragma once

#include <functional>
#include <vector>

#include "Corvane/Coupling/Menu/ReverseCoupling/Factory.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class MonsterList;
}
namespace Coupling {
namespace Menu {
namespace ReverseCoupling {
namespace Menu {
class Details;
}

// The children that four-grandparent recipes can give, one plate per recipe, highest rank
// first; a recipe short of a known grandparent is grey. A tapped plate shows the recipe's
// detail, whose decision hands that recipe to the owner.
class Candidates : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Candidates> create(std::vector<COUPLING_INFO>&& candidates);

  virtual void setDecideCallback(std::function<void(COUPLING_INFO)> callback) = 0;

  // Read-only, for the owner and tests.
  virtual Corvane::Menu::MonsterList* getMonsterList() const = 0;
  virtual Menu::Details* getDetails() const = 0;
  // The recipe a list record stands for, null for none.
  virtual const COUPLING_INFO* recipeOf(const MONSTER_INFO* record) const = 0;

protected:
  Candidates() = default;
};

}  // namespace ReverseCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
