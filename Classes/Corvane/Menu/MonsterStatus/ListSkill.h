#pragma once

#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

// One skill row: the skill's name and its points, or the mastery mark once fully learned.
class ListSkill : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<ListSkill> create();

  // An empty slot hides the row; a skill without a table row keeps points and mark as they are.
  virtual void setup(const MONSTER_SKILL& skill);
  virtual void setQuestion();

  InitializationParameter initializationParameter() override;
};

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
