#pragma once

#include <cstdint>

struct BTLMNS;

// An entry of the battle-start trait list: the trait and the monster that has it; trait 0 ends
// the list.
struct BtlFeatPrio {
  uint16_t feat;
  BTLMNS* mns;
};
static_assert(sizeof(void*) != 8 || sizeof(BtlFeatPrio) == 16, "trait list entry");

// In a battle against an enemy tamer, two or more field traits at the battle's start meet in a
// duel: each is announced in turn on its monster and the last one's field attribute applies.
void BtlSTDuel_InitStaticVariable();
bool BtlSTDuel_IsStartTokuseiDuel(const BtlFeatPrio* list, int length);
// Moves the field-trait entries of the list into the duel, the rest of the list closing up.
void BtlSTDuel_Init(BtlFeatPrio* list, int length);
// Non-zero on the frame the duel ends.
int BtlSTDuel_Main();
void BtlSTDuel_Term();

// Read-only view for tests.
namespace BtlSTDuelView {
int count();
const BtlFeatPrio* entry(int i);
}  // namespace BtlSTDuelView
