/*
 * Fills slots of the AI condition table with small yes/no tests about the two sides of a battle,
 * such as the statuses they are under, how far parameters are raised or lowered, which actions
 * members know and how tolerant they are. The fill function stores one lambda per slot; a stored
 * lambda receives the info record of the candidate action, scans the acting or the opposing side
 * through the helpers here, and answers 1 or 0. The tests write nothing to the battle state and do
 * not depend on one another, so the order of assignment is free, but the slot number is what ties
 * a test to its meaning.
 */
#include <initializer_list>

#include "Battle/Action.h"
#include "Battle/BtlAIFuncFill.h"
#include "Battle/BtlAIFuncScan.h"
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

using namespace BtlAIScan;

namespace {

using Info = BTLAI_FUNC_INFO;

// This and the next two share one signature so that they can be passed as the prm argument of
// topped, bottomed and allBottomed. The table pairs def with status 2, agi with 3 and wis with 4;
// a mismatched pair would compile and test unrelated things.
int def(const BTLMNS* m) { return BtlMns_GetPrmDefense(m, true); }
int agi(const BTLMNS* m) { return BtlMns_GetPrmQuick(m, true); }
int wis(const BTLMNS* m) { return BtlMns_GetPrmWise(m, true); }

template <class Test>
bool none(BTLMNS* prty, Test test) {
  // One passing member is enough to make this false. With a two-part test such as "not under
  // status 16 and has the attribute", the answer is therefore true both when nobody has the
  // attribute and when everybody who has it is already under the status.
  return !some(prty, test);
}

// Tests for a nonzero level, so a negative level counts as well, unlike the lv(m, s) > 0 tests in
// the table. One status of the list is enough, and an empty list gives false.
bool anySet(const BTLMNS* m, std::initializer_list<int> sts) {
  for (int s : sts) {
    if (set(m, s)) return true;
  }
  return false;
}

bool attr(const BTLMNS* m, uint32_t bits) { return BtlAIFunc_HasActAttr(m, bits); }

// Free to act on its own: able to act and neither under status 30 nor status 11.
bool freeToAct(const BTLMNS* m) { return BtlMns_CheckAction(m) && !set(m, 30) && !set(m, 11); }

// The truncated average tolerance of one kind over the present members that pass the filter;
// false when none passes.
template <class Filter>
bool tolerAbove4(BTLMNS* prty, int kind, Filter filter) {
  int sum = 0;
  int n = 0;
  for (int k = 0; k < 4; ++k) {
    const BTLMNS* m = &prty[k];
    // Presence is tested before the filter, so a filter never reads the data of an empty slot.
    // Skipped members count neither in the sum nor in the divisor.
    if (!BtlMns_CheckExsit(m) || !filter(m)) continue;
    sum += BtlMns_GetToler(m, kind);
    ++n;
  }
  // The n > 0 test must stay first, as it keeps the division from running with zero. Because the
  // quotient is truncated, the average has to reach 5: tolerances 5, 5 and 4 give 14 / 3 = 4 and
  // fail, while 5, 5 and 5 pass.
  return n > 0 && sum / n > 4;
}

// A parameter at its top (above 998 or raised by its status) somewhere on the side.
bool topped(BTLMNS* prty, int (*prm)(const BTLMNS*), int sts) {
  // The two halves are separate questions about the side: one member may have the value of 999 or
  // more while another one carries the status.
  return some(prty, [prm](BTLMNS* m) { return prm(m) > 998; }) || BtlAIFunc_CheckPrtyStsAny(prty, sts, 1, 0);
}

// The loose counterpart of allBottomed: one member with a value of 0 or 1 is enough, and so is one
// whose level is merely -1.
bool bottomed(BTLMNS* prty, int (*prm)(const BTLMNS*), int sts) {
  return some(prty, [prm](BTLMNS* m) { return prm(m) < 2; }) || some(prty, [sts](BTLMNS* m) { return lv(m, sts) < 0; });
}

bool allBottomed(BTLMNS* prty, int (*prm)(const BTLMNS*), int sts) {
  // Each member has to meet one of the two limits, though not the same one. The level must be
  // exactly -2, so a member at level -1 whose value is still 2 or more makes the result false.
  return every(prty, [prm, sts](BTLMNS* m) { return prm(m) < 2 || lv(m, sts) == -2; });
}

// The tolerance kind that the candidate action is checked against, read from its row. The row is
// dereferenced without a test, so act_no must be a number that has one.
int firstToler(const Info* i) { return Action_GetActInfo(i->act_no)->toler; }

// A status the opposing member could be rid of by a cure: marked curable, set, not fixed for
// the battle, not one its traits keep on it, and of a group the cure reaches.
bool removable(const BTLMNS* m, int j) {
  const BTLSTSTBL* row = BtlDat_GetStatusInfo(j);
  // The row pointer has to be tested before its flags are read. A negative level also passes set
  // here; the group test at the end decides whether it counts.
  if (row == nullptr || (row->sts_flag & 0x4) == 0 || !set(m, j)) return false;
  if (static_cast<uint8_t>(m->sts.turn[j]) == kBtlStsTurnFixed) return false;
  // Trait 45 holds status 31 on its bearer and trait 44 holds status 24, so a cure aimed at either
  // would be wasted on such a member.
  if ((j == 31 && hasTrait(m, 45)) || (j == 24 && hasTrait(m, 44))) return false;
  // Group 0 counts at any nonzero level, group 2 only while the level is positive, and every other
  // group is refused. A group 2 status at level -1 is thus not removable, while one at level 1 is.
  return row->cond_group == 0 || (row->cond_group == 2 && lv(m, j) > 0);
}

bool hasRemovable(const BTLMNS* m) {
  for (int j = 0; j < kBtlStsNum; ++j) {
    if (removable(m, j)) return true;
  }
  return false;
}

// The HP status 6 is expected to take from a member each turn.
int poisonLoss(BTLMNS* m) {
  // The loss is a share of maximum HP, not of current HP, and the added constants round it up.
  // With 100 maximum HP, levels 1 to 4 give 7, 13, 17 and 25.
  const int h = hpMax(m);
  switch (lv(m, 6)) {
    case 0: return 0;
    case 1: return (h + 15) / 16;
    case 2: return (h + 7) / 8;
    case 3: return (h + 5) / 6;
    case 4: return (h + 3) / 4;
    // Any level outside 0 to 4, a negative one included, is counted as losing the whole maximum
    // HP.
    default: return h;
  }
}

int meanToler(const BTLMNS* m) {
  int sum = 0;
  // Kind 0 is left out, so 30 values are summed and the divisor matches. The result is truncated:
  // a sum of 119 gives 3.
  for (int k = 1; k <= 30; ++k) sum += BtlMns_GetToler(m, k);
  return sum / 30;
}

// A member with a weak spot for the candidate that knows a blockable action of the given kind.
bool weakWithAction(const Info* i, int blockSts, uint32_t bits, int flags) {
  // Looked up once, before the scan, since the kind depends on the candidate action and not on the
  // member.
  const int kind = firstToler(i);
  return some(i->opp_prty, [=](BTLMNS* m) {
    // Weak means a tolerance of 0 or 1. The attribute and the flag must belong to the same action,
    // not to two different ones, and any one bit of flags is enough. aiFlag gives 0 for numbers
    // outside its table, so such actions never match.
    return !set(m, blockSts) && BtlMns_GetToler(m, kind) < 2 &&
           knows(m, [=](int a) { return Action_CheckActAttr(a, bits) != 0 && (aiFlag(a) & flags) != 0; });
  });
}

}  // namespace

// The stored lambdas capture nothing; everything they need comes through the info pointer at call
// time. Slot numbers have gaps, and the skipped slots are left untouched here.
void BtlAIFunc_FillStatus(BtlAIActFuncTable& t) {
  // --- opposing statuses ---
  t[128] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 18) > 0; })}; };
  t[129] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 17) > 0; })}; };
  t[130] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 23) > 0; })}; };
  t[131] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 9) > 0; })}; };
  t[132] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 10) > 0; })}; };
  t[133] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return anySet(m, {9, 10}); })}; };
  t[134] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 11) > 0; })}; };
  // Members may satisfy this with different statuses of the list, for example one under 13 and
  // another under 32.
  t[135] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return anySet(m, {13, 14, 15, 32}); })}; };
  t[136] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 12) > 0; })}; };
  t[137] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return anySet(m, {12, 13, 14, 15, 32}); })}; };
  t[138] = [](Info* i) { return int{none(i->opp_prty, [](BTLMNS* m) { return freeToAct(m); })}; };
  // This slot and the next look at the acting side, unlike their neighbours.
  t[139] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAny(i->prty, 1, 1, 0)}; };
  t[140] = [](Info* i) { return int{count(i->prty, [](BTLMNS* m) { return lv(m, 1) > 0; }) >= 2}; };
  t[141] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 6) == 4; })}; };
  t[142] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 6) > 0; })}; };
  t[143] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return anySet(m, {19, 20, 21}); })}; };
  t[144] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAll(i->opp_prty, 22, 1, 0)}; };
  t[145] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 22) < 0; })}; };
  t[146] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 42) > 0; })}; };
  t[147] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAll(i->opp_prty, 5, 1, 0)}; };
  t[148] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAny(i->opp_prty, 1, 1, 0)}; };
  t[149] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return lv(m, 1) < 0; })}; };

  // --- parameter limits ---
  t[150] = [](Info* i) { return int{topped(i->opp_prty, def, 2)}; };
  t[151] = [](Info* i) { return int{bottomed(i->opp_prty, def, 2)}; };
  t[152] = [](Info* i) { return int{topped(i->opp_prty, agi, 3)}; };
  t[153] = [](Info* i) { return int{bottomed(i->opp_prty, agi, 3)}; };
  t[154] = [](Info* i) { return int{topped(i->opp_prty, wis, 4)}; };
  t[155] = [](Info* i) { return int{bottomed(i->opp_prty, wis, 4)}; };
  t[156] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return lv(m, 35) > 0; })}; };
  t[157] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return lv(m, 25) > 0; })}; };
  t[159] = [](Info* i) {
    const double hp = BtlMns_GetPrmHp(i->mns);
    // Both conditions must hold for the same member. With 300 HP on the acting monster, 200 MP is
    // enough (200 * 1.5 = 300), while 199 MP gives 298.5 and is not.
    return int{some(i->opp_prty, [hp](BTLMNS* m) { return knowsAct(m, 95) && BtlMns_GetPrmMp(m) * 1.5 >= hp; })};
  };
  t[167] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return BtlMns_GetPrmMp(m) == 0; })}; };
  t[169] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return freeToAct(m) && knowsAct(m, 310); })}; };
  t[174] = [](Info* i) { return int{some(i->prty, [](BTLMNS* m) { return set(m, 71); })}; };
  t[178] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return set(m, 72); })}; };
  t[180] = [](Info* i) { return int{some(i->prty, [](BTLMNS* m) { return set(m, 73); })}; };
  t[182] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return set(m, 74); })}; };

  // --- actions the opposing side knows, and its tolerances ---
  t[184] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return BtlAIFunc_HasActBaseFlag(m, 0x02); })}; };
  t[185] = [](Info* i) { return int{none(i->opp_prty, [](BTLMNS* m) { return attr(m, 0x20000); })}; };
  t[186] = [](Info* i) {
    return int{none(i->opp_prty, [](BTLMNS* m) { return knows(m, [](int a) { return Action_GetActInfo(a)->prm_lo != 0; }); })};
  };
  t[187] = [](Info* i) { return int{none(i->opp_prty, [](BTLMNS* m) { return attr(m, 0x10000); })}; };
  t[189] = [](Info* i) { return int{none(i->opp_prty, [](BTLMNS* m) { return hasRemovable(m); })}; };
  t[190] = [](Info* i) { return int{none(i->opp_prty, [](BTLMNS* m) { return attr(m, 0x2); })}; };
  t[191] = [](Info* i) { return int{none(i->opp_prty, [](BTLMNS* m) { return !set(m, 16) && attr(m, 0x2); })}; };
  // Averages only members that have the attribute and are not yet under status 16. If nobody is
  // left after that filter the answer is 0, whereas t[191] then answers 1.
  t[192] = [](Info* i) { return int{tolerAbove4(i->opp_prty, 22, [](const BTLMNS* m) { return !set(m, 16) && attr(m, 0x2); })}; };
  t[193] = [](Info* i) { return int{none(i->opp_prty, [](BTLMNS* m) { return attr(m, 0x8); })}; };
  t[194] = [](Info* i) { return int{none(i->opp_prty, [](BTLMNS* m) { return !set(m, 18) && attr(m, 0x8); })}; };
  t[195] = [](Info* i) { return int{tolerAbove4(i->opp_prty, 25, [](const BTLMNS* m) { return !set(m, 18) && attr(m, 0x8); })}; };
  t[196] = [](Info* i) { return int{none(i->opp_prty, [](BTLMNS* m) { return attr(m, 0x40); })}; };
  t[197] = [](Info* i) { return int{none(i->opp_prty, [](BTLMNS* m) { return !set(m, 18) && attr(m, 0x40); })}; };
  t[199] = [](Info* i) { return int{none(i->opp_prty, [](BTLMNS* m) { return attr(m, 0x4); })}; };
  t[200] = [](Info* i) { return int{none(i->opp_prty, [](BTLMNS* m) { return !set(m, 17) && attr(m, 0x4); })}; };
  t[201] = [](Info* i) { return int{tolerAbove4(i->opp_prty, 26, [](const BTLMNS* m) { return !set(m, 17) && attr(m, 0x4); })}; };
  t[202] = [](Info* i) { return int{tolerAbove4(i->opp_prty, 16, [](const BTLMNS* m) { return !anySet(m, {9, 10, 11}); })}; };
  t[203] = [](Info* i) { return int{tolerAbove4(i->opp_prty, 17, [](const BTLMNS* m) { return !set(m, 9); })}; };
  t[204] = [](Info* i) { return int{tolerAbove4(i->opp_prty, 18, [](const BTLMNS* m) { return !anySet(m, {9, 10}); })}; };
  t[205] = [](Info* i) { return int{tolerAbove4(i->opp_prty, 13, [](const BTLMNS* m) { return !set(m, 6); })}; };
  t[206] = [](Info* i) { return int{tolerAbove4(i->opp_prty, 19, [](const BTLMNS* m) { return !anySet(m, {19, 20, 21}); })}; };
  t[207] = [](Info* i) { return int{tolerAbove4(i->opp_prty, 20, [](const BTLMNS* m) { return BtlMns_GetPrmMp(m) != 0; })}; };
  t[208] = [](Info* i) { return int{tolerAbove4(i->opp_prty, 27, [](const BTLMNS* m) { return lv(m, 1) >= 0; })}; };
  // Members already lowered in status 2, or whose value is already below 2, are left out so that
  // they do not sway the average. The next two slots do the same for statuses 3 and 4.
  t[209] = [](Info* i) { return int{tolerAbove4(i->opp_prty, 28, [](const BTLMNS* m) { return lv(m, 2) >= 0 && def(m) >= 2; })}; };
  t[210] = [](Info* i) { return int{tolerAbove4(i->opp_prty, 29, [](const BTLMNS* m) { return lv(m, 3) >= 0 && agi(m) >= 2; })}; };
  t[211] = [](Info* i) { return int{tolerAbove4(i->opp_prty, 30, [](const BTLMNS* m) { return lv(m, 4) >= 0 && wis(m) >= 2; })}; };
  t[212] = [](Info* i) {
    return int{tolerAbove4(i->opp_prty, 15, [](const BTLMNS* m) { return !anySet(m, {12, 13, 14, 15, 32, 11, 10, 9}); })};
  };

  // --- the own side ---
  t[235] = [](Info* i) { return int{every(i->prty, [](BTLMNS* m) { return lv(m, 28) > 0; })}; };
  t[236] = [](Info* i) {
    // Someone is poisoned and nobody free to act can cure it with action 57 (which the field
    // bit 0x1 takes away from everyone).
    if (!some(i->prty, [](BTLMNS* m) { return lv(m, 6) > 0; })) return 0;
    if ((BtlMain_GetFldAttr() & 0x1) != 0) return 1;
    // Status 16 also rules a member out as a curer, and all three conditions must meet in one
    // member: a free member without action 57 does not make up for a bound one that knows it.
    return int{none(i->prty, [](BTLMNS* m) { return freeToAct(m) && !set(m, 16) && knowsAct(m, 57); })};
  };
  t[244] = [](Info* i) { return int{none(i->prty, [](BTLMNS* m) { return anySet(m, {9, 10}); })}; };
  t[245] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 8) > 0; })}; };
  t[246] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return lv(m, 8) > 0; })}; };
  t[247] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return lv(m, 8) > 1; })}; };
  t[265] = [](Info* i) {
    return int{some(i->prty, [](BTLMNS* m) { return BtlMns_GetPrmMp(m) >= 40 && BtlAIFunc_HasActBaseFlag(m, 0x01 | 0x08 | 0x10); })};
  };
  t[269] = [](Info* i) {
    int sum = 0;
    int n = 0;
    for (int k = 0; k < 4; ++k) {
      if (!BtlMns_CheckExsit(&i->prty[k])) continue;
      sum += meanToler(&i->prty[k]);
      ++n;
    }
    // An empty side counts as 0 and so answers 1, the opposite of tolerAbove4. Truncation happens
    // per member and again here: means of 3 and 4 give 7 / 2 = 3, which is below 4.
    return int{(n > 0 ? sum / n : 0) < 4};
  };
  t[271] = [](Info* i) { return int{some(i->prty, [](BTLMNS* m) { return lv(m, 22) < 0; })}; };
  t[272] = [](Info* i) {
    int sum = 0;
    int n = 0;
    for (int k = 0; k < 4; ++k) {
      const BTLMNS* m = &i->opp_prty[k];
      if (!BtlMns_CheckExsit(m)) continue;
      // Halved per member before summing, so fractions are lost early. Pairs of 5 and 4, and 6 and
      // 5, become 4 and 5; their sum 9 over two members gives 4, and the answer is 0.
      sum += (BtlMns_GetToler(m, 10) + BtlMns_GetToler(m, 11)) / 2;
      ++n;
    }
    return int{n > 0 && sum / n > 4};
  };
  t[273] = [](Info* i) { return int{none(i->prty, [](BTLMNS* m) { return knowsAct(m, 54) || knowsAct(m, 55); })}; };
  t[274] = [](Info* i) {
    return int{none(i->prty, [](BTLMNS* m) { return knows(m, [](int a) { return a >= 47 && a <= 51; }); })};
  };
  t[275] = [](Info* i) {
    const bool calm = lv(i->mns, 8) <= 0;
    // Statuses 59 and 46 count regardless, but status 31 counts only while the acting monster's
    // own level of status 8 is zero or lower. The next slot treats 24 and 88 the same way beside
    // 48.
    return int{every(i->opp_prty, [calm](BTLMNS* m) { return anySet(m, {59, 46}) || (set(m, 31) && calm); })};
  };
  t[276] = [](Info* i) {
    const bool calm = lv(i->mns, 8) <= 0;
    return int{every(i->opp_prty, [calm](BTLMNS* m) { return set(m, 48) || (anySet(m, {24, 88}) && calm); })};
  };
  // Asks whether two turns of the expected loss would use up the current HP. With 100 maximum HP
  // at level 2 the loss is 13, so 26 HP answers 1 and 27 does not. Without status 6 the loss is 0,
  // and a member with HP left does not match.
  t[278] = [](Info* i) { return int{some(i->prty, [](BTLMNS* m) { return BtlMns_GetPrmHp(m) <= 2 * poisonLoss(m); })}; };

  // --- lowest levels, and more opposing statuses ---
  t[285] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 1) <= -2; })}; };
  t[286] = [](Info* i) { return int{allBottomed(i->opp_prty, def, 2)}; };
  t[287] = [](Info* i) { return int{allBottomed(i->opp_prty, agi, 3)}; };
  t[288] = [](Info* i) { return int{allBottomed(i->opp_prty, wis, 4)}; };
  t[294] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return lv(m, 29) > 0; })}; };
  t[295] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 29) > 0; })}; };
  t[318] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return set(m, 39); })}; };
  t[319] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return set(m, 38); })}; };
  t[320] = [](Info* i) { return int{none(i->opp_prty, [](BTLMNS* m) { return attr(m, 0x400000); })}; };
  t[321] = [](Info* i) { return int{none(i->opp_prty, [](BTLMNS* m) { return attr(m, 0x800000); })}; };
  t[327] = [](Info* i) { return int{weakWithAction(i, 18, 0x8, 0x04)}; };
  t[328] = [](Info* i) { return int{weakWithAction(i, 17, 0x4, 0x04 | 0x08 | 0x01)}; };
  t[330] = [](Info* i) {
    const int kind = firstToler(i);
    // Unlike weakWithAction, this asks for no blocking status and does not tie the flag to an
    // attribute.
    return int{some(i->opp_prty, [kind](BTLMNS* m) { return BtlMns_GetToler(m, kind) <= 1 && BtlAIFunc_HasActBaseFlag(m, 0x02); })};
  };

  // --- raised and lowered parameter levels ---
  t[337] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAll(i->prty, 1, 1, 0)}; };
  t[338] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAny(i->prty, 1, 2, 0)}; };
  t[339] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAll(i->prty, 2, 1, 0)}; };
  t[340] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAny(i->prty, 2, 2, 0)}; };
  t[341] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAll(i->prty, 3, 1, 0)}; };
  t[342] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAny(i->prty, 3, 2, 0)}; };
  t[343] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAll(i->prty, 4, 1, 0)}; };
  t[344] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAny(i->prty, 4, 2, 0)}; };
  // From here on the slots come in pairs per status: everyone below 0, then someone below -1.
  // Levels of -1 and -1 satisfy the first but not the second; levels of -2 and 0 do the reverse.
  t[345] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 1) < 0; })}; };
  t[346] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return lv(m, 1) < -1; })}; };
  t[347] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 2) < 0; })}; };
  t[348] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return lv(m, 2) < -1; })}; };
  t[349] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 3) < 0; })}; };
  t[350] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return lv(m, 3) < -1; })}; };
  t[351] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 4) < 0; })}; };
}
