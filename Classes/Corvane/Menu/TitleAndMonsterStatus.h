#pragma once

#include <boost/optional.hpp>

#include "Battle/BtlMns.h"
#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// A title bar with the monster's name over one monster status page.
class TitleAndMonsterStatus : public Tovix2dEx::CreatorHelper {
public:
  enum eStatusType : int32_t {
    Field = 0,        // a kept monster
    Battle = 1,       // an ally in battle
    BattleEnemy = 2,  // an enemy in battle
  };

  // A type outside the three is a run-time error.
  static tovix2d::RefPtr<TitleAndMonsterStatus> create(eStatusType type);

  virtual void setMonster(const MONSTER_INFO& info, boost::optional<const BTLMNS&> btlmns) = 0;

protected:
  TitleAndMonsterStatus() = default;
};

}  // namespace Menu
}  // namespace Corvane
