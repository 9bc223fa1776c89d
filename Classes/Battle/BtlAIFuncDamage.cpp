/*
 * Judges a candidate action for the deciding monster by damage and speed estimates, battle state
 * and traits. BtlAIFunc_FillDamage stores each function under its table index, which for an fNNN
 * name is the number in the name. All take the same BTLAI_FUNC_INFO, with the monster, both sides,
 * the candidate and a score, and answer zero or non-zero. Entries that differ by a constant come
 * from one template. Some calls do more than answer: f216 may write to the monster, f304 writes
 * the score, and reading an intelligence level may draw a random number, so extra or reordered
 * calls can change results.
 */
#include "Battle/BtlAI.h"
#include "Battle/BtlAIFuncFill.h"
#include "Battle/BtlAIFuncTerms.h"
#include "Battle/FeatBtl.h"
#include "GameData/SynRnd.h"

// Condition entries 128-351 on damage and speed estimates, the state of the battle and its
// rules, the actor itself and the traits and families of the opposing monsters.

using namespace BtlAIFuncTerms;

namespace {

using Info = BTLAI_FUNC_INFO;

// The entries that walk an action set themselves read at most this many of its actions.
constexpr int kWalkedActs = 50;

int side(const Info* in) { return in->mns->side; }
// Flips between sides 0 and 1; the result is meaningful for those two values alone.
int otherSide(const Info* in) { return 1 - in->mns->side; }

// Constant false for entries without a condition. N does not affect the answer; it lets the table
// line repeat its own index.
template <int N>
int never(Info* /*in*/) {
  return 0;
}

// --- damage and recovery estimates ---

// The actor would finish m with a plain attack before m could move away from it.
bool killable(const Info* in, BTLMNS* m) {
  // The smallest estimate must already cover the target's HP, and statuses 31 and 29 must both be
  // at 0. The speed test leaves the actor 300 points of slack: against a target with agility 700,
  // 401 is enough and 400 is not.
  return present(m) && minDmg(in->mns, m, 0) >= hp(m) && level(m, 31) == 0 && level(m, 29) == 0 &&
         agi(m) - 300 < agi(in->mns);
}
int killableCount(const Info* in) {
  return countOf(in->opp_prty, [in](BTLMNS* m) { return killable(in, m); });
}

// The smallest plain-attack damage the opposing side would surely deal m; 9999 for none.
int weakestHit(const Info* in, BTLMNS* m) {
  BTLMNS* opp = in->opp_prty;
  // 9999 doubles as the mark for "nobody", so an estimate of 9999 is not accepted as a hit.
  // Estimates of 0 are skipped instead of becoming the minimum: 0, 40 and 25 give 25.
  int w = 9999;
  if (present(&opp[0])) {
    const int v = minDmg(&opp[0], m, 0);
    if (v >= 1 && v <= 9998) w = v;
  }
  for (int i = 1; i < 4; ++i) {
    if (!present(&opp[i])) continue;
    const int v = minDmg(&opp[i], m, 0);
    if (v > 0 && v < w) w = v;
  }
  return w;
}

// The largest plain-attack damage of the opposing side against m.
int strongestHit(const Info* in, BTLMNS* m) {
  BTLMNS* opp = in->opp_prty;
  int w = 0;
  for (int i = 0; i < 4; ++i) {
    if (present(&opp[i])) w = std::max(w, maxDmg(&opp[i], m, 0));
  }
  return w;
}

template <int Times>
bool weakestHitKills(const Info* in) {
  return anyOf(in->prty, [in](BTLMNS* m) {
    const int w = weakestHit(in, m);
    // Without the 9999 test, a member nobody can hurt would look like one facing a huge hit. With
    // a weakest hit of 60 and 110 HP, Times 1 fails and Times 2 passes with 120.
    return living(m) && w != 9999 && Times * w >= hp(m);
  });
}

int f161(Info* in) { return BtlMns_GetAlivePrtyNum(otherSide(in)) == 1 && killableCount(in) > 0; }
// Asks for heavy overkill: the target's HP may be at most three tenths of the smallest plain
// damage, rounded down. Damage 100 allows 30 HP but not 31.
int f165(Info* in) {
  return anyOf(in->opp_prty, [in](BTLMNS* m) { return hp(m) <= 3 * minDmg(in->mns, m, 0) / 10; });
}
int f166(Info* in) {
  auto all = [](const BTLMNS*) { return true; };
  const int ownAtk = average(in->prty, atk, all);
  const int oppDef = average(in->opp_prty, def, all);
  const int oppHp = average(in->opp_prty, hp, all);
  // A typical hit is taken as half of what attack leaves after half the defence, and four of them
  // must cover the average HP. Attack 300 against defence 200 gives (300 - 100) / 2 = 100, so the
  // entry passes up to 400 HP.
  return 4 * ((ownAtk - oppDef / 2) / 2) >= oppHp;
}
int f171(Info* in) {
  return BtlAIFunc_GetPrtyAvgDefense(in->opp_prty) >= 2 * average(in->prty, atk, [](const BTLMNS*) { return true; });
}
// Members under status 19, 20 or 21 are kept out of the attack average, so a strong but hindered
// attacker does not raise it.
int f173(Info* in) {
  auto unhindered = [](const BTLMNS* m) { return level(m, 19) == 0 && level(m, 20) == 0 && level(m, 21) == 0; };
  return average(in->opp_prty, atk, unhindered) >= BtlAIFunc_GetPrtyAvgDefense(in->prty);
}
int f175(Info* in) { return BtlAIFunc_GetPrtyAvgTolerBreak(in->mns, in->opp_prty, in->act_no, false) > 2; }
int f176(Info* in) { return BtlAIFunc_GetPrtyAvgTolerBreak(in->mns, in->opp_prty, in->act_no, true) > 4; }
int f177(Info* in) {
  return anyOf(in->opp_prty, [in](BTLMNS* m) { return resultToler(in->mns, m, in->act_no) == 0; });
}
int f179(Info* in) {
  return anyOf(in->opp_prty, [in](BTLMNS* m) { return resultToler(in->mns, m, in->act_no) > 4; });
}

int f216(Info* in) {
  BTLMNS* me = in->mns;
  // A factor of 0 would wipe out the product below, so it is replaced by 1. The change stays in
  // the monster after this call.
  if (me->mot_dmg_num == 0) me->mot_dmg_num = 1;
  return anyOf(in->opp_prty, [me](BTLMNS* m) {
    // The same opponent must meet both tests. Agility 100 needs 120 from the actor; minimum damage
    // 50 with a factor of 2 counts as 50 * 2 * 3 / 2 = 150 against its HP. The divisions come last
    // to keep rounding small.
    return agi(me) >= agi(m) * 6 / 5 && minDmg(me, m, 0) * me->mot_dmg_num * 3 / 2 >= hp(m);
  });
}
int f237(Info* in) { return weakestHitKills<1>(in); }
// Takes the largest estimate of any single opponent, where f237 takes the smallest non-zero one.
int f238(Info* in) {
  return anyOf(in->prty, [in](BTLMNS* m) {
    return living(m) && anyOf(in->opp_prty, [m](BTLMNS* o) { return maxDmg(o, m, 0) >= hp(m); });
  });
}
int f239(Info* in) { return weakestHitKills<2>(in); }
int f240(Info* in) {
  return anyOf(in->prty, [in](BTLMNS* m) { return living(m) && 2 * strongestHit(in, m) >= hp(m); });
}
int f241(Info* in) { return killableCount(in) >= 1; }
int f242(Info* in) { return killableCount(in) >= 2; }

int f284(Info* in) {
  const BTLMNS* me = in->mns;
  // MP left after paying for action 172. With 30 MP and a cost of 12, another action with
  // attribute 0x40 must fit into 18. If 172 itself is too dear, rest is negative and no action
  // with a cost of 0 or more can pass.
  const int rest = mp(me) - cost(me, 172);
  return anyAct(me, [me, rest](int a) { return attr(a, 0x40) && cost(me, a, rest) <= rest; }, kWalkedActs);
}
int f289(Info* in) {
  return trait(in->mns, 46) &&
         anyOf(in->opp_prty, [in](BTLMNS* m) { return minDmg(in->mns, m, in->act_no) >= hp(m); });
}

// The score grows as the cost falls: 98 for 1 MP, 0 from 26 MP up.
int f304(Info* in) {
  // Both early returns leave the score as it was; it is written only when the entry passes.
  if (!isW()) return 0;
  if (!anyOf(in->opp_prty, [in](BTLMNS* m) { return minDmg(in->mns, m, in->act_no) >= hp(m); })) return 0;
  int c = cost(in->mns, in->act_no);
  // Keeps the division below defined and gives a free action the same score as one costing 1 MP.
  if (c == 0) c = 1;
  // The quotient is an integer division. Cost 5 gives 10 - 10 = 0 and a score of 50; cost 25 gives
  // 2 - 50 = -48 and a score of 2.
  const int d = 50 / c - 2 * c;
  in->score = d < -50 ? 0 : d + 50;
  return 1;
}

int f324(Info* in) {
  BTLMNS* own = in->prty;
  BTLMNS* opp = in->opp_prty;
  int chosen = 0;
  int best = present(&opp[0]) ? std::max(0, atk(&opp[0])) : 0;
  for (int i = 1; i < 4; ++i) {
    // The equal case also moves the choice, so among opponents with the same attack the highest
    // slot becomes the attacker.
    if (present(&opp[i]) && atk(&opp[i]) >= best) {
      best = atk(&opp[i]);
      chosen = i;
    }
  }
  if (!anyOf(own, [](const BTLMNS*) { return true; })) return 0;
  int lowest = 9999;
  for (int i = 0; i < 4; ++i) {
    if (present(&own[i])) lowest = std::min(lowest, def(&own[i]));
  }
  BTLMNS* attacker = &opp[chosen];
  // Every own member that shares the lowest defence is tried, not just one. The attacker's
  // smallest plain damage must reach three tenths of the member's maximum HP, for example 75 of
  // 250.
  return anyOf(own, [attacker, lowest](BTLMNS* d) {
    return def(d) == lowest && minDmg(attacker, d, 0) >= hpMax(d) * 3 / 10;
  });
}
int f325(Info* in) {
  return anyAct(
      in->mns, [in](int a) { return attr(a, 0x40) && targetClass(a) == 1 && BtlAIFunc_IsActDmgOverAtck(in, a); },
      kWalkedActs);
}
// Turns the question of f324 around: one own member is fixed as the target and the opponents are
// searched. On equal defence the highest slot is the target, and the other tied members are not
// tried.
int f329(Info* in) {
  BTLMNS* own = in->prty;
  int weakest = 0;
  int lowest = present(&own[0]) ? std::min(9999, def(&own[0])) : 9999;
  for (int i = 1; i < 4; ++i) {
    if (present(&own[i]) && def(&own[i]) <= lowest) {
      lowest = def(&own[i]);
      weakest = i;
    }
  }
  BTLMNS* d = &own[weakest];
  const int k = tolKind1(in->act_no);
  return anyOf(in->opp_prty, [d, k](BTLMNS* m) {
    // An opponent counts when it is free of statuses 19, 20 and 21, has a tolerance below 2 to the
    // candidate's first kind, and hits the chosen member hard enough.
    return level(m, 19) == 0 && level(m, 20) == 0 && level(m, 21) == 0 && BtlMns_GetToler(m, k) < 2 &&
           minDmg(m, d, 0) >= hpMax(d) * 3 / 10;
  });
}
int f334(Info* in) {
  BTLMNS* me = in->mns;
  const int c = cost(me, in->act_no);
  return anyOf(in->prty, [in, me, c](BTLMNS* m) {
    // Some other member must lack more MP than the recovery estimate, so that nothing would spill
    // over. With 80 missing, an estimate of 50 passes and one of 80 does not.
    return m->slot != me->slot && mp(m) != mpMax(m) &&
           BtlDmg_GetTkgRecover(me, m, c, in->act_no, false, 1) < mpMax(m) - mp(m);
  });
}

// --- speed ---

int f172(Info* in) { return BtlAIFunc_GetPrtyAvgQuick(in->opp_prty) >= BtlAIFunc_GetPrtyAvgQuick(in->prty); }
// Compares the extremes of the two sides, not their averages. A fastest opponent at 320 and a
// slowest own member at 250 are 70 apart, which passes with Margin 50 and fails with 100.
template <int Margin>
int fasterSide(Info* in) {
  int fastest = 0;
  int slowest = 9999;
  for (int i = 0; i < 4; ++i) {
    if (present(&in->opp_prty[i])) fastest = std::max(fastest, agi(&in->opp_prty[i]));
    if (present(&in->prty[i])) slowest = std::min(slowest, agi(&in->prty[i]));
  }
  return fastest >= slowest + Margin;
}
// Passes when no other own member is slower than the actor and no opponent exceeds 40 percent of
// the actor's agility: with 100, one opponent at 41 is enough to fail.
int f317(Info* in) {
  const BTLMNS* me = in->mns;
  if (anyOf(in->prty, [me](BTLMNS* m) { return m->slot != me->slot && agi(m) < agi(me); })) return 0;
  return !anyOf(in->opp_prty, [me](BTLMNS* m) { return agi(m) > agi(me) * 4 / 10; });
}
int f331(Info* in) {
  const BTLMNS* me = in->mns;
  return anyOf(in->opp_prty, [me](BTLMNS* m) { return agi(me) >= 3 * agi(m) / 2 && hp(m) >= 4 * hpMax(m) / 5; });
}

// --- the state of the battle ---

int f158(Info* in) {
  // Opposing choices are consulted only while rethink is 1.
  if (in->rethink != 1) return 0;
  return anyOf(in->opp_prty, [](BTLMNS* m) {
    // A member that has already moved, or whose tolerance to kind 15 is 2 or more, is passed over
    // before its choice is looked up.
    if (BtlMain_IsMnsMoved(m->side, m->slot) || BtlMns_GetToler(m, 15) >= 2) return false;
    const BTLAI_ACT* chosen = BtlAI_GetActorAction(m->side, m->slot);
    if (chosen == nullptr) return false;
    const int s = row(chosen->act_no).status;
    return s == 16 || s == 17 || s == 18 || s == 23 || s == 38 || s == 39 || s == 42;
  });
}
template <int Above>
int deadSize(Info* in) {
  return BtlMns_GetDeathPrtySize(side(in)) > Above;
}
int f162(Info* in) { return BtlMns_GetAlivePrtyNum(otherSide(in)) > 1; }
int f168(Info* in) { return BtlMns_CheckPrtyMonsterDataSize(side(in), 3); }
int f198(Info* in) {
  return BtlAI_IsAllActEnd(otherSide(in)) && !anyOf(in->opp_prty, [](BTLMNS* m) { return level(m, 36) != 0; });
}
template <int Below>
int turnsLeft(Info* /*in*/) {
  // The limit can be -1, which would count as below any bound if it were not set apart. Below is
  // exclusive: 4 passes with 3 or fewer turns.
  const int l = BtlMain_GetLimitTurn();
  return l != -1 && l < Below;
}
int f215(Info* in) {
  const int l = BtlMain_GetLimitTurn();
  return l != -1 && l <= 1 && BtlMain_GetActCnt() == BtlMns_GetActCnt(in->mns);
}
int f217(Info* in) {
  const int alive = BtlMns_GetAlivePrtyNum(side(in));
  return (alive == 1 && level(in->mns, 63) != 0) || alive == 0;
}
int f218(Info* /*in*/) { return isW(); }
int f219(Info* /*in*/) { return BtlDlvr_GetBossFlg() != 0; }
int f220(Info* /*in*/) { return Btl_IsCommunicationBattle(); }
int f221(Info* /*in*/) { return Btl_IsPassing(); }
int f222(Info* /*in*/) { return Btl_IsCommunicationBattle() || Btl_IsBattleGp() || Btl_IsWiFiMaster(); }
// The mask confines the test to the low 16 attribute bits, so a field with only higher bits set
// does not count.
int f312(Info* in) { return (BtlMain_GetFldAttr() & 0xFFFF) != 0 && BtlMain_GetFldAttrSide() == side(in); }
int f315(Info* in) { return in->rethink == 1 && BtlAI_IsLastOrFirstSideActMonster(side(in), in->mns->slot); }
int f335(Info* in) {
  const int s = side(in);
  // Groups s and 2 + s are read together: side 0 uses 0 and 2, side 1 uses 1 and 3. Both must have
  // all their members alive.
  return BtlMns_GetPrtyNum(s) == BtlMns_GetAlivePrtyNum(s) && BtlMns_GetPrtyNum(2 + s) == BtlMns_GetAlivePrtyNum(2 + s);
}
int f336(Info* in) {
  const int s = side(in);
  // At least two members must be down across both groups, in either split. Of 4 + 3 members, 5
  // alive passes and 6 does not.
  return BtlMns_GetPrtyNum(s) + BtlMns_GetPrtyNum(2 + s) >= BtlMns_GetAlivePrtyNum(s) + BtlMns_GetAlivePrtyNum(2 + s) + 2;
}

// --- the actor ---

int f170(Info* in) {
  const BTLMNS* me = in->mns;
  return size(me) != 3 && !anyOf(in->prty, [me](BTLMNS* m) { return m->slot != me->slot; });
}
int f243(Info* in) { return mp(in->mns) < 6; }
template <int T>
int actorTrait(Info* in) {
  return trait(in->mns, T);
}
// A tolerance kind of the candidate together with the trait that favours it.
template <int Kind, int T>
int kindTrait(Info* in) {
  return hasTolKind(in->act_no, Kind) && trait(in->mns, T);
}
int f270(Info* in) { return level(in->mns, 53) != 0; }
int f277(Info* in) { return BtlMain_GetActCnt() >= 2 && in->act_no == in->mns->last_act; }
// The intelligence level is read (and may draw) first; the own draw comes only for a blocked
// action at level 0.
template <uint32_t Attr, int Sts>
int blockedKnown(Info* in) {
  // Moving this read below the early return would change how many random numbers are drawn, and
  // with them later results.
  const int lv = BtlMns_GetIntelLevel(in->mns);
  if (!attr(in->act_no, Attr) || level(in->mns, Sts) == 0) return 0;
  return lv != 0 || SynRnd_GetRand(10) < 9;
}
int f311(Info* in) { return BtlMain_IsLivingDeadMns(in->mns); }
int f313(Info* in) { return BtlMain_IsLivingDeadMns(in->mns) && BtlMain_GetActCnt() == BtlMns_GetActCnt(in->mns); }
int f314(Info* in) { return level(in->mns, 62) != 0; }
int f316(Info* in) { return BtlMain_UsedOneAct(in->mns, 223); }
int f322(Info* in) { return size(in->mns) == 2 || size(in->mns) == 3; }
int f323(Info* in) { return f322(in) && BtlMns_GetAlivePrtyNum(otherSide(in)) >= 2; }
// Starting from -1 with wisdom clamped at 0 lets a present member win even with no wisdom. Ties go
// to the highest slot. With nobody present the result is slot 0, not null.
BTLMNS* wisest(BTLMNS* prty) {
  int chosen = 0;
  int best = -1;
  for (int i = 0; i < 4; ++i) {
    if (present(&prty[i]) && std::max(0, wise(&prty[i])) >= best) {
      best = std::max(0, wise(&prty[i]));
      chosen = i;
    }
  }
  return &prty[chosen];
}
int f326(Info* in) {
  const int theirs = BtlMns_GetIntelLevel(wisest(in->opp_prty));
  const int ours = BtlMns_GetIntelLevel(wisest(in->prty));
  return ours < theirs;
}
int f333(Info* in) { return level(in->mns, 4) > 0; }

// --- traits of the opposing members, battle-type gates, families, spoils ---

template <int T>
int oppTrait(Info* in) {
  return anyOf(in->opp_prty, [](const BTLMNS* m) { return trait(m, T); });
}
// Traits the actor can see only in a duel or after the first meeting.
template <int T>
int oppKnownTrait(Info* in) {
  return anyOf(in->opp_prty, [](const BTLMNS* m) { return trait(m, T) && traitsKnown(m); });
}
template <int T>
int oppTraitOutsideW(Info* in) {
  return !isW() && oppTrait<T>(in);
}
template <int T>
int allOppTraitOutsideW(Info* in) {
  return !isW() && allOf(in->opp_prty, [](const BTLMNS* m) { return trait(m, T); });
}
int f183(Info* in) { return isW() && anyOf(in->opp_prty, [](const BTLMNS* m) { return FeatBtl_CheckMetalAI(m); }); }
int f292(Info* in) { return anyOf(in->opp_prty, [](const BTLMNS* m) { return FeatBtl_CheckSeeker(m); }); }

int f281(Info* in) { return isW() && BtlAIFunc_IsPrtyHpTwoUnderHalf(in); }
int f290(Info* in) { return isW() && BtlAIFunc_IsBestHealAct(in); }
// Shares its test with f290 but under the opposite battle type, so at most one of the two passes
// in a battle.
int f291(Info* in) { return !isW() && BtlAIFunc_IsBestHealAct(in); }
int f293(Info* in) { return isW() && BtlAIFunc_IsPrtyHealUseful(in); }
int f297(Info* in) { return isW() && BtlAIFunc_IsPrtyHpTwoUnder3Q(in); }

template <int Family>
int family(Info* in) {
  return BtlAIFunc_IsPrtyTypeMatch(in->opp_prty, in->act_no, Family);
}
// Family 8 is tied to action 114, while the family template hands over whatever candidate is being
// judged.
int f307(Info* in) { return in->act_no == 114 && BtlAIFunc_IsPrtyTypeMatch(in->opp_prty, 114, 8); }

// One living member below 85 percent makes this fail; dead members do not. 170 of 200 HP is 85 and
// still fine, 169 rounds down to 84.
int f234(Info* in) {
  return !anyOf(in->prty, [](BTLMNS* m) { return living(m) && hp(m) * 100 / hpMax(m) < 85; });
}
int f266(Info* in) {
  return !anyOf(in->opp_prty, [](const BTLMNS* m) { return m->info != nullptr && m->info->gold > 9; });
}
// A stolen item is recorded in the monster's item: once taken, its drop is no longer there to take.
int f268(Info* in) {
  return !anyOf(in->opp_prty,
                [](const BTLMNS* m) { return m->info != nullptr && m->info->drop[0].item != 0 && m->info->item == 0; });
}

}  // namespace

// Indices not assigned here, such as 159 and 167, keep what the table already holds.
void BtlAIFunc_FillDamage(BtlAIActFuncTable& t) {
  t[158] = f158;
  t[160] = deadSize<0>;
  t[161] = f161;
  t[162] = f162;
  t[163] = deadSize<1>;
  t[164] = deadSize<2>;
  t[165] = f165;
  t[166] = f166;
  t[168] = f168;
  t[170] = f170;
  t[171] = f171;
  t[172] = f172;
  t[173] = f173;
  t[175] = f175;
  t[176] = f176;
  t[177] = f177;
  t[179] = f179;
  t[181] = family<2>;
  t[183] = f183;
  t[188] = oppTrait<59>;
  t[198] = f198;
  t[213] = turnsLeft<4>;
  t[214] = turnsLeft<2>;
  t[215] = f215;
  t[216] = f216;
  t[217] = f217;
  t[218] = f218;
  t[219] = f219;
  t[220] = f220;
  t[221] = f221;
  t[222] = f222;
  t[223] = never<223>;
  t[224] = never<224>;
  t[225] = never<225>;
  t[226] = never<226>;
  t[227] = never<227>;
  t[228] = never<228>;
  t[229] = never<229>;
  t[230] = never<230>;
  t[231] = never<231>;
  t[232] = never<232>;
  t[233] = never<233>;
  t[234] = f234;
  t[237] = f237;
  t[238] = f238;
  t[239] = f239;
  t[240] = f240;
  t[241] = f241;
  t[242] = f242;
  t[243] = f243;
  t[248] = never<248>;
  t[249] = oppTrait<1>;
  t[250] = fasterSide<50>;
  t[251] = fasterSide<100>;
  t[252] = oppKnownTrait<5>;
  t[253] = oppKnownTrait<10>;
  t[254] = never<254>;
  t[255] = never<255>;
  t[256] = actorTrait<34>;
  t[257] = actorTrait<33>;
  t[258] = actorTrait<16>;
  // Kinds 1, 3, 4, 5, 7 and 8 pair with traits 17 to 22 in that order; kind 2 sits apart at entry
  // 308 with trait 70.
  t[259] = kindTrait<1, 17>;
  t[260] = kindTrait<3, 18>;
  t[261] = kindTrait<4, 19>;
  t[262] = kindTrait<5, 20>;
  t[263] = kindTrait<7, 21>;
  t[264] = kindTrait<8, 22>;
  t[266] = f266;
  t[267] = never<267>;
  t[268] = f268;
  t[270] = f270;
  t[277] = f277;
  t[279] = oppTraitOutsideW<48>;
  t[280] = allOppTraitOutsideW<48>;
  t[281] = f281;
  t[282] = never<282>;
  t[283] = never<283>;
  t[284] = f284;
  t[289] = f289;
  t[290] = f290;
  t[291] = f291;
  t[292] = f292;
  t[293] = f293;
  t[296] = never<296>;
  t[297] = f297;
  // Each attribute must stay with its own blocking status: 0x400000 with 39 and 0x800000 with 38.
  // Entries 403 and 406 rely on the same pairs.
  t[298] = blockedKnown<0x400000, 39>;
  t[299] = blockedKnown<0x800000, 38>;
  t[300] = family<1>;
  t[301] = family<3>;
  t[302] = family<4>;
  t[303] = family<5>;
  t[304] = f304;
  t[305] = family<6>;
  t[306] = family<7>;
  t[307] = f307;
  t[308] = kindTrait<2, 70>;
  t[309] = oppTraitOutsideW<264>;
  t[310] = allOppTraitOutsideW<264>;
  t[311] = f311;
  t[312] = f312;
  t[313] = f313;
  t[314] = f314;
  t[315] = f315;
  t[316] = f316;
  t[317] = f317;
  t[322] = f322;
  t[323] = f323;
  t[324] = f324;
  t[325] = f325;
  t[326] = f326;
  t[329] = f329;
  t[331] = f331;
  t[332] = never<332>;
  t[333] = f333;
  t[334] = f334;
  t[335] = f335;
  t[336] = f336;
}
