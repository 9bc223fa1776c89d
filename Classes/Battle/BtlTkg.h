#pragma once

#include <cstdint>
#include <vector>

struct ACTTBL;
struct BTLMNS;

// The skill sequence: one spell or special move of the action table, from the hand-over until
// its last message closes.
void BtlTkg_InitStaticVariable();
// Answers the skill set before.
unsigned short BtlTkg_SetTkgNo(int action);
void BtlTkg_SetMsgNo(int group, int file, int number, int palette);
// Answers the value held before.
bool BtlTkg_SetSubMp(bool on);
void BtlTkg_SetSngTarget(bool single);
void BtlTkg_SetStatusAtckTarget(BTLMNS* m);
void BtlTkg_SetCounterTarget(BTLMNS* m);
void BtlTkg_SetCounterActor(BTLMNS* m);
// kind 0 a command, 1 from a trait, 2 carried by an attack, 3 a counter, 4 an event skill.
void BtlTkg_Init(int mode);
// One frame; 1 on the frame the skill ends.
int BtlTkg_Main();
bool BtlTkg_GetCompEndFlg();
// Whether the side (0 ally, else enemy) has used its round cancel or its party change.
unsigned char BtlTkg_UsedRoundCancel(int side);
unsigned char BtlTkg_UsedPartyChange(int side);
// Once per side and battle; outside battles against players never against a boss or a side
// with a monster of AI kind 2.
bool BtlTkg_CanUseRoundCancel(int side);

// --- targets ---
// The slot of the monster that takes an action in place of target; target's own when none.
int BtlTkg_GetPnoSubstitute(const BTLMNS* target, int act, bool reflected);
bool BtlTkgIsMistHideAct(int act, const BTLMNS* m, bool with321);

// --- statuses and life ---
// Gives the target the status it resists least; false when none can change.
bool BtlTkg_SetAyashi(BTLMNS* user, BTLMNS* target, int kind, int* status);
// Answers how many came back.
int BtlTkg_ReviveMonster(BTLMNS* user, BTLMNS* target, int act, bool scaled);
bool BtlTkg_ReviveMonsterAlphaFade(BTLMNS* target, int act);
// The ways back of a death fade, one frame each; non-zero when done.
int BtlTkg_ReRevive(BTLMNS* m);
int BtlTkg_LivingDead(BTLMNS* m);

// --- cameras ---
void BtlTkg_SetReciteCamera(int kind);
void BtlTkg_SetTkgInvokeCamera(const ACTTBL* row);

// What the tests read of the running skill.
namespace BtlTkgView {
int state();
// The skill last set.
int skill();
const BTLMNS* actor();
const BTLMNS* target();
bool reflected();
bool burst();
int mpSpent();
int reflectorNum();
int randomStatus();
// The states entered since the skill started, in order (at most 32).
std::vector<int> path();
}  // namespace BtlTkgView
