#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Battle/BtlAI.h"
#include "Battle/BtlItem.h"
#include "GameData/PlayerRecords.h"
#include "GameData/ProfileData.h"

namespace Serialize {
class Processor;
}

// The players of a linked or online battle and the command exchange of an online duel, as the
// battle engine keeps them.
namespace Communication {

struct PLAYER_DATA {
  bool in_use;
  uint8_t player_no;
  bool init_flag;
  int8_t player_text[52];
  PROFILE_ENTRY profile;
  WIRELESS_INFO wireless;

  void process(Serialize::Processor& p);
};
static_assert(sizeof(PLAYER_DATA) == 2184, "PLAYER_DATA");
static_assert(offsetof(PLAYER_DATA, player_text) == 3, "PLAYER_DATA.player_text");
static_assert(offsetof(PLAYER_DATA, profile) == 56, "PLAYER_DATA.profile");
static_assert(offsetof(PLAYER_DATA, wireless) == 2176, "PLAYER_DATA.wireless");

// One side's command of one turn, as it travels to the peer.
struct BTL_TRANSCMD {
  uint32_t command_kind;  // 2 orders, 4 give up, 5 member change; 0 none
  uint8_t slot_tactics[4];
  BTLAI_ACT slot_actions[4];
  uint32_t party_uids[4];
  uint32_t standby_uids[4];
  BTLITEM_INFO item_choice;
  int32_t scout_party;

  void process(Serialize::Processor& p);
};
static_assert(sizeof(BTL_TRANSCMD) == 72, "BTL_TRANSCMD");
static_assert(offsetof(BTL_TRANSCMD, slot_tactics) == 4, "BTL_TRANSCMD.slot_tactics");
static_assert(offsetof(BTL_TRANSCMD, slot_actions) == 8, "BTL_TRANSCMD.slot_actions");
static_assert(offsetof(BTL_TRANSCMD, party_uids) == 32, "BTL_TRANSCMD.party_uids");
static_assert(offsetof(BTL_TRANSCMD, standby_uids) == 48, "BTL_TRANSCMD.standby_uids");
static_assert(offsetof(BTL_TRANSCMD, item_choice) == 64, "BTL_TRANSCMD.item_choice");
static_assert(offsetof(BTL_TRANSCMD, scout_party) == 68, "BTL_TRANSCMD.scout_party");

constexpr int kPlayerDataNum = 8;
constexpr std::size_t kTransCmdSize = 72;

// The record's wire form (72 bytes).
std::vector<uint8_t> SerializeTransCmd(const BTL_TRANSCMD& record);
// False, and the record untouched, unless the bytes are exactly one record.
bool DeserializeTransCmd(const uint8_t* bytes, std::size_t size, BTL_TRANSCMD& record);

// Slot 0-7 (slot 0 this side, slot 1 the opponent); null for any other slot.
PLAYER_DATA* GetPlayerData(int slot);
PLAYER_DATA* GetPlayerDataByPlayerNo(int n);
// The first slot not in use; null when all eight are.
PLAYER_DATA* GetDisablePlayerData();
void ResetPlayerData();

// Makes the battle command exchange of linked and online battles (a new one replaces any
// earlier one); Finalize ends it.
void Initialize();
void Finalize();
// True while the battle command exchange exists.
bool IsInitialize();

// Clears the sent flag, both command slots, the opponent-is-AI flag and the time-out count;
// BattleAllClear also resets the player slots.
void BattleInit();
void BattleAllClear();
bool IsEnemyIsNpc();
// Final for the battle: the opponent's side is played by the AI from now on.
void SetEnemyNpc();
bool IsCommandSended();
void CommandSend(bool sent);
// One more command-input time-out of this side (online duels only).
void BattleCmdTimeOut();
void BattleCmdTimeOutReset();
// True from the second time-out on.
bool BattleCmdTimeOutLimitation();
int CheckError();
int UpdateConnection();
void UpdateConnectionAllFrame();

// Builds this side's command of the turn into the record and into slot 0.
void WlessSub_CreateCommand(BTL_TRANSCMD& record);
void BtlSubMenu_CreateWlessCmdData();
void BtlSubMenu_SetWlessCmdData();
void WlessSub_DataSet(BTL_TRANSCMD& record, int n);
// Slot 0 this side's command, slot 1 the peer's last one; another slot is ignored.
void CommandCopy(const BTL_TRANSCMD& record, int slot);
// Null outside slots 0 and 1.
BTL_TRANSCMD* BtlSubMenu_GetTransCmnData(int slot);
int BtlSubMenu_GetWlessCmdKind(int slot);
void BtlSubMenu_SetWlessCleanCmdData();
// One wait step for the peer's command; true when the turn may go on. The peer's record is
// checked before anything of it is applied to the enemy side.
bool BtlSubMenu_CheckCmdWait();
// Makes a received record one this side could have sent (see the .cpp); false when anything
// had to be mended.
bool ValidatePeerCommand(BTL_TRANSCMD& record);

}  // namespace Communication
