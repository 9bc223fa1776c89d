#pragma once

#include <memory>

#include <boost/optional.hpp>

#include "Battle/BtlMns.h"
#include "Corvane/Menu/MonsterStatus/Base.h"
#include "GameData/MonsterInfo.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

// The first page of every status window: plate, kind, rank, values, parameters, skills, weapon
// and crest. With a battle monster it shows the battle values and hides what the player may not
// know about an enemy.
class Basic : public Base {
public:
  static std::unique_ptr<Basic> create();
  virtual void setup(const MONSTER_INFO& info, const boost::optional<const BTLMNS&>& btlmns) = 0;

protected:
  Basic() = default;
};

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
