/*
 * Lists the stored key records that pass a filter, holding their uids, and sorts them by a rank
 * computed from the key's type or by uid. The Init methods go through InitWithUserFilter(), which
 * collects the uids, sets the count and mode, then sorts. Changing the order afterwards reuses the
 * same uids, so new or removed keys show only after another Init. Names are looked up by uid when
 * needed, while the key counts read the store rather than the list.
 */
#include "OldMenu/KeyMenuAdapter.h"

#include <algorithm>
#include <vector>

#include "App/StaticInstance.h"
#include "GameData/KeyName.h"
#include "GameData/KeyRecords.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameKey.h"
#include "OldMenu/MenuBase.h"
#include "Tarno/Field/FieldMain.h"

namespace {

constexpr int kGuideRank = 3;
constexpr int kGuideTime = 6;

// The stored records: never more than the key store holds, whatever the count says.
int storedKeyNum() { return std::clamp(SynGame_GetKeyNum(), 0, kKeyNum); }

bool keepAll(const KEY_INFO*, void*) { return true; }

// The world id is read only after the type is known to be scenario, as the record gives those
// bytes other meanings for other types.
bool keepDoor(const KEY_INFO* key, void*) { return !(key->type == Key::kScenario && key->scenario.world_id == 0); }

// The key name, built in a buffer of the size the key texts take, cut at a whole character.
void keyName(unsigned uid, char16_t* out, unsigned capacity) {
  if (out == nullptr || capacity == 0) return;
  std::vector<char16_t> text(Key::kKeyTextUnits, 0);
  Key::MakeKeyName(uid, text.data(), true);
  unsigned n = 0;
  while (n < capacity - 1 && n < text.size() && text[n] != 0) ++n;
  // When more text follows the cut and the last kept unit is the first half of a surrogate pair,
  // that half is dropped too. With a capacity of 32, 31 units normally fit, and such a cut leaves
  // 30.
  if (n > 0 && n == capacity - 1 && text[n] != 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  std::copy(text.begin(), text.begin() + n, out);
  out[n] = 0;
}

}  // namespace

// Places the key types on one ascending scale by adding an offset per type. Special key 5 ranks
// 13, and a custom key of material 2 and level 30 ranks 2 * 100 + 30 + 20 = 250. A uid without a
// record ranks 0, at the front.
int KeyMenuAdapter::SortRankFunc(unsigned uid) {
  const KEY_INFO* key = SynGame_GetKeyInfo(uid);
  if (key == nullptr) return 0;
  switch (key->type) {
    case Key::kScenario: return key->scenario.world_id;
    case Key::kSpecial: return key->special.special_key_id + 8;
    case Key::kNetwork:
      return Key::IsVivedudizKey(key) ? key->network.vivedudiz_type + 420 : key->network.level + 424;
    case Key::kCustom: return key->material * 100 + key->custom.level + 20;
    default: return 0;
  }
}

// The uid itself is the key, so smaller uids come first.
int KeyMenuAdapter::SortTimeFunc(unsigned uid) { return static_cast<int>(uid); }

// A second scale with other offsets: network keys start at 8 and special keys at 14. Custom keys,
// other types and missing records share 10000, which puts them behind small ids.
int KeyMenuAdapter::SortSubFunc(unsigned uid) {
  const KEY_INFO* key = SynGame_GetKeyInfo(uid);
  if (key == nullptr) return 10000;
  switch (key->type) {
    case Key::kScenario: return key->scenario.world_id;
    case Key::kSpecial: return key->special.special_key_id + 14;
    case Key::kNetwork: return key->network.network_key_id + 8;
    default: return 10000;
  }
}

// A null filter keeps every record, and user is handed to the filter untouched. The filter runs
// twice per record, first to size the vector and then to fill it, so it must give the same answer
// both times.
void KeyMenuAdapter::InitWithUserFilter(Filter filter, void* user, int sortMode) {
  m_uids.clear();
  m_count = 0;
  const KEY_INFO* keys = SynGame_GetAllKeyInfo();
  const int n = storedKeyNum();
  int passing = 0;
  for (int i = 0; i < n; ++i) passing += filter == nullptr || filter(&keys[i], user) ? 1 : 0;
  m_uids.reserve(static_cast<std::size_t>(passing));
  for (int i = 0; i < n; ++i) {
    if (filter == nullptr || filter(&keys[i], user)) m_uids.push_back(keys[i].uid);
  }
  m_count = static_cast<int>(m_uids.size());
  m_sortMode = sortMode;
  // Must follow the count, which limits how many entries are sorted.
  sort();
}

void KeyMenuAdapter::Init(int sortMode) { InitWithUserFilter(keepAll, nullptr, sortMode); }

void KeyMenuAdapter::InitDoor(int sortMode) { InitWithUserFilter(keepDoor, nullptr, sortMode); }

void KeyMenuAdapter::SortKind(SORT_MODE mode) {
  m_sortMode = mode;
  sort();
}

int KeyMenuAdapter::ChangeSort() {
  // Rank goes to time and time back to rank; a mode above 1 also returns to 0.
  m_sortMode = m_sortMode < 1 ? m_sortMode + 1 : 0;
  sort();
  return GetSortGuide();
}

// Any mode other than SORT_RANK counts as time order, matching the choice made in sort().
int KeyMenuAdapter::GetSortGuide() const { return m_sortMode == SORT_RANK ? kGuideRank : kGuideTime; }

void KeyMenuAdapter::sort() {
  int (*key)(unsigned) = m_sortMode == SORT_RANK ? SortRankFunc : SortTimeFunc;
  const int n = std::min(m_count, static_cast<int>(m_uids.size()));
  std::vector<int> keys(static_cast<std::size_t>(n));
  // Keys are computed once up front, because the rank needs a record lookup for each uid.
  for (int i = 0; i < n; ++i) keys[static_cast<std::size_t>(i)] = key(m_uids[static_cast<std::size_t>(i)]);
  // Exchange sort: equal keys are never exchanged.
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (keys[static_cast<std::size_t>(j)] < keys[static_cast<std::size_t>(i)]) {
        std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(j)]);
        // The uid moves with its key; swapping only one of them would break the pairing for later
        // comparisons.
        std::swap(m_uids[static_cast<std::size_t>(i)], m_uids[static_cast<std::size_t>(j)]);
      }
    }
  }
}

unsigned KeyMenuAdapter::GetKeyId(int row) const {
  return row >= 0 && row < m_count && row < static_cast<int>(m_uids.size()) ? m_uids[static_cast<std::size_t>(row)] : 0;
}

// Takes a uid rather than a row, so a caller holding a row goes through GetKeyId() first.
int KeyMenuAdapter::GetData(int uid, char16_t* out) {
  keyName(static_cast<unsigned>(uid), out, kNameUnits);
  return 1;
}

void KeyMenuAdapter::OpenHelp(MenuLower* menu, int row) {
  if (menu == nullptr) return;
  keyName(GetKeyId(row), m_name, kNameUnits);
  menu->OpenHelpWindow(10, 0, 0, m_name);
}

int KeyMenuAdapter::GetScenarioKeyNum() const {
  const KEY_INFO* keys = SynGame_GetAllKeyInfo();
  const int n = storedKeyNum();
  return static_cast<int>(std::count_if(keys, keys + n, [](const KEY_INFO& k) { return k.type == Key::kScenario; }));
}

int KeyMenuAdapter::GetQuestKeyNum() const {
  const KEY_INFO* keys = SynGame_GetAllKeyInfo();
  const int n = storedKeyNum();
  // Counts every type numbered above scenario, so a new type with a higher value would be
  // included.
  return static_cast<int>(std::count_if(keys, keys + n, [](const KEY_INFO& k) { return k.type > Key::kScenario; }));
}

bool KeyMenuAdapter::IsUseKey(int uid) {
  const FieldMain* field = StaticInstance::mFieldMain.get();
  // Without a field or a field key there is no key in use, so the answer is false for any uid.
  if (field == nullptr || !field->mpFieldKey) return false;
  const KEY_INFO* key = field->mpFieldKey->GetUseKeyInfo();
  return key != nullptr && key->uid == static_cast<uint32_t>(uid);
}
