/*
 * Plays one skill as a numbered state machine over the shared record g_mod. The setters fill in
 * the skill, message and targets, BtlTkg_Init copies the actor and target for its mode, and
 * BtlTkg_Main is then called each frame until it answers 1. State 0 chooses the route, state 1
 * recites, pays MP and checks for blocks, state 2 charges, and state 3 shows the skill and picks
 * the effect state from its row. States 16 to 23 show a block, 24 a coward, 25 the actor's fall,
 * and 26 to 28 wind up. A handler that returns true lets the next state run in the same call;
 * false waits for the next frame.
 */
#include "Battle/BtlTkg.h"

#include <cstring>

#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAtck.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlSts.h"
#include "Battle/BtlStsTbl.h"
#include "Battle/BtlTkgLocal.h"
#include "Battle/BtlTkgSpecialLocal.h"
#include "Battle/FeatBtl.h"
#include "BattleView/BattleCharacter.h"
#include "BattleView/BattleFade.h"
#include "BattleView/BattleMain.h"
#include "GameData/Feat.h"
#include "GameData/SynRnd.h"

namespace BtlTkgDetail {

namespace {

// Each handler keeps its place here between frames and sets it back to 0 before it leaves its
// state, since enter() does not do so.
struct Steps {
  StepByte s1, s1cnt, s2, s3, sBlock, sBlockCnt, s25, sWait;
};

Steps& steps() {
  static Steps s;
  return s;
}

Module g_mod;

}  // namespace

Module& mod() { return g_mod; }

// Looked up afresh from the current action number. The state handlers read the row without a null
// test, so the number has to name an existing row.
const ACTTBL* row() { return Action_GetActInfo(g_mod.act); }
// The kind field packs two values: the low four bits for the recitation and bits 8 to 11 for the
// effect. A kind of 0x0216 gives recitation 6 and effect 2.
int recite(const ACTTBL* r) { return r->kind & 0xF; }
int effect(const ACTTBL* r) { return (r->kind >> 8) & 0xF; }

bool waitTempo(unsigned char& counter, int n) { return BtlSeqDetail::tempoPassed(counter, n); }

int palette(const Module& s) {
  // With palSide -1 and no actor, the -1 itself is returned.
  return s.palSide == -1 && s.actor != nullptr ? D2BtlGetPalSide(s.actor->side) : s.palSide;
}

void openSkillMsg() { D2BtlOpenWndMsgData(g_mod.msgGroup, g_mod.msgFile, g_mod.msgNo, true, palette(g_mod), 0); }

// Polled until it answers true. If nobody is dying and kiai is false it answers at once; otherwise
// the step is latched to 1, so the question of who is dying is asked only once.
bool endWait(BTLMNS* m, bool kiai, int sideA, int sideB) {
  unsigned char& w = steps().sWait();
  if (w == 0) {
    const bool dying = BtlMns_CheckDeathTarget(m, sideA, sideB) != 0;
    if (!dying && !kiai) return true;
    w = 1;
  }
  const bool fallen = BtlMns_CheckEndDeathTarget(m, sideB) != 0;
  const bool shown = FeatEfc_Kiai(m, sideB) != 0;
  // Both calls above are made before this test, so neither sequence is held up by a short-circuit
  // on the other.
  if (!fallen || !shown) return false;
  w = 0;
  return true;
}

void clearTension() {
  // A reflected skill leaves the actor's tension (status 8) as it is.
  if (g_mod.reflected == 0 && Action_CheckActAttr(g_mod.act, 0x4000000) && g_mod.actor != nullptr) {
    BtlMns_ClrStatus(g_mod.actor, 8, true);
  }
}

void clearAtckStatus(BTLMNS* user, BTLMNS* target, int side, int act) {
  if (target != nullptr) {
    BtlAtck_ClrStatus(user, target, act);
    return;
  }
  // A null target stands for the whole side, so each monster present there is handled in turn.
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (present(m)) BtlAtck_ClrStatus(user, m, act);
  }
}

// Run at the start of each skill, so one that was cut off midway cannot leave the next one at a
// later step.
void ClearSteps() {
  Steps& s = steps();
  for (StepByte* b : {&s.s1, &s.s1cnt, &s.s2, &s.s3, &s.sBlock, &s.sBlockCnt, &s.s25, &s.sWait}) b->value = 0;
  ClearEffectSteps();
  ClearSpecialSteps();
}

// Gives the burst chance in 256ths, or -1 when the action cannot burst or status 23 is on the
// actor. A wisdom of 250 falls under the bound 400 and gives 6. Trait 234 makes that 12, and trait
// 235 at a quarter of maximum HP makes it 96.
int burstRate(BTLMNS* a, int act) {
  static const int kBound[] = {50, 100, 200, 400, 600, 800, 1000, 1200, 1400, 1600};
  static const int kChance[] = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18};
  const ACTTBL* r = Action_GetActInfo(act);
  if (a == nullptr || r == nullptr || a->sts.level[23] != 0) return -1;
  // Spells only: damage, recovery, and a status change aimed at one opponent.
  const bool kind = recite(r) == 6 && (effect(r) == 1 || effect(r) == 2 || (effect(r) == 4 && range(r) == 1));
  if (!kind) return -1;
  const int wise = BtlMns_GetPrmWise(a, true);
  // Stays at 20 when wisdom is 1600 or more and no bound matches.
  int chance = 20;
  for (int i = 0; i < 10; ++i) {
    if (wise < kBound[i]) {
      chance = kChance[i];
      break;
    }
  }
  // The traits multiply independently: 234 and 734 together give six times the chance, and 235 and
  // 735 also stack.
  if (hasFeat(a, 234)) chance *= 2;
  if (hasFeat(a, 734)) chance *= 3;
  const int hp = BtlMns_GetPrmHp(a);
  const int max = BtlMns_GetPrmHpMax(a, true, true);
  if (hasFeat(a, 235)) {
    // The eighth must be tested before the quarter, which includes it. With a maximum of 100 the
    // limits are 12 and 25 HP after rounding down.
    if (hp <= max / 8) {
      chance *= 16;
    } else if (hp <= max / 4) {
      chance *= 8;
    }
  }
  if (hasFeat(a, 735)) {
    if (hp <= max / 8) {
      chance *= 32;
    } else if (hp <= max / 4) {
      chance *= 16;
    }
  }
  // Halving rounds down, so a chance of 1 becomes 0.
  if (!Btl_IsEnmyUser() && a->side == 1) chance >>= 1;
  return chance;
}

namespace {

bool oneOf(int v, std::initializer_list<int> l) {
  for (int x : l) {
    if (x == v) return true;
  }
  return false;
}

bool song(int act) { return act >= 295 && act <= 300; }

// True when the song's own status is already on the actor. Such a song goes from state 0 to state
// 13 and costs no MP in payAndCheck. The bound on st is tested before it indexes the levels.
bool songOn(const Module& s) {
  const int st = Action_GetStatus(s.act);
  return song(s.act) && s.actor != nullptr && st < kBtlStsNum && s.actor->sts.level[st] != 0;
}

void rollBurst() {
  Module& s = g_mod;
  const int chance = burstRate(s.actor, s.act);
  // When burstRate gives -1 the draw is not made at all.
  s.burst = chance >= 0 && FeatBtl_Rand(s.actor, 256, chance) ? 1 : 0;
}

void enter(int state) {
  Module& s = g_mod;
  s.state = static_cast<uint8_t>(state);
  // The path records the first 32 states entered; later ones still take effect but are not
  // recorded.
  if (s.pathNum < 32) s.path[s.pathNum++] = static_cast<uint8_t>(state);
}

// --- state 0 ---
bool state0() {
  // Settles the target, clears what the last skill left on that side, then picks the route. The
  // order of the branches matters: cowardice is tested first, and recitation in state 1 is what
  // remains when no other branch applies.
  Module& s = g_mod;
  const ACTTBL* r = row();
  resolveTarget();
  BtlMain_ClrAllMnsDmgCnt(s.targetSide);
  s.compEnd = 0;
  if (scope(r) == 0 && s.target != nullptr) {
    // Only a skill aimed at one monster can be taken by a substitute. The target is then replaced,
    // so later states act on the monster that stepped in.
    const int slot = BtlTkg_GetPnoSubstitute(s.target, s.act, s.reflected != 0);
    if (slot != s.target->slot) {
      s.substitute = 1;
      if (BTLMNS* t = BtlMns_GetBtlMns(s.target->side, slot)) s.target = t;
    }
  }
  if (s.target != nullptr) s.targetSide = s.target->side;
  for (int slot = 0; slot < 4; ++slot) {
    if (BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot)) {
      m->reflect_kind = 0;
      m->def_msg = 0;
      m->burst_mark = 0;
    }
  }
  BTLMNS* a = s.actor;
  s.coward = static_cast<uint16_t>(BtlMns_GetCoward(a));
  const int n = s.act;
  // startKind 3 and the listed actions go ahead despite cowardice. With startKind 1 the skill ends
  // without the coward effect; the others lose status 59 and go to state 24.
  if (s.coward != 0 && s.startKind != 3 &&
      !oneOf(n, {267, 268, 275, 276, 277, 322, 324, 325, 401, 402, 403, 413, 414})) {
    if (s.startKind == 1) {
      enter(27);
    } else {
      BtlSts_ClrStatus(a, 59);
      BtlMns_SetAlpha(a, 31);
      BtlSts_ClearReplayActStatus(a);
      enter(24);
    }
  } else if (oneOf(n, {360, 392, 395, 396, 405, 406, 411, 412, 413, 414}) || (song(n) && songOn(s)) ||
             oneOf(n, {264, 280, 323})) {
    // The burst is rolled only on the ways into states 13 and 1. Skills sent straight to state 3
    // keep the 0 set by BtlTkg_Init.
    rollBurst();
    enter(13);
  } else if (s.startKind == 2) {
    if (n >= 275 && n <= 277) openSkillMsg();
    enter(3);
  } else if (s.startKind == 3 && !oneOf(n, {267, 324, 325, 401, 402, 403})) {
    openSkillMsg();
    enter(3);
  } else if (n >= 275 && n <= 277) {
    openSkillMsg();
    enter(3);
  } else if ((n >= 312 && n <= 321) || (n >= 353 && n <= 356)) {
    enter(3);
  } else if (s.startKind == 1 && s.msgGroup == 8 && oneOf(s.msgNo, {960, 961, 994})) {
    enter(3);
  } else {
    rollBurst();
    enter(1);
  }
  // In a combo all four slots of the actor's side are hidden, not just the actor.
  if (a != nullptr ? BtlMns_GetCombo(a) : BtlMain_GetCombo()) {
    const int side = a != nullptr ? a->side : 0;
    for (int slot = 0; slot < 4; ++slot) BtlMns_SetDisp(side, slot, false);
  }
  return true;
}

// Pays and checks at the end of the recitation; answers the next state.
int payAndCheck() {
  // MP is paid before the blocks are tested, so a skill stopped by a status or a field attribute
  // has still cost its MP. The first matching test decides the state, and so the message shown.
  Module& s = g_mod;
  BTLMNS* a = s.actor;
  const int n = s.act;
  const ACTTBL* r = row();
  BtlMns_SetMotAnimReserve(a, 0, 3);
  if (s.startKind != 1) BattleCallback::MnsActAtack(a->side, a->slot);
  const bool party = Action_CheckActAttr2(n, 0x0200) != 0;
  const bool enough = BtlMns_CheckMpEnough(a, n, party);
  bool paid = false;
  // A song that is already running is free and counts as paid, whatever MP is left.
  if (song(n) && songOn(s)) {
    s.mpSpent = 0;
    paid = true;
  } else if (s.subMp != 0 && enough) {
    s.mpSpent = 0;
    for (int slot = 0; slot < 4; ++slot) {
      // A party skill charges each monster present at its own cost. For any other skill only the
      // pass for slot 0 carries the actor; the remaining passes give null and are skipped.
      BTLMNS* m = party ? BtlMns_GetBtlMns(a->side, slot) : (slot == 0 ? a : nullptr);
      if (!present(m)) continue;
      const int cost = Action_GetActMp(n, BtlMns_GetPrmMp(m), m->info != nullptr ? &m->info->feat : nullptr, &m->sts);
      BtlMns_SubPrmMp(m, cost, false, n);
      s.mpSpent += cost;
      BattleCallback::MnsActDamage(m->side, m->slot, 0);
    }
    paid = true;
  } else {
    // Nothing is deducted here. With subMp off, a shortage does not stop the skill either, because
    // the test for state 17 also asks for subMp.
    paid = enough;
  }
  const bool checked = s.startKind != 1;
  const unsigned fld = BtlMain_GetFldAttr();
  auto attr = [n](uint32_t mask) { return Action_CheckActAttr(n, mask) != 0; };
  // Tested before the MP shortage, so status 16 gives the message when both apply.
  if (checked && a->sts.level[16] != 0 && attr(0x2)) return 16;
  if (!paid && s.subMp != 0 && checked) return 17;
  if (checked) {
    if (a->sts.level[18] != 0 && attr(0x8)) return 18;
    // Action 329 is exempt here and from the matching field attribute below.
    if (a->sts.level[38] != 0 && attr(0x800000) && n != 329) return 19;
    if (a->sts.level[17] != 0 && attr(0x4)) return 20;
    if (a->sts.level[39] != 0 && attr(0x400000)) return 21;
    if (((fld & 0x01) != 0 && attr(0x10000)) || ((fld & 0x40) != 0 && attr(0x400000)) ||
        ((fld & 0x80) != 0 && attr(0x800000) && n != 329)) {
      return 23;
    }
    if (a->sts.level[56] != 0 && effect(r) == 4 && r->status == 41) return 22;
    if (a->sts.level[63] != 0 && Action_IsReboundDamageAct(n)) return 23;
    if ((fld & 0x10) != 0 && oneOf(n, {54, 55, 56, 163, 214, 313})) return 23;
  }
  // This test and the next one apply to startKind 1 as well, unlike those above.
  if (n == 42 && a->side == 0 && BtlDlvr_GetBossFlg() != 0 && attr(0x10000000)) return 23;
  if (BtlMain_UsedOneAct(a->side, a->slot, n)) return 23;
  // Reached only by a skill that passed the tests, so a blocked one is not recorded here.
  if (scope(r) != 0) {
    BtlMns_SetManeActParty(a, s.targetSide, n);
  } else {
    BtlMns_SetManeAct(a, s.target, n);
  }
  // These three go through the charge in state 2 first.
  return oneOf(n, {52, 53, 193}) ? 2 : 3;
}

// This and cmdFrame give -1 without a model. state1 also reads a negative command frame as a
// motion that lacks the command.
int motionFrame(const BTLMNS* m) { return m != nullptr && m->chr != nullptr ? m->chr->GetNowMotAnimFrame() : -1; }

int cmdFrame(const BTLMNS* m, int kind) {
  return m != nullptr && m->chr != nullptr ? m->chr->GetMotPrmCmdApplyFrame(-1, static_cast<unsigned short>(kind), 0)
                                           : -1;
}

// --- state 1: recitation ---
bool state1() {
  // The steps run 0, 55 for a mist trait, 59, then 10, 15 and 20 with a motion or 30 with only a
  // message. Step 105 then 100 ends the recitation normally, and 115 then 110 cuts it short.
  Module& s = g_mod;
  Steps& st = steps();
  unsigned char& sub = st.s1();
  BTLMNS* a = s.actor;
  const ACTTBL* r = row();
  if (sub == 0) {
    if ((hasFeat(a, 368) || hasFeat(a, 868)) && BtlTkgIsMistHideAct(s.act, a, false)) {
      BtlCam_SetCamOneMonsterFront(a);
      D2BtlOpenWndMsgData(8, 0, hasFeat(a, 868) ? 868 : 368, true, 2, 0);
      st.s1cnt() = 0;
      sub = 55;
      return false;
    }
    sub = 59;
  }
  if (sub == 55) {
    if (!waitTempo(st.s1cnt(), 30)) return false;
    D2BtlCloseWndMsgData();
    sub = 59;
  }
  if (sub == 59) {
    s.reciteEfc = r->efc_recite;
    openSkillMsg();
    s.stall = 0;
    s.lastFrame = -1;
    if (s.startKind == 1) {
      BtlCam_SetCamOneMonsterFront(a);
      // startKind 1 plays no motion or effect; its message just stays for the tempo-adjusted wait
      // of step 30.
      s.reciteEfc = 0;
      st.s1cnt() = 0;
      sub = 30;
      return false;
    }
    BtlTkg_SetReciteCamera(recite(r));
    if (combo() && s.reciteEfc != 0) {
      // In a combo a sound replaces the effect. Zeroing reciteEfc also skips the release at the
      // end, as no data was read.
      s.reciteEfc = 0;
      BtlSnd_PlayStr(16777511, 1);
    }
    BtlMns_SetMotAnim(a, recite(r) == 5 ? 2 : 3, true);
    sub = s.reciteEfc > 0 ? 10 : 20;
  }
  if (sub == 10) {
    // The data is requested on one frame and the effect is placed on the next.
    BtlEfc_ReadEffectData(s.reciteEfc);
    sub = 15;
    return false;
  }
  if (sub == 15) {
    s.invokeEfc = -1;
    const int h = BtlEfc_SetEffectObject(s.reciteEfc, a, 255);
    s.stall = 0;
    s.lastFrame = -1;
    s.invokeEfc = h;
    BtlSnd_PlayStr(16777511, 1);
    sub = 20;
  }
  if (sub == 20) {
    int now = motionFrame(a);
    int c3 = cmdFrame(a, 3);
    int c5 = cmdFrame(a, 5);
    if (combo()) {
      // A combo caps both command frames at 30: 45 becomes 30, while 12 and the missing value -1
      // stay as they are.
      if (c3 > 29) c3 = 30;
      if (c5 > 29) c5 = 30;
    }
    if (a == nullptr || a->chr == nullptr) {
      // Without a model the recitation has nothing to wait for.
      sub = 105;
    } else if (c3 >= 0 && now >= c3) {
      // Command 3 is tested before command 5, so a frame that has passed both completes the
      // recitation instead of cutting it.
      sub = 105;
    } else if (c5 >= 0 && now >= c5) {
      sub = 115;
    } else if (c3 < 0 && c5 < 0 && now >= a->chr->GetMotAnimMaxFrame()) {
      // A motion without either command would hold the battle: its last frame ends it.
      sub = 105;
    } else if (now == s.lastFrame) {
      // A stalled motion counts as finished whatever commands it has: one with only command 5
      // would otherwise hold the battle.
      if (s.stall > 4) sub = 105;
      // Counted after the test, so the sixth repeat of the same frame is the one that ends the
      // wait.
      ++s.stall;
    } else {
      s.stall = 0;
      s.lastFrame = now;
    }
    if (sub == 20) return false;
  }
  if (sub == 30) {
    if (!waitTempo(st.s1cnt(), 30)) return false;
    sub = 105;
  }
  if (sub == 105 || sub == 115) {
    // The effect is deleted one frame before its data is released below.
    if (s.reciteEfc > 0 && s.invokeEfc > 0) BtlEfc_DeleteEffect(s.invokeEfc);
    s.invokeEfc = -1;
    sub = sub == 105 ? 100 : 110;
    return false;
  }
  if (s.reciteEfc > 0) BtlEfc_ReleaseEffectData(s.reciteEfc);
  s.reciteEfc = 0;
  closeWnd();
  const bool cut = sub == 110;
  sub = 0;
  // payAndCheck runs only for a recitation that was not cut, so a cut one costs no MP and goes to
  // state 26.
  enter(cut ? 26 : payAndCheck());
  return true;
}

// --- state 2: charge ---
bool state2() {
  Module& s = g_mod;
  unsigned char& sub = steps().s2();
  const int e = s.act == 52 ? 142 : s.act == 53 ? 143 : 79;
  if (sub == 0) {
    // A combo skips the charge effect and therefore also the release of its data further down.
    if (combo()) {
      sub = 100;
    } else {
      BtlEfc_ReadEffectData(e);
      // Bit 0x80 of the attach value selects a globally placed effect over one attached to the
      // monster.
      s.invokeEfc = (BtlEfc_GetEffectPrmAttach(e) & 0x80) != 0 ? BtlEfc_SetEffectGlobal(e, s.actor)
                                                                : BtlEfc_SetEffectObject(e, s.actor, 255);
      sub = 10;
    }
    return false;
  }
  if (sub == 10) {
    if (s.invokeEfc > 0 && !BtlEfc_CheckAnimEnd(s.invokeEfc)) return false;
    sub = 100;
    return false;
  }
  if (!combo()) BtlEfc_ReleaseEffectData(e);
  s.invokeEfc = -1;
  sub = 0;
  enter(3);
  return false;
}

// Answers 0 when there is no such row, which callers take as no message to open.
int statusMsgNo(int status) {
  const BTLSTSTBL* i = BtlDat_GetStatusInfo(status);
  return i != nullptr ? i->msg_add : 0;
}

void placeInvoke(const ACTTBL* r) {
  Module& s = g_mod;
  const int e = r->efc_invoke;
  s.invokeEfc = -1;
  if (e > 0) {
    // For these four actions the effect belongs to the actor; for all others, to the target.
    BTLMNS* owner = oneOf(s.act, {258, 286, 375, 380}) ? s.actor : s.target;
    const bool global = (BtlEfc_GetEffectPrmAttach(e) & 0x80) != 0;
    // Decides between one monster and the whole side. Effects 7 and 9 cover the side even for a
    // single target, unless the skill was reflected, and action 182 always covers it.
    const bool alone = s.act != 182 && (s.single != 0 || s.reflected != 0 || scope(r) == 0) &&
                       (s.reflected != 0 || (effect(r) != 7 && effect(r) != 9));
    if (alone && owner != nullptr) {
      s.invokeEfc = global ? BtlEfc_SetEffectGlobal(e, owner) : BtlEfc_SetEffectObject(e, owner, 255);
    } else {
      const int side = owner != nullptr ? owner->side : s.targetSide;
      if (global) {
        s.invokeEfc = BtlEfc_SetEffectMap(e, side);
      } else {
        // A reviving skill must also show its effect on monsters that are down but can be revived,
        // which the test for presence alone would miss.
        const bool revival = effect(r) == 3 || s.act == 56 || s.act == 163;
        for (int slot = 0; slot < 4; ++slot) {
          BTLMNS* m = BtlMns_GetBtlMns(side, slot);
          // Each placement overwrites invokeEfc, so state3 waits on the last effect placed.
          if (present(m) || (revival && BtlMns_IsRevive(m))) s.invokeEfc = BtlEfc_SetEffectObject(e, m, 255);
        }
      }
    }
  }
  showCandidates(s.target, s.act, true);
  int st = r->status;
  if (s.act == 278) {
    // The drawn status is stored as well as announced, so the message and the record name the same
    // one.
    s.randomSts = 1 + SynRnd_GetRand(4);
    st = s.randomSts;
  }
  const int pal = s.actor != nullptr ? D2BtlGetPalSide(s.actor->side) : 2;
  // Action 316 opens no message here even if its row has a status.
  if (st >= 1 && s.act != 316) {
    if (const int no = statusMsgNo(st)) D2BtlOpenWndMsgData(1, 0, no, true, pal, 0);
  } else if (s.act == 273) {
    D2BtlOpenWndMsgData(1, 0, 57, true, pal, 0);
  } else if (s.act == 282 || s.act == 283) {
    if (const int no = statusMsgNo(s.act == 282 ? 75 : 76)) D2BtlOpenWndMsgData(1, 0, no, true, pal, 0);
  }
}

// --- state 3: invoke ---
bool state3() {
  Module& s = g_mod;
  unsigned char& sub = steps().s3();
  const ACTTBL* r = row();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    // The first match sets the camera, so the listed actions keep theirs even when the skill is
    // reflected.
    if (oneOf(s.act, {216, 301, 375})) {
      BtlCam_SetCamOneSideFront(a->side);
    } else if (oneOf(s.act, {258, 286, 380})) {
      BtlCam_SetCamOneMonsterFront(a);
    } else if (s.reflected != 0) {
      BtlCam_SetCamOneMonsterFront(s.target);
    } else if (effect(r) == 7 || effect(r) == 9 || s.act == 182 || s.act == 402) {
      BtlCam_SetCamOneSideFront(s.targetSide);
    } else {
      BtlTkg_SetTkgInvokeCamera(r);
    }
    BtlMns_SetMotAnim(a, 0, false);
    sub = 5;
  }
  if (sub == 5) {
    if (s.burst != 0) {
      BattleMain* view = BattleMain::GetInstance();
      // The flash is left out when there is no battle view or fade; the burst itself stays set.
      if (BattleFade* fade = view != nullptr ? view->GetFade() : nullptr) {
        fade->Start(BattleFade::eScreen_Main, BattleFade::eFADE_In, 0xFFFFFFFFu, 20);
      }
      const int cam = BtlCam_GetCurCam();
      // The listed cameras use 10.0 as the last camera argument in place of 0.7 or 3.0.
      const bool near = oneOf(cam, {23, 24, 29, 30}) || (cam >= 77 && cam <= 84);
      if (effect(r) == 1) {
        BtlCam_StartBreCamera(0, 1170, 30, near ? 10.0f : 0.7f);
      } else if (effect(r) == 2 || effect(r) == 4) {
        BtlCam_StartBreCamera(1, 1170, 40, near ? 10.0f : 3.0f);
      }
    }
    sub = 10;
  }
  if (sub == 10) {
    if (r->efc_invoke > 0) BtlEfc_ReadEffectData(r->efc_invoke);
    sub = 15;
    return false;
  }
  if (sub == 15) {
    placeInvoke(r);
    sub = 20;
  }
  if (sub == 20) {
    if (s.invokeEfc > 0 && !BtlEfc_CheckAnimEnd(s.invokeEfc)) {
      // Polled every frame while the effect plays; the candidates shown by placeInvoke are taken
      // down again once it ends.
      fadeCandidates(s.target, s.act);
      return false;
    }
    showCandidates(s.target, s.act, false);
    sub = 25;
    return false;
  }
  if (r->efc_invoke > 0) BtlEfc_ReleaseEffectData(r->efc_invoke);
  s.invokeEfc = -1;
  closeWnd();
  sub = 0;
  // One present monster with status 57 on the target side is enough to send the actor to state 25
  // in place of the skill's effect, even if that monster is not the target.
  if (Action_CheckActAttr2(s.act, 0x2000)) {
    for (int slot = 0; slot < 4; ++slot) {
      const BTLMNS* m = BtlMns_GetBtlMns(s.targetSide, slot);
      if (present(m) && m->sts.level[57] != 0) {
        enter(25);
        return false;
      }
    }
  }
  // Indexed by the row's four-bit effect, so 16 entries cover every value. Effects 3 and 4 lead to
  // states 7 and 6, in crossed order, and 11 to 15 fall back to state 4.
  static const int kNext[16] = {4, 4, 5, 7, 6, 8, 9, 10, 11, 12, 13, 4, 4, 4, 4, 4};
  enter(kNext[effect(r)]);
  return false;
}

// --- states 16 to 23: blocked ---
bool blocked() {
  Module& s = g_mod;
  Steps& st = steps();
  unsigned char& sub = st.sBlock();
  // Indexed by state minus 16, so the order must match the numbers payAndCheck returns. Status 38
  // gives state 19, index 3 and message 39.
  static const int kMsg[] = {19, 36, 38, 39, 37, 40, 43, 43};
  if (sub == 0) {
    D2BtlDeleteWndMsg();
    sub = 10;
    return false;
  }
  if (sub == 10) {
    BtlCam_SetCamOneMonsterFront(s.actor);
    sub = 20;
    return false;
  }
  if (sub == 20) {
    D2BtlOpenWndMsgData(1, 0, kMsg[s.state - 16], true, D2BtlGetPalSide(s.actor->side), 0);
    st.sBlockCnt() = 1;
    sub = 30;
    return false;
  }
  if (!waitTempo(st.sBlockCnt(), 45)) return false;
  D2BtlCloseWndMsgData();
  sub = 0;
  enter(27);
  return true;
}

// --- state 25: the actor falls instead ---
bool state25() {
  Module& s = g_mod;
  unsigned char& sub = steps().s25();
  BTLMNS* a = s.actor;
  if (sub == 0) {
    BtlCam_SetCamOneMonsterFront(a);
    BtlEfc_ReadEffectData(125);
    s.invokeEfc = BtlEfc_SetEffectObject(125, a, 255);
    D2BtlOpenWndMsgData(4, 3, 57, true, D2BtlGetPalSide(a->side), 0);
    sub = 10;
    return false;
  }
  if (sub == 10) {
    if (s.invokeEfc > 0 && !BtlEfc_CheckAnimEnd(s.invokeEfc)) return false;
    // HP drops to 0 only after the effect has ended, and the fall is then waited out in step 20.
    BtlMns_SetPrmHp(a, 0);
    BattleCallback::MnsActDamage(a->side, a->slot, 1);
    closeWnd();
    BtlAppeal_AddAppeal(APPEAL_TYPE(6), s.targetSide, a->side, BtlMns_GetPrmHpMax(a, true, true), false);
    sub = 20;
  }
  if (sub == 20) {
    if (!endWait(a, false, s.targetSide, a->side)) return false;
    sub = 100;
  }
  // The mask keeps the side within the two entries of roundCancel.
  if (s.act == 223) s.roundCancel[a->side & 1] = 1;
  BtlEfc_ReleaseEffectData(125);
  s.invokeEfc = -1;
  sub = 0;
  enter(27);
  return true;
}

bool state24() {
  Module& s = g_mod;
  if (FeatEfc_Coward(s.actor, s.coward, s.startKind == 1) == 0) return false;
  enter(27);
  // Returns false even after entering 27, so the wind-up starts on the next frame.
  return false;
}

}  // namespace

}  // namespace BtlTkgDetail

using namespace BtlTkgDetail;

// Besides clearing everything, this turns MP payment on and sets the palette to follow the actor's
// side, since zero would mean something else for both.
void BtlTkg_InitStaticVariable() {
  g_mod = Module{};
  g_mod.subMp = 1;
  g_mod.palSide = -1;
  ClearSteps();
}

// Also resets the message to the skill's own, so a replacement through BtlTkg_SetMsgNo must come
// afterwards. The previous number is returned.
unsigned short BtlTkg_SetTkgNo(int action) {
  const unsigned short old = g_mod.act;
  g_mod.act = static_cast<uint16_t>(action);
  g_mod.msgGroup = 5;
  g_mod.msgFile = 0;
  g_mod.msgNo = static_cast<uint16_t>(action);
  g_mod.palSide = -1;
  return old;
}

void BtlTkg_SetMsgNo(int group, int file, int number, int palette) {
  g_mod.msgGroup = static_cast<uint8_t>(group);
  g_mod.msgFile = static_cast<uint8_t>(file);
  g_mod.msgNo = static_cast<uint16_t>(number);
  g_mod.palSide = static_cast<int8_t>(palette);
}

// Answers the earlier setting so a caller can put it back; BtlTkg_Init does not reset it.
bool BtlTkg_SetSubMp(bool on) {
  const bool old = g_mod.subMp != 0;
  g_mod.subMp = on ? 1 : 0;
  return old;
}

void BtlTkg_SetSngTarget(bool single) { g_mod.single = single ? 1 : 0; }
// This target and the counter pair below are copied by BtlTkg_Init, so they must be set before it
// runs.
void BtlTkg_SetStatusAtckTarget(BTLMNS* m) { g_mod.stsTarget = m; }
void BtlTkg_SetCounterTarget(BTLMNS* m) { g_mod.ctTarget = m; }
void BtlTkg_SetCounterActor(BTLMNS* m) { g_mod.ctActor = m; }
bool BtlTkg_GetCompEndFlg() { return g_mod.compEnd != 0; }

// Mode 3 takes the counter pair, mode 2 the turn's actor with the status target, and any other
// mode the turn's actor and target. The action, message, MP setting and single-target flag are
// left as the setters put them.
void BtlTkg_Init(int mode) {
  Module& s = g_mod;
  s.startKind = static_cast<uint8_t>(mode);
  if (mode == 3) {
    s.actor = s.ctActor;
    s.target = s.ctTarget;
  } else {
    s.actor = BtlMain_GetActor();
    s.target = mode == 2 ? s.stsTarget : BtlMain_GetTarget();
  }
  // Without a target the battle's target side is used, so a skill aimed at a side still knows
  // where to go.
  s.targetSide = static_cast<uint8_t>(s.target != nullptr ? s.target->side : BtlMain_GetTargetSide());
  s.reflected = 0;
  std::memset(s.reflector, 0, sizeof(s.reflector));
  s.reflectorNum = 0;
  s.burst = 0;
  s.burst2 = 0;
  s.substitute = 0;
  s.mpSpent = 0;
  s.invokeEfc = -1;
  s.reciteEfc = 0;
  if (s.actor != nullptr) {
    std::memset(s.actor->hit_dmg, 0, sizeof(s.actor->hit_dmg));
    std::memset(s.actor->hit_dmg2, 0, sizeof(s.actor->hit_dmg2));
  }
  // Kept apart from actor because the closing note in state 28 reports the monster that began the
  // skill.
  s.firstActor = s.actor;
  // Emptied before enter(0), so the recorded path begins with state 0.
  s.pathNum = 0;
  ClearSteps();
  enter(0);
  BtlEventListener::NoteSkillStart(s.act);
}

int BtlTkg_Main() {
  Module& s = g_mod;
  if (s.actor == nullptr) {
    // Nobody to play it: a bad hand-over must not hold the battle.
    enter(28);
  }
  // At most 64 states run in one call. If that limit is reached the call answers 0 and the skill
  // carries on next frame, so a loop of states cannot freeze the game.
  for (int guard = 0; guard < 64; ++guard) {
    bool next = false;
    switch (s.state) {
      case 0: next = state0(); break;
      case 1: next = state1(); break;
      case 2: next = state2(); break;
      case 3: next = state3(); break;
      case 4: next = state4(); break;
      case 5: next = state5(); break;
      case 6: next = state6(); break;
      case 7: next = state7(); break;
      case 8: next = state8(); break;
      case 9: next = state9(); break;
      case 10: next = state10(); break;
      case 11: next = state11(); break;
      case 12: next = state12(); break;
      case 13: next = state13(); break;
      case 14: next = state14(); break;
      case 15: next = state15(); break;
      case 16: case 17: case 18: case 19: case 20: case 21: case 22: case 23: next = blocked(); break;
      case 24: next = state24(); break;
      case 25: next = state25(); break;
      case 26:
        // Marks a cut recitation for BtlTkg_GetCompEndFlg; state 0 clears it for the next skill.
        s.compEnd = 1;
        enter(27);
        next = true;
        break;
      case 28:
        // With startKind 2 the message window is left alone.
        if (s.startKind != 2) D2BtlDeleteWndMsg();
        BtlEventListener::NoteAction({s.firstActor != nullptr ? s.firstActor->side : -1,
                                   s.firstActor != nullptr ? s.firstActor->slot : -1, s.act,
                                   s.target != nullptr ? s.target->side : -1, s.target != nullptr ? s.target->slot : -1,
                                   0});
        return 1;
      // State 27 has no case of its own: it lands here, moves to 28 and so finishes in the same
      // call.
      default:
        // Any other number is a bad row: the skill ends.
        enter(s.state == 27 ? 28 : 27);
        next = true;
        break;
    }
    if (!next) return 0;
  }
  return 0;
}

namespace BtlTkgView {
int state() { return g_mod.state; }
int skill() { return g_mod.act; }
const BTLMNS* actor() { return g_mod.actor; }
const BTLMNS* target() { return g_mod.target; }
bool reflected() { return g_mod.reflected != 0; }
bool burst() { return g_mod.burst != 0; }
int mpSpent() { return g_mod.mpSpent; }
int reflectorNum() { return g_mod.reflectorNum; }
int randomStatus() { return g_mod.randomSts; }
// Returns a copy, so the list stays valid after the next skill starts.
std::vector<int> path() { return std::vector<int>(g_mod.path, g_mod.path + g_mod.pathNum); }
}  // namespace BtlTkgView
