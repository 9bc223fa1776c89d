#pragma once

#include <memory>
#include <vector>

#include "GameData/MonsterInfo.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace ReverseCoupling {

// One four-grandparent recipe that names at least one kind the player knows. Every pointer is a
// kind sample owned by the factory, so equal pointers mean equal kinds.
struct COUPLING_INFO {
  const MONSTER_INFO* child = nullptr;
  bool all_known = false;
  const MONSTER_INFO* grand_sires[4] = {};
};

// One way to reach a recipe's child: the father pair and mother pair of grandparent kinds and
// the kept monsters whose own parents were of those kinds. `father` and `mother` point into
// the save's kept monsters (first of their list) or are null; the grandparent pointers are kind
// samples. Owns none of the records.
struct CHILD_TREE {
  const MONSTER_INFO* child = nullptr;
  const MONSTER_INFO* father = nullptr;
  const MONSTER_INFO* father_grand_sires[2] = {};
  const MONSTER_INFO* mother = nullptr;
  const MONSTER_INFO* mother_grand_sires[2] = {};
  std::vector<const MONSTER_INFO*> father_list;
  std::vector<const MONSTER_INFO*> mother_list;
};

// Reverse breeding's model: one kind sample per kind with an encyclopedia number, the candidate
// recipes and the child trees of one recipe. Lives as long as the screens that show its results.
class Factory {
public:
  static constexpr std::size_t kTreeLimit = 350;

  static std::shared_ptr<Factory> create();
  virtual ~Factory() = default;

  virtual std::vector<COUPLING_INFO> makeCouplingInfos() = 0;
  virtual std::vector<CHILD_TREE> makeChildTrees(const MONSTER_INFO* child,
                                                 const MONSTER_INFO* const (&grand_sires)[4]) = 0;

  // The kind sample of a kind, null for a kind without an encyclopedia number.
  virtual const MONSTER_INFO* sample(int kind) const = 0;

protected:
  Factory() = default;
};

}  // namespace ReverseCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
