#pragma once

#include <cstddef>
#include <cstdint>

// The status tables: "BtlStsTbl.bin" (a row per status), "BtlStsCancelTbl.bin" and
// "BtlStsOccurTbl.bin" (a 96-bit row per status), "TaiseiDef.bin" (tolerance grades).
struct BTLSTSTBL {
  int8_t lv_min;
  int8_t lv_max;
  uint8_t turn_kind;
  uint8_t disp_order;
  uint16_t sts_flag;
  int16_t efc_plus;
  int8_t turn_base;
  uint8_t unused9;
  int8_t cond_group;
  uint8_t end_msg;
  int16_t efc_minus;
  int16_t msg_add;
};
static_assert(sizeof(BTLSTSTBL) == 16, "status row");
static_assert(offsetof(BTLSTSTBL, sts_flag) == 4, "status row");
static_assert(offsetof(BTLSTSTBL, efc_plus) == 6, "status row");
static_assert(offsetof(BTLSTSTBL, turn_base) == 8, "status row");
static_assert(offsetof(BTLSTSTBL, cond_group) == 10, "status row");
static_assert(offsetof(BTLSTSTBL, end_msg) == 11, "status row");
static_assert(offsetof(BTLSTSTBL, efc_minus) == 12, "status row");
static_assert(offsetof(BTLSTSTBL, msg_add) == 14, "status row");

constexpr uint32_t kBtlStsTblSize = 8 + 16 * 91;
constexpr uint32_t kBtlStsBitTblSize = 91 * 12;
constexpr uint32_t kTolerDefTblSize = 16 * 9;

// Each Read starts its polled read (1); each CheckReadEnd answers 1 once the read has ended.
// A table whose file is missing or short ends its wait but stays unloaded.
int BtlDat_ReadStatusTbl();
int BtlDat_CheckReadEndStatusTbl();
void BtlDat_ReleaseStatusTbl();
int BtlDat_ReadStsCancelTbl();
int BtlDat_CheckReadEndStsCancelTbl();
void BtlDat_ReleaseStsCancelTbl();
int BtlDat_ReadStsOccurTbl();
int BtlDat_CheckReadEndStsOccurTbl();
void BtlDat_ReleaseStsOccurTbl();
int BtlDat_ReadTolerDefTbl();
int BtlDat_CheckReadEndTolerDefTbl();
void BtlDat_ReleaseTolerDefTbl();
bool BtlDat_IsLoadedStsCancelTbl();
bool BtlDat_IsLoadedStsOccurTbl();
bool BtlDat_IsLoadedTolerDefTbl();
// Fills a table from bytes already at hand (tests and tools); false when they are refused.
bool BtlDat_SetStatusTbl(const void* bytes, uint32_t size);
bool BtlDat_SetStsCancelTbl(const void* bytes, uint32_t size);
bool BtlDat_SetStsOccurTbl(const void* bytes, uint32_t size);
bool BtlDat_SetTolerDefTbl(const void* bytes, uint32_t size);
// Forgets the loaded tables (tests start each case from none).
void BtlDat_ResetStatusTables();

namespace BtlStsTblDetail {
// The rows read in place and their count (0 without a table); the turn's trait checks ask for
// rows thousands of times, so the lookup is inline.
extern const BTLSTSTBL* gRows;
extern int gRowCount;
}  // namespace BtlStsTblDetail
// Null without a table or for an id outside the rows the table holds (at most 91).
inline const BTLSTSTBL* BtlDat_GetStatusInfo(int id) {
  return static_cast<unsigned>(id) < static_cast<unsigned>(BtlStsTblDetail::gRowCount) ? BtlStsTblDetail::gRows + id
                                                                                         : nullptr;
}
// 1 when adding s clears t; 0 when s or t is below 1 (or above 90).
int BtlDat_CheckCancelSts(int s, int t);
// 1 when s may be added while t is present; 1 when s or t is below 1 (or above 90).
int BtlDat_CheckOccurSts(int s, int t);
// Raise std::out_of_range for a type above 15 or a grade above 7.
int BtlDat_GetTolDef(int type, int grade);
int BtlDat_GetTolDefAnaDig(int type);
