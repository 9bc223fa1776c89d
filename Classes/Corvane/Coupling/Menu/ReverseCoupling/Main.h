#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "Corvane/Coupling/Menu/ReverseCoupling/Factory.h"
#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
}
namespace Coupling {
namespace Menu {
namespace Coupling {
class CouplingData;
}
namespace ReverseCoupling {

// Reverse breeding: the recipes, then a recipe's child trees, then the pair of a tree, then
// the ordinary breeding flow from the sex choice. The screens stack on a manager of its own;
// when the last of them leaves, so does this screen.
class Main : public Corvane::Menu::Base {
public:
  using Pair = std::pair<const MONSTER_INFO*, const MONSTER_INFO*>;
  static constexpr std::size_t kPairLimit = 350;

  static tovix2d::RefPtr<Main> create(Coupling::CouplingData& data);

  // Every father candidate with every mother candidate of another monster and another sex,
  // father by father, at most kPairLimit.
  static std::vector<Pair> makePairs(const CHILD_TREE& tree);

  // Read-only, for the owner and tests.
  virtual Corvane::Menu::Manager* getInnerManager() const = 0;

protected:
  Main() = default;
};

}  // namespace ReverseCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
