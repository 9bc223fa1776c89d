/*
 * Plays trait effects as step machines that also apply the changes to HP, MP, statuses and marks.
 * Each sequence returns 0 while it runs and 1 once it is done, so it has to be called again with
 * the same arguments until it answers 1. The step lives in a static byte per kind of sequence and
 * the handles and counters in g_mod, so one sequence of a kind runs at a time; the automatic
 * revival alone keeps them per monster. FeatEfc_AllRngStatusEfc reads its trait from g_mod, so
 * FeatEfc_SetFeatNo has to run before it.
 */
#include "Battle/FeatEfc.h"

#include <algorithm>

#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDat.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSeqLocal.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlStsTbl.h"
#include "Battle/BtlTension.h"
#include "Battle/BtlTkg.h"
#include "Battle/FeatBtl.h"
#include "Battle/FeatTbl.h"
#include "GameData/Feat.h"
#include "GameData/SynRnd.h"

namespace {

using BtlSeqDetail::hasFeat;
using BtlSeqDetail::present;
using BtlSeqDetail::StepByte;

constexpr int kTension = 8;
// Bits of btl_flg that record a used after-effect of the coward traits. Each trait has its own, so
// using one leaves the others available.
constexpr uint16_t kBit574 = 1u << 11;
constexpr uint16_t kBit539 = 1u << 12;
constexpr uint16_t kBit575 = 1u << 13;
// Stands for no effect placed, so that a wait on the handle can be passed over when no monster was
// affected.
constexpr int kNoHandle = 255;

struct Module {
  uint16_t feat;
  // tenacity
  int kiaiHandle;
  unsigned char kiaiCnt;
  // coward
  int cowardHandle;
  unsigned char cowardCnt;
  // all-range tension
  int tenEfc;
  int tenHandle;
  int tenWait;
  unsigned char tenCnt;
  // all-range status
  int stsHandle;
  int stsWait;
  unsigned char stsCnt;
  // One bit per slot that the status roll hit: slots 0 and 2 give 5. The later steps use it to
  // pick their targets.
  uint8_t hits;
  // trait action
  bool keptSubMp;
};

Module g_mod{};

struct Steps {
  StepByte kiai, coward, tension, status, action, reviveCnt;
};

// The automatic revival runs for several monsters at once, each with its own step and effect.
constexpr int kMnsNum = kBtlMnsSideNum * kBtlMnsSlotNum;
struct Revival {
  StepByte step[kMnsNum];
  int handle[kMnsNum];
};

Revival& revival() {
  static Revival r;
  return r;
}

// A side or slot that leads outside the per-monster arrays gives -1, and FeatEfc_AutoRevive then
// ends at once instead of indexing with it.
int mnsIndex(const BTLMNS* m) {
  const int i = m->side * kBtlMnsSlotNum + m->slot;
  return i >= 0 && i < kMnsNum ? i : -1;
}

Steps& steps() {
  static Steps s;
  return s;
}

// The value counts as damage: cowardChange passes a gain negated, and callers that only announce a
// trait pass 0.
void report(const BTLMNS* m, int v) { BattleCallback::MnsActDamage(m->side, m->slot, v); }

void featMsg(int t) { D2BtlOpenWndMsgData(8, 0, Feat_GetMsg(t), true, 2, D2BtlGetTextColor(Feat_IsPartnerFeat(t))); }

int opposing(const BTLMNS* m) { return m->side % 2 == 0 ? 1 : 0; }

bool countTo(unsigned char& cnt, int n) { return BtlSeqDetail::tempoReached(cnt, n); }
bool countPast(unsigned char& cnt, int n) { return BtlSeqDetail::tempoPassed(cnt, n); }

int lvMin() {
  const BTLSTSTBL* r = BtlDat_GetStatusInfo(kTension);
  return r != nullptr ? r->lv_min : -4;
}
int lvMax() {
  const BTLSTSTBL* r = BtlDat_GetStatusInfo(kTension);
  return r != nullptr ? r->lv_max : 4;
}
int tension(const BTLMNS* m) { return m->sts.level[kTension]; }

// A monster with 864 keeping its tension takes no loss; it only shows the miss pop-up.
bool guard864(BTLMNS* t) {
  // The pop-up is a side effect of asking, so ask once per monster and change. Callers ask before
  // they look at the level, so a holder already at the least level shows the miss too.
  if (!hasFeat(t, 864) || (t->btl_flg & BTLMNS_FLG_NO_TENSION_KEEP) != 0) return false;
  BtlEfc_SetMissNoPlateEffect(t);
  return true;
}

// The amount is added as it stands: a loss has to be passed as a negative number, and
// FeatEfc_AllRngTensionEfc also passes +1 for a rise.
void loseTension(BTLMNS* t, int d) { BtlMns_AddStatusLevel(t, kTension, d, -1, false); }

int place(int efc, BTLMNS* m) { return BtlEfc_SetEffectObject(efc, m, -1); }

// --- tenacity ---
constexpr int kKiaiFeats[4] = {47, 547, 561, 984};

// Given a monster, the list holds just that one; otherwise it holds the side's four slots, where
// entries may be absent and have to be tested with present().
int kiaiList(BTLMNS* m, int side, BTLMNS* out[4]) {
  if (m != nullptr) {
    out[0] = m;
    return 1;
  }
  for (int slot = 0; slot < 4; ++slot) out[slot] = BtlMns_GetBtlMns(side, slot);
  return 4;
}

// --- coward ---
// The once-per-battle after-effect: the step it starts at, 0 for none.
int cowardAfter(BTLMNS* m, uint16_t v) {
  // Tests and sets the bit in one go, so asking already spends the after-effect. The trait number
  // is compared first in the lines below, which keeps one trait from spending another's bit.
  auto once = [m](uint16_t bit) {
    if ((m->btl_flg & bit) != 0) return false;
    m->btl_flg = static_cast<uint16_t>(m->btl_flg | bit);
    return true;
  };
  if (v == 575 && once(kBit575)) return 80;
  if (v == 574 && once(kBit574)) return 100;
  if (v == 539 && once(kBit539)) return 50;
  return 0;
}

// Recovery of 539 by the maximum, cut at `cap`; under field bit 0x10 it is lost instead.
// Answers whether it was lost.
bool cowardChange(BTLMNS* m, bool hp) {
  BtlEfc_ResetDamageEffectPos(m);
  const int max = hp ? BtlMns_GetPrmHpMax(m, true, true) : BtlMns_GetPrmMpMax(m, true, true);
  const int r = SynRnd_GetRand(10);
  // About 13.5 to 15 percent of the maximum: 1000 with r = 5 gives 1000 * 95 * 15 / 10000 = 142.
  // HP is cut at 200 and MP at 100. The random number is drawn even when an iron body then sets
  // the amount to 0.
  int amount = std::min(max * (90 + r) * 15 / 10000, hp ? 200 : 100);
  if (BtlMns_CheckIronBody(m)) amount = 0;
  const int efc = hp ? 306 : 138;
  BtlEfc_ReadEffectData(efc);
  place(efc, m);
  g_mod.cowardCnt = 0;
  const int kind = hp ? 3 : 4;
  if ((BtlMain_GetFldAttr() & 0x10) != 0) {
    if (hp) {
      BtlMns_AddPrmHp(m, -amount);
    } else {
      BtlMns_SubPrmMp(m, amount, true, -1);
    }
    BtlEfc_SetDamageEffect(m, amount, -1, kind, false, true);
    report(m, amount);
    if (amount >= 1) BtlMns_SetMotAnim(m, 4, true);
    BtlSnd_PlaySe(16778077, 1);
    // The answer matters for HP only: FeatEfc_Coward then checks for a revival or a death before
    // it goes on to MP.
    return true;
  }
  const int gained = hp ? BtlMns_AddPrmHp(m, amount) : BtlMns_AddPrmMp(m, amount);
  BtlEfc_SetRecoverEffect(m, gained, kind);
  report(m, -gained);
  BtlSnd_PlayStr(hp ? 16777313 : 16777315, hp ? 1 : 0);
  return false;
}

void cowardStatus(BTLMNS* m, int efc, int act) {
  // The handle is kept because the step after each call waits for this effect to end.
  g_mod.cowardHandle = place(efc, m);
  BtlMain_ExecChangeStatus(act, m, true, true);
  BtlAppeal_AddAppeal(APPEAL_TYPE_COUNT, m->side, m->side, 1, false);
  const BTLSTSTBL* r = BtlDat_GetStatusInfo(Action_GetStatus(act));
  const int msg = r != nullptr ? static_cast<uint16_t>(r->msg_add) : 0;
  if (msg != 0) D2BtlOpenWndMsgData(1, 0, msg, true, D2BtlGetPalSide(m->side), 0);
  g_mod.cowardCnt = 0;
}

// --- all-range tension ---
struct TensionRule {
  bool opposing;
  bool opening;  // message and effect 310
  int levelEfc;
};

// Effect 257 goes with the traits that raise the level and 152 with those that lower it;
// FeatEfc_AllRngTensionEfc relies on this to tell when 864 may protect. An id not listed falls
// into the lowering default.
TensionRule tensionRule(int t) {
  switch (t) {
    case 42: case 542: return {false, true, 257};
    case 57: case 557: return {true, true, 257};
    case 995: return {false, false, 257};
    case 565: return {true, false, 152};
    default: return {true, true, 152};  // 43, 543, 50, 550, 355, 855
  }
}

// The change of one monster's level; `shown` whether the level effect plays on it.
int tensionChange(int t, int level, bool* shown) {
  const int lo = lvMin();
  switch (t) {
    case 42: case 542: case 57: case 557: case 995:
      *shown = level != lvMax();
      // The rise is returned even at the greatest level, where only the level effect is held back;
      // such a monster still counts for the appeal.
      return 1;
    case 43: case 543:
      *shown = level > 0;
      // Takes a positive level down to 0, so 3 gives -3; levels at or below 0 are left alone.
      return level > 0 ? -level : 0;
    case 355:
      *shown = level != lo;
      return level != lo ? -2 : 0;
    case 855:
      *shown = level != lo;
      // From level 3 up the result is -1: level 3 changes by -4 and level 4 by -5. Lower levels
      // lose 2, as with 355.
      if (level >= 3) return -(level + 1);
      return level != lo ? -2 : 0;
    default:  // 50, 550, 565
      *shown = level != lo;
      return level != lo ? -1 : 0;
  }
}

// --- all-range status ---
int roll(BTLMNS* actor, int side, int status, int kind, uint8_t only, uint8_t* hitSet) {
  // Rolls the status once for each present monster of the side and returns the hits. A nonzero
  // `only` limits the targets to the slots in its mask, and hitSet, when given, gains the bit of
  // each slot hit. The trait itself comes from g_mod.
  const int T = g_mod.feat;
  int hits = 0, misses = 0;
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* t = BtlMns_GetBtlMns(side, slot);
    if (!present(t) || (only != 0 && (only & (1u << slot)) == 0)) continue;
    // The definition type depends on the target, not the actor: side 0 and battles where
    // Btl_IsEnmyUser() holds use the ally table, other targets the enemy one.
    const int type = t->side == 0 || Btl_IsEnmyUser() ? Feat_GetFeatTolDefAlly(T) : Feat_GetFeatTolDefEnmy(T);
    const int grade = t->info != nullptr && kind >= 0 && kind < 32 ? t->info->toler.grade[kind] : 0;
    // A grade or type outside the table (bytes of a kept monster) counts as a miss.
    const int v = type >= 0 && type <= 15 && grade >= 0 && grade <= 7 ? BtlDat_GetTolDef(type, grade) : 0;
    if (FeatBtl_HitRateRand(actor, 100, v, false)) {
      BtlMns_SetMotAnim(t, 4, true);
      BtlMns_AddStatusLevel(t, status, 1, 0, false);
      BtlMain_SetTypeConvi_Weak(t);
      ++hits;
      if (hitSet != nullptr) *hitSet = static_cast<uint8_t>(*hitSet | (1u << slot));
    } else {
      t->hit_cnt = 0;
      BtlEfc_SetMissNoPlateEffect(t);
      ++misses;
    }
  }
  BtlAppeal_AddAppeal(APPEAL_TYPE_COUNT, actor->side, side, hits, false);
  if (hits > 0) BtlSnd_PlaySe(16778077, 1);
  if (misses > 0) BtlSnd_PlaySe(16778081, 1);
  return hits;
}

bool statusEffectTrait(int T) { return T == 38 || T == 538 || T == 357 || T == 857; }

}  // namespace

void FeatEfc_InitStaticVariable() { g_mod.feat = 0; }

uint16_t FeatEfc_SetFeatNo(uint16_t feat) {
  g_mod.feat = feat;
  BtlEventListener::NoteFeat(feat);
  return feat;
}

bool IsOneFeat(int feat) { return feat == 288 || feat == 289 || feat == 788 || feat == 789; }

int FeatEfc_Kiai(BTLMNS* m, int side) {
  Module& s = g_mod;
  unsigned char& step = steps().kiai();
  BTLMNS* list[4] = {};
  const int n = kiaiList(m, side, list);
  if (step == 0) {
    int chosen = 0;
    for (int i = 0; i < n; ++i) {
      BTLMNS* k = list[i];
      if (!present(k)) continue;
      for (int t : kKiaiFeats) {
        if (!BtlMns_IsActFeat(k, t)) continue;
        // A monster that is down again loses its mark without an effect. Several living marks
        // share one message, that of the last one found, as each find overwrites `chosen`.
        if (k->prm.hp <= 0) {
          BtlMns_ClearActFeat(k, t);
          report(k, 0);
        } else {
          chosen = t;
        }
      }
    }
    if (chosen == 0) return 1;
    BtlEfc_ReadEffectData(252);
    for (int i = 0; i < n; ++i) {
      BTLMNS* k = list[i];
      if (!present(k)) continue;
      for (int t : kKiaiFeats) {
        if (!BtlMns_IsActFeat(k, t)) continue;
        // Each marked monster gets the effect, but the handle keeps only the last one placed, and
        // step 10 waits for that.
        s.kiaiHandle = place(252, k);
        BtlMns_ClearActFeat(k, t);
        report(k, 0);
      }
    }
    // Steps 5 to 8 encode which message to show: the step minus 5 is the index into kKiaiFeats, so
    // 561 gives step 7 and index 2. The order of that table and these numbers belong together.
    step = static_cast<unsigned char>(chosen == 47 ? 5 : chosen == 547 ? 6 : chosen == 561 ? 7 : 8);
    s.kiaiCnt = 0;
    return 0;
  }
  if (step >= 5 && step <= 8) {
    // Waits at most four calls for an earlier message to go, then opens its own regardless.
    if (D2BtlWndMsg_IsDisp() && s.kiaiCnt++ < 4) return 0;
    featMsg(kKiaiFeats[step - 5]);
    step = 10;
    return 0;
  }
  if (step == 10) {
    if (!BtlEfc_CheckAnimEnd(s.kiaiHandle)) return 0;
    D2BtlCloseWndMsgData();
    step = 20;
    return 0;
  }
  BtlEfc_ReleaseEffectData(252);
  step = 0;
  return 1;
}

// Steps 0 to 20 play the faltering itself; cowardAfter then picks a branch: 50 to 71 changes HP
// and then MP, 80 to 83 gives two statuses, 100 to 108 lowers the opposing side's tension. With
// `late` the trait message opens only after the effect, and steps 30 and 40 are used for it.
int FeatEfc_Coward(BTLMNS* m, uint16_t v, bool late) {
  Module& s = g_mod;
  unsigned char& step = steps().coward();
  if (m == nullptr) return 1;
  const int opp = opposing(m);
  switch (step) {
    case 0:
      if (!late) featMsg(v);
      BtlEfc_ReadEffectData(279);
      s.cowardHandle = place(279, m);
      BtlCam_SetCamOneMonsterFront(m);
      BtlEfc_ResetDamageEffectPos(m);
      BtlMns_SetMotAnim(m, 0, false);
      step = 10;
      return 0;
    case 10:
      // Keeps the effect's visibility in step with the monster's on each call while it plays.
      BtlEfc_SetDisp(s.cowardHandle, BtlMns_GetDisp(m));
      if (!BtlEfc_CheckAnimEnd(s.cowardHandle)) return 0;
      D2BtlCloseWndMsgData();
      step = 20;
      return 0;
    case 20: {
      if (D2BtlWndMsg_IsDisp()) return 0;
      BtlEfc_ReleaseEffectData(279);
      if (late) {
        featMsg(v);
        s.cowardCnt = 0;
        step = 30;
        return 0;
      }
      const int next = cowardAfter(m, v);
      if (next == 0) {
        step = 0;
        return 1;
      }
      step = static_cast<unsigned char>(next);
      return 0;
    }
    case 30: {
      if (!countTo(s.cowardCnt, 30)) return 0;
      const int next = cowardAfter(m, v);
      D2BtlCloseWndMsgData();
      step = static_cast<unsigned char>(next == 0 ? 40 : next);
      return 0;
    }
    case 40: step = 0; return 1;
    // A loss of HP goes through 55 and 56, where the monster may fall; a gain takes 51 and skips
    // the death check.
    case 50: step = cowardChange(m, true) ? 55 : 51; return 0;
    case 51:
      if (countPast(s.cowardCnt, 30)) step = 60;
      return 0;
    case 55:
      if (countPast(s.cowardCnt, 30)) step = 56;
      return 0;
    case 56:
      // Called without permission, so only the revival by 603 and the marks of 37 and 537 are open
      // here. The death check has to follow it, or a monster just revived would be judged by its
      // old HP.
      FeatBtl_ReviveCounter(m, m, false, 6);
      step = BtlMns_CheckDeathTarget(m, m->side, m->side) ? 65 : 60;
      return 0;
    case 65:
      if (BtlMns_CheckEndDeathTarget(m, m->side) != 0) step = 60;
      return 0;
    case 60: step = 70; return 0;
    case 70:
      cowardChange(m, false);
      step = 71;
      return 0;
    case 71:
      if (!countPast(s.cowardCnt, 30)) return 0;
      s.cowardCnt = 0;
      step = 0;
      return 1;
    case 80: cowardStatus(m, 150, 59); step = 81; return 0;
    case 81:
      if (!BtlEfc_CheckAnimEnd(s.cowardHandle)) return 0;
      D2BtlCloseWndMsgData();
      step = 82;
      return 0;
    case 82: cowardStatus(m, 155, 63); step = 83; return 0;
    case 83:
      if (!BtlEfc_CheckAnimEnd(s.cowardHandle)) return 0;
      D2BtlCloseWndMsgData();
      s.cowardCnt = 0;
      step = 0;
      return 1;
    case 100:
      BtlEfc_ReadEffectData(152);
      // Step 101 replaces this only if it lowers someone; otherwise step 102 sees the value and
      // goes on without waiting for an effect.
      s.cowardHandle = kNoHandle;
      BtlCam_SetCamOneSideFront(opp);
      s.cowardCnt = 0;
      step = 101;
      return 0;
    case 101: {
      int count = 0;
      for (int slot = 0; slot < 4; ++slot) {
        BTLMNS* t = BtlMns_GetBtlMns(opp, slot);
        if (!present(t) || guard864(t) || tension(t) == lvMin()) continue;
        s.cowardHandle = place(152, t);
        loseTension(t, -1);
        ++count;
      }
      BtlAppeal_AddAppeal(APPEAL_TYPE_COUNT, m->side, opp, count, false);
      s.cowardCnt = 0;
      step = 102;
      return 0;
    }
    case 102:
      if (s.cowardHandle == kNoHandle || BtlEfc_CheckAnimEnd(s.cowardHandle)) step = 105;
      return 0;
    case 105:
      for (int slot = 0; slot < 4; ++slot) {
        BTLMNS* t = BtlMns_GetBtlMns(opp, slot);
        if (!present(t)) continue;
        BtlEfc_ResetDamageEffectPos(t);
        BtlEfc_SetTensionEffect(t, tension(t));
      }
      s.cowardCnt = 0;
      step = 106;
      return 0;
    case 106:
      if (countTo(s.cowardCnt, 30)) step = 108;
      return 0;
    default:
      // 108, or a step the sequence never sets: end rather than hold the battle.
      BtlEfc_ReleaseEffectData(152);
      step = 0;
      D2BtlDeleteWndMsg();
      return 1;
  }
}

// Steps 0 and 10 show the trait on the actor, 20 to 50 change and display the levels of one side,
// and 90 to 94 handle follow-ups of single monsters. The actor and trait must stay the same
// between calls, since the rule and the side are worked out again each time.
int FeatEfc_AllRngTensionEfc(BTLMNS* actor, int t) {
  Module& s = g_mod;
  unsigned char& step = steps().tension();
  if (actor == nullptr) return 1;
  const TensionRule rule = tensionRule(t);
  const int side = rule.opposing ? opposing(actor) : actor->side % 2;
  if (step == 0) {
    // These two have no opening of their own; with no return here the call runs straight on into
    // step 20.
    if (t == 565 || t == 995) {
      step = 20;
    } else {
      featMsg(t);
      BtlCam_SetCamOneMonsterFront(actor);
      s.tenWait = BtlMain_TempoUp(40);
      s.tenHandle = 0;
      if (rule.opening) {
        BtlEfc_ReadEffectData(310);
        s.tenHandle = place(310, actor);
      }
      s.tenCnt = 0;
      step = 10;
      return 0;
    }
  }
  if (step == 10) {
    if (rule.opening ? !BtlEfc_CheckAnimEnd(s.tenHandle) : ++s.tenCnt < s.tenWait) return 0;
    D2BtlCloseWndMsgData();
    step = 20;
    return 0;
  }
  if (step == 20) {
    if (rule.opening) BtlEfc_ReleaseEffectData(310);
    s.tenEfc = rule.levelEfc;
    BtlEfc_ReadEffectData(s.tenEfc);
    BtlCam_SetCamOneSideFront(side);
    s.tenCnt = 0;
    step = 21;
    return 0;
  }
  if (step == 21) {
    int count = 0;
    s.tenHandle = 0;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      if (!present(m)) continue;
      // Only a loss can be refused by 864; for the raising traits asking would show a miss and
      // withhold the rise.
      if (rule.levelEfc == 152 && guard864(m)) continue;
      bool shown = false;
      const int d = tensionChange(t, tension(m), &shown);
      if (shown) s.tenHandle = place(rule.levelEfc, m);
      if (d != 0) {
        loseTension(m, d);
        ++count;
      }
    }
    BtlAppeal_AddAppeal(APPEAL_TYPE_COUNT, actor->side, side, count, false);
    s.tenCnt = 0;
    step = 30;
    return 0;
  }
  if (step == 30) {
    if (!BtlEfc_CheckAnimEnd(s.tenHandle)) return 0;
    step = 40;
    return 0;
  }
  if (step == 40) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      if (present(m)) BtlEfc_SetTensionEffect(m, tension(m));
    }
    s.tenCnt = 0;
    step = 50;
    return 0;
  }
  if (step == 50) {
    if (!countTo(s.tenCnt, 30)) return 0;
    step = 90;
  }
  // Looks for a monster with a pending Ganbariya, and steps 91 to 94 run it for slots 0 to 3. When
  // one ends the step returns to 90 and the search starts again from slot 0. With none left the
  // step stays 100 and the call falls through to the end.
  if (step == 90) {
    step = 100;
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      if (present(m) && BtlMain_IsGanbariya(m)) {
        step = static_cast<unsigned char>(91 + slot);
        return 0;
      }
    }
  }
  if (step >= 91 && step <= 94) {
    if (BtlMain_Ganbariya(BtlMns_GetBtlMns(side, step - 91)) != 0) step = 90;
    return 0;
  }
  if (s.tenEfc > 0) BtlEfc_ReleaseEffectData(s.tenEfc);
  s.tenEfc = 0;
  step = 0;
  D2BtlDeleteWndMsg();
  return 1;
}

// Shows the trait on the actor, rolls the status against the opposing side in step 30, and from
// step 40 branches by trait and hits: 50 rolls a second status, 70 to 80 lower tension, 100 ends.
// Without a hit no branch is taken.
int FeatEfc_AllRngStatusEfc(BTLMNS* actor, int status, int kind) {
  Module& s = g_mod;
  unsigned char& step = steps().status();
  if (actor == nullptr) return 1;
  const int T = s.feat;
  const int side = opposing(actor);
  switch (step) {
    case 0:
      // For these traits an actor that cannot act ends the sequence before anything is shown; the
      // step is still 0, so nothing has to be undone.
      if (!BtlMns_CheckAction(actor) && (featIsEqualOrSp(T, 72) || featIsEqualOrSp(T, 357) || featIsEqualOrSp(T, 378))) {
        return 1;
      }
      featMsg(T);
      BtlCam_SetCamOneMonsterFront(actor);
      s.stsWait = BtlMain_TempoUp(30);
      step = 1;
      return 0;
    case 1: {
      int motion = 0;
      s.stsHandle = -1;
      if (statusEffectTrait(T)) {
        BtlEfc_ReadEffectData(5);
        s.stsHandle = place(5, actor);
        if (T == 357 || T == 857) motion = 2;
      }
      BtlMns_SetMotAnim(actor, motion, false);
      s.stsCnt = 0;
      step = 10;
      return 0;
    }
    case 10:
      // Traits with an opening effect wait for it to end, the others for the tempo-adjusted count;
      // both branches must test the same trait set as steps 1 and 20.
      if (statusEffectTrait(T) ? !BtlEfc_CheckAnimEnd(s.stsHandle) : ++s.stsCnt <= s.stsWait) return 0;
      step = 20;
      return 0;
    case 20:
      if (statusEffectTrait(T)) BtlEfc_ReleaseEffectData(5);
      D2BtlCloseWndMsgData();
      BtlCam_SetCamOneSideFront(side);
      s.stsCnt = 0;
      step = 30;
      return 0;
    case 30:
      s.hits = 0;
      roll(actor, side, status, kind, 0, &s.hits);
      s.stsCnt = 0;
      step = 40;
      return 0;
    case 40:
      if (!countPast(s.stsCnt, 30)) return 0;
      if (T == 538 && s.hits != 0) {
        step = 50;
      } else if (T == 571 && s.hits != 0) {
        // For 571 a single hit is enough to lower tension in all four slots: a mask of 2 becomes
        // 15. 572 and 573 keep the mask and lower only the monsters they hit.
        s.hits = 0xF;
        step = 70;
      } else if ((T == 572 || T == 573) && s.hits != 0) {
        step = 70;
      } else {
        step = 100;
      }
      return 0;
    case 50:
      // Status 11 is rolled only against the slots hit before. No mask is passed for the result,
      // so s.hits keeps the first roll's targets.
      roll(actor, side, 11, kind, s.hits, nullptr);
      s.stsCnt = 0;
      step = 60;
      return 0;
    case 60:
      if (countPast(s.stsCnt, 30)) step = 100;
      return 0;
    case 70:
      s.stsHandle = -1;
      BtlEfc_ReadEffectData(152);
      BtlCam_SetCamOneSideFront(side);
      s.stsCnt = 0;
      step = 71;
      return 0;
    case 71: {
      int count = 0;
      bool placed = false;
      for (int slot = 0; slot < 4; ++slot) {
        BTLMNS* t = BtlMns_GetBtlMns(side, slot);
        if (!present(t) || (s.hits & (1u << slot)) == 0 || guard864(t) || tension(t) == lvMin()) continue;
        s.stsHandle = place(152, t);
        placed = true;
        loseTension(t, T == 572 ? -2 : -1);
        ++count;
      }
      BtlAppeal_AddAppeal(APPEAL_TYPE_COUNT, actor->side, side, count, false);
      s.stsCnt = 0;
      // When no effect was placed there is nothing to wait for, and the step goes directly to the
      // level display.
      step = placed ? 72 : 75;
      return 0;
    }
    case 72:
      if (countPast(s.stsCnt, 30) || BtlEfc_CheckAnimEnd(s.stsHandle)) step = 75;
      return 0;
    case 75:
      for (int slot = 0; slot < 4; ++slot) {
        BTLMNS* t = BtlMns_GetBtlMns(side, slot);
        if (present(t) && (s.hits & (1u << slot)) != 0) BtlEfc_SetTensionEffect(t, tension(t));
      }
      s.stsCnt = 0;
      step = 80;
      return 0;
    case 80:
      if (countTo(s.stsCnt, 30)) step = 100;
      return 0;
    default:
      step = 0;
      D2BtlDeleteWndMsg();
      return 1;
  }
}

// Runs the trait's action through the module for its class: 5 and 6 through BtlTkg, 3 through
// BtlTension. Other classes, and an action without a table row, end at once.
int FeatEfc_Action(uint16_t t) {
  Module& s = g_mod;
  unsigned char& step = steps().action();
  const int a = Feat_GetFeatWork(t);
  if (step == 0) {
    const ACTTBL* r = Action_GetActInfo(a);
    const int cls = r != nullptr ? r->kind & 0xF : 0;
    if (cls == 5 || cls == 6) {
      BtlTkg_Init(1);
      BtlTkg_SetTkgNo(a);
      BtlTkg_SetMsgNo(8, 0, t, 2);
      // The value handed back is kept across calls and put back when the action ends; leaving out
      // either half would carry the setting over into later actions.
      s.keptSubMp = BtlTkg_SetSubMp(false);
      if (featIsEqualOrSp(t, 195)) BtlTkg_SetSngTarget(true);
      step = 10;
    } else if (cls == 3) {
      BtlTension_Init(1, nullptr);
      BtlTension_SetTensionNo(static_cast<uint16_t>(a));
      BtlTension_SetMsgNo(8, 0, t, 2);
      step = 20;
    } else {
      return 1;
    }
  }
  if (step == 10) {
    if (BtlTkg_Main() == 0) return 0;
    // The once-per-battle record keeps its ten entries when full.
    if (IsOneFeat(t)) BtlMns_AddActRecord(BtlMain_GetActor(), a);
    BtlTkg_SetSubMp(s.keptSubMp);
    BtlTkg_SetSngTarget(false);
    step = 100;
    return 0;
  }
  if (step == 20) {
    if (BtlTension_Main() == 0) return 0;
    step = 100;
    return 0;
  }
  step = 0;
  return 1;
}

// Each monster has its own step and effect handle, but reviveCnt is shared and counts the revivals
// under way. It decides who opens the message and loads effect 141, and who closes and releases
// them.
int FeatEfc_AutoRevive(BTLMNS* m) {
  const int i = m != nullptr ? mnsIndex(m) : -1;
  if (i < 0) return 1;
  Revival& r = revival();
  unsigned char& step = r.step[i]();
  unsigned char& cnt = steps().reviveCnt();
  if (step == 0) {
    // Only the first monster waits for an older message to go. For the later ones the open message
    // is the shared one, and waiting for it would hold them back until the first has finished.
    if (D2BtlWndMsg_IsDisp() && cnt == 0) return 0;
    if (cnt++ == 0) {
      // Monsters reviving together share one message and one load of the effect.
      const int t = BtlMns_IsActFeat(m, 537) ? 537 : 37;
      D2BtlOpenWndMsgData(8, 0, Feat_GetMsg(t), true, 2, D2BtlGetTextColor(Feat_IsPartnerFeat(37)));
      BtlEfc_ReadEffectData(141);
    }
    r.handle[i] = place(141, m);
    m->prm.death = 1;
    BtlTkg_ReviveMonster(m, m, 55, true);
    step = 10;
    return 0;
  }
  if (step == 10) {
    if (BtlMns_IsActFeat(m, 37) || BtlMns_IsActFeat(m, 537)) {
      const bool faded = BtlTkg_ReviveMonsterAlphaFade(m, 55);
      if (!faded || !BtlEfc_CheckAnimEnd(r.handle[i])) return 0;
      // 991 and 992 have to be set before the next lines clear 537, as that mark is what tells the
      // special form from 37.
      if (BtlMns_IsActFeat(m, 537)) {
        BtlMns_SetActFeat(m, 991);
        BtlMns_SetActFeat(m, 992);
      }
      BtlMns_ClearActFeat(m, 537);
      BtlMns_ClearActFeat(m, 37);
      BtlMns_ClrStatus(m, 37, false);
      BtlAppeal_AddAppeal(APPEAL_TYPE_SUPPORT, m->side, m->side, 1, false);
    }
    step = 20;
    return 0;
  }
  // With two monsters reviving the count goes from 2 to 1 when the first ends, and the message and
  // effect stay for the other; only the step to 0 releases them.
  if (cnt > 0) --cnt;
  if (cnt == 0) {
    D2BtlCloseWndMsgData();
    BtlEfc_ReleaseEffectData(141);
  }
  step = 0;
  return 1;
}
