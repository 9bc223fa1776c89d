#pragma once

#include <cstdint>
#include <vector>

#include "GameData/KeyRecords.h"
#include "GameData/KeyTable.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"

struct MONSTER_INFO;

namespace Corvane {
namespace Field {

// The calculator of a post-game key: which stage of the post-game dungeon the key opens, its
// fixed map for a middle-boss or boss stage, and the dungeon's prizes.
class EndContentsKeyCalculator : public FieldCustomKeyCalculator {
public:
  EndContentsKeyCalculator();
  ~EndContentsKeyCalculator() override;

  using FieldCustomKeyCalculator::Init;
  // Keeps the key; the world is decided by UpdateKeyInfo.
  void Init(const KEY_INFO* key, bool network, std::vector<int>* list);
  void Exit();

  int GetKeyLevel() const override { return 100; }
  bool CheckMapPostFlag(unsigned short /*flag*/) const override { return false; }
  int GetMissionType() const override;
  int GetPartyId() const override { return m_party_id; }
  void GetPrizeSetting(Key::PrizeSetting* out, Key::RESULTRANK rank) const override;
  // The key's stage kind byte: 1 hides the key quest information in the root menu.
  uint8_t GetState() const { return m_key != nullptr ? m_key->endcontents.kind : 0; }

  // Prepares one stage: kind 0 a keyword stage (a world decided as a custom key's), 1 the odd
  // map, 2 a middle boss, 3 the boss; the world is read through the base's getters.
  void UpdateKeyInfo(int stageIndex, int kind);
  int GetBossType() const;

  // The dungeon's stage count, drawn first for boss type 0 when none is drawn.
  static int GetKeyStageMax();
  // The stage the player is at and its kind.
  static void KeyStageUpdate(int& stageIndex, int& kind);
  // Writes a stage into a post-game key record.
  static void KeyDataUpdate(KEY_INFO* key, int stageIndex, int kind);
  // The boss's prize for a boss type; the rank does not count.
  static void GetPrizeSetting(Key::PrizeSetting* out, Key::RESULTRANK rank, int bossType);
  static void PostCalcPrize(Key::PrizeData* prize, int prizeKind, int count, int grade);
  // Turns a monster record into the boss's prize monster.
  static void SetUpSkillPrizeMonster(MONSTER_INFO* monster);

  void DecideList() override;
  void PreCalcPrize() override;
  void PostCalcPrize(Key::PrizeSetting* out, Key::RESULTRANK rank) const override;

private:
  int32_t m_party_id = 0;
};

}  // namespace Field
}  // namespace Corvane
