#pragma once

#include <cstddef>
#include <cstdint>

namespace Serialize {
class Processor;
}

struct BTLMNS;

// The item the tamer chose this turn; also sent to the peer of an online duel.
struct BTLITEM_INFO {
  uint16_t item;
  uint8_t side;
  uint8_t slot;

  void process(Serialize::Processor& p);
};
static_assert(sizeof(BTLITEM_INFO) == 4, "BTLITEM_INFO");
static_assert(offsetof(BTLITEM_INFO, side) == 2, "BTLITEM_INFO.side");
const BTLITEM_INFO& BtlItem_GetInfo();
void BtlItem_SetInfo(const BTLITEM_INFO& info);

// What the battle's items do to a monster: recovery, the statuses they act on, revival and
// the kind of number shown. The item sequence itself runs through BtlItem_Init/BtlItem_Main.

// Room a status list needs: every status id.
constexpr int kBtlItemInflStatusMax = 92;

// Applies an HP (effect kind 1) or MP (2) recovery item; answers the gain, -1 for other kinds.
int BtlItem_UseRecoverItem(BTLMNS* monster, int item);
// Writes the statuses the item acts on into list (at most room of them); answers how many.
int BtlItem_GetInflStatus(const BTLMNS* monster, int item, uint8_t* list, int room);
// The kind of recovery or damage number the item shows.
uint8_t BtlItem_GetInflParam(int item);
// Revives the monster (all four of the side for an item of range 1); answers how many were
// handled.
int BtlItem_ReviveMonster(BTLMNS* monster, int item, int side);

// --- the item action: the tamer throws the chosen item and its effect state applies it ---
void BtlItem_InitStaticVariable();
// The menus' choice: item row, side (0 allies, 1 enemies), slot (4 the whole side).
void BtlItem_SetItem(uint16_t item, uint8_t side, uint8_t slot);
uint16_t BtlItem_GetItemNo();
bool BtlItem_CheckActItem();
// Zeroes the choice; with the flag the menus also drop the item icon.
void BtlItem_CleanData(bool flag);
void BtlItem_Init();
// 1 on the frame the action ends.
int BtlItem_Main();
// The awake heal of a revived monster, one frame a call; non-zero when done.
int BtlAwakeHeal(BTLMNS* monster);
