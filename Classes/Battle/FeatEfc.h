#pragma once

#include <cstdint>

struct BTLMNS;

// The presentation and effect of traits acting outside a monster's own command. Each sequence
// is called once a frame with the same arguments until it answers 1; there is no start call.
void FeatEfc_InitStaticVariable();
// The trait whose effect plays; answers it.
uint16_t FeatEfc_SetFeatNo(uint16_t feat);
// The traits whose action is recorded once per battle.
bool IsOneFeat(int feat);
// The monsters a survival trait has just kept alive: m alone, or the party of `side` for null.
int FeatEfc_Kiai(BTLMNS* m, int side);
// A monster too cowardly to act; coward traits 539, 574 and 575 add an after-effect once per
// battle. lateMessage opens the trait message after the cowering effect.
int FeatEfc_Coward(BTLMNS* m, uint16_t coward, bool lateMessage);
// A trait raises or lowers the tension of every monster of one side.
int FeatEfc_AllRngTensionEfc(BTLMNS* actor, int feat);
// The trait set by FeatEfc_SetFeatNo tries status `status` on every opponent, graded by
// tolerance kind `tolerKind`.
int FeatEfc_AllRngStatusEfc(BTLMNS* actor, int status, int tolerKind);
// A fallen monster marked by trait 37 or 537 rises again.
int FeatEfc_AutoRevive(BTLMNS* m);
// A trait whose work value is a skill or a tension action runs it.
int FeatEfc_Action(uint16_t feat);
