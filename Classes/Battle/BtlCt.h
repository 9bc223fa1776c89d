#pragma once

#include <cstdint>

struct BTLMNS;

// The answers of the traits that triggered during an action: strike-backs, skills, statuses
// and tension, gathered in a fixed order and played one after the other, alternating between
// the two sides until neither has anything left.
void BtlCt_InitStaticVariable();
// otherSide false: the reactions aim at the turn's actor; true: at the action's target (a
// living monster across from it when the target is on the actor's side). Answers the aim.
BTLMNS* BtlCt_Init(bool otherSide);
// Non-zero on the frame the sequence is over.
int BtlCt_Main();

// Read-only view for tests.
namespace BtlCtView {
struct Entry {
  const BTLMNS* reactor;
  int kind;  // 0 strike-back, 1 status, 2 skill, 3 tension
  int feat;
  int arg;
  int repeat;
};
// The reactions of the pass being played.
int entryNum();
Entry entry(int i);
int state();
}  // namespace BtlCtView
