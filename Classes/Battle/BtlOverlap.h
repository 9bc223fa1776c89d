#pragma once

#include <cstdint>

struct BTLMNS;

// Two monsters of opposite sides that chose the same joint-capable action in one turn perform
// it together, one after the other; the joint effect then covers the second one's side. What
// the action does is left to the turn rules after the sequence.
void BtlOverlap_InitStaticVariable();
// For the turn's actor at this place of the action order: whether a partner later in the order
// chose the same joint action. Without one, the other side's AI stops choosing it.
bool BtlOverlap_CheckStart(int position, int end);
void BtlOverlap_Init();
// Non-zero on the frame the sequence ends.
int BtlOverlap_Main();

// Read-only view for tests.
namespace BtlOverlapView {
const BTLMNS* first();
const BTLMNS* second();
int action();
}  // namespace BtlOverlapView
