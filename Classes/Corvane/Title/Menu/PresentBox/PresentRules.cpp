/*
 * Holds the rules by which presents enter and leave the box. mergePresents puts downloads into
 * slots and collects the ids to report, and receiveAll later moves the slots' contents into the
 * player's outfits, items or equipment. Both treat item_id 0 as the mark of an empty slot and ask
 * isOutfit first, since outfits are kept as flags and not as counts.
 */
#include "Corvane/Title/Menu/PresentBox/PresentRules.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "GameData/Item.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"

namespace Corvane::Title::Menu::Presents {

namespace {

constexpr int kEquipmentCategory = 7;
constexpr std::size_t kStorableAt = 34;  // byte of the item row: may arrive as a present
constexpr int kEquipLimit = 99;          // more than this many pieces: the stock is full

// Texts compared as the window shows them: up to the first NUL, never past the field.
template <std::size_t N>
bool sameText(const char (&a)[N], const char (&b)[N]) {
  const std::size_t la = strnlen(a, N);
  return la == strnlen(b, N) && std::memcmp(a, b, la) == 0;
}

// The count is left out on purpose of the merge: presents that differ only in num are added
// together.
bool samePresent(const NetworkPresent& a, const NetworkPresent& b) {
  return a.item_id == b.item_id && sameText(a.message_header, b.message_header) &&
         sameText(a.message_body, b.message_body);
}

bool isOutfit(uint32_t item) {
  // The range is tested before the cast, as a larger id would turn negative as an int.
  return item <= static_cast<uint32_t>(INT32_MAX) && SynGame_GetClothesIdFromItemId(static_cast<int>(item)) >= 0;
}

bool inItemTable(uint32_t item) {
  // An item outside the table reads as the one empty row.
  return item < static_cast<uint32_t>(kItemIdNum) && Item_GetItemInfo(static_cast<int>(item)) != Item_GetItemInfo(-1);
}


void store(NetworkPresent& slot, const NetworkPresent& present) {
  slot = present;
  // The window reads them as NUL-terminated texts.
  slot.message_header[sizeof slot.message_header - 1] = '\0';
  slot.message_body[sizeof slot.message_body - 1] = '\0';
}

// The texts stay behind; item_id 0 alone makes the slot free, and store() overwrites the whole
// slot later.
void empty(NetworkPresent& slot) {
  slot.item_id = 0;
  slot.num = 0;
}

}  // namespace

std::vector<std::string> mergePresents(Box& box, const std::vector<Download>& downloads) {
  std::vector<std::string> received;
  for (const Download& d : downloads) {
    const NetworkPresent& p = d.present;
    // Read as signed, so a count of 0x80000000 or more is refused like zero.
    if (p.item_id == 0 || static_cast<int32_t>(p.num) <= 0) continue;
    if (!isOutfit(p.item_id) && !inItemTable(p.item_id)) continue;
    NetworkPresent* match = nullptr;
    NetworkPresent* lastEmpty = nullptr;
    // A match ends the search and wins over an empty slot. Without one the scan runs to the end,
    // which leaves the last empty slot in lastEmpty.
    for (NetworkPresent& slot : box.presents) {
      if (slot.item_id == 0) {
        lastEmpty = &slot;
      } else if (samePresent(slot, p)) {
        match = &slot;
        break;
      }
    }
    const bool outfit = isOutfit(p.item_id);
    if (match != nullptr) {
      // A second copy of an outfit adds nothing to its slot, but its id is still reported.
      if (!outfit) {
        // Summed in 64 bits so it cannot wrap before the cap: 990 held and 20 new make 1010,
        // stored as 999.
        const uint64_t sum = uint64_t{match->num} + std::min(p.num, kMaxCount);
        match->num = static_cast<uint32_t>(std::min<uint64_t>(sum, kMaxCount));
      }
    } else if (lastEmpty == nullptr) {
      continue;  // no room: it stays on the service
    } else if (outfit) {
      if (SynGame_IsClothesFlg(SynGame_GetClothesIdFromItemId(static_cast<int>(p.item_id))) == 0) {
        store(*lastEmpty, p);
        lastEmpty->num = 1;
      }
    } else if (reinterpret_cast<const uint8_t*>(Item_GetItemInfo(static_cast<int>(p.item_id)))[kStorableAt] != 0) {
      store(*lastEmpty, p);
    }
    received.push_back(d.id);
  }
  return received;
}

int rowType(const NetworkPresent& present) { return present.num > 998 ? 3 : 2; }

bool receiveAll(Box& box) {
  bool equipFull = false;
  for (NetworkPresent& slot : box.presents) {
    if (slot.item_id == 0) continue;
    const int item = static_cast<int>(slot.item_id);
    if (isOutfit(slot.item_id)) {
      SynGame_SetClothesFlg(SynGame_GetClothesIdFromItemId(item));
      empty(slot);
    } else if (Item_GetCategory0(item) != kEquipmentCategory) {
      // With a limit of 99, 95 held and 10 in the slot, room is 4, so 4 are added and 6 stay. The
      // max keeps a stock already above its limit from giving negative room.
      const int room = std::max(0, static_cast<int>(Item_GetItemInfo(item)->stack_limit) - SynGame_GetItemNum(item));
      const uint32_t add = std::min<uint32_t>(slot.num, static_cast<uint32_t>(room));
      for (uint32_t left = add; left > 0;) {
        // SynGame_AddItem is given a short, so a larger amount goes in parts: 40000 would be 32767
        // and then 7233.
        const uint32_t part = std::min<uint32_t>(left, INT16_MAX);
        SynGame_AddItem(item, static_cast<short>(part));
        left -= part;
      }
      slot.num -= add;
      if (slot.num == 0) empty(slot);
    } else {
      while (slot.num > 0) {
        // Tested before each piece: a stock of 99 still takes one, a stock of 100 does not. Only
        // this slot's loop ends, so later slots with outfits or items are still received.
        if (SynGame_GetEquipNum() > kEquipLimit) {
          equipFull = true;
          break;
        }
        SynGame_AddEquip(item, 3, false);
        --slot.num;
      }
      if (slot.num == 0) empty(slot);
    }
  }
  return equipFull;
}

}  // namespace Corvane::Title::Menu::Presents
