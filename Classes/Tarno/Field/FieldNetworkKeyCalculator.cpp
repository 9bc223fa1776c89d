#include "Tarno/Field/FieldNetworkKeyCalculator.h"

void FieldNetworkKeyCalculator::Init(const KEY_INFO* /*key*/) {}

// The prize monster's kind comes from the battle's enemy rows, which the key quests read;
// until they do, no kind is known.
int FieldNetworkKeyCalculator::GetRarePrizeMonsterKindId() const { return 0; }

int FieldNetworkKeyCalculator::GetBossSymbolMonsterKind() const { return 0; }
