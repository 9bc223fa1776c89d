// Counter traits: strike back, status cast back, damage cut and the revival traits. They only
// set trigger marks, except that the revival traits set the HP themselves.

#include <algorithm>
#include <initializer_list>

#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAppr.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlTkg.h"
#include "Battle/BtlStsTbl.h"
#include "Battle/FeatBtl.h"
#include "Battle/FeatBtlLocal.h"
#include "GameData/Feat.h"

using FeatBtlDetail::Has;
using FeatBtlDetail::Sts;

namespace {

// Only the lowest bit of side counts, so sides 0 and 2 form one group. A null monster belongs to
// no group, and an action without an attacker therefore counts as coming from outside.
bool sameGroup(const BTLMNS* a, const BTLMNS* b) {
  return a != nullptr && b != nullptr && (a->side & 1) == (b->side & 1);
}

// Without a status table no level counts as the least or the greatest.
int lvMax(int id) {
  const BTLSTSTBL* row = BtlDat_GetStatusInfo(id);
  return row != nullptr ? row->lv_max : 127;
}
int lvMin(int id) {
  const BTLSTSTBL* row = BtlDat_GetStatusInfo(id);
  return row != nullptr ? row->lv_min : -128;
}

// Definition types of an answer: the allies' and tamer battles' one, else the wild one.
bool tamedSide(const BTLMNS* attacker) { return (attacker != nullptr && attacker->side == 0) || Btl_IsEnmyUser(); }
int typeT8(const BTLMNS* attacker) { return tamedSide(attacker) ? 8 : 3; }
int typeT1(const BTLMNS* attacker) { return tamedSide(attacker) ? 1 : 0; }

// The status answer: marks want on the target when the walked entry is want, the action casts
// answers back (0x80000) and the chance of the attacker's tolerance succeeds.
void answer(const BTLMNS* attacker, BTLMNS* target, int action, uint16_t entry, uint16_t want, int kind, int type,
            int cut) {
  if (entry != want || Action_CheckActAttr(action, 0x80000) == 0) return;
  // The special traits pass cut 1 and roll with the grade one below the attacker's: grade 3
  // becomes 2, while grade 0 gives -1 and is clamped back to 0. The luck statuses that count are
  // the target's.
  const int g = std::clamp(BtlMns_GetToler(attacker, kind) - cut, 0, 6);
  if (FeatBtlDetail::TolChance(target, FeatBtlDetail::TolDef(type, g))) BtlMns_SetActFeat(target, want);
}

void strikeBack(BTLMNS* attacker, BTLMNS* target, int action, uint16_t d) {
  // The roll stands last because it may draw from the shared sequence; rolling before the state
  // tests would draw for targets that cannot strike back and shift the later numbers.
  if (Action_CheckActAttr(action, 0x80000) != 0 && FeatBtl_CheckCounterAtckEnable(d, attacker, target) &&
      FeatBtl_TypeRand(target, d)) {
    BtlMns_SetActFeat(target, d);
  }
}

// The marks of the second-life traits, cleared when another revival took over.
void releaseSecondLife(BTLMNS* target) {
  for (int t : {753, 253, 754, 254, 732, 232, 733, 233}) BtlMns_ClearActFeat(target, t);
  BtlMns_ClrStatus(target, 68, false);
  BtlMain_ResetLivingDeadMns(target);
}

// Marks the target as its side's living dead and gives it status 68 but sets no HP, unlike
// secondLife. A side holds one living dead at a time, and a second monster is refused before the
// roll.
bool livingDead(BTLMNS* target, int action) {
  const uint16_t t = Has(target, 753) ? 753 : 253;
  if (!Has(target, t) || Sts(target, 37) || target->prm.hp > 0) return false;
  if (action == 46 && BtlMns_GetAlivePrtyNum(target->side ^ 1) <= 1) return false;
  if (BtlMain_IsLivingDeadMns(static_cast<int>(target->side))) return false;
  if (!FeatBtl_TypeRand(target, t)) return false;
  BattleCallback::MnsActDamage(target->side, target->slot, 0);
  BtlMns_SetActFeat(target, t);
  BtlMain_SetLivingDeadMns(target->side, target->slot);
  BtlMns_SetStatus(target, 68, 0, false);
  return true;
}

// Puts the target back at 1 HP when its trait's conditions and the roll succeed. As a target with
// 1 HP or more is refused, the first trait to succeed shuts out those tried after it.
bool secondLife(BTLMNS* attacker, BTLMNS* target, int action, uint16_t t) {
  if (!Has(target, t) || Sts(target, 37) || target->prm.hp >= 1 || action == 318) return false;
  const bool lastAlive = BtlMns_GetAlivePrtyNum(target->side) == 1;
  switch (t) {
    case 754:
    case 254:
      if (target->dmg_turn == 0) return false;
      break;
    case 733:
    case 233:
      if (lastAlive || BtlMain_UsedOneAct(target, 324) || BtlMain_UsedOneAct(target, 403)) return false;
      break;
    default:  // 732, 232
      if (lastAlive || (target->side == 0 && BtlDlvr_GetBossFlg() != 0) || Action_IsZiba(action) ||
          sameGroup(attacker, target)) {
        return false;
      }
      break;
  }
  if (!FeatBtl_TypeRand(target, t)) return false;
  BattleCallback::MnsActDamage(target->side, target->slot, 0);
  BtlMns_SetPrmHp(target, 1);
  BtlMns_SetActFeat(target, t);
  BtlMns_SetStatus(target, 68, 0, false);
  return true;
}

}  // namespace

void FeatBtl_Counter(BTLMNS* giver, BTLMNS* receiver, int status) {
  if (status == 0 || giver == nullptr || receiver == nullptr || BtlMain_GetCombo() || sameGroup(giver, receiver)) {
    return;
  }
  // 604 wins over 104. Both mark the answer without a roll, but only 604 can add the second mark
  // chosen by the status: status 9 sets 604 and ct_sts 9, then rolls for 986.
  const uint16_t trait = Has(receiver, 604) ? 604 : Has(receiver, 104) ? 104 : 0;
  if (trait == 0) return;
  uint16_t second;
  switch (status) {
    case 6: second = 985; break;
    case 9:
    case 10: second = 986; break;
    case 11: second = 987; break;
    case 69: second = 988; break;
    default: return;
  }
  if (giver->sts.level[status] >= lvMax(status)) return;
  if (receiver->side == 0 && BtlDlvr_GetBossFlg() != 0) return;
  BtlMns_SetActFeat(receiver, trait);
  receiver->ct_sts = static_cast<uint8_t>(status);
  if (trait == 604 && FeatBtl_TypeRand(receiver, second)) BtlMns_SetActFeat(receiver, second);
}

bool FeatBtl_CheckCounterAtckEnable(uint16_t trait, BTLMNS* attacker, BTLMNS* target) {
  if (target == nullptr) return false;
  const BTLAI_ACT* chosen = BtlAI_GetActorAction(target->side, target->slot);
  const int act = chosen != nullptr ? chosen->act_no : -1;
  // 237 strikes back also from a guard or a state that keeps the target from acting.
  if (!featIsEqualOrSp(trait, 237)) {
    if (!BtlMns_CheckAction(target) || Sts(target, 11) || !BltMns_CheckActionTurnInit(target)) return false;
    const ACTTBL* row = Action_GetActInfo(act);
    if (row != nullptr && (row->kind & 0xF) == 2 && row->val_min > 1) return false;
  }
  if (target->prm.hp < 1) return false;
  // A target whose lookup gives another slot than its own does not strike back.
  if (BtlTkg_GetPnoSubstitute(target, act, false) != target->slot) return false;
  if (Sts(target, 31) || Sts(target, 35) || Sts(attacker, 36)) return false;
  if (act == 84 || BtlMns_CheckIronBody(target) || BtlMain_GetCombo()) return false;
  return true;
}

void FeatBtl_Counter(BTLMNS* attacker, BTLMNS* target, int action, bool hit, bool permission) {
  if (target == nullptr || BtlMain_GetCombo()) return;
  const int t8 = typeT8(attacker);
  const int t1 = typeT1(attacker);
  FeatBtlDetail::ForEachFeat(FeatBtlDetail::FeatOf(target), [&](uint16_t d) {
    // These four strike back whether or not the action did damage; everything below the hit test
    // needs damage.
    if (d == 10 || d == 49 || d == 510 || d == 549) strikeBack(attacker, target, action, d);
    if (!hit) return;
    if (d == 237 || d == 737) strikeBack(attacker, target, action, d);
    // Some answers are tried only while they could still change something: status 6 below its
    // greatest level, MP above zero, status 8 above its least level. Otherwise their roll is not
    // reached.
    if (attacker != nullptr && attacker->sts.level[6] < lvMax(6)) {
      answer(attacker, target, action, d, 511, 13, t8, 1);
      answer(attacker, target, action, d, 11, 13, t8, 0);
    }
    answer(attacker, target, action, d, 512, 17, t8, 1);
    answer(attacker, target, action, d, 12, 17, t8, 0);
    if (Sts(target, 9)) answer(attacker, target, action, d, 63, 17, t1, 0);
    if (attacker != nullptr && attacker->prm.mp > 0) {
      answer(attacker, target, action, d, 567, 20, t8, 1);
      answer(attacker, target, action, d, 67, 20, t8, 0);
    }
    if (attacker != nullptr && attacker->sts.level[8] > lvMin(8)) {
      answer(attacker, target, action, d, 765, 20, 12, 1);
      answer(attacker, target, action, d, 265, 20, 12, 0);
    }
    if ((d == 603 || d == 103) && target->burst_mark != 0 && BtlMns_CheckAction(target) &&
        target->sts.level[8] < lvMax(8)) {
      BtlMns_SetActFeat(target, d);
    }
  });
  // The revival comes after the walk and also runs without a hit. Strike-backs were decided on the
  // HP the blow left, so a target at 0 HP does not strike back even if revived here.
  FeatBtl_ReviveCounter(attacker, target, permission, action);
}

bool FeatBtl_Counter_DamageCut(BTLMNS* attacker, BTLMNS* target, int action, bool keep) {
  if (target == nullptr || BtlMain_GetCombo() || sameGroup(attacker, target)) return false;
  const int t1 = typeT1(attacker);
  bool result = false;
  FeatBtlDetail::ForEachFeat(FeatBtlDetail::FeatOf(target), [&](uint16_t c) {
    // A mark left by an earlier call is skipped, so it neither counts as a new cut nor gets
    // cleared by a mere test.
    if (BtlMns_IsActFeat(target, c)) return;
    if (Sts(target, 9)) answer(attacker, target, action, c, 563, 17, t1, 0);
    if (!BtlMns_IsActFeat(target, c)) return;
    result = true;
    if (!keep) BtlMns_ClearActFeat(target, c);
  });
  return result;
}

bool FeatBtl_ReviveCounter(BTLMNS* attacker, BTLMNS* target, bool permission, int action) {
  if (target == nullptr || BtlMain_GetCombo()) return false;
  // Evaluated anew for each trait: once one has set the HP to 1, the following tests fail. Field
  // bit 0x10 turns off the revivals tested with it.
  const auto down = [target] { return target->prm.hp <= 0 && (BtlMain_GetFldAttr() & 0x10) == 0; };
  const int hpMax = BtlMns_GetPrmHpMax(target, true, true);
  bool revived = false;
  // There is no roll here: hp_ref must lie below a tenth of the maximum and not exceed 499. With a
  // maximum of 1000, 99 passes and 100 does not; with 6000 the limit is 499 rather than 599.
  if (permission && Has(target, 561) && down() && target->hp_ref < hpMax / 10 && target->hp_ref <= 499) {
    BtlMns_SetPrmHp(target, 1);
    target->hp_ref = 0;
    BtlMns_SetActFeat(target, 561);
    revived = true;
  }
  // Needs neither permission nor a roll, but spends bit 0x10 of btl_flg and is refused while that
  // stays set. The mark is 984, since 603 itself marks the counter's own answer.
  if (Has(target, 603) && target->burst_mark != 0 && (target->btl_flg & 0x10) == 0 && down()) {
    BtlMns_SetPrmHp(target, 1);
    target->btl_flg = static_cast<uint16_t>(target->btl_flg | 0x10);
    BtlMns_SetActFeat(target, 984);
    revived = true;
  }
  if (permission && !revived) {
    if (Has(target, 47) && down() && FeatBtl_TypeRand(target, 47)) {
      BtlMns_SetPrmHp(target, 1);
      BtlMns_SetActFeat(target, 47);
      revived = true;
    } else if (Has(target, 547) && down() && FeatBtl_TypeRand(target, 547)) {
      // Half of hp_turn_init, at least 1 and at most the maximum: 301 gives 150. Storing the
      // result back makes another revival halve again, to 75, until the field is set anew.
      const int hp = std::min(std::max(1, target->hp_turn_init / 2), hpMax);
      BtlMns_SetPrmHp(target, hp);
      target->hp_turn_init = static_cast<int16_t>(hp);
      BtlMns_SetActFeat(target, 547);
      revived = true;
    }
  }
  if (!revived) {
    // These two only mark; their trait sequences revive.
    if (Has(target, 37) && down() && FeatBtl_TypeRand(target, 37)) {
      BtlMns_SetActFeat(target, 37);
      revived = true;
    } else if (Has(target, 537) && down() && FeatBtl_TypeRand(target, 537)) {
      BtlMns_SetActFeat(target, 537);
      revived = true;
    }
  }
  if (revived) {
    releaseSecondLife(target);
    return true;
  }

  // A pending revival mark ends the search. 37 and 537 leave the HP at zero until their sequence
  // runs, so the HP alone would not show that a revival is under way.
  if (!permission || BtlMns_IsActFeat(target, 561) || BtlMns_IsActFeat(target, 37) || BtlMns_IsActFeat(target, 537)) {
    return false;
  }
  if ((BtlMns_IsActFeat(target, 47) || BtlMns_IsActFeat(target, 547)) && target->prm.hp > 0) return false;
  bool held = livingDead(target, action);
  // secondLife stands before the || so that it is called even when held is already true; after
  // livingDead the HP is still zero and a second-life trait can succeed in the same call.
  for (uint16_t t : {754, 254, 733, 233, 732, 232}) held = secondLife(attacker, target, action, t) || held;
  return held;
}
