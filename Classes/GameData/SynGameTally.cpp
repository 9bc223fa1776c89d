/*
 * Counts what the player has found or joined against what exists, and answers questions about the
 * monsters in the party and standby slots. Monster totals walk the whole kind table with a test
 * passed in, while skill, feat and action totals use bit sets that must be built first by the
 * library table setup. The slot checks collect the monsters as pointers, null for an empty slot,
 * and share their comparison with the overloads that take a list.
 */
#include "GameData/SynGameTally.h"

#include <bitset>
#include <functional>
#include <vector>

#include "GameData/BitWords.h"
#include "GameData/EnmyKind.h"
#include "GameData/Item.h"
#include "GameData/KeyTable.h"
#include "GameData/LibParam.h"
#include "GameData/LibraryParameterManager.h"
#include "GameData/SaveData.h"
#include "GameData/Skill.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"

namespace {

constexpr int kLibIdNum = 512;
// Found feats are asked for only with ids 0-499, although the feat bit set has room for 512.
constexpr int kFeatFoundNum = 500;
constexpr int kFamilyMax = 8;
constexpr int kSlotNum = 4;
constexpr unsigned kSpecListMax = 8;

// Program state, built once at start-up.
std::bitset<kLibIdNum> sLibSkill;
std::bitset<kLibIdNum> sLibFeat;
std::bitset<kLibIdNum> sLibAction;

const ENMYKINDTBL_STRC* row(int kind) { return EnmyKind_GetEnmyKindInfo(kind); }
// Only the low 13 bits are the library number; higher bits alone do not list a kind: 0x2005 is
// number 5, 0x2000 is unlisted.
bool listed(int kind) { return (row(kind)->library_no & 0x1FFF) != 0; }
// The family sits above the low four bits, which hold the rank: 0x35 is family 3, rank 5.
int familyOf(int kind) { return row(kind)->rank_family >> 4; }
bool joined(int kind) { return SynGame_GetMonsterNakamaRecord(kind, 3) != 0; }

// Base test for the counts with a delivery choice. Found and total counts must pass the same flag,
// or their ratio compares different sets of kinds.
bool counted(int kind, bool excludeDelivered) {
  return listed(kind) && !(excludeDelivered && LibParam::GetDeliveryFlag(static_cast<unsigned short>(kind)));
}

// Each call goes through the whole kind table. The tests passed in check the listing first, so
// unlisted kinds are never looked up in the joined records.
int countKinds(const std::function<bool(int)>& accept) {
  int n = 0;
  for (int kind = 0; kind < kEnmyKindNum; ++kind) {
    if (accept(kind)) ++n;
  }
  return n;
}

template <typename Found>
int countFound(const std::bitset<kLibIdNum>& listedIds, int below, Found found) {
  int n = 0;
  for (int id = 0; id < below; ++id) {
    if (listedIds[id] && found(id)) ++n;
  }
  return n;
}

bool itemExists(int item) { return Item_GetItemInfo(item)->name_sort_id != 0; }

// The kept monsters of the party slots, then of the standby slots; null for a slot that
// names none.
int slotMonsters(bool withStandby, const MONSTER_INFO* out[2 * kSlotNum]) {
  // The answer is 4 or 8, the number of slots and not of monsters, so callers must test each
  // pointer. The array needs room for 8.
  int n = 0;
  for (int i = 0; i < kSlotNum; ++i) out[n++] = SynGame_GetPartyMonsterInfo(i);
  if (withStandby) {
    for (int i = 0; i < kSlotNum; ++i) out[n++] = SynGame_GetStandbyMonsterInfo(i);
  }
  return n;
}

bool sharedFamily(const MONSTER_INFO* const* monsters, int n, int lowest, unsigned char* family) {
  int count[kFamilyMax + 1] = {};
  for (int i = 0; i < n; ++i) {
    if (monsters[i] == nullptr) continue;
    const int f = familyOf(monsters[i]->kind);
    // Dropping families outside the range also keeps the index inside the count array.
    if (f >= lowest && f <= kFamilyMax) ++count[f];
  }
  // The lowest shared family wins, whatever the slot order: families 5, 5, 2, 2 answer 2. Without
  // a pair the output is not written.
  for (int f = lowest; f <= kFamilyMax; ++f) {
    if (count[f] >= 2) {
      if (family != nullptr) *family = static_cast<unsigned char>(f);
      return true;
    }
  }
  return false;
}

bool sharedKind(const MONSTER_INFO* const* monsters, int n, unsigned* kind) {
  // Here the order of the list decides: kinds 40, 12, 12, 40 answer 40, since the first monster
  // already has a partner.
  for (int i = 0; i < n; ++i) {
    if (monsters[i] == nullptr) continue;
    for (int j = 0; j < n; ++j) {
      if (j != i && monsters[j] != nullptr && monsters[j]->kind == monsters[i]->kind) {
        if (kind != nullptr) *kind = static_cast<unsigned>(monsters[i]->kind);
        return true;
      }
    }
  }
  return false;
}

int customNoInRow(MONSTER_INFO* (*slot)(int)) {
  int t = 0;
  for (int i = 0; i < kSlotNum; ++i) {
    if (slot(i) != nullptr) ++t;
  }
  for (int i = 0; i < t; ++i) {
    const MONSTER_INFO* m = slot(i);
    if (m != nullptr && EnmyKind_CheckCustomMonster(m->kind)) return SynGame_GetCustomMonsterKindToNo(m->kind);
  }
  return -1;
}

// When several kept monsters are of this kind, the one with the lowest array index is taken.
MONSTER_INFO* firstOfKind(int kind) {
  for (int i = 0; i < SAVEDATA::kMonsterCount; ++i) {
    MONSTER_INFO* m = SynGame_GetMonsterInfoByArrayIndex(i);
    if (m != nullptr && m->kind == kind) return m;
  }
  return nullptr;
}

}  // namespace

int SynGame_GetNakamaNum(bool excludeDelivered) {
  return countKinds([=](int k) { return counted(k, excludeDelivered) && joined(k); });
}

int SynGame_GetTotalNakamaNum(bool excludeDelivered) {
  return countKinds([=](int k) { return counted(k, excludeDelivered); });
}

int SynGame_GetNakamaTypeNum(unsigned char family, bool excludeDelivered) {
  return countKinds([=](int k) { return counted(k, excludeDelivered) && familyOf(k) == family && joined(k); });
}

int SynGame_GetTotalNakamaTypeNum(unsigned char family, bool excludeDelivered) {
  return countKinds([=](int k) { return counted(k, excludeDelivered) && familyOf(k) == family; });
}

int SynGame_GetNakamaRankNum(unsigned short rank) {
  // The rank is compared with four bits, so a rank above 15 counts nothing. Delivered kinds are
  // included here, as in the count by size.
  return countKinds([=](int k) { return listed(k) && (row(k)->rank_family & 0x0F) == rank && joined(k); });
}

int SynGame_GetNakamaSizeNum(unsigned short size) {
  return countKinds([=](int k) { return listed(k) && EnmyKind_GetDataSize(k) == size && joined(k); });
}

void SynGame_InitLibraryTable() {
  // The parameters are loaded before the loop below reads them. Without a manager the loading is
  // skipped, but the bits are still set from what the getters answer.
  if (LibraryParameterManager* mgr = LibraryParameterManager::Get()) {
    mgr->LoadSkillParameter();
    mgr->LoadFeatureParameter();
    mgr->LoadActionParameter();
  }
  for (unsigned short id = 0; id < kLibIdNum; ++id) {
    // A sort2 of 0 keeps an id out of the library, and so out of both its total and its found
    // count.
    sLibSkill[id] = GetSkillLibParam(id).sort2 != 0;
    sLibFeat[id] = GetFeatureLibParam(id).sort2 != 0;
    sLibAction[id] = GetActionLibParam(id).sort2 != 0;
  }
}

// The totals are the numbers of set bits, so they are 0 until the library table has been set up.
int SynGame_GetLibSkillTotalNum() { return static_cast<int>(sLibSkill.count()); }
int SynGame_GetLibFeatTotalNum() { return static_cast<int>(sLibFeat.count()); }
int SynGame_GetLibActionTotalNum() { return static_cast<int>(sLibAction.count()); }
int SynGame_GetLibSkillFoundNum() { return countFound(sLibSkill, kLibIdNum, SynGame_GetSkillFoundRecord); }
int SynGame_GetLibFeatFoundNum() { return countFound(sLibFeat, kFeatFoundNum, SynGame_GetFeatFoundRecord); }
int SynGame_GetLibActionFoundNum() { return countFound(sLibAction, kLibIdNum, SynGame_GetActionFoundRecord); }

int SynGame_GetItemTotalNum() {
  int n = 0;
  for (int item = 0; item < kItemIdNum; ++item) n += itemExists(item) ? 1 : 0;
  return n;
}

int SynGame_GetItemFoundNum() {
  const uint32_t* newFg = SynGame_GetGameData()->item_record.newFg;
  int n = 0;
  for (int item = 0; item < kItemIdNum; ++item) {
    // Uses the same existence test as the item total, so a bit set for an item that does not exist
    // cannot push the found count above it.
    if (itemExists(item) && BitWords::Get(newFg, static_cast<unsigned>(item)) != 0) ++n;
  }
  return n;
}

int SynGame_GetTrophyTotalNum() {
  int n = 0;
  for (int id = 0; id < Key::kTrophyNum; ++id) n += Key::IsValidTrophyData(id) ? 1 : 0;
  return n;
}

int SynGame_GetTrophyFoundNum() {
  int n = 0;
  // The flag is added as it is, so this count relies on it being 0 or 1.
  for (int id = 0; id < Key::kTrophyNum; ++id) n += SynGame_GetTrophyBitFlg(id);
  return n;
}

int SynGame_GetTrophyRankTotalNum(int rank) {
  int n = 0;
  for (int id = 0; id < Key::kTrophyNum; ++id) {
    // Validity is tested first, so the grade is read only from valid trophy data.
    if (Key::IsValidTrophyData(id) && Key::GetTrophyData(id)->grade == rank) ++n;
  }
  return n;
}

int SynGame_GetTrophyRankFoundNum(int rank) {
  int n = 0;
  for (int id = 0; id < Key::kTrophyNum; ++id) {
    if (Key::GetTrophyData(id)->grade == rank && SynGame_GetTrophyBitFlg(id) != 0) ++n;
  }
  return n;
}

void SynGame_UpdateMnsFeatRecord() {
  for (int i = 0; i < SAVEDATA::kMonsterCount; ++i) SynGame_SetMnsFeatRecord(SynGame_GetMonsterInfoByArrayIndex(i));
}

void SynGame_UpdateMnsSkillRecord() {
  for (int i = 0; i < SAVEDATA::kMonsterCount; ++i) {
    const MONSTER_INFO* m = SynGame_GetMonsterInfoByArrayIndex(i);
    if (m == nullptr) continue;
    // The number of skills is looked up by uid but the skills are read from m, so the uid has to
    // lead back to this same record.
    const int n = SynGame_GetHaveNumMonsterSkill(m->uid);
    for (int s = 0; s < n; ++s) {
      Skill_UpdateRecord(static_cast<int>(m->uid), m->step, m->skill[s].id, m->skill[s].value);
    }
  }
}

bool SynGame_CheckPartyMonster(unsigned uid) {
  // An empty slot holds 0 and would otherwise match, making uid 0 a party member.
  if (uid == 0) return false;
  for (int i = 0; i < kSlotNum; ++i) {
    if (SynGame_GetPartyMonsterUid(i) == uid) return true;
  }
  return false;
}

bool SynGame_CheckMonsterType(bool withStandby, unsigned char* family) {
  const MONSTER_INFO* monsters[2 * kSlotNum] = {};
  // Family 0 is left out for the slots, whereas the overload for a list starts at 0 and also
  // reports a pair in family 0.
  return sharedFamily(monsters, slotMonsters(withStandby, monsters), 1, family);
}

bool SynGame_CheckMonsterType(const MONSTER_INFO* list, unsigned count, unsigned char* family) {
  if (list == nullptr) return false;
  std::vector<const MONSTER_INFO*> monsters;
  // Entries with uid 0 are empty and become null, which the comparison skips.
  for (unsigned i = 0; i < count; ++i) monsters.push_back(list[i].uid != 0 ? &list[i] : nullptr);
  return sharedFamily(monsters.data(), static_cast<int>(monsters.size()), 0, family);
}

bool SynGame_CheckMonsterSpec(bool withStandby, unsigned* kind) {
  const MONSTER_INFO* monsters[2 * kSlotNum] = {};
  return sharedKind(monsters, slotMonsters(withStandby, monsters), kind);
}

bool SynGame_CheckMonsterSpec(const MONSTER_INFO* list, unsigned count, unsigned* kind) {
  if (list == nullptr) return false;
  const MONSTER_INFO* monsters[kSpecListMax] = {};
  // Only the first 8 entries are compared, as many as the array holds: in a list of 10, a pair at
  // places 8 and 9 is not seen. The family check has no such limit.
  const unsigned n = count < kSpecListMax ? count : kSpecListMax;
  for (unsigned i = 0; i < n; ++i) monsters[i] = list[i].uid != 0 ? &list[i] : nullptr;
  return sharedKind(monsters, static_cast<int>(n), kind);
}

bool SynGame_CheckMonsterEquip(bool withStandby) {
  const MONSTER_INFO* monsters[2 * kSlotNum] = {};
  const int n = slotMonsters(withStandby, monsters);
  for (int i = 0; i < n; ++i) {
    if (monsters[i] != nullptr && monsters[i]->prm.equip_info.uid != 0) return true;
  }
  return false;
}

int SynGame_GetCustomMonsterNoToKind(int no) {
  if (no == 0) return kCustomMonsterKind0;
  if (no == 1) return kCustomMonsterKind1;
  return -1;
}

unsigned SynGame_GetCustomMonsterUid(int no) {
  const int kind = SynGame_GetCustomMonsterNoToKind(no);
  // An unknown number ends in uid 0, the same answer as for a custom monster that is not kept.
  if (kind < 0) return 0;
  const MONSTER_INFO* m = firstOfKind(kind);
  return m != nullptr ? m->uid : 0;
}

int SynGame_GetUseCustomMonsterNo() {
  // The party goes first; standby is asked only when the party has no custom monster. Number 0 is
  // a valid find, hence the test for 0 or more.
  const int no = customNoInRow(SynGame_GetPartyMonsterInfo);
  return no >= 0 ? no : customNoInRow(SynGame_GetStandbyMonsterInfo);
}

void SynGame_SetCustomMonsterData(const CUSTOMMONSTER_PARAM* param, int no) {
  CUSTOMMONSTER_PARAM* slot = SynGame_GetCustomMonsterData(no);
  if (param == nullptr || slot == nullptr) return;
  *slot = *param;
  // The monster's record holds its own icon index, so it is worked out again after the new data is
  // stored. Only the first kept monster of the kind is updated; with none, just the data changes.
  if (MONSTER_INFO* m = firstOfKind(SynGame_GetCustomMonsterNoToKind(no))) {
    m->icon = static_cast<int16_t>(SynGame_GetMonsterIconIndex(m->kind, false));
  }
}
