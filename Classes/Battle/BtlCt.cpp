/*
 * Plays the reactions that triggered traits owe after an action, as a state machine that
 * BtlCt_Main advances by one state call at a time. BtlCt_Init picks the target; build collects the
 * flagged traits of the side across from it into g_mod.list, play runs each entry through the
 * handler for its kind, and next moves on. When a list runs out, nextPass swaps the aim between
 * the turn's actor and its target and builds again. The sequence ends once a pass finds nothing
 * right after the other aim was played or found empty. Handlers share g_mod.sub and g_mod.cnt,
 * which next zeroes between entries.
 */
#include "Battle/BtlCt.h"

#include "Battle/Action.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAtck.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeqLocal.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlStsTbl.h"
#include "Battle/BtlTension.h"
#include "Battle/BtlTkg.h"
#include "Battle/Btl.h"
#include "Battle/FeatTbl.h"
#include "GameData/Feat.h"

namespace {

using BtlSeqDetail::present;

enum : uint8_t { kBuild, kPlay, kNext, kFall, kEnd };
enum : int32_t { kStrike = 0, kStatus = 1, kSkill = 2, kTension = 3 };

// Room for 16 reactions; the entry after the last always reads empty.
constexpr int kEntryNum = 17;
constexpr int kReactionMax = kEntryNum - 1;
constexpr int kWork = -1;  // the argument is the trait's work value

struct Entry {
  BTLMNS* reactor;
  int32_t kind;
  uint16_t feat;
  uint16_t arg;
  int32_t repeat;
};
// 8 + 4 + 2 + 2 + 4 bytes make 20, which the pointer's alignment rounds up to 24 on 64-bit builds;
// elsewhere the check passes unconditionally.
static_assert(sizeof(void*) != 8 || sizeof(Entry) == 24, "reaction entry");

// later, passSide and passEmpty span the whole sequence and are reset by BtlCt_Main at its end;
// pos, state, sub and cnt are also reset by BtlCt_Init for each pass.
struct Module {
  BTLMNS* target;
  int8_t pos;
  uint8_t state;
  uint8_t sub;
  int8_t cnt;
  uint8_t later;
  uint8_t passSide;
  uint8_t passEmpty[2];
  Entry list[kEntryNum];
  int num;
  unsigned char atckMsg;
};

Module g_mod{};

// arg is read according to kind: a status, skill or tension number. Rows with firstPass set are
// gathered only before the first change of aim.
struct Row {
  uint16_t feat;
  int32_t kind;
  int arg;
  bool firstPass;
};

// The order of priority of the reactions.
constexpr Row kRows[] = {
    {754, kSkill, 401, false},   {254, kSkill, 267, false},    {733, kSkill, 403, false},
    {233, kSkill, 324, false},   {732, kSkill, 402, false},    {232, kSkill, 325, false},
    {560, kSkill, 391, false},   {367, kSkill, 416, false},    {867, kSkill, 418, false},
    {569, kTension, 397, false}, {991, kSkill, kWork, false},  {992, kSkill, kWork, false},
    {604, kStatus, 0, true},     {104, kStatus, 0, true},      {985, kSkill, kWork, true},
    {986, kSkill, kWork, true},  {987, kSkill, kWork, true},   {988, kSkill, kWork, true},
    {511, kStatus, 6, true},     {11, kStatus, 6, true},       {512, kStatus, 9, true},
    {12, kStatus, 9, true},      {563, kSkill, 396, true},     {63, kStatus, 9, true},
    {980, kTension, kWork, false}, {981, kTension, kWork, false}, {864, kTension, 410, false},
    {364, kTension, 409, false}, {865, kSkill, 412, false},    {365, kSkill, 411, false},
    {510, kStrike, 0, true},     {10, kStrike, 0, true},       {549, kStrike, 0, true},
    {49, kStrike, 0, true},      {982, kSkill, kWork, false},  {983, kSkill, kWork, false},
    {361, kSkill, 407, false},   {861, kSkill, 407, false},    {963, kSkill, 408, false},
    {567, kSkill, 78, true},     {67, kSkill, 78, true},       {765, kSkill, 256, true},
    {265, kSkill, 256, true},    {603, kTension, 386, true},   {103, kTension, 269, true},
    {737, kSkill, 395, true},    {237, kSkill, 323, true},
};

// Skills whose reactor falls when they cannot be carried out; skill sends these to kFall.
bool lastResort(int k) { return k == 267 || k == 324 || k == 325 || k == 401 || k == 402 || k == 403; }

// Sides go in pairs, 0 with 2 and 1 with 3, and both of a pair must be annihilated.
bool wipedOut(int side) { return BtlMns_CheckAnnihilate(side) != 0 && BtlMns_CheckAnnihilate(side + 2) != 0; }

// Reactors come from side 1 when the target is on side 0 or 2, otherwise from side 0, in slot
// order. Together with the row order in build this fixes the order of play.
void gather(uint16_t feat, int32_t kind, int arg) {
  Module& s = g_mod;
  if (s.target == nullptr) return;
  const int p = s.target->side == 0 || s.target->side == 2 ? 1 : 0;
  for (int slot = 0; slot < BtlMns_GetPrtyNum(p) && slot < kBtlMnsSlotNum; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(p, slot);
    if (!present(m) || !BtlMns_IsActFeat(m, feat)) continue;
    Entry* merged = nullptr;
    // Traits matching 104 share one entry: three such reactors give a single status change with
    // repeat 3, credited to the first of them.
    if (featIsEqualOrSp(feat, 104)) {
      for (int i = 0; i < s.num && merged == nullptr; ++i) {
        if (featIsEqualOrSp(s.list[i].feat, 104)) merged = &s.list[i];
      }
    }
    if (merged != nullptr) {
      ++merged->repeat;
    } else if (s.num < kReactionMax) {
      s.list[s.num++] = {m, kind, feat, static_cast<uint16_t>(arg), 1};
    }
    // The flag is cleared for merged and for dropped reactions too, so a later pass does not
    // gather the same trigger again.
    BtlMns_ClearActFeat(m, feat);
  }
}

void nextPass() {
  Module& s = g_mod;
  s.passSide ^= 1;
  s.later = 1;
  BtlCt_Init(s.passSide == 1);
}

void build() {
  Module& s = g_mod;
  s.list[0] = Entry{};
  s.num = 0;
  for (const Row& r : kRows) {
    if (r.firstPass && s.later != 0) continue;
    // Skipping the row also leaves its flags set, because gather is not reached.
    if (r.feat == 569 && (wipedOut(0) || wipedOut(1))) continue;
    gather(r.feat, r.kind, r.arg == kWork ? Feat_GetFeatWork(r.feat) : r.arg);
  }
  // num is at most 16 here, so the closing empty entry still fits at index 16.
  s.list[s.num] = Entry{};
  if (s.num == 0) {
    // next marks a played aim in the same way. If the actor's pass played and the target's pass is
    // empty, both marks are now set and the sequence ends.
    s.passEmpty[s.passSide] = 1;
    if (s.passEmpty[0] != 0 && s.passEmpty[1] != 0) {
      s.state = kEnd;
    } else {
      nextPass();
    }
    return;
  }
  // A pass with work clears both marks, so the other aim is tried again afterwards and can pick up
  // flags set while this pass played.
  s.passEmpty[0] = s.passEmpty[1] = 0;
  s.state = kPlay;
}

void next() {
  Module& s = g_mod;
  ++s.pos;
  s.sub = 0;
  s.cnt = 0;
  if (s.pos < s.num) {
    // An entry whose reactor is gone stays in kNext, so the following call steps over it.
    s.state = present(s.list[s.pos].reactor) ? kPlay : kNext;
    return;
  }
  s.passEmpty[s.passSide] = 1;
  nextPass();
}

void openMsg(const Entry& e) { D2BtlOpenWndMsgData(8, 0, e.feat, true, 2, 0); }

// After a reaction: the reactor's tenacity, then the entry's end.
void hold(BTLMNS* reactor) { g_mod.sub = BtlMain_IsGanbariya(reactor) ? 90 : 100; }

void strike(Entry& e) {
  Module& s = g_mod;
  if (s.sub == 0) {
    s.sub = present(s.target) ? 5 : 100;
    return;
  }
  if (s.sub == 5) {
    openMsg(e);
    BtlAtck_CounterInit(e.reactor, s.target, e.feat == 49, e.feat == 549);
    BtlAtck_SetAtckNo(0);
    // The returned value is kept in atckMsg and handed back once BtlAtck_Main reports the end.
    s.atckMsg = BtlAtck_SetAtckMsgDisp(0);
    s.sub = 10;
    return;
  }
  if (BtlAtck_Main() == 0) return;
  D2BtlCloseWndMsgData();
  BtlAtck_SetAtckMsgDisp(s.atckMsg);
  hold(e.reactor);
}

void status(Entry& e) {
  Module& s = g_mod;
  BTLMNS* t = s.target;
  if (s.sub == 0) {
    if (!present(t)) {
      s.sub = 100;
      return;
    }
    // The table gives these entries no status number of their own; the (first) reactor's ct_sts
    // supplies it.
    if (featIsEqualOrSp(e.feat, 104)) e.arg = e.reactor->ct_sts;
    const BTLSTSTBL* row = BtlDat_GetStatusInfo(e.arg);
    // Number 0, a status without a row, or one already at its top level ends the entry before any
    // message opens.
    if (e.arg == 0 || row == nullptr || t->sts.level[e.arg] == row->lv_max) {
      s.sub = 100;
      return;
    }
    if (BtlMns_GetMotAnim(t) != 0) return;
    openMsg(e);
    s.sub = 5;
    return;
  }
  if (s.sub == 5) {
    BtlCam_SetCamOneMonsterFront(t);
    Btl_SetDispAll(t->side == 0, t->side == 1);
    BtlMns_SetMotAnim(t, 4, false);
    s.cnt = 0;
    s.sub = 10;
    return;
  }
  if (s.sub == 10) {
    // Calls 1 to 30 wait; the 31st falls through and applies the status in the same call.
    if (++s.cnt <= 30) return;
    s.sub = 20;
  }
  if (s.sub == 20) {
    if (e.arg == 6) BtlSnd_PlaySe(16778070, 1);
    if (e.arg == 9) BtlSnd_PlaySe(16778072, 1);
    // repeat is the number of levels added, so merged reactors act together here.
    BtlMns_AddStatusLevel(t, e.arg, e.repeat, 0, true);
    BtlAppeal_AddAppeal(APPEAL_TYPE_COUNT, e.reactor->side, t->side, 1, false);
    BtlMain_SetTypeConvi_Weak(t);
    D2BtlCloseWndMsgData();
    s.cnt = 0;
    s.sub = 30;
    return;
  }
  if (++s.cnt <= 15) return;
  D2BtlDeleteWndMsg();
  hold(e.reactor);
}

void skill(Entry& e) {
  Module& s = g_mod;
  const int k = e.arg;
  if (s.sub == 0) {
    BTLMNS* t = s.target;
    const ACTTBL* row = Action_GetActInfo(k);
    // For scope 1 the target is picked afresh from the same side, so the presence checks below
    // apply to the new pick.
    if (t != nullptr && row != nullptr && BtlSeqDetail::scope(row) == 1) t = BtlMns_GetExsitTarget(t->side);
    if (lastResort(k)) {
      // Reactor side 0 or 2 gives 1, side 1 or 3 gives 0.
      const int across = 1 - e.reactor->side % 2;
      if (wipedOut(across) || !present(t) || t->chr == nullptr || ((k == 402 || k == 325) && t->side == e.reactor->side)) {
        s.sub = 0;
        s.state = kFall;
        return;
      }
    } else if (!present(t)) {
      s.sub = 0;
      s.state = kNext;
      return;
    }
    BtlTkg_SetCounterTarget(t);
    BtlTkg_SetCounterActor(e.reactor);
    BtlTkg_Init(3);
    BtlTkg_SetTkgNo(k);
    BtlTkg_SetMsgNo(8, 0, e.feat, 2);
    s.sub = 10;
    return;
  }
  if (BtlTkg_Main() == 0) return;
  if (k == 403 || k == 324) BtlMns_AddActRecord(e.reactor, k);
  hold(e.reactor);
}

void tension(Entry& e) {
  Module& s = g_mod;
  if (s.sub == 0) {
    BtlTension_SetTensionNo(e.arg);
    BtlTension_Init(1, e.reactor);
    s.sub = 10;
    return;
  }
  if (BtlTension_Main() == 0) return;
  hold(e.reactor);
}

void play() {
  Module& s = g_mod;
  Entry& e = s.list[s.pos];
  // Steps 90 and 100 are shared by all kinds and handled before the dispatch, so a handler must
  // not use them for steps of its own.
  if (s.sub == 90) {
    if (BtlMain_Ganbariya(e.reactor) == 0) return;
    s.sub = 100;
  }
  if (s.sub == 100) {
    if (e.kind == kStrike) D2BtlDeleteWndMsg();
    s.sub = 0;
    s.state = kNext;
    return;
  }
  switch (e.kind) {
    case kStrike: strike(e); break;
    case kStatus: status(e); break;
    case kSkill: skill(e); break;
    default: tension(e); break;
  }
}

// Takes the reactor's HP to 0 and waits for its death sequence, if BtlMns_CheckDeathTarget starts
// one. Step 100 has no branch: it drops through to the end, which hands over to next.
void fall() {
  Module& s = g_mod;
  BTLMNS* r = s.list[s.pos].reactor;
  const int side = r->side;
  if (s.sub == 0) {
    BtlCam_SetCamOneMonsterFront(r);
    r->prm.hp = 0;
    s.sub = 10;
    return;
  }
  if (s.sub == 10) {
    s.sub = BtlMns_CheckDeathTarget(r, 1 - side % 2, side) ? 20 : 100;
    return;
  }
  if (s.sub == 20) {
    if (BtlMns_CheckEndDeathTarget(r, side) == 0) return;
    s.sub = 100;
  }
  s.sub = 0;
  s.state = kNext;
}

}  // namespace

void BtlCt_InitStaticVariable() { g_mod = Module{}; }

BTLMNS* BtlCt_Init(bool otherSide) {
  Module& s = g_mod;
  s.pos = 0;
  s.state = kBuild;
  s.sub = 0;
  s.cnt = 0;
  if (!otherSide) {
    s.target = BtlMain_GetActor();
  } else {
    BTLMNS* t = BtlMain_GetTarget();
    const BTLMNS* a = BtlMain_GetActor();
    // Compares side pairs: with the actor on side 2 and the target on side 0, both remainders are
    // 0 and a target is taken from side 1.
    if (t != nullptr && a != nullptr && t->side % 2 == a->side % 2) t = BtlMns_GetExsitTarget(1 - t->side % 2);
    s.target = t;
  }
  return s.target;
}

int BtlCt_Main() {
  Module& s = g_mod;
  switch (s.state) {
    case kBuild: build(); return 0;
    case kPlay: play(); return 0;
    case kNext: next(); return 0;
    case kFall: fall(); return 0;
    default: break;
  }
  // BtlCt_Init does not touch these, since nextPass calls it in mid-sequence; they must be cleared
  // here for the next sequence to start with its first pass.
  s.later = 0;
  s.passSide = 0;
  s.passEmpty[0] = s.passEmpty[1] = 0;
  s.state = kBuild;
  return 1;
}

namespace BtlCtView {
int entryNum() { return g_mod.num; }
Entry entry(int i) {
  // The leading :: selects the module's own Entry rather than the view's. An index such as -1 or
  // 20 reads entry 16, which stays empty.
  const ::Entry& e = g_mod.list[i >= 0 && i < kEntryNum ? i : kEntryNum - 1];
  return {e.reactor, e.kind, e.feat, e.arg, e.repeat};
}
int state() { return g_mod.state; }
}  // namespace BtlCtView
