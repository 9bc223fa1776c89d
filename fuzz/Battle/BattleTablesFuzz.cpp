// Every battle table reader on arbitrary bytes, then the accessors over every id. The first
// byte picks the table; the action table is also tried with its magic and full size. Each
// input starts from unloaded tables and leaves them unloaded.
#include <cstdint>
#include <cstring>
#include <vector>

#include "../ParamFolder.h"
#include "Battle/ActDmg.h"
#include "Battle/Action.h"
#include "Battle/BtlDat.h"
#include "Battle/BtlEnmyPrm.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlPrm.h"
#include "Battle/BtlSts.h"
#include "Battle/BtlStsTbl.h"
#include "Battle/FeatTbl.h"
#include "Battle/ItemTbl.h"
#include "GameData/MonsterInfo.h"

namespace {

// The look-ups' results are added to a volatile, so the compiler can't drop the calls as unused.
volatile unsigned sink = 0;

// Asks ids -1 and 512 too, one step outside the 512 rows that the full-size image holds.
void actions() {
  FEAT feat = {};
  // The mask keeps each feature id within 0 to 1023, whatever attribute bits the input's rows
  // hold.
  for (int i = 0; i < 8; ++i) feat.id[i] = static_cast<uint16_t>(Action_GetActInfo(i)->attr & 0x3FF);
  for (int id = -1; id <= 512; ++id) {
    Action_GetActMp(id, 100, &feat, nullptr);
    ActDmg_GetBaseDamage(id, 120, id & 1, 0, id & 3);
    Action_IsRecoverAct(id);
  }
}

// The position is the case number in run(), so both must change together. The action table stands
// twice: entry 0 takes the raw bytes, entry 1 the image with its header.
const char* const kFiles[] = {"ActTbl.bin",        "ActTbl.bin",          "FeatTbl.bin",        "BtlEnmyPrm.bin",
                              "ItemTbl.bin",       "AbilityTbl.bin",      "SkillPointTbl.bin",  "BtlStsTbl.bin",
                              "BtlStsCancelTbl.bin", "BtlStsOccurTbl.bin", "TaiseiDef.bin"};
constexpr int kTables = static_cast<int>(sizeof(kFiles) / sizeof(kFiles[0]));

void releaseAll() {
  Action_ReleaseActTbl();
  Feat_ReleaseFeatTbl();
  BtlEnmyPrm_Release();
  BtlDat_ReleaseEnmyTbl();
  Item_ReleaseTbl();
  BtlPrm_ReleaseAbilityTbl();
  BtlDat_ReleaseSkillPointTbl();
  BtlDat_ResetStatusTables();
}

void run(int which) {
  switch (which) {
    case 0:
    case 1:
      if (Action_ReadActTbl() == 1) actions();
      break;
    case 2:
      if (Feat_ReadFeatTbl() == 1) {
        FEAT feat = {};
        for (int i = 0; i < 78; ++i) feat.id[i] = static_cast<uint16_t>(i * 13);
        Feat_SortMasterFeature(&feat);
        // Every edge, then a stride: each look-up walks the table.
        for (int id = -1; id < 1100; id += id < 16 ? 1 : 29) sink += Feat_GetFeatWork(id) + Feat_GetLowerGradeFeat(id);
      }
      break;
    case 3:
      // Polls for as long as the read answers -1; any other result, a failure too, ends the wait.
      while (BtlEnmyPrm_ReadAync() == -1) {
      }
      BtlDat_ReadEnmyTbl(BTLDAT_PARTY{{1, 2, 1000, 70000}});
      for (int i = -1; i < 50; ++i) BtlEnmyPrm_Info(i);
      BtlDat_ReleaseEnmyTbl();
      break;
    case 4:
      if (Item_ReadItemTbl(0)) {
        MONSTER_INFO m = {};
        m.prm.hpmax = 100;
        m.prm.hp = 50;
        FEAT feat = {};
        feat.id[0] = 263;
        for (int id = -1; id < 1100; id += 7) {
          Item_GetKind(id);
          Item_SetUseEfficacy(&m, &feat, id, nullptr, 1);
        }
      }
      break;
    case 5:
      // Neither result is looked at, so the look-ups below run whatever the load gave.
      BtlPrm_ReadAbilityTbl();
      BtlPrm_CheckReadEndAbilityTbl();
      for (int g = -1; g < 33; ++g) BtlPrm_GetAbilityUp(g, 50);
      break;
    case 7:
    case 8:
    case 9:
    case 10: {
      // The status tables, then the status rules over every id on a monster with no info.
      BtlDat_ReadStatusTbl();
      BtlDat_ReadStsCancelTbl();
      BtlDat_ReadStsOccurTbl();
      BtlDat_ReadTolerDefTbl();
      // Waits while any of the four reads still answers 0, but gives up after 100 rounds and goes
      // on to the rules regardless.
      for (int i = 0; i < 100 && (BtlDat_CheckReadEndStatusTbl() == 0 || BtlDat_CheckReadEndStsCancelTbl() == 0 ||
                                  BtlDat_CheckReadEndStsOccurTbl() == 0 || BtlDat_CheckReadEndTolerDefTbl() == 0);
           ++i) {
      }
      // One monster serves the whole loop, so each id is added on top of whatever the earlier ids
      // left on it.
      BTLMNS m{};
      for (int id = -2; id < 95; ++id) {
        BtlSts_AddStatus(&m, id, 1, 0, (id & 1) != 0);
        // Only ids 1 to 90 index the level array; the others read entry 0. Id 94 thus reads
        // level[0], while the functions still get 94 itself.
        sink += BtlSts_GetCondFromSts(id, m.sts.level[id > 0 && id < 91 ? id : 0], 2) + BtlSts_GetEfcFromSts(id, -1);
        sink += BtlDat_CheckCancelSts(id, 95 - id) + BtlDat_CheckOccurSts(id, id / 2);
      }
      for (int t = 0; t < 16; ++t) sink += BtlDat_GetTolDef(t, t % 8) + BtlDat_GetTolDefAnaDig(t);
      BtlSts_ClrStatusAll(&m);
      break;
    }
    // Only 6 comes here, as every other index below kTables has its own case.
    default:
      BtlDat_ReadSkillPointTbl();
      BtlDat_CheckReadEndSkillPointTbl();
      for (int v = 1; v <= 100; ++v) BtlDat_GetSkillPoint(v);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int which = data[0] % kTables;
  ++data;
  --size;
  if (which == 1) {
    // Magic and zeros between inputs: each input writes its rows and puts the zeros back.
    static std::vector<uint8_t> full = [] {
      std::vector<uint8_t> v(8 + 512 * 40, 0);
      // Four bytes are the three letters and the string's closing zero.
      std::memcpy(v.data(), "ACT", 4);
      return v;
    }();
    // This counts bytes, not table rows: at most 512 * 40 = 20480. Longer input is cut, and a
    // shorter one leaves zeros after it.
    const std::size_t rows = size < full.size() - 8 ? size : full.size() - 8;
    std::memcpy(full.data() + 8, data, rows);
    {
      // The inner block ends the file's life before the buffer behind it is cleared.
      const fuzzing::ParamInput file(kFiles[which], full.data(), full.size());
      run(which);
    }
    std::memset(full.data() + 8, 0, rows);
  } else {
    const fuzzing::ParamInput file(kFiles[which], data, size);
    run(which);
  }
  // Releases every table, not just the one picked, because loaded tables would outlive this call
  // and reach the next input.
  releaseAll();
  return 0;
}
