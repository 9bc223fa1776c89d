/*
 * Builds the contents of a field from a key: its area, monsters, escorts, skills and prizes.
 * Init() collects the areas that fit the two keywords, then DecideList() seeds the shared random
 * generator from the key and makes its draws in a fixed order before putting the old seed back.
 * Prizes take two steps: PreCalcPrize() chooses them with the key's seed, and PostCalcPrize()
 * later works on a copy, adding odds, the win and amounts for the result rank and level. A prize
 * answer shared by all calculators can replace that second step.
 */
#include "Tarno/Field/FieldCustomKeyCalculator.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "GameData/EnmyKind.h"
#include "GameData/Item.h"
#include "GameData/KeyRecords.h"
#include "GameData/KeyRule.h"
#include "GameData/Skill.h"
#include "GameData/SynGameFlag.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldKeyUtil.h"
#include "Tarno/Field/FieldMap.h"

namespace {

// While this holds a value, GetPrizeSetting() on any calculator returns it instead of working out
// a prize. It stays until SetPrizeSettingAnswer() is called with null.
std::optional<Key::PrizeSetting> sPrizeAnswer;

constexpr int kKindNum = 2048;
constexpr int kSkillIdMax = 511;
// A kind takes its size class plus one of these slots, and a main monster shares them with its
// escorts.
constexpr int kPartySlots = 4;
// First rows of the three groups in kRankTable. The material is added to them, so a boss with
// material 2 reads row 6, ranks 4 to 7.
constexpr int kFieldWindow = 0;
constexpr int kBossWindow = 4;
constexpr int kSuiteWindow = 8;
constexpr int kMagicStoneFlag = 1270;

// Key monster flags.
constexpr unsigned kNeverInKeyWorld = 1;
constexpr unsigned kBossOnly = 2;
constexpr unsigned kPost2Only = 4;
// Area post flags.
constexpr unsigned kPostOneGiant = 1;
constexpr unsigned kPostMarked = 2;
constexpr unsigned kPostLarge = 4;

// This table and the next two are indexed by the result rank through rankIndex().
constexpr float kOddsMultiplier[4] = {1.0f, 5.0f, 8.0f, 10.0f};
constexpr int kMaterialCount[4] = {1, 2, 5, 10};
constexpr int kExpGoldMultiplier[4] = {1, 5, 10, 25};

// Save data may hold any byte; the windows and rank tables have four entries.
int materialIndex(int material) { return std::clamp(material, 0, 3); }
int rankIndex(Key::RESULTRANK rank) { return std::clamp(static_cast<int>(rank), 0, 3); }

// Item bytes the item record does not name: 34 marks a prize item, 37 its grade, 42 "1" a
// material.
uint8_t itemByte(int item, int offset) { return reinterpret_cast<const uint8_t*>(Item_GetItemInfo(item))[offset]; }
// The grade is compared with a single byte, so a value above 255 matches no item and the caller
// ends up with its fallback.
bool isPrizeItem(int item, unsigned short grade) {
  return itemByte(item, 34) != 0 && itemByte(item, 37) == grade;
}
// Item kind 7 (magic stones) is the item category 16.
constexpr int kMagicStoneCategory = 16;

// An empty list answers the fallback without taking a draw.
int drawFrom(const std::vector<int>& list, int fallback) {
  if (list.empty()) return fallback;
  return list[static_cast<std::size_t>(Vop::Random::RandInt(static_cast<int>(list.size())))];
}

}  // namespace

// Each row is the lowest and highest rank allowed, both included; the four rows of a group stand
// for materials 0 to 3.
const FieldCustomKeyCalculator::EkRankTable FieldCustomKeyCalculator::kRankTable[12] = {
    {1, 3}, {3, 6}, {4, 7}, {5, 8},  // field monsters
    {1, 5}, {3, 6}, {4, 7}, {5, 8},  // bosses
    {1, 4}, {3, 5}, {5, 6}, {5, 7},  // escorts
};

FieldCustomKeyCalculator::FieldCustomKeyCalculator(int type) : FieldKeyCalculator(type) { ResetParam(); }

// The base Init() comes first because the keyword getters read m_key. The mode is set after
// Exit(), and a null key leaves an empty area list and reset results.
void FieldCustomKeyCalculator::Init(const KEY_INFO* key, bool freeMode) {
  FieldKeyCalculator::Init(key);
  Exit();
  m_questMode = freeMode ? 1 : 0;
  if (key == nullptr) return;
  FieldKeyUtil::MakeMapList(&m_areaList, GetFirstKeywordData().type_mask, GetSecondKeywordData().size_mask, nullptr);
  DecideList();
}

// Decides the area alone. The list, the seed and the place of the draw are the same as in Init(),
// so both pick the same area for a key; monsters, skills and prizes stay reset.
void FieldCustomKeyCalculator::NameInit(const KEY_INFO* key, bool freeMode) {
  FieldKeyCalculator::Init(key);
  Exit();
  m_questMode = freeMode ? 1 : 0;
  if (key == nullptr) return;
  FieldKeyUtil::MakeMapList(&m_areaList, GetFirstKeywordData().type_mask, GetSecondKeywordData().size_mask, nullptr);
  NameInitDecideList();
}

void FieldCustomKeyCalculator::Exit() {
  m_fieldMonsterList.clear();
  m_areaList.clear();
  ResetParam();
}

void FieldCustomKeyCalculator::ResetParam() {
  // An empty field monster slot holds 0, while an undecided target or escort holds kNone.
  std::fill(std::begin(m_useMonsterKind), std::end(m_useMonsterKind), 0);
  m_useMonsterNum = 0;
  m_useMapId = kNone;
  m_useSectionNo = kNone;
  m_areaIndex = kNone;
  m_playerPosIndex = kNone;
  m_targetKind = kNone;
  std::fill(std::begin(m_suiteKind), std::end(m_suiteKind), kNone);
  m_suiteNum = 0;
  m_secondKind = kNone;
  std::fill(std::begin(m_secondSuiteKind), std::end(m_secondSuiteKind), kNone);
  m_secondSuiteNum = 0;
  std::memset(m_useSkill, 0, sizeof(m_useSkill));
  std::memset(m_targetSkill, 0, sizeof(m_targetSkill));
  std::memset(m_suiteSkill, 0, sizeof(m_suiteSkill));
  std::memset(m_secondSkill, 0, sizeof(m_secondSkill));
  std::memset(m_secondSuiteSkill, 0, sizeof(m_secondSuiteSkill));
  m_prize.reset();
}

// Null until an area has been drawn or fixed, which is why the area getters below have an answer
// for that case.
const Key::AreaData* FieldCustomKeyCalculator::useArea() const {
  if (m_areaIndex < 0 || m_areaIndex >= static_cast<int>(m_areaList.size())) return nullptr;
  return Key::GetAreaData(m_areaList[static_cast<std::size_t>(m_areaIndex)]);
}

void FieldCustomKeyCalculator::SetupUseData() {
  const Key::AreaData* area = useArea();
  if (area == nullptr) {
    m_useMapId = kNone;
    m_useSectionNo = kNone;
    return;
  }
  // The extra zero byte ends the string even when the name fills its whole field.
  char name[sizeof(area->name) + 1] = {};
  std::memcpy(name, area->name, sizeof(area->name));
  m_useMapId = GetMapKey(name);
  m_useSectionNo = area->section;
}

// Sets the stage without a draw: the map becomes the single area entry, and section and player
// position are 0. Monsters, skills and prizes keep what they held.
void FieldCustomKeyCalculator::SetFixedStage(int map, int targetKind) {
  m_areaList = {map};
  m_areaIndex = 0;
  m_useMapId = map;
  m_useSectionNo = 0;
  m_playerPosIndex = 0;
  m_targetKind = targetKind;
}

// Adds the map number to the area name: "CDH" becomes "CDH03", while a name such as "ABC" becomes
// "ABC01".
int FieldCustomKeyCalculator::GetMapKey(const char* areaName) {
  if (areaName == nullptr) return kNone;
  char name[10];
  std::snprintf(name, sizeof(name), std::strcmp(areaName, "CDH") == 0 ? "%s03" : "%s01", areaName);
  return FieldMap::GetMapId(name);
}

// The area is the first draw of every decision; without one there is no world.
bool FieldCustomKeyCalculator::decideArea() {
  if (m_areaList.empty()) return false;
  m_areaIndex = Vop::Random::RandInt(static_cast<int>(m_areaList.size()));
  SetupUseData();
  return true;
}

void FieldCustomKeyCalculator::NameInitDecideList() {
  ResetParam();
  const unsigned saved = Vop::Random::Seed();
  Vop::Random::SetSeed(GetRandomSeed());
  decideArea();
  // The generator is shared, so its former seed goes back and other users are not tied to the
  // key's sequence.
  Vop::Random::SetSeed(saved);
}

// The draws follow one another from a single seed: area, boss and escorts, player position,
// prizes, skills. Adding, dropping or moving one changes what the same key yields in everything
// drawn after it.
void FieldCustomKeyCalculator::DecideList() {
  ResetParam();
  const unsigned saved = Vop::Random::Seed();
  const uint32_t seed = GetRandomSeed();
  Vop::Random::SetSeed(seed);
  if (!decideArea()) {
    // The early way out has to restore the seed as well.
    Vop::Random::SetSeed(saved);
    return;
  }
  const Key::FirstKeywordData first = GetFirstKeywordData();
  const int material = materialIndex(GetKeyMaterial());
  // Asked through the virtual check: a post-game stage answers no flag.
  const bool post1 = CheckMapPostFlag(kPostOneGiant);
  const bool post2 = CheckMapPostFlag(kPostMarked);
  const bool post4 = CheckMapPostFlag(kPostLarge);

  m_fieldMonsterList.clear();
  MakeMonsterList(&m_fieldMonsterList, first.family_mask, first.type_mask, false, false, post2,
                  kRankTable[kFieldWindow + material]);
  if (m_fieldMonsterList.size() >= 2) {
    // The shuffle takes its numbers from a separate engine made from the same seed, so its length
    // does not move the draws that follow.
    std::mt19937 engine = Vop::Random::Corvane::engine(seed);
    KeyShuffle(&m_fieldMonsterList, engine);
  }
  // This runs after the shuffle, so the order it produced decides which kind of size class 2 is
  // the one kept.
  DropOutGMonster(&m_fieldMonsterList, !post1);
  if (!post4) DropOutMMonster(&m_fieldMonsterList);

  // Upper limit of ordinary kinds put in the field; missions 1 and 6 lower it to 4.
  int keep = kFieldKindMax;
  switch (GetMissionType()) {
    case 0: {
      // The boss follows the area's size flags here and is never of size class 3 or more, unlike
      // the two bosses of mission 2.
      m_targetKind = GetBossMonsterKind(first.family_mask, first.type_mask, material, false, post1, post4, post2, 0);
      std::vector<int> suites;
      GetSuiteMonsterList(&suites, first.family_mask, first.type_mask, material, post2);
      EraseTargetMonsterFromKindList(&suites, m_targetKind);
      m_suiteNum = SetupSuiteMonsterArray(suites, m_targetKind, m_suiteKind);
      // Takes the target out of the ordinary kinds, so it does not also fill a field monster slot.
      EraseTargetMonsterFromKindList(&m_fieldMonsterList, m_targetKind);
      break;
    }
    case 1:
    case 6:
      // With no kind left there is nothing to count, so no target either.
      if (!m_fieldMonsterList.empty()) {
        // The list is already shuffled, so its last entry is a random choice and needs no further
        // draw. Popping it keeps the target out of the ordinary kinds.
        m_targetKind = m_fieldMonsterList.back();
        m_fieldMonsterList.pop_back();
      }
      keep = 4;
      break;
    case 2: {
      m_targetKind = GetBossMonsterKind(first.family_mask, first.type_mask, material, true, true, true, post2, 0);
      // The first boss is passed as the kind to exclude, so it has to be drawn before the second.
      m_secondKind =
          GetBossMonsterKind(first.family_mask, first.type_mask, material, true, true, true, post2, m_targetKind);
      std::vector<int> suites;
      GetSuiteMonsterList(&suites, first.family_mask, first.type_mask, material, post2);
      // Both bosses leave the one candidate list before either group is filled, so neither turns
      // up as the other's escort.
      EraseTargetMonsterFromKindList(&suites, m_targetKind);
      EraseTargetMonsterFromKindList(&suites, m_secondKind);
      m_suiteNum = SetupSuiteMonsterArray(suites, m_targetKind, m_suiteKind);
      m_secondSuiteNum = SetupSuiteMonsterArray(suites, m_secondKind, m_secondSuiteKind);
      break;
    }
    default:
      break;
  }
  m_useMonsterNum = std::min(keep, static_cast<int>(m_fieldMonsterList.size()));
  // Slots past m_useMonsterNum keep the 0 that ResetParam() gave them.
  for (int k = 0; k < m_useMonsterNum; ++k) m_useMonsterKind[k] = m_fieldMonsterList[static_cast<std::size_t>(k)];

  m_playerPosIndex = Vop::Random::RandInt(100);
  // The prizes are chosen while the key's seed is in force, so they are settled before any result
  // rank is known.
  PreCalcPrize();

  // All thirteen sets are drawn whatever exists, so the draws never depend on the mission.
  for (auto& set : m_useSkill) GetRandomSkill(set);
  GetRandomSkill(m_targetSkill);
  GetRandomSkill(m_secondSkill);
  // The two escort groups take turns drawing. Splitting this into two loops would hand the same
  // numbers to different escorts.
  for (int e = 0; e < kSuiteMax; ++e) {
    GetRandomSkill(m_suiteSkill[e]);
    GetRandomSkill(m_secondSuiteSkill[e]);
  }
  Vop::Random::SetSeed(saved);
}

int FieldCustomKeyCalculator::GetUseAreaDataId() const {
  const Key::AreaData* area = useArea();
  return area != nullptr ? area->id : kNone;
}

int FieldCustomKeyCalculator::GetUseWorldId() const {
  const Key::AreaData* area = useArea();
  if (area == nullptr) return kNone;
  char name[sizeof(area->name) + 1] = {};
  std::memcpy(name, area->name, sizeof(area->name));
  return FieldMap::GetMapKeyToWorldId(name);
}

int FieldCustomKeyCalculator::GetMapSize() const {
  const Key::AreaData* area = useArea();
  return area != nullptr ? area->size : kNone;
}

// One matching bit is enough.
bool FieldCustomKeyCalculator::CheckMapPostFlag(unsigned short bits) const {
  const Key::AreaData* area = useArea();
  return area != nullptr && (bits & area->post_flag) != 0;
}

int FieldCustomKeyCalculator::GetKeyLevel() const { return Key::GetKeyLevel(m_key); }
int FieldCustomKeyCalculator::GetKeyLevelStage() const { return Key::GetKeyLevelStage(m_key); }

int FieldCustomKeyCalculator::GetMissionType() const {
  // A null key answers kNone because 0 is a real mission in DecideList().
  return m_key != nullptr ? GetSecondKeywordData().mission_type : kNone;
}

int FieldCustomKeyCalculator::GetResultRateFlag() const { return GetSecondKeywordData().result_rate_flag; }
int FieldCustomKeyCalculator::GetKeyMaterial() const { return m_key != nullptr ? m_key->material : 0; }
uint32_t FieldCustomKeyCalculator::GetRandomSeed() const { return m_key != nullptr ? m_key->custom.rand_seed : 0; }

// Returns a copy, and a default record for a null key, so callers can read the fields without a
// check of their own.
Key::FirstKeywordData FieldCustomKeyCalculator::GetFirstKeywordData() const {
  return m_key != nullptr ? *Key::GetFirstKeywordData(m_key->custom.first_keyword_id) : Key::FirstKeywordData{};
}

Key::SecondKeywordData FieldCustomKeyCalculator::GetSecondKeywordData() const {
  return m_key != nullptr ? *Key::GetSecondKeywordData(m_key->custom.second_keyword_id) : Key::SecondKeywordData{};
}

int FieldCustomKeyCalculator::GetMissionValue() const { return GetSecondKeywordData().mission_value; }

int FieldCustomKeyCalculator::GetExpNum() const {
  return static_cast<int>(static_cast<float>(GetMissionValue()) * static_cast<float>(GetKeyLevel()));
}

// The product comes before the halving, so the fraction is dropped once: level 3 and value 5 give
// 15 / 2 = 7.
int FieldCustomKeyCalculator::GetGoldNum() const { return GetKeyLevel() * GetMissionValue() / 2; }

// DecideList() picks no target for missions 10 and 11; SetFixedStage() can supply it.
int FieldCustomKeyCalculator::GetSubdueTargetMonsterKind() const {
  const int mission = GetMissionType();
  return mission == 0 || mission == 10 || mission == 11 ? m_targetKind : 0;
}

int FieldCustomKeyCalculator::GetMopUpTargetMonsterKind() const { return GetMissionType() == 1 ? m_targetKind : 0; }
int FieldCustomKeyCalculator::GetScoutTargetMonsterKind() const { return GetMissionType() == 6 ? m_targetKind : 0; }
// Taken straight from the seed without a draw: seed 1234 gives 4. Other missions answer 65535.
int FieldCustomKeyCalculator::GetMasterNpcId() const {
  return GetMissionType() == 2 ? static_cast<int>(GetRandomSeed() % 10) : 65535;
}

int FieldCustomKeyCalculator::GetUseMonsterKind(int k) const {
  return k >= 0 && k < kFieldKindMax ? m_useMonsterKind[k] : 0;
}
int FieldCustomKeyCalculator::GetSuiteMonsterKind(int e) const {
  return e >= 0 && e < kSuiteMax ? m_suiteKind[e] : kNone;
}
int FieldCustomKeyCalculator::GetSecondSuiteMonsterKind(int e) const {
  return e >= 0 && e < kSuiteMax ? m_secondSuiteKind[e] : kNone;
}
int FieldCustomKeyCalculator::GetUseMonsterSkill(int k, int i) const {
  return k >= 0 && k < kFieldKindMax ? skill(m_useSkill[k], i) : 0;
}
int FieldCustomKeyCalculator::GetSubdueSuiteMonsterSkill(int e, int i) const {
  return e >= 0 && e < kSuiteMax ? skill(m_suiteSkill[e], i) : 0;
}
int FieldCustomKeyCalculator::GetDuelMainMonsterSkill(bool first, int i) const {
  return skill(first ? m_targetSkill : m_secondSkill, i);
}
// The first group is the same m_suiteSkill that GetSubdueSuiteMonsterSkill() reads; only the
// second group has sets of its own.
int FieldCustomKeyCalculator::GetDuelSubMonsterSkill(bool first, int e, int i) const {
  if (e < 0 || e >= kSuiteMax) return 0;
  return skill(first ? m_suiteSkill[e] : m_secondSuiteSkill[e], i);
}

// --- monsters ---

int FieldCustomKeyCalculator::GetSizeClass(int kind) { return EnmyKind_GetDataSize(kind); }
// One value packs both numbers: 0x35 is rank 5 in the low four bits and family 3 above them.
int FieldCustomKeyCalculator::GetRank(int kind) { return EnmyKind_GetEnmyKindInfo(kind)->rank_family & 0x0F; }
int FieldCustomKeyCalculator::GetFamily(int kind) { return EnmyKind_GetEnmyKindInfo(kind)->rank_family >> 4; }

// Families 1 to 8 use bits 0 to 7, so family 3 needs mask bit 0x04. The range check also keeps the
// shift from being negative for family 0.
bool FieldCustomKeyCalculator::IsTargetEkType(unsigned mask, int family) {
  return family >= 1 && family <= 8 && (mask & (1u << (family - 1))) != 0;
}

// Appends to the list without clearing it. Kinds are added in rising order, each at most once per
// call, so the same filters give the same list for the later draws to index.
void FieldCustomKeyCalculator::MakeMonsterList(std::vector<int>* list, unsigned familyMask, unsigned categoryMask,
                                               bool allowHuge, bool allowBossOnly, bool allowPost2,
                                               const EkRankTable& window) {
  if (list == nullptr) return;
  for (int kind = 0; kind < kKindNum; ++kind) {
    if (!EnmyKind_CheckValid(kind)) continue;
    const Key::MonsterData& key = *Key::GetMonsterData(kind);
    if ((key.flags & kNeverInKeyWorld) != 0) continue;
    // The flag lets these kinds in but does not ask for them: a boss list holds ordinary kinds
    // too.
    if ((key.flags & kBossOnly) != 0 && !allowBossOnly) continue;
    if ((key.flags & kPost2Only) != 0 && !allowPost2) continue;
    // One category bit in common is enough, and a kind with an empty mask is never listed.
    if ((key.type_mask & categoryMask) == 0) continue;
    if (GetSizeClass(kind) >= 3 && !allowHuge) continue;
    const int rank = GetRank(kind);
    if (rank < window.min || rank > window.max) continue;
    if (!IsTargetEkType(familyMask, GetFamily(kind))) continue;
    list->push_back(kind);
  }
}

// A window outside the table leaves the list as it was.
void FieldCustomKeyCalculator::MakeMonsterList(std::vector<int>* list, unsigned familyMask, unsigned categoryMask,
                                               bool allowHuge, bool allowBossOnly, bool allowPost2, int window) {
  if (window < 0 || window >= static_cast<int>(std::size(kRankTable))) return;
  MakeMonsterList(list, familyMask, categoryMask, allowHuge, allowBossOnly, allowPost2,
                  kRankTable[static_cast<std::size_t>(window)]);
}

// Draws one kind from the boss rows of kRankTable. An exclude of 0 bars nothing, and kind 1 is the
// answer when the filters leave no candidate.
int FieldCustomKeyCalculator::GetBossMonsterKind(unsigned familyMask, unsigned categoryMask, int material,
                                                 bool allowHuge, bool allowGiant, bool allowLarge, bool allowPost2,
                                                 int exclude) {
  std::vector<int> list;
  MakeMonsterList(&list, familyMask, categoryMask, allowHuge, true, allowPost2,
                  kRankTable[kBossWindow + materialIndex(material)]);
  if (exclude != 0) EraseTargetMonsterFromKindList(&list, exclude);
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](int k) {
                              // Size classes 1 and 2 are filtered here because MakeMonsterList()
                              // itself only holds back class 3 and above.
                              const int c = GetSizeClass(k);
                              return (c == 2 && !allowGiant) || (c == 1 && !allowLarge);
                            }),
             list.end());
  return drawFrom(list, 1);
}

void FieldCustomKeyCalculator::GetSuiteMonsterList(std::vector<int>* list, unsigned familyMask, unsigned categoryMask,
                                                   int material, bool allowPost2) {
  MakeMonsterList(list, familyMask, categoryMask, false, false, allowPost2,
                  kRankTable[kSuiteWindow + materialIndex(material)]);
}

void FieldCustomKeyCalculator::DropOutGMonster(std::vector<int>* list, bool removeAll) {
  if (list == nullptr) return;
  // Starting as if one had been kept makes the same loop remove them all. Otherwise size classes
  // 2, 0, 2 become 2, 0. The lambda captures this by reference because the algorithm may copy its
  // predicate.
  bool kept = removeAll;
  list->erase(std::remove_if(list->begin(), list->end(),
                             [&](int k) {
                               if (GetSizeClass(k) != 2) return false;
                               if (!kept) {
                                 kept = true;
                                 return false;
                               }
                               return true;
                             }),
              list->end());
}

void FieldCustomKeyCalculator::DropOutMMonster(std::vector<int>* list) {
  if (list == nullptr) return;
  list->erase(std::remove_if(list->begin(), list->end(), [](int k) { return GetSizeClass(k) == 1; }), list->end());
}

// Removes the first match only, which is enough for a list filled by one MakeMonsterList() call,
// where no kind repeats.
void FieldCustomKeyCalculator::EraseTargetMonsterFromKindList(std::vector<int>* list, int kind) {
  if (list == nullptr) return;
  const auto it = std::find(list->begin(), list->end(), kind);
  if (it != list->end()) list->erase(it);
}

// A drawn kind that does not fit gives kNone, but its draw is spent. With 3 slots used, a kind of
// size class 1 needs 2 more and is refused.
int FieldCustomKeyCalculator::GetSuiteMonsterKind(const std::vector<int>& list, int used) {
  const int k = drawFrom(list, kNone);
  if (k == kNone || used + GetSizeClass(k) + 1 > kPartySlots) return kNone;
  return k;
}

// Fills the slots the main monster leaves free. A main of size class 1 uses 2, so two escorts of
// class 0 bring it to 4 and end the loop; a main of class 3 uses all 4 and gets none. A kind stays
// a candidate after being chosen, so escorts can repeat.
int FieldCustomKeyCalculator::SetupSuiteMonsterArray(const std::vector<int>& candidates, int main, int* out) {
  int used = GetSizeClass(main) + 1;
  int count = 0;
  // Each draw is the one the fill has always made; the loop ends once nothing can fit, so a
  // list without a small enough kind no longer spins.
  constexpr int kSpentDrawMax = 10000;
  int spent = 0;
  while (used < kPartySlots && count < kSuiteMax && spent < kSpentDrawMax) {
    const bool fits = std::any_of(candidates.begin(), candidates.end(),
                                  [used](int k) { return used + GetSizeClass(k) + 1 <= kPartySlots; });
    if (!fits) break;
    const int k = GetSuiteMonsterKind(candidates, used);
    if (k == kNone) {
      // Only refused draws count towards the limit, which bounds the loop when fitting kinds are
      // rare.
      ++spent;
      continue;
    }
    out[count++] = k;
    used += GetSizeClass(k) + 1;
  }
  return count;
}

// --- skills ---

bool FieldCustomKeyCalculator::IsOverLap(const uint16_t* set, int id) {
  // Unfilled places hold 0 and drawn ids begin at 1, so an empty place never counts as a repeat.
  return std::find(set, set + kSkillNum, static_cast<uint16_t>(id)) != set + kSkillNum;
}

void FieldCustomKeyCalculator::GetRandomSkill(uint16_t* set) {
  std::fill(set, set + kSkillNum, uint16_t{0});
  std::vector<uint16_t> valid;
  // This only has to learn whether enough valid skills exist, so it stops at kSkillNum.
  for (int id = 1; id <= kSkillIdMax && valid.size() < kSkillNum; ++id) {
    if (Skill_IsValid(id)) valid.push_back(static_cast<uint16_t>(id));
  }
  // Drawing for six distinct skills among fewer would never end.
  if (valid.size() < kSkillNum) {
    // No draw is made in this case, and each set gets the same skills in rising order.
    std::copy(valid.begin(), valid.end(), set);
    return;
  }
  int n = 0;
  while (n < kSkillNum) {
    const int id = Vop::Random::RandInt(kSkillIdMax) + 1;
    // Invalid and repeated ids are simply drawn again, so the number of draws a set uses varies
    // with the seed and the skill table.
    if (!Skill_IsValid(id) || IsOverLap(set, id)) continue;
    set[n++] = static_cast<uint16_t>(id);
  }
}

// --- shuffle ---

uint32_t FieldCustomKeyCalculator::KeyUniform(std::mt19937& engine, uint32_t d) {
  // A bound of 0 has one possible answer and takes nothing from the engine. Otherwise the result
  // runs from 0 to d, both included.
  if (d == 0) return 0;
  int bits = 0;
  for (uint32_t v = d; v != 0; v >>= 1) ++bits;
  // Shifting a 32-bit value by 32 is undefined, so a bound with its top bit set gets the full mask
  // directly.
  const uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
  uint32_t v;
  // Values over the bound are thrown away instead of folded back, which keeps the spread even. For
  // d = 5 the mask is 7, and 6 and 7 are drawn again. A standard distribution may use the engine
  // differently from library to library, which would change the shuffle.
  do {
    v = static_cast<uint32_t>(engine()) & mask;
  } while (v > d);
  return v;
}

void FieldCustomKeyCalculator::KeyShuffle(std::vector<int>* list, std::mt19937& engine) {
  if (list == nullptr || list->size() < 2) return;
  const std::size_t n = list->size();
  // Each place swaps with itself or a later one. Four entries take three numbers, with bounds 3, 2
  // and 1; the last entry has nothing left to swap with.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const std::size_t j = KeyUniform(engine, static_cast<uint32_t>(n - 1 - i));
    if (j != 0) std::swap((*list)[i], (*list)[i + j]);
  }
}

// --- prizes ---

float FieldCustomKeyCalculator::GetBasePrizeOdds(unsigned char index) {
  // Sixteen odds; a larger index in a table row reads the smallest.
  const int i = std::min<int>(index, 15);
  // The odds fall in sixteenths: index 0 gives 0.00001 and index 15 gives 0.000000625.
  return 0.00001f * static_cast<float>(16 - i) / 16.0f;
}

// The odds grow with the square of the level and are capped at 1. Index 0 with rank 3 at level 50
// gives 0.00001 * 10 * 2500 = 0.25.
float FieldCustomKeyCalculator::GetPrizeOdds(int level, unsigned char index, Key::RESULTRANK rank) {
  float odds = GetBasePrizeOdds(index) * kOddsMultiplier[rankIndex(rank)];
  odds = odds * static_cast<float>(level);
  odds = odds * static_cast<float>(level);
  return std::min(odds, 1.0f);
}

void FieldCustomKeyCalculator::PreCalcPrize() {
  m_prize.reset();
  const Key::SecondKeywordData second = GetSecondKeywordData();
  const Key::FirstKeywordData first = GetFirstKeywordData();
  m_prize.base_odds = GetBasePrizeOdds(second.prize_odds);
  // The final odds need the rank and level, so GetPrizeSetting() fills them in later.
  m_prize.final_odds = 0.0f;
  // The chance is drawn only where a magic stone can come, so other keys' draws do not shift.
  if (SynGame_GetEvtBitFlg(kMagicStoneFlag) != 0 && second.special_prize != 0) {
    m_prize.magic_stone = Vop::Random::RandInt(100) < 25 ? 1 : 0;
  }
  PreCalcPrize(&m_prize.prize[0], second.prize_kind[0], second.prize_value[0], &first);
  // A magic stone takes the place of the second prize, with the keyword's special prize as its
  // grade.
  if (m_prize.magic_stone != 0) {
    PreCalcPrizeMaseki(&m_prize.prize[1], second.special_prize, 1);
  } else {
    PreCalcPrize(&m_prize.prize[1], second.prize_kind[1], second.prize_value[1], &first);
  }
}

// Codes in the keyword table are not the kinds stored in the prize: code 3 becomes kind 1 and code
// 4 kind 0. Those two get only their kind here, since their amounts depend on rank and level. An
// unknown code leaves the prize as reset.
void FieldCustomKeyCalculator::PreCalcPrize(Key::PrizeData* prize, unsigned char code, unsigned short value,
                                            const Key::FirstKeywordData* first) {
  if (prize == nullptr) return;
  switch (code) {
    case 0: CalcPrizeMonster(prize, value, first); break;
    case 1: PreCalcPrizeEquip(prize, value); break;
    case 2: PreCalcPrizeMaterial(prize, value); break;
    case 3: prize->kind = 1; break;
    case 4: prize->kind = 0; break;
    case 5: CalcPrizeTrophy(prize, value); break;
    case 6: PreCalcPrizeMaseki(prize, value, 1); break;
    default: break;
  }
}

void FieldCustomKeyCalculator::CalcPrizeMonster(Key::PrizeData* prize, unsigned short value,
                                                const Key::FirstKeywordData* first) {
  prize->kind = 4;
  const unsigned family = first != nullptr ? first->family_mask : 0xFF;
  const unsigned category = first != nullptr ? first->type_mask : 0xFF;
  // The value is used as a single rank. If nothing fits, the search first gives up the keyword's
  // category and then moves one rank down: value 5 tries rank 5, rank 5 with the wide category
  // mask, then rank 4.
  EkRankTable window{value, value};
  std::vector<int> list;
  MakeMonsterList(&list, family, category, true, true, true, window);
  if (list.empty()) MakeMonsterList(&list, family, 0xFF, true, true, true, window);
  if (list.empty()) {
    // Values 0 to 2 all search rank 1, so the subtraction never goes below it.
    const uint16_t r = value < 3 ? 1 : static_cast<uint16_t>(value - 1);
    MakeMonsterList(&list, family, 0xFF, true, true, true, EkRankTable{r, r});
  }
  prize->value = drawFrom(list, 1);
}

void FieldCustomKeyCalculator::PreCalcPrizeEquip(Key::PrizeData* prize, unsigned short value) {
  if (prize == nullptr) return;
  prize->kind = 2;
  std::vector<int> list;
  // The equipment's count is left for PostCalcPrizeEquip() to draw.
  for (int item = 0; item < kItemIdNum; ++item) {
    if (isPrizeItem(item, value) && Item_GetCategory0(item) == 7) list.push_back(item);
  }
  prize->value = drawFrom(list, 147);
}

void FieldCustomKeyCalculator::PreCalcPrizeMaterial(Key::PrizeData* prize, unsigned short value) {
  if (prize == nullptr) return;
  prize->kind = 3;
  // The second prize keeps this count of 1; PostCalcPrizeMaterial() changes only the first.
  prize->count = 1;
  std::vector<int> list;
  for (int item = 0; item < kItemIdNum; ++item) {
    if (isPrizeItem(item, value) && itemByte(item, 42) == 0x31) list.push_back(item);
  }
  prize->value = drawFrom(list, 332);
}

void FieldCustomKeyCalculator::PreCalcPrizeMaseki(Key::PrizeData* prize, unsigned short value, int count) {
  if (prize == nullptr) return;
  prize->kind = 6;
  // The count is final here, as PostCalcPrize() has no case for this prize.
  prize->count = count;
  std::vector<int> list;
  for (int item = 0; item < kItemIdNum; ++item) {
    if (isPrizeItem(item, value) && Item_GetCategory0(item) == kMagicStoneCategory) list.push_back(item);
  }
  prize->value = drawFrom(list, 332);
}

void FieldCustomKeyCalculator::CalcPrizeTrophy(Key::PrizeData* prize, unsigned short value) {
  if (prize == nullptr) return;
  prize->kind = 5;
  prize->value = value;
}

// Expects a setting already filled by PreCalcPrize(), since it reads the magic stone mark and
// completes prizes whose kind and item are chosen.
void FieldCustomKeyCalculator::GetPrizeSetting(Key::PrizeSetting* setting, const Key::SecondKeywordData* second,
                                               Key::RESULTRANK rank, int level) {
  if (setting == nullptr || second == nullptr) return;
  if (setting->magic_stone != 0) {
    setting->final_odds = GetPrizeOdds(level, second->special_prize_odds, rank);
  } else if (second->prize_kind[1] == 3 || second->prize_kind[1] == 4) {
    // Experience or gold as the second prize is certain, whatever the level and rank.
    setting->final_odds = 1.0f;
  } else {
    setting->final_odds = GetPrizeOdds(level, second->prize_odds, rank);
  }
  // This roll uses the shared generator as it stands, not the key's seed, so two calls for one key
  // can differ.
  setting->won = Vop::Random::RandInt(100) <= static_cast<int>(setting->final_odds * 100.0f) ? 1 : 0;
  PostCalcPrize(&setting->prize[0], second->prize_kind[0], second->prize_value[0], rank, level, true);
  // With a magic stone, the table's second code describes the prize it replaced. Running that code
  // would overwrite the stone's count or the whole prize.
  if (setting->magic_stone == 0) {
    PostCalcPrize(&setting->prize[1], second->prize_kind[1], second->prize_value[1], rank, level, false);
  }
}

void FieldCustomKeyCalculator::PostCalcPrize(Key::PrizeData* prize, unsigned char code, unsigned short value,
                                             Key::RESULTRANK rank, int level, bool first) {
  if (prize == nullptr) return;
  // Codes 0, 5 and 6 were completed in the first step and pass through unchanged.
  switch (code) {
    case 1: PostCalcPrizeEquip(prize); break;
    case 2: PostCalcPrizeMaterial(prize, rank, first); break;
    case 3: CalcPrizeExp(prize, value, rank, level); break;
    case 4: CalcPrizeGold(prize, value, rank, level); break;
    default: break;
  }
}

void FieldCustomKeyCalculator::PostCalcPrizeEquip(Key::PrizeData* prize) { prize->count = Vop::Random::RandInt(3) + 1; }

void FieldCustomKeyCalculator::PostCalcPrizeMaterial(Key::PrizeData* prize, Key::RESULTRANK rank, bool first) {
  if (first) prize->count = kMaterialCount[rankIndex(rank)];
}

namespace {
void expOrGold(Key::PrizeData* prize, int kind, unsigned short value, Key::RESULTRANK rank, int level) {
  // The reset comes first because it would wipe the fields set below.
  prize->reset();
  prize->kind = kind;
  // In 64 bits: a table value times a level read from a save must not wrap.
  const long long product = static_cast<long long>(value) * level * kExpGoldMultiplier[rankIndex(rank)];
  // Converting a float outside the int range is undefined, so the clamp comes before the cast, in
  // double, which holds both limits exactly. Value 200 at level 10 with rank 2 gives 200 * 10 * 10
  // * 0.1 = 2000, and the count below is 20.
  prize->value = static_cast<int>(std::clamp(static_cast<double>(static_cast<float>(product) * 0.1f), -2147483648.0,
                                             2147483647.0));
  prize->count = static_cast<int>(static_cast<float>(value) * 0.1f);
}
}  // namespace

void FieldCustomKeyCalculator::CalcPrizeExp(Key::PrizeData* prize, unsigned short value, Key::RESULTRANK rank,
                                            int level) {
  if (prize != nullptr) expOrGold(prize, 1, value, rank, level);
}

void FieldCustomKeyCalculator::CalcPrizeGold(Key::PrizeData* prize, unsigned short value, Key::RESULTRANK rank,
                                             int level) {
  if (prize != nullptr) expOrGold(prize, 0, value, rank, level);
}

void FieldCustomKeyCalculator::PostCalcPrize(Key::PrizeSetting* out, Key::RESULTRANK rank) const {
  if (out == nullptr) return;
  *out = m_prize;
  const Key::SecondKeywordData second = GetSecondKeywordData();
  // Works on the caller's copy, so m_prize stays as drawn and another rank can be asked for later.
  GetPrizeSetting(out, &second, rank, GetKeyLevel());
}

void FieldCustomKeyCalculator::GetPrizeSetting(Key::PrizeSetting* out, Key::RESULTRANK rank) const {
  if (out == nullptr) return;
  // A set answer wins and skips the calculation, so no random draw is made.
  if (GetPrizeSettingAnswer(out)) return;
  PostCalcPrize(out, rank);
}

// Keeps a copy, so the caller's object may go away afterwards.
void FieldCustomKeyCalculator::SetPrizeSettingAnswer(const Key::PrizeSetting* answer) {
  if (answer != nullptr) {
    sPrizeAnswer = *answer;
  } else {
    sPrizeAnswer.reset();
  }
}

bool FieldCustomKeyCalculator::GetPrizeSettingAnswer(Key::PrizeSetting* out) {
  // Without an answer the output is left untouched and the caller goes on to calculate it.
  if (out == nullptr || !sPrizeAnswer) return false;
  *out = *sPrizeAnswer;
  return true;
}
