/*
 * Works out the upper limit of a monster's six stats. The generated getters all end in maximum,
 * which sums personality, base and individual values, scales the sum by size and strength traits,
 * divides HP for certain traits and passes the result to getUpperLimitValueMax for the family
 * bonus. Fractions are held as integers in units of 1/10000, so where each step rounds up or cuts
 * off decides the last point.
 */
#include "GameData/EnmyKindMax.h"

#include <cmath>

#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/PersonalityDef.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PlayerRecords.h"

namespace {

const double kSizeMul[5][6] = {
    {0.7, 0.8, 0.8, 0.8, 0.8, 0.8},
    {1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
    {1.5, 1.5, 1.05, 1.05, 1.05, 1.05},
    {2.0, 2.0, 1.1, 1.1, 1.1, 1.1},
    {2.5, 2.5, 1.15, 1.15, 1.15, 1.15},
};

// Rows are the upper four bits of rank_family, columns the stat index; row 0 favours no stat, the
// others three each.
const int kFamilyWeight[9][6] = {
    {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 1}, {1, 1, 1, 0, 0, 0}, {0, 0, 0, 1, 1, 1}, {0, 1, 0, 1, 1, 0},
    {0, 0, 1, 1, 0, 1}, {0, 1, 1, 1, 0, 0}, {1, 1, 0, 0, 1, 0}, {1, 0, 1, 0, 0, 1},
};

struct Strength {
  uint16_t feat[3];
  uint64_t m;
  uint64_t reduced;
};
// Factors are in 1/10000, and the first row with a matching trait wins, so 200 hides all later
// rows.
const Strength kStrength[6] = {
    {{200, 0, 0}, 6000, 4400},  {{199, 0, 0}, 6200, 4680}, {{282, 0, 0}, 6500, 5100},
    {{119, 0, 0}, 7000, 5800},  {{120, 77, 4}, 8000, 7200}, {{76, 0, 0}, 9000, 8600},
};

// x * 10000 - 0.5 in one fused step, rounded up; below zero counts as zero.
uint64_t ceilfix(double x) {
  // Taking off a half before the ceiling rounds to nearest: 1.05 gives 10500, and a tiny error in
  // the double cannot make it 10501.
  const double c = std::ceil(std::fma(x, 10000.0, -0.5));
  return c > 0.0 ? static_cast<uint64_t>(c) : 0;
}

uint64_t up(uint64_t n) { return (n + 9999) / 10000; }

int familyWeight(int kind, int stat) {
  const int family = EnmyKind_GetEnmyKindInfo(kind)->rank_family >> 4;
  return family <= 8 ? kFamilyWeight[family][stat] : 0;
}

uint32_t maximum(int stat, int kind, int step, int plus, const OPTIONAL_FEAT* o, const INDIVIDUAL_PARAM* individual,
                 const MONSTER_FAMILY* family) {
  int pers = 0;
  if (EnmyKind_CheckCustomMonster(kind)) {
    if (const CUSTOMMONSTER_PARAM* custom = EnmyKind_GetUseCustomMonsterData(kind)) {
      pers = BtlDat_GetPersonalityParam(custom->character, stat);
    }
  }
  const int base = EnmyKind_GetEnmyKindInfo(kind)->base_max[stat];
  int ind = individual != nullptr ? individual->param[stat] : 0;
  if (stat == INDIVIDUAL_MP || stat == INDIVIDUAL_DEFENSE || stat == INDIVIDUAL_WISE) ind *= 2;
  double v = static_cast<double>(pers + base + ind);
  if (step == 1) v *= 1.2;
  const uint64_t V = ceilfix(v);

  // Zero only pads the trait slots of kStrength, so it must never count as a trait.
  auto has = [&](int t) { return t != 0 && Feat_DoesFeatHas(t, kind, step, plus, o); };
  const bool reduced = has(2) || has(122) || has(283);
  uint64_t value;
  // With one of these traits, defense and quickness skip both the size and the strength factor.
  if (reduced && (stat == INDIVIDUAL_DEFENSE || stat == INDIVIDUAL_QUICK)) {
    value = up(V);
  } else {
    const int c = SynGame_GetMonsterSize(kind, o);
    // Class 0 has its own row; 1-2 give row 1, 3-5 row 2, 6-8 row 3, 9 and above row 4.
    int h = c == 0 ? 0 : c / 3 + 1;
    if (h > 4) h = 4;
    const uint64_t T = ceilfix(kSizeMul[h][stat]);
    uint64_t M = 10000;
    for (const Strength& s : kStrength) {
      if (has(s.feat[0]) || has(s.feat[1]) || has(s.feat[2])) {
        M = reduced ? s.reduced : s.m;
        break;
      }
    }
    // A sum of 1000 HP at size class 3 with trait 200 has T 15000 and M 6000, so F is 9000 and the
    // value 900.
    const uint64_t F = (M * T) / 10000;
    value = up((V * F) / 10000);
  }
  if (stat == INDIVIDUAL_HP) {
    const uint64_t x = value & 0xFFFF;
    // Trait 121 is asked first and so wins over the other three. The division rounds up: 1000 with
    // trait 2 becomes 334.
    if (has(121)) {
      value = (x + 1) / 2;
    } else if (has(2)) {
      value = (x + 2) / 3;
    } else if (has(122)) {
      value = (x + 3) / 4;
    } else if (has(283)) {
      value = (x + 4) / 5;
    }
  }
  return getUpperLimitValueMax(static_cast<uint32_t>(value), plus, family, stat, false);
}

}  // namespace

uint32_t getUpperLimitValueMax(uint32_t value, int plus, const MONSTER_FAMILY* family, int stat, bool /*flag*/) {
  if (family == nullptr || stat < 0 || stat > 5) return value;
  const double a = std::ceil(2.0 * (familyWeight(family->kind_papa, stat) + familyWeight(family->kind_mama, stat)));
  const double b = std::ceil(static_cast<double>(
      familyWeight(family->kind_grandpapa[0], stat) + familyWeight(family->kind_grandmama[0], stat) +
      familyWeight(family->kind_grandpapa[1], stat) + familyWeight(family->kind_grandmama[1], stat)));
  int great = 0;
  for (int k : family->kind_great_grandparents) great += familyWeight(k, stat);
  const double c = std::ceil(0.5 * great);
  // With a + b + c = 8, plus 50 and parent levels 50 and 50 this is 8 + 2.5 + 100 = 110.5, so 1000
  // becomes 1105.
  const double percent = (a + b + c) * plus / 50.0 + (family->level_papa + family->level_mama) / 40.0 + 100.0;
  const uint32_t low = value & 0xFFFF;
  return static_cast<uint32_t>(up(ceilfix(low * percent / 100.0)));
}

// The ByMonsterInfo form passes the address of the monster's own family, so its bonus step is
// never skipped as it is for a null family.
#define CORVANE_ENMYKIND_MAX(Name, stat)                                                                          \
  uint32_t EnmyKind_Get##Name##Max(int kind, int step, int plus, const OPTIONAL_FEAT* o,                           \
                                   const INDIVIDUAL_PARAM* individual, const MONSTER_FAMILY* family, bool) {       \
    return maximum(stat, kind, step, plus, o, individual, family);                                                 \
  }                                                                                                                \
  uint32_t EnmyKind_Get##Name##MaxByMonsterInfo(const MONSTER_INFO* m) {                                           \
    return maximum(stat, m->kind, m->step, m->couple_plus, &m->optional_feat, &m->individual_param, &m->family); \
  }

CORVANE_ENMYKIND_MAX(Hp, INDIVIDUAL_HP)
CORVANE_ENMYKIND_MAX(Mp, INDIVIDUAL_MP)
CORVANE_ENMYKIND_MAX(Kougeki, INDIVIDUAL_ATTACK)
CORVANE_ENMYKIND_MAX(Syubi, INDIVIDUAL_DEFENSE)
CORVANE_ENMYKIND_MAX(Subayasa, INDIVIDUAL_QUICK)
CORVANE_ENMYKIND_MAX(Kashikosa, INDIVIDUAL_WISE)

#undef CORVANE_ENMYKIND_MAX
