#pragma once

#include <memory>

#include "Corvane/Menu/MonsterStatus/Base.h"
#include "GameData/MonsterInfo.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

// The monster, its parents and its grandparents as plates; unknown ancestors show a question.
class FamilyTree : public Base {
public:
  static std::unique_ptr<FamilyTree> create();
  virtual void setup(const MONSTER_INFO& info) = 0;

protected:
  FamilyTree() = default;
};

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
