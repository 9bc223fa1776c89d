#pragma once

#include "Corvane/Menu/MonsterSelect/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Tactics {
namespace MonsterSelect {

// The monster pick of the tactics choice.
class TacticsSelect : public Corvane::Menu::MonsterSelect::Base {
public:
  static tovix2d::RefPtr<TacticsSelect> create();

protected:
  TacticsSelect() : Base(Base::Small, Corvane::Menu::MonsterPlateAndSimpleStatus::Strategy) {}
};

// The monster pick of the AI skill use; monsters without actions of their own are not offered.
class AIUseSkillSelect : public Corvane::Menu::MonsterSelect::Base {
public:
  static tovix2d::RefPtr<AIUseSkillSelect> create();

protected:
  AIUseSkillSelect() : Base(Base::Large, Corvane::Menu::MonsterPlateAndSimpleStatus::HpMp) {}
};

// The monster pick of the displayed skills; as above.
class DispSkillSelect : public Corvane::Menu::MonsterSelect::Base {
public:
  static tovix2d::RefPtr<DispSkillSelect> create();

protected:
  DispSkillSelect() : Base(Base::Large, Corvane::Menu::MonsterPlateAndSimpleStatus::HpMp) {}
};

}  // namespace MonsterSelect
}  // namespace Tactics
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
