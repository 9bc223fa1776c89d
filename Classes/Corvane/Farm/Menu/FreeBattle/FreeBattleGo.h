#pragma once

#include <cstdint>

#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Menu/Blank.h"
#include "tovix2d/base/RefPtr.h"

struct BTLDLVR_PARTY;
struct MONSTER_INFO;

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {

// The start of a free battle: fades out, fills the battle hand-over record from the two sides
// of the free battle data and changes to the battle scene. Its steps are its process state.
class FreeBattleGo : public Corvane::Menu::Blank {
public:
  using Side = MONSTER_INFO[4];
  using RuleTable = Battle::Menu::Rule::RuleTable;

  // The arrays and the table stay the caller's; they are read when the record is filled.
  static tovix2d::RefPtr<FreeBattleGo> create(const Side& allyParty, const Side& allyStandby, const Side& enemyParty,
                                              const Side& enemyStandby, const RuleTable& rule);

  // The battle's rule word of a current rule table (round, tactics, exchange, time).
  static uint64_t getBattleRule(const RuleTable& rule);
  // The whole hand-over record of a free battle.
  static void setupBattleDlvr(const Side& allyParty, const Side& allyStandby, const Side& enemyParty,
                              const Side& enemyStandby, const RuleTable& rule);
  // One slot from a monster, healed and alive; an absent kind gives an empty slot. The kept
  // monster of the same uid is not touched.
  static void copyDlvrPartyForFreeBattle(BTLDLVR_PARTY* slot, const MONSTER_INFO& monster);

  void setup() override;
  int32_t update() override;

protected:
  FreeBattleGo(const Side& allyParty, const Side& allyStandby, const Side& enemyParty, const Side& enemyStandby,
               const RuleTable& rule)
      : m_allyParty(allyParty), m_allyStandby(allyStandby), m_enemyParty(enemyParty), m_enemyStandby(enemyStandby),
        m_rule(rule) {}

private:
  const Side& m_allyParty;
  const Side& m_allyStandby;
  const Side& m_enemyParty;
  const Side& m_enemyStandby;
  const RuleTable& m_rule;
};

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
