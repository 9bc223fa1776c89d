/*
 * Plays what befalls the acting monster after its last action, as a state machine that
 * BtlEndAct_Main moves on a little with each call. BtlEndAct_Init must run first for each actor:
 * it stores the actor and its status levels in g_mod. decide() then walks the decision states
 * until an effect applies, and that effect's function plays over many frames, keeping its place in
 * g_step. When done it hands back the next decision state through finish(), so the order of the
 * states is the order of the effects.
 */
#include "Battle/BtlEndAct.h"

#include <algorithm>

#include "Battle/Action.h"
#include "Battle/ActDmg.h"
#include "Battle/BattleCallback.h"
#include "Battle/BtlAtckLocal.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSnd.h"
#include "Battle/FeatBtl.h"
#include "GameData/Feat.h"

namespace {

using BtlAtckDetail::StepByte;

// States 7-12 play one effect each and 13 ends the sequence, in the same state byte as the
// decision states 0-6. The six must stay contiguous with kPoison first, because step() subtracts
// it to index g_step.
enum : uint8_t {
  kPoison = 7,
  kHpRegene = 8,
  kMpDrain = 9,
  kMpDown = 10,
  kMpEmpty = 11,
  kMpRegene = 12,
  kEnd = 13,
};

constexpr uint32_t kSndNoDamage = 16778081u;
constexpr uint32_t kSndPoisonLight = 16778077u;
constexpr uint32_t kSndPoisonHeavy = 16778078u;
constexpr uint32_t kSndHpRegene = 16777313u;
constexpr uint32_t kSndMpRegene = 16777315u;
constexpr uint16_t kFlgEmptyMpFeat = 0x80;  // trait 558 has acted in this battle

// poison, regene and drain are copies taken at the start, so a status that changes while the
// effects play does not alter which of them follow.
struct Module {
  uint8_t state;
  BTLMNS* actor;
  int8_t poison;
  uint8_t regene;
  int8_t drain;
  int efcNo;  // effect placed by the trait message steps
};

Module g_mod{};

// Sub-step and counter of each step 7-12.
struct Step {
  StepByte sub;
  StepByte cnt;
};
Step g_step[6];

// Valid for states 7-12 only; a decision state or kEnd would index outside g_step.
Step& step(int state) { return g_step[state - kPoison]; }

// True once the step's counter has passed n tempo frames; the counter starts again from 0.
bool countTo(Step& s, int n) {
  // The count rises before the test: when the tempo leaves n at 10, ten calls answer false and the
  // eleventh answers true.
  unsigned char& c = s.cnt();
  if (++c <= BtlMain_TempoUp(static_cast<unsigned char>(n))) return false;
  c = 0;
  return true;
}

// Zeroes the step so that its next run starts at sub-step 0. The next state is taken up by
// decide() on the following call of BtlEndAct_Main.
void finish(Step& s, uint8_t next) {
  s.sub() = 0;
  s.cnt() = 0;
  g_mod.state = next;
}

// A monster without an info record counts as having no traits.
int featNum(const BTLMNS* m, int t) { return m->info != nullptr ? Feat_GetMasterFeatureNum(t, &m->info->feat) : 0; }
const FEAT* feats(const BTLMNS* m) { return m->info != nullptr ? &m->info->feat : nullptr; }
// While status 30 has a level, every HP or MP change in these steps becomes 0, but its pop-up and
// report still go out.
bool shielded(const BTLMNS* m) { return m->sts.level[30] != 0; }
// On such a field the two regeneration steps take HP and MP away instead of giving them.
bool fieldDrains() { return (BtlMain_GetFldAttr() & 0x10) != 0; }

// During a combo the camera, motion and position are left as they are.
void prepare(BTLMNS* a) {
  if (BtlMain_GetCombo()) return;
  BtlCam_SetCamOneMonsterFront(a);
  BtlMns_SetMotAnim(a, 0, true);
  BtlMns_SetMnsFixedPos(a, true);
}

// A loss is passed as a positive change and a gain as a negative one.
void tellDamage(const BTLMNS* a, int change) { BattleCallback::MnsActDamage(a->side, a->slot, change); }

// The revival trait's chance after a loss, then whether the actor falls.
bool falls(BTLMNS* a) {
  FeatBtl_ReviveCounter(a, a, false, 6);
  return BtlMns_CheckDeathTarget(a, a->side, a->side);
}

// The decision states 0-6 pass on within the frame.
void decide() {
  BTLMNS* a = g_mod.actor;
  // Asked afresh on each call, so the tests for later effects see the actor as the earlier ones
  // left it.
  const bool exists = BtlMns_CheckExsit(a);
  for (;;) {
    switch (g_mod.state) {
      case 0: {
        // The null test must stay first, as the others read the actor. A skip goes straight to
        // kEnd, and BtlEndAct_Main then answers 1 in the same call.
        const bool skip = a == nullptr || (a->sts.level[36] != 0 && a->mane_cnt != 0) || BtlMns_CheckIronBody(a) ||
                          BtlMain_IsChangeParty() || BtlMain_IsRetryReserved() || !BtlMain_IsLastAct();
        g_mod.state = skip ? kEnd : 1;
        break;
      }
      case 1:
        if (exists && g_mod.poison >= 1) {
          prepare(a);
          g_mod.state = kPoison;
          return;
        }
        g_mod.state = 2;
        break;
      case 2:
        // A monster at full HP has nothing to regain, but on a draining field it still has HP to
        // lose, so the step plays there too.
        if (exists && (BtlMns_GetPrmHp(a) < BtlMns_GetPrmHpMax(a, true, true) || fieldDrains()) &&
            (g_mod.regene != 0 || featNum(a, 14) > 0 || featNum(a, 514) != 0)) {
          prepare(a);
          g_mod.state = kHpRegene;
          return;
        }
        g_mod.state = 3;
        break;
      case 3:
        if (exists && BtlMns_GetPrmMp(a) != 0 && g_mod.drain >= 1) {
          prepare(a);
          g_mod.state = kMpDrain;
          return;
        }
        g_mod.state = 4;
        break;
      case 4:
        if (exists && BtlMns_GetPrmMp(a) != 0 && FeatBtl_MpDown(a) >= 1) {
          prepare(a);
          g_mod.state = kMpDown;
          return;
        }
        g_mod.state = 5;
        break;
      case 5:
        // This comes after both MP losses, so a monster they have just brought to 0 MP can set the
        // trait off in the same sequence.
        if (exists && a->sts.level[87] == 0 && !BtlMns_CheckIronBody(a) && BtlMns_GetPrmMp(a) == 0 &&
            (a->btl_flg & kFlgEmptyMpFeat) == 0 && featNum(a, 558) != 0) {
          a->btl_flg = static_cast<uint16_t>(a->btl_flg | kFlgEmptyMpFeat);
          prepare(a);
          g_mod.state = kMpEmpty;
          return;
        }
        g_mod.state = 6;
        break;
      case 6: {
        const int mp = exists ? BtlMns_GetPrmMp(a) : 0;
        // Draining needs some MP to take, while regeneration needs MP below the maximum.
        const bool room = fieldDrains() ? mp != 0 : mp < BtlMns_GetPrmMpMax(a, true, true);
        if (exists && room && (featNum(a, 15) > 0 || featNum(a, 515) != 0)) {
          prepare(a);
          g_mod.state = kMpRegene;
          return;
        }
        g_mod.state = kEnd;
        return;
      }
      // The playing states and kEnd land here untouched, which lets BtlEndAct_Main call decide()
      // on every frame.
      default:
        return;
    }
  }
}

// Sub-steps run 0, 5, 10, 15, 20, 30, with 40 only when the actor falls. 100 has no case of its
// own and reaches default, which ends the step.
void poison(BTLMNS* a) {
  Step& s = step(kPoison);
  unsigned char& sub = s.sub();
  switch (sub) {
    case 0:
      if (BtlMns_GetMotAnim(a) == 0) sub = 5;
      return;
    case 5:
      BtlEfc_ResetDamageEffectPos(a);
      sub = 10;
      return;
    case 10:
      if (countTo(s, 10)) sub = 15;
      return;
    case 15: {
      const int m = BtlMns_GetPrmHpMax(a, true, true);
      int dmg = m;
      // The divisions round up: with a maximum of 100, levels 1 to 4 take 7, 13, 17 and 25. A
      // higher level keeps dmg at the whole maximum.
      switch (g_mod.poison) {
        case 1: dmg = (m + 15) / 16; break;
        case 2: dmg = (m + 7) / 8; break;
        case 3: dmg = (m + 5) / 6; break;
        case 4: dmg = (m + 3) / 4; break;
        default: break;
      }
      if (shielded(a)) {
        dmg = 0;
        BtlSnd_PlaySe(kSndNoDamage, 1);
      } else {
        BtlSnd_PlaySe(g_mod.poison == 1 ? kSndPoisonLight : kSndPoisonHeavy, 1);
        BtlMns_SetMotAnim(a, 4, false);
      }
      BtlMns_AddPrmHp(a, -dmg);
      BtlEfc_SetDamageEffect(a, dmg, -1, 3, false, true);
      tellDamage(a, dmg);
      s.cnt() = 0;
      sub = 20;
      return;
    }
    case 20:
      if (countTo(s, 30)) sub = 30;
      return;
    case 30:
      sub = falls(a) ? 40 : 100;
      return;
    case 40:
      if (BtlMns_CheckEndDeathTarget(a, a->side) != 0) sub = 100;
      return;
    default:
      finish(s, 2);
      return;
  }
}

// The healing path goes 15, 20, 30; the draining path goes 15, 40, 50 and, on a fall, 60 before
// 30. Both meet at 30 to close the message, and the step ends only once the window is gone.
void hpRegene(BTLMNS* a) {
  Step& s = step(kHpRegene);
  unsigned char& sub = s.sub();
  switch (sub) {
    case 0:
      BtlEfc_ResetDamageEffectPos(a);
      // Trait 514 takes precedence; regeneration from the status alone shows the message of trait
      // 14.
      D2BtlOpenWndMsgData(8, 0, featNum(a, 514) != 0 ? 514 : 14, true, 2, 0);
      sub = 10;
      return;
    case 10:
      if (countTo(s, 10)) sub = 15;
      return;
    case 15: {
      const int m = BtlMns_GetPrmHpMax(a, true, true);
      // With a maximum of 1000, a roll of 0 gives 1000 * 90 * 5 / 10000 = 45 and a roll of 10
      // gives 50.
      int amount = g_mod.regene != 0 ? m * (90 + ActDmg_GetRand(11, 0)) * 5 / 10000 : 0;
      if (feats(a) != nullptr) amount += FeatBtl_Regene(feats(a), m);
      // The floor of 10 also lifts small results, so 5 becomes 10. The shield test has to follow,
      // or the floor would undo its 0.
      amount = std::max(10, std::min(amount, featNum(a, 514) != 0 ? 300 : 200));
      if (shielded(a)) amount = 0;
      if (fieldDrains()) {
        BtlMns_AddPrmHp(a, -amount);
        BtlEfc_SetDamageEffect(a, amount, -1, 3, false, true);
        tellDamage(a, amount);
        if (!shielded(a)) BtlMns_SetMotAnim(a, 4, false);
        BtlSnd_PlaySe(kSndPoisonLight, 1);
        sub = 40;
      } else {
        // The pop-up and the report use the answer of BtlMns_AddPrmHp, not the amount asked for.
        const int gain = BtlMns_AddPrmHp(a, amount);
        BtlEfc_SetRecoverEffect(a, gain, 3);
        tellDamage(a, -gain);
        BtlSnd_PlayStr(kSndHpRegene, 1);
        sub = 20;
      }
      s.cnt() = 0;
      return;
    }
    case 20:
      if (countTo(s, 30)) sub = 30;
      return;
    case 40:
      if (countTo(s, 30)) sub = 50;
      return;
    case 50:
      sub = falls(a) ? 60 : 30;
      return;
    case 60:
      if (BtlMns_CheckEndDeathTarget(a, a->side) != 0) sub = 30;
      return;
    case 30:
      if (D2BtlWndMsg_IsDisp()) D2BtlCloseWndMsgData();
      sub = 100;
      return;
    default:
      if (!D2BtlWndMsg_IsDisp()) finish(s, 3);
      return;
  }
}

void mpDrain(BTLMNS* a) {
  Step& s = step(kMpDrain);
  unsigned char& sub = s.sub();
  switch (sub) {
    case 0:
      if (countTo(s, 10)) sub = 5;
      return;
    case 5:
      BtlEfc_ResetDamageEffectPos(a);
      sub = 10;
      return;
    case 10: {
      // A fifth of the maximum, rounded up: 52 gives 11. The status level decides only whether the
      // step plays, not how much it takes.
      int loss = (BtlMns_GetPrmMpMax(a, true, true) + 4) / 5;
      if (shielded(a)) {
        loss = 0;
        BtlSnd_PlaySe(kSndNoDamage, 1);
      } else {
        BtlMns_SetMotAnim(a, 4, false);
        BtlSnd_PlaySe(kSndPoisonHeavy, 1);
      }
      BtlMns_SubPrmMp(a, loss, true, -1);
      BtlEfc_SetDamageEffect(a, loss, -1, 4, false, true);
      tellDamage(a, loss);
      sub = 20;
      return;
    }
    case 20:
      if (countTo(s, 30)) sub = 30;
      return;
    case 30:
      if (BtlMns_GetMotAnim(a) == 0) sub = 100;
      return;
    default:
      finish(s, 4);
      return;
  }
}

// Steps 10 and 11: a trait message with an action's effect on the actor.
void featMessage(BTLMNS* a, uint8_t state) {
  Step& s = step(state);
  unsigned char& sub = s.sub();
  const int act = state == kMpDown ? 78 : 394;
  switch (sub) {
    case 0:
      if (countTo(s, 10)) sub = 5;
      return;
    case 5: {
      BtlEfc_ResetDamageEffectPos(a);
      g_mod.efcNo = 0;
      const ACTTBL* r = Action_GetActInfo(act);
      // efcNo stays 0 during a combo or when the action has no such effect, and the last sub-step
      // releases only a nonzero number.
      if (!BtlMain_GetCombo() && r != nullptr && r->efc_invoke != 0) {
        g_mod.efcNo = r->efc_invoke;
        BtlEfc_ReadEffectData(g_mod.efcNo);
        BtlEfc_SetEffectObject(g_mod.efcNo, a, -1);
      }
      if (state == kMpDown) {
        D2BtlOpenWndMsgData(8, 0, featNum(a, 558) != 0 ? 558 : 58, true, 2, 0);
      } else {
        D2BtlOpenWndMsgData(5, 0, 394, true, 2, 0);
      }
      sub = 10;
      return;
    }
    case 10:
      if (countTo(s, 30)) sub = 20;
      return;
    case 20:
      if (state == kMpDown) {
        const int loss = shielded(a) ? 0 : FeatBtl_MpDown(a);
        BtlMns_SubPrmMp(a, loss, true, -1);
        BtlEfc_SetDamageEffect(a, loss, -1, 4, false, true);
        BtlSnd_PlaySe(kSndPoisonLight, 1);
        tellDamage(a, loss);
      } else {
        // The level given here also keeps decision state 5 from passing again while status 87
        // lasts.
        BtlMns_AddStatusLevel(a, 87, 1, 0, false);
      }
      sub = 30;
      return;
    case 30:
      if (countTo(s, 30)) sub = 100;
      return;
    default:
      D2BtlCloseWndMsgData();
      if (g_mod.efcNo != 0) BtlEfc_ReleaseEffectData(g_mod.efcNo);
      g_mod.efcNo = 0;
      finish(s, state == kMpDown ? 5 : 6);
      return;
  }
}

void mpRegene(BTLMNS* a) {
  Step& s = step(kMpRegene);
  unsigned char& sub = s.sub();
  switch (sub) {
    case 0:
      BtlEfc_ResetDamageEffectPos(a);
      D2BtlOpenWndMsgData(8, 0, featNum(a, 515) != 0 ? 515 : 15, true, 2, 0);
      sub = 10;
      return;
    case 10:
      if (countTo(s, 10)) sub = 15;
      return;
    case 15: {
      int amount = feats(a) != nullptr ? FeatBtl_MpRegene(feats(a), BtlMns_GetPrmMpMax(a, true, true)) : 0;
      // A result of 3 becomes 5, and the ceiling is 150 with trait 515 or 100 without. Only MP
      // changes in this step, so it has no check for a fall.
      amount = std::max(5, std::min(amount, featNum(a, 515) != 0 ? 150 : 100));
      if (shielded(a)) amount = 0;
      if (fieldDrains()) {
        BtlMns_SubPrmMp(a, amount, true, -1);
        BtlEfc_SetDamageEffect(a, amount, -1, 4, false, true);
        tellDamage(a, amount);
        if (!shielded(a)) BtlMns_SetMotAnim(a, 4, false);
        BtlSnd_PlaySe(kSndPoisonLight, 1);
      } else {
        const int gain = BtlMns_AddPrmMp(a, amount);
        BtlEfc_SetRecoverEffect(a, gain, 4);
        tellDamage(a, -gain);
        BtlSnd_PlayStr(kSndMpRegene, 1);
      }
      sub = 20;
      return;
    }
    case 20:
      if (!countTo(s, 30)) return;
      D2BtlCloseWndMsgData();
      sub = 100;
      return;
    default:
      if (!D2BtlWndMsg_IsDisp()) finish(s, kEnd);
      return;
  }
}

}  // namespace

void BtlEndAct_InitStaticVariable() { g_mod = Module{}; }

// Without an actor all levels are 0, and decision state 0 ends the sequence at once.
void BtlEndAct_Init() {
  BTLMNS* a = BtlMain_GetActor();
  g_mod.state = 0;
  g_mod.actor = a;
  g_mod.poison = a != nullptr ? a->sts.level[6] : 0;
  g_mod.regene = a != nullptr && a->sts.level[28] != 0 ? 1 : 0;
  g_mod.drain = a != nullptr ? a->sts.level[69] : 0;
  g_mod.efcNo = 0;
}

int BtlEndAct_Main() {
  // The falls the action caused play out before any end-of-turn effect starts.
  if (g_mod.state == 0 && (BtlMns_CheckEndDeathTarget(nullptr, 0) == 0 || BtlMns_CheckEndDeathTarget(nullptr, 1) == 0)) {
    return 0;
  }
  decide();
  BTLMNS* a = g_mod.actor;
  switch (g_mod.state) {
    case kPoison: poison(a); return 0;
    case kHpRegene: hpRegene(a); return 0;
    case kMpDrain: mpDrain(a); return 0;
    case kMpDown:
    case kMpEmpty: featMessage(a, g_mod.state); return 0;
    case kMpRegene: mpRegene(a); return 0;
    default: break;
  }
  // Reached only in kEnd. The state stays there, so further calls answer 1 again until the next
  // BtlEndAct_Init.
  D2BtlDeleteWndMsg();
  return 1;
}
