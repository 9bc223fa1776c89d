/*
 * Manages the equipment array of the game record, where a nonzero uid marks a record as used.
 * Adding and deleting sort the array again, which moves records, so callers should hold on to uids
 * and not to pointers or positions. A monster wears a piece through a copy of its record, and the
 * uid in that copy is the link back to the stock. Questions about who wears a piece are therefore
 * answered by scanning monsters, not the stock.
 */
#include "GameData/SynGameEquip.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "GameData/Item.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Math/Random.h"

namespace {

constexpr int kEquipCategory = 7;
constexpr int kEquipGuideBit = 9;
// The counter wraps before 0xFFFFFFFF, so neither it nor 0 is ever given out.
constexpr uint32_t kLastEquipUid = 0xFFFFFFFEu;

EQUIP_INFO* begin() { return SynGame_GetGameData()->equip; }
EQUIP_INFO* end() { return std::end(SynGame_GetGameData()->equip); }

// Testing a first makes two free records equivalent, which std::sort needs from its ordering. Uids
// 5, 0, 3 come out as 3, 5, 0.
bool usedFirstByUid(const EQUIP_INFO& a, const EQUIP_INFO& b) {
  if (a.uid == 0) return false;
  return b.uid == 0 || a.uid < b.uid;
}

// The counter is part of the game record, and a counter of 0 hands out 1 first. A deleted piece's
// uid is not handed out again before the counter wraps.
uint32_t nextUid() {
  uint32_t& counter = SynGame_GetGameData()->system.equip_uid_cnt;
  counter = counter >= kLastEquipUid ? 1 : counter + 1;
  return counter;
}

// The test for 0 is needed because free records carry uid 0 and would otherwise be found as a
// piece.
EQUIP_INFO* findUsed(unsigned uid) {
  if (uid == 0) return nullptr;
  for (EQUIP_INFO* e = begin(); e != end(); ++e) {
    if (e->uid == uid) return e;
  }
  return nullptr;
}

bool wears(const MONSTER_INFO* m, unsigned equipUid) { return m != nullptr && m->prm.equip_info.uid == equipUid; }

// The uid is tested as well because a bare monster has a zeroed record, which would otherwise
// count as wearing item 0.
bool wearsItem(const MONSTER_INFO* m, int item) {
  return m != nullptr && m->prm.equip_info.uid != 0 && m->prm.equip_info.item_id == item;
}

// Goes through the kept monsters by array index and skips null ones through wears. Uid 0 is turned
// away first, as it would match a monster wearing nothing.
MONSTER_INFO* firstWearer(unsigned equipUid) {
  if (equipUid == 0) return nullptr;
  for (int i = 0; i < SAVEDATA::kMonsterCount; ++i) {
    MONSTER_INFO* m = SynGame_GetMonsterInfoByArrayIndex(i);
    if (wears(m, equipUid)) return m;
  }
  return nullptr;
}

}  // namespace

unsigned SynGame_AddEquip(int item, int grade, bool /*fromMenu*/) {
  EQUIP_INFO* e = std::find_if(begin(), end(), [](const EQUIP_INFO& x) { return x.uid == 0; });
  if (e == end()) return 0;
  std::memset(e, 0, sizeof(*e));
  e->grade = static_cast<uint8_t>(grade);
  e->item_id = static_cast<uint16_t>(item);
  // The uid is held in a local because the sort below moves records, after which e may point at a
  // different piece.
  const uint32_t uid = nextUid();
  e->uid = uid;
  SynGame_SortEquip();
  SynGame_SetNewItemRecord(item);
  SynGame_SetGuideBitFlg(kEquipGuideBit, 1);
  return uid;
}

unsigned SynGame_AddEquipRandGrade(int item) { return SynGame_AddEquip(item, SynGame_GetEquipGradeRand(), false); }

int SynGame_GetEquipGradeRand() {
  // The limits are cumulative: 0 to 19 gives grade 0, 20 to 89 grade 1, 90 to 98 grade 2, and 99
  // grade 3.
  const int r = Vop::Random::RandInt(100);
  if (r < 20) return 0;
  if (r < 90) return 1;
  if (r < 99) return 2;
  return 3;
}

void SynGame_SortEquip() { std::sort(begin(), end(), usedFirstByUid); }

bool SynGame_DelEquip(unsigned uid) {
  EQUIP_INFO* e = findUsed(uid);
  if (e == nullptr) return false;
  // Clearing the uid is enough to free the record, as SynGame_AddEquip wipes the rest on reuse. A
  // copy on a monster is untouched; SynGame_RemoveEquip takes that off.
  e->uid = 0;
  SynGame_SortEquip();
  return true;
}

bool SynGame_IsEquip(int item) { return Item_GetCategory0(item) == kEquipCategory; }

bool SynGame_IsEquipMax() { return SynGame_GetEquipNum() >= static_cast<int>(std::size(SynGame_GetGameData()->equip)); }

int SynGame_GetEquipNum() {
  return static_cast<int>(std::count_if(begin(), end(), [](const EQUIP_INFO& e) { return e.uid != 0; }));
}

int SynGame_GetEquipNum(int item) {
  if (!SynGame_IsEquip(item)) return 0;
  return static_cast<int>(
      std::count_if(begin(), end(), [item](const EQUIP_INFO& e) { return e.uid != 0 && e.item_id == item; }));
}

// Looks only at the four party and four standby slots, whereas SynGame_GetEquipWeapon asks about
// all kept monsters.
int SynGame_GetEquipedWeaponNum(int item) {
  int n = 0;
  for (int slot = 0; slot < 4; ++slot) {
    if (wearsItem(SynGame_GetPartyMonsterInfo(slot), item)) ++n;
    if (wearsItem(SynGame_GetStandbyMonsterInfo(slot), item)) ++n;
  }
  return n;
}

int SynGame_GetEquipWeapon(int equipUid) { return firstWearer(static_cast<unsigned>(equipUid)) != nullptr ? 1 : 0; }

// Unlike findUsed, this has no test for uid 0, so a free record can be returned; with a full stock
// uid 0 gives null.
EQUIP_INFO* SynGame_GetEquipInfo(unsigned uid) {
  for (EQUIP_INFO* e = begin(); e != end(); ++e) {
    if (e->uid == uid) return e;
  }
  return nullptr;
}

EQUIP_INFO* SynGame_GetEquipInfoIndex(int n) {
  // The unsigned cast turns a negative n into a huge number, so one test refuses both ends.
  if (static_cast<unsigned>(n) >= std::size(SynGame_GetGameData()->equip)) return nullptr;
  int seen = 0;
  for (EQUIP_INFO* e = begin(); e != end(); ++e) {
    // seen advances only on used records, so n counts pieces and not array places.
    if (e->uid != 0 && seen++ == n) return e;
  }
  return nullptr;
}

EQUIP_INFO* SynGame_GetAllEquipInfo() { return begin(); }

int SynGame_GetEquipItemId(unsigned uid) {
  const EQUIP_INFO* e = findUsed(uid);
  return e != nullptr ? e->item_id : 0;
}

int SynGame_GetEquipGrade(unsigned uid) {
  const EQUIP_INFO* e = findUsed(uid);
  return e != nullptr ? e->grade : 0;
}

int SynGame_GetEquipEffectNum(unsigned uid) {
  const EQUIP_INFO* e = findUsed(uid);
  if (e == nullptr) return 0;
  return static_cast<int>(std::count_if(std::begin(e->effect), std::end(e->effect), [](uint8_t x) { return x != 0; }));
}

bool SynGame_GetGradeEquipExist(int item, signed char grade) {
  return std::any_of(begin(), end(), [item, grade](const EQUIP_INFO& e) {
    // The cast mirrors how SynGame_AddEquip stores the grade, so both sides compare as unsigned
    // bytes.
    return e.uid != 0 && e.item_id == item && e.grade == static_cast<uint8_t>(grade);
  });
}

bool SynGame_GetHaveGradeEquipExist() {
  return std::any_of(begin(), end(), [](const EQUIP_INFO& e) { return e.uid != 0 && e.grade != 0; });
}

unsigned SynGame_GetEquipUsed(unsigned equipUid) {
  const MONSTER_INFO* m = firstWearer(equipUid);
  return m != nullptr ? m->uid : 0;
}

void SynGame_SetEquip(unsigned monsterUid, unsigned equipUid) {
  MONSTER_INFO* m = SynGame_GetMonsterInfo(monsterUid);
  const EQUIP_INFO* e = findUsed(equipUid);
  if (m == nullptr || e == nullptr) return;
  // The copy includes the uid, by which firstWearer later finds the monster. Later changes to the
  // stock record do not reach this copy.
  m->prm.equip_info = *e;
}

unsigned SynGame_RemoveEquip(unsigned equipUid) {
  MONSTER_INFO* m = firstWearer(equipUid);
  if (m == nullptr) return 0;
  // Zeroing the whole copy clears uid and item id together, leaving the monster bare for wears and
  // wearsItem.
  std::memset(&m->prm.equip_info, 0, sizeof(m->prm.equip_info));
  return m->uid;
}

// Works on the caller's record and does not enter it in the stock. Without giveUid the uid stays
// 0, which the stock functions read as free; with it the shared counter advances. When given,
// effects must hold as many bytes as the record's effect field.
void SynGame_InitEquip(EQUIP_INFO* equip, unsigned item, int grade, const unsigned char* effects, bool giveUid) {
  if (equip == nullptr) return;
  std::memset(equip, 0, sizeof(*equip));
  equip->item_id = static_cast<uint16_t>(item);
  equip->grade = static_cast<uint8_t>(grade);
  if (effects != nullptr) std::memcpy(equip->effect, effects, sizeof(equip->effect));
  if (giveUid) equip->uid = nextUid();
}
