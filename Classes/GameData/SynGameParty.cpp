/*
 * Manages two lists of four monster uids in the player record, the party and the standby, through
 * one set of helpers that take the list as a parameter. The lists hold only uids, with 0 for an
 * empty slot, and each use looks the monster up again among the kept monsters. Adding fills the
 * first empty slot and deleting closes the gap. Recovery, status clearing and equipment removal
 * work on one monster, on a whole list, or on the kept monsters that are in neither list.
 */
#include "GameData/SynGameParty.h"

#include <cstring>

#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameMonster.h"

namespace {

constexpr int kSlotNum = 4;
constexpr unsigned kPartySetNum = 10;

uint32_t* party() { return SynGame_GetGameData()->player.party; }
uint32_t* standby() { return SynGame_GetGameData()->player.standby; }

bool validSlot(int slot) { return static_cast<unsigned>(slot) < static_cast<unsigned>(kSlotNum); }

// Null for a slot outside 0-3, for an empty slot and for a uid that no kept monster has. The
// functions that take a monster pointer accept this null and do nothing, so callers pass the
// result straight on.
MONSTER_INFO* slotMonster(const uint32_t* list, int slot) {
  return validSlot(slot) ? SynGame_GetMonsterInfo(list[slot]) : nullptr;
}

int add(uint32_t* list, unsigned uid) {
  if (uid == 0 || SynGame_GetMonsterInfo(uid) == nullptr) return 0;
  // The whole list is searched before a slot is chosen, since an empty slot may come before the
  // duplicate: adding 5 to {0, 5, 0, 0} must fail and not fill slot 0. Only this list is checked,
  // not the other one.
  for (int i = 0; i < kSlotNum; ++i) {
    if (list[i] == uid) return 0;
  }
  for (int i = 0; i < kSlotNum; ++i) {
    if (list[i] == 0) {
      list[i] = uid;
      return 1;
    }
  }
  return 0;
}

// Answers the removed uid, or 0 when there was nothing to remove. Later slots move up: deleting
// slot 1 of {1, 2, 3, 4} leaves {1, 3, 4, 0}, so slot numbers held by a caller are out of date
// afterwards.
unsigned del(uint32_t* list, int slot) {
  if (!validSlot(slot) || list[slot] == 0) return 0;
  const unsigned uid = list[slot];
  for (int i = slot; i < kSlotNum - 1; ++i) list[i] = list[i + 1];
  list[kSlotNum - 1] = 0;
  return uid;
}

// Packs the list in place and keeps its order: {0, 7, 0, 9} becomes {7, 9, 0, 0}. The write
// position n never passes the read position i, so no uid is overwritten before it is read.
void fill(uint32_t* list) {
  int n = 0;
  for (int i = 0; i < kSlotNum; ++i) {
    if (list[i] != 0) list[n++] = list[i];
  }
  for (int i = n; i < kSlotNum; ++i) list[i] = 0;
}

// Leaves out empty slots and uids without a monster, so a position in the result need not be the
// slot number: {7, 0, 9, 0} gives 9 at index 1, though it sits in slot 2.
std::vector<unsigned> uidArray(const uint32_t* list) {
  std::vector<unsigned> uids;
  for (int i = 0; i < kSlotNum; ++i) {
    if (slotMonster(list, i) != nullptr) uids.push_back(list[i]);
  }
  return uids;
}

int count(const uint32_t* list) { return static_cast<int>(uidArray(list).size()); }

// Sums party slots taken, not monsters: two monsters of sizes 1 and 3 give 4.
int sizeTotal(const uint32_t* list) {
  int total = 0;
  for (int i = 0; i < kSlotNum; ++i) {
    if (const MONSTER_INFO* m = slotMonster(list, i)) total += SynGame_GetMonsterSizeNum(m->kind, &m->optional_feat);
  }
  return total;
}

// The result is the number of monsters recovered, as each call adds 1 for a monster and 0 for
// null.
int recoverAll(const uint32_t* list) {
  int n = 0;
  for (int i = 0; i < kSlotNum; ++i) n += SynGame_RecoverMonster(slotMonster(list, i));
  return n;
}

int clearFldStatusAll(const uint32_t* list) {
  int n = 0;
  for (int i = 0; i < kSlotNum; ++i) n += SynGame_ClearFldStatusMonster(slotMonster(list, i));
  return n;
}

void removeEquipAll(const uint32_t* list) {
  for (int i = 0; i < kSlotNum; ++i) SynGame_RemoveEquip(slotMonster(list, i));
}

bool inList(const uint32_t* list, unsigned uid) {
  for (int i = 0; i < kSlotNum; ++i) {
    if (list[i] == uid) return true;
  }
  return false;
}

}  // namespace

int SynGame_AddParty(unsigned uid) { return add(party(), uid); }
int SynGame_AddStandby(unsigned uid) { return add(standby(), uid); }
unsigned SynGame_DelParty(int slot) { return del(party(), slot); }
unsigned SynGame_DelStandby(int slot) { return del(standby(), slot); }
// The size is spelled out because party() yields a pointer, whose sizeof would not cover the four
// uids.
void SynGame_ClearParty() { std::memset(party(), 0, sizeof(uint32_t) * kSlotNum); }
void SynGame_ClearStandby() { std::memset(standby(), 0, sizeof(uint32_t) * kSlotNum); }

void SynGame_ClearPartyAndStandby() {
  SynGame_ClearParty();
  SynGame_ClearStandby();
}

void SynGame_FillParty() { fill(party()); }
void SynGame_FillStandby() { fill(standby()); }
// Answers the stored uid without checking that the monster is still kept, unlike the uid arrays
// and counts below.
unsigned SynGame_GetPartyMonsterUid(int slot) { return validSlot(slot) ? party()[slot] : 0; }
unsigned SynGame_GetStandbyMonsterUid(int slot) { return validSlot(slot) ? standby()[slot] : 0; }
MONSTER_INFO* SynGame_GetPartyMonsterInfo(int slot) { return slotMonster(party(), slot); }
MONSTER_INFO* SynGame_GetStandbyMonsterInfo(int slot) { return slotMonster(standby(), slot); }
std::vector<unsigned> SynGame_GetPartyMonsterUidArray() { return uidArray(party()); }
std::vector<unsigned> SynGame_GetStandbyMonsterUidArray() { return uidArray(standby()); }
int SynGame_GetPartyMonsterNum() { return count(party()); }
int SynGame_GetStandbyMonsterNum() { return count(standby()); }
int SynGame_GetPartySizeTotal() { return sizeTotal(party()); }
int SynGame_GetStandbySizeTotal() { return sizeTotal(standby()); }
int SynGame_RecoverParty(int slot) { return SynGame_RecoverMonster(slotMonster(party(), slot)); }
int SynGame_RecoverStandby(int slot) { return SynGame_RecoverMonster(slotMonster(standby(), slot)); }
int SynGame_RecoverAllParty() { return recoverAll(party()); }
int SynGame_RecoverAllStandby() { return recoverAll(standby()); }
int SynGame_ClearFldStatusParty(int slot) { return SynGame_ClearFldStatusMonster(slotMonster(party(), slot)); }
int SynGame_ClearFldStatusStandby(int slot) { return SynGame_ClearFldStatusMonster(slotMonster(standby(), slot)); }
int SynGame_ClearFldStatusAllParty() { return clearFldStatusAll(party()); }
int SynGame_ClearFldStatusAllStandby() { return clearFldStatusAll(standby()); }
void SynGame_RemoveEquipAllParty() { removeEquipAll(party()); }
void SynGame_RemoveEquipAllStandby() { removeEquipAll(standby()); }

// 0 stands for the party, 1 for the standby and 2 for neither list.
int SynGame_GetMonsterAssign(unsigned uid) {
  for (int i = 0; i < kSlotNum; ++i) {
    if (party()[i] == uid) return 0;
    if (standby()[i] == uid) return 1;
  }
  return 2;
}

// Walks the standby and moves on only past slots without a monster. With party {1, 0, 0, 0} and
// standby {5, 0, 7, 0} the party ends as {1, 5, 7, 0} and the standby is empty. The loop ends
// because each deletion brings a 0 in at the back. A uid without a monster stays in the standby.
void SynGame_MoveStandbyToParty() {
  int slot = 0;
  while (slot < kSlotNum) {
    const unsigned uid = standby()[slot];
    if (SynGame_GetMonsterInfo(uid) == nullptr) {
      ++slot;
      continue;
    }
    // A monster already in the party is not entered a second time; it just leaves the standby.
    if (!inList(party(), uid)) {
      for (int i = 0; i < kSlotNum; ++i) {
        if (party()[i] == 0) {
          party()[i] = uid;
          break;
        }
      }
    }
    // The next monster has moved into this slot.
    SynGame_DelStandby(slot);
  }
}

int SynGame_ExistStandbyLiving() {
  for (int i = 0; i < kSlotNum; ++i) {
    const MONSTER_INFO* m = slotMonster(standby(), i);
    // The first slot without a monster ends the search, so a living monster behind a gap is not
    // seen. The standby must be packed, which SynGame_FillStandby does.
    if (m == nullptr) return 0;
    if (m->prm.death == 0 && m->prm.hp > 0) return 1;
  }
  return 0;
}

int SynGame_RecoverMonster(unsigned uid) { return SynGame_RecoverMonster(SynGame_GetMonsterInfo(uid)); }

// Restores HP and MP to their maxima and clears the death mark. The maxima are not read from the
// record but worked out from features rebuilt on each call, with the equipment as one of the
// inputs. The field status is left alone and has its own function below.
int SynGame_RecoverMonster(MONSTER_INFO* monster) {
  if (monster == nullptr) return 0;
  FEAT feat = {};
  Feat_SetMasterFeature(monster->kind, monster->step, monster->couple_plus, &monster->optional_feat,
                        &monster->prm.equip_info, monster, &feat);
  monster->prm.hp = static_cast<int16_t>(MnsPrm_GetHpMax(&monster->prm, &feat));
  monster->prm.mp = static_cast<int16_t>(MnsPrm_GetMpMax(&monster->prm, &feat));
  monster->prm.death = 0;
  return 1;
}

int SynGame_ClearFldStatusMonster(MONSTER_INFO* monster) {
  if (monster == nullptr) return 0;
  monster->prm.field_status = 0;
  return 1;
}

// Clears only the equipment block; current HP and MP are not recalculated.
void SynGame_RemoveEquip(MONSTER_INFO* monster) {
  if (monster != nullptr) std::memset(&monster->prm.equip_info, 0, sizeof(monster->prm.equip_info));
}

void SynGame_RecoverMonsterKeep() {
  for (int i = 0; i < SAVEDATA::kMonsterCount; ++i) {
    MONSTER_INFO* m = SynGame_GetMonsterInfoByArrayIndex(i);
    // A used record has a uid other than 0, so empty list slots cannot match it here.
    if (m == nullptr || inList(party(), m->uid) || inList(standby(), m->uid)) continue;
    SynGame_RecoverMonster(m);
    SynGame_ClearFldStatusMonster(m);
  }
}

void SynGame_RemoveEquipAllKeep() {
  for (int i = 0; i < SAVEDATA::kMonsterCount; ++i) {
    MONSTER_INFO* m = SynGame_GetMonsterInfoByArrayIndex(i);
    if (m == nullptr || inList(party(), m->uid) || inList(standby(), m->uid)) continue;
    SynGame_RemoveEquip(m);
  }
}

PARTYSET_RECORD* SynGame_GetPartySetRecord(unsigned char n) {
  return n < kPartySetNum ? &SynGame_GetGameData()->partyset_record[n] : nullptr;
}

// Copies the whole record into set 0-9; a higher number or a null record changes nothing.
void SynGame_SetPartySetRecord(unsigned char n, PARTYSET_RECORD* record) {
  if (n < kPartySetNum && record != nullptr) SynGame_GetGameData()->partyset_record[n] = *record;
}
