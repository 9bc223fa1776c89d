#pragma once

#include <cstdint>

struct BTLMNS;

// One tension action: a monster psyches itself up and its tension rises, with an opening
// message, a camera on it, effects and appeal. The same sequence hands a coward to the coward
// effect, shows the blocks of statuses 38 and 61, gives back kept tension (409, 410) and plays
// the self-damage of 404 and 326.
void BtlTension_InitStaticVariable();
// Sets the opening message to group 5, file 0, the action's number, in the actor's palette;
// answers the action held before.
uint16_t BtlTension_SetTensionNo(uint16_t action);
// Replaces the opening message; palette -1 is the actor's side's.
void BtlTension_SetMsgNo(uint8_t group, uint8_t file, uint16_t number, int8_t palette);
void BtlTension_SetActor(BTLMNS* actor);
// forced: the tension comes from a trait, a counter, a joint action, scouting or a trait
// effect, not from the monster's own command. A null actor is the turn's actor.
void BtlTension_Init(uint8_t forced, BTLMNS* actor);
// Non-zero on the frame the sequence ends.
int BtlTension_Main();
// The success rate of a status action scaled by the actor's tension.
int BtlTension_HitRate(BTLMNS* actor, BTLMNS* target, int action, int rate, bool flag);

// Read-only view for tests.
namespace BtlTensionView {
int state();
}  // namespace BtlTensionView
