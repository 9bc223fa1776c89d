/*
 * Works out what two parents can breed, builds the child with its parameters and skills, and runs
 * the rules backwards to find parents for a wanted kind. The constructor indexes the kinds by
 * strong number, and the rule methods read that index together with m_tbl. haigou_get walks the
 * child indexes through haigou_get_one. create_baby_monster_info fills m_baby, which
 * set_baby_monster_sex and create_baby_monster then work on, so it has to run before them. The
 * CheckStrongReverse methods keep their place in the caller's variables and give one pair a call.
 */
#include "Corvane/Coupling/Coupling.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>

#include "Corvane/Coupling/CouplingUtil.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/EquipEffect.h"
#include "GameData/Item.h"
#include "GameData/LibParam.h"
#include "GameData/Skill.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"

namespace {

using CouplingTbl::kKindNum;
constexpr int kKeptMonsterNum = 1000;

// The skill-evolution tables are one game-wide copy, while engines live on the main thread and
// on the breeding search's worker: the first engine reads them, the last one releases them.
std::mutex gEvoLock;
int gEvoUsers = 0;

// Reading happens under the same lock as counting, so a second engine cannot get past this call
// before the first has finished loading the tables.
void acquireEvoTables() {
  std::lock_guard<std::mutex> hold(gEvoLock);
  if (gEvoUsers++ == 0) {
    Skill_ReadSkillEvoTblData();
    Skill_ReadSkillSpEvoTblData();
  }
}

void releaseEvoTables() {
  std::lock_guard<std::mutex> hold(gEvoLock);
  if (--gEvoUsers == 0) {
    Skill_ReleaseSkillEvoTblData();
    Skill_ReleaseSkillSpEvoTblData();
  }
}

// The tenth threshold is taken as the skill's full points. A skill without a row gives -1, which
// callers test for before they use the value as a limit.
int maxPoints(int skill) {
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(skill);
  return row == nullptr ? -1 : row->threshold[9];
}

// The points must be in a single record; unlike sumPoints, this does not add up several records of
// the same skill.
bool holdsSkill(const MONSTER_INFO& m, int id, int points) {
  for (const MONSTER_SKILL& s : m.skill) {
    if (s.id == id && s.value >= points) return true;
  }
  return false;
}

int sumPoints(const MONSTER_INFO& m, int id) {
  int sum = 0;
  for (const MONSTER_SKILL& s : m.skill) {
    if (s.id == id) sum += s.value;
  }
  return sum;
}

// An equipment uid of 0 means nothing is equipped, so the item lookup is skipped.
bool breedingWeapon(const MONSTER_INFO& m) {
  if (m.prm.equip_info.uid == 0) return false;
  return EquipEffect_GetCouple(Item_GetItemInfo(m.prm.equip_info.item_id)->effect_no) == 4;
}

}  // namespace

Coupling::Coupling() : m_tbl(std::make_unique<CplTbl>()) {
  set_strong_no();
  set_rank_strong_no();
  acquireEvoTables();
}

Coupling::~Coupling() {
  m_tbl.reset();
  releaseEvoTables();
}

// The strong number is the low 13 bits of library_no and so lies between 0 and 8191. It orders the
// kinds for the family rules; the index builders treat 0 as no number.
int Coupling::GetKindStrong(int kind) { return EnmyKind_GetEnmyKindInfo(kind)->library_no & 0x1FFF; }

// rank_family packs two values: the family in bits 4-7 and the rank in bits 0-3. A value of 0x35
// is family 3, rank 5.
int Coupling::GetKindFamily(int kind) { return (EnmyKind_GetEnmyKindInfo(kind)->rank_family >> 4) & 0x0F; }

bool Coupling::IsGiant(int kind) { return EnmyKind_GetDataSize(kind) == 3; }

// Builds the map from strong number to kind, with -1 for a gap. If two kinds share a number, the
// higher kind stays, because the loop runs upwards and overwrites.
void Coupling::set_strong_no() {
  m_strongNo.fill(-1);
  for (int kind = 0; kind < kKindNum; ++kind) {
    const int s = GetKindStrong(kind);
    // Strong numbers are 13 bits; the index covers only 0-2047.
    if (s != 0 && s < kKindNum) m_strongNo[static_cast<std::size_t>(s)] = static_cast<int16_t>(kind);
  }
}

// Finds the lowest strong number in each of the ranks 0-8. Because kinds numbered 0 are skipped, 0
// can mean "none found yet" in low. A rank without kinds gets kKindNum, which lies above the whole
// index, and rank 9 repeats rank 8.
void Coupling::set_rank_strong_no() {
  int low[9];
  std::fill(std::begin(low), std::end(low), 0);
  for (int kind = 0; kind < kKindNum; ++kind) {
    const int s = GetKindStrong(kind);
    const int rank = EnmyKind_GetEnmyKindInfo(kind)->rank_family & 0x0F;
    if (s == 0 || rank > 8) continue;
    if (low[rank] == 0 || s < low[rank]) low[rank] = s;
  }
  for (int rank = 0; rank < 9; ++rank) m_rankStrongNo[static_cast<std::size_t>(rank)] = low[rank] != 0 ? low[rank] : kKindNum;
  m_rankStrongNo[9] = m_rankStrongNo[8];
}

// Takes a strong number and gives the kind that holds it, or -1 for a gap. A number outside the
// index throws.
int Coupling::GetStrongNo(int n) const {
  if (n < 0 || n >= kKindNum) throw std::out_of_range("GetStrongNo: " + std::to_string(n));
  return m_strongNo[static_cast<std::size_t>(n)];
}

int Coupling::GetRankStrongNo(int rank) const {
  if (rank < 0 || rank > 9) throw std::out_of_range("GetRankStrongNo: " + std::to_string(rank));
  return m_rankStrongNo[static_cast<std::size_t>(rank)];
}

// Lifts a parent's strong number to just below the start of the rank that its step and plus value
// give it. If that rank starts at 300, a parent of 120 counts as 299 and one of 350 stays 350. One
// below is enough, since keitou_haigou_get searches from the threshold plus one and can then still
// pick the rank's first kind.
int Coupling::ReviseStrong(short kind, int step, int plus) const {
  const int rank = EnmyKind_GetRank(kind, step, plus);
  const int low = rank >= 0 && rank <= 9 ? m_rankStrongNo[static_cast<std::size_t>(rank)] : kKindNum;
  return static_cast<int16_t>(std::max(GetKindStrong(kind), low - 1));
}

// Gives -1 while the kind is no stronger than the top kind of its family and 0 when it is
// stronger.
int Coupling::CheckStrongMax(int kind) const {
  const int top = m_tbl->CheckRankTopMons(GetKindFamily(kind));
  return GetKindStrong(kind) <= GetKindStrong(top) ? -1 : 0;
}

// Chooses the cap and bonus for the child's plus value by the sum of the parents' levels: levels
// 20 and 30 make 50 and give cap 94, bonus 6. In each band cap and bonus add up to 100, so 100 is
// the highest plus value there is, and higher levels only make it easier to reach.
Coupling::Band Coupling::plusBand(const MONSTER_INFO& a, const MONSTER_INFO& b) {
  const int s = a.prm.level + b.prm.level;
  if (s <= 30) return {99, 1};
  if (s <= 75) return {94, 6};
  return {89, 11};
}

// True while a child at step 1 is out of reach: the feature is locked or the plus value stays
// under 100. As cap and bonus make 100, the parents' pluses must reach the cap. With levels adding
// up to 50, a plus sum of 94 gives 100 and passes, while 93 gives 99 and does not.
bool Coupling::neoImpossible(const MONSTER_INFO& a, const MONSTER_INFO& b) {
  const Band band = plusBand(a, b);
  const int capped = std::min(a.couple_plus + b.couple_plus, band.cap);
  return !CouplingUtil::UnLockCheckNeoCoupling() || band.bonus + capped < 100;
}

// Gives the child at index e, or kNone if that index is empty. The rules are tried in a fixed
// order, and c counts the indexes taken by the rules before, so a rule usually answers when e
// reaches c. Changing the order or a count moves the later children to other indexes. rule and
// step may be null; local stores then take their place. With omiai set, the rebirth and step 1
// results are left out.
unsigned short Coupling::haigou_get_one_omiai(const MONSTER_INFO& a, const MONSTER_INFO& b, unsigned char e,
                                              unsigned char* rule, int* step, bool omiai) const {
  unsigned char ruleStore = 0;
  int stepStore = 0;
  if (rule == nullptr) rule = &ruleStore;
  if (step == nullptr) step = &stepStore;
  *rule = 7;
  *step = 0;
  const bool customA = EnmyKind_CheckCustomMonster(a.kind);
  const bool customB = EnmyKind_CheckCustomMonster(b.kind);
  if (customA && customB) return kNone;

  const bool n = neoImpossible(a, b);
  const bool unlocked = CouplingUtil::UnLockCheckNeoCoupling();
  const auto kindOf = [](const MONSTER_INFO& m) { return static_cast<unsigned short>(m.kind); };
  int c = 0;

  if (!omiai && CouplingUtil::CheckRebirthCoupling(&a, &b)) {
    // A parent can be reborn if it is already at step 1, or at step 0 while step 1 cannot be
    // reached by plus value. When the plus value does suffice, the step 1 rule further down offers
    // the step 0 parent instead.
    const bool qa = a.step == 1 || (a.step == 0 && n);
    if (qa && e == 0) {
      *rule = 1;
      *step = unlocked ? a.step : 0;
      return kindOf(a);
    }
    // A second parent of the same kind and step would give the same child again, so it does not
    // qualify.
    const bool qb = (b.step == 1 || (b.step == 0 && n)) && (b.kind != a.kind || b.step != a.step);
    if (qb && e == 1) {
      *rule = 1;
      *step = unlocked ? b.step : 0;
      return kindOf(b);
    }
    // c becomes the number of parents that qualified, 0 to 2, and the later rules count on from
    // there.
    c = qb ? (qa ? 2 : 1) : (qa ? 1 : 0);
  }

  // With exactly one custom parent the child takes that parent's kind, and no later rule is tried.
  // It sits at the parent's own index, 0 for a and 1 for b; other indexes are empty.
  if (customA != customB) {
    if (e > 1) return kNone;
    const MONSTER_INFO& p = e == 1 ? b : a;
    if (!(e == 1 ? customB : customA)) return kNone;
    *rule = 0;
    if (omiai || n) return kindOf(p);
    *step = 1;
    *rule = 2;
    return kindOf(p);
  }

  // Once the plus value reaches 100, the parents' own kinds are offered at step 1: a at index 0
  // and b at index 1. Two parents of one kind fill index 0 alone.
  if (!omiai && !n) {
    if (e == 0) {
      *step = 1;
      *rule = 2;
      return kindOf(a);
    }
    if (a.step != 1) ++c;
    if (a.kind != b.kind) {
      if (e == 1) {
        *step = 1;
        *rule = 2;
        return kindOf(b);
      }
      if (b.step != 1) ++c;
    }
  }

  // The rule number is set even if e belongs to another index, because the test for 3 or 4 further
  // down uses it to see that this rule applied.
  if (a.kind == b.kind) {
    *rule = 3;
    if (e == c) return kindOf(a);
    ++c;
  }

  const unsigned short grand = haigou_grand(a, b);
  if (grand != kNone) {
    *rule = 4;
    if (e == c) return grand;
    ++c;
  }

  const int pair = syuzoku_syuzoku(a.kind, b.kind);
  // The mask turns the -1 of a missing pair into 65535 for the comparison with kNone. A pair that
  // is found closes the list: its child sits at index c and nothing follows it.
  if ((pair & 0xFFFF) != kNone) {
    *rule = 5;
    return e == c ? static_cast<unsigned short>(pair) : kNone;
  }

  const bool giantA = IsGiant(a.kind);
  const bool giantB = IsGiant(b.kind);
  const bool holyA = EnmyKind_CheckHolyBeast(a.kind);
  const bool holyB = EnmyKind_CheckHolyBeast(b.kind);
  if (!giantA && !giantB && (holyA || holyB)) {
    // Two different holy beasts give two children, one with each parent in the holy role. The
    // parity of e picks the role: with c = 2, index 2 takes a and index 3 takes b. With an odd c
    // the order turns round, but both still appear.
    if (holyA && holyB && a.kind != b.kind) {
      if (e != c && e != c + 1) return kNone;
      *rule = 6;
      const MONSTER_INFO& holy = e % 2 == 0 ? a : b;
      const MONSTER_INFO& other = e % 2 == 0 ? b : a;
      return holybeast_haigou(holy.kind, other.kind, other.step, other.couple_plus);
    }
    if (holyA && holyB) {
      if (e != c) return kNone;
      *rule = 6;
      return holybeast_haigou(a.kind, a.kind, b.step, b.couple_plus);
    }
    if (e != c) return kNone;
    *rule = 6;
    const MONSTER_INFO& holy = holyA ? a : b;
    const MONSTER_INFO& other = holyA ? b : a;
    return holybeast_haigou(holy.kind, other.kind, other.step, other.couple_plus);
  }

  // rule still holds 3 or 4 when a same-kind or grandparent child exists at some index. Such a
  // pair gets nothing from the giant and family rules below.
  if (*rule == 3 || *rule == 4) return kNone;

  // A giant passes on its own kind. Two different giants fill the indexes c and c + 1, with the
  // parity of e choosing the parent; otherwise there is one child, at c.
  if (giantA || giantB) {
    if (giantA && giantB && a.kind != b.kind) {
      if (e == c || e == c + 1) return e % 2 == 1 ? kindOf(b) : kindOf(a);
    } else if (giantA && giantB) {
      if (e == c) return kindOf(a);
    } else if (e == c) {
      return giantA ? kindOf(a) : kindOf(b);
    }
    return kNone;
  }

  const int sA = ReviseStrong(a.kind, a.step, a.couple_plus);
  const int sB = ReviseStrong(b.kind, b.step, b.couple_plus);
  // The indexes c to c + 2 belong to the family rule: the family of a, the family of b, and the
  // two combined. An index below c also comes here and gets kNone.
  if (c + 2 >= e) {
    *rule = 7;
    return keitou_haigou_get(a.kind, b.kind, sA, sB, e, c);
  }
  const unsigned short k = syuzoku_keitou(a.kind, static_cast<unsigned short>(GetKindFamily(b.kind)));
  const unsigned short l = syuzoku_keitou(b.kind, static_cast<unsigned short>(GetKindFamily(a.kind)));
  // Both parents have a child with the other's family. The parity of e, shifted by the number of
  // family children found, decides which comes first, and the next index gives the other.
  if (k != kNone && l != kNone) {
    int found = 0;
    for (unsigned char x = 0; x < 3; ++x) {
      if (keitou_haigou_get(a.kind, b.kind, sA, sB, x, c) != kNone) ++found;
    }
    *rule = 8;
    return (e + found) % 2 == 1 ? k : l;
  }
  // From here on the same child is given for each further index; haigou_get folds the repeats into
  // one.
  if (k != kNone) {
    *rule = 8;
    return k;
  }
  if (l != kNone) {
    *rule = 8;
    return l;
  }
  return kNone;
}

unsigned short Coupling::haigou_get_one(const MONSTER_INFO& a, const MONSTER_INFO& b, unsigned char e,
                                        unsigned char* rule, unsigned char* bonus, int* step) const {
  if (bonus != nullptr) *bonus = 0;
  return haigou_get_one_omiai(a, b, e, rule, step, false);
}

// Gives the n-th distinct child, or -1 if there are fewer. It asks for each index up to
// kChildlenMax, skips the empty ones and folds results with the same kind and step. Raw results of
// 12, none, 12 and 40 at one step make n = 0 give 12 and n = 1 give 40. A rule of 9 means that no
// child was found at n.
int Coupling::haigou_get(const MONSTER_INFO& a, const MONSTER_INFO& b, unsigned char n, unsigned char* rule,
                         unsigned char* bonus, int* step) const {
  if (rule != nullptr) *rule = 9;
  int kinds[kChildlenMax];
  int steps[kChildlenMax] = {};
  unsigned char bonuses[kChildlenMax] = {};
  std::fill(std::begin(kinds), std::end(kinds), -1);
  int d = 0;
  for (int e = 0; e < kChildlenMax; ++e) {
    unsigned char r = 0;
    unsigned char bo = 0;
    int st = 0;
    const unsigned short k = haigou_get_one(a, b, static_cast<unsigned char>(e), &r, &bo, &st);
    if (k == kNone) continue;
    int dup = -1;
    for (int j = 0; j < d; ++j) {
      if (kinds[j] == k && steps[j] == st) dup = j;
    }
    if (dup >= 0) {
      bonuses[dup] = std::max(bonuses[dup], bo);
    } else {
      kinds[d] = k;
      steps[d] = st;
      bonuses[d] = bo;
      ++d;
    }
    if (d - 1 == n && rule != nullptr) *rule = r;
  }
  // The arrays have kChildlenMax entries, so a larger n must leave before they are read.
  if (n >= kChildlenMax) {
    if (bonus != nullptr) *bonus = 0;
    if (step != nullptr) *step = 0;
    return -1;
  }
  if (bonus != nullptr) *bonus = bonuses[n];
  if (step != nullptr) *step = steps[n];
  return kinds[n];
}

// Looks up the child that four particular grandparents give. One kind that is in no such row ends
// the search at once. Sorting makes the order and the side of the family irrelevant: 30, 12, 45,
// 12 becomes the key 12, 12, 30, 45, so the table's keys have to be sorted too.
unsigned short Coupling::haigou_grand(const MONSTER_INFO& a, const MONSTER_INFO& b) const {
  const int16_t g[4] = {a.family.kind_papa, a.family.kind_mama, b.family.kind_papa, b.family.kind_mama};
  uint16_t key[4];
  for (int i = 0; i < 4; ++i) {
    if (!m_tbl->IsFourGrandParent(g[i])) return kNone;
    key[i] = static_cast<uint16_t>(g[i]);
  }
  std::sort(std::begin(key), std::end(key));
  return m_tbl->FindFourGrand(CouplingTbl::fourKey(key));
}

// The lower kind goes first into the key, so parents 90 and 15 find the same row as 15 and 90.
// Without a row the result is -1.
int Coupling::syuzoku_syuzoku(short kindA, short kindB) const {
  if (!m_tbl->IsKindParent(kindA) || !m_tbl->IsKindParent(kindB)) return -1;
  const unsigned lo = static_cast<unsigned>(std::min(kindA, kindB));
  const unsigned hi = static_cast<unsigned>(std::max(kindA, kindB));
  const unsigned short child = m_tbl->FindKind(CouplingTbl::pairKey(lo, hi));
  return child == kNone ? -1 : child;
}

// The other parent's family picks one of the kinds 336-339, and a rank above 6 moves the choice on
// to 340-343. Family 5 at rank 7 gives 338 + 4 = 342. Families outside 3-6 leave the holy parent's
// own kind. SearchCouplingHolyBeast mirrors this mapping, so the two must change together.
unsigned short Coupling::holybeast_haigou(short holyKind, short otherKind, int otherStep, int otherPlus) const {
  int kind;
  switch (GetKindFamily(otherKind)) {
    case 3: kind = 336; break;
    case 4: kind = 339; break;
    case 5: kind = 338; break;
    case 6: kind = 337; break;
    default: return static_cast<unsigned short>(holyKind);
  }
  if (EnmyKind_GetRank(otherKind, otherStep, otherPlus) > 6) kind += 4;
  return static_cast<unsigned short>(kind);
}

// Finds the next stronger kind in a target family. Index c aims at the family of a, c + 1 at that
// of b, both above the stronger parent; c + 2 aims at the combined family above the weaker one.
// With strengths 100 and 180 the search starts at 181 for the first two and at 101 for the third.
// Parents of one family have a single child, at c.
unsigned short Coupling::keitou_haigou_get(short kindA, short kindB, int strongA, int strongB, unsigned char e,
                                           int c) const {
  const int fa = GetKindFamily(kindA);
  const int fb = GetKindFamily(kindB);
  // A parent of family 8 hands on its own kind at its own index, and such a pair has no child at c
  // + 2.
  if (e == c && fa == 8) return static_cast<unsigned short>(kindA);
  if (e == c + 1 && fb == 8) return static_cast<unsigned short>(kindB);
  if (e == c + 2 && (fa == 8 || fb == 8)) return kNone;

  int threshold;
  int family;
  if (fa != fb) {
    threshold = e < c + 2 ? std::max(strongA, strongB) : std::min(strongA, strongB);
    family = e == c ? fa : e == c + 1 ? fb : e == c + 2 ? keitou_gousei(static_cast<unsigned short>(fa), static_cast<unsigned short>(fb)) : 0;
  } else {
    if (e != c) return kNone;
    threshold = std::max(strongA, strongB);
    family = fa;
  }
  // Without a target family or a top kind there is nothing the rule may give (kind 0 is no monster).
  const int top = family >= 1 && family <= 8 ? m_tbl->CheckRankTopMons(family) : 0;
  if (top == 0) return kNone;
  const int topStrong = GetKindStrong(top);
  // From the top kind upwards there is nothing stronger to find, so the family's top kind is the
  // result.
  if (threshold >= topStrong) return static_cast<unsigned short>(top);
  for (int i = std::max(threshold + 1, 0); i < kKindNum; ++i) {
    const int k = m_strongNo[static_cast<std::size_t>(i)];
    // Gaps in the index, other families and kinds that CheckNotRank excludes are passed over. The
    // gap test comes first, because -1 must not reach the kind lookup.
    if (k < 0 || GetKindFamily(k) != family || m_tbl->CheckNotRank(k)) continue;
    return static_cast<unsigned short>(GetKindStrong(k) < topStrong ? k : top);
  }
  return kNone;
}

// Looks up a child by one parent's kind and the other's family. The two halves of the key mean
// different things, so they keep their order, unlike a pair of kinds. A giant has no child by this
// rule.
unsigned short Coupling::syuzoku_keitou(short kind, unsigned short family) const {
  if (!m_tbl->IsKindTypeParent(kind) || IsGiant(kind)) return kNone;
  return m_tbl->FindKindType(CouplingTbl::pairKey(static_cast<unsigned short>(kind), family));
}

// Combines two families by the first table row that names both, in either order. A pair without a
// row gives family 1.
unsigned short Coupling::keitou_gousei(unsigned short familyA, unsigned short familyB) {
  for (int row = 0; row < CouplingTbl::kKeitouRowNum; ++row) {
    const int a = CplTbl::GetKeitouTbl(row, 0);
    const int b = CplTbl::GetKeitouTbl(row, 1);
    if ((a == familyA && b == familyB) || (a == familyB && b == familyA)) {
      return static_cast<unsigned short>(CplTbl::GetKeitouTbl(row, 2));
    }
  }
  return 1;
}

// ---- the child ----

int Coupling::calculation_coupling_plus(const MONSTER_INFO& a, const MONSTER_INFO& b, bool neoAllowed) {
  // Levels 40 and 30 with pluses 60 and 50 give min(110, 94) + 6 = 100. Unless step 1 is allowed
  // and unlocked, the result stops at 99.
  const Band band = plusBand(a, b);
  const int value = std::min(a.couple_plus + b.couple_plus, band.cap) + band.bonus;
  if (neoAllowed && CouplingUtil::UnLockCheckNeoCoupling()) return value;
  return std::min(value, 99);
}

// Builds the child in m_baby and returns a pointer to it, so the next call overwrites the earlier
// result. Nothing is added to the kept monsters yet. The sex stays at 3 until set_baby_monster_sex
// or add_baby writes it.
MONSTER_INFO* Coupling::create_baby_monster_info(const MONSTER_INFO& a, const MONSTER_INFO& b, short kind, int step,
                                                 int bonusSkillPoints) {
  // The parents may be records of this engine's own child (a demon-book copy): read them first.
  const MONSTER_INFO pa = a;
  const MONSTER_INFO pb = b;
  MONSTER_INFO& c = m_baby;
  std::memset(&c, 0, sizeof(c));
  c.kind = kind;
  c.step = static_cast<uint8_t>(step);
  c.icon = static_cast<int16_t>(SynGame_GetMonsterIconIndex(kind, false));

  // The family tree moves up one generation: the parents' parents become the grandparents. In the
  // pairs, index 0 is the side of the first parent and index 1 that of the second.
  MONSTER_FAMILY& f = c.family;
  f.kind_papa = pa.kind;
  f.kind_mama = pb.kind;
  f.kind_grandpapa[0] = pa.family.kind_papa;
  f.kind_grandpapa[1] = pb.family.kind_papa;
  f.kind_grandmama[0] = pa.family.kind_mama;
  f.kind_grandmama[1] = pb.family.kind_mama;
  // The first four entries come from the first parent and the last four from the second, with papa
  // and mama taking turns.
  const int16_t greats[8] = {pa.family.kind_grandpapa[0], pa.family.kind_grandmama[0], pa.family.kind_grandpapa[1],
                             pa.family.kind_grandmama[1], pb.family.kind_grandpapa[0], pb.family.kind_grandmama[0],
                             pb.family.kind_grandpapa[1], pb.family.kind_grandmama[1]};
  std::copy(std::begin(greats), std::end(greats), f.kind_great_grandparents);
  f.level_papa = pa.prm.level;
  f.level_mama = pb.prm.level;

  // The plus value may pass 99 for a child at step 1. It is set before set_baby_param, which asks
  // for the parameter limits with this same record.
  c.couple_plus = static_cast<uint8_t>(calculation_coupling_plus(pa, pb, step == 1));
  set_baby_param(c, pa, pb);
  c.prm.next_exp = SynGame_GetLevelUpExp(kind, step, 2);
  if (c.prm.hpmax <= 0) c.prm.hpmax = c.prm.hp = 1;

  f.step_papa = pa.step;
  std::memcpy(f.name_papa, pa.name, sizeof(f.name_papa));
  f.step_mama = pb.step;
  std::memcpy(f.name_mama, pb.name, sizeof(f.name_mama));
  f.step_grandpapa[0] = pa.family.step_papa;
  f.step_grandpapa[1] = pb.family.step_papa;
  f.step_grandmama[0] = pa.family.step_mama;
  f.step_grandmama[1] = pb.family.step_mama;

  // The count is one more than the higher of the two parents', so 3 and 7 give 8. It stays at 255,
  // since one more would wrap the byte to 0.
  c.couple_count = pa.couple_count == 255 || pb.couple_count == 255
                       ? 255
                       : static_cast<uint8_t>(std::max(pa.couple_count, pb.couple_count) + 1);
  // The parents' flags move up to make room for a generation: bit 0 of each goes to bits 1 and 2,
  // and bits 1-2 go to bits 3-4 for the first parent and 5-6 for the second. Parents with 1 and 3
  // give 2 + 4 + 32 = 38. The child's own bit 0 stays clear.
  c.guest_flg = static_cast<uint8_t>(((pa.guest_flg & 1) << 1) | ((pb.guest_flg & 1) << 2) |
                                     ((pa.guest_flg & 6) << 2) | ((pb.guest_flg & 6) << 4));
  c.prm.level = 1;
  // The child gets half of the parents' unspent points plus the bonus: 41 and 60 with a bonus of
  // 10 make 50 + 10 = 60. The total stops at 999.
  c.prm.skill_point = static_cast<int16_t>(std::min(bonusSkillPoints + (pa.prm.skill_point + pb.prm.skill_point) / 2, 999));
  c.sex = 3;
  return &c;
}

void Coupling::set_baby_param(MONSTER_INFO& child, const MONSTER_INFO& a, const MONSTER_INFO& b) {
  // The individual values alternate between the parents: entries 0, 2 and 4 come from a, and 1, 3
  // and 5 from b.
  for (int i = 0; i < 6; ++i) child.individual_param.param[i] = (i % 2 == 0 ? a : b).individual_param.param[i];
  SynGame_NormalizeIndividualParam(&child.individual_param);

  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(child.kind);
  // field, maxOf and base_max are read with the same index, so their order must stay the same.
  int16_t MONSTER_PARAM::*const field[6] = {&MONSTER_PARAM::hpmax,   &MONSTER_PARAM::mpmax, &MONSTER_PARAM::attack,
                                            &MONSTER_PARAM::defense, &MONSTER_PARAM::quick, &MONSTER_PARAM::wise};
  uint32_t (*const maxOf[6])(const MONSTER_INFO*) = {
      EnmyKind_GetHpMaxByMonsterInfo,   EnmyKind_GetMpMaxByMonsterInfo,      EnmyKind_GetKougekiMaxByMonsterInfo,
      EnmyKind_GetSyubiMaxByMonsterInfo, EnmyKind_GetSubayasaMaxByMonsterInfo, EnmyKind_GetKashikosaMaxByMonsterInfo};
  for (int i = 0; i < 6; ++i) {
    // A parameter starts at a quarter of the parents' sum: 300 and 500 give 200. It is then raised
    // to the kind's base_max and cut to the child's limit. The cut comes last, so the limit wins
    // if the two disagree.
    int v = (a.prm.*field[i] + b.prm.*field[i]) >> 2;
    v = std::max(v, static_cast<int>(row->base_max[i]));
    v = std::min(v, static_cast<int>(static_cast<int16_t>(maxOf[i](&child) & 0xFFFF)));
    child.prm.*field[i] = static_cast<int16_t>(v);
  }
  child.prm.hp = child.prm.hpmax;
  child.prm.mp = child.prm.mpmax;
}

// Follows the skill's evolution row once per step. A kind whose default step is already 1 evolves
// twice at step 1: in a chain 5, 20, 33 it gets 33, while a kind with default step 0 gets 20. A
// skill that does not evolve stays as it is.
int Coupling::GetSpecificSkillID(short kind, unsigned char step) {
  int skill = EnmyKind_GetEnmyKindInfo(kind)->skill;
  const int evolutions = EnmyKind_GetDefStep(kind) == 1 && step == 1 ? 2 : step;
  for (int i = 0; i < evolutions; ++i) {
    const SKILLEVOTBL_STRC* row = Skill_GetSkillEvoTblData(skill);
    if (row != nullptr && (row->evo_flag & 0xFF) != 0) skill = row->evo_skill;
  }
  return skill;
}

// Either list may be null and is then skipped, and so are null entries in the pointer list.
bool Coupling::CheckSkillRepeat(const MONSTER_SKILL* skills, int n, MONSTER_SKILL* const* list, int m, int skillId) {
  for (int i = 0; skills != nullptr && i < n; ++i) {
    if (skills[i].id == skillId) return true;
  }
  for (int i = 0; list != nullptr && i < m; ++i) {
    if (list[i] != nullptr && list[i]->id == skillId) return true;
  }
  return false;
}

// Gives the index of the new record, or -1 once the store is full; the list is then left
// unchanged.
int Coupling::appendSkill(int id, int points) {
  if (m_skillNum >= kSkillRecordNum) return -1;
  m_skill[static_cast<std::size_t>(m_skillNum)] = {static_cast<uint16_t>(id), static_cast<uint16_t>(points)};
  return m_skillNum++;
}

// Builds the child's skill list in m_skill in stages: the species skill, evolved skills, special
// combinations, then what the parents hold. Points are worked out at the end for the whole list.
// The pointers put into list48 lead into m_skill, so the next call changes what they show. list48
// needs room for kSkillRecordNum entries.
int Coupling::create_baby_skill(const MONSTER_INFO& a, const MONSTER_INFO& b, short kind, unsigned char step,
                                MONSTER_SKILL** list48) {
  m_skill.fill(MONSTER_SKILL{0, 0});
  m_skillNum = 0;

  MONSTER_SKILL merged[12] = {};
  for (const MONSTER_INFO* p : {&a, &b}) {
    for (const MONSTER_SKILL& s : p->skill) {
      // The first empty record ends a parent's list.
      if (s.id == 0) break;
      MONSTER_SKILL* slot = nullptr;
      for (MONSTER_SKILL& m : merged) {
        if (m.id == s.id) {
          slot = &m;
          break;
        }
      }
      if (slot != nullptr) {
        // A skill held by both parents has its points added, up to 255: 60 and 50 become 110,
        // which the evolution test below compares with the full points.
        slot->value = static_cast<uint16_t>(std::min(slot->value + s.value, 255));
        continue;
      }
      for (MONSTER_SKILL& m : merged) {
        if (m.id == 0) {
          m = {s.id, static_cast<uint16_t>(std::min<int>(s.value, 255))};
          break;
        }
      }
    }
  }
  const auto known = [&](int id) {
    for (int i = 0; i < m_skillNum; ++i) {
      if (m_skill[static_cast<std::size_t>(i)].id == id) return true;
    }
    // A skill that a parent already holds counts as known too, so it is not added as an evolution;
    // the inheritance stage lists it later.
    return CheckSkillRepeat(merged, 12, nullptr, 0, id);
  };
  const auto add = [&](int id) {
    if (id == 0 || known(id)) return false;
    return appendSkill(id, 0) >= 0;
  };

  // A kind without a species skill would start the list with an empty record and hide the rest.
  const int species = GetSpecificSkillID(kind, step);
  if (species != 0) appendSkill(species, 0);

  const bool arousal = step == 1 && ArousalCheck::CheckArousalCoupling(a, b);
  const bool defStep0 = EnmyKind_GetDefStep(kind) == 0;
  for (int i = 0;; ++i) {
    const SKILLEVOTBL_STRC* row = Skill_GetSkillEvoTblData(i);
    // The tables have no count here; the first missing row ends the loop.
    if (row == nullptr) break;
    if ((row->evo_flag & 0xFF) == 0) continue;
    for (const MONSTER_SKILL& m : merged) {
      if (m.id == 0 || m.id != row->skill) continue;
      // Awakened breeding gives the new skill without asking for points. If nothing was added,
      // because the skill is known or the list is full, the normal test below still gets its turn.
      if (arousal && add(defStep0 ? row->evo_skill : i)) break;
      const int max = maxPoints(i);
      // Otherwise the merged points must reach the full points of skill i. With a full value of
      // 100, parents holding 60 and 40 are just enough.
      if (max >= 0 && m.value >= max && add(row->evo_skill)) break;
    }
  }

  for (int r = 0;; ++r) {
    const SKILLSPEVOTBL_STRC* row = Skill_GetSkillSpEvoTblData(r);
    if (row == nullptr) break;
    if (row->need_skill[0] == 0) continue;
    bool met = true;
    for (int j = 0; j < 6 && row->need_skill[j] != 0 && met; ++j) {
      const int id = row->need_skill[j];
      const int points = row->need_point[j];
      // When the first two needs name the same skill, both parents must hold it with the points.
      // For other needs one parent is enough, and different needs may be met by different parents.
      if (j == 0 && row->need_skill[1] == id) {
        met = holdsSkill(a, id, points) && holdsSkill(b, id, points);
      } else {
        met = holdsSkill(a, id, points) || holdsSkill(b, id, points);
      }
    }
    if (met) add(row->result_skill);
  }

  for (const MONSTER_SKILL& m : merged) {
    if (m.id == 0) continue;
    bool listed = false;
    // This looks through the output list alone. The test in known also covers the merged skills
    // and would reject each skill that is to be inherited here.
    for (int i = 0; i < m_skillNum; ++i) listed = listed || m_skill[static_cast<std::size_t>(i)].id == m.id;
    if (!listed) appendSkill(m.id, m.value);
  }

  for (int i = 0; i < m_skillNum; ++i) {
    MONSTER_SKILL& s = m_skill[static_cast<std::size_t>(i)];
    // The child gets half of what the parents hold together, rounded down: 35 and 40 give 37. This
    // replaces the values stored while the list was built, so a new skill that neither parent has
    // starts at 0.
    const double x = sumPoints(a, s.id) / 2.0 + sumPoints(b, s.id) / 2.0;
    int points = static_cast<int>(x);
    const int max = maxPoints(s.id);
    if (max >= 0) points = std::min(points, max);
    s.value = static_cast<uint16_t>(points);
  }

  if (list48 != nullptr) {
    int at = 0;
    // Orders the list by the answer of CheckParentHaveSkill, group by group; inside a group the
    // order of m_skill stays.
    for (int want : {0, 3, 1, 2}) {
      for (int i = 0; i < m_skillNum; ++i) {
        MONSTER_SKILL* s = &m_skill[static_cast<std::size_t>(i)];
        if (CouplingUtil::Skill::CheckParentHaveSkill(a.skill, b.skill, s->id) == want) list48[at++] = s;
      }
    }
    // The remaining entries point at further records of the store, so a caller can go through the
    // list without meeting a null pointer.
    for (int i = at; i < kSkillRecordNum; ++i) list48[i] = &m_skill[static_cast<std::size_t>(i)];
  }
  return m_skillNum;
}

// A choice of 2 stores sex 1 and a choice of 1 stores sex 0; other values leave it to the kind.
// The parents do not influence the result.
int Coupling::set_baby_monster_sex(const MONSTER_INFO&, const MONSTER_INFO&, short kind, int sexChoice) {
  const int sex = sexChoice == 2 ? 1 : sexChoice == 1 ? 0 : EnmyKind_GetCouplingSex(kind);
  m_baby.sex = static_cast<uint8_t>(sex);
  return sex;
}

// Turns the prepared m_baby into a kept monster in place of its parents and gives the new uid, or
// 0 on failure. The child must come from create_baby_monster_info beforehand, since its kind,
// parameters and family are read from m_baby here.
unsigned Coupling::create_baby_monster(const MONSTER_INFO* a, const MONSTER_INFO* b, int sexChoice) {
  if (a == nullptr || b == nullptr) return 0;
  // Deleting re-sorts the kept monsters, so everything needed is taken before anything moves.
  const MONSTER_INFO pa = *a;
  const MONSTER_INFO pb = *b;
  const bool keptA = pa.uid != 0 && SynGame_GetMonsterInfo(pa.uid) != nullptr;
  // The same monster passed twice must count once, or one place too many would be taken as free.
  const bool keptB = pb.uid != 0 && pb.uid != pa.uid && SynGame_GetMonsterInfo(pb.uid) != nullptr;
  const int freed = (keptA ? 1 : 0) + (keptB ? 1 : 0);
  // The parents' places count as free. With 1000 monsters kept, two kept parents leave 998 and the
  // child fits, while two parents from elsewhere leave 1000 and the call is refused. Nothing has
  // been changed up to this point.
  if (SynGame_GetMonsterNum() - freed >= kKeptMonsterNum) return 0;

  const uint8_t sex = static_cast<uint8_t>(set_baby_monster_sex(pa, pb, m_baby.kind, sexChoice));
  // Kept parents leave the party or the standby slots before their records are deleted, so that no
  // slot goes on naming a deleted uid. The standby slots are searched if the party did not hold
  // the monster.
  for (const MONSTER_INFO* p : {&pa, &pb}) {
    if (p->uid == 0) continue;
    bool removed = false;
    for (int slot = 0; slot < 4 && !removed; ++slot) {
      if (SynGame_GetPartyMonsterUid(slot) == p->uid) {
        SynGame_DelParty(slot);
        removed = true;
      }
    }
    for (int slot = 0; slot < 4 && !removed; ++slot) {
      if (SynGame_GetStandbyMonsterUid(slot) == p->uid) {
        SynGame_DelStandby(slot);
        removed = true;
      }
    }
  }

  // The name stays all zero unless the child is a custom monster. It then inherits the name of the
  // custom parent, the first one if both are.
  unsigned char name[sizeof(MONSTER_INFO::name)] = {};
  if (EnmyKind_CheckCustomMonster(m_baby.kind)) {
    if (EnmyKind_CheckCustomMonster(pa.kind)) {
      std::memcpy(name, pa.name, sizeof(name));
    } else if (EnmyKind_CheckCustomMonster(pb.kind)) {
      std::memcpy(name, pb.name, sizeof(name));
    }
  }

  // The deletions come before the child is added, because with a full store its place is one of
  // those the parents give up.
  if (keptA) SynGame_DelMonster(pa.uid);
  if (keptB) SynGame_DelMonster(pb.uid);
  const unsigned uid = add_baby(sex);
  if (uid == 0) return 0;
  SynGame_SetMonsterName(uid, name);
  return uid;
}

// Creates a record from the kind and step and then overwrites its fields with those of m_baby. The
// feat record is written last, when the stored monster is complete.
unsigned Coupling::add_baby(unsigned char sex) {
  const unsigned uid = SynGame_AddMonster(m_baby.kind, m_baby.step);
  if (uid == 0) return 0;
  m_baby.sex = sex;
  SynGame_SetMonsterParam(uid, &m_baby.prm);
  SynGame_SetMonsterFamily(uid, &m_baby.family);
  SynGame_SetMonsterSex(uid, sex);
  SynGame_SetMonsterCoupleCount(uid, m_baby.couple_count);
  SynGame_SetMonsterCouplePlus(uid, m_baby.couple_plus);
  SynGame_SetMonsterGuestFlg(uid, m_baby.guest_flg);
  SynGame_SetMonsterStep(uid, m_baby.step);
  SynGame_SetMonsterIndividualParam(uid, &m_baby.individual_param);
  SynGame_SetMonsterOptionalFeat(uid, &m_baby.optional_feat);
  SynGame_SetMnsFeatRecord(SynGame_GetMonsterInfo(uid));
  return uid;
}

// ---- the rules backwards ----

void Coupling::AddParents(std::vector<Parents>& out, SEARCH_RESULT rule, unsigned short p1, unsigned short p2,
                          unsigned short p3, unsigned short p4) {
  out.push_back(Parents{static_cast<uint16_t>(rule), {p1, p2, p3, p4}});
}

// Collects parents from the special rules first and from the family rules afterwards. A kind that
// CheckNotRank excludes cannot come out of the family rules, so the search ends early for it.
// Results are appended, and the returned count is the size of out, including entries the caller
// had put there.
int Coupling::SearchCoupling(unsigned short kind, std::vector<Parents>& out) const {
  std::vector<unsigned short> none;
  SearchCouplingHolyBeast(kind, none, out);
  SearchCouplingKind(kind, none, out);
  SearchCouplingKindType(kind, none, out);
  SearchCouplingQuad(kind, none, out);
  if (m_tbl->CheckNotRank(kind)) return static_cast<int>(out.size());
  std::vector<unsigned short> kinds;
  for (int k = 0; k < kKindNum; ++k) {
    // Candidates for normal breeding need a strong number and must be neither custom nor flagged
    // by LibParam.
    if (GetKindStrong(k) == 0 || EnmyKind_CheckCustomMonster(k)) continue;
    if (LibParam::GetDeliveryFlag(static_cast<unsigned short>(k))) continue;
    if (LibParam::GetNetabareFlag(static_cast<unsigned short>(k))) continue;
    kinds.push_back(static_cast<unsigned short>(k));
  }
  SearchCouplingNormal(kind, kinds, out);
  return static_cast<int>(out.size());
}

bool Coupling::SearchCouplingHolyBeast(unsigned short kind, std::vector<unsigned short>&,
                                       std::vector<Parents>& out) const {
  static const uint16_t other[8] = {0x2003, 0x2006, 0x2005, 0x2004, 0xA003, 0xA006, 0xA005, 0xA004};
  if (kind < 336 || kind > 343) return false;
  // The table runs in the order of the kinds from 336. Kind 342 takes entry 6, 0xA005: family 5 as
  // in holybeast_haigou, with 0x8000 added for the upper four kinds.
  AddParents(out, SEARCH_HOLYBEAST, 0x6008, other[kind - 336]);
  return true;
}

bool Coupling::SearchCouplingKind(unsigned short kind, std::vector<unsigned short>&, std::vector<Parents>& out) const {
  bool any = false;
  for (int r = 0; r < m_tbl->GetKindTblNum(); ++r) {
    const CouplingTbl::CoupleKindTbl* row = m_tbl->GetKindTbl(r);
    // The scan goes on after a hit, so several pairs for one kind are reported.
    if (static_cast<unsigned short>(row->child) != kind) continue;
    AddParents(out, SEARCH_KIND, row->parent1, row->parent2);
    any = true;
  }
  return any;
}

bool Coupling::SearchCouplingKindType(unsigned short kind, std::vector<unsigned short>&,
                                      std::vector<Parents>& out) const {
  bool any = false;
  for (int r = 0; r < m_tbl->GetKindTypeTblNum(); ++r) {
    const CouplingTbl::CoupleKindTypeTbl* row = m_tbl->GetKindTypeTbl(r);
    if (static_cast<unsigned short>(row->child) != kind) continue;
    // Adding 0x2000 marks the entry as a family and not a kind: family 3 becomes 0x2003. Kind
    // numbers stay below kKindNum, so the two cannot be mixed up.
    AddParents(out, SEARCH_KINDTYPE, row->kind, static_cast<unsigned short>(row->family + 0x2000));
    any = true;
  }
  return any;
}

bool Coupling::SearchCouplingQuad(unsigned short kind, std::vector<unsigned short>&, std::vector<Parents>& out) const {
  bool any = false;
  for (int r = 0; r < m_tbl->Get4GTblNum(); ++r) {
    const CouplingTbl::Couple4GTbl* row = m_tbl->Get4GTbl(r);
    if (static_cast<unsigned short>(row->child) != kind) continue;
    AddParents(out, SEARCH_QUAD, row->grand[0], row->grand[1], row->grand[2], row->grand[3]);
    any = true;
  }
  return any;
}

bool Coupling::eligible(int kind, int family) const {
  // Gaps in the strong index hold -1, so the sign is tested before the kind is looked up.
  return kind >= 0 && GetKindFamily(kind) == family && !m_tbl->CheckNotRank(kind);
}

// Finds the strongest candidate of the family below the given strength; SearchHiStrongMonster
// finds the weakest above it. With candidates at 10, 40 and 70 and a limit of 60, they give 40 and
// 70. A result of 0 means none.
unsigned short Coupling::SearchLowStrongMonster(unsigned char family, unsigned short strong,
                                                const std::vector<unsigned short>& kinds) const {
  unsigned short best = 0;
  int bestStrong = -1;
  for (unsigned short k : kinds) {
    const int s = GetKindStrong(k);
    if (!eligible(k, family) || s >= strong || s <= bestStrong) continue;
    best = k;
    bestStrong = s;
  }
  return best;
}

unsigned short Coupling::SearchHiStrongMonster(unsigned char family, unsigned short strong,
                                               const std::vector<unsigned short>& kinds) const {
  unsigned short best = 0;
  int bestStrong = 0x10000;
  for (unsigned short k : kinds) {
    const int s = GetKindStrong(k);
    if (!eligible(k, family) || s <= strong || s >= bestStrong) continue;
    best = k;
    bestStrong = s;
  }
  return best;
}

bool Coupling::SearchCouplingNormal(unsigned short kind, std::vector<unsigned short>& kinds,
                                    std::vector<Parents>& out) const {
  // This kind has a fixed pair and skips the search.
  if (kind == 793) {
    AddParents(out, SEARCH_NORMAL, 54, 542);
    return true;
  }
  const int family = GetKindFamily(kind);
  const unsigned short strong = static_cast<unsigned short>(GetKindStrong(kind));
  // p1 is the next weaker kind of the wanted family, and p2 the strongest kind of another family
  // below p1. p1 is then the stronger parent, and the forward search from its strength reaches the
  // wanted kind first: with p1 at 45 and the wanted kind at 50, it starts at 46.
  const unsigned short p1 = SearchLowStrongMonster(static_cast<unsigned char>(family), strong, kinds);
  if (p1 != 0) {
    unsigned short p2 = 0;
    int p2Strong = -1;
    for (int f = 1; f <= 8; ++f) {
      if (f == family) continue;
      const unsigned short k = SearchLowStrongMonster(static_cast<unsigned char>(f),
                                                      static_cast<unsigned short>(GetKindStrong(p1)), kinds);
      if (k != 0 && GetKindStrong(k) > p2Strong) {
        p2 = k;
        p2Strong = GetKindStrong(k);
      }
    }
    if (p2 != 0) {
      AddParents(out, SEARCH_NORMAL, p1, p2);
      return true;
    }
  }
  // The second way uses the combined family. q1 lies below the wanted kind and q2 above q1, so q1
  // is the weaker parent, whose strength sets the threshold at index c + 2.
  for (int r = 0; r < CouplingTbl::kKeitouRowNum; ++r) {
    if (CplTbl::GetKeitouTbl(r, 2) != family) continue;
    const unsigned short q1 = SearchLowStrongMonster(static_cast<unsigned char>(CplTbl::GetKeitouTbl(r, 0)), strong, kinds);
    if (q1 == 0) continue;
    const unsigned short q2 = SearchHiStrongMonster(static_cast<unsigned char>(CplTbl::GetKeitouTbl(r, 1)),
                                                    static_cast<unsigned short>(GetKindStrong(q1)), kinds);
    if (q2 == 0) continue;
    AddParents(out, SEARCH_NORMAL, q1, q2);
    return true;
  }
  return false;
}

int Coupling::CheckSyuzokuReverse(int kind, short* parent1, short* parent2, int startRow) const {
  if (!m_tbl->IsKindChild(kind)) return 0;
  // To go on to the next pair, pass the row after the one returned. The parent outputs may be
  // null.
  for (int r = std::max(startRow, 0); r < m_tbl->GetKindTblNum(); ++r) {
    const CouplingTbl::CoupleKindTbl* row = m_tbl->GetKindTbl(r);
    if (row->child != kind) continue;
    if (parent1 != nullptr) *parent1 = static_cast<short>(row->parent1);
    if (parent2 != nullptr) *parent2 = static_cast<short>(row->parent2);
    return r;
  }
  return 0;
}

int Coupling::CheckSyuzokuKeitouReverse(int kind, short* parentKind, unsigned char* family, int startRow) const {
  if (!m_tbl->IsKindTypeChild(kind)) return 0;
  // Works like CheckSyuzokuReverse, but gives one parent as a kind and the other as a family.
  for (int r = std::max(startRow, 0); r < m_tbl->GetKindTypeTblNum(); ++r) {
    const CouplingTbl::CoupleKindTypeTbl* row = m_tbl->GetKindTypeTbl(r);
    if (row->child != kind) continue;
    if (parentKind != nullptr) *parentKind = static_cast<short>(row->kind);
    if (family != nullptr) *family = static_cast<unsigned char>(row->family);
    return r;
  }
  return 0;
}

namespace {
// Index positions are strong numbers 1-2047; 0 means "not started".
int startOf(int kind) { return std::min(Coupling::GetKindStrong(kind), CouplingTbl::kKindNum); }
}  // namespace

// Gives one pair of the wanted kind's own family per call and 0 when there are no more. Start with
// pos1 at 0 and pass both positions back unchanged. If the eligible kinds below the wanted one
// stand at 45, 30 and 12, the calls give 45 with 30, then 45 with 12, then 0. out receives kinds,
// while the positions are strong numbers.
int Coupling::CheckStrongReverse_EqualEqual(int kind, int out[2], unsigned short* pos1, unsigned short* pos2) const {
  if (out == nullptr || pos1 == nullptr || pos2 == nullptr) return 0;
  const int family = GetKindFamily(kind);
  const auto down = [&](int from) {
    for (int i = std::min(from, kKindNum - 1); i >= 1; --i) {
      if (eligible(m_strongNo[static_cast<std::size_t>(i)], family)) return i;
    }
    return 0;
  };
  // The first parent is the kind right below the wanted one; the second runs down from it.
  if (*pos1 == 0) {
    const int p = down(startOf(kind) - 1);
    if (p == 0) return 0;
    *pos1 = static_cast<unsigned short>(p);
    *pos2 = static_cast<unsigned short>(p);
  }
  const int q = down(*pos2 - 1);
  if (q == 0) return 0;
  *pos2 = static_cast<unsigned short>(q);
  out[0] = m_strongNo[*pos1];
  out[1] = m_strongNo[*pos2];
  return 1;
}

int Coupling::CheckStrongReverse_EqualOther(int kind, unsigned char family1, unsigned char family2,
                                            unsigned char family3, int out[2], std::vector<unsigned short>& work,
                                            int* index, unsigned short* pos) const {
  if (out == nullptr || index == nullptr || pos == nullptr) return 0;
  // An empty work list means a new search. It collects the family2 positions between the wanted
  // kind and the next weaker eligible kind of family1. With the wanted kind at 50 and that
  // neighbour at 40, kinds at 47 and 43 qualify; a parent below 40 would lead to the neighbour
  // instead.
  if (work.empty()) {
    for (int i = startOf(kind) - 1; i >= 1; --i) {
      const int k = m_strongNo[static_cast<std::size_t>(i)];
      if (k < 0) continue;
      if (eligible(k, family1)) break;
      if (GetKindFamily(k) == family2) work.push_back(static_cast<unsigned short>(i));
    }
    if (work.empty()) return 0;
    *index = 0;
    *pos = work[0];
  }
  while (*index >= 0 && *index < static_cast<int>(work.size())) {
    // The partner must be weaker than the current work entry, so that the entry stays the stronger
    // parent. *pos remembers the last partner, and the next call goes on below it.
    for (int i = std::min<int>(*pos, kKindNum) - 1; i >= 1; --i) {
      if (!eligible(m_strongNo[static_cast<std::size_t>(i)], family3)) continue;
      *pos = static_cast<unsigned short>(i);
      out[0] = m_strongNo[work[static_cast<std::size_t>(*index)]];
      out[1] = m_strongNo[static_cast<std::size_t>(i)];
      return 1;
    }
    ++*index;
    if (*index < static_cast<int>(work.size())) *pos = work[static_cast<std::size_t>(*index)];
  }
  return 0;
}

// Lists pairs whose two families combine into the wanted one, one pair per call. row, work, index
// and pos together hold the place and must be passed back unchanged. column says which side of the
// table row supplies the weaker parent.
int Coupling::CheckStrongReverse_OtherOther(int kind, unsigned char family, int* row, int out[2],
                                            std::vector<unsigned short>& work, int* index, unsigned short* pos,
                                            int column) const {
  if (out == nullptr || row == nullptr || index == nullptr || pos == nullptr) return 0;
  const int col = column != 0 ? 1 : 0;
  const int start = startOf(kind);
  while (*row >= 0 && *row < CouplingTbl::kKeitouRowNum) {
    if (CplTbl::GetKeitouTbl(*row, 2) != family) {
      ++*row;
      continue;
    }
    const int own = CplTbl::GetKeitouTbl(*row, col);
    const int other = CplTbl::GetKeitouTbl(*row, 1 - col);
    if (work.empty()) {
      for (int i = start - 1; i >= 1; --i) {
        const int k = m_strongNo[static_cast<std::size_t>(i)];
        if (k < 0) continue;
        // The next weaker kind of the target family ends the list, since a weaker parent below it
        // would give that kind instead.
        if (eligible(k, family)) break;
        if (GetKindFamily(k) == own) work.push_back(static_cast<unsigned short>(i));
      }
      *index = 0;
      *pos = static_cast<unsigned short>(start);
      if (work.empty()) {
        ++*row;
        continue;
      }
    }
    while (*index >= 0 && *index < static_cast<int>(work.size())) {
      // The partner is taken from above the wanted kind, so the work entry stays the weaker parent
      // and sets the threshold.
      for (int i = *pos + 1; i < kKindNum; ++i) {
        if (!eligible(m_strongNo[static_cast<std::size_t>(i)], other)) continue;
        *pos = static_cast<unsigned short>(i);
        out[0] = m_strongNo[work[static_cast<std::size_t>(*index)]];
        out[1] = m_strongNo[static_cast<std::size_t>(i)];
        return 1;
      }
      ++*index;
      *pos = static_cast<unsigned short>(start);
    }
    // The list belongs to one table row. Emptying it makes the next row collect its own parents.
    work.clear();
    *index = 0;
    ++*row;
  }
  return 0;
}

// Ticks off one place of the row per call, so a kind needed twice must be given twice. For a row
// of 7, 7, 3, 9, two calls with kind 7 mark the first two places and raise the count to 2.
void Coupling::grand_check_syuzoku(const CouplingTbl::Couple4GTbl* row, short kind, char found[4], signed char* count) {
  if (row == nullptr || found == nullptr) return;
  for (int i = 0; i < 4; ++i) {
    if (static_cast<short>(row->grand[i]) == kind && found[i] == 0) {
      found[i] = 1;
      if (count != nullptr) ++*count;
      return;
    }
  }
}

// ---- awakened breeding ----

namespace ArousalCheck {

namespace {
// Uses the same bands as Coupling::plusBand. They must stay equal, or the awakening test and the
// child's plus value would disagree.
int plusTotal(const MONSTER_INFO& a, const MONSTER_INFO& b) {
  // The plus value before the cap at 99: capped sum plus bonus.
  const int s = a.prm.level + b.prm.level;
  const int cap = s <= 30 ? 99 : s <= 75 ? 94 : 89;
  const int bonus = s <= 30 ? 1 : s <= 75 ? 6 : 11;
  return std::min(a.couple_plus + b.couple_plus, cap) + bonus;
}
}  // namespace

bool CheckArousalCoupling(const MONSTER_INFO& a, const MONSTER_INFO& b) {
  if (!EnmyKind_CheckCustomMonster(a.kind) && !EnmyKind_CheckCustomMonster(b.kind)) return false;
  if (!breedingWeapon(a) && !breedingWeapon(b)) return false;
  if (SynGame_GetItemNum(405) < 1) return false;
  if (!CouplingUtil::UnLockCheckNeoCoupling()) return false;
  // Cap and bonus add up to 100 in each band, so this asks for the full 100.
  return plusTotal(a, b) > 99;
}

// Reports the conditions as bits: 1 for the plus value, 2 for the item, 3 for both. Without the
// equipment effect the result is 0 whatever the rest. Unlike CheckArousalCoupling, it does not ask
// for a custom parent.
int CheckArousalCouplingStage(const MONSTER_INFO& a, const MONSTER_INFO& b) {
  if (!breedingWeapon(a) && !breedingWeapon(b)) return 0;
  int stage = 0;
  if (CouplingUtil::UnLockCheckNeoCoupling() && plusTotal(a, b) > 99) stage |= 1;
  if (SynGame_GetItemNum(405) >= 1) stage |= 2;
  return stage;
}

}  // namespace ArousalCheck
