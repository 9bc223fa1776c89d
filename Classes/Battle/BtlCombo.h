#pragma once

struct BTLMNS;

// Combos: consecutive actors of one side whose actions chain, with the staging of their start
// and their end.
void BtlCombo_InitStaticVariable();
// Marks the members from the position on; whether the current actor is in a combo.
bool BtlCombo_CheckStart(int first, int end);
// Whether the running combo ends after the actor at position.
bool BtlCombo_CheckEnd(int position, int end);
// Whether an action may be part of a combo.
bool BtlCombo_CheckComboAct(int act);
void BtlCombo_StartInit();
int BtlCombo_StartMain();
void BtlCombo_EndInit();
int BtlCombo_EndMain();
void BtlCombo_SetActEffect();
void BtlCombo_SetTargetCamera(BTLMNS* target);
void BtlCombo_ResetTargetCamera();
// The side of the running combo (0 ally, 1 enemy).
int BtlCombo_GetSide();
void BtlCombo_Update();

// What the tests read.
namespace BtlComboView {
int state();
// The brightness last given to the battle map (31 when untouched).
int brightness();
}  // namespace BtlComboView
