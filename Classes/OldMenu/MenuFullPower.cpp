/*
 * Spends the travelling monsters' MP to revive, cure and heal them, writing the results into the
 * stored records. Recovery runs its stages in a fixed order and rebuilds the snapshot mParty
 * before each one, because the stage before has changed HP, MP or status. Within a stage the
 * target finders name a monster by index, GetActor picks a caster from a snapshot and payMp
 * charges it. One index means the same monster in mParty.member and in record(), as both count
 * occupied places only. CheckEnable asks the same questions without casting, and the free
 * functions at the end supply an instance when none exists.
 */
#include "OldMenu/MenuFullPower.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Battle/ActDmg.h"
#include "Battle/Action.h"
#include "Battle/BtlDmg.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynRnd.h"

MenuFullPower* MenuFullPower::mInstance = nullptr;

namespace {

// GetActor finds an action only if it is also in kActions, so a new id here needs an entry there
// and a larger kSkillNum.
constexpr int kHeal1 = 47, kHeal2 = 48, kHeal3 = 49, kWide1 = 50, kWide2 = 51;
constexpr int kRevive2 = 54, kRevive1 = 55;
constexpr int kCurePoison = 57, kCureHeld = 58, kCureConfusion = 246;

// The position in kActions is also the slot in DUMMY_MEMBER::skill. The heal methods index with
// the result unchecked, which holds because GetActor has already found a caster for that action.
int skillIndex(int action) {
  for (int i = 0; i < MenuFullPower::kSkillNum; ++i) {
    if (MenuFullPower::kActions[i] == action) return i;
  }
  return -1;
}

int maxRecover(int action) {
  // A cap of 0 or less counts as no cap of its own and becomes 9999, so the result is at least 1.
  const int cap = Action_GetActInfo(action)->val_cap;
  return cap > 0 ? cap : 9999;
}

void traitsOf(const MONSTER_INFO* m, FEAT* feat) {
  Feat_SetMasterFeature(m->kind, m->step, m->couple_plus, &m->optional_feat, &m->prm.equip_info, m, feat);
}

// Tests one bit of the mastered set, 32 actions to a word: action 47 is bit 15 of word 1, action
// 246 bit 22 of word 7.
bool hasMastered(const MONSTER_INFO* m, int action) {
  FEAT feat;
  traitsOf(m, &feat);
  uint32_t bits[kActSetWords];
  Action_SetMasterAction(m->skill, &feat, bits);
  return (bits[action / 32] >> (action % 32)) & 1u;
}

bool isDead(const MONSTER_INFO* m) { return m->prm.death != 0; }

}  // namespace

// There is one instance and no count of its users: a second Create returns the same object, and a
// single Destroy ends it for everyone holding the pointer.
MenuFullPower* MenuFullPower::Create() {
  if (mInstance == nullptr) mInstance = new MenuFullPower();
  return mInstance;
}

MenuFullPower* MenuFullPower::Get() { return mInstance; }

void MenuFullPower::Destroy() {
  delete mInstance;
  mInstance = nullptr;
}

// The travelling monsters: the party's four places, then the standby row's, empty places
// skipped.
MONSTER_INFO* MenuFullPower::record(int index) const {
  if (index < 0) return nullptr;
  int seen = 0;
  for (int s = 0; s < 8; ++s) {
    MONSTER_INFO* m = s < 4 ? SynGame_GetPartyMonsterInfo(s) : SynGame_GetStandbyMonsterInfo(s - 4);
    if (m == nullptr) continue;
    // Only occupied places advance the count. With place 1 empty, index 0 is place 0 and index 1
    // is place 2.
    if (seen++ == index) return m;
  }
  return nullptr;
}

// Indexes have no gaps, so the first null record marks the end.
int MenuFullPower::memberNum() const {
  int n = 0;
  while (n < kMemberNum && record(n) != nullptr) ++n;
  return n;
}

// A full build must come before any refresh, since a refresh leaves the skill amounts, costs and
// traits as they were. Dead members get their skills too; only the alive flag keeps them from
// casting.
void MenuFullPower::CreateDummyPartyData(DUMMY_PARTY* party, const bool& refreshOnly) {
  if (party == nullptr) return;
  const int n = memberNum();
  for (int i = 0; i < kMemberNum; ++i) {
    DUMMY_MEMBER& d = party->member[i];
    MONSTER_INFO* m = i < n ? record(i) : nullptr;
    if (m == nullptr) {
      // Only the flag is cleared and the other fields keep old values, so readers must test alive
      // before they trust an entry.
      d.alive = 0;
      continue;
    }
    FEAT feat;
    traitsOf(m, &feat);
    d.alive = isDead(m) ? 0 : 1;
    d.hp = static_cast<int16_t>(MnsPrm_GetHp(&m->prm, &feat));
    d.hpmax = static_cast<int16_t>(MnsPrm_GetHpMax(&m->prm, &feat));
    d.mp = static_cast<int16_t>(MnsPrm_GetMp(&m->prm, &feat));
    d.mpmax = static_cast<int16_t>(MnsPrm_GetMpMax(&m->prm, &feat));
    d.field_status = static_cast<uint8_t>(m->prm.field_status);
    if (refreshOnly) continue;
    const int wise = MnsPrm_GetWise(&m->prm, &feat);
    const int mp = d.mp;
    uint32_t bits[kActSetWords];
    Action_SetMasterAction(m->skill, &feat, bits);
    for (int k = 0; k < kSkillNum; ++k) {
      const int a = kActions[k];
      if (((bits[a / 32] >> (a % 32)) & 1u) == 0) {
        // Cost 0 doubles as the mark for "cannot cast": GetActor passes over such a slot.
        d.skill[k] = DUMMY_SKILL{0, 0};
        continue;
      }
      const int amount = std::min(ActDmg_GetActRecover(a, wise, &feat, 0, 1, 0, nullptr), maxRecover(a));
      d.skill[k].amount = static_cast<int16_t>(amount);
      d.skill[k].cost = static_cast<int16_t>(Action_GetActMp(a, mp, &feat, nullptr));
    }
    d.feat = feat;
  }
}

// Chooses the living member with the lowest cost, then the one with the most MP left. At cost 4
// each, members with 10 and 20 MP would keep 6 and 16, so the second one casts.
unsigned char MenuFullPower::GetActor(const int& action, DUMMY_PARTY* party) {
  if (party == nullptr) {
    CreateDummyPartyData(&mParty, true);
    party = &mParty;
  }
  const int k = skillIndex(action);
  if (k < 0) return kNone;
  unsigned char best = kNone;
  int bestCost = 0;
  int bestLeft = 0;
  for (int i = 0; i < kMemberNum; ++i) {
    const DUMMY_MEMBER& d = party->member[i];
    const int cost = d.skill[k].cost;
    if (d.alive == 0 || cost == 0 || d.mp < cost) continue;
    const int left = d.mp - cost;
    // Later members win ties, hence the "or equal".
    if (best == kNone || cost < bestCost || (cost == bestCost && left >= bestLeft)) {
      best = static_cast<unsigned char>(i);
      bestCost = cost;
      bestLeft = left;
    }
  }
  return best;
}

// Reads the records, not the snapshot, so a monster revived a moment ago is no longer found. The
// first dead one with action 55 wins at once; otherwise the order is action 54, then any helper
// action, then simply the first dead one.
unsigned char MenuFullPower::GetDeadMonster() {
  const int n = memberNum();
  // Those who can revive or heal come back first, so that they can help with the rest.
  static constexpr int kHelpers[] = {kHeal1, kHeal2, kHeal3, kWide1, kWide2, kCurePoison, kCureHeld, kCureConfusion};
  unsigned char first = kNone, with54 = kNone, helper = kNone;
  for (int i = 0; i < n; ++i) {
    const MONSTER_INFO* m = record(i);
    if (!isDead(m)) continue;
    if (hasMastered(m, kRevive1)) return static_cast<unsigned char>(i);
    const auto idx = static_cast<unsigned char>(i);
    if (first == kNone) first = idx;
    if (with54 == kNone && hasMastered(m, kRevive2)) with54 = idx;
    if (helper == kNone) {
      for (int a : kHelpers) {
        if (hasMastered(m, a)) {
          helper = idx;
          break;
        }
      }
    }
  }
  if (with54 != kNone) return with54;
  if (helper != kNone) return helper;
  return first;
}

// Compares HP itself, not its share of the maximum: 30 of 40 goes before 50 of 400. On equal HP
// the earlier member stays chosen. With a null party the values come fresh from the records.
unsigned char MenuFullPower::GetDamagedMonster(const DUMMY_PARTY* party) {
  unsigned char best = kNone;
  int bestHp = 0;
  if (party != nullptr) {
    for (int i = 0; i < kMemberNum; ++i) {
      const DUMMY_MEMBER& d = party->member[i];
      if (d.alive == 0 || d.hp >= d.hpmax) continue;
      if (best == kNone || d.hp < bestHp) {
        best = static_cast<unsigned char>(i);
        bestHp = d.hp;
      }
    }
    return best;
  }
  const int n = memberNum();
  for (int i = 0; i < n; ++i) {
    MONSTER_INFO* m = record(i);
    if (isDead(m)) continue;
    FEAT feat;
    traitsOf(m, &feat);
    const int hp = MnsPrm_GetHp(&m->prm, &feat);
    if (hp >= MnsPrm_GetHpMax(&m->prm, &feat)) continue;
    if (best == kNone || hp < bestHp) {
      best = static_cast<unsigned char>(i);
      bestHp = hp;
    }
  }
  return best;
}

int MenuFullPower::GetDamagedMonsterNum(const DUMMY_PARTY* party) {
  int count = 0;
  if (party != nullptr) {
    for (const DUMMY_MEMBER& d : party->member) count += (d.alive != 0 && d.hp < d.hpmax) ? 1 : 0;
    return count;
  }
  const int n = memberNum();
  for (int i = 0; i < n; ++i) {
    MONSTER_INFO* m = record(i);
    if (isDead(m)) continue;
    FEAT feat;
    traitsOf(m, &feat);
    count += MnsPrm_GetHp(&m->prm, &feat) < MnsPrm_GetHpMax(&m->prm, &feat) ? 1 : 0;
  }
  return count;
}

// Takes two statuses so that one search can cover either; a caller after a single status passes it
// twice. The dead are skipped, and the earlier member wins on equal HP.
unsigned char MenuFullPower::lowestHpWithStatus(int statusA, int statusB) {
  const int n = memberNum();
  unsigned char best = kNone;
  int bestHp = 0;
  for (int i = 0; i < n; ++i) {
    MONSTER_INFO* m = record(i);
    if (isDead(m)) continue;
    const int s = m->prm.field_status;
    if (s != statusA && s != statusB) continue;
    FEAT feat;
    traitsOf(m, &feat);
    const int hp = MnsPrm_GetHp(&m->prm, &feat);
    if (best == kNone || hp < bestHp) {
      best = static_cast<unsigned char>(i);
      bestHp = hp;
    }
  }
  return best;
}

unsigned char MenuFullPower::GetPoisonedMonster() { return lowestHpWithStatus(1, 1); }
unsigned char MenuFullPower::GetConfusedMonster() { return lowestHpWithStatus(3, 3); }
unsigned char MenuFullPower::GetHeldMonster(int kind) {
  if (kind == 2 || kind == 4) return lowestHpWithStatus(kind, kind);
  return lowestHpWithStatus(2, 4);
}

// The caster's new MP goes into its record and into the working party.
void MenuFullPower::payMp(unsigned char caster, int action) {
  MONSTER_INFO* m = record(caster);
  if (m == nullptr) return;
  DUMMY_MEMBER& d = mParty.member[caster];
  // The cost is worked out from the MP before payment, so this has to come before both
  // subtractions. The stored MP and the snapshot's MP are then lowered separately, each stopping
  // at 0.
  const int cost = Action_GetActMp(action, d.mp, &d.feat, nullptr);
  const int mp = std::max(0, static_cast<int>(m->prm.mp) - cost);
  m->prm.mp = static_cast<decltype(m->prm.mp)>(mp);
  d.mp = static_cast<int16_t>(std::max(0, d.mp - cost));
}

// Casts until the target revives or nobody can pay. Returns -1 when no attempt was possible, 0 on
// success and 3 when every attempt failed and the casters ran out.
int MenuFullPower::FullPowerRevive(const int& action, DUMMY_PARTY* copy, MONSTER_INFO* target) {
  if (copy == nullptr || target == nullptr || GetActor(action, copy) == kNone) return -1;
  const ACTTBL* row = Action_GetActInfo(action);
  for (;;) {
    const unsigned char caster = GetActor(action, copy);
    // Payment comes before the roll, so a failed attempt costs MP as well.
    payMp(caster, action);
    if (SynRnd_GetRand(100) < row->val_min) {
      target->prm.death = 0;
      FEAT targetFeat;
      traitsOf(target, &targetFeat);
      const int hpMax = MnsPrm_GetHpMax(&target->prm, &targetFeat);
      const int wise = MnsPrm_GetWise(&record(caster)->prm, &mParty.member[caster].feat);
      const int lo = row->prm_lo, hi = row->prm_hi;
      int amount = 1;
      // Wisdom scales the HP between prm_lo and prm_hi. With limits 100 and 300, val_max 50 and
      // 200 maximum HP, base is 100, and wisdom 200 gives 100 * 100 / 200 = 50. At or below the
      // lower limit the amount is 1. The test hi <= lo also keeps the division from a zero or
      // negative range.
      if (wise > lo) {
        const int base = hpMax * row->val_max / 100;
        amount = (wise >= hi || hi <= lo) ? base : (wise - lo) * base / (hi - lo);
      }
      amount = Feat_Recover(&mParty.member[caster].feat, action, amount, nullptr);
      amount = std::max(amount, 1);
      amount = std::min(amount, maxRecover(action));
      amount = std::min(amount, hpMax);
      // Repeated after the upper limits so that a revived monster is never stored with less than 1
      // HP.
      amount = std::max(amount, 1);
      target->prm.hp = static_cast<decltype(target->prm.hp)>(amount);
      return 0;
    }
    *copy = mParty;
    // payMp has lowered the MP in mParty only, so copy must be renewed before this test or
    // GetActor would go on choosing by the old MP.
    if (GetActor(action, copy) == kNone) return 3;
  }
}

// Action 55 is tried before 54. When 55 runs out of MP the result is 3, not -1, so the loop comes
// round again, finds no caster for 55 and turns to 54. Only when neither can be cast does it stop.
int MenuFullPower::Revive() {
  int result = -1;
  for (;;) {
    const unsigned char dead = GetDeadMonster();
    if (dead == kNone) break;
    MONSTER_INFO* target = record(dead);
    DUMMY_PARTY copy = mParty;
    int r = FullPowerRevive(kRevive1, &copy, target);
    if (r == -1) r = FullPowerRevive(kRevive2, &copy, target);
    if (r == -1) break;
    // One success fixes the result at 0; a later failure with 3 does not replace it.
    if (result != 0) result = r;
  }
  return result;
}

// Returns -1 when there is no target or no caster at the start, and 1 once at least one monster
// was cured. Each cast clears one monster, lowest HP first.
int MenuFullPower::CureSick(const FullPower::CURE_SKILL& cure) {
  const int action = cure == FullPower::CURE_POISON ? kCurePoison : cure == FullPower::CURE_HELD ? kCureHeld : kCureConfusion;
  auto target = [&]() -> unsigned char {
    switch (cure) {
      case FullPower::CURE_POISON: return GetPoisonedMonster();
      case FullPower::CURE_HELD: {
        // Status 2 is dealt with completely before status 4, whatever the HP.
        const unsigned char held = GetHeldMonster(2);
        return held != kNone ? held : GetHeldMonster(4);
      }
      default: return GetConfusedMonster();
    }
  };
  unsigned char t = target();
  DUMMY_PARTY copy = mParty;
  unsigned char caster = GetActor(action, &copy);
  if (t == kNone || caster == kNone) return -1;
  for (;;) {
    payMp(caster, action);
    // The target search reads the record, so without this line the same monster would be found
    // again and again.
    record(t)->prm.field_status = 0;
    mParty.member[t].field_status = 0;
    t = target();
    copy = mParty;
    caster = GetActor(action, &copy);
    if (t == kNone || caster == kNone) return 1;
  }
}

bool MenuFullPower::HealSimpleOne(int action, unsigned char target) {
  MONSTER_INFO* m = record(target);
  // The null argument refreshes mParty from the records, so this call must come before the
  // snapshot's hpmax is read below.
  const unsigned char caster = GetActor(action, nullptr);
  if (m == nullptr || isDead(m) || caster == kNone) return false;
  const int k = skillIndex(action);
  // The gain stops at the maximum: with 90 of 120 HP and an amount of 45, only 30 is added.
  const int missing = std::max(0, mParty.member[target].hpmax - static_cast<int>(m->prm.hp));
  const int amount = std::min(static_cast<int>(mParty.member[caster].skill[k].amount), missing);
  payMp(caster, action);
  if (amount > 0) m->prm.hp = static_cast<decltype(m->prm.hp)>(m->prm.hp + amount);
  return amount > 0;
}

// Each living member gains up to the caster's amount, but the MP is paid once, and only if
// somebody gained HP.
bool MenuFullPower::HealWide(int action) {
  if (action != kWide1 && action != kWide2) return false;
  const unsigned char caster = GetActor(action, nullptr);
  if (caster == kNone) return false;
  const int amount = mParty.member[caster].skill[skillIndex(action)].amount;
  const int n = memberNum();
  int total = 0;
  for (int i = 0; i < n; ++i) {
    MONSTER_INFO* m = record(i);
    if (isDead(m) || amount <= 0) continue;
    const int gain = std::min(std::max(0, mParty.member[i].hpmax - static_cast<int>(m->prm.hp)), amount);
    m->prm.hp = static_cast<decltype(m->prm.hp)>(m->prm.hp + gain);
    total += gain;
  }
  if (total <= 0) return false;
  payMp(caster, action);
  return true;
}

// Each round heals the most urgent target anew. Action 47 goes first whenever someone can cast it;
// failing that, four or more damaged members call for a wide action. With three damaged, 48 and 49
// come before 50 and 51. Returns 0 if any round restored HP, else -1.
int MenuFullPower::Heal() {
  if (GetDamagedMonster(nullptr) == kNone) return -1;
  int result = -1;
  // Every call refreshes mParty, so MP spent in the last round is already taken into account.
  auto can = [&](int action) { return GetActor(action, nullptr) != kNone; };
  for (;;) {
    const unsigned char target = GetDamagedMonster(nullptr);
    if (target == kNone) break;
    bool healed = false;
    bool tried = false;
    if (can(kHeal1)) {
      healed = HealSimpleOne(kHeal1, target);
      tried = true;
    } else if (GetDamagedMonsterNum(nullptr) >= 4 && (can(kWide1) || can(kWide2))) {
      healed = HealWide(can(kWide1) ? kWide1 : kWide2);
      tried = true;
    }
    // Allows one cast per round: a first choice that restored nothing must not be followed by a
    // second.
    if (!tried) {
      if (can(kHeal2)) {
        healed = HealSimpleOne(kHeal2, target);
      } else if (can(kHeal3)) {
        healed = HealSimpleOne(kHeal3, target);
      } else if (can(kWide1)) {
        healed = HealWide(kWide1);
      } else if (can(kWide2)) {
        healed = HealWide(kWide2);
      } else {
        break;
      }
    }
    // A round that restores nothing would repeat for ever when it costs nothing either.
    if (!healed) break;
    result = 0;
  }
  return result;
}

// Returns 2 when nobody needs help, 0 when at least one need can be met now, and 1 when there are
// needs but no caster for them. Only the snapshot is written, not the records.
int MenuFullPower::CheckEnable() {
  CreateDummyPartyData(&mParty, false);
  const bool dead = GetDeadMonster() != kNone;
  const bool damaged = GetDamagedMonster(&mParty) != kNone;
  const bool poisoned = GetPoisonedMonster() != kNone;
  const bool held = GetHeldMonster(-1) != kNone;
  const bool confused = GetConfusedMonster() != kNone;
  if (!dead && !damaged && !poisoned && !held && !confused) return 2;
  auto can = [&](int action) { return GetActor(action, &mParty) != kNone; };
  if (dead && (can(kRevive2) || can(kRevive1))) return 0;
  if (damaged && (can(kHeal1) || can(kHeal2) || can(kHeal3) || can(kWide1) || can(kWide2))) return 0;
  if (poisoned && can(kCurePoison)) return 0;
  if (held && can(kCureHeld)) return 0;
  if (confused && can(kCureConfusion)) return 0;
  return 1;
}

// The result gathers the stages: 0 for revival or healing only, 1 for cures only, 2 for both, 3
// for failed revivals with no later success, -1 for nothing. For example, no revival (-1), a
// poison cure (1) and then healing gives 2, which the later stages leave alone. Revival comes
// before healing, so monsters brought back with little HP are healed too and, after the rebuild,
// can cast.
int MenuFullPower::Recovery() {
  CreateDummyPartyData(&mParty, false);
  int r = Revive();
  CreateDummyPartyData(&mParty, false);
  if (CureSick(FullPower::CURE_POISON) == 1) r = r == 0 ? 2 : 1;
  CreateDummyPartyData(&mParty, false);
  if (Heal() == 0 && r != 2) r = r == 1 ? 2 : 0;
  CreateDummyPartyData(&mParty, false);
  if (CureSick(FullPower::CURE_CONFUSION) == 1 && r != 2) r = r == 0 ? 2 : 1;
  CreateDummyPartyData(&mParty, false);
  if (CureSick(FullPower::CURE_HELD) == 1 && r != 2) r = r == 0 ? 2 : 1;
  return r;
}

namespace FullPower {

namespace {

// A caller's instance is used as it is; otherwise one lives for this call only.
template <typename F>
int withInstance(F f) {
  if (MenuFullPower* p = MenuFullPower::Get()) return f(*p);
  MenuFullPower::Create();
  // The result is kept in a local because the instance it came from is deleted next.
  const int r = f(*MenuFullPower::Get());
  MenuFullPower::Destroy();
  return r;
}

}  // namespace

int CheckEnable() {
  return withInstance([](MenuFullPower& p) { return p.CheckEnable(); });
}

int Recovery() {
  return withInstance([](MenuFullPower& p) { return p.Recovery(); });
}

}  // namespace FullPower
