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
  Sequence tension, evtTkg, ct, combo, overlap, duel, featEfc;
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
void lastMsg(int* group, int* file, int* number, int* palette) { D2BtlGetLastWndMsg(group, file, number, palette); }
}  // namespace BtlSeqStandIn


// --- tension, event skill ---
void BtlTension_InitStaticVariable() { st().tension = {}; }
void BtlTension_SetTensionNo(int action) { st().tension.action = action; }
void BtlTension_SetMsgNo(int, int, int, int) {}
void BtlTension_Init(int, BTLMNS*) {
  start(st().tension);
  ++st().counts.tension;
}
int BtlTension_Main() {
  if (!step(st().tension)) return 0;
  report(st().tension.action);
  return 1;
}
int BtlTension_HitRate(BTLMNS*, BTLMNS*, int, int rate, bool) { return rate; }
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

// --- counters, combos, joint actions, trait duel ---
void BtlCt_InitStaticVariable() { st().ct = {}; }
void BtlCt_Init(bool) {
  start(st().ct);
  ++st().counts.ct;
}
int BtlCt_Main() { return step(st().ct) ? 1 : 0; }
void BtlCombo_InitStaticVariable() { st().combo = {}; }
void BtlCombo_Update() {}
bool BtlCombo_CheckStart(int, int) { return false; }
void BtlCombo_StartInit() { start(st().combo); }
int BtlCombo_StartMain() { return step(st().combo) ? 1 : 0; }
bool BtlCombo_CheckEnd(int, int) { return false; }
void BtlCombo_EndInit() { start(st().combo); }
int BtlCombo_EndMain() { return step(st().combo) ? 1 : 0; }
void BtlCombo_SetActEffect() {}
void BtlOverlap_InitStaticVariable() { st().overlap = {}; }
bool BtlOverlap_CheckStart(int, int) { return false; }
void BtlOverlap_Init() { start(st().overlap); }
int BtlOverlap_Main() { return step(st().overlap) ? 1 : 0; }
void BtlSTDuel_InitStaticVariable() { st().duel = {}; }
bool BtlSTDuel_IsStartTokuseiDuel(const void*, int) { return false; }
void BtlSTDuel_Init(const void*, int) {
  start(st().duel);
  ++st().counts.duel;
}
bool BtlSTDuel_Main() { return step(st().duel); }
void FeatEfc_InitStaticVariable() { st().featEfc = {}; }
void FeatEfc_SetFeatNo(int feat) {
  State& s = st();
  s.featEfc.action = feat;
  if (s.featLogNum < 32) s.featLog[s.featLogNum++] = feat;
}
int FeatEfc_AllRngTensionEfc(BTLMNS*, int) {
  if (!st().featEfc.running) {
    start(st().featEfc);
    ++st().counts.featEfc;
  }
  return step(st().featEfc) ? 1 : 0;
}
int FeatEfc_AllRngStatusEfc(BTLMNS* m, int, int feat) { return FeatEfc_AllRngTensionEfc(m, feat); }
int FeatEfc_Action(int feat) { return FeatEfc_AllRngTensionEfc(nullptr, feat); }
int FeatEfc_Kiai(BTLMNS*, int) { return 1; }
int FeatEfc_Coward(BTLMNS*, int, bool) { return 1; }
void BtlCombo_SetTargetCamera(BTLMNS*) {}

namespace {
void reviveHalf(BTLMNS* m) {
  m->prm.death = 1;
  if (BtlMns_Revive(m, true, 31) == 0) return;
  BtlMns_SetPrmHp(m, std::max(1, BtlMns_GetPrmHpMax(m, true, true) / 2));
}
}  // namespace

int FeatEfc_AutoRevive(BTLMNS* m) {
  const bool special = BtlMns_IsActFeat(m, 537);
  reviveHalf(m);
  if (special) {
    BtlMns_SetActFeat(m, 991);
    BtlMns_SetActFeat(m, 992);
  }
  BtlMns_ClearActFeat(m, 537);
  BtlMns_ClearActFeat(m, 37);
  BtlMns_ClrStatus(m, 37, false);
  return 1;
}
// --- battle menus ---
void BtlMenu_CommandInput() {
  if (BtlMain_GetCmdKind() == 1 && st().config.command != 0) {
    BtlMain_SetCmdKind(static_cast<unsigned char>(st().config.command));
  }
}

bool Corvane::Battle::Auto::IsVictory() { return st().config.autoVictory; }
void Corvane::Battle::Auto::InitBtlMnsFromBtlDlvr() { BtlMns_CopyDlvrToMns(); }
