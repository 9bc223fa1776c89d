/*
 * Answers questions about a network key straight from the network block of its record, giving 0
 * where no key is set. The party count and the boss test both go through one range-checked reader
 * of the enemy ids, so they agree on what an empty slot looks like. Prize odds are worked out by
 * the custom key calculator's static rules. A file-wide answer, once set, replaces that result for
 * every instance and rank until it is cleared.
 */
#include "Tarno/Field/FieldNetworkKeyCalculator.h"

#include <optional>

#include "Battle/BtlEnmyPrm.h"
#include "GameData/EnmyKind.h"
#include "GameData/KeyRecords.h"
#include "GameData/KeyRule.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldMap.h"

namespace {
std::optional<Key::PrizeSetting> sPrizeAnswer;
constexpr int kEnemyPartyMax = 4;
}  // namespace

int FieldNetworkKeyCalculator::GetUseMapId() const {
  return FieldMap::GetMapId(EnmyKind_GetDataSize(GetBossSymbolMonsterKind()) > 1 ? "KAA03" : "KAA04");
}

int FieldNetworkKeyCalculator::GetKeyLevel() const { return m_key != nullptr ? m_key->network.level : 0; }

int FieldNetworkKeyCalculator::GetBossSymbolMonsterKind() const {
  return m_key != nullptr ? m_key->network.symbol_enemy_kind : 0;
}

// In a Vivedudiz key the boss stands second in the party, at index 1; otherwise it leads at index
// 0.
bool FieldNetworkKeyCalculator::IsBossMonster(int enemyParamId) const {
  return enemyParamId == GetEnemyParamId(IsVivedudiz() ? 1 : 0);
}

int FieldNetworkKeyCalculator::GetEnemyPartyNum() const {
  // Counting stops at the first gap: ids 5, 7, 0, 9 make a party of 2.
  int n = 0;
  while (n < kEnemyPartyMax && GetEnemyParamId(n) != 0) ++n;
  return n;
}

bool FieldNetworkKeyCalculator::IsVivedudiz() const { return Key::IsVivedudizKey(m_key); }

int FieldNetworkKeyCalculator::GetEnemyParamId(int i) const {
  if (m_key == nullptr || i < 0 || i >= kEnemyPartyMax) return 0;
  return m_key->network.enemy_param_id[i];
}

int FieldNetworkKeyCalculator::GetPrizeMonsterParamId() const {
  return m_key != nullptr ? m_key->network.prize_param_id : 0;
}

int FieldNetworkKeyCalculator::GetRarePrizeMonsterParamId() const {
  return m_key != nullptr ? m_key->network.rare_prize_param_id : 0;
}

int FieldNetworkKeyCalculator::GetRarePrizeMonsterKindId() const {
  // Row id - 1: an id of 0 names no row, and neither does one past the table.
  const int row = GetRarePrizeMonsterParamId() - 1;
  return BtlEnmyPrm_IsValid(row) ? BtlEnmyPrm_Info(row)->kind : 0;
}

void FieldNetworkKeyCalculator::GetPrizeSetting(Key::PrizeSetting* out, Key::RESULTRANK rank) const {
  if (out == nullptr) return;
  out->reset();
  if (sPrizeAnswer) {
    *out = *sPrizeAnswer;
    return;
  }
  out->prize[0].kind = 4;
  out->prize[1].kind = 4;
  const uint8_t odds = m_key != nullptr ? m_key->network.rare_get_probability : 0;
  out->base_odds = FieldCustomKeyCalculator::GetBasePrizeOdds(odds);
  // This record exists just to carry the odds into the custom key's routine; its other fields stay
  // at their defaults.
  Key::SecondKeywordData second{};
  second.prize_odds = odds;
  FieldCustomKeyCalculator::GetPrizeSetting(out, &second, rank, GetKeyLevel());
}

void FieldNetworkKeyCalculator::SetPrizeSettingAnswer(const Key::PrizeSetting* answer) {
  if (answer != nullptr) {
    sPrizeAnswer = *answer;
  } else {
    sPrizeAnswer.reset();
  }
}
