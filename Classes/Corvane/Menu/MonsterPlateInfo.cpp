/*
 * Turns save data into lists of monsters, either slot by slot or by walking the whole record
 * array. makeBySlots asks a getter for each slot and walk applies a predicate to each record; the
 * public functions mostly differ in the getter or predicate they pass. The results point at the
 * records and copy nothing, so a list must be built again once records move.
 */
#include "Corvane/Menu/MonsterPlateInfo.h"

#include "Battle/BtlMns.h"
#include "Corvane/Menu/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"

namespace Corvane {
namespace Menu {
namespace {

// Number of array positions walk visits; positions that yield null are skipped, so a result may be
// much shorter.
constexpr int kRecordCount = 1000;
constexpr int kSlotCount = 4;

// A null from the getter drops the slot, so an index into the result is not a slot number: with
// slots 0 and 2 filled, the entry at index 1 comes from slot 2.
std::vector<MonsterPlateInfo> makeBySlots(const std::function<const MONSTER_INFO*(int)>& getter) {
  std::vector<MonsterPlateInfo> out;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (const MONSTER_INFO* m = getter(slot)) out.emplace_back(*m, nullptr);
  }
  return out;
}

// Matches by uid, not by address, and passes over entries that have no record.
bool listed(const std::vector<MonsterPlateInfo>& list, uint32_t uid) {
  for (const MonsterPlateInfo& info : list) {
    if (info.field != nullptr && info.field->uid == uid) return true;
  }
  return false;
}

template <class Keep>
std::vector<const MONSTER_INFO*> walk(const Keep& keep) {
  std::vector<const MONSTER_INFO*> out;
  for (int i = 0; i < kRecordCount; ++i) {
    const MONSTER_INFO* m = Utils::synGameGetMonsterInfoByArrayIndex(i);
    if (m != nullptr && keep(m)) out.push_back(m);
  }
  return out;
}

}  // namespace

uint8_t MonsterPlateInfo::slotSize() const {
  // Reads through field, so it must not be null here.
  return static_cast<uint8_t>(SynGame_GetMonsterDataSize(field->kind, &field->optional_feat));
}

bool MonsterPlateInfo::isPlayer() const {
  return battleMonster == nullptr || battleMonster->side == 0 || battleMonster->side == 2;
}

std::vector<MonsterPlateInfo> makeMonsterPlateInfosByPartySaveData() {
  return makeBySlots([](int slot) { return SynGame_GetPartyMonsterInfo(slot); });
}

std::vector<MonsterPlateInfo> makeMonsterPlateInfosByStandbySaveData() {
  return makeBySlots([](int slot) { return SynGame_GetStandbyMonsterInfo(slot); });
}

std::vector<MonsterPlateInfo> makeMonsterPlateInfosByPartySetRecordSaveData(const PARTYSET_RECORD& record) {
  return makeBySlots([record](int slot) -> const MONSTER_INFO* {
    // A uid of 0 marks an unused slot and is not looked up; the null returned instead makes
    // makeBySlots leave the slot out.
    const uint32_t uid = record.party[slot];
    return uid != 0 ? SynGame_GetMonsterInfo(uid) : nullptr;
  });
}

std::vector<const MONSTER_INFO*> makeMonsterInfosByKeepSaveData(const std::vector<MonsterPlateInfo>& party,
                                                                const std::vector<MonsterPlateInfo>& standby) {
  return walk([&](const MONSTER_INFO* m) { return !listed(party, m->uid) && !listed(standby, m->uid); });
}

std::vector<const MONSTER_INFO*> makeMonsterInfosByKeepSaveData() {
  return makeMonsterInfosByKeepSaveData(makeMonsterPlateInfosByPartySaveData(), makeMonsterPlateInfosByStandbySaveData());
}

std::vector<const MONSTER_INFO*> makeMonsterInfosByKeepSaveDataAll() {
  return walk([](const MONSTER_INFO*) { return true; });
}

std::vector<const MONSTER_INFO*> makeMonsterInfoByCouplingSaveData(const std::function<bool(const MONSTER_INFO*)>& filter) {
  // An empty filter raises the standard error at the first record, as a call would.
  return walk([&](const MONSTER_INFO* m) { return filter(m); });
}

std::vector<const MONSTER_INFO*> makeMonsterInfoByCouplingSaveData(eSex sex) {
  return makeMonsterInfoByCouplingSaveData([sex](const MONSTER_INFO* m) {
    // Both tests exclude one value, so a record whose sex is neither 0 nor 1 passes under every
    // setting.
    if (sex == eSex_NotFemale) return m->sex != 1;
    if (sex == eSex_NotMale) return m->sex != 0;
    return true;
  });
}

std::vector<const MONSTER_INFO*> makeMonsterInfoByHiddenSaveData() {
  // The rank is worked out from kind, step and couple_plus together, so the kind alone does not
  // decide whether a record is listed.
  return walk([](const MONSTER_INFO* m) { return EnmyKind_GetRank(m->kind, m->step, m->couple_plus) == 9; });
}

}  // namespace Menu
}  // namespace Corvane
