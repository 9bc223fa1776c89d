/*
 * Keeps the player's gold, the item counts and the record of newly gained items. Equipment is
 * passed to the equipment stock, where each piece is its own record; other items are one count per
 * id. Both kinds reach recordNewItem, directly from SynGame_AddItem or from SynGame_AddEquip
 * through SynGame_SetNewItemRecord. It enters an item in one of two newest-first lists, one for
 * equipment and one for the rest, and sets a bit that stops a second entry.
 */
#include "GameData/SynGameItem.h"

#include <cstdint>

#include "GameData/BitWords.h"
#include "GameData/Item.h"
#include "GameData/ParamFile.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameEquip.h"

namespace {

constexpr int kGoldMax = 999999;
constexpr int kEquipCategory = 7;
constexpr int kRankingPlaces = 10;
// The distance between the two lists in bytes: only the first ten of each twelve are used, and the
// equipment list begins at byte 12.
constexpr int kRankingListSize = 12;
// Bytes of the item row that the row record does not name.
constexpr int kRowSellFlag = 38;
constexpr int kRowStackLimit = 40;

PLAYER_INFO& player() { return SynGame_GetGameData()->player; }

bool validItem(int item) { return static_cast<unsigned>(item) < static_cast<unsigned>(kItemIdNum); }

bool isEquipItem(int item) { return Item_GetCategory0(item) == kEquipCategory; }

const unsigned char* rowBytes(int item) { return reinterpret_cast<const unsigned char*>(Item_GetItemInfo(item)); }

// Takes 64 bits so that a balance plus a large delta is still exact when it is compared with the
// limits.
int clampGold(int64_t gold) {
  if (gold < 0) return 0;
  return gold > kGoldMax ? kGoldMax : static_cast<int>(gold);
}

uint8_t* rankingList(bool equipment) {
  return SynGame_GetGameData()->item_record.getNew + (equipment ? kRankingListSize : 0);
}

// Closes gaps in place, keeping the order, and answers the number of entries. n never passes i, so
// no unread entry is overwritten: 5, 0, 7 becomes 5, 7, 0 and answers 2.
int regulate(uint8_t* list) {
  int n = 0;
  for (int i = 0; i < kRankingPlaces; ++i) {
    if (list[i] != 0) list[n++] = list[i];
  }
  for (int i = n; i < kRankingPlaces; ++i) list[i] = 0;
  return n;
}

// Enters the item into its list and sets its bit, when its bit was still off.
int recordNewItem(int item) {
  if (!validItem(item)) return 0;
  uint32_t* newFg = SynGame_GetGameData()->item_record.newFg;
  const int before = BitWords::Get(newFg, static_cast<unsigned>(item));
  // The bit outlives the list entry, so an item pushed out of the list or removed from it does not
  // come back on the next gain.
  if (before == 0) {
    SynGame_AddItemRanking(item);
    BitWords::Set(newFg, static_cast<unsigned>(item), true);
  }
  return before;
}

}  // namespace

int SynGame_GetGold() { return player().gold; }

int SynGame_SetGold(int gold) {
  const int before = player().gold;
  player().gold = clampGold(gold);
  return before;
}

int SynGame_AddGold(int delta) {
  player().gold = clampGold(static_cast<int64_t>(player().gold) + delta);
  return player().gold;
}

int SynGame_HalfGold() {
  // Integer division drops the odd coin: 5 becomes 2.
  player().gold = clampGold(player().gold / 2);
  return player().gold;
}

int SynGame_AddItem(int item, short n) {
  if (!validItem(item)) return 0;
  if (isEquipItem(item)) {
    unsigned uid = 0;
    // For equipment the result is the uid of the last piece tried, not a count: 0 when n is 0 or
    // less, or when the stock was full by then.
    for (int i = 0; i < n; ++i) uid = SynGame_AddEquip(item, 0, false);
    return static_cast<int>(uid);
  }
  const int limit = ParamFile::U16(rowBytes(item) + kRowStackLimit);
  // A negative n takes items away, and the result stops at 0: 3 with n of -5 gives -2 and is
  // stored as 0. The field is signed but read as unsigned, so counts above 32767 do not turn
  // negative.
  int count = static_cast<uint16_t>(player().item[item]) + n;
  if (count > limit) count = limit;
  if (count < 0) count = 0;
  player().item[item] = static_cast<int16_t>(count);
  recordNewItem(item);
  return count;
}

int SynGame_GetItemNum(int item) {
  if (!validItem(item)) return 0;
  if (isEquipItem(item)) return SynGame_GetEquipNum(item);
  return static_cast<uint16_t>(player().item[item]);
}

int SynGame_GetFreeItemNum(int item) {
  if (!validItem(item)) return 0;
  // Subtracts only pieces worn in party and standby slots; one worn by another kept monster still
  // counts as free.
  if (isEquipItem(item)) return SynGame_GetEquipNum(item) - SynGame_GetEquipedWeaponNum(item);
  return static_cast<uint16_t>(player().item[item]);
}

int SynGame_GetItemHaveNum() { return SynGame_GetItemHaveNum_occasion(-1); }

int SynGame_GetItemHaveNum_occasion(signed char occ) {
  int n = 0;
  for (int item = 0; item < kItemIdNum; ++item) {
    // Only 0 and 1 choose a flag bit; another value, such as the -1 from SynGame_GetItemHaveNum,
    // counts items of any occasion. Testing occ first also avoids a shift by a negative number.
    // The result counts different items, not their quantities.
    if ((occ == 0 || occ == 1) && (Item_GetItemInfo(item)->item_flag & (1u << occ)) == 0) continue;
    if (SynGame_GetItemNum(item) != 0) ++n;
  }
  return n;
}

int SynGame_IsSellItem() {
  for (int item = 0; item < kItemIdNum; ++item) {
    if ((rowBytes(item)[kRowSellFlag] & 1u) != 0 && SynGame_GetItemNum(item) != 0) return 1;
  }
  return 0;
}

int SynGame_GetNewItemRecord(int item) {
  return validItem(item) ? BitWords::Get(SynGame_GetGameData()->item_record.newFg, static_cast<unsigned>(item)) : 0;
}

int SynGame_SetNewItemRecord(int item) { return recordNewItem(item); }

// Puts the item in front and moves the rest back, so a full list loses its last entry: adding 11
// to 1 through 10 leaves 11, 1 through 9. It does not look for an entry the item already has;
// recordNewItem calls it only while the item's bit is off.
int SynGame_AddItemRanking(int item) {
  uint8_t* list = rankingList(isEquipItem(item));
  // An entry is one byte: a larger number would name another item.
  if (item <= 0 || item > 0xFF) return regulate(list);
  uint8_t entries[kRankingPlaces] = {static_cast<uint8_t>(item)};
  int n = 1;
  for (int i = 0; i < kRankingPlaces - 1; ++i) {
    if (list[i] != 0) entries[n++] = list[i];
  }
  for (int i = 0; i < kRankingPlaces; ++i) list[i] = entries[i];
  return regulate(list);
}

// Takes out the first match and closes the gap, answering the entries left, or 0 when the item was
// not listed. The item's new bit stays set.
int SynGame_SubItemRanking(int item) {
  if (item <= 0) return 0;
  uint8_t* list = rankingList(isEquipItem(item));
  for (int i = 0; i < kRankingPlaces; ++i) {
    if (list[i] == item) {
      list[i] = 0;
      return regulate(list);
    }
  }
  return 0;
}

int SynGame_CheckItemRanking(int item) {
  const uint8_t* list = rankingList(isEquipItem(item));
  // Every place is looked at: a list from a save may hold a gap before the item.
  for (int i = 0; i < kRankingPlaces; ++i) {
    // Empty places hold 0, so item 0 must not be compared. The answer is the place, 0 being the
    // newest in a list without gaps, which is why not found is -1.
    if (item != 0 && list[i] == item) return i;
  }
  return -1;
}

int SynGame_RegulateItemRanking(unsigned char equipment) { return regulate(rankingList(equipment != 0)); }
