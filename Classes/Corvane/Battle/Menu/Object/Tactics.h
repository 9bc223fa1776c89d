#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Battle/BtlMns.h"
#include "Corvane/Menu/TacticsSelect/Base.h"
#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {

// A party monster as the tactics sequence needs it: its record and the battle monster copy.
struct BattleMonsterInfo {
  MONSTER_INFO monster;
  BTLMNS battleMonster;
};

// The tactics choice of one party monster in battle: the battle status page, no close button.
class Tactics : public Corvane::Menu::TacticsSelect::Base {
public:
  static tovix2d::RefPtr<Tactics> create(MONSTER_INFO& info, const BTLMNS* battleMonster);
  // The party's battle slots 0 to 3 that hold a monster, in slot order; both lists are
  // emptied first.
  static void initPartyStandbyMonsterInfoArrays(std::vector<uint32_t>& uids, std::vector<BattleMonsterInfo>& infos);

  std::unique_ptr<Corvane::Menu::MonsterStatus::MainPageBase> createPage() const override;
  // Called after setup, once the choice window exists.
  virtual void setDecideCallback(std::function<void(int)> callback) = 0;

protected:
  Tactics(MONSTER_INFO& info, const BTLMNS* battleMonster) : Base(info, battleMonster) {}
};

// The one-line help text of the battle's action list.
class TextWindow : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<TextWindow> create();
  virtual void setText(const std::string& text) = 0;

protected:
  TextWindow() = default;
};

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
