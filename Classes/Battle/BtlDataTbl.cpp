#include "Battle/BtlDataTbl.h"

#include "Battle/BtlDat.h"
#include "GameData/PersonalityDef.h"

namespace {

struct Table {
  bool (*start)();
  bool (*finished)();
};

const Table kTables[] = {
    {BtlDat_ReadSkillPointTbl, BtlDat_CheckReadEndSkillPointTbl},
    {BtlDat_ReadPersonalityDefTbl, BtlDat_CheckReadEndPersonalityDefTbl},
};
constexpr int kTableNum = static_cast<int>(sizeof(kTables) / sizeof(kTables[0]));

// Even steps start table step / 2, odd steps wait for it.
int g_step = 0;
// A read that never reports its end must not hold the start-up for ever.
int g_waits = 0;
constexpr int kMaxWaits = 600;

}  // namespace

int Btl_ReadDataTblSync() {
  if (g_step >= kTableNum * 2) return 1;
  const Table& t = kTables[g_step / 2];
  if (g_step % 2 == 0) {
    t.start();
    g_waits = 0;
    ++g_step;
    return -1;
  }
  if (t.finished() || ++g_waits >= kMaxWaits) ++g_step;
  return g_step >= kTableNum * 2 ? 1 : -1;
}

void Btl_ReleaseDataTbl() {
  BtlDat_ReleaseSkillPointTbl();
  BtlDat_ReleasePersonalityerDefTbl();
  g_step = 0;
  g_waits = 0;
}
