/*
 * Assembles a monster's trait list and answers questions about traits. Feat_SetMasterFeature fills
 * a FEAT through Builder in a fixed order: size and kind traits, changes of step 1, skills,
 * upgrades, crest, equipment. The counting and revise functions then read such a list up to its
 * first zero. Feat_DoesFeatHas needs no list and works from the kind row. Grades and stacking
 * depend on the trait table, so Feat_SetFeatTbl must run before lists are built.
 */
#include "GameData/Feat.h"

#include <cstring>

#include "GameData/EnmyKind.h"
#include "GameData/Equip.h"
#include "GameData/EquipEffect.h"
#include "GameData/ParamFile.h"
#include "GameData/Skill.h"
#include "GameData/MonsterInfo.h"

namespace {

const unsigned char* g_pFeatTblInfo = nullptr;
const FEATTBL_STRC* g_pFeatTbl = nullptr;
int g_FeatTblNum = 0;

// Ids run without a gap from 601, because getCrestData uses the id minus 601 as the index.
const CRESTDATA_STRC kCrest[20] = {
    {601, 1, {149, 0}},   {602, 2, {151, 0}},   {603, 2, {155, 0}},   {604, 3, {151, 141}}, {605, 3, {155, 141}},
    {606, 1, {159, 0}},   {607, 2, {161, 0}},   {608, 2, {165, 0}},   {609, 3, {161, 131}}, {610, 3, {165, 131}},
    {611, 1, {169, 0}},   {612, 2, {171, 0}},   {613, 2, {175, 0}},   {614, 3, {171, 131}}, {615, 3, {175, 131}},
    {616, 1, {179, 0}},   {617, 2, {181, 0}},   {618, 2, {185, 0}},   {619, 3, {181, 141}}, {620, 3, {185, 141}},
};

// Ten grades of stat bonus, picked by distance from the stat's first trait id. Crest 604 gives 151
// and 141: attack starts at 148, so 151 is worth 12, and MP starts at 138, so 141 is worth 24.
const int kSmallAmount[10] = {2, 4, 8, 12, 16, 20, 24, 30, 36, 48};
const int kLargeAmount[10] = {4, 8, 16, 24, 32, 40, 48, 60, 72, 96};

uint16_t* entries(FEAT* feat) { return feat->id; }
const uint16_t* entries(const FEAT* feat) { return feat->id; }

// Bit 0x04 lets a trait stand in the list more than once; a trait without a row does not stack.
bool stackable(int t) {
  const FEATTBL_STRC* row = Feat_GetFeatTblRow(t);
  return row != nullptr && (row->feat_flag & 0x04) != 0;
}

// Each size class has one trait, for example class 4 gives 28; classes above 11 fall back to 263.
int sizeFeatOfClass(int c) {
  if (c == 0) return 264;
  if (c <= 2) return 263;
  if (c <= 5) return 28;
  if (c <= 8) return 29;
  if (c <= 11) return 238;
  return 263;
}

bool isSmallerSizeFeat(int t) { return t == 263 || t == 264 || t == 28 || t == 29; }

// The list under assembly: entries are appended at the end and never past the scan limit.
class Builder {
public:
  explicit Builder(FEAT* feat) : m_list(entries(feat)) {}
  int count() const { return m_count; }
  // Only the memory is zeroed, not m_count, so this belongs before the first append.
  void clear() { std::memset(m_list, 0, kFeatListSize * sizeof(uint16_t)); }
  void append(int t) {
    // A full list drops further traits silently.
    if (m_count >= kFeatScanNum) return;
    m_list[m_count++] = static_cast<uint16_t>(t);
  }
  bool has(int t) const {
    for (int i = 0; i < m_count; ++i) {
      if (m_list[i] == t) return true;
    }
    return false;
  }
  bool hasSame(int t) const {
    for (int i = 0; i < m_count; ++i) {
      if (featIsEqualOrSp(m_list[i], t)) return true;
    }
    return false;
  }
  void remove(int t) {
    for (int i = 0; i < m_count; ++i) {
      if (m_list[i] != t) continue;
      // Takes out the first match only and closes the gap, keeping the order. The freed last entry
      // is zeroed so that the list still ends at its first zero.
      std::memmove(m_list + i, m_list + i + 1, (m_count - i - 1) * sizeof(uint16_t));
      m_list[--m_count] = 0;
      return;
    }
  }
  // Not blocked by the same trait or its upper grade already in the list.
  bool mayAdd(int t) const {
    if (stackable(t) || m_count <= 0) return true;
    const int upper = Feat_GetUpperGradeFeat(t);
    return !hasSame(t) && !(upper != 0 && hasSame(upper));
  }

private:
  uint16_t* m_list;
  int m_count = 0;
};

// Walks the open trait slots of a kind row: the base slots by data size, then the plus slots.
template <class F>
void forOpenSlots(int kind, int plus, const OPTIONAL_FEAT* optionalFeat, F&& f) {
  const int personality = EnmyKind_GetKindToPersonalityKind(kind);
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(personality);
  const int d = SynGame_GetMonsterDataSize(personality, optionalFeat);
  // Plus 25, 50 and 100 each open one more of the slots 5 to 7.
  const int limit = plus < 25 ? 5 : plus < 50 ? 6 : plus < 100 ? 7 : 8;
  for (int g = 0; g < 8; ++g) {
    // Base slots end after d + 2, then the walk jumps to the plus slots. With d = 1 and plus 50 it
    // visits 0, 1, 2, 5 and 6.
    if (g == d + 2 && g < 5) g = 5;
    if (g >= limit) break;
    f(row->feat[g]);
  }
}

void kindFeats(int kind, int plus, const OPTIONAL_FEAT* optionalFeat, Builder& list) {
  list.append(sizeFeatOfClass(EnmyKind_GetDataSize9Rank(EnmyKind_GetKindToPersonalityKind(kind))));
  forOpenSlots(kind, plus, optionalFeat, [&](int t) {
    if (t != 0) list.append(t);
  });
}

void neoFeats(int step, const OPTIONAL_FEAT* o, Builder& list) {
  // Only step 1 has these changes.
  if (step != 1 || o == nullptr) return;
  if (o->oldFeat != 0 && o->newFeat != 0) {
    // Removing a trait that is not in the list does nothing, but the new one is still added.
    list.remove(o->oldFeat);
    list.append(o->newFeat);
  }
  for (int i = 0; i < 2; ++i) {
    if (o->demeritFeat[i] != 0) list.append(o->demeritFeat[i]);
  }
  // Once 238 gives way to a smaller size trait, every 200 turns into 119 and every 199 into 4. The
  // loops end because each pass removes one copy and adds a different id.
  if (o->oldFeat == 238 && isSmallerSizeFeat(o->newFeat)) {
    while (list.has(200)) {
      list.remove(200);
      list.append(119);
    }
    while (list.has(199)) {
      list.remove(199);
      list.append(4);
    }
  }
}

void skillFeats(const MONSTER_INFO* monster, Builder& list) {
  for (const MONSTER_SKILL& skill : monster->skill) {
    if (skill.id == 0) continue;
    const SKILLTBL_STRC* row = Skill_GetSkillTblData(skill.id);
    if (row == nullptr) continue;
    for (int k = 0; k < 10; ++k) {
      const int u = row->feat[k];
      // A trait is granted once the skill's value reaches its threshold: 50 is met by 50 but not
      // by 49.
      if (u == 0 || row->threshold[k] > skill.value) continue;
      if (!stackable(u)) {
        const int upper = Feat_GetUpperGradeFeat(u);
        // A trait is skipped if it or its next higher grade is present, so a weaker grade never
        // joins a stronger one.
        if (list.hasSame(u) || (upper != 0 && list.hasSame(upper))) continue;
      }
      const int lower = Feat_GetLowerGradeFeat(u);
      // The new grade replaces the one below it instead of standing beside it.
      if (lower != 0) list.remove(lower);
      list.append(u);
    }
  }
}

int revise(const FEAT* feat, int first, const int* amounts) {
  if (feat == nullptr) return 0;
  const uint16_t* list = entries(feat);
  int sum = 0;
  for (int i = 0; i < kFeatScanNum && list[i] != 0; ++i) {
    const int t = list[i];
    // Only plain ids count, not their forms raised by 500; repeated traits add up.
    if (t >= first && t < first + 10) sum += amounts[t - first];
  }
  return sum;
}

}  // namespace

// An id of 500 or more is the upgraded form of the id 500 lower: 628 matches 128, but 628 and 629
// do not match.
bool featIsEqualOrSp(int a, int b) {
  if (a == b) return true;
  if (a >= 500 && b < 500) return a == b + 500;
  if (b >= 500 && a < 500) return b == a + 500;
  return false;
}

void Feat_SetFeatTbl(const void* image) {
  g_pFeatTblInfo = static_cast<const unsigned char*>(image);
  if (g_pFeatTblInfo == nullptr) {
    g_pFeatTbl = nullptr;
    g_FeatTblNum = 0;
    return;
  }
  // The rows follow an 8-byte header whose second word holds their number. The image is not
  // copied, so it must stay in memory while the table is in use.
  g_pFeatTbl = reinterpret_cast<const FEATTBL_STRC*>(g_pFeatTblInfo + 8);
  g_FeatTblNum = static_cast<int>(ParamFile::U32(g_pFeatTblInfo + 4) & 0x7FFFFFFF);
}

const void* Feat_GetFeatTblInfo() { return g_pFeatTblInfo; }

int Feat_GetFeatTblNum() { return g_FeatTblNum; }

const FEATTBL_STRC* Feat_GetFeatTblRow(int t) {
  if (g_pFeatTbl == nullptr || t < 0 || t >= g_FeatTblNum) return nullptr;
  return &g_pFeatTbl[t];
}

int Feat_SetMasterFeature(int kind, int step, int plus, const OPTIONAL_FEAT* optionalFeat, const EQUIP_INFO* equip,
                          const MONSTER_INFO* monster, FEAT* feat) {
  Builder list(feat);
  list.clear();
  kindFeats(kind, plus, optionalFeat, list);
  neoFeats(step, optionalFeat, list);
  if (monster != nullptr) skillFeats(monster, list);
  if (optionalFeat != nullptr) {
    for (const uint16_t t : optionalFeat->sp_feat) {
      // Runs after the skills so that their traits can be upgraded too: 128 leaves its place and
      // 628 goes to the end. Crest and equipment traits come later and stay as they are.
      if (t >= 1 && t <= 499 && list.has(t)) {
        list.remove(t);
        list.append(t + 500);
      }
    }
    if (const CRESTDATA_STRC* crest = getCrestData(optionalFeat->crest_id)) {
      for (const uint16_t t : crest->feat) {
        // Crest traits go in without a repeat check, while equipment traits below must pass
        // mayAdd.
        if (t != 0) list.append(t);
      }
    }
  }
  if (equip != nullptr && equip->uid != 0) {
    int effects[5];
    Equip_GetEffects(equip, effects);
    for (int e : effects) {
      const int t = EquipEffect_GetFeat(e);
      if (t != 0 && list.mayAdd(t)) list.append(t);
    }
  }
  return list.count();
}

// Stops after the kind and step 1 traits: skills, upgrades, crest and equipment are left out.
int Feat_SetMasterFeature_Coupling(int kind, int step, int plus, const OPTIONAL_FEAT* optionalFeat, FEAT* feat) {
  Builder list(feat);
  list.clear();
  kindFeats(kind, plus, optionalFeat, list);
  neoFeats(step, optionalFeat, list);
  return list.count();
}

int Feat_SetKindFeat(int kind, int plus, const OPTIONAL_FEAT* optionalFeat, FEAT* feat) {
  Builder list(feat);
  kindFeats(kind, plus, optionalFeat, list);
  // The entry after the last one ends the list even though the rest is left as it was.
  if (list.count() < kFeatListSize) entries(feat)[list.count()] = 0;
  return list.count();
}

// Answers from the open slots and the step 1 changes alone; traits from skills, crest, equipment
// or the kind's size class are not seen. Either form of an id matches.
bool Feat_DoesFeatHas(int t, int kind, int step, int plus, const OPTIONAL_FEAT* o) {
  const bool neo = step == 1 && o != nullptr;
  const bool sizeDown = neo && o->oldFeat == 238 && isSmallerSizeFeat(o->newFeat);
  if (neo) {
    // Gained traits are tested before the size rule, so a 200 or 199 among them still counts.
    if (o->oldFeat != 0 && o->newFeat != 0 && featIsEqualOrSp(o->newFeat, t)) return true;
    for (int i = 0; i < 2; ++i) {
      if (o->demeritFeat[i] != 0 && featIsEqualOrSp(o->demeritFeat[i], t)) return true;
    }
    if (sizeDown && (featIsEqualOrSp(t, 200) || featIsEqualOrSp(t, 199))) return false;
  }
  bool found = false;
  forOpenSlots(kind, plus, o, [&](int s) {
    // The walk cannot be stopped from inside, so after a hit the remaining slots are passed over.
    if (found || s == 0) return;
    // A slot holding the replaced trait no longer counts, just as neoFeats removes it from the
    // list.
    if (featIsEqualOrSp(t, s) && !(neo && s == o->oldFeat)) found = true;
    if (sizeDown) {
      if (featIsEqualOrSp(s, 200) && featIsEqualOrSp(t, 119)) found = true;
      if (featIsEqualOrSp(s, 199) && featIsEqualOrSp(t, 4)) found = true;
    }
  });
  return found;
}

int CheckSentenFeat(const uint16_t* traits, int n, int kind, int step, int plus, const OPTIONAL_FEAT* optionalFeat) {
  if (traits == nullptr) return 0;
  for (int i = 0; i < n; ++i) {
    // The order of traits decides: the first one owned is returned, and 0 means none.
    if (Feat_DoesFeatHas(traits[i], kind, step, plus, optionalFeat)) return traits[i];
  }
  return 0;
}

int Feat_GetMasterFeatureNum(int t, const FEAT* feat) {
  if (feat == nullptr) return 0;
  const uint16_t* list = entries(feat);
  int n = 0;
  for (int i = 0; i < kFeatScanNum && list[i] != 0; ++i) {
    if (list[i] == t) ++n;
  }
  return n;
}

int Feat_GetTeraSizeFeatureNum(const FEAT* feat, uint16_t* trait, uint16_t* replacement) {
  if (feat == nullptr) return 0;
  const uint16_t* list = entries(feat);
  int n = 0;
  const uint16_t pairs[2][2] = {{200, 119}, {199, 4}};
  // The pairs are searched in turn and each hit overwrites the outputs. With both present the
  // result is 2 and the outputs hold 199 and 4; with none they stay untouched.
  for (const auto& pair : pairs) {
    for (int i = 0; i < kFeatScanNum && list[i] != 0; ++i) {
      if (list[i] != pair[0]) continue;
      if (trait != nullptr) *trait = pair[0];
      if (replacement != nullptr) *replacement = pair[1];
      ++n;
    }
  }
  return n;
}

int Feat_GetCharaNum(int kind, const OPTIONAL_FEAT* optionalFeat) {
  const int d = SynGame_GetMonsterDataSize(EnmyKind_GetKindToPersonalityKind(kind), optionalFeat);
  // The number of base slots for the data size, matching forOpenSlots up to size 3; from 4 on it
  // is 0.
  return d >= 4 ? 0 : d + 2;
}

int Feat_GetSizeFeat(int kind) {
  return sizeFeatOfClass(EnmyKind_GetDataSize9Rank(EnmyKind_GetKindToPersonalityKind(kind)));
}

int CheckSizeFeat(int t) { return EnmyKind_SizeOfSizeFeat(t) >= 0 ? t : 0; }

// Returns 1 if the trait may be added and 0 if the first n entries hold it or its next higher
// grade, the same test as mayAdd on a finished list.
int Feat_CheckMasterFeatRepeat(int t, const FEAT* feat, int n) {
  if (stackable(t) || n <= 0) return 1;
  if (feat == nullptr) return 1;
  const uint16_t* list = entries(feat);
  const int upper = Feat_GetUpperGradeFeat(t);
  for (int i = 0; i < n && i < kFeatListSize; ++i) {
    if (featIsEqualOrSp(list[i], t) || (upper != 0 && featIsEqualOrSp(list[i], upper))) return 0;
  }
  return 1;
}

int Feat_GetReviseMaxHp(const FEAT* feat) { return revise(feat, 128, kSmallAmount); }
int Feat_GetReviseMaxMp(const FEAT* feat) { return revise(feat, 138, kLargeAmount); }
int Feat_GetReviseAttack(const FEAT* feat) { return revise(feat, 148, kSmallAmount); }
int Feat_GetReviseDefense(const FEAT* feat) { return revise(feat, 158, kLargeAmount); }
int Feat_GetReviseQuick(const FEAT* feat) { return revise(feat, 168, kSmallAmount); }
int Feat_GetReviseWise(const FEAT* feat) { return revise(feat, 178, kLargeAmount); }

int Feat_GetUpperGradeFeat(int t) {
  const FEATTBL_STRC* row = Feat_GetFeatTblRow(t);
  return row != nullptr ? row->upper : 0;
}

int Feat_GetLowerGradeFeat(int t) {
  if (t == 0) return 0;
  // Rows link upward only, so the lower grade is found by searching for the first row whose upper
  // is t; 0 means there is none.
  for (int r = 0; r < g_FeatTblNum && g_pFeatTbl != nullptr; ++r) {
    if (g_pFeatTbl[r].upper != 0 && g_pFeatTbl[r].upper == t) return r;
  }
  return 0;
}

int Feat_GetFeatSort(int t) {
  const FEATTBL_STRC* row = Feat_GetFeatTblRow(t);
  return row != nullptr ? row->feat_sort : 0;
}

bool Feat_IsCongenitalFeat(int t) {
  const FEATTBL_STRC* row = Feat_GetFeatTblRow(t);
  return row != nullptr && (row->feat_flag & 0x01) != 0;
}

bool Feat_IsAcquiredFeat(int t) {
  const FEATTBL_STRC* row = Feat_GetFeatTblRow(t);
  return row != nullptr && (row->feat_flag & 0x02) != 0;
}

// A trait number without a table row also gives true, since both tests fail for it.
bool Feat_IsEquipEffectFeat(int t) { return !Feat_IsCongenitalFeat(t) && !Feat_IsAcquiredFeat(t); }

const CRESTDATA_STRC* getCrestData(int crest) {
  if (crest < 601 || crest > 620) return nullptr;
  return &kCrest[crest - 601];
}
