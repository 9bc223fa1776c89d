/*
 * Fills and searches the record copies behind a formation screen. One of the three init methods
 * fills the lists, then the find methods look records up by uid or give a uid's place in its row.
 * The init methods append without clearing, so they expect a fresh Member. A uid is pushed only
 * together with its record, which keeps both lists in step.
 */
#include "Corvane/Menu/Formation/Member.h"

#include <algorithm>

#include "Corvane/System/SharedFunctions.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"

namespace Corvane {
namespace Menu {
namespace Formation {

Member::Member() {
  // Two rows of four slots give at most 8 records, so the field and battle fills do not
  // reallocate.
  partyUids.reserve(4);
  standbyUids.reserve(4);
  monsters.reserve(8);
  battleMonsters.reserve(8);
}

std::shared_ptr<Member> Member::create() { return std::shared_ptr<Member>(new Member()); }

// With party A, B and standby C, monsters becomes A, C, B, so a position in monsters is not a
// position in a row. battleMonsters stays empty, and findBTLMNS then returns null for any uid.
void Member::initForField() {
  for (int i = 0; i < 4; ++i) {
    const unsigned party = SynGame_GetPartyMonsterUid(i);
    if (party != 0) {
      if (const MONSTER_INFO* m = SynGame_GetMonsterInfo(party)) {
        partyUids.push_back(party);
        monsters.push_back(*m);
      }
    }
    const unsigned standby = SynGame_GetStandbyMonsterUid(i);
    if (standby != 0) {
      if (const MONSTER_INFO* m = SynGame_GetMonsterInfo(standby)) {
        standbyUids.push_back(standby);
        monsters.push_back(*m);
      }
    }
  }
}

void Member::initForBattle() {
  // Appends one side. An empty slot or a failed conversion is skipped before any push, so
  // monsters[i] and battleMonsters[i] describe the same monster, which findBTLMNS depends on.
  auto take = [this](int side, std::vector<uint32_t>& uids) {
    for (int i = 0; i < 4; ++i) {
      const BTLMNS* bm = BtlMns_GetBtlMns(side, i);
      MONSTER_INFO converted{};
      if (bm == nullptr || !convertBtlmnsToMonster_Info(bm, &converted)) continue;
      uids.push_back(converted.uid);
      monsters.push_back(converted);
      battleMonsters.emplace_back(*bm);
    }
  };
  take(0, partyUids);
  take(2, standbyUids);
}

void Member::initWireless(const std::vector<const MONSTER_INFO*>& party,
                          const std::vector<const MONSTER_INFO*>& standby) {
  for (const MONSTER_INFO* m : party) {
    if (m == nullptr) continue;
    partyUids.push_back(m->uid);
    monsters.push_back(*m);
  }
  for (const MONSTER_INFO* m : standby) {
    if (m == nullptr) continue;
    standbyUids.push_back(m->uid);
    monsters.push_back(*m);
  }
}

// The pointer leads into monsters and is valid only until that vector changes.
const MONSTER_INFO* Member::findMonsterInfo(uint32_t uid) const {
  if (monsters.empty()) return nullptr;
  auto it = std::find_if(monsters.begin(), monsters.end(), [uid](const MONSTER_INFO& m) { return m.uid == uid; });
  return it != monsters.end() ? &*it : &monsters.front();
}

// Finds the position in monsters and uses it in battleMonsters. Unlike findMonsterInfo it has no
// fallback: an unknown uid gives null.
const BTLMNS* Member::findBTLMNS(uint32_t uid) const {
  if (battleMonsters.empty() || monsters.empty()) return nullptr;
  auto it = std::find_if(monsters.begin(), monsters.end(), [uid](const MONSTER_INFO& m) { return m.uid == uid; });
  if (it == monsters.end()) return nullptr;
  const size_t i = static_cast<size_t>(it - monsters.begin());
  if (i >= battleMonsters.size() || !battleMonsters[i]) return nullptr;
  return &*battleMonsters[i];
}

std::optional<size_t> Member::findPartyUidIndex(uint32_t uid) const {
  auto it = std::find(partyUids.begin(), partyUids.end(), uid);
  return it != partyUids.end() ? std::optional<size_t>(static_cast<size_t>(it - partyUids.begin())) : std::nullopt;
}

std::optional<size_t> Member::findStandbyUidIndex(uint32_t uid) const {
  auto it = std::find(standbyUids.begin(), standbyUids.end(), uid);
  return it != standbyUids.end() ? std::optional<size_t>(static_cast<size_t>(it - standbyUids.begin()))
                                 : std::nullopt;
}

}  // namespace Formation
}  // namespace Menu
}  // namespace Corvane
