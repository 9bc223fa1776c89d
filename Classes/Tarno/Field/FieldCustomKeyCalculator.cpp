#include "Tarno/Field/FieldCustomKeyCalculator.h"

#include <optional>

#include "GameData/KeyTable.h"

namespace {
std::optional<Key::PrizeSetting> sPrizeAnswer;
}  // namespace

FieldCustomKeyCalculator::FieldCustomKeyCalculator(int type) : m_type(type) {}

// The world generation belongs to the key quests; until it decides an area, none is decided.
void FieldCustomKeyCalculator::Init(const KEY_INFO* /*key*/, bool /*freeMode*/) { m_areaId = -1; }

void FieldCustomKeyCalculator::NameInit(const KEY_INFO* key, bool freeMode) { Init(key, freeMode); }

int FieldCustomKeyCalculator::GetUseAreaDataId() const { return m_areaId; }

// No world decided: no mission, nothing to count, no party and no prize.
int FieldCustomKeyCalculator::GetMissionType() const { return -1; }
int FieldCustomKeyCalculator::GetSubdueTargetMonsterKind() const { return 0; }
int FieldCustomKeyCalculator::GetMopUpTargetMonsterKind() const { return 0; }
int FieldCustomKeyCalculator::GetMopUpNum() const { return 0; }
int FieldCustomKeyCalculator::GetItemCollectNum() const { return 0; }
int FieldCustomKeyCalculator::GetExpNum() const { return 0; }
int FieldCustomKeyCalculator::GetGoldNum() const { return 0; }
int FieldCustomKeyCalculator::GetScoutTargetMonsterKind() const { return 0; }
int FieldCustomKeyCalculator::GetScoutTargetMonsterNum() const { return 0; }
int FieldCustomKeyCalculator::GetDanceNum() const { return 0; }
int FieldCustomKeyCalculator::GetPartyId() const { return -1; }

void FieldCustomKeyCalculator::GetPrizeSetting(Key::PrizeSetting* out, Key::RESULTRANK /*rank*/) const {
  if (out == nullptr) return;
  out->reset();
  if (sPrizeAnswer) *out = *sPrizeAnswer;
}

void FieldCustomKeyCalculator::SetPrizeSettingAnswer(const Key::PrizeSetting* answer) {
  if (answer != nullptr) {
    sPrizeAnswer = *answer;
  } else {
    sPrizeAnswer.reset();
  }
}

bool FieldCustomKeyCalculator::GetPrizeSettingAnswer(Key::PrizeSetting* out) {
  if (out == nullptr || !sPrizeAnswer) return false;
  *out = *sPrizeAnswer;
  return true;
}

int FieldCustomKeyCalculator::PreCalcPrizeEquip(int /*grade*/) { return 0; }
int FieldCustomKeyCalculator::PreCalcPrizeMaterial(int /*grade*/) { return 0; }
int FieldCustomKeyCalculator::PreCalcPrizeMaseki(int /*grade*/, int /*count*/) { return 0; }
