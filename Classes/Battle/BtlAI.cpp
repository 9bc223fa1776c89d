#include "Battle/BtlAI.h"

#include <memory>
#include <vector>

#include "GameData/ParamFile.h"

namespace {

BTLAI_ACT sAct[2][4];

struct AiTable {
  const char16_t* path;
  uint32_t size;
};
constexpr AiTable kTables[] = {
    {u"rom:/data/Param/AIBaseTbl.bin", 4608},     {u"rom:/data/Param/AIActionTbl.bin", 28048},
    {u"rom:/data/Param/AIActionConditionTbl.bin", 512}, {u"rom:/data/Param/AITargetTbl.bin", 8192},
    {u"rom:/data/Param/AITgtConditionTbl.bin", 4096}, {u"rom:/data/Param/AIChangeTbl.bin", 124},
};

ParamFile::FixedTable& table(int n) {
  static std::vector<unsigned char> buffers[6];
  static std::unique_ptr<ParamFile::FixedTable> tables[6];
  if (!tables[n]) {
    buffers[n].assign(kTables[n].size, 0);
    tables[n] = std::make_unique<ParamFile::FixedTable>(kTables[n].path, buffers[n].data(), kTables[n].size);
  }
  return *tables[n];
}

int read(int n) { return table(n).Read() ? 1 : 0; }
int readEnd(int n) { return table(n).CheckReadEnd() ? 1 : 0; }

}  // namespace

void BtlAi_InitStaticVariable() {
  for (auto& side : sAct) {
    for (BTLAI_ACT& a : side) a = BTLAI_ACT{};
  }
}

void BtlAI_SetEncountStartPoint(int /*slot*/) {}

BTLAI_ACT* BtlAI_GetActorAction(int side, int slot) {
  if (side < 0 || side > 3 || slot < 0 || slot > 3) return nullptr;
  return &sAct[side % 2][slot];
}

void BtlAI_SetNop(int side, int slot) {
  if (BTLAI_ACT* a = BtlAI_GetActorAction(side, slot)) *a = BTLAI_ACT{6, a->target_side, -1, 1, a->joined};
}

int BtlAI_GetMnsActCnt(int /*side*/, int /*slot*/) { return 1; }

void BtlAI_ReThink(int /*side*/, int /*slot*/) {}

bool BltAI_CheckActionYet(int /*position*/, int /*side*/, int /*slot*/) { return false; }

int BtlAIDat_ReadAIBaseTbl() { return read(0); }
int BtlAIDat_ReadAIActionTbl() { return read(1); }
int BtlAIDat_ReadAIActConditionTbl() { return read(2); }
int BtlAIDat_ReadAITargetTbl() { return read(3); }
int BtlAIDat_ReadAITgtConditionTbl() { return read(4); }
int BtlAIDat_ReadAIChangeTbl() { return read(5); }
int BtlAIDat_CheckReadEndAIBaseTbl() { return readEnd(0); }
int BtlAIDat_CheckReadEndAIActionTbl() { return readEnd(1); }
int BtlAIDat_CheckReadEndAIActConditionTbl() { return readEnd(2); }
int BtlAIDat_CheckReadEndAITargetTbl() { return readEnd(3); }
int BtlAIDat_CheckReadEndAITgtConditionTbl() { return readEnd(4); }
int BtlAIDat_CheckReadEndAIChangeTbl() { return readEnd(5); }
void BtlAIDat_ReleaseAIBaseTbl() {}
void BtlAIDat_ReleaseAIActionTbl() {}
void BtlAIDat_ReleaseAIActConditionTbl() {}
void BtlAIDat_ReleaseAITargetTbl() {}
void BtlAIDat_ReleaseAITgtConditionTbl() {}
void BtlAIDat_ReleaseAIChangeTbl() {}
