/*
 * Picks one slot, 0 to 3, of a four-member party as the target of an action. BtlAITgtFunc_GetFunc
 * turns an entry number into a function, which runs runEntry with that number. There the party is
 * marked as a candidate set, narrowed by the conditions of the entry's row, narrowed again by the
 * entry's own scans, and reduced to one slot by a random draw. The steps share that one set and
 * change it in place. A filter that would reject all candidates changes nothing, so filters act as
 * preferences and their order is their priority.
 */
#include "Battle/BtlAITgtFunc.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "Battle/Action.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlAIDat.h"
#include "Battle/BtlAIFunc.h"
#include "Battle/BtlMns.h"
#include "Battle/FeatBtl.h"
#include "GameData/Item.h"
#include "GameData/SynRnd.h"

namespace {

// Stands in for numbers beyond the table, so the caller still gets a function it can call.
int slotZero(BTLAI_TGT_INFO* /*info*/) { return 0; }

bool empty(const BtlAITgtSet& s) { return (s.c[0] | s.c[1] | s.c[2] | s.c[3]) == 0; }

// The non-empty rule: a result without candidates is not taken.
void take(BtlAITgtSet* set, const BtlAITgtSet& result) {
  if (!empty(result)) *set = result;
}

// Slots outside the set are not tested, because the mark is checked first. If two members are
// marked and keep rejects both, the set stays as it was and the next filter still has both to
// choose from.
template <class Keep>
void keepIf(BtlAITgtSet* set, BTLMNS* prty, Keep keep) {
  BtlAITgtSet r{};
  for (int i = 0; i < 4; ++i) r.c[i] = set->c[i] != 0 && keep(&prty[i]) ? 1 : 0;
  take(set, r);
}

// Ties stay together: of 120, 300 and 300, both members with 300 remain. The start value is a
// floor, so when every candidate lies below it nobody qualifies and the set is unchanged. v is
// filled only for marked slots, so the last loop must check the mark before it reads v.
template <class Value>
void keepHighest(BtlAITgtSet* set, BTLMNS* prty, int start, Value value) {
  int v[4];
  int extreme = start;
  for (int i = 0; i < 4; ++i) {
    if (set->c[i] == 0) continue;
    v[i] = value(&prty[i]);
    extreme = std::max(extreme, v[i]);
  }
  BtlAITgtSet r{};
  for (int i = 0; i < 4; ++i) r.c[i] = set->c[i] != 0 && v[i] >= extreme ? 1 : 0;
  take(set, r);
}

// Mirror of keepHighest, with start as a ceiling. With a start of 9999 and values of 12000 and
// 15000, extreme stays 9999, nobody is at or under it, and both candidates remain.
template <class Value>
void keepLowest(BtlAITgtSet* set, BTLMNS* prty, int start, Value value) {
  int v[4];
  int extreme = start;
  for (int i = 0; i < 4; ++i) {
    if (set->c[i] == 0) continue;
    v[i] = value(&prty[i]);
    extreme = std::min(extreme, v[i]);
  }
  BtlAITgtSet r{};
  for (int i = 0; i < 4; ++i) r.c[i] = set->c[i] != 0 && v[i] <= extreme ? 1 : 0;
  take(set, r);
}

int lv(const BTLMNS* m, int sts) { return m->sts.level[sts]; }

// Gives -1 when there is no chosen action, which differs from the action numbers it is compared
// with.
int chosenAct(const BTLMNS* m) {
  const BTLAI_ACT* a = BtlAI_GetActorAction(m->side, m->slot);
  return a != nullptr ? a->act_no : -1;
}

// Capped at the capacity of act_list, so loops over the list stay inside the array whatever
// act_num holds.
int listCount(const BTLMNS* m) { return std::min<int>(m->act_num, kBtlMnsActListNum); }

template <class Test>
bool listHas(const BTLMNS* m, Test test) {
  for (int i = 0; i < listCount(m); ++i) {
    if (test(m->act_list[i])) return true;
  }
  return false;
}

// Same walk as listHas, but over the set BtlAI_GetActionSet writes into the local buffer instead
// of act_list. It answers false for an empty set, so callers that want such monsters kept must
// test actionCount first.
template <class Test>
bool setHas(const BTLMNS* m, Test test) {
  uint16_t acts[64];
  const int n = BtlAI_GetActionSet(m, acts);
  for (int i = 0; i < n; ++i) {
    if (test(acts[i])) return true;
  }
  return false;
}

int actionCount(const BTLMNS* m) {
  uint16_t acts[64];
  return BtlAI_GetActionSet(m, acts);
}

// Keeps the low 8 bits, so the result is 0 to 255. A value of -1 would become 255 and lose every
// keep-lowest scan.
unsigned toler(const BTLMNS* m, int kind) { return static_cast<unsigned>(BtlMns_GetToler(m, kind)) & 0xFF; }

// Levels can be negative, and a negative level counts as not active here.
void notActive(BtlAITgtSet* set, BTLMNS* prty, int sts) {
  keepIf(set, prty, [sts](const BTLMNS* m) { return lv(m, sts) <= 0; });
}

// The bound itself is excluded: with a bound of 3, levels up to 2 stay.
void below(BtlAITgtSet* set, BTLMNS* prty, int sts, int bound) {
  keepIf(set, prty, [sts, bound](const BTLMNS* m) { return lv(m, sts) < bound; });
}

void above(BtlAITgtSet* set, BTLMNS* prty, int sts, int bound) {
  keepIf(set, prty, [sts, bound](const BTLMNS* m) { return lv(m, sts) > bound; });
}

// c must be 0 to 49, since it indexes kNotActive before the switch sees it.
void applyCondition(int c, BtlAITgtSet* set, const BTLAI_TGT_INFO* info) {
  BTLMNS* prty = info->tgt_prty;
  const int act = info->act_no;
  // Indexed by condition; each value is the status that must not be active, and -1 sends the
  // condition to the switch. Condition 3, for example, keeps members whose status 27 is at 0 or
  // less.
  static const int kNotActive[50] = {30, -1, 31, 27, 37, -1, -1, -1, 16, 18, 17, 23, 42, 9,  10, -1, 11,
                                     -1, -1, 69, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                     -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 38, 39, 26, 63, 70, 59};
  if (kNotActive[c] >= 0) {
    notActive(set, prty, kNotActive[c]);
    return;
  }
  switch (c) {
    case 1: BtlAITgtFunc_FilterStsBelow(set, prty, 24, 1); break;
    case 5: BtlAITgtFunc_DropChosenAct(set, prty, 149); break;
    case 6: BtlAITgtFunc_DropChosenAct(set, prty, 1); break;
    case 7:
      // One filter per status rather than one joint test: if all candidates carry status 19, that
      // step changes nothing, yet 20 and 21 can still narrow the set.
      for (int s : {19, 20, 21}) notActive(set, prty, s);
      break;
    case 15:
      for (int s : {12, 13, 14, 15, 32}) notActive(set, prty, s);
      break;
    case 17: below(set, prty, 6, 3); break;
    case 18: below(set, prty, 6, 4); break;
    // The lower of the action's two tolerances decides, so 6 and 3 count as 3 and pass the limit
    // of 4. Kind 0 means no kind: a missing second one is left out, and without a first one, or
    // without a row, the condition is skipped.
    case 20: {
      const ACTTBL* row = Action_GetActInfo(act);
      if (row == nullptr || row->toler == 0) break;
      keepIf(set, prty, [row](const BTLMNS* m) {
        unsigned t = toler(m, row->toler);
        if (row->toler2 != 0) t = std::min(t, toler(m, row->toler2));
        return t <= 4;
      });
      break;
    }
    case 22: keepIf(set, prty, [](BTLMNS* m) { return BtlMns_GetPrmHp(m) < BtlAITgtFunc_GetPrm(m, 2); }); break;
    case 23: keepIf(set, prty, [](BTLMNS* m) { return BtlAITgtFunc_GetPrm(m, 1) < BtlAITgtFunc_GetPrm(m, 3); }); break;
    case 24: keepIf(set, prty, [](BTLMNS* m) { return BtlAITgtFunc_GetPrm(m, 1) != 0; }); break;
    // Keeps members with at least one listed action that costs MP, and also those whose list is
    // empty. The cost is read as a signed 16-bit number, so one with its top bit set is negative
    // and does not count.
    case 25:
      keepIf(set, prty, [](const BTLMNS* m) {
        return listCount(m) == 0 || listHas(m, [m](int a) {
                 const FEAT* feat = m->info != nullptr ? &m->info->feat : nullptr;
                 return static_cast<int16_t>(Action_GetActMp(a, BtlMns_GetPrmMp(m), feat, &m->sts)) > 0;
               });
      });
      break;
    // Statuses 1 to 4 have signed levels. In each pair the even condition drops 2 and above and
    // the odd one drops -2 and below, so a row that sets both prefers levels from -1 to 1.
    case 26: below(set, prty, 1, 2); break;
    case 27: above(set, prty, 1, -2); break;
    case 28: below(set, prty, 2, 2); break;
    case 29: above(set, prty, 2, -2); break;
    case 30: below(set, prty, 3, 2); break;
    case 31: above(set, prty, 3, -2); break;
    case 32: below(set, prty, 4, 2); break;
    case 33: above(set, prty, 4, -2); break;
    // Judged on the action set, not on act_list as in condition 25. An action without a row does
    // not count, but a monster with no actions at all stays.
    case 34:
      keepIf(set, prty, [](const BTLMNS* m) {
        return actionCount(m) == 0 || setHas(m, [](int a) {
                 const ACTTBL* row = Action_GetActInfo(a);
                 return row != nullptr && row->prm_lo > 0;
               });
      });
      break;
    case 35: BtlAITgtFunc_KeepActAttr(set, prty, 0x2); break;
    case 36: BtlAITgtFunc_KeepActAttr(set, prty, 0x8); break;
    case 37: BtlAITgtFunc_KeepActAttr(set, prty, 0x4); break;
    case 38: below(set, prty, 5, 2); break;
    // The line is twice the attack of the acting monster, taken once before the scan. With an
    // attack of 150, a defense of 299 stays and 300 is dropped.
    case 40: {
      const int line = 2 * BtlMns_GetPrmAttack(info->mns, true);
      keepIf(set, prty, [line](const BTLMNS* m) { return BtlMns_GetPrmDefense(m, true) < line; });
      break;
    }
    // Compares the candidate's current HP with the actor's maximum HP, not with its current HP.
    case 42: {
      const int line = BtlMns_GetPrmHpMax(info->mns, true, true);
      keepIf(set, prty, [line](const BTLMNS* m) { return BtlMns_GetPrmHp(m) > line; });
      break;
    }
    // A member without info counts as carrying no item.
    case 43: keepIf(set, prty, [](const BTLMNS* m) { return m->info == nullptr || m->info->item == 0; }); break;
    case 21: BtlAITgtFunc_DropMetal(set, info->mns, prty); break;
    case 41:
      keepIf(set, prty, [info, act](BTLMNS* m) { return BtlMns_GetPrmHp(m) > BtlAITgtFunc_GetActDamage(info->mns, m, act, 2); });
      break;
    // 39 has no test.
    default: break;
  }
}

}  // namespace

// The only step that can yield an empty set; the filters after it keep at least one candidate once
// there is one. kAll also marks slots that hold no present monster.
BtlAITgtSet BtlAITgtFunc_StartSet(const BTLMNS* prty, BtlAITgtStart start) {
  BtlAITgtSet s{};
  for (int i = 0; i < 4; ++i) {
    const BTLMNS* m = &prty[i];
    switch (start) {
      case BtlAITgtStart::kExisting: s.c[i] = BtlMns_CheckExsit(m) ? 1 : 0; break;
      // The same death flag that keeps the monster from existing.
      case BtlAITgtStart::kFallen: s.c[i] = m->exist != 0 && m->prm.death != 0 ? 1 : 0; break;
      case BtlAITgtStart::kAll: s.c[i] = 1; break;
    }
  }
  return s;
}

// The row is the entry number, so each entry has its own set of conditions.
void BtlAITgtFunc_FilterCondition(BtlAITgtSet* set, const BTLAI_TGT_INFO* info, int row) {
  // Holds every condition once, in order of priority and not by number. If 48 passes only the
  // first member and 20 only the second, 48 leaves the first, and 20 would then empty the set and
  // is ignored. The other way round the second member would win, so reordering this list changes
  // targets.
  static const int kOrder[50] = {48, 20, 21, 1,  2,  46, 47, 49, 0,  3,  5,  6,  7,  8,  45, 44, 9,
                                 10, 11, 12, 22, 23, 24, 25, 4,  26, 27, 28, 29, 30, 31, 32, 33, 34,
                                 35, 36, 37, 38, 39, 40, 41, 42, 43, 13, 14, 15, 16, 17, 18, 19};
  for (int c : kOrder) {
    if (BtlAIDat_CheckAITgtConditionAttr(row, c) != 0) applyCondition(c, set, info);
  }
}

void BtlAITgtFunc_PickRandom(BtlAITgtSet* set) {
  // Needed for the loop below, which would not end without a marked slot. It also means that an
  // empty set uses no random number, while a set with a single candidate still does.
  if (empty(*set)) return;
  const int r = SynRnd_GetRand(4);
  // Walks up from the drawn slot, wrapping after 3, to the next candidate. The chances are
  // therefore uneven when there are gaps: with slots 0 and 3 marked, draws of 1, 2 and 3 all give
  // slot 3 and only 0 gives slot 0.
  int keep = r;
  while (set->c[keep & 3] == 0) ++keep;
  BtlAITgtSet one{};
  one.c[keep & 3] = 1;
  *set = one;
}

// The sum is a count because marks are 0 or 1; code that writes a mark must keep to that.
int BtlAITgtFunc_Count(const BtlAITgtSet& set) { return set.c[0] + set.c[1] + set.c[2] + set.c[3]; }

// Gives the lowest marked slot. An empty set also gives 0, which the caller can't tell from a real
// choice of slot 0.
int BtlAITgtFunc_GetSlot(const BtlAITgtSet& set) {
  for (int i = 0; i < 4; ++i) {
    if (set.c[i] != 0) return i;
  }
  return 0;
}

// An unlisted kind reads as 0 for everybody, so a scan by such a kind ends in a tie and leaves the
// set alone.
int BtlAITgtFunc_GetPrm(BTLMNS* m, int kind) {
  switch (kind) {
    case 0: return BtlMns_GetPrmHp(m);
    case 1: return BtlMns_GetPrmMp(m);
    case 2: return BtlMns_GetPrmHpMax(m, true, true);
    case 3: return BtlMns_GetPrmMpMax(m, true, true);
    case 4: return BtlMns_GetPrmAttack(m, true);
    case 5: return BtlMns_GetPrmDefense(m, true);
    case 6: return BtlMns_GetPrmQuick(m, true);
    case 7: return BtlMns_GetPrmWise(m, true);
    case 8: return lv(m, 8);
    // Boosted attack: the damage rules' status boost is not built yet, so the plain attack.
    case 10: return BtlMns_GetPrmAttack(m, true);
    default: return 0;
  }
}

void BtlAITgtFunc_KeepPrmMax(BtlAITgtSet* set, BTLMNS* prty, int kind) {
  keepHighest(set, prty, 0, [kind](BTLMNS* m) { return BtlAITgtFunc_GetPrm(m, kind); });
}
void BtlAITgtFunc_KeepPrmMin(BtlAITgtSet* set, BTLMNS* prty, int kind) {
  keepLowest(set, prty, 9999, [kind](BTLMNS* m) { return BtlAITgtFunc_GetPrm(m, kind); });
}
// The first parameter weighs double, so the member that leads in it need not win: 100 and 50 make
// 250, but 90 and 80 make 260.
void BtlAITgtFunc_KeepPrm2Max(BtlAITgtSet* set, BTLMNS* prty, int a, int b) {
  keepHighest(set, prty, 0, [a, b](BTLMNS* m) { return 2 * BtlAITgtFunc_GetPrm(m, a) + BtlAITgtFunc_GetPrm(m, b); });
}
void BtlAITgtFunc_KeepPrm2Min(BtlAITgtSet* set, BTLMNS* prty, int a, int b) {
  keepLowest(set, prty, 9999, [a, b](BTLMNS* m) { return 2 * BtlAITgtFunc_GetPrm(m, a) + BtlAITgtFunc_GetPrm(m, b); });
}
// The floor is negative because the difference often is. With -150 and -300 the first is kept,
// while a floor of 0 would let neither qualify and leave both in.
void BtlAITgtFunc_KeepPrmOverDefMax(BtlAITgtSet* set, BTLMNS* prty, int kind) {
  keepHighest(set, prty, -9999, [kind](BTLMNS* m) { return BtlAITgtFunc_GetPrm(m, kind) - BtlAITgtFunc_GetPrm(m, 5); });
}
// A value of high other than 0 or 1 leaves the set untouched.
void BtlAITgtFunc_KeepPrmSum(BtlAITgtSet* set, BTLMNS* prty, int high) {
  auto sum = [](BTLMNS* m) {
    return BtlAITgtFunc_GetPrm(m, 4) + BtlAITgtFunc_GetPrm(m, 5) + BtlAITgtFunc_GetPrm(m, 6) + BtlAITgtFunc_GetPrm(m, 7);
  };
  if (high == 1) {
    keepHighest(set, prty, 0, sum);
  } else if (high == 0) {
    keepLowest(set, prty, 9999, sum);
  }
}
// Whole percentages, so close rates tie: 59 of 200 and 58 of 199 both give 29. A maximum of 0
// counts as rate 0 and so as the lowest, which also avoids dividing by zero.
void BtlAITgtFunc_KeepHpRateMin(BtlAITgtSet* set, BTLMNS* prty) {
  keepLowest(set, prty, 100, [](BTLMNS* m) {
    const int max = BtlAITgtFunc_GetPrm(m, 2);
    return max == 0 ? 0 : BtlAITgtFunc_GetPrm(m, 0) * 100 / max;
  });
}
void BtlAITgtFunc_KeepMpRateMin(BtlAITgtSet* set, BTLMNS* prty) {
  keepLowest(set, prty, 100, [](BTLMNS* m) {
    const int max = BtlAITgtFunc_GetPrm(m, 3);
    // Unlike the HP rate, a maximum of 0 counts as full here, so a member that can't hold MP is
    // not preferred as the one lacking it.
    return max == 0 ? 100 : BtlAITgtFunc_GetPrm(m, 1) * 100 / max;
  });
}
void BtlAITgtFunc_KeepTensionMax(BtlAITgtSet* set, BTLMNS* prty) {
  keepHighest(set, prty, 0, [](BTLMNS* m) { return lv(m, 8); });
}
// Kind 0 means the action has no tolerance kind, and the set is left for the next scan. The
// ceiling is 7: if every candidate is above it, nothing changes.
void BtlAITgtFunc_KeepTolerMin(BtlAITgtSet* set, BTLMNS* prty, int kind) {
  if (kind == 0) return;
  keepLowest(set, prty, 7, [kind](BTLMNS* m) { return static_cast<int>(toler(m, kind)); });
}
// The lower of the two tolerances weighs double, so one weak spot beats an even pair with the same
// sum: 2 and 6 give 10, 4 and 4 give 12.
void BtlAITgtFunc_KeepTolerPairMin(BtlAITgtSet* set, BTLMNS* prty) {
  keepLowest(set, prty, 9999, [](BTLMNS* m) {
    const int a = static_cast<int>(toler(m, 10));
    const int b = static_cast<int>(toler(m, 11));
    return std::max(a, b) + 2 * std::min(a, b);
  });
}
void BtlAITgtFunc_KeepGoldMax(BtlAITgtSet* set, BTLMNS* prty) {
  keepHighest(set, prty, 0, [](BTLMNS* m) { return m->info != nullptr ? m->info->gold + m->info->gold_extra : 0; });
}
// Searches by hand because a rarity of 0, also used for a member without info, must not win as the
// lowest. Of 0, 3 and 5 only the 3 stays. If no candidate has a positive rarity, extreme remains
// 99 and members at 0 do not match it, so the set is unchanged.
void BtlAITgtFunc_KeepDropRateMin(BtlAITgtSet* set, BTLMNS* prty) {
  auto rate = [](const BTLMNS* m) { return m->info != nullptr ? static_cast<int>(m->info->drop[0].rarity) : 0; };
  int extreme = 99;
  for (int i = 0; i < 4; ++i) {
    if (set->c[i] != 0 && rate(&prty[i]) > 0) extreme = std::min(extreme, rate(&prty[i]));
  }
  keepIf(set, prty, [&](const BTLMNS* m) { return rate(m) == extreme; });
}
// A member whose action list is empty is kept as if it had the action.
void BtlAITgtFunc_KeepHasAct(BtlAITgtSet* set, BTLMNS* prty, int act) {
  keepIf(set, prty, [act](const BTLMNS* m) { return listCount(m) == 0 || listHas(m, [act](int a) { return a == act; }); });
}
void BtlAITgtFunc_KeepBaseFlag1(BtlAITgtSet* set, BTLMNS* prty) {
  keepIf(set, prty, [](const BTLMNS* m) {
    // The range check must come before the table lookup, as the action set can hold numbers that
    // have no base info. A monster with no actions fails here, unlike in BtlAITgtFunc_KeepActAttr.
    return setHas(m, [](int a) { return a < kAIActNum && (BtlAIDat_GetAIBaseInfo(a)->flag & 0x01) != 0; });
  });
}
void BtlAITgtFunc_KeepActAttr(BtlAITgtSet* set, BTLMNS* prty, uint32_t bits) {
  keepIf(set, prty, [bits](const BTLMNS* m) {
    return actionCount(m) == 0 || setHas(m, [bits](int a) { return Action_CheckActAttr(a, bits) != 0; });
  });
}
void BtlAITgtFunc_KeepSameSize(BtlAITgtSet* set, const BTLMNS* actor, BTLMNS* prty) {
  const int size = BtlMns_GetMonsterDataSize(actor);
  keepIf(set, prty, [size](const BTLMNS* m) { return BtlMns_GetMonsterDataSize(m) == size; });
}
// Measures how far the actor's and the member's status 8 levels together are from 4: with 1 for
// the actor, a member at 3 (distance 0) beats one at 2 (distance 1). The actor, if marked, takes
// part in finding the minimum but not in the final test. If it alone is nearest, nobody passes and
// the set stays as it was.
void BtlAITgtFunc_KeepTensionNear4(BtlAITgtSet* set, const BTLMNS* actor, BTLMNS* prty) {
  const int own = lv(actor, 8);
  auto d = [own](const BTLMNS* m) { return std::abs(own + lv(m, 8) - 4); };
  int extreme = 99;
  for (int i = 0; i < 4; ++i) {
    if (set->c[i] != 0) extreme = std::min(extreme, d(&prty[i]));
  }
  keepIf(set, prty, [&](const BTLMNS* m) { return d(m) == extreme && m->slot != actor->slot; });
}
void BtlAITgtFunc_KeepTensionSumMax4(BtlAITgtSet* set, const BTLMNS* actor, BTLMNS* prty) {
  const int own = lv(actor, 8);
  keepIf(set, prty, [&](const BTLMNS* m) { return own + lv(m, 8) <= 4 && m->slot != actor->slot; });
}
// Members with no chosen action yet are kept, since chosenAct gives -1 for them.
void BtlAITgtFunc_DropChosenAct(BtlAITgtSet* set, BTLMNS* prty, int act) {
  keepIf(set, prty, [act](const BTLMNS* m) { return chosenAct(m) != act; });
}
// The range check keeps sts inside the level array. Status 24 is followed by the same test on 88,
// as a second filter with its own non-empty rule.
void BtlAITgtFunc_FilterStsBelow(BtlAITgtSet* set, BTLMNS* prty, int sts, int bound) {
  if (sts < 0 || sts >= kBtlStsNum) return;
  below(set, prty, sts, bound);
  if (sts == 24) below(set, prty, 88, bound);
}

// --- scans that need the damage rules ---
// Until the damage rules land these keep every candidate: the estimate answers no damage,
// nobody counts as killable and no metal monster is singled out.
int BtlAITgtFunc_GetActDamage(BTLMNS* /*actor*/, BTLMNS* /*target*/, int /*act*/, int /*mode*/) { return 0; }
void BtlAITgtFunc_KeepLeastHpLeft(BtlAITgtSet* /*set*/, BTLMNS* /*actor*/, BTLMNS* /*prty*/, int /*act*/, int /*alike*/,
                                  uint8_t* kill) {
  if (kill != nullptr) *kill = 0;
}
void BtlAITgtFunc_KeepMostHpLeft(BtlAITgtSet* /*set*/, BTLMNS* /*actor*/, BTLMNS* /*prty*/, int /*act*/) {}
void BtlAITgtFunc_KeepHpDefLeftMax(BtlAITgtSet* /*set*/, BTLMNS* /*actor*/, BTLMNS* /*prty*/, int /*act*/) {}
int BtlAITgtFunc_KeepKillable(BtlAITgtSet* /*set*/, BTLMNS* /*actor*/, BTLMNS* /*prty*/, int /*act*/) { return 0; }
void BtlAITgtFunc_KeepLeastMpLeft(BtlAITgtSet* /*set*/, BTLMNS* /*actor*/, BTLMNS* /*prty*/, int /*act*/) {}
void BtlAITgtFunc_KeepMostActAttr(BtlAITgtSet* /*set*/, BTLMNS* /*prty*/, uint32_t /*bits*/) {}
void BtlAITgtFunc_KeepTypeMatch(BtlAITgtSet* /*set*/, BTLMNS* /*prty*/, int /*act*/) {}
void BtlAITgtFunc_KeepMetal(BtlAITgtSet* /*set*/, BTLMNS* /*prty*/) {}
int BtlAITgtFunc_DropMetal(BtlAITgtSet* set, BTLMNS* /*actor*/, BTLMNS* /*prty*/) { return BtlAITgtFunc_Count(*set); }

// --- the 256 entries ---
namespace {

// These numbers answer slot 0 at once, with no filtering and no random draw. Without this check
// they would reach the default case and pick a random candidate.
bool isEmptyEntry(int no) {
  if (no <= 8 || no >= 198) return true;
  if (no >= 149 && no <= 163) return true;
  switch (no) {
    case 106: case 116: case 119: case 124: case 125: case 126: case 133: case 135: case 136: case 137: case 143:
    case 192: case 193:
      return true;
    default:
      return false;
  }
}

// Without a row it gives 0, which BtlAITgtFunc_KeepTolerMin takes as nothing to compare.
int firstToler(int act) {
  const ACTTBL* row = Action_GetActInfo(act);
  return row != nullptr ? row->toler : 0;
}

int finish(BtlAITgtSet* set) {
  BtlAITgtFunc_PickRandom(set);
  return BtlAITgtFunc_GetSlot(*set);
}

int runEntry(int no, BTLAI_TGT_INFO* info) {
  if (isEmptyEntry(no)) return 0;
  BTLMNS* actor = info->mns;
  // Entry 9 targets the actor's own slot and never looks at the party.
  if (no == 9) return actor != nullptr ? actor->slot : 0;
  if (no >= 138 && no <= 141) {
    // Armed with a category-4 item the monster aims at nothing.
    if (actor != nullptr && Item_GetCategory1(actor->prm.equip_info.item_id) == 4) return 0;
    // Runs the listed entry under its own number, so the conditions come from row 144, 12, 13 or
    // 14 and not from rows 138 to 141. None of those four leads back here, so the recursion is one
    // level deep.
    static const int kSame[4] = {144, 12, 13, 14};
    return runEntry(kSame[no - 138], info);
  }
  BTLMNS* p = info->tgt_prty;
  const int act = info->act_no;
  const BtlAITgtStart start = no == 81 ? BtlAITgtStart::kAll : no == 26 || no == 27 ? BtlAITgtStart::kFallen
                                                                                    : BtlAITgtStart::kExisting;
  BtlAITgtSet s = BtlAITgtFunc_StartSet(p, start);
  // These three skip conditions and scans: 10 and 11 draw among the present members, 81 among all
  // four slots.
  if (no == 10 || no == 11 || no == 81) return finish(&s);
  // Comes before the row's conditions and so outranks them if they disagree.
  if (no >= 177 && no <= 179) keepIf(&s, p, [](const BTLMNS* m) { return lv(m, 28) <= 0; });
  BtlAITgtFunc_FilterCondition(&s, info, no);

  // The helpers below capture s by reference and each narrows it further, so their order within a
  // case is the order of preference.
  auto tol = [&] { BtlAITgtFunc_KeepTolerMin(&s, p, firstToler(act)); };
  auto tension = [&] { BtlAITgtFunc_KeepTensionMax(&s, p); };
  auto max = [&](int k) { BtlAITgtFunc_KeepPrmMax(&s, p, k); };
  auto min = [&](int k) { BtlAITgtFunc_KeepPrmMin(&s, p, k); };
  auto max2 = [&](int a, int b) { BtlAITgtFunc_KeepPrm2Max(&s, p, a, b); };
  auto min2 = [&](int a, int b) { BtlAITgtFunc_KeepPrm2Min(&s, p, a, b); };
  auto leastHp = [&](int alike) { BtlAITgtFunc_KeepLeastHpLeft(&s, actor, p, act, alike, nullptr); };
  auto mostHp = [&] { BtlAITgtFunc_KeepMostHpLeft(&s, actor, p, act); };
  auto stsOn = [&](int sts) { keepIf(&s, p, [sts](const BTLMNS* m) { return lv(m, sts) > 0; }); };
  auto stsOff = [&](int sts) { keepIf(&s, p, [sts](const BTLMNS* m) { return lv(m, sts) <= 0; }); };
  // Without an actor everybody passes.
  auto notOwnSlot = [&] { keepIf(&s, p, [actor](const BTLMNS* m) { return actor == nullptr || m->slot != actor->slot; }); };
  // The lowest HP rate decides first. Having action 55, then action 54, then a flagged action only
  // separates members whose rates tie.
  auto healers = [&] {
    BtlAITgtFunc_KeepHpRateMin(&s, p);
    BtlAITgtFunc_KeepHasAct(&s, p, 55);
    BtlAITgtFunc_KeepHasAct(&s, p, 54);
    BtlAITgtFunc_KeepBaseFlag1(&s, p);
  };
  // The metal monsters dropped come back when the scan after them leaves a choice.
  auto dropMetalThen = [&](auto scan) {
    const BtlAITgtSet before = s;
    BtlAITgtFunc_DropMetal(&s, actor, p);
    // This copy must be taken before the scan. Compared with a later state, members the scan
    // itself rejected would look like dropped metal ones and be put back.
    const BtlAITgtSet after = s;
    scan();
    if (BtlAITgtFunc_Count(s) >= 2) {
      for (int i = 0; i < 4; ++i) {
        if (before.c[i] != 0 && after.c[i] == 0) s.c[i] = 1;
      }
    }
  };
  auto killFirst = [&] {
    if (BtlAITgtFunc_KeepKillable(&s, actor, p, act) == 0) tol();
    tension();
  };
  auto leastHpOrToler = [&] {
    const BtlAITgtSet saved = s;
    uint8_t kill = 0;
    BtlAITgtFunc_KeepLeastHpLeft(&s, actor, p, act, 1, &kill);
    if (kill == 0) {
      // Undoes the narrowing of the scan, so that tolerance is compared over all the candidates it
      // started with.
      s = saved;
      tol();
    }
    tension();
  };

  // The first scan decides and later ones only break ties. After max2(0, 4), for example, HP 100
  // with attack 50 and HP 90 with attack 70 both score 250, and max(4) then takes the second.
  // Entries that share a case can still choose differently, because the set was already filtered
  // by each entry's own row.
  switch (no) {
    case 12: leastHp(0); break;
    case 13: case 15: case 68: case 146: case 185: leastHp(1); max(2); break;
    case 14: case 69: case 80: case 147: case 186: leastHp(1); max2(2, 4); max(4); break;
    case 16: leastHp(1); max2(2, 5); max(5); break;
    case 17: tol(); max(0); break;
    case 18: case 56: case 109: tol(); tension(); max(0); break;
    case 19: case 57: case 111: tol(); tension(); max2(0, 4); max(4); break;
    case 20: case 177: healers(); break;
    case 21: healers(); dropMetalThen([&] { min(2); }); break;
    case 22: healers(); dropMetalThen([&] { min2(0, 5); }); break;
    case 23: notOwnSlot(); BtlAITgtFunc_KeepMpRateMin(&s, p); break;
    case 24: notOwnSlot(); BtlAITgtFunc_KeepMpRateMin(&s, p); max(3); break;
    case 25:
      notOwnSlot();
      // The amount of missing MP comes before the rate: 50 of 200 lacks 150 and beats 10 of 100,
      // which lacks 90 although its rate is lower.
      keepHighest(&s, p, 0, [](BTLMNS* m) { return BtlAITgtFunc_GetPrm(m, 3) - BtlAITgtFunc_GetPrm(m, 1); });
      BtlAITgtFunc_KeepMpRateMin(&s, p);
      break;
    case 26: case 134: case 144: break;
    case 27: {
      max2(2, 4);
      const BtlAITgtSet saved = s;
      BtlAITgtFunc_KeepMetal(&s, p);
      max(4);
      if (BtlAITgtFunc_Count(s) >= 2) {
        s = saved;
        max(4);
      }
      break;
    }
    case 28: stsOn(6); break;
    // Level 2 or more is a preference: with levels 1 and 3 only the 3 stays, with 1 and 1 both do.
    // The HP rate then goes before plain HP, so 100 of 1000 is chosen over 50 of 100.
    case 29: stsOn(6); keepIf(&s, p, [](const BTLMNS* m) { return lv(m, 6) >= 2; }); BtlAITgtFunc_KeepHpRateMin(&s, p); min(0); break;
    // Same filters as entry 29 with the last two scans swapped, so here 50 of 100 is chosen over
    // 100 of 1000.
    case 30: stsOn(6); keepIf(&s, p, [](const BTLMNS* m) { return lv(m, 6) >= 2; }); min(0); BtlAITgtFunc_KeepHpRateMin(&s, p); break;
    case 31: case 32: case 127: case 128: max(4); break;
    case 33: case 129: max2(4, 6); max(6); break;
    case 34: case 35: tol(); max(10); break;
    case 36: tol(); max2(10, 6); max(6); break;
    case 37: case 38: min(5); break;
    case 39: min2(5, 0); min(0); break;
    case 40: case 41: case 76: tol(); max(5); break;
    case 42: tol(); max2(5, 0); max(0); break;
    case 43: min(6); break;
    case 44: case 45: min(6); max(4); break;
    case 46: case 47: case 98: tol(); max(6); break;
    case 48: case 99: tol(); max2(6, 4); max(4); break;
    case 49: case 50: min(7); max(1); break;
    case 51: min(7); max2(1, 6); break;
    case 52: case 53: case 100: tol(); max(7); break;
    case 54: case 101: tol(); max2(7, 1); max(1); break;
    case 55: tol(); break;
    case 58: case 59: case 104: case 112: tol(); max(1); break;
    case 60: case 113: tol(); BtlAITgtFunc_KeepLeastMpLeft(&s, actor, p, act); break;
    case 61: case 62: case 63: tol(); max2(1, 7); max(7); break;
    case 64: case 94: case 96: case 107: case 114: tol(); max(4); break;
    case 65: case 95: case 115: tol(); max(4); min(0); break;
    case 66: BtlAITgtFunc_KeepTolerPairMin(&s, p); break;
    case 67:
      BtlAITgtFunc_KeepTolerPairMin(&s, p);
      // Breaks ties in the pair score by the higher tolerance. Pairs 2 and 6 and 3 and 4 both
      // score 10, and the second stays because 4 is less than 6.
      keepLowest(&s, p, 9999, [](BTLMNS* m) { return static_cast<int>(std::max(toler(m, 10), toler(m, 11))); });
      min(0);
      break;
    case 70: case 71: BtlAITgtFunc_KeepMetal(&s, p); leastHp(0); break;
    case 72: BtlAITgtFunc_KeepMetal(&s, p); leastHp(0); max(2); break;
    case 73: BtlAITgtFunc_KeepTypeMatch(&s, p, act); leastHp(0); break;
    case 74: BtlAITgtFunc_KeepTypeMatch(&s, p, act); leastHp(1); max(2); break;
    case 75: BtlAITgtFunc_KeepTypeMatch(&s, p, act); leastHp(1); max2(2, 4); max(4); break;
    case 77: case 89: case 91: case 197: tol(); BtlAITgtFunc_KeepHpDefLeftMax(&s, actor, p, act); max(0); break;
    case 78: leastHpOrToler(); max(0); break;
    case 79: leastHpOrToler(); max2(0, 4); max(4); break;
    case 82: case 92: case 173: killFirst(); max(0); break;
    case 83: case 93: case 174: killFirst(); max2(0, 4); max(4); break;
    case 84: mostHp(); break;
    case 85: case 86: BtlAITgtFunc_KeepGoldMax(&s, p); mostHp(); break;
    case 87: case 88: case 90: tol(); mostHp(); break;
    case 97: case 108: tol(); max2(4, 6); max(6); break;
    // Two preferences in turn: members with both statuses win, and if nobody has 25, status 35
    // still narrows the set alone.
    case 102: case 122: stsOn(25); stsOn(35); tol(); max(1); break;
    case 103: case 123: stsOn(25); stsOn(35); tol(); max2(1, 6); max(6); break;
    case 105: tol(); max2(1, 0); max(0); break;
    case 110: tol(); tension(); max2(0, 4); break;
    case 117: tol(); BtlAITgtFunc_KeepPrmSum(&s, p, 1); max(4); break;
    case 118:
      tol();
      keepHighest(&s, p, 0, [](BTLMNS* m) {
        return 2 * BtlAITgtFunc_GetPrm(m, 0) + BtlAITgtFunc_GetPrm(m, 4) + BtlAITgtFunc_GetPrm(m, 5) +
               BtlAITgtFunc_GetPrm(m, 6) + BtlAITgtFunc_GetPrm(m, 7);
      });
      max(4);
      break;
    case 120: tol(); tension(); max(5); break;
    case 121: tol(); tension(); max2(0, 5); max(5); break;
    case 130: tol(); BtlAITgtFunc_KeepMostActAttr(&s, p, 0x800000); break;
    case 131: tol(); BtlAITgtFunc_KeepMostActAttr(&s, p, 0x800000); max2(1, 7); max(7); break;
    case 132:
      // HP weighs 30 instead of 2 for a metal monster, so its few HP do not make it look weak: HP
      // 10 with defense 250 scores 550, while an ordinary member with HP 100 and defense 150
      // scores 350 and is kept.
      keepLowest(&s, p, 9999, [](BTLMNS* m) {
        return BtlAITgtFunc_GetPrm(m, 0) * (FeatBtl_CheckMetalAI(m) ? 30 : 2) + BtlAITgtFunc_GetPrm(m, 5);
      });
      BtlAITgtFunc_KeepHpRateMin(&s, p);
      BtlAITgtFunc_DropMetal(&s, actor, p);
      break;
    case 142: case 148: BtlAITgtFunc_KeepDropRateMin(&s, p); mostHp(); break;
    case 145: leastHp(1); break;
    case 164: tol(); BtlAITgtFunc_KeepMostActAttr(&s, p, 0x400000); break;
    case 165: tol(); BtlAITgtFunc_KeepMostActAttr(&s, p, 0x400000); max2(1, 7); max(7); break;
    case 166: BtlAITgtFunc_KeepTensionNear4(&s, actor, p); break;
    // The second scan settles equal distances in favour of staying within 4. If the actor has 3,
    // members at 0 and 2 are both one away, and only the one at 0 remains, as 3 + 2 exceeds 4.
    case 167: case 168: BtlAITgtFunc_KeepTensionNear4(&s, actor, p); BtlAITgtFunc_KeepTensionSumMax4(&s, actor, p); break;
    case 169: case 187: BtlAITgtFunc_KeepSameSize(&s, actor, p); max(0); break;
    case 170: BtlAITgtFunc_KeepSameSize(&s, actor, p); max2(0, 4); break;
    case 171: stsOff(40); max(4); break;
    case 172: stsOff(40); max(4); max(0); break;
    case 175: BtlAITgtFunc_KeepHasAct(&s, p, 218); max(5); break;
    case 176: BtlAITgtFunc_KeepHasAct(&s, p, 218); max(5); max(0); max(7); break;
    case 178: healers(); if (BtlAITgtFunc_DropMetal(&s, actor, p) != 0) min(2); break;
    case 179: healers(); if (BtlAITgtFunc_DropMetal(&s, actor, p) != 0) min2(2, 5); break;
    case 180: case 181: case 182: case 183: case 184: tol(); max(8); break;
    case 188: BtlAITgtFunc_KeepSameSize(&s, actor, p); max2(0, 4); max(4); break;
    case 189: case 190: BtlAITgtFunc_KeepPrmSum(&s, p, 0); max(1); break;
    case 191: BtlAITgtFunc_KeepPrmSum(&s, p, 0); max2(1, 6); break;
    case 194: BtlAITgtFunc_KeepPrmOverDefMax(&s, p, 0); break;
    case 195: BtlAITgtFunc_KeepPrmOverDefMax(&s, p, 1); break;
    case 196: max(0); break;
    default: break;
  }
  return finish(&s);
}

// Makes the entry number part of the type, so that each table slot is a plain function taking only
// the info.
template <int N>
int entry(BTLAI_TGT_INFO* info) {
  return runEntry(N, info);
}

// Expands the sequence 0, 1, 2 and so on into one function per number, so a table index equals its
// entry number.
template <int... N>
constexpr std::array<BtlAITgtFunc, sizeof...(N)> makeTable(std::integer_sequence<int, N...>) {
  return {&entry<N>...};
}

const std::array<BtlAITgtFunc, kBtlAITgtFuncNum> kTgtFuncTbl = makeTable(std::make_integer_sequence<int, kBtlAITgtFuncNum>{});

}  // namespace

BtlAITgtFunc BtlAITgtFunc_GetFunc(unsigned short no) {
  // no is unsigned, so this one comparison covers every index outside the table.
  if (no >= kBtlAITgtFuncNum) return slotZero;
  return kTgtFuncTbl[no];
}
