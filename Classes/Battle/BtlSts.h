#pragma once

#include <cstddef>
#include <cstdint>

struct BTLMNS;

// The status block of a monster in battle: a level and a turn count per status id (0-90).
struct BTLSTS {
  int8_t level[92];
  int8_t turn[92];
};
static_assert(sizeof(BTLSTS) == 184, "status block");
static_assert(offsetof(BTLSTS, turn) == 92, "status block");

constexpr int kBtlStsNum = 91;
// A turn count that fixes a status for the battle: never counted down, never cancelled.
constexpr int kBtlStsTurnFixed = 254;

// Changes a level by delta and writes its turns (0: drawn); answers whether the level changed.
bool BtlSts_AddStatus(BTLMNS* mns, int id, int delta, int turns, bool extra);
bool BtlSts_ClrStatus(BTLMNS* mns, int id);
int BtlSts_ClrStatusAll(BTLMNS* mns);
// The turns a new status gets; draws once unless its base is 254 or 255.
int BtlSts_GetStsTurn(int id, bool extra);
// Condition code 0-21 of the monster plates, 255 for none.
int BtlSts_GetCondFromSts(int id, int level, int turns);
// Slot 0-7 of the looping status effect, 255 for none.
int BtlSts_GetEfcFromSts(int id, int level);
bool BtlSts_IsAbsentStatus(const BTLSTS* sts);
bool BtlSts_IsRetryActStatus(const BTLSTS* sts);
bool BtlSts_IsActionStatus(const BTLSTS* sts);
// The song to replay (295-300), 0xFFFF for none.
uint16_t BtlSts_GetReplayAct(const BTLSTS* sts);
void BtlSts_ClearReplayActStatus(BTLMNS* mns);
// Whether a whole-cure effect acts on the status as it stands on the monster.
bool BtlSts_IsInflStatus(const BTLSTS* sts, int id);
