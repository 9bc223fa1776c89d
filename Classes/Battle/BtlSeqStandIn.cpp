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

struct Sequence {
  int action = 0;
  int frame = 0;
  bool running = false;
};

struct State {
  BtlSeqStandIn::Config config;
  BtlSeqStandIn::Counts counts{};
  Sequence evtTkg, sct, combo;
  const BTLMNSINFO* scouted = nullptr;
  int featLog[32] = {};
  int featLogNum = 0;
};

State& st() {
  static State s;
  return s;
}

void start(Sequence& q) {
  q.frame = 0;
  q.running = true;
}

// True once the sequence has run its frames.
bool step(Sequence& q) {
  if (++q.frame < st().config.seqFrames) return false;
  q.running = false;
  q.frame = 0;
  return true;
}

void report(int action) {
  BTLMNS* a = BtlMain_GetActor();
  const BtlSeqStandIn::Config& c = st().config;
  if (a != nullptr && c.onAction != nullptr) c.onAction({a->side, a->slot, action, -1, -1, 0}, c.user);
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


// --- event skill ---
void BtlEvtTkg_InitStaticVariable() { st().evtTkg = {}; }
void BtlEvtTkg_SetNo(int action) { st().evtTkg.action = action; }
void BtlEvtTkg_Init() {
  start(st().evtTkg);
  ++st().counts.evtTkg;
}
int BtlEvtTkg_Main() {
  if (!step(st().evtTkg)) return 0;
  report(st().evtTkg.action);
  return 1;
}
bool BtlEvtTkg_GetCompEndFlg() { return false; }
// No boss has an event action of its own yet.
int BtlEvtTkg_GetIdToAct(const BTLMNS*) { return -1; }

// --- scouting, combos ---
void BtlSct_InitStaticVariable() {
  st().sct = {};
  st().scouted = nullptr;
  BtlSct_InitStart();
}
void BtlSct_Init() {
  start(st().sct);
  st().scouted = nullptr;
  ++st().counts.sct;
}
int BtlSct_Main() {
  if (!step(st().sct)) return 0;
  if (st().config.scoutSucceeds) {
    const BTLMNS* t = BtlMns_GetExsitTarget(1);
    st().scouted = t != nullptr ? t->info : nullptr;
  }
  return 1;
}
const BTLMNSINFO* BtlSct_GetScoutMonsterInfo() { return st().scouted; }
void BtlCombo_InitStaticVariable() { st().combo = {}; }
void BtlCombo_Update() {}
bool BtlCombo_CheckStart(int, int) { return false; }
void BtlCombo_StartInit() { start(st().combo); }
int BtlCombo_StartMain() { return step(st().combo) ? 1 : 0; }
bool BtlCombo_CheckEnd(int, int) { return false; }
void BtlCombo_EndInit() { start(st().combo); }
int BtlCombo_EndMain() { return step(st().combo) ? 1 : 0; }
void BtlCombo_SetActEffect() {}
void BtlCombo_SetTargetCamera(BTLMNS*) {}

// --- battle menus ---
void BtlMenu_CommandInput() {
  if (BtlMain_GetCmdKind() == 1 && st().config.command != 0) {
    BtlMain_SetCmdKind(static_cast<unsigned char>(st().config.command));
  }
}

bool Corvane::Battle::Auto::IsVictory() { return st().config.autoVictory; }
