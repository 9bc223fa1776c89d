// Turn and round updates of monsters, the status wrappers and the checks of what a monster may do.
#include <algorithm>

#include "Battle/Action.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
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
#include "Battle/FeatBtl.h"
#include "Battle/BtlStsTbl.h"
#include "GameData/Feat.h"

namespace {

// Two rule bits for BtlMns_AddStatusLevel: the first makes side 1 resist as bosses do, the second
// protects side 0 from statuses whose row has flag 0x80.
constexpr uint64_t kRuleAllBoss = 1ull << 30;
constexpr uint64_t kRuleAllyStsGuard = 1ull << 18;

// Statuses whose clearing must also call BtlAI_SetNop for the monster's slot.
bool forgets(int id) { return (id >= 9 && id <= 15) || id == 30 || id == 32; }

// The removals in this file go through here instead of calling BtlSts_ClrStatus directly, so that
// the AI call is not missed. It is made only when a status was really cleared.
bool clearStatus(BTLMNS* m, int id) {
  const bool cleared = BtlSts_ClrStatus(m, id);
  if (cleared && forgets(id)) BtlAI_SetNop(m->side, m->slot);
  return cleared;
}

bool hasFeat(const BTLMNS* m, int feat) { return m->info != nullptr && Feat_GetMasterFeatureNum(feat, &m->info->feat) >= 1; }

// The trait that is rolled and the mark that is set can differ, as for trait 865 below.
void rollMark(BTLMNS* m, int feat, int mark) {
  if (FeatBtl_TypeRand(m, feat)) BtlMns_SetActFeat(m, mark);
}

const BTLAI_ACT* chosen(const BTLMNS* m) { return BtlAI_GetActorAction(m->side, m->slot); }

int chosenAct(const BTLMNS* m) {
  const BTLAI_ACT* a = chosen(m);
  // Act 6 stands in when the slot has no chosen action, so callers have a number to look up.
  return a != nullptr ? a->act_no : 6;
}

}  // namespace

bool BtlMns_AddActRecord(BTLMNS* m, int act) {
  // A full record refuses the act and keeps the earlier ones.
  if (m == nullptr || m->act_record_cnt >= kBtlMnsActRecordNum) return false;
  m->act_record[m->act_record_cnt++] = static_cast<uint16_t>(act);
  return true;
}

void BtlMns_SetStatus(BTLMNS* m, int id, int turns, bool flag) { BtlSts_AddStatus(m, id, 1, turns, flag); }

int BtlMns_AddStatusLevel(BTLMNS* m, int id, int levels, int turns, bool flag) {
  if (m == nullptr) return 0;
  const BTLSTSTBL* row = BtlDat_GetStatusInfo(id);
  if (row == nullptr) return 0;
  const bool boss = m->boss_class == 1 || m->boss_class == 2 || (m->side == 1 && Btl_GetRule(kRuleAllBoss) != 0);
  // Bosses refuse the statuses of cond_group 1 before anything is changed, and the result 0 looks
  // the same as a failed attempt.
  if (boss && row->cond_group == 1) return 0;
  if (m->side == 0 && Btl_GetRule(kRuleAllyStsGuard) != 0 && (row->sts_flag & 0x80) != 0) return 0;
  const bool result = BtlSts_AddStatus(m, id, levels, turns, flag);
  // Taking status 11 away resets the action. Adding it clears fixed, without which
  // BtlMns_ReThinkAll would skip the monster. Neither step looks at result.
  if (id == 11) {
    if (levels <= 0) {
      BtlAI_SetNop(m->side, m->slot);
    } else if (BTLAI_ACT* a = BtlAI_GetActorAction(m->side, m->slot)) {
      a->fixed = 0;
    }
  }
  if (id == 8 && levels > 0 && BtlMns_CheckAction(m)) {
    // Read after BtlSts_AddStatus, so this is the new level.
    const int level = m->sts.level[8];
    // Traits 361 and 861 are tried only below max HP, while 365 and 865 further down are tried at
    // any HP.
    if (m->prm.hp < BtlMns_GetPrmHpMax(m, true, true)) {
      if (hasFeat(m, 361)) rollMark(m, 361, 361);
      // From level 3 on, trait 861 rolls and marks as 963 instead.
      if (hasFeat(m, 861)) rollMark(m, level < 3 ? 861 : 963, level < 3 ? 861 : 963);
    }
    if (hasFeat(m, 365)) rollMark(m, 365, 365);
    // Below level 3 the roll uses trait 365, but the mark is 865 in both cases.
    if (hasFeat(m, 865)) rollMark(m, level < 3 ? 365 : 865, 865);
  }
  return result ? 1 : 0;
}

bool BtlMns_ClrStatus(BTLMNS* m, int id, bool keep) {
  if (m == nullptr) return false;
  // The level has to be saved before clearStatus below removes it. Traits 364 and 864 store the
  // same value and differ only in the mark they leave.
  if (id == 8 && keep && (m->btl_flg & BTLMNS_FLG_NO_TENSION_KEEP) == 0 && m->sts.level[8] > 0) {
    if (hasFeat(m, 364)) {
      m->tension_saved = m->sts.level[8];
      BtlMns_SetActFeat(m, 364);
    }
    if (hasFeat(m, 864)) {
      m->tension_saved = m->sts.level[8];
      BtlMns_SetActFeat(m, 864);
    }
  }
  return clearStatus(m, id);
}

int BtlMns_ClrStatusAll(BTLMNS* m) {
  int n = 0;
  for (int id = 0; id < kBtlStsNum; ++id) n += clearStatus(m, id) ? 1 : 0;
  return n;
}

void BtlMns_ClearAllMnsStatus(int side) {
  for (int slot = 0; slot < 4; ++slot) BtlMns_ClrStatusAll(BtlMns_GetBtlMns(side, slot));
}

void BtlMns_ClearAbsent(BTLMNS* m) {
  for (int id : {12, 13, 14, 15, 32}) clearStatus(m, id);
}

bool BtlMns_CheckAbsent(const BTLMNS* m) { return m != nullptr && BtlSts_IsAbsentStatus(&m->sts); }

int BtlMns_SetStsAngryAll(int side) {
  int n = 0;
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (!BtlMns_CheckExsit(m)) continue;
    BtlSts_AddStatus(m, 7, 1, 1, false);
    // Counts the monsters present, not those on which the status took hold.
    ++n;
  }
  return n;
}

void BtlMns_SetFieldStatus(BTLMNS* m, int code) {
  // Each row is a status and its level change, picked by code: 5 lowers status 2 by two levels, 6
  // raises it by two. Row 0 only fills the place of the unused code 0.
  static const int kField[13][2] = {{0, 0}, {6, 1}, {9, 1},  {11, 1}, {10, 1}, {2, -2}, {2, 2},
                                    {3, -2}, {3, 2}, {1, 2}, {1, -2}, {4, -2}, {4, 2}};
  if (code < 1 || code > 12) return;
  // Goes through the checked function, so bosses and the protected side can still refuse a field
  // status.
  BtlMns_AddStatusLevel(m, kField[code][0], kField[code][1], 0, false);
}

bool BtlMns_CheckAction(const BTLMNS* m) { return BtlMns_CheckExsit(m) && BtlSts_IsActionStatus(&m->sts); }

// Judges by the copy that BtlMns_SetTurnInitStatusAll took, so statuses changed since then do not
// alter the answer; existence is tested as it is now.
bool BltMns_CheckActionTurnInit(const BTLMNS* m) { return BtlMns_CheckExsit(m) && BtlSts_IsActionStatus(&m->sts_turn_init); }

bool BtlMns_CheckSelectOrder(const BTLMNS* m) {
  return BtlMns_CheckAction(m) && (BtlSts_GetReplayAct(&m->sts) & 0x8000) != 0 && m->sts.level[11] == 0 &&
         m->sts.level[42] == 0;
}

bool BtlMns_CheckSelectTactics(const BTLMNS* m) { return m != nullptr && m->exist != 0 && m->sts.level[42] == 0; }

bool BtlMns_CheckScoutAttack(const BTLMNS* m) { return BtlMns_CheckAction(m) && m->sts.level[11] == 0; }

bool BtlMns_CheckActSuccess(BTLMNS* m) {
  // A monster that does not exist is reported as a success, not as a refusal.
  if (!BtlMns_CheckExsit(m)) return true;
  const int a = chosenAct(m);
  const int8_t* lv = m->sts.level;
  const uint32_t fld = BtlMain_GetFldAttr();
  if (!BtlSts_IsActionStatus(&m->sts) || lv[11] != 0 || m->coward[0] != 0) return false;
  // An attribute from 0x80000200 makes the cost a matter of the whole party, which
  // BtlMns_CheckMpEnough then checks member by member.
  if (!BtlMns_CheckMpEnough(m, a, Action_CheckActAttr2(a, 0x80000200) != 0)) return false;
  // The same attribute makes BtlMns_TurnUpdate record the act, so both places must test the same
  // bits.
  if (Action_CheckActAttr2(a, 0x80000400) != 0 && BtlMain_UsedOneAct(m, a)) return false;
  if (lv[16] != 0 && Action_CheckActAttr(a, 0x2)) return false;
  // Here and for status 38, the monster's status and a bit of the field each block the act alone.
  if ((lv[39] != 0 || (fld & 0x40) != 0) && Action_CheckActAttr(a, 0x400000)) return false;
  if (lv[18] != 0 && Action_CheckActAttr(a, 0x8)) return false;
  if ((lv[38] != 0 || (fld & 0x80) != 0) && Action_CheckActAttr(a, 0x800000)) return false;
  if (lv[17] != 0 && Action_CheckActAttr(a, 0x4)) return false;
  const ACTTBL* row = Action_GetActInfo(a);
  // Bits 8 to 11 of kind must be 4, as in 0x1420, and the act must set status 41; status 56 leaves
  // other acts alone.
  if (lv[56] != 0 && ((row->kind >> 8) & 0xF) == 4 && row->status == 41) return false;
  if ((fld & 0x1) != 0 && Action_CheckActAttr(a, 0x10000)) return false;
  return true;
}

bool BtlMns_IsManualAI(int side) { return side != 1 || !Btl_IsEncntBtl(); }

bool BtlMns_IsTensionAtckPenetrationSts(const BTLMNS* m, int act, bool skip) {
  if (m == nullptr || skip) return false;
  const int8_t* lv = m->sts.level;
  // Bits 4 to 7 of kind: 0x0413 gives 1. Only status 26 depends on this value; the others go by
  // the act's attribute alone.
  const int nibble = (Action_GetActInfo(act)->kind >> 4) & 0xF;
  if (lv[26] != 0 && Action_CheckActAttr(act, 0x80000000) && (nibble == 1 || nibble == 4)) return true;
  if (lv[31] != 0 && Action_CheckActAttr(act, 0x40000)) return true;
  return (lv[24] != 0 || lv[88] != 0) && Action_CheckActAttr(act, 0x800);
}

bool BtlMns_CheckIronBody(const BTLMNS* m) {
  if (!BtlMns_CheckExsit(m)) return false;
  if (m->sts.level[30] != 0) return true;
  for (int slot = 0; slot < 4; ++slot) {
    const BTLMNS* o = BtlMns_GetBtlMns(m->side, slot);
    // A party member whose chosen act is 84 covers the whole side, provided BltAI_CheckActionYet
    // holds for it and its status 44 is off.
    if (BtlMns_CheckExsit(o) && chosenAct(o) == 84 && BltAI_CheckActionYet(0, o->side, o->slot) && o->sts.level[44] == 0) {
      return true;
    }
  }
  return false;
}

bool BtlMns_CheckReflectSts(const BTLMNS* m, int id) {
  if (!BtlMns_CheckExsit(m) || id < 0 || id >= kBtlStsNum) return false;
  if (m->sts.level[id] != 0) return true;
  // The status also counts in advance, while the chosen act that sets it satisfies
  // BltAI_CheckActionYet.
  return Action_GetStatus(chosenAct(m)) == id && BltAI_CheckActionYet(0, m->side, m->slot);
}

bool BtlMns_IsHitDmg(const BTLMNS* m) {
  return m != nullptr && std::any_of(std::begin(m->hit_dmg), std::end(m->hit_dmg), [](int32_t v) { return v > 0; });
}

bool BtlMns_IsHitDmg(const BTLMNS* m, const BTLMNS* target) {
  // hit_dmg is indexed by the target's slot alone; its side plays no part.
  return m != nullptr && target != nullptr && target->slot < 4 && m->hit_dmg[target->slot] > 0;
}

bool BtlMns_CheckStsTurnCancel(const BTLMNS* m, int id) {
  // One bit a status, 32 to a word: id 40 is bit 8 of word 1. BtlMns_TurnUpdate sets the bits and
  // BtlMns_PopStsTurnCancel takes them out.
  return BtlMns_CheckExsit(m) && id >= 0 && id < kBtlStsNum && (m->sts_cancel[id / 32] >> (id % 32) & 1) != 0;
}

void BtlMns_SetTurnInitStatusAll() {
  // All four sides are copied here, while the tactics and turn records below cover sides 0 and 1
  // only.
  for (int side = 0; side < 4; ++side) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      m->sts_turn_init = m->sts;
    }
  }
}

void BtlMns_SetTurnInitTacticsAll() {
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      m->tactics_turn_init = m->prm.tactics;
    }
  }
}

void BtlMns_InitTurnRecord() {
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      m->hp_turn_init = m->prm.hp;
      m->hp_ref = 0;
      m->mp_used = 0;
    }
  }
}

// Counts down the statuses with a turn_kind of 5 or more; BtlMns_RoundUpdate handles 4 and below,
// so no status is counted by both.
void BtlMns_TurnUpdate(BTLMNS* m, bool own) {
  if (!BtlMns_CheckExsit(m)) return;
  const int a = chosenAct(m);
  if (Action_CheckActAttr2(a, 0x80000400) != 0) {
    // From kind 0x1000 on, the act is recorded for both sides of the same parity: a user on side 3
    // marks all slots of sides 1 and 3.
    if (Action_GetActInfo(a)->kind >= 0x1000) {
      const int group = m->side % 2;
      for (int side : {group, group + 2}) {
        for (int slot = 0; slot < 4; ++slot) BtlMns_AddActRecord(BtlMns_GetBtlMns(side, slot), a);
      }
    } else {
      BtlMns_AddActRecord(m, a);
    }
  }
  // Read once before the loop, so that a status ending midway does not change which of the
  // remaining ones count down.
  const bool retry = BtlSts_IsRetryActStatus(&m->sts);
  for (int id = 0; id < kBtlStsNum; ++id) {
    const BTLSTSTBL* row = BtlDat_GetStatusInfo(id);
    if (row == nullptr || m->sts.turn[id] <= 0 || row->turn_kind < 5) continue;
    const bool flag200 = (row->sts_flag & 0x200) != 0;
    // Rows with flag 0x200 count down on every call; the others need own to be true and no retry
    // status.
    if ((!own || retry) && !flag200) continue;
    if (--m->sts.turn[id] != 0) continue;
    // Must come before clearStatus, since it asks whether the status still has a level. Only rows
    // with an end message leave a bit.
    if (row->end_msg != 0 && m->sts.level[id] != 0 && BtlMns_CheckExsit(m)) m->sts_cancel[id / 32] |= 1u << (id % 32);
    clearStatus(m, id);
    // The status is already cleared by now; only its follow-up below is skipped.
    if (BtlMain_IsActEnmyOnly() && m->side != 1) continue;
    // The end of these statuses sets off something further. Most request an act, aimed at
    // retry_slot, the monster's own slot or slot 0; status 52 goes to the soul link instead.
    switch (id) {
      case 33: BtlMain_RetryAct(m, 215, 0); break;
      case 34: BtlMain_RetryAct(m, 214, 0); break;
      case 59: BtlMain_RetryAct(m, 264, m->retry_slot); break;
      case 67: BtlMain_RetryAct(m, 274, m->slot); break;
      case 77: BtlMain_RetryAct(m, 329, m->retry_slot); break;
      case 89: BtlMain_RetryAct(m, 376, m->retry_slot); break;
      case 90: BtlMain_RetryAct(m, 381, m->retry_slot); break;
      case 52: BtlMain_SetSoulLinkMns(m->side, m->slot); break;
      default: break;
    }
  }
}

void BtlMns_RoundUpdate() {
  // The side order follows Btl_IsNotReverse, as in BtlMns_ReThinkAll, so it decides whose statuses
  // end first.
  const int first = Btl_IsNotReverse() ? 0 : 1;
  for (int side : {first, 1 - first}) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      if (!BtlMns_CheckExsit(m)) continue;
      for (int id = 0; id < kBtlStsNum; ++id) {
        const BTLSTSTBL* row = BtlDat_GetStatusInfo(id);
        if (row == nullptr || m->sts.turn[id] <= 0 || row->turn_kind > 4) continue;
        if (--m->sts.turn[id] != 0) continue;
        clearStatus(m, id);
        // The same follow-up as in BtlMns_TurnUpdate; no other status has one here.
        if (id == 52) BtlMain_SetSoulLinkMns(side, slot);
      }
    }
  }
}

void BtlMns_ReqReThinkAll(bool on) {
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      m->btl_flg = static_cast<uint16_t>(on ? m->btl_flg | BTLMNS_FLG_RETHINK : m->btl_flg & ~BTLMNS_FLG_RETHINK);
    }
  }
}

void BtlMns_ReThinkAll() {
  const int first = Btl_IsNotReverse() ? 0 : 1;
  for (int side : {first, 1 - first}) {
    for (int slot = 0; slot < 4; ++slot) {
      BTLMNS* m = BtlMns_GetBtlMns(side, slot);
      if (!BtlMns_CheckExsit(m) || (m->btl_flg & BTLMNS_FLG_RETHINK) == 0) continue;
      const BTLAI_ACT* a = chosen(m);
      // A fixed action is kept, yet the request is dropped below all the same. A monster that
      // fails BtlMns_CheckExsit keeps its request for a later call.
      if (a != nullptr && a->fixed == 0) BtlAI_ReThink(side, slot);
      m->btl_flg = static_cast<uint16_t>(m->btl_flg & ~BTLMNS_FLG_RETHINK);
    }
  }
}

int BtlMns_GetActCnt(const BTLMNS* m) { return m != nullptr ? m->act_cnt : 0; }

void BtlMns_SetActCntAll(int side) {
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    // A missing slot ends the whole loop, so later slots keep their old counts.
    if (m == nullptr) return;
    m->act_cnt = static_cast<uint8_t>(BtlMns_CheckExsit(m) ? BtlAI_GetMnsActCnt(side, slot) : 0);
  }
}

void BtlMns_CheckActCntReservedAct(int side) {
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    // Has to run after BtlMns_SetActCntAll, which would overwrite the 1 with the full count again.
    if (BtlMns_CheckExsit(m) && m->act_cnt > 1 && Action_GetActInfo(chosenAct(m))->one_act != 0) m->act_cnt = 1;
  }
}

int BtlMns_GetCoward(BTLMNS* m) {
  // Statuses 64 and 66 rule it out, and they win over status 65, which asks FeatBtl_Coward afresh
  // instead of using the stored value.
  if (!BtlMns_CheckAction(m) || m->sts.level[66] != 0 || m->sts.level[64] != 0) return 0;
  if (m->sts.level[65] != 0) return FeatBtl_Coward(m);
  // The stored values start at 0 while the action count starts at 1: the first action reads
  // coward[0], and a count beyond the array gives 0.
  const int n = BtlMain_GetActCnt() - 1;
  return n >= 0 && n < kBtlMnsCowardNum ? m->coward[n] : 0;
}

void BtlMns_SetCowardAll(int side) {
  // Cleared for the whole side first, so absent monsters and unused actions hold 0. The second
  // loop relies on act_cnt, so BtlMns_SetActCntAll belongs before this call.
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (m == nullptr) return;
    std::fill(std::begin(m->coward), std::end(m->coward), 0);
  }
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (!BtlMns_CheckExsit(m)) continue;
    // A monster with more actions than the record's five keeps values for its first five.
    const int n = std::min<int>(m->act_cnt, kBtlMnsCowardNum);
    for (int i = 0; i < n; ++i) m->coward[i] = static_cast<uint16_t>(FeatBtl_Coward(m));
  }
}

int BtlMns_PopStsTurnCancel(BTLMNS* m) {
  if (!BtlMns_CheckExsit(m)) return -1;
  // Hands out one status a call, lowest id first, and removes its bit; calling until -1 empties
  // the set.
  for (int id = 0; id < kBtlStsNum; ++id) {
    if ((m->sts_cancel[id / 32] >> (id % 32) & 1) != 0) {
      m->sts_cancel[id / 32] &= ~(1u << (id % 32));
      return id;
    }
  }
  return -1;
}

void BtlMns_ResetAllStsTurnCancel(BTLMNS* m) {
  if (m != nullptr) std::fill(std::begin(m->sts_cancel), std::end(m->sts_cancel), 0u);
}

void BtlMns_ClearOldStatus(BTLMNS* m) {
  // sts_efc holds the levels last shown, so zeroing it makes BtlMns_UpdateStatusEffect treat each
  // active status as newly set.
  if (m != nullptr) std::fill(std::begin(m->sts_efc), std::end(m->sts_efc), int8_t{0});
}

int BtlMns_SetDefEfc(BTLMNS* m) {
  if (m == nullptr) return 0;
  const bool m48 = BtlMns_IsActFeat(m, 48), m59 = BtlMns_IsActFeat(m, 59), m548 = BtlMns_IsActFeat(m, 548);
  if (!m48 && !m59 && !m548) return 0;
  // The marks are used up even when def_efc is already taken and the function returns 0.
  BtlMns_ClearActFeat(m, 48);
  BtlMns_ClearActFeat(m, 59);
  BtlMns_ClearActFeat(m, 548);
  if (m->def_efc != 0) return 0;
  m->def_efc = 180;
  // With several marks set, 59 goes before 548, and 548 before 48.
  m->def_msg = static_cast<uint16_t>(m59 ? 59 : m548 ? 548 : 48);
  return 1;
}

int BtlMns_ResetDefSts(BTLMNS* m) {
  if (m == nullptr || m->def_efc != 311) return 0;
  BtlSts_AddStatus(m, 27, -1, 0, false);
  return 1;
}

int BtlMns_IsDefRefFeatMsg(const BTLMNS* m) { return m != nullptr ? m->def_msg : 0; }

int BtlMns_GetHitDmgTotal(int a, int b) { return std::min(a + b, 32767); }

int BtlMns_GetHitDmgTotal(const BTLMNS* m) {
  if (m == nullptr) return 0;
  int sum = 0;
  // Added in 64 bits and capped after each step, so large entries cannot overflow: 20000 and 20000
  // give 32767.
  for (int32_t v : m->hit_dmg) sum = std::min<int64_t>(int64_t{sum} + v, 32767);
  return sum;
}

void BtlMns_SetManeAct(BTLMNS* m, BTLMNS* target, int act) {
  if (m == nullptr || target == nullptr || !Action_CheckActAttr(act, 0x20000000) || m->side % 2 == target->side % 2) return;
  // The target must have status 36 and the acting monster must not, so two holders do not record
  // each other's acts.
  if (target->sts.level[36] == 0 || m->sts.level[36] != 0) return;
  // Entries 0 to 18 are filled, 19 acts in all; later ones are dropped.
  if (target->mane_cnt >= 0 && target->mane_cnt <= 18) target->mane_list[target->mane_cnt++] = static_cast<uint16_t>(act);
}

void BtlMns_SetManeActParty(BTLMNS* m, int side, int act) {
  if (m == nullptr || side == m->side) return;
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* t = BtlMns_GetBtlMns(side, slot);
    if (BtlMns_CheckExsit(t)) BtlMns_SetManeAct(m, t, act);
  }
}

void BtlMns_ClearActManeRecord(int side) {
  for (int slot = 0; slot < 4; ++slot) {
    BTLMNS* m = BtlMns_GetBtlMns(side, slot);
    if (m == nullptr) return;
    std::fill(std::begin(m->mane_list), std::end(m->mane_list), uint16_t{0});
    m->mane_cnt = 0;
    m->dmg_turn = 0;
    m->hp_ref = 0;
    // Stays 0 until BtlMns_InitTurnRecord stores the current HP again.
    m->hp_turn_init = 0;
  }
}

int BtlMns_GetPatyExsitOrder(const BTLMNS* m) {
  if (m == nullptr) return 0;
  int n = 0;
  // Counts the monsters present in the slots before this one: with slots 0, 2 and 3 filled, the
  // monster in slot 3 gets 2.
  for (int slot = 0; slot < m->slot && slot < 4; ++slot) n += BtlMns_CheckExsit(BtlMns_GetBtlMns(m->side, slot)) ? 1 : 0;
  return n;
}
