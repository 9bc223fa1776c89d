/*
 * Starts and reads the model motions of battle monsters, and tells whether a side rests in motion
 * 0 or a motion has just reached a frame.
 */
#include "Battle/BtlMns.h"
#include "BattleView/BattleCharacter.h"

void BtlMns_SetMotAnim(BTLMNS* m, int motion, bool loop) {
  if (m == nullptr || m->chr == nullptr) return;
  if (m->chr->GetMotion() == 1) m->chr->SetAlpha(31);
  m->chr->SetMotAnim(motion, true);
  m->chr->SetLoop(loop);
}

int BtlMns_GetMotAnim(const BTLMNS* m) { return m != nullptr && m->chr != nullptr ? m->chr->GetMotion() : 0; }

int BtlMns_IsAllWait(int side) {
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (BtlMns_CheckExsit(m) && BtlMns_GetMotAnim(m) != 0) return 0;
  }
  return 1;
}

bool BtlMns_IsAnimSameStepFrame(const BTLMNS* m, int now, int frame) {
  if (frame < 0) return false;
  // Without a model nothing plays: every frame counts as reached.
  if (m == nullptr || m->chr == nullptr) return true;
  if (now == frame) return true;
  // The range is open at both ends: with step 2 and frame 10, a now of 9 passes and 8 does not.
  const int step = m->chr->GetAnimStepFrame();
  return now < frame && now > frame - step;
}
