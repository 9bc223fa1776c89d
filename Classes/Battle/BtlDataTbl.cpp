/*
 * Loads the battle's resident tables strictly one after the other, driven by repeated calls to
 * Btl_ReadDataTblSync until it returns 1. The order is that of kTables, and g_step remembers the
 * position between calls. Btl_ReleaseDataTbl releases every table and rewinds the loader.
 */
#include "Battle/BtlDataTbl.h"

#include "Battle/BtlAI.h"
#include "Battle/BtlDat.h"
#include "Battle/BtlPrm.h"
#include "Battle/BtlStsTbl.h"
#include "GameData/PersonalityDef.h"

namespace {

// One table's reader functions in a common shape; asInt and done adapt those that return bool or a
// result nobody needs.
struct Table {
  int (*start)();
  int (*finished)();
  void (*release)();
};

template <bool (*F)()>
int asInt() {
  return F() ? 1 : 0;
}

template <int (*F)()>
void done() {
  F();
}

const Table kTables[] = {
    {asInt<BtlDat_ReadSkillPointTbl>, asInt<BtlDat_CheckReadEndSkillPointTbl>, BtlDat_ReleaseSkillPointTbl},
    {BtlDat_ReadStatusTbl, BtlDat_CheckReadEndStatusTbl, BtlDat_ReleaseStatusTbl},
    {BtlDat_ReadTolerDefTbl, BtlDat_CheckReadEndTolerDefTbl, BtlDat_ReleaseTolerDefTbl},
    {BtlAIDat_ReadAIBaseTbl, BtlAIDat_CheckReadEndAIBaseTbl, done<BtlAIDat_ReleaseAIBaseTbl>},
    {BtlAIDat_ReadAIActionTbl, BtlAIDat_CheckReadEndAIActionTbl, done<BtlAIDat_ReleaseAIActionTbl>},
    {BtlAIDat_ReadAIActConditionTbl, BtlAIDat_CheckReadEndAIActConditionTbl, done<BtlAIDat_ReleaseAIActConditionTbl>},
    {BtlAIDat_ReadAITargetTbl, BtlAIDat_CheckReadEndAITargetTbl, done<BtlAIDat_ReleaseAITargetTbl>},
    {BtlAIDat_ReadAITgtConditionTbl, BtlAIDat_CheckReadEndAITgtConditionTbl, done<BtlAIDat_ReleaseAITgtConditionTbl>},
    {BtlAIDat_ReadAIChangeTbl, BtlAIDat_CheckReadEndAIChangeTbl, done<BtlAIDat_ReleaseAIChangeTbl>},
    {BtlDat_ReadStsCancelTbl, BtlDat_CheckReadEndStsCancelTbl, BtlDat_ReleaseStsCancelTbl},
    {BtlDat_ReadStsOccurTbl, BtlDat_CheckReadEndStsOccurTbl, BtlDat_ReleaseStsOccurTbl},
    {asInt<BtlPrm_ReadAbilityTbl>, asInt<BtlPrm_CheckReadEndAbilityTbl>, BtlPrm_ReleaseAbilityTbl},
    {asInt<BtlDat_ReadPersonalityDefTbl>, asInt<BtlDat_CheckReadEndPersonalityDefTbl>, BtlDat_ReleasePersonalityerDefTbl},
};
constexpr int kTableNum = static_cast<int>(sizeof(kTables) / sizeof(kTables[0]));
static_assert(kTableNum == 13, "the battle's resident tables");

// Even steps start table step / 2 and poll it at once, odd steps poll. Every read ends, a
// missing file too (its table stays unloaded), so the loader never waits for ever.
int g_step = 0;

}  // namespace

int Btl_ReadDataTblSync() {
  if (g_step >= kTableNum * 2) {
    g_step = 0;
    return 1;
  }
  const Table& t = kTables[g_step / 2];
  if (g_step % 2 == 0) {
    // The start result is ignored; only finished decides when to move on.
    t.start();
    ++g_step;
  }
  // A read that ends at once takes g_step from 0 through 1 to 2 in a single call. Otherwise it
  // stays at 1 and later calls only poll.
  if (t.finished() != 0) ++g_step;
  // The last table's end is reported in the same call, and the rewind makes a further call start
  // again with the first table.
  if (g_step >= kTableNum * 2) {
    g_step = 0;
    return 1;
  }
  return -1;
}

void Btl_ReleaseDataTbl() {
  for (const Table& t : kTables) t.release();
  g_step = 0;
}
