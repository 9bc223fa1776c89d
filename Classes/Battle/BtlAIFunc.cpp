/*
 * Turns condition numbers into functions and supplies the party, action-set and damage queries
 * that conditions share. The table is built once, on the first in-range lookup: each slot starts
 * with a stub answering 0, then four fill functions overwrite their own entries.
 * BtlAIFunc_CheckCondition fetches an entry, runs it on the caller's BTLAI_FUNC_INFO and keeps bit
 * 0. The queries walk the four slots of a party and pass over absent members, and questions about
 * what a monster can do start from BtlAI_GetActionSet.
 */
#include "Battle/BtlAIFunc.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "Battle/Action.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlAIDat.h"
#include "Battle/BtlAIFuncFill.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlDmg.h"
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
#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/Item.h"

namespace {

// Entries no family file fills (numbers the rows never use): no condition, score left alone,
// so a row only adds its if-false value.
template <int N>
int emptyEntry(BTLAI_FUNC_INFO* /*info*/) {
  return 0;
}

// One stub pointer per index, so no slot is ever null and the lookup can return an entry without
// testing it.
template <int... N>
constexpr BtlAIActFuncTable makeTable(std::integer_sequence<int, N...>) {
  return {&emptyEntry<N>...};
}

// Each family file puts its own entries in; the rest keep the empty entry.
BtlAIActFuncTable buildTable() {
  // The fills run in this order, so if two of them set the same number, the later one's entry
  // stays.
  BtlAIActFuncTable t = makeTable(std::make_integer_sequence<int, kBtlAIActFuncNum>{});
  BtlAIFunc_FillBasic(t);
  BtlAIFunc_FillStatus(t);
  BtlAIFunc_FillDamage(t);
  BtlAIFunc_FillHigh(t);
  return t;
}

int never(BTLAI_FUNC_INFO* /*info*/) { return 0; }

// HP scans use this rather than the bare presence test, so a member that BtlMain_IsLivingDeadMns
// reports counts neither as hurt nor as someone to heal.
bool living(const BTLMNS* m) { return BtlMns_CheckExsit(m) && !BtlMain_IsLivingDeadMns(m); }

// No bound test here: the party checks below test sts against kBtlStsNum first, and
// BtlAIFunc_IsActBlocked passes fixed numbers.
int level(const BTLMNS* m, int sts) { return m->sts.level[sts]; }

bool meets(const BTLMNS* m, int sts, int v, int mode) {
  const int l = level(m, sts);
  return mode == 0 ? l >= v : mode == 1 ? l == v : l <= v;
}

// Passes over absent members, and living-dead ones when a positive level of status 1 to 5 or 22 is
// asked for. Status 22 with v 2 skips a living-dead member; status 22 with v -2, or status 24 with
// v 1, still tests it.
bool ignored(const BTLMNS* m, int sts, int v) {
  if (!BtlMns_CheckExsit(m)) return true;
  const bool skipDead = v > 0 && ((sts >= 1 && sts <= 5) || sts == 22);
  return skipDead && BtlMain_IsLivingDeadMns(m);
}

// With every slot skipped the answer is false, the opposite of allMeet.
bool anyMeets(BTLMNS* prty, int sts, int v, int mode, bool skipDead) {
  for (int i = 0; i < 4; ++i) {
    const BTLMNS* m = &prty[i];
    if (skipDead ? ignored(m, sts, v) : !BtlMns_CheckExsit(m)) continue;
    if (meets(m, sts, v, mode)) return true;
  }
  return false;
}

// Stops at the first member that fails; with every slot skipped nothing fails and the answer is
// true.
bool allMeet(BTLMNS* prty, int sts, int v, int mode, bool skipDead) {
  for (int i = 0; i < 4; ++i) {
    const BTLMNS* m = &prty[i];
    if (skipDead ? ignored(m, sts, v) : !BtlMns_CheckExsit(m)) continue;
    if (!meets(m, sts, v, mode)) return false;
  }
  return true;
}

// Living own members with HP at or below the line hpmax * num / den (or hp * 2 <= hpmax).
int countAtOrBelow(const BTLAI_FUNC_INFO* info, int num, int den) {
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    BTLMNS* m = &info->prty[i];
    if (!living(m)) continue;
    // Multiplying before dividing keeps the fraction, and the result is rounded down: at max HP 10
    // and 3/4 the line is 7, so HP 7 counts and HP 8 does not.
    if (BtlMns_GetPrmHp(m) <= BtlMns_GetPrmHpMax(m, true, true) * num / den) ++n;
  }
  return n;
}

// Stops at the first action that passes. The buffer size matches the 64 numbers BtlAI_GetActionSet
// may write, and a null monster yields an empty set, hence false.
template <class Test>
bool anyAction(const BTLMNS* m, Test test) {
  uint16_t set[64];
  const int n = BtlAI_GetActionSet(m, set);
  for (int i = 0; i < n; ++i) {
    if (test(set[i])) return true;
  }
  return false;
}

// Four bits of the kind word; -1 for an action without a row equals no nibble value, so
// comparisons with 0 to 15 fail.
int kindNibble(int act, int shift) {
  const ACTTBL* row = Action_GetActInfo(act);
  return row != nullptr ? (row->kind >> shift) & 0xF : -1;
}

// The action's damage over the opposing party: a sum for whole-side hitters, else the least
// damage in 1..limit (dflt when there is none).
int partyDamage(const BTLAI_FUNC_INFO* info, int act, int limit, int dflt) {
  BTLMNS* m = info->mns;
  const EQUIP_INFO& weapon = m->prm.equip_info;
  const bool sweep = weapon.uid != 0 && Item_GetCategory1(weapon.item_id) == 4 && kindNibble(act, 0) == 1;
  // Three cases take the sum: an actor of data size 2 or more, an action whose top kind nibble is
  // 1, or a category 4 weapon used with an action whose low nibble is 1.
  const bool sum = BtlMns_GetMonsterDataSize(m) >= 2 || kindNibble(act, 12) == 1 || sweep;
  int total = 0;
  int least = dflt;
  for (int i = 0; info->opp_prty != nullptr && i < 4; ++i) {
    BTLMNS* o = &info->opp_prty[i];
    if (!BtlMns_CheckExsit(o)) continue;
    const int d = BtlDmg_ActGetMinDamage(m, o, act);
    total += d;
    // An opponent that takes nothing must not become the minimum: damages of 0, 40 and 25 give
    // least 25, while the total is 65.
    if (d >= 1 && d <= limit && d < least) least = d;
  }
  return sum ? total : least;
}

// Reads m->info without a test, so callers check it for null first.
int16_t costFor(const BTLMNS* m, int act) {
  return static_cast<int16_t>(Action_GetActMp(act, BtlMns_GetPrmMp(m), &m->info->feat, &m->sts));
}

}  // namespace

BtlAIActFunc BtlAIFunc_GetAIActFunc(int no) {
  // The unsigned cast turns a negative number into a huge one, so one comparison covers both ends.
  if (static_cast<unsigned>(no) >= static_cast<unsigned>(kBtlAIActFuncNum)) return never;
  static const BtlAIActFuncTable tbl = buildTable();
  return tbl[static_cast<std::size_t>(no)];
}

bool BtlAIFunc_CheckCondition(int no, BTLAI_FUNC_INFO* info) { return (BtlAIFunc_GetAIActFunc(no)(info) & 1) != 0; }

int BtlAI_GetActionSet(const BTLMNS* m, uint16_t* out) {
  if (m == nullptr) return 0;
  int n = 0;
  if (m->ai_kind == 1) {
    if (m->info == nullptr) return 0;
    // Kind 1 yields six numbers whatever the slots hold; nothing is filtered out here.
    for (int i = 0; i < 6; ++i) out[n++] = BtlAI_GetEncntAct(m, i);
    return n;
  }
  for (int i = 0; i < m->act_num && i < kBtlMnsActListNum && n < 64; ++i) out[n++] = m->act_list[i];
  return n;
}

bool BtlAIFunc_CheckPrtyStsAny(BTLMNS* prty, int sts, int v, int mode) {
  if (prty == nullptr || sts < 0 || sts >= kBtlStsNum) return false;
  if (anyMeets(prty, sts, v, mode, true)) return true;
  // Status 88 stands in for 24, and this second pass does not skip living-dead members.
  return sts == 24 && anyMeets(prty, 88, v, mode, false);
}

bool BtlAIFunc_CheckPrtyStsAll(BTLMNS* prty, int sts, int v, int mode) {
  if (prty == nullptr || sts < 0 || sts >= kBtlStsNum) return false;
  if (allMeet(prty, sts, v, mode, true)) return true;
  // Each status must cover the party by itself: one member with only 24 beside one with only 88
  // fails both passes.
  return sts == 24 && allMeet(prty, 88, v, mode, false);
}

// Also true when no member is living, because the count is then 0.
bool BtlAIFunc_IsPrtyHpAllOver3Q(const BTLAI_FUNC_INFO* info) { return countAtOrBelow(info, 3, 4) == 0; }
bool BtlAIFunc_IsPrtyHpUnderHalf(const BTLAI_FUNC_INFO* info) { return countAtOrBelow(info, 1, 2) > 0; }
bool BtlAIFunc_IsPrtyHpUnderQuarter(const BTLAI_FUNC_INFO* info) { return countAtOrBelow(info, 1, 4) > 0; }
bool BtlAIFunc_IsPrtyHpUnderTenth(const BTLAI_FUNC_INFO* info) { return countAtOrBelow(info, 1, 10) > 0; }
bool BtlAIFunc_IsPrtyHpTwoUnder3Q(const BTLAI_FUNC_INFO* info) { return countAtOrBelow(info, 3, 4) >= 2; }

bool BtlAIFunc_IsPrtyHpTwoUnderHalf(const BTLAI_FUNC_INFO* info) {
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    BTLMNS* m = &info->prty[i];
    // In whole numbers this is the same line as 1/2 in countAtOrBelow: at max 101, HP 50 counts
    // and 51 does not.
    if (living(m) && BtlMns_GetPrmHp(m) * 2 <= BtlMns_GetPrmHpMax(m, true, true)) ++n;
  }
  return n >= 2;
}

bool BtlAIFunc_HasActBaseFlag(const BTLMNS* m, uint8_t mask) {
  // The bound test must come first, since BtlAIDat_GetAIBaseInfo throws for a number outside the
  // table.
  return anyAction(m, [mask](int act) { return act < kAIActNum && (BtlAIDat_GetAIBaseInfo(act)->flag & mask) != 0; });
}

// Pairs an action attribute with the status that stops it. Two attributes appear twice because
// either of two statuses blocks them, and a negative level blocks as well as a positive one.
bool BtlAIFunc_IsActBlocked(const BTLMNS* m, int act) {
  static const std::pair<uint32_t, int> kPairs[] = {{0x400000, 39}, {0x800000, 38}, {0x400000, 60}, {0x800000, 61},
                                                    {2, 16},        {8, 18},        {4, 17},        {0x10000, 44}};
  if (m == nullptr) return false;
  for (const auto& [attr, sts] : kPairs) {
    if (Action_CheckActAttr(act, attr) != 0 && level(m, sts) != 0) return true;
  }
  return false;
}

bool BtlAIFunc_HasActAttr(const BTLMNS* m, uint32_t bits) {
  return anyAction(m, [bits](int act) { return Action_CheckActAttr(act, bits) != 0; });
}

// Averages only the members present, rounded down: 100 and 51 give 75. An empty or null party
// gives 0 instead of dividing by zero.
int BtlAIFunc_GetPrtyAvgDefense(const BTLMNS* prty) {
  int sum = 0;
  int n = 0;
  for (int i = 0; prty != nullptr && i < 4; ++i) {
    if (!BtlMns_CheckExsit(&prty[i])) continue;
    sum += BtlMns_GetPrmDefense(&prty[i], true);
    ++n;
  }
  return n > 0 ? sum / n : 0;
}

int BtlAIFunc_GetPrtyAvgQuick(const BTLMNS* prty) {
  int sum = 0;
  int n = 0;
  for (int i = 0; prty != nullptr && i < 4; ++i) {
    if (!BtlMns_CheckExsit(&prty[i])) continue;
    sum += BtlMns_GetPrmQuick(&prty[i], true);
    ++n;
  }
  return n > 0 ? sum / n : 0;
}

// n should be 0 to 15; -1 would match actions that have no row.
bool BtlAIFunc_HasActKind(const BTLMNS* m, int n) {
  return anyAction(m, [n](int act) { return kindNibble(act, 8) == n; });
}

bool BtlAIFunc_HasActEffect41(const BTLMNS* m) {
  return anyAction(m, [](int act) {
    const ACTTBL* row = Action_GetActInfo(act);
    return row != nullptr && row->status == 41;
  });
}

float BtlAIFunc_GetFeatAtckRate(const BTLMNS* m) {
  static const std::pair<int, float> kRates[] = {{4, 2.0f},   {76, 1.5f},  {77, 2.0f},  {119, 2.5f},
                                                 {120, 2.0f}, {282, 3.0f}, {199, 3.5f}, {200, 4.0f}};
  if (m == nullptr || m->info == nullptr) return 1.0f;
  const FEAT* feat = &m->info->feat;
  for (const auto& [t, rate] : kRates) {
    // The first match in table order decides, not the highest rate, so the order of kRates
    // matters: a monster with traits 4 and 200 gets 2.0.
    if (Feat_GetMasterFeatureNum(t, feat) > 0 || Feat_GetMasterFeatureNum(t + 500, feat) != 0) return rate;
  }
  return 1.0f;
}

bool BtlAIFunc_IsActDmgOverAtck(const BTLAI_FUNC_INFO* info, int act) {
  if (info == nullptr || info->mns == nullptr) return false;
  int attack = partyDamage(info, 0, 9998, 9999);
  // 9999 is the mark for an attack that hurts nobody; as 0, it lets a candidate doing 1 damage
  // win.
  if (attack == 9999) attack = 0;
  const int candidate = partyDamage(info, act, 9999, 10000);
  // 10000 marks a candidate without usable damage, so it must lose here.
  return attack < candidate && candidate < 10000;
}

bool BtlAIFunc_IsPrtyHealUseful(const BTLAI_FUNC_INFO* info) {
  if (info == nullptr || info->mns == nullptr || info->mns->info == nullptr || info->prty == nullptr) return false;
  const int cost = costFor(info->mns, info->act_no);
  for (int i = 0; i < 4; ++i) {
    BTLMNS* m = &info->prty[i];
    if (!living(m)) continue;
    const int hp = BtlMns_GetPrmHp(m);
    const int max = BtlMns_GetPrmHpMax(m, true, true);
    // The comparison is strict: with 100 HP missing, a heal of 99 is useful and one of 100 is not.
    if (hp != max && BtlDmg_GetTkgRecover(info->mns, m, cost, info->act_no, false, 1) < max - hp) return true;
  }
  return false;
}

int BtlAIFunc_GetPrtyAvgTolerBreak(BTLMNS* actor, BTLMNS* prty, int act, bool reflect) {
  const ACTTBL* row = Action_GetActInfo(act);
  if (prty == nullptr || row == nullptr) return 0;
  int sum = 0;
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    BTLMNS* m = &prty[i];
    if (!BtlMns_CheckExsit(m)) continue;
    // Stays true when reflect is false, so every present member then enters the average.
    bool hit = true;
    if (reflect) {
      bool reflected = false;
      bool bounce = false;
      BtlMain_CheckReflectDef(act, actor, m, false, nullptr, nullptr, &reflected, nullptr, nullptr, &hit, &bounce, nullptr,
                              nullptr, nullptr, false);
    }
    const int t1 = BtlMns_GetToler(m, row->toler);
    const int t2 = row->toler2 != 0 ? BtlMns_GetToler(m, row->toler2) : 0;
    const int grade = FeatBtl_TolerBreak(actor, act, row->toler, row->toler2, t1, t2);
    // A grade of 5 or more counts even for a member the reflection check says is not hit.
    if (grade >= 5 || hit) {
      sum += grade;
      ++n;
    }
  }
  return n > 0 ? sum / n : 0;
}

bool BtlAIFunc_IsPrtyTypeMatch(const BTLMNS* prty, int type, int family) {
  for (int i = 0; prty != nullptr && i < 4; ++i) {
    const BTLMNS* m = &prty[i];
    if (!BtlMns_CheckExsit(m) || m->info == nullptr || !BtlDmg_IsMatchType(type, m)) continue;
    // Type and family must match on the same member; the family is what lies above the low four
    // bits, so 0x3A gives 3.
    if ((EnmyKind_GetEnmyKindInfo(m->info->kind)->rank_family >> 4) == family) return true;
  }
  return false;
}

bool BtlAIFunc_IsBestHealAct(const BTLAI_FUNC_INFO* info) {
  if (info == nullptr || info->mns == nullptr || info->mns->info == nullptr || info->prty == nullptr) return false;
  BTLMNS* weakest = nullptr;
  int weakestRate = 100;
  for (int i = 0; i < 4; ++i) {
    BTLMNS* m = &info->prty[i];
    if (!living(m)) continue;
    const int rate = BtlMns_GetPrmHp(m) * 100 / BtlMns_GetPrmHpMax(m, true, true);
    // Starting from 100 with a strict test leaves out members at full HP and, on a tie, keeps the
    // lower slot.
    if (rate < weakestRate) {
      weakest = m;
      weakestRate = rate;
    }
  }
  if (weakest == nullptr) return false;
  const ACTTBL* cand = Action_GetActInfo(info->act_no);
  if (cand == nullptr) return false;
  // The percentage of max HP a heal must reach: 95 when the candidate's top kind nibble is 0,
  // otherwise 70.
  const int line = ((cand->kind >> 12) & 0xF) == 0 ? 95 : 70;
  uint16_t set[64];
  int n = BtlAI_GetActionSet(info->mns, set);
  if (n == 0) return info->act_no == 0;
  if (info->mns->ai_kind != 1 && n > 50) n = 50;
  const int hp = BtlMns_GetPrmHp(weakest);
  const int max = BtlMns_GetPrmHpMax(weakest, true, true);
  int shortAct = -1;
  int shortHeal = 0;
  int reachAct = -1;
  int reachGap = 9999;
  for (int i = 0; i < n; ++i) {
    const int act = set[i];
    const ACTTBL* row = Action_GetActInfo(act);
    // Only heals comparable with the candidate compete; the masked XOR is 0 just when both top
    // kind nibbles are equal.
    if (row == nullptr || ((row->kind >> 8) & 0xF) != 2 || row->prm_kind != 3 || ((row->kind >> 4) & 0xF) != 0 ||
        ((row->kind ^ cand->kind) & 0xF000) != 0) {
      continue;
    }
    const int heal = BtlDmg_GetTkgRecover(info->mns, weakest, costFor(info->mns, act), act, false, 1);
    const int after = (hp + heal) * 100 / max;
    if (after < line) {
      if (shortAct < 0 || heal > shortHeal) {
        shortAct = act;
        shortHeal = heal;
      }
    } else {
      const int gap = std::abs(max - (hp + heal));
      if (gap < reachGap) {
        reachAct = act;
        reachGap = gap;
      }
    }
  }
  // A heal that reaches the line beats any that falls short; among the short ones the largest
  // wins. Ties keep the earlier action in the set.
  const int chosen = reachAct >= 0 ? reachAct : shortAct;
  return chosen >= 0 && chosen == info->act_no;
}
