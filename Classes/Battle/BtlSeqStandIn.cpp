#include "Battle/BtlSeqStandIn.h"

#include <algorithm>

#include "Battle/Action.h"
#include "Battle/BtlAI.h"
#include "Battle/Btl.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlDmg.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSct.h"

namespace {

struct State {
  BtlSeqStandIn::Config config;
  BtlSeqStandIn::Counts counts{};
  int featLog[32] = {};
  int featLogNum = 0;
};

State& st() {
  static State s;
  return s;
}

}  // namespace

namespace BtlSeqStandIn {
Config& config() { return st().config; }
void Reset() { st() = State{}; }
const Counts& counts() { return st().counts; }
int lastTkgNo() { return BtlTkgView::skill(); }
int featEfcLog(int* out, int max) {
  int n = 0;
  for (; n < st().featLogNum && n < max; ++n) out[n] = st().featLog[n];
  return n;
}
void NoteAttackStart() { ++st().counts.atck; }
void NoteSkillStart(int) { ++st().counts.tkg; }
void NoteAction(const ActionEvent& e) {
  const Config& c = st().config;
  if (c.onAction != nullptr) c.onAction(e, c.user);
}
void NoteFeat(int feat) {
  State& s = st();
  if (s.featLogNum < 32) s.featLog[s.featLogNum++] = feat;
}
void lastMsg(int* group, int* file, int* number, int* palette) { D2BtlGetLastWndMsg(group, file, number, palette); }
}  // namespace BtlSeqStandIn

// --- battle menus ---
void BtlMenu_CommandInput() {
  if (BtlMain_GetCmdKind() == 1 && st().config.command != 0) {
    BtlMain_SetCmdKind(static_cast<unsigned char>(st().config.command));
  }
}

bool Corvane::Battle::Auto::IsVictory() { return st().config.autoVictory; }
void Corvane::Battle::Auto::InitBtlMnsFromBtlDlvr() { BtlMns_CopyDlvrToMns(); }
