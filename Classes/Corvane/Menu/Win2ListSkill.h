#pragma once

#include "Corvane/Menu/Win2ListDescriptionBtn.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// The list of one monster's field skills with their MP costs. The two whole-party skills act
// at once; any other decided skill is handed to the owner, which opens the target pick.
class Win2ListSkill : public Win2ListDescriptionBtn {
public:
  static tovix2d::RefPtr<Win2ListSkill> create(const InitializationParameter& param, MONSTER_INFO& caster);

  // The decided action once, then -1 until the next decision.
  virtual int takeDecidedSkill() = 0;
  // True once after MP or HP changed here (and after building): the owner refreshes.
  virtual bool takeListChanged() = 0;

protected:
  Win2ListSkill() = default;
};

}  // namespace Menu
}  // namespace Corvane
