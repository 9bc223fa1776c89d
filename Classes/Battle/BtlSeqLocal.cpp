/*
 * Answers small questions for the battle sequences: two bit fields of an action row, whether a
 * wait has run its frames, and the state of a monster or the message window.
 */
#include "Battle/BtlSeqLocal.h"

#include "Battle/Action.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "GameData/Feat.h"

namespace BtlSeqDetail {

// A kind of 0x2130 gives range 3 here and scope 2 below.
int range(const ACTTBL* r) { return (r->kind >> 4) & 0xF; }
int scope(const ACTTBL* r) { return (r->kind >> 12) & 0xF; }

bool tempoReached(unsigned char& counter, int n) {
  // Holding at 255 keeps a long wait from wrapping to 0.
  if (counter < 255) ++counter;
  return counter >= BtlMain_TempoUp(static_cast<unsigned char>(n));
}

bool tempoPassed(unsigned char& counter, int n) {
  if (counter < 255) ++counter;
  return counter > BtlMain_TempoUp(static_cast<unsigned char>(n));
}

bool present(const BTLMNS* m) { return BtlMns_CheckExsit(m); }
bool combo() { return BtlMain_GetCombo(); }

bool hasFeat(const BTLMNS* m, int t) {
  return m != nullptr && m->info != nullptr && Feat_GetMasterFeatureNum(t, &m->info->feat) > 0;
}

void closeWnd() {
  if (D2BtlWndMsg_IsDisp()) D2BtlCloseWndMsgData();
}

}  // namespace BtlSeqDetail
