/*
 * Fills entries 0 to 127 of the condition table with small tests on the turn, the field, the
 * actor, its party and the opposing party. BtlAIFunc_FillBasic is the way in; the helpers above it
 * hold the scans and calculations that several entries share, and other entries go through the
 * queries of BtlAIFunc. Each entry takes the shared record and answers 1 or 0, leaving the record
 * and its score untouched. Some entries draw a random number for an actor of intelligence level 0,
 * so the order of the tests inside them also decides when a draw happens.
 */
#include "Battle/Action.h"
#include "Battle/Btl.h"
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
#include "Battle/BtlStsTbl.h"
#include "Battle/FeatBtl.h"
#include "Battle/FeatTbl.h"
#include "GameData/Item.h"
#include "GameData/SynRnd.h"

using namespace BtlAIScan;

namespace {

using Info = BTLAI_FUNC_INFO;

// Upper limit of a monster's trait list, which may end earlier at an id of 0.
constexpr int kFeatListNum = 78;

// The opposing scans that the actor's raised tension turns off.
bool tense(const Info* i) { return lv(i->mns, 8) > 0; }

// Gate N: the battle types 0, 7, 9 and 11; gate T: every other type.
bool typeN() {
  // Entries 64 to 70 need this to be false, entries 101 and 103 to 105 need it true, so the same
  // HP question can carry different row values by battle type.
  const int t = Btl_GetBtlType();
  return t == 0 || t == 7 || t == 9 || t == 11;
}

bool fld(uint32_t bit) { return (BtlMain_GetFldAttr() & bit) != 0; }

// A careless monster (intelligence level 0) misses the point one time in ten.
bool heeds(const BTLMNS* m) { return BtlMns_GetIntelLevel(m) != 0 || SynRnd_GetRand(10) < 9; }

int hp(const BTLMNS* m) { return BtlMns_GetPrmHp(m); }
int mp(const BTLMNS* m) { return BtlMns_GetPrmMp(m); }

// The actor is recognised by address, so i->mns must point into the i->prty array; a copy would be
// counted as its own partner.
template <class Test>
bool someOther(const Info* i, Test test) {
  return some(i->prty, [&](BTLMNS* m) { return m != i->mns && test(m); });
}

// The actor passes untested, so whether it has a partner at all must be asked separately, as entry
// 23 does.
template <class Test>
bool everyOther(const Info* i, Test test) {
  return every(i->prty, [&](BTLMNS* m) { return m == i->mns || test(m); });
}

int others(const Info* i) {
  return count(i->prty, [&](BTLMNS* m) { return m != i->mns; });
}

int present(BTLMNS* prty) {
  return count(prty, [](BTLMNS*) { return true; });
}

// The cast makes the grade signed: a byte of 200 becomes -56 and counts as a weakness.
int selfToler(const Info* i, int kind) { return static_cast<int8_t>(BtlMns_GetToler(i->mns, kind)); }

// The actor's own weakness to the candidate: its first tolerance kind, or its second when set.
bool weakToCandidate(const Info* i) {
  // The candidate must have an action row. A second tolerance kind of 0 means there is none, so it
  // is not looked up.
  const ACTTBL* row = Action_GetActInfo(i->act_no);
  return selfToler(i, row->toler) <= 2 || (row->toler2 != 0 && selfToler(i, row->toler2) <= 2);
}

// Runs the test on each trait id of each member, ending a list at the first 0 or after 78 ids. A
// member without a trait list passes, and one failing trait settles the answer.
template <class Test>
bool traitsAll(BTLMNS* prty, Test test) {
  return every(prty, [&](BTLMNS* m) {
    const FEAT* f = feat(m);
    for (int k = 0; f != nullptr && k < kFeatListNum && f->id[k] != 0; ++k) {
      if (!test(m, f->id[k])) return false;
    }
    return true;
  });
}

// Holds for a minus trait or one whose rate for this member is 100 or more, so traitsAll with it
// fails as soon as a member has a plus trait that may not trigger.
bool minusOrSure(const BTLMNS* m, uint16_t t) { return Feat_GetFeatIsMinus(t) != 0 || FeatBlt_GetFeatRate(m, t) >= 100; }
bool notMinus(const BTLMNS*, uint16_t t) { return Feat_GetFeatIsMinus(t) == 0; }

// Some slot holds a monster marked present whose parameters say it died (and, for
// `unrevived`, that is not about to rise again through status 70).
bool deadInSlot(BTLMNS* prty, bool unrevived) {
  for (int k = 0; k < 4; ++k) {
    const BTLMNS* m = &prty[k];
    // A dead member with a nonzero level of status 70 counts when unrevived is false and is passed
    // over when it is true.
    if (m->exist != 0 && m->prm.death != 0 && (!unrevived || lv(m, 70) == 0)) return true;
  }
  return false;
}

// Folds sides 2 and 3 onto 0 and 1; entries 99 and 113 add 2 to the result to reach the other
// group of the same side.
int ownSide(const Info* i) { return i->mns->side & 1; }

// Some other own member, of those that may still act and need the kind of action the entry
// asks about, cannot pay for one of them.
template <class SetQuery, class Filter>
bool partnerShort(const Info* i, SetQuery query, int blockSts, Filter filter) {
  for (int k = 0; k < 4; ++k) {
    BTLMNS* m = &i->prty[k];
    if (m == i->mns || !BtlMns_CheckExsit(m)) continue;
    // On a re-think, a partner that has already moved has no use for MP this turn.
    if (i->rethink == 1 && BtlMain_IsMnsMoved(m->side, m->slot)) continue;
    // Asked before the action set is walked, so partners without the wanted kind of action are
    // dropped early.
    if (!query(m)) continue;
    // A negative blockSts means no single status rules the partner out, and the filter must then
    // do any such check per action.
    if (blockSts >= 0 && set(m, blockSts)) continue;
    uint16_t acts[64];
    int n = BtlAI_GetActionSet(m, acts);
    // An action list is read only up to 50 entries; the six slots of AI kind 1 are below that
    // anyway.
    if (m->ai_kind != 1) n = std::min(n, 50);
    for (int a = 0; a < n; ++a) {
      // One unaffordable action is enough, even if others can be paid for. A cost equal to the MP
      // left is affordable.
      if (filter(m, acts[a]) && actCost(m, acts[a]) > mp(m)) return true;
    }
  }
  return false;
}

// The parameters weighted as the AI weighs a monster's strength, with or without the swapped
// set of status 62.
int weighted(BTLMNS* m, bool sw) {
  // HP weighs 4, attack and speed 2 each, the rest 1. HP 100, MP 50, attack 40, speed 30, defence
  // 20 and wisdom 10 give 400 + 50 + 140 + 20 + 10 = 620.
  return 4 * BtlMns_GetPrmHpMax(m, sw, true) + BtlMns_GetPrmMpMax(m, sw, true) +
         2 * (BtlMns_GetPrmAttack(m, sw) + BtlMns_GetPrmQuick(m, sw)) + BtlMns_GetPrmDefense(m, sw) + BtlMns_GetPrmWise(m, sw);
}

// No member carries a marked status that works against it: a marked status counts as bad when
// it cannot be raised above 0 or sits below 0; status 62 when it leaves the member weaker.
bool noMarkedBadStatus(const Info* i) {
  return every(i->prty, [](BTLMNS* m) {
    for (int j = 0; j < kBtlStsNum; ++j) {
      const int l = lv(m, j);
      const BTLSTSTBL* row = BtlDat_GetStatusInfo(j);
      // Only statuses that are set, have a table row and carry flag bit 0 are judged.
      if (l == 0 || row == nullptr || (row->sts_flag & 1) == 0) continue;
      if (j == 62) {
        // Status 62 is judged by its effect: it is bad only if the swapped parameters weigh less
        // than the normal ones.
        if (weighted(m, true) < weighted(m, false)) return false;
      } else if (row->lv_min >= 0 || l < 0) {
        return false;
      }
    }
    return true;
  });
}

// Averages the present members, rounded down, and gives 0 for a party without any.
int avg(BTLMNS* prty, int (*get)(BTLMNS*)) {
  int sum = 0;
  int n = 0;
  for (int k = 0; k < 4; ++k) {
    if (!BtlMns_CheckExsit(&prty[k])) continue;
    sum += get(&prty[k]);
    ++n;
  }
  return n > 0 ? sum / n : 0;
}

bool fastestSlow(const Info* i) {
  int fastest = 0;
  // Starting below 0 lets an opponent with speed 0 be picked; equal speeds keep the lower slot.
  int best = -1;
  for (int k = 0; k < 4; ++k) {
    BTLMNS* o = &i->opp_prty[k];
    if (!BtlMns_CheckExsit(o)) continue;
    const int q = BtlMns_GetPrmQuick(o, true);
    if (q > best) {
      best = q;
      fastest = k;
    }
  }
  // Even the fastest opponent is under 40 percent of the actor's speed: at own speed 50 the line
  // is 20, so 19 holds and 20 does not.
  return BtlMns_GetPrmQuick(&i->opp_prty[fastest], true) < BtlMns_GetPrmQuick(i->mns, true) * 4 / 10;
}

bool flagAct(int a, int flag) { return (aiFlag(a) & flag) != 0; }

}  // namespace

// Each index is the condition number that table rows refer to, so moving an entry changes what
// existing rows ask. The lambdas capture nothing and return int, which lets them convert to
// BtlAIActFunc; int{...} is there because a lambda returning bool would not convert.
void BtlAIFunc_FillBasic(BtlAIActFuncTable& t) {
  // --- turn and field facts ---
  t[0] = [](Info*) { return 1; };
  t[1] = [](Info*) { return int{fld(0x2)}; };
  t[2] = [](Info*) { return int{fld(0x40)}; };
  t[3] = [](Info*) { return int{fld(0x1)}; };
  t[4] = [](Info*) { return int{fld(0x80)}; };
  t[5] = [](Info*) { return int{BtlMain_IsPreAtckAllyTurn()}; };
  t[6] = [](Info* i) { return int{i->rethink == 1}; };
  t[7] = [](Info*) { return int{fld(0x20)}; };
  t[8] = [](Info* i) {
    // Both conditions must hold on the same opponent: status 41 together with 24 or 88.
    return int{!tense(i) && some(i->opp_prty, [](BTLMNS* m) { return set(m, 41) && (set(m, 24) || set(m, 88)); })};
  };
  t[9] = [](Info* i) {
    const int level = BtlMns_GetIntelLevel(i->mns);
    // MP equal to the cost is enough, so the condition fails before any random draw.
    if (mp(i->mns) >= actCost(i->mns, i->act_no)) return 0;
    // The draw happens only at intelligence level 0, where a result of 9 makes the actor overlook
    // its lack of MP.
    return int{level != 0 || SynRnd_GetRand(10) != 9};
  };
  t[10] = [](Info* i) { return int{!tense(i) && some(i->opp_prty, [](BTLMNS* m) { return set(m, 31) && set(m, 41); })}; };
  // Entries 11 to 13 pair attributes 2, 4 and 8 with statuses 16, 17 and 18, as
  // BtlAIFunc_IsActBlocked does. heeds stands last so that a random number is drawn only when the
  // action really is blocked; moving it forward would change the number of draws.
  t[11] = [](Info* i) { return int{Action_CheckActAttr(i->act_no, 2) != 0 && set(i->mns, 16) && heeds(i->mns)}; };
  t[12] = [](Info* i) { return int{Action_CheckActAttr(i->act_no, 4) != 0 && set(i->mns, 17) && heeds(i->mns)}; };
  t[13] = [](Info* i) { return int{Action_CheckActAttr(i->act_no, 8) != 0 && set(i->mns, 18) && heeds(i->mns)}; };
  // Unlike the three before it, this looks only at the actor and holds for any candidate action.
  t[14] = [](Info* i) { return int{(set(i->mns, 19) || set(i->mns, 21) || set(i->mns, 20)) && heeds(i->mns)}; };

  // --- the actor's own statuses ---
  t[15] = [](Info* i) { return int{set(i->mns, 25)}; };
  t[16] = [](Info* i) { return int{set(i->mns, 26)}; };
  // Statuses 24 and 88 are treated as one here and in entries 8 and 61.
  t[17] = [](Info* i) { return int{set(i->mns, 24) || set(i->mns, 88)}; };
  t[18] = [](Info* i) { return int{set(i->mns, 27)}; };
  t[19] = [](Info* i) { return int{set(i->mns, 29)}; };
  t[20] = [](Info* i) { return int{lv(i->mns, 1) > 0}; };
  t[21] = [](Info* i) { return int{lv(i->mns, 8) > 0}; };
  t[22] = [](Info* i) {
    // The top level comes from the status table, so a change of lv_max there moves this condition
    // with it; without a row it does not hold.
    const BTLSTSTBL* row = BtlDat_GetStatusInfo(8);
    return int{row != nullptr && lv(i->mns, 8) == row->lv_max};
  };
  // The count keeps an actor without partners from passing, since everyOther lets the actor itself
  // through.
  t[23] = [](Info* i) { return int{others(i) > 0 && everyOther(i, [](BTLMNS* m) { return set(m, 9); })}; };
  t[24] = [](Info* i) { return int{!tense(i) && some(i->opp_prty, [](BTLMNS* m) { return set(m, 26) && set(m, 41); })}; };
  t[25] = [](Info* i) { return int{Item_GetCategory1(i->mns->prm.equip_info.item_id) == 4}; };
  // Category 4 is the weapon class that can make partyDamage add up the whole side, which pays off
  // only with two or more opponents.
  t[26] = [](Info* i) { return int{Item_GetCategory1(i->mns->prm.equip_info.item_id) == 4 && present(i->opp_prty) >= 2}; };
  t[27] = [](Info*) { return int{BtlMain_GetActCnt() > 1}; };

  // --- damage, defence and speed ---
  t[28] = [](Info* i) { return int{BtlAIFunc_IsActDmgOverAtck(i, i->act_no)}; };
  t[29] = [](Info* i) {
    // Action 0 must take at least a tenth of some opponent's max HP. The tenth is rounded down:
    // max HP 95 asks for 9.
    return int{some(i->opp_prty, [i](BTLMNS* m) { return BtlDmg_ActGetMinDamage(i->mns, m, 0) >= hpMax(m) / 10; })};
  };
  t[30] = [](Info* i) {
    const int attack = BtlMns_GetPrmAttack(i->mns, true);
    // Each opponent has at least twice the actor's attack as defence: attack 50 needs 100 or more
    // all round.
    return int{every(i->opp_prty, [attack](BTLMNS* m) { return BtlMns_GetPrmDefense(m, true) >= 2 * attack; })};
  };
  t[31] = [](Info* i) { return int{!some(i->prty, [](BTLMNS* m) { return lv(m, 69) > 0; })}; };
  t[32] = [](Info* i) { return int{fastestSlow(i)}; };
  t[33] = [](Info* i) {
    const ACTTBL* row = Action_GetActInfo(i->act_no);
    // Tolerance kind 6 may be either of the action's two kinds, but trait 249 is required as well.
    return int{(row->toler == 6 || row->toler2 == 6) && hasTrait(i->mns, 249)};
  };

  // --- the actor's HP and MP ---
  t[34] = [](Info* i) { return int{hp(i->mns) == 1}; };
  t[35] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 69) == 1; })}; };
  // Entries 36 and 37 are opposites: at max HP 10 the line is 7, so HP 8 meets the first and HP 7
  // the second. The lower lines nest, so HP 10 of 100 meets 37, 38, 39 and 40 together.
  t[36] = [](Info* i) { return int{hp(i->mns) > hpMax(i->mns) * 3 / 4}; };
  t[37] = [](Info* i) { return int{hp(i->mns) <= hpMax(i->mns) * 3 / 4}; };
  t[38] = [](Info* i) { return int{hp(i->mns) <= hpMax(i->mns) / 2}; };
  t[39] = [](Info* i) { return int{hp(i->mns) <= hpMax(i->mns) / 4}; };
  t[40] = [](Info* i) { return int{hp(i->mns) <= hpMax(i->mns) / 10}; };
  t[41] = [](Info* i) {
    unsigned sum = 0;
    unsigned n = 0;
    for (int k = 0; k < 4; ++k) {
      const BTLMNS* m = &i->opp_prty[k];
      // Opponents with any nonzero level of status 69 are left out of the average.
      if (!BtlMns_CheckExsit(m) || lv(m, 69) != 0) continue;
      sum += static_cast<uint8_t>(BtlMns_GetToler(m, 14));
      ++n;
    }
    // The average is rounded down, so it must really reach 5: grades 5 and 4 give 4 and fail. The
    // n > 0 test also guards the division.
    return int{n > 0 && sum / n > 4};
  };
  t[42] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return set(m, 6) || set(m, 9); })}; };
  t[43] = [](Info* i) { return int{someOther(i, [](BTLMNS* m) { return hp(m) <= hpMax(m) / 4; })}; };
  t[44] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return set(m, 10) || set(m, 11); })}; };
  t[45] = [](Info* i) { return int{mp(i->mns) == mpMax(i->mns)}; };
  t[46] = [](Info* i) { return int{everyOther(i, [](BTLMNS* m) { return mp(m) == mpMax(m); })}; };
  t[47] = [](Info* i) { return int{mp(i->mns) > mpMax(i->mns) * 3 / 4}; };
  t[48] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return hp(m) >= hpMax(m) / 8; })}; };
  t[49] = [](Info* i) { return int{mp(i->mns) <= mpMax(i->mns) / 2}; };
  t[50] = [](Info* i) { return int{mp(i->mns) <= mpMax(i->mns) / 4}; };
  t[51] = [](Info* i) { return int{mp(i->mns) <= mpMax(i->mns) / 10}; };
  t[52] = [](Info* i) { return int{someOther(i, [](BTLMNS* m) { return mp(m) <= mpMax(m) * 3 / 4; })}; };
  t[53] = [](Info* i) { return int{someOther(i, [](BTLMNS* m) { return mp(m) <= mpMax(m) / 2; })}; };
  t[54] = [](Info* i) { return int{someOther(i, [](BTLMNS* m) { return mp(m) <= mpMax(m) / 4; })}; };
  t[55] = [](Info* i) { return int{someOther(i, [](BTLMNS* m) { return mp(m) <= mpMax(m) / 10; })}; };

  // --- party sizes and the actor's weaknesses ---
  t[56] = [](Info* i) { return int{others(i) == 0}; };
  t[57] = [](Info* i) { return int{others(i) == 0 && present(i->opp_prty) >= 2}; };
  t[58] = [](Info* i) { return int{others(i) == 1}; };
  t[59] = [](Info* i) { return int{!BtlAIFunc_HasActAttr(i->mns, 0x40)}; };
  // All three parts are needed: HP below a fifth, at least one partner, and 750 MP or more.
  t[60] = [](Info* i) { return int{hp(i->mns) < hpMax(i->mns) / 5 && others(i) > 0 && mp(i->mns) >= 750}; };
  t[61] = [](Info* i) {
    return int{some(i->opp_prty, [](BTLMNS* m) { return set(m, 24) || set(m, 88); }) && weakToCandidate(i)};
  };
  t[62] = [](Info* i) {
    // Looks only at the candidate's first tolerance kind, while entries 61 and 63 also accept a
    // weakness to the second. Below 3 is the same line as the 2 or less in weakToCandidate.
    return int{selfToler(i, Action_GetActInfo(i->act_no)->toler) < 3 && some(i->opp_prty, [](BTLMNS* m) { return set(m, 26); })};
  };
  t[63] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return set(m, 31); }) && weakToCandidate(i)}; };

  // --- party health, behind the battle-type gates ---
  t[64] = [](Info* i) { return int{!typeN() && BtlAIFunc_IsPrtyHealUseful(i)}; };
  t[65] = [](Info* i) { return int{!typeN() && BtlAIFunc_IsPrtyHpAllOver3Q(i)}; };
  t[66] = [](Info* i) { return int{!typeN() && BtlAIFunc_IsPrtyHpUnderHalf(i)}; };
  t[67] = [](Info* i) { return int{!typeN() && BtlAIFunc_IsPrtyHpUnderQuarter(i)}; };
  t[68] = [](Info* i) { return int{!typeN() && BtlAIFunc_IsPrtyHpUnderTenth(i)}; };
  t[69] = [](Info* i) { return int{!typeN() && BtlAIFunc_IsPrtyHpTwoUnder3Q(i)}; };
  t[70] = [](Info* i) { return int{!typeN() && BtlAIFunc_IsPrtyHpTwoUnderHalf(i)}; };

  // --- partners short of MP for what they are for ---
  t[71] = [](Info* i) {
    // Entries 71, 72 and 74 differ only in the base flag bit. A partner with status 16 is left
    // out, since it could not use such actions even with enough MP.
    return int{partnerShort(
        i, [](BTLMNS* m) { return BtlAIFunc_HasActBaseFlag(m, 0x01); }, 16, [](BTLMNS*, int a) { return flagAct(a, 0x01); })};
  };
  t[72] = [](Info* i) {
    return int{partnerShort(
        i, [](BTLMNS* m) { return BtlAIFunc_HasActBaseFlag(m, 0x02); }, 16, [](BTLMNS*, int a) { return flagAct(a, 0x02); })};
  };
  t[73] = [](Info* i) {
    // These actions have no single blocking status, hence -1; the filter asks
    // BtlAIFunc_IsActBlocked for each action instead.
    return int{partnerShort(
        i, [](BTLMNS* m) { return BtlAIFunc_HasActBaseFlag(m, 0x04); }, -1,
        [](BTLMNS* m, int a) { return flagAct(a, 0x04) && !BtlAIFunc_IsActBlocked(m, a); })};
  };
  t[74] = [](Info* i) {
    return int{partnerShort(
        i, [](BTLMNS* m) { return BtlAIFunc_HasActBaseFlag(m, 0x08); }, 16, [](BTLMNS*, int a) { return flagAct(a, 0x08); })};
  };
  t[75] = [](Info* i) {
    // The query and the filter ask different things: the partner must own some action with
    // attribute 0x40, and the one it cannot pay for must have attribute 8 and kind nibble 1. The
    // shift binds tighter than the mask, so the nibble is bits 8 to 11.
    return int{partnerShort(
        i, [](BTLMNS* m) { return BtlAIFunc_HasActAttr(m, 0x40); }, 18,
        [](BTLMNS*, int a) { return Action_CheckActAttr(a, 8) != 0 && (Action_GetActInfo(a)->kind >> 8 & 0xF) == 1; })};
  };
  t[76] = [](Info* i) {
    return int{partnerShort(
        i, [](BTLMNS* m) { return BtlAIFunc_HasActAttr(m, 4); }, 17, [](BTLMNS*, int a) { return Action_CheckActAttr(a, 4) != 0; })};
  };

  // --- strength, traits and party statuses ---
  t[77] = [](Info* i) {
    const BTLMNS* self = i->mns;
    // HP is compared only with opponents of the actor's own data size, so a large monster's bigger
    // HP does not trigger it.
    return int{some(i->opp_prty, [self](BTLMNS* m) {
      return hp(m) > hp(self) && BtlMns_GetMonsterDataSize(m) == BtlMns_GetMonsterDataSize(self);
    })};
  };
  t[78] = [](Info* i) {
    const BTLMNS* self = i->mns;
    return int{some(i->opp_prty, [self](BTLMNS* m) {
      // A stricter form of entry 77: with own HP 300, an opponent of the same size needs 801, as
      // 800 meets only entry 77.
      return hp(m) > hp(self) + 500 && BtlMns_GetMonsterDataSize(m) == BtlMns_GetMonsterDataSize(self);
    })};
  };
  t[79] = [](Info* i) { return int{traitsAll(i->prty, minusOrSure)}; };
  // Mode 0 means level 2 or more. Since the level asked for is positive, living-dead members are
  // passed over.
  t[80] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAll(i->prty, 5, 2, 0)}; };
  t[81] = [](Info* i) { return int{every(i->prty, [](BTLMNS* m) { return lv(m, 37) > 0; })}; };
  t[82] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAll(i->prty, 22, 2, 0)}; };
  t[83] = [](Info* i) { return int{every(i->prty, [](BTLMNS* m) { return lv(m, 22) <= -2; })}; };
  t[84] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAll(i->prty, 22, 1, 0)}; };
  // Mode 1 asks for exactly level 2 in entries 85 to 88, so a member at any other level, even a
  // higher one, fails them.
  t[85] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAll(i->prty, 1, 2, 1)}; };
  t[86] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAll(i->prty, 2, 2, 1)}; };
  t[87] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAll(i->prty, 3, 2, 1)}; };
  t[88] = [](Info* i) { return int{BtlAIFunc_CheckPrtyStsAll(i->prty, 4, 2, 1)}; };
  t[89] = [](Info* i) { return int{some(i->prty, [](BTLMNS* m) { return lv(m, 1) < 0; })}; };
  // A parameter already down to 1 counts as lowered even when the status level is 0; entries 91
  // and 92 do the same for speed and wisdom.
  t[90] = [](Info* i) { return int{some(i->prty, [](BTLMNS* m) { return BtlMns_GetPrmDefense(m, true) <= 1 || lv(m, 2) < 0; })}; };
  t[91] = [](Info* i) { return int{some(i->prty, [](BTLMNS* m) { return BtlMns_GetPrmQuick(m, true) <= 1 || lv(m, 3) < 0; })}; };
  t[92] = [](Info* i) { return int{some(i->prty, [](BTLMNS* m) { return BtlMns_GetPrmWise(m, true) <= 1 || lv(m, 4) < 0; })}; };
  t[93] = [](Info* i) { return int{!some(i->prty, [](BTLMNS* m) { return lv(m, 11) > 0; })}; };
  t[94] = [](Info* i) { return int{!some(i->prty, [](BTLMNS* m) { return lv(m, 6) > 0; })}; };
  t[95] = [](Info* i) { return int{!some(i->prty, [](BTLMNS* m) { return lv(m, 9) > 0; })}; };
  t[96] = [](Info* i) { return int{!some(i->prty, [](BTLMNS* m) { return lv(m, 10) > 0; })}; };
  t[97] = [](Info* i) { return int{noMarkedBadStatus(i)}; };
  t[98] = [](Info* i) { return int{!deadInSlot(i->prty, false)}; };
  t[99] = [](Info* i) {
    const int side = ownSide(i);
    // Both groups of the side must have no dead, numbered side and side + 2, but the quarter HP
    // line is checked only for the members in i->prty.
    return int{BtlMns_GetPrtyNum(side) == BtlMns_GetAlivePrtyNum(side) && BtlMns_GetPrtyNum(side + 2) == BtlMns_GetAlivePrtyNum(side + 2) &&
               every(i->prty, [](BTLMNS* m) { return hp(m) >= hpMax(m) / 4; })};
  };
  t[100] = [](Info* i) { return int{traitsAll(i->opp_prty, minusOrSure)}; };
  t[101] = [](Info* i) { return int{typeN() && BtlAIFunc_IsPrtyHpAllOver3Q(i)}; };
  t[102] = [](Info* i) { return int{traitsAll(i->prty, notMinus)}; };
  t[103] = [](Info* i) { return int{typeN() && BtlAIFunc_IsPrtyHpUnderHalf(i)}; };
  t[104] = [](Info* i) { return int{typeN() && BtlAIFunc_IsPrtyHpUnderQuarter(i)}; };
  t[105] = [](Info* i) { return int{typeN() && BtlAIFunc_IsPrtyHpUnderTenth(i)}; };
  t[106] = [](Info* i) {
    const int a = avg(i->opp_prty, [](BTLMNS* m) { return BtlMns_GetPrmAttack(m, true); });
    const int d = avg(i->prty, [](BTLMNS* m) { return BtlMns_GetPrmDefense(m, true); });
    const int h = avg(i->prty, [](BTLMNS* m) { return BtlMns_GetPrmHp(m); });
    // Four hits at average strength against the party's average HP. With attack 200, defence 100
    // and HP 300: (200 - 50) / 2 = 75, times 4 is 300, so it just holds.
    return int{4 * ((a - d / 2) / 2) >= h};
  };
  t[107] = [](Info* i) { return int{traitsAll(i->opp_prty, notMinus)}; };
  t[108] = [](Info*) { return int{fld(0x100)}; };
  t[109] = [](Info* i) {
    int attack = 0;
    // Start values that any real member replaces: the strongest own attack is set against the
    // weakest opposing defence. Attack 60 meets defence 120, as half of it is 60.
    int defence = 9999;
    for (int k = 0; k < 4; ++k) {
      if (BtlMns_CheckExsit(&i->prty[k])) attack = std::max(attack, BtlMns_GetPrmAttack(&i->prty[k], true));
      if (BtlMns_CheckExsit(&i->opp_prty[k])) defence = std::min(defence, BtlMns_GetPrmDefense(&i->opp_prty[k], true));
    }
    return int{attack >= defence / 2};
  };
  t[110] = [](Info* i) {
    return int{!some(i->prty, [](BTLMNS* m) { return knows(m, [](int a) { return Action_GetActInfo(a)->prm_lo != 0; }); })};
  };
  t[111] = [](Info* i) { return int{!deadInSlot(i->prty, true)}; };
  t[112] = [](Info* i) {
    // Grades are signed: a grade byte above 127 is a weakness, not a strong tolerance.
    return int{every(i->prty, [](BTLMNS* m) {
      return static_cast<int8_t>(BtlMns_GetToler(m, 10)) > 4 && static_cast<int8_t>(BtlMns_GetToler(m, 11)) > 4;
    })};
  };
  // Extends entry 111 to the second group of the side, fetched from its slot 0 as an array of
  // four.
  t[113] = [](Info* i) { return int{!deadInSlot(i->prty, true) && !deadInSlot(BtlMns_GetBtlMns(ownSide(i) + 2, 0), true)}; };
  t[114] = [](Info* i) {
    const int sts = actStatus(i->act_no);
    // The bound is tested before the scan because sts is used as a status index.
    return int{sts < kBtlStsNum && some(i->prty, [sts](BTLMNS* m) { return set(m, sts); })};
  };

  // --- opposing statuses and HP ---
  t[115] = [](Info* i) { return int{!tense(i) && every(i->opp_prty, [](BTLMNS* m) { return lv(m, 26) > 0; })}; };
  t[116] = [](Info* i) { return int{!tense(i) && some(i->opp_prty, [](BTLMNS* m) { return lv(m, 26) > 0; })}; };
  t[117] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 27) > 0; })}; };
  t[118] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 30) > 0; })}; };
  // Going through the shared check lets status 88 stand in for 24, but one of the two must cover
  // the whole opposing party.
  t[119] = [](Info* i) { return int{!tense(i) && BtlAIFunc_CheckPrtyStsAll(i->opp_prty, 24, 1, 0)}; };
  t[120] = [](Info* i) { return int{!tense(i) && BtlAIFunc_CheckPrtyStsAny(i->opp_prty, 24, 1, 0)}; };
  t[121] = [](Info* i) { return int{!tense(i) && every(i->opp_prty, [](BTLMNS* m) { return lv(m, 31) > 0; })}; };
  t[122] = [](Info* i) { return int{!tense(i) && some(i->opp_prty, [](BTLMNS* m) { return lv(m, 31) > 0; })}; };
  // Not the exact opposite of entry 48: a living-dead opponent under an eighth of its HP fails
  // entry 48 without meeting this one.
  t[123] = [](Info* i) { return int{some(i->opp_prty, [](BTLMNS* m) { return living(m) && hp(m) < hpMax(m) / 8; })}; };
  // No living test here or in entry 127, so a living-dead member is judged by its HP like the
  // others.
  t[124] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return hp(m) < hpMax(m) / 8; })}; };
  t[125] = [](Info* i) { return int{some(i->prty, [](BTLMNS* m) { return living(m) && hp(m) < hpMax(m) / 8; })}; };
  t[126] = [](Info* i) { return int{every(i->opp_prty, [](BTLMNS* m) { return lv(m, 16) > 0; })}; };
  t[127] = [](Info* i) { return int{every(i->prty, [](BTLMNS* m) { return hp(m) < hpMax(m) / 8; })}; };
}
