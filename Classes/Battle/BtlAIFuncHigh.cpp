/*
 * Answers yes-or-no questions about what the opponents are, what they know and what they have
 * chosen, as seen by the deciding monster. BtlAIFunc_FillHigh registers one function for each
 * index from 352 to 511. Every function gets the same BTLAI_FUNC_INFO and replies through its
 * return value alone, writing neither to it nor to a monster. Related entries are grouped in
 * families whose templates take the attribute, status or trigger as constants, and the rest have
 * tests of their own. The shared helpers at the top decide who has acted, what was chosen and how
 * far an action reaches, so a change there moves many entries at once.
 */
#include "Battle/ActionSet.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlAIDat.h"
#include "Battle/BtlAIFuncFill.h"
#include "Battle/BtlAIFuncTerms.h"
#include "Battle/FeatBtl.h"
#include "GameData/Item.h"

// Condition entries 352-511: mostly the opposing side as the deciding monster sees it (its
// statuses, HP, tolerances, traits and the actions it knows), and what it chose this turn.

using namespace BtlAIFuncTerms;

namespace {

using Info = BTLAI_FUNC_INFO;

template <int N>
int never(Info* /*in*/) {
  return 0;
}

bool notActed(const BTLMNS* m) { return BltAI_CheckActionYet(BtlMain_GetMnsCnt(), m->side, m->slot); }
int chosenAct(const BTLMNS* m) {
  const BTLAI_ACT* a = BtlAI_GetActorAction(m->side, m->slot);
  // A monster without a recorded choice gives -1 instead of a read through a null pointer.
  return a != nullptr ? a->act_no : -1;
}
// Compares slots alone, so it fits members of the actor's own side; an opponent in the same slot
// would be taken for the actor.
bool other(const BTLMNS* m, const Info* in) { return m->slot != in->mns->slot; }

// The candidate hurts the monster itself little only when both its kinds meet a high tolerance.
bool weakTo(const BTLMNS* m, int act) {
  int t = BtlMns_GetToler(m, tolKind1(act));
  // The lower of the two tolerances decides: 5 and 2 count as weak, 5 and 3 do not. A second kind
  // of 0 means there is none and is left out.
  if (tolKind2(act) != 0) t = std::min(t, BtlMns_GetToler(m, tolKind2(act)));
  return t < 3;
}

// Decides whether f357 and f490 add up damage over the opponents or look at them one by one. Size
// 2 or 3 is enough whatever the action is; the equipment case also needs a first nibble of 1.
bool allRange(const BTLMNS* m, int act) {
  return size(m) == 2 || size(m) == 3 || spreadNibble(act) == 1 ||
         (Item_GetCategory1(m->prm.equip_info.item_id) == 4 && firstNibble(act) == 1);
}

// A weighted sum in which maximum HP counts four times and attack and agility twice. Maxima of 500
// HP and 200 MP, defence 150, wisdom 100, attack 300 and agility 200 give 2000 + 200 + 150 + 100 +
// 1000 = 3450.
double strength(BTLMNS* m) {
  return 4 * hpMax(m) + mpMax(m) + def(m) + wise(m) + 2 * (atk(m) + agi(m));
}

// Entries 414, 415 and 416 share this trait list, so editing it changes all three.
bool breaker(const BTLMNS* m) {
  static const int kTraits[] = {90, 91, 92, 93, 94, 95, 98, 99, 100, 102, 107, 108, 109, 110, 116, 117, 118, 241, 242, 279, 280, 285, 286};
  return std::any_of(std::begin(kTraits), std::end(kTraits), [m](int t) { return trait(m, t); });
}

// True when at least one bit of the mask is set; the bits need not all be there.
bool flag(int act, uint8_t mask) { return (BtlAIDat_GetAIBaseInfo(act)->flag & mask) != 0; }

// A tie counts for the own side, so the negation in f438 needs the opponents to be strictly
// quicker on average.
int avgQuickOwnOverOpp(const Info* in) { return BtlAIFunc_GetPrtyAvgQuick(in->prty) >= BtlAIFunc_GetPrtyAvgQuick(in->opp_prty); }

// Status levels can be tested below zero as well, as in f352 and f497, so "above 0" is a narrower
// test than "not 0".
template <int Sts, int Above>
int oppStsAbove(Info* in) {
  return anyOf(in->opp_prty, [](const BTLMNS* m) { return level(m, Sts) > Above; });
}
template <int Sts>
int allOppStsAbove0(Info* in) {
  return allOf(in->opp_prty, [](const BTLMNS* m) { return level(m, Sts) > 0; });
}

// --- family A: an opposing action of a class that would leave the monster at a fifth ---
template <uint32_t Attr>
int threat(Info* in) {
  BTLMNS* me = in->mns;
  return anyOf(in->opp_prty, [me](BTLMNS* o) {
    // Measures what the largest estimate would leave. At 300 of 500 HP the limit is 100, so damage
    // of 200 or more passes, including a lethal hit that takes the difference below zero. A
    // monster already at a fifth or less passes with any matching action that does 0 or more.
    return anyAct(o, [me, o](int a) { return attr(a, Attr) && hp(me) - maxDmg(o, me, a) <= hpMax(me) / 5; });
  });
}

// --- family B: no able opponent (of those considered) knows an action of a class ---
bool classAct(int a, uint32_t at, int cls) { return attr(a, at) && targetClass(a) == cls; }
// Common frame of the family: an opponent can make the entry fail only if it is able, is let
// through by considered, and has an action that meets test. Narrowing either callback therefore
// makes the entry pass more often.
template <class Considered, class Test>
int noAbleKnows(const Info* in, Considered considered, Test test) {
  return !anyOf(in->opp_prty, [&](const BTLMNS* o) {
    return able(o) && considered(o) && anyAct(o, [&](int a) { return test(o, a); });
  });
}
template <uint32_t Attr, int Sts>
int noAbleClass(Info* in) {
  // Sts -1 switches the status filter off, and the short circuit keeps -1 from being looked up as
  // a status. With a real status, opponents already under it are ignored, as if the action were
  // already shut off.
  return noAbleKnows(
      in, [](const BTLMNS* o) { return Sts < 0 || level(o, Sts) == 0; },
      [](const BTLMNS*, int a) { return classAct(a, Attr, 1); });
}
template <int Sts>
int noAbleClass4(Info* in) {
  return noAbleKnows(
      in, [](const BTLMNS* o) { return Sts < 0 || level(o, Sts) == 0; },
      [](const BTLMNS*, int a) { return attr(a, 0x4) && (targetClass(a) == 1 || targetClass(a) == 4); });
}
int f469(Info* in) {
  return noAbleKnows(
      in, [](const BTLMNS*) { return true; },
      [](const BTLMNS* o, int a) {
        // Here the statuses rule out single actions, not the whole opponent. Under status 16 its
        // actions with attribute 0x2 no longer count, but its other matching actions still make
        // the entry fail.
        return Action_CheckActAttr2(a, 0x80002000) != 0 && !(level(o, 16) != 0 && attr(a, 0x2)) &&
               !(level(o, 38) != 0 && attr(a, 0x800000));
      });
}
int f509(Info* in) {
  return noAbleKnows(
      in, [](const BTLMNS*) { return true; }, [](const BTLMNS*, int a) { return a != 0 && classAct(a, 0x20000000, 1); });
}
// Differs from f509 by ignoring actions that are blocked for their holder, so it can also pass
// where f509 fails.
int f510(Info* in) {
  return noAbleKnows(
      in, [](const BTLMNS*) { return true; },
      [](const BTLMNS* o, int a) { return a != 0 && classAct(a, 0x20000000, 1) && !BtlAIFunc_IsActBlocked(o, a); });
}

// --- family C: an able opponent knows a trigger action ---
template <int Trigger>
bool triggered(const Info* in) {
  // Says only that some able opponent knows the trigger. The second condition of the entries built
  // on it is searched separately and may be met by a different monster.
  return anyOf(in->opp_prty, [](const BTLMNS* o) { return able(o) && knows(o, Trigger); });
}
int f435(Info* in) { return triggered<226>(in) && anyOf(in->opp_prty, [](const BTLMNS* o) { return trait(o, 8); }); }
int f436(Info* in) { return triggered<226>(in) && anyOf(in->prty, [](const BTLMNS* m) { return FeatBtl_CheckSeeker(m); }); }
int f437(Info* in) { return triggered<226>(in) && avgQuickOwnOverOpp(in); }
int f438(Info* in) { return triggered<223>(in) && !avgQuickOwnOverOpp(in); }
int f439(Info* in) {
  // The companion actions may belong to any opponent found by the search, without the able test
  // that the trigger holder has to pass.
  return triggered<219>(in) && anyOf(in->opp_prty, [](const BTLMNS* o) {
           return knows(o, 182) || BtlAIFunc_HasActKind(o, 8) || knows(o, 180);
         });
}
int f440(Info* in) { return triggered<219>(in) && anyOf(in->prty, [](const BTLMNS* m) { return BtlAIFunc_HasActBaseFlag(m, 0x02); }); }
int f441(Info* in) { return triggered<231>(in) && !anyOf(in->opp_prty, [](const BTLMNS* o) { return BtlAIFunc_HasActKind(o, 3); }); }
int f442(Info* in) {
  for (int i = 0; i < 4; ++i) {
    const BTLMNS* q = &in->opp_prty[i];
    // The first able holder of 231 in slot order settles the answer, because the loop returns
    // there. A later holder that knows 180 is not reached.
    if (!able(q) || !knows(q, 231)) continue;
    return knows(q, 180) || !anyOf(in->opp_prty, [](const BTLMNS* o) { return BtlAIFunc_HasActKind(o, 2); });
  }
  return 0;
}
int f492(Info* in) {
  return triggered<257>(in) && anyOf(in->prty, [](const BTLMNS* m) { return able(m) && FeatBtl_CheckSeeker(m); });
}
int f493(Info* in) { return triggered<257>(in) && avgQuickOwnOverOpp(in); }
template <int Trigger, uint32_t Attr>
int triggeredAttrFlag4(Info* in) {
  // The attribute and the flag are asked for separately, so two different actions of one member
  // can supply them. weakHolders, in contrast, wants both on the same action.
  return triggered<Trigger>(in) &&
         anyOf(in->prty, [](const BTLMNS* m) { return BtlAIFunc_HasActAttr(m, Attr) && BtlAIFunc_HasActBaseFlag(m, 0x04); });
}

// --- family D: the average tolerance of a set of opponents is high ---
template <class InSet>
int avgTolerAbove4(const Info* in, int kind, InSet inSet, bool emptyAnswer) {
  unsigned sum = 0;
  unsigned n = 0;
  for (int i = 0; i < 4; ++i) {
    const BTLMNS* o = &in->opp_prty[i];
    if (!present(o) || !inSet(o)) continue;
    sum += static_cast<unsigned>(BtlMns_GetToler(o, kind));
    ++n;
  }
  // Integer division makes "above 4" mean an average of at least 5: tolerances 5 and 4 give 9 / 2
  // = 4 and fail. The caller picks the answer for an empty set, which also avoids dividing by
  // zero.
  return n == 0 ? emptyAnswer : sum / n > 4;
}
int f359(Info* in) { return avgTolerAbove4(in, 21, [](const BTLMNS* o) { return level(o, 22) >= 0; }, true); }
// Only opponents that hold the attribute and are still free of the status enter the average. With
// none of them the answer is true, so a pass does not prove that such an opponent exists.
int f404(Info* in) {
  return avgTolerAbove4(in, 24, [](const BTLMNS* o) { return level(o, 38) == 0 && BtlAIFunc_HasActAttr(o, 0x800000); }, true);
}
int f407(Info* in) {
  return avgTolerAbove4(in, 23, [](const BTLMNS* o) { return level(o, 39) == 0 && BtlAIFunc_HasActAttr(o, 0x400000); }, true);
}
// Opponents at level -4 of status 8 are left out, and an empty set answers false, so this entry
// fails when all of them are at -4.
int f498(Info* in) { return avgTolerAbove4(in, 20, [](const BTLMNS* o) { return level(o, 8) != -4; }, false); }

// --- family E: the weak opponents that hold an action of a class ---
template <int Sts, uint32_t Attr, uint8_t Flags>
int weakHolders(Info* in) {
  const int k = tolKind1(in->act_no);
  int sum = 0;
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    const BTLMNS* o = &in->opp_prty[i];
    // A low tolerance to the candidate's first kind selects the opponents; the average below then
    // uses resultToler, a separate figure that also depends on the actor.
    if (!present(o) || level(o, Sts) != 0 || BtlMns_GetToler(o, k) > 1) continue;
    if (!anyAct(o, [](int a) { return attr(a, Attr) && flag(a, Flags); })) continue;
    sum += resultToler(in->mns, o, in->act_no);
    ++n;
  }
  // With no such opponent the entry fails, unlike f404 and f407. The average is rounded down, so
  // results of 1 and 2 give 1 and pass.
  return n > 0 && sum / n < 2;
}

// --- family F: reflecting statuses ---
template <int Sts>
bool reflects(const BTLMNS* o) {
  // Statuses 46 and 47 are asked through BtlMns_CheckReflectSts; for the others a level other than
  // 0 is enough.
  return Sts == 46 || Sts == 47 ? BtlMns_CheckReflectSts(o, Sts) : level(o, Sts) != 0;
}
template <int Sts>
int everyReflects(Info* in) {
  return allOf(in->opp_prty, reflects<Sts>);
}
template <int Sts>
int someReflects(Info* in) {
  return anyOf(in->opp_prty, reflects<Sts>);
}
template <int Sts>
int someReflectsWeak(Info* in) {
  // Joins two sides of the same risk: somebody reflects, and the candidate would hurt the actor
  // itself if it came back.
  return someReflects<Sts>(in) && weakTo(in->mns, in->act_no);
}

// --- family G: holders of effect-41 actions ---
bool holder(const BTLMNS* o) { return BtlAIFunc_HasActEffect41(o); }
bool anyHolder(const Info* in) { return anyOf(in->opp_prty, holder); }
// Cross-multiplying avoids the rounding of a division: with a maximum of 101, 76 HP passes (304 >
// 303) and 75 does not. The holder itself must be the healthy one.
int f445(Info* in) { return anyOf(in->opp_prty, [](BTLMNS* o) { return holder(o) && 4 * hp(o) > 3 * hpMax(o); }); }
int f446(Info* in) {
  // One holder is enough for the first part, but every opponent must meet the defence condition,
  // holder or not. f443 puts the same thresholds to the actor.
  return anyHolder(in) && allOf(in->opp_prty, [](const BTLMNS* o) { return level(o, 2) >= 2 || def(o) >= 1500; });
}
int f447(Info* in) {
  return anyHolder(in) && allOf(in->opp_prty, [](const BTLMNS* o) { return level(o, 3) >= 2 || agi(o) >= 1500; });
}
template <bool UseMax, bool Fifth>
int holderPairs(Info* in) {
  if (!anyHolder(in)) return 0;
  BTLMNS* opp = in->opp_prty;
  return anyOf(in->prty, [opp](BTLMNS* u) {
    // Tries every own member against every opponent, so the target need not be the holder. At 400
    // of 500 HP, damage of 300 leaves 100 and passes with Fifth, while the kill test needs 400.
    return anyOf(opp, [u](BTLMNS* t) {
      const int d = UseMax ? maxDmg(u, t, 0) : minDmg(u, t, 0);
      return Fifth ? hp(t) - d <= hpMax(t) / 5 : d >= hp(t);
    });
  });
}
int f452(Info* in) { return anyOf(in->opp_prty, [](const BTLMNS* o) { return holder(o) && FeatBtl_CheckMetalAI(o); }); }
int f453(Info* in) { return !anyHolder(in); }

// --- entries with a test of their own ---

int f352(Info* in) { return anyOf(in->opp_prty, [](const BTLMNS* o) { return level(o, 4) < -1; }); }
int f353(Info* in) {
  return anyOf(in->prty, [](const BTLMNS* m) { return level(m, 4) <= 0 && BtlAIFunc_HasActBaseFlag(m, 0x02); });
}
int f354(Info* in) { return BtlAIFunc_CheckPrtyStsAll(in->prty, 5, 1, 0); }
int f355(Info* in) { return BtlAIFunc_CheckPrtyStsAny(in->prty, 5, 2, 0); }
int f356(Info* in) {
  BTLMNS* me = in->mns;
  const int act = in->act_no;
  return allOf(in->opp_prty, [me, act](BTLMNS* o) { return minDmg(me, o, act) >= hp(o); });
}

// The candidate is the action of the monster's set that rates best on damage; later actions
// win ties, and with nothing rated the first action stands.
int f357(Info* in) {
  BTLMNS* me = in->mns;
  BTLMNS* opp = in->opp_prty;
  uint16_t set[64];
  const int n = BtlAI_GetActionSet(me, set);
  // Past this point the set has at least one action, so the final read of set[bestIdx] hits a
  // filled element.
  if (n == 0) return 0;
  int best = 0;
  int bestIdx = 0;
  auto rate = [&](int v, int i) {
    // As best starts at 0, a rating of 0 also moves the index until something higher has been
    // seen.
    if (v >= best) bestIdx = i;
    best = std::max(best, v);
  };
  for (int i = 0; i < n; ++i) {
    const int a = set[i];
    // Three kinds of action drop out unrated: those marked 2 in the set, a repeat of the last
    // action from the second count on, and those the monster cannot pay for. The mark is looked up
    // by position, so i must match the order of the set.
    if (SynGame_GetActSetUse(&me->prm, static_cast<unsigned short>(i)) == 2) continue;
    if (BtlMain_GetActCnt() >= 2 && a == me->last_act) continue;
    if (mp(me) < cost(me, a)) continue;
    const int kind = kindNibble(a);
    // An action that reaches everyone is rated by its total: 40, 50 and 60 make 150. A
    // single-target action of the same kind is rated by its best target, here 60.
    if (kind == 1 && allRange(me, a)) {
      int sum = 0;
      for (int j = 0; j < 4; ++j) {
        if (present(&opp[j])) sum += minDmg(me, &opp[j], a);
      }
      rate(sum, i);
    } else if (kind == 1 || kind == 7 || kind == 9) {
      // Kinds 7 and 9 scale each damage by the middle of their range, rounded down: bounds 2 and 4
      // turn 30 into 90, and so do bounds 2 and 5.
      const int mean = (row(a).prm_lo + row(a).prm_hi) / 2;
      for (int j = 0; j < 4; ++j) {
        if (!present(&opp[j])) continue;
        const int d = minDmg(me, &opp[j], a);
        rate(kind == 1 ? d : d * mean, i);
      }
    }
  }
  return in->act_no == set[bestIdx];
}
int f358(Info* in) {
  return anyOf(in->prty, [in](const BTLMNS* m) { return other(m, in) && mp(m) >= 200 && (knows(m, 52) || knows(m, 53)); });
}
int f362(Info* in) { return level(in->mns, 31) != 0; }
int f363(Info* in) { return anyOf(in->prty, [](const BTLMNS* m) { return FeatBtl_CheckSeeker(m); }); }
int f364(Info* in) { return anyOf(in->prty, [](const BTLMNS* m) { return trait(m, 8); }); }
int f365(Info* in) { return anyOf(in->opp_prty, [](const BTLMNS* o) { return trait(o, 8); }); }
// The field bit alone is not enough: an opponent must have trait 8, or the own side must be at
// least as quick on average.
template <uint32_t Bit>
int fieldSpeed(Info* in) {
  return (BtlMain_GetFldAttr() & Bit) != 0 && (f365(in) || avgQuickOwnOverOpp(in));
}
int f367(Info* in) {
  return anyOf(in->opp_prty, [in](BTLMNS* o) { return resultToler(in->mns, o, in->act_no) <= 1 && hp(o) >= 4 * hpMax(o) / 5; });
}
int f368(Info* in) { return BtlMain_UsedOneAct(in->mns, 149); }
template <int Sts>
int oppStsAll24(Info* in) {
  return BtlAIFunc_CheckPrtyStsAll(in->opp_prty, Sts, 1, 0);
}
template <int Sts>
int oppStsAny(Info* in) {
  return BtlAIFunc_CheckPrtyStsAny(in->opp_prty, Sts, 1, 0);
}
int f398(Info* in) {
  return anyOf(in->opp_prty, [](BTLMNS* o) {
    // Reads as a quarter of maximum HP or less, with no rounding: at most 100 of 400. Traits count
    // only once the actor may know them.
    return traitsKnown(o) && hpMax(o) >= 4 * hp(o) && (trait(o, 23) || trait(o, 235));
  });
}
int f399(Info* in) { return anyOf(in->opp_prty, [](const BTLMNS* o) { return traitsKnown(o) && trait(o, 46); }); }
int f400(Info* in) { return anyOf(in->opp_prty, [](const BTLMNS* o) { return level(o, 23) == 0 && knows(o, 119); }); }
bool knowsGuard(const BTLMNS* m) { return knows(m, 164) || knows(m, 180) || knows(m, 182); }
int f401(Info* in) { return anyOf(in->prty, knowsGuard); }
int f402(Info* in) { return anyOf(in->opp_prty, knowsGuard); }
template <int Sts, uint32_t Attr>
int noFreeHolder(Info* in) {
  return !anyOf(in->opp_prty, [](const BTLMNS* o) { return level(o, Sts) == 0 && BtlAIFunc_HasActAttr(o, Attr); });
}
int f409(Info* in) {
  // Holds when all opponents are still to act and the actor is the one own member that may be. The
  // first half of the inner test lets the actor itself through, whatever its state.
  return allOf(in->opp_prty, notActed) && allOf(in->prty, [in](const BTLMNS* m) { return !other(m, in) || !notActed(m); });
}
int f414(Info* in) { return !anyOf(in->opp_prty, breaker); }
// Breakers under status 51 are ignored here, so whenever f414 passes this passes too.
int f415(Info* in) { return !anyOf(in->opp_prty, [](const BTLMNS* o) { return level(o, 51) == 0 && breaker(o); }); }
int f416(Info* in) {
  int sum = 0;
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    const BTLMNS* o = &in->opp_prty[i];
    if (!present(o) || level(o, 51) != 0 || !breaker(o)) continue;
    sum += resultToler(in->mns, o, in->act_no);
    ++n;
  }
  // The count test keeps an empty set from dividing by zero and makes it fail. Results of 5 and 4
  // average to 4 and miss the bound.
  return n > 0 && sum / n >= 5;
}
int f417(Info* in) {
  return anyOf(in->opp_prty, [](const BTLMNS* o) {
    return anyAct(o, [o](int a) { return FeatBtl_TolerBreak(o, a, tolKind1(a), tolKind2(a), 1, 1) == 0; });
  });
}
int f418(Info* in) { return level(in->mns, 8) <= 0; }
int f419(Info* in) {
  // The actor needs just a level above 0, but every other member must be at exactly 4.
  return level(in->mns, 8) > 0 && allOf(in->prty, [in](const BTLMNS* m) { return !other(m, in) || level(m, 8) == 4; });
}
int f420(Info* in) {
  const BTLMNS* me = in->mns;
  return level(me, 8) != 0 &&
         anyOf(in->prty, [in, me](const BTLMNS* m) { return other(m, in) && atk(m) >= atk(me) && notActed(m); });
}
int f421(Info* in) {
  return level(in->mns, 8) != 0 &&
         anyOf(in->prty, [in](const BTLMNS* m) { return other(m, in) && BtlAIFunc_HasActBaseFlag(m, 0x02) && notActed(m); });
}
int f423(Info* in) { return trait(in->mns, 8); }
int f425(Info* in) { return in->rethink == 1 && BtlMain_GetMnsActCnt() == BtlMain_GetActCnt(); }
int f426(Info* /*in*/) { return (BtlMain_GetFldAttr() & 0x10) != 0; }
int f427(Info* in) { return allOf(in->opp_prty, [](BTLMNS* o) { return hp(o) > 3 * hpMax(o) / 4; }); }
template <int Den>
int oppHpAtMost(Info* in) {
  // The limit is rounded down before comparing: a maximum of 95 with Den 10 allows 9 HP, not 10.
  return anyOf(in->opp_prty, [](BTLMNS* o) { return hp(o) <= hpMax(o) / Den; });
}
int f431(Info* in) { return anyOf(in->prty, [](const BTLMNS* m) { return level(m, 55) != 0; }); }
int f432(Info* in) {
  const int s = size(in->mns);
  return anyOf(in->opp_prty, [s](const BTLMNS* o) { return size(o) == s; });
}
// A monster with a maximum of 0 MP passes, since 0 >= 0.
int f433(Info* in) { return anyOf(in->opp_prty, [](BTLMNS* o) { return 2 * mp(o) >= mpMax(o); }); }
// Slot 0 of the opposing side is read even when absent; an empty slot has no size class.
int f434(Info* in) {
  const BTLMNS* m = &in->opp_prty[0];
  if (m->info == nullptr || m->info->kind <= 0) return 0;
  const int s = size(m);
  return s == 2 || s == 3;
}
int f443(Info* in) { return level(in->mns, 2) >= 2 || def(in->mns) >= 1500; }
int f444(Info* in) { return level(in->mns, 3) >= 2 || agi(in->mns) >= 1500; }
int f455(Info* in) { return BtlMain_UsedOneAct(in->mns, in->act_no); }
// The average resulting tolerance of the opponents against the monster's single-target
// attack spells; false without a pair.
template <bool High>
int spellToler(Info* in) {
  BTLMNS* me = in->mns;
  uint16_t set[64];
  const int n = BtlAI_GetActionSet(me, set);
  int sum = 0;
  int pairs = 0;
  for (int i = 0; i < n; ++i) {
    const int a = set[i];
    // Spells are counted whether or not the monster can pay for them; no cost is checked here.
    if (!attr(a, 0x40) || targetClass(a) != 1) continue;
    for (int j = 0; j < 4; ++j) {
      if (!present(&in->opp_prty[j])) continue;
      sum += resultToler(me, &in->opp_prty[j], a);
      ++pairs;
    }
  }
  if (pairs == 0) return 0;
  // Each spell and target pair weighs the same. Averages of 2 to 4 satisfy neither version, so
  // both entries can fail together. Rounding down lets 3 over 2 pairs count as 1.
  return High ? sum / pairs >= 5 : sum / pairs <= 1;
}
int f458(Info* in) {
  return anyOf(in->opp_prty, [in](const BTLMNS* o) { return level(o, 41) != 0 && resultToler(in->mns, o, in->act_no) > 4; });
}
template <int Margin>
int oppFaster(Info* in) {
  const int mine = agi(in->mns);
  return anyOf(in->opp_prty, [mine](const BTLMNS* o) { return agi(o) - Margin >= mine; });
}
int f472(Info* in) {
  return anyOf(in->opp_prty, [](BTLMNS* o) {
    // Compares the low 16 bits of val_max and ignores higher ones. The opponent that holds the
    // action must also be the one at a quarter of its HP or less.
    return hp(o) <= hpMax(o) / 4 && anyAct(o, [](int a) { return static_cast<uint16_t>(row(a).val_max) == 10007; });
  });
}
int f488(Info* in) {
  return !anyOf(in->opp_prty, [](const BTLMNS* o) { return anyAct(o, [](int a) { return tolKind1(a) != 0; }); });
}
int f489(Info* in) { return hasTolKind(in->act_no, 9) && trait(in->mns, 250); }
int f490(Info* in) {
  BTLMNS* me = in->mns;
  const bool sum = allRange(me, 121);
  int v = 0;
  for (int j = 0; j < 4; ++j) {
    if (!present(&in->opp_prty[j])) continue;
    const int d = maxDmg(me, &in->opp_prty[j], 121);
    // Weighs action 121 against the actor's own HP. Damages of 80 and 70 count as 150 when it
    // reaches everyone and as 80 otherwise, so with 100 HP only the first case passes.
    v = sum ? v + d : std::max(v, d);
  }
  return v >= hp(me);
}
// Stricter than f435 in its second half: the opponent with trait 8 must be able as well.
int f491(Info* in) {
  return anyOf(in->opp_prty, [](const BTLMNS* o) { return able(o) && knows(o, 257); }) &&
         anyOf(in->opp_prty, [](const BTLMNS* o) { return able(o) && trait(o, 8); });
}
int f496(Info* in) { return allOf(in->opp_prty, [](const BTLMNS* o) { return level(o, 59) != 0; }); }
int f497(Info* in) { return allOf(in->opp_prty, [](const BTLMNS* o) { return level(o, 8) == -4; }); }
int f499(Info* in) { return anyOf(in->opp_prty, [](const BTLMNS* o) { return BtlAIFunc_HasActBaseFlag(o, 0x04); }); }
int f500(Info* in) {
  const int k = tolKind1(in->act_no);
  return anyOf(in->opp_prty, [k](const BTLMNS* o) { return BtlMns_GetToler(o, k) <= 1 && BtlAIFunc_HasActBaseFlag(o, 0x04); });
}
template <uint32_t Attr>
int oppAttrFlag4(Info* in) {
  return anyOf(in->opp_prty, [](const BTLMNS* o) { return BtlAIFunc_HasActAttr(o, Attr) && BtlAIFunc_HasActBaseFlag(o, 0x04); });
}
template <int Tenths>
int strongerSameSize(Info* in) {
  BTLMNS* me = in->mns;
  // Tenths is a factor in tenths: a strength of 1000 asks for 1200 with 12 and 1500 with 15.
  // Dividing by 10.0 keeps the fraction.
  const double x = strength(me) * Tenths / 10.0;
  const int s = size(me);
  return anyOf(in->opp_prty, [x, s](BTLMNS* o) { return size(o) == s && strength(o) >= x; });
}
int f506(Info* in) {
  static const int kTraits[] = {4, 76, 77, 119, 120, 199, 200};
  const BTLMNS* me = in->mns;
  if (!std::any_of(std::begin(kTraits), std::end(kTraits), [me](int t) { return trait(me, t); })) return 0;
  return BtlMain_GetActCnt() != BtlMns_GetActCnt(me);
}
int f507(Info* in) {
  const int act = in->act_no;
  return in->rethink == 1 && anyOf(in->opp_prty, [act](const BTLMNS* o) { return notActed(o) && chosenAct(o) == act; });
}
int f508(Info* in) {
  if (in->rethink != 1) return 0;
  const int act = in->act_no;
  BTLMNS* own = in->prty;
  return anyOf(in->opp_prty, [act, own](BTLMNS* o) {
    // Adds to f507 that the chosen action could finish one of the own members by its largest
    // estimate, so this entry passes only where f507 does.
    return notActed(o) && chosenAct(o) == act && anyOf(own, [o, act](BTLMNS* u) { return maxDmg(o, u, act) >= hp(u); });
  });
}
// Turns the rate into whole tenths and cuts off the rest: 1.25 becomes 12.
int multiplier(const BTLMNS* m) { return static_cast<int>(BtlAIFunc_GetFeatAtckRate(m) * 10); }
int f511(Info* in) {
  const BTLMNS* me = in->mns;
  if (!BtlMns_CheckAction(me) || level(me, 30) != 0 || level(me, 11) != 0) return 0;
  int sum = 0;
  for (int i = 0; i < 4; ++i) {
    if (able(&in->opp_prty[i])) sum += multiplier(&in->opp_prty[i]);
  }
  // The able opponents' tenths are added up and must stay strictly below the actor's: 10 and 10
  // against 25 passes, against 20 fails. With no able opponent the sum is 0, and any positive rate
  // wins.
  return sum < multiplier(me);
}

}  // namespace

// The range is filled without gaps, so an index that loses its condition needs a never entry or
// its slot keeps its previous content.
void BtlAIFunc_FillHigh(BtlAIActFuncTable& t) {
  t[352] = f352;
  t[353] = f353;
  t[354] = f354;
  t[355] = f355;
  t[356] = f356;
  t[357] = f357;
  t[358] = f358;
  t[359] = f359;
  t[360] = threat<0x800>;
  t[361] = threat<0x40000>;
  t[362] = f362;
  t[363] = f363;
  t[364] = f364;
  t[365] = f365;
  t[366] = fieldSpeed<0x02>;
  t[367] = f367;
  t[368] = f368;
  t[369] = threat<0x2000>;
  t[370] = oppStsAbove<27, 0>;
  t[371] = allOppStsAbove0<31>;
  t[372] = oppStsAbove<31, 0>;
  t[373] = oppStsAll24<24>;
  t[374] = oppStsAny<24>;
  t[375] = oppStsAbove<26, 0>;
  t[376] = never<376>;
  t[377] = never<377>;
  t[378] = never<378>;
  t[379] = oppStsAny<22>;
  t[380] = never<380>;
  t[381] = never<381>;
  t[382] = oppStsAny<5>;
  t[383] = oppStsAbove<28, 0>;
  t[384] = oppStsAbove<37, 0>;
  t[385] = oppStsAbove<41, 0>;
  t[386] = oppStsAbove<33, 0>;
  t[387] = oppStsAbove<34, 0>;
  t[388] = never<388>;
  t[389] = oppStsAbove<53, 0>;
  t[390] = oppStsAbove<55, 0>;
  t[391] = never<391>;
  t[392] = never<392>;
  t[393] = never<393>;
  t[394] = never<394>;
  t[395] = never<395>;
  t[396] = threat<0x20000>;
  t[397] = never<397>;
  t[398] = f398;
  t[399] = f399;
  t[400] = f400;
  t[401] = f401;
  t[402] = f402;
  t[403] = noFreeHolder<38, 0x800000>;
  t[404] = f404;
  // Entry 405 accepts an action carrying any of the flags 0x01, 0x04 and 0x08, while entry 408
  // insists on 0x04.
  t[405] = weakHolders<38, 0x800000, 0x01 | 0x04 | 0x08>;
  t[406] = noFreeHolder<39, 0x400000>;
  t[407] = f407;
  t[408] = weakHolders<39, 0x400000, 0x04>;
  t[409] = f409;
  t[410] = threat<0x20>;
  t[411] = threat<0x800000>;
  t[412] = threat<0x40>;
  t[413] = allOppStsAbove0<51>;
  t[414] = f414;
  t[415] = f415;
  t[416] = f416;
  t[417] = f417;
  t[418] = f418;
  t[419] = f419;
  t[420] = f420;
  t[421] = f421;
  t[422] = never<422>;
  t[423] = f423;
  t[424] = allOppStsAbove0<40>;
  t[425] = f425;
  t[426] = f426;
  t[427] = f427;
  t[428] = oppHpAtMost<2>;
  t[429] = oppHpAtMost<4>;
  t[430] = oppHpAtMost<10>;
  t[431] = f431;
  t[432] = f432;
  t[433] = f433;
  t[434] = f434;
  t[435] = f435;
  t[436] = f436;
  t[437] = f437;
  t[438] = f438;
  t[439] = f439;
  t[440] = f440;
  t[441] = f441;
  t[442] = f442;
  t[443] = f443;
  t[444] = f444;
  t[445] = f445;
  t[446] = f446;
  t[447] = f447;
  t[448] = holderPairs<false, false>;
  t[449] = holderPairs<true, false>;
  t[450] = holderPairs<false, true>;
  t[451] = holderPairs<true, true>;
  t[452] = f452;
  t[453] = f453;
  t[454] = never<454>;
  t[455] = f455;
  t[456] = spellToler<true>;
  t[457] = spellToler<false>;
  t[458] = f458;
  t[459] = noAbleClass<0x2, -1>;
  t[460] = noAbleClass<0x2, 16>;
  t[461] = noAbleClass<0x800000, -1>;
  t[462] = noAbleClass<0x800000, 38>;
  t[463] = noAbleClass<0x400000, -1>;
  t[464] = noAbleClass<0x400000, 39>;
  t[465] = noAbleClass<0x8, -1>;
  t[466] = noAbleClass<0x8, 18>;
  t[467] = noAbleClass4<-1>;
  t[468] = noAbleClass4<17>;
  t[469] = f469;
  t[470] = oppFaster<300>;
  t[471] = oppFaster<500>;
  t[472] = f472;
  // Five statuses, 46 to 50, take three entries each in the order every, some, some and weak;
  // status 48 thus starts at 473 + 2 * 3 = 479.
  t[473] = everyReflects<46>;
  t[474] = someReflects<46>;
  t[475] = someReflectsWeak<46>;
  t[476] = everyReflects<47>;
  t[477] = someReflects<47>;
  t[478] = someReflectsWeak<47>;
  t[479] = everyReflects<48>;
  t[480] = someReflects<48>;
  t[481] = someReflectsWeak<48>;
  t[482] = everyReflects<49>;
  t[483] = someReflects<49>;
  t[484] = someReflectsWeak<49>;
  t[485] = everyReflects<50>;
  t[486] = someReflects<50>;
  t[487] = someReflectsWeak<50>;
  t[488] = f488;
  t[489] = f489;
  t[490] = f490;
  t[491] = f491;
  t[492] = f492;
  t[493] = f493;
  t[494] = triggeredAttrFlag4<259, 0x400000>;
  t[495] = triggeredAttrFlag4<260, 0x800000>;
  t[496] = f496;
  t[497] = f497;
  t[498] = f498;
  t[499] = f499;
  t[500] = f500;
  t[501] = oppAttrFlag4<0x400000>;
  t[502] = oppAttrFlag4<0x800000>;
  t[503] = fieldSpeed<0x20>;
  t[504] = strongerSameSize<12>;
  t[505] = strongerSameSize<15>;
  t[506] = f506;
  t[507] = f507;
  t[508] = f508;
  t[509] = f509;
  t[510] = f510;
  t[511] = f511;
}
