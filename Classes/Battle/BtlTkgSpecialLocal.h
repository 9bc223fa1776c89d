#pragma once

#include "Battle/BtlTkgLocal.h"

// The special skills (state 13) and the after-effects (state 14) of the skill sequence.
namespace BtlTkgDetail {

bool state13();
bool state14();
void ClearSpecialSteps();
void ClearAfterSteps();
void ClearSacrificeSteps();

// Runs one step of an effect state from inside state 13. Answers the state it ended with, or
// -1 while it runs; the sequence's state is 13 again either way. *again: go on in this frame.
int runInner(bool (*effectState)(), bool* again);

// The second group of special skills; -1 when the skill is not one of them, else whether the
// sequence goes on within the frame.
int sacrificeSkill(unsigned char& sub, unsigned char& cnt);

// Small shared pieces.
// Moves the sequence to a state, noting it in the path the tests read.
void goState(int state);
int actorPal();
void openMsg(int group, int number, int pal);
void missOn(BTLMNS* m);
int presentCount(int side);
bool aliveBoth(int side);
// Places an action row's invoke effect on m; the handle, or -1.
int placeRowEffect(int act, BTLMNS* m);
bool effectDone(int handle);

}  // namespace BtlTkgDetail
