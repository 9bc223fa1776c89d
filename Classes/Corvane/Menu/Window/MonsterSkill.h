#pragma once

#include <cstdint>

#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Window {

// The panel of a monster pick window while a field skill's target is chosen: the skill with
// its MP cost beside the monster that uses it, with its icons, name, MP and plate.
class MonsterSkill : public Tovix2dEx::CreatorHelper {
public:
  static constexpr const char* kSceneFile = "2D/scene/field_monster_select/kz_win_monster_skill.ccreator";

  static tovix2d::RefPtr<MonsterSkill> create();
  static tovix2d::RefPtr<MonsterSkill> create(const InitializationParameter& param);

  InitializationParameter initializationParameter() override { return m_param; }
  // Fills both blocks and shows the window.
  virtual void setInfo(MONSTER_INFO* info, int32_t action);

protected:
  explicit MonsterSkill(const InitializationParameter& param) : m_param(param) {}

private:
  InitializationParameter m_param;
};

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
