#include "Tarno/Field/FieldNetworkKeyCalculator.h"

#include <optional>

#include "GameData/KeyTable.h"

namespace {
std::optional<Key::PrizeSetting> sPrizeAnswer;
}  // namespace

void FieldNetworkKeyCalculator::Init(const KEY_INFO* /*key*/) {}

// The prize monster's kind comes from the battle's enemy rows, which the key quests read;
// until they do, no kind is known.
int FieldNetworkKeyCalculator::GetRarePrizeMonsterKindId() const { return 0; }

int FieldNetworkKeyCalculator::GetBossSymbolMonsterKind() const { return 0; }

void FieldNetworkKeyCalculator::GetPrizeSetting(Key::PrizeSetting* out, Key::RESULTRANK /*rank*/) const {
  if (out == nullptr) return;
  out->reset();
  if (sPrizeAnswer) *out = *sPrizeAnswer;
}

void FieldNetworkKeyCalculator::SetPrizeSettingAnswer(const Key::PrizeSetting* answer) {
  if (answer != nullptr) {
    sPrizeAnswer = *answer;
  } else {
    sPrizeAnswer.reset();
  }
}
