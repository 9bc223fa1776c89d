#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Battle/BtlMns.h"
#include "GameData/MonsterInfo.h"

namespace Corvane {
namespace Menu {
namespace Formation {

// Who is in the party and the standby row of one formation screen, with copies of their
// records (and, in battle, of their battle records at the same positions). Shared between the
// screen that fills it and the menu that shows it.
class Member {
public:
  static std::shared_ptr<Member> create();

  // The saved party and standby row; copies alternate by slot (party 0, standby 0, ...).
  void initForField();
  void initForBattle();
  void initWireless(const std::vector<const MONSTER_INFO*>& party, const std::vector<const MONSTER_INFO*>& standby);

  // The copy of the uid, else the first copy; none when there is no copy at all.
  const MONSTER_INFO* findMonsterInfo(uint32_t uid) const;
  const BTLMNS* findBTLMNS(uint32_t uid) const;
  std::optional<size_t> findPartyUidIndex(uint32_t uid) const;
  std::optional<size_t> findStandbyUidIndex(uint32_t uid) const;

  std::vector<uint32_t> partyUids;
  std::vector<uint32_t> standbyUids;
  std::vector<MONSTER_INFO> monsters;
  std::vector<std::optional<BTLMNS>> battleMonsters;

private:
  Member();
};

}  // namespace Formation
}  // namespace Menu
}  // namespace Corvane
