/*
 * Looks for a seed, and if asked for keywords and material too, that makes a custom key lead to a
 * wanted area, world or set of monsters. Each search first asks the keyword tables whether the
 * wish is possible at all, then writes candidate values into the save's own key record and has the
 * calculator decide the world, until a result fits or the tries run out. The record is therefore
 * changed by the search itself, and a failed run leaves its last candidate in place. Two further
 * lookups find the uid of a scenario or post-game key.
 */
#include "Tarno/Field/FieldKeyUtil.h"

#include <algorithm>
#include <cstring>

#include "GameData/KeyRecords.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameKey.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldMap.h"

namespace {

constexpr unsigned kTriesMax = 10000;
constexpr int kWantedNum = 5;
constexpr int kKeywordRowMax = 255;
// Shared by all searches and raised once per calculated world until ClearDecisionCount sets it to
// zero.
unsigned sDecisions = 0;

// The length is bounded by the array size, so a name that fills its array without a terminator is
// read correctly.
std::string areaName(const Key::AreaData& area) {
  return std::string(area.name, strnlen(area.name, sizeof(area.name)));
}

// A custom key of the save; the searches write a custom key's seed and keywords, which would
// overwrite the data of any other kind of key.
KEY_INFO* customKey(int uid) {
  if (uid <= 0) return nullptr;
  KEY_INFO* key = SynGame_GetKeyInfo(static_cast<unsigned>(uid));
  return key != nullptr && key->type == Key::kCustom ? key : nullptr;
}

// Zero and negative ids pass as well, since they stand for no chosen keyword; callers have to deal
// with them before they index a table.
bool keywordInTable(int id) { return id <= kKeywordRowMax; }

// Decides the world of the key as the field would (not in free mode).
struct Decision {
  // The calculator works from the record as it is now and keeps a pointer to it, so the seed,
  // keywords and material must be written before this is built.
  explicit Decision(const KEY_INFO* key) : calculator(FieldKeyCalculator::KEY_CALCULATOR_CUSTOM) {
    ++sDecisions;
    calculator.Init(key, false);
  }
  FieldCustomKeyCalculator calculator;
};

bool listed(const std::vector<int>& worlds, int world) {
  return std::find(worlds.begin(), worlds.end(), world) != worlds.end();
}

}  // namespace

// Zero asks for the maximum: 0 and 20000 both become 10000, while 50 stays 50.
unsigned FieldKeyUtil::ClampTries(unsigned tries) { return tries == 0 || tries > kTriesMax ? kTriesMax : tries; }
unsigned FieldKeyUtil::DecisionCount() { return sDecisions; }
void FieldKeyUtil::ClearDecisionCount() { sDecisions = 0; }

// Appends table rows, counted from 0, not area ids, and doesn't empty the list first. Null worlds
// means no limit by world, whereas an empty list would let no area through.
void FieldKeyUtil::MakeMapList(std::vector<int>* list, unsigned char categoryMask, unsigned char sizeMask,
                               const std::vector<int>* worlds) {
  if (list == nullptr) return;
  for (int i = 0; i < Key::kAreaNum; ++i) {
    const Key::AreaData& area = *Key::GetAreaData(i);
    if (area.name[0] == '\0') continue;
    if (worlds != nullptr && !listed(*worlds, FieldMap::GetMapKeyToWorldId(areaName(area)))) continue;
    if ((area.type_mask & categoryMask) == 0) continue;
    // Each size has one bit: a mask of 5 admits sizes 0 and 2. Sizes above 3 are refused before
    // the shift.
    if (area.size > 3 || (sizeMask & (1u << area.size)) == 0) continue;
    list->push_back(i);
  }
}

bool FieldKeyUtil::GetKeywordData(int firstKeyword, Key::FirstKeywordData* first, int secondKeyword,
                                  Key::SecondKeywordData* second) {
  if (first == nullptr || second == nullptr) return false;
  // No keyword means no restriction, so the masks are filled with ones. An id above 255 gets an
  // empty row instead, and its zero mask makes the function return false.
  if (firstKeyword <= 0) {
    *first = Key::FirstKeywordData{0xFF, 0xFF, 0, 0};
  } else {
    *first = keywordInTable(firstKeyword) ? *Key::GetFirstKeywordData(firstKeyword) : Key::FirstKeywordData{};
  }
  if (secondKeyword <= 0) {
    *second = Key::SecondKeywordData{};
    second->size_mask = 0xFF;
  } else {
    *second = keywordInTable(secondKeyword) ? *Key::GetSecondKeywordData(secondKeyword) : Key::SecondKeywordData{};
  }
  return first->type_mask != 0 && second->size_mask != 0;
}

bool FieldKeyUtil::SearchAreaByKeyword(int firstKeyword, int secondKeyword, int areaId) {
  Key::FirstKeywordData first;
  Key::SecondKeywordData second;
  if (!GetKeywordData(firstKeyword, &first, secondKeyword, &second)) return false;
  // Area ids count from 1 and table rows from 0, hence the subtraction. The range test must come
  // first, as it guards the table access behind it.
  if (areaId < 1 || areaId > Key::kAreaNum || Key::GetAreaData(areaId - 1)->name[0] == '\0') return false;
  std::vector<int> list;
  MakeMapList(&list, first.type_mask, second.size_mask, nullptr);
  return std::any_of(list.begin(), list.end(), [areaId](int row) { return Key::GetAreaData(row)->id == areaId; });
}

// True if at least one area that the two keywords admit belongs to the world; it doesn't say which
// seed leads there.
bool FieldKeyUtil::SearchWorldByKeyword(int firstKeyword, int secondKeyword, int worldId) {
  Key::FirstKeywordData first;
  Key::SecondKeywordData second;
  if (!GetKeywordData(firstKeyword, &first, secondKeyword, &second)) return false;
  std::vector<int> list;
  MakeMapList(&list, first.type_mask, second.size_mask, nullptr);
  return std::any_of(list.begin(), list.end(), [worldId](int row) {
    return FieldMap::GetMapKeyToWorldId(areaName(*Key::GetAreaData(row))) == worldId;
  });
}

// Tells whether one first keyword can offer all the wanted kinds together. The array must hold
// five entries; those of 0 or less are no wish.
bool FieldKeyUtil::SearchMonsterByKeyword(int firstKeyword, int material, const int* kinds) {
  std::vector<int> wanted;
  if (kinds != nullptr) {
    for (int i = 0; i < kWantedNum; ++i) {
      if (kinds[i] > 0) wanted.push_back(kinds[i]);
    }
  }
  int giants = 0;
  for (int k : wanted) {
    const int c = FieldCustomKeyCalculator::GetSizeClass(k);
    // Size class 3 and above can't be asked for, and class 2 only once: classes 2, 0, 1 go on,
    // classes 2, 2 are refused.
    if (c >= 3) return false;
    if (c == 2 && ++giants > 1) return false;
  }
  // Without a wish the answer is true before the keyword is looked at, so it says nothing about
  // the keyword.
  if (wanted.empty()) return true;
  if (firstKeyword <= 0) {
    for (int id = 1; id <= 254; ++id) {
      const Key::FirstKeywordData& row = *Key::GetFirstKeywordData(id);
      if (row.family_mask == 0 || row.type_mask == 0) continue;
      // The ids passed on are above 0, so the recursion goes one level deep. One keyword has to
      // offer every wanted kind; kinds spread over several keywords don't count.
      if (SearchMonsterByKeyword(id, material, kinds)) return true;
    }
    return false;
  }
  if (!keywordInTable(firstKeyword)) return false;
  const Key::FirstKeywordData& row = *Key::GetFirstKeywordData(firstKeyword);
  if (row.family_mask == 0 || row.type_mask == 0) return false;
  std::vector<int> list;
  // A negative material means any, with the wide window from 1 to 8. Values above 3 use row 3 of
  // the table.
  const FieldCustomKeyCalculator::EkRankTable window =
      material < 0 ? FieldCustomKeyCalculator::EkRankTable{1, 8}
                   : FieldCustomKeyCalculator::kRankTable[std::min(material, 3)];
  FieldCustomKeyCalculator::MakeMonsterList(&list, row.family_mask, row.type_mask, false, true, true, window);
  return std::all_of(wanted.begin(), wanted.end(),
                     [&list](int k) { return std::find(list.begin(), list.end(), k) != list.end(); });
}

bool FieldKeyUtil::SetupCustomKey_AreaID(int keyUid, int areaId, unsigned tries, unsigned seed) {
  KEY_INFO* key = customKey(keyUid);
  if (key == nullptr) return false;
  // Refuses an impossible wish before the record is touched, which also spares up to 10000 useless
  // decisions.
  if (!SearchAreaByKeyword(key->custom.first_keyword_id, key->custom.second_keyword_id, areaId)) return false;
  const unsigned n = ClampTries(tries);
  for (unsigned t = 0; t < n; ++t) {
    key->custom.rand_seed = seed;
    if (Decision(key).calculator.GetUseAreaDataId() == areaId) return true;
    // Seeds are tried in sequence: seed 100 with 3 tries tests 100, 101 and 102. The unsigned
    // value wraps to 0 after its maximum.
    ++seed;
  }
  // No seed matched: the key keeps the last one tried, and the caller hears so.
  return false;
}

bool FieldKeyUtil::SetupCustomKey_AreaID(int keyUid, int areaId, unsigned tries) {
  const unsigned seed = static_cast<unsigned>(Vop::Random::Rand());
  return SetupCustomKey_AreaID(keyUid, areaId, tries, seed);
}

bool FieldKeyUtil::SetupCustomKey_WorldID(int keyUid, const std::vector<int>* worlds, unsigned tries, unsigned seed) {
  if (worlds == nullptr || worlds->empty()) return false;
  KEY_INFO* key = customKey(keyUid);
  if (key == nullptr) return false;
  // One reachable world is enough to start, and the loop below likewise accepts the first seed
  // that leads to any world in the list.
  const bool reachable = std::any_of(worlds->begin(), worlds->end(), [key](int w) {
    return SearchWorldByKeyword(key->custom.first_keyword_id, key->custom.second_keyword_id, w);
  });
  if (!reachable) return false;
  const unsigned n = ClampTries(tries);
  for (unsigned j = 0; j < n; ++j) {
    key->custom.rand_seed = seed + j;
    if (listed(*worlds, Decision(key).calculator.GetUseWorldId())) return true;
  }
  return false;
}

bool FieldKeyUtil::SetupCustomKey_WorldID(int keyUid, const std::vector<int>* worlds, unsigned tries) {
  const unsigned seed = static_cast<unsigned>(Vop::Random::Rand());
  return SetupCustomKey_WorldID(keyUid, worlds, tries, seed);
}

bool FieldKeyUtil::SetupCustomKey_ClearWorld(int keyUid, unsigned tries, unsigned seed) {
  std::vector<int> worlds;
  FieldMap::GetWorldId_ScenarioClear(&worlds);
  // If the list stays empty, the search returns false and leaves the key alone.
  return SetupCustomKey_WorldID(keyUid, &worlds, tries, seed);
}

bool FieldKeyUtil::SetupCustomKey_ClearWorld(int keyUid, unsigned tries) {
  const unsigned seed = static_cast<unsigned>(Vop::Random::Rand());
  return SetupCustomKey_ClearWorld(keyUid, tries, seed);
}

// Unlike the seed searches, this one draws everything left open anew on each try: a negative
// material and keywords of 0 or less are random, and areaId 0 or less accepts any area. After a
// failure the key keeps the last values drawn.
bool FieldKeyUtil::SetupCustomKey_Advanced(int keyUid, int material, int firstKeyword, int secondKeyword, int areaId,
                                           const int* kinds, unsigned tries) {
  KEY_INFO* key = customKey(keyUid);
  // Keyword ids are stored in one byte, so larger ones are refused here rather than cut short
  // below.
  if (key == nullptr || !keywordInTable(firstKeyword) || !keywordInTable(secondKeyword)) return false;
  if (!SearchMonsterByKeyword(firstKeyword, material, kinds)) return false;
  const unsigned n = ClampTries(tries);
  for (unsigned t = 0; t < n; ++t) {
    key->material = static_cast<uint8_t>(material < 0 ? Vop::Random::RandInt(4) : material);
    // The added 1 moves a draw of 0 off the id that the searches read as no keyword.
    key->custom.first_keyword_id =
        static_cast<uint8_t>(firstKeyword > 0 ? firstKeyword : Vop::Random::RandInt(63) + 1);
    key->custom.second_keyword_id =
        static_cast<uint8_t>(secondKeyword > 0 ? secondKeyword : Vop::Random::RandInt(99) + 1);
    key->custom.rand_seed = static_cast<uint32_t>(Vop::Random::Rand());
    const Key::FirstKeywordData& first = *Key::GetFirstKeywordData(key->custom.first_keyword_id);
    const Key::SecondKeywordData& second = *Key::GetSecondKeywordData(key->custom.second_keyword_id);
    // A draw that lands on an unusable row still costs a try, so there can be fewer decisions than
    // tries.
    if (first.family_mask == 0 || first.type_mask == 0 || second.size_mask == 0) continue;
    if (areaId > 0 && !SearchAreaByKeyword(key->custom.first_keyword_id, key->custom.second_keyword_id, areaId)) {
      continue;
    }
    // Needed again although the wish was checked above: with an open keyword that check only
    // proved that some keyword fits, not the one just drawn.
    if (!SearchMonsterByKeyword(key->custom.first_keyword_id, key->material, kinds)) continue;
    const Decision decision(key);
    const FieldCustomKeyCalculator& calc = decision.calculator;
    if (areaId > 0 && calc.GetUseAreaDataId() != areaId) continue;
    bool all = true;
    for (int i = 0; kinds != nullptr && i < kWantedNum && all; ++i) {
      if (kinds[i] <= 0) continue;
      bool found = false;
      // Each wish is looked up on its own, so the same kind asked for twice is met by a single
      // monster of that kind.
      for (int k = 0; k < calc.GetUseMonsterNum(); ++k) found = found || calc.GetUseMonsterKind(k) == kinds[i];
      all = found;
    }
    if (all) return true;
  }
  return false;
}

// Indexes 1 to 7 become worlds 0 to 6; anything else, such as 0 or 8, becomes 7.
int FieldKeyUtil::GetWorldId_ScenarioKey(int index) { return index >= 1 && index <= 7 ? index - 1 : 7; }

int FieldKeyUtil::GetScenarioKeyUid(int mapId) {
  const int world = FieldMap::GetMapIdToWorldId(mapId);
  const KEY_INFO* keys = SynGame_GetAllKeyInfo();
  for (int i = 0; i < kKeyNum; ++i) {
    const KEY_INFO& key = keys[i];
    // World index 0 matches no world.
    if (key.uid == 0 || key.type != Key::kScenario || key.scenario.world_id == 0) continue;
    if (GetWorldId_ScenarioKey(key.scenario.world_id) == world) return static_cast<int>(key.uid);
  }
  return -1;
}

int FieldKeyUtil::GetEndContentsKeyUid() {
  const KEY_INFO* keys = SynGame_GetAllKeyInfo();
  for (int i = 0; i < kKeyNum; ++i) {
    // A slot with uid 0 is passed over as empty; the first post-game key in save order wins.
    if (keys[i].uid != 0 && keys[i].type == Key::kEndContents) return static_cast<int>(keys[i].uid);
  }
  return -1;
}
