#pragma once

#include <cstddef>
#include <cstdint>

// The six AI tables, read whole into fixed buffers at start-up and looked up with bound tests.

// A row of "AIBaseTbl.bin": base scores by tactics (use mark not 1, then use mark 1) and the
// action-class flag byte.
struct AI_BASE_INFO {
  uint8_t score[4];
  uint8_t score_use[4];
  uint8_t flag;
};
static_assert(sizeof(AI_BASE_INFO) == 9, "AI_BASE_INFO");

// A condition row of "AIActionTbl.bin" and "AIChangeTbl.bin"; -128 excludes the action.
struct AI_ACTION_FIX {
  uint16_t cond_no;
  int8_t val_true;
  int8_t val_false;
};
static_assert(sizeof(AI_ACTION_FIX) == 4, "AI_ACTION_FIX");

constexpr uint32_t kAIBaseTblSize = 4608;
constexpr uint32_t kAIActionTblSize = 28048;
constexpr uint32_t kAIActConditionTblSize = 512;
constexpr uint32_t kAITargetTblSize = 8192;
constexpr uint32_t kAITgtConditionTblSize = 4096;
constexpr uint32_t kAIChangeTblSize = 124;
constexpr int kAIActNum = 512;
constexpr int kAIActionFixNum = 6500;
constexpr int kAIChangeFixNum = 30;

int BtlAIDat_ReadAIBaseTbl();
int BtlAIDat_ReadAIActionTbl();
int BtlAIDat_ReadAIActConditionTbl();
int BtlAIDat_ReadAITargetTbl();
int BtlAIDat_ReadAITgtConditionTbl();
int BtlAIDat_ReadAIChangeTbl();
// 1 once the read has ended; a missing or short file ends it too and leaves the table
// unloaded (see BtlAIDat_IsLoaded), so the loader never waits for ever.
int BtlAIDat_CheckReadEndAIBaseTbl();
int BtlAIDat_CheckReadEndAIActionTbl();
int BtlAIDat_CheckReadEndAIActConditionTbl();
int BtlAIDat_CheckReadEndAITargetTbl();
int BtlAIDat_CheckReadEndAITgtConditionTbl();
int BtlAIDat_CheckReadEndAIChangeTbl();
int BtlAIDat_ReleaseAIBaseTbl();
int BtlAIDat_ReleaseAIActionTbl();
int BtlAIDat_ReleaseAIActConditionTbl();
int BtlAIDat_ReleaseAITargetTbl();
int BtlAIDat_ReleaseAITgtConditionTbl();
int BtlAIDat_ReleaseAIChangeTbl();

// Tables in read order: 0 base, 1 action, 2 action condition, 3 target, 4 target condition,
// 5 change. For the start-up report, tests and fuzzing.
constexpr int kAITblNum = 6;
bool BtlAIDat_IsLoaded(int table);
const char* BtlAIDat_GetTableName(int table);
uint32_t BtlAIDat_GetTableSize(int table);
// Fills a table from bytes (refused unless at least its size); Reset forgets all six.
bool BtlAIDat_SetTable(int table, const void* bytes, uint32_t size);
void BtlAIDat_ResetTables();

// Bounds are unsigned: a negative index is out of range. Out of range throws
// std::out_of_range("array::at"), except GetAIActionIndex, which answers false.
const AI_BASE_INFO* BtlAIDat_GetAIBaseInfo(int act);
bool BtlAIDat_GetAIActionIndex(int act, int* first, int* last);
const AI_ACTION_FIX* BtlAIDat_GetAIActionFix(int row);
int BtlAIDat_GetAIActConditionAttr(int cond, uint8_t mask);
int BtlAIDat_GetAITargetFunc(int side, int level, int act);
// The same without raising: false, *no untouched, where the lookup above raises.
bool BtlAIDat_TryGetAITargetFunc(int side, int level, int act, int* no);
int BtlAIDat_CheckAITgtConditionAttr(int row, int bit);
bool BtlAIDat_GetAIChangeIndex(int* first, int* last);
const AI_ACTION_FIX* BtlAIDat_GetAIChangeFix(int row);
