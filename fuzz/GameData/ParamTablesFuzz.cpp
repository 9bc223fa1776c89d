// Every parameter-table reader of the game state on arbitrary bytes, then the rules that
// read the rows. The first byte picks the table; the kind table is also tried padded to its
// full size so that the rules run over rows of arbitrary content. Each input starts from
// unloaded tables and leaves them unloaded.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../MemoryFiles.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/EquipEffect.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PersonalityDef.h"
#include "GameData/Skill.h"
#include "GameData/Toler.h"

namespace {

constexpr std::size_t kEnmyKindRowSize = sizeof(ENMYKINDTBL_STRC);

// Volatile, so that the results added to it count as used and their calls are kept.
volatile unsigned sink = 0;

// Needs the kind table loaded. The same bytes serve twice, as the table's rows and as the monster
// record that the rules read.
void rules(const uint8_t* data, size_t size) {
  MONSTER_INFO m = {};
  std::memcpy(&m, data, size < sizeof(m) ? size : sizeof(m));
  FEAT feat;
  TOLER_STRC toler;
  // The kinds whose rows the input wrote, and one all-zero row past them.
  const int kinds = std::min<int>(64, static_cast<int>(size / kEnmyKindRowSize) + 1);
  // Three and a half rows of input give kinds 0 to 3, the last partly written; exactly three rows
  // make kind 3 all zero. Large inputs stop at 64 kinds.
  for (int kind = 0; kind < kinds; ++kind) {
    m.kind = static_cast<int16_t>(kind);
    // Comes first, because the tolerance and hit point calls below take the `feat` filled here.
    Feat_SetMasterFeature(m.kind, m.step, m.couple_plus, &m.optional_feat, &m.prm.equip_info, &m, &feat);
    Toler_SetMasterTolerance(m.kind, m.step, m.couple_plus, &m.prm.equip_info, &feat, &toler);
    EnmyKind_GetHpMaxByMonsterInfo(&m);
    EnmyKind_GetSyubiMaxByMonsterInfo(&m);
    MnsPrm_GetHpMax(&m.prm, &feat);
    MnsPrm_GetLevel(EnmyKind_GetExpType(kind, 0), m.prm.exp, m.couple_plus);
    EnmyKind_GetFarmPos(kind, &m.optional_feat);
    EnmyKind_GetCameraID(kind, &m.optional_feat);
    EnmyKind_GetFootSe(kind);
    EnmyKind_GetKindToPersonalityKind(kind);
    Feat_DoesFeatHas(m.optional_feat.newFeat, kind, m.step, m.couple_plus, &m.optional_feat);
  }
}

// The order must match the cases in `run`. The kind table stands twice: index 0 gets the input as
// it came, index 1 the padded form.
const char* const kFiles[] = {"EnmyKindTbl.bin",    "EnmyKindTbl.bin",      "LevelUpTbl.bin",
                              "SkillTbl.bin",       "SkillEvoTbl.bin",      "SkillSpEvoTbl.bin",
                              "EquipEffectDataTbl.bin", "PersonalityDef.bin"};

// Releases every table whichever one was read, so it also runs after a reader that refused its
// file.
void releaseAll() {
  EnmyKind_ReleaseEnmyKindTbl();
  MnsPrm_ReleaseLevelUpTbl();
  Skill_ReleaseSkillTblData();
  Skill_ReleaseSkillEvoTblData();
  Skill_ReleaseSkillSpEvoTblData();
  BtlDat_ReleasePersonalityerDefTbl();
  // The equip effects are reset by setting a full-size block of zeros, static so that the pointer
  // stays good after the return.
  static const std::vector<uint8_t> noEffects(kEquipEffectTblSize, 0);
  EquipEffect_SetData(noEffects.data());
}

// The caller must have put the file for `which` in place, and it must stay there during the call.
void run(int which, const uint8_t* data, size_t size) {
  switch (which) {
    case 0:
      EnmyKind_ReadEnmyKindTbl();
      break;
    case 1:
      if (EnmyKind_ReadEnmyKindTbl() == 1) rules(data, size);
      break;
    case 2:
      if (MnsPrm_ReadLevelUpTbl() == 1) {
        // Starts below zero and runs on to 20, to try growth types outside the table as well.
        for (int t = -1; t <= 20; ++t) MnsPrm_GetLevel(t, 1000, 10);
      }
      break;
    case 3:
      if (Skill_ReadSkillTblData()) {
        uint16_t out[10];
        for (int s = -1; s < 70; ++s) {
          Skill_GetActNo(s, 255, out, 10);
          Skill_GetSkillMaxLv(Skill_GetSkillTblData(s));
          Skill_CheckHighLankSkill(s, 100, 10);
        }
      }
      break;
    case 4:
      if (Skill_ReadSkillEvoTblData()) {
        // The walk has no bound of its own and relies on the getter returning null past the last
        // row.
        for (int i = 0; Skill_GetSkillEvoTblData(i) != nullptr; ++i) {
        }
      }
      break;
    case 5:
      if (Skill_ReadSkillSpEvoTblData()) {
        for (int i = 0; Skill_GetSkillSpEvoTblData(i) != nullptr; ++i) {
        }
      }
      break;
    case 6:
      if (EquipEffect_ReadData()) {
        for (int e = -1; e < 300; ++e) sink += EquipEffect_GetTolerValue(e) + EquipEffect_GetFeat(e);
      }
      break;
    default:
      BtlDat_ReadPersonalityDefTbl();
      BtlDat_CheckReadEndPersonalityDefTbl();
      // The remainder keeps the sign of `p`, so -1 gives -1 and the second argument is tried below
      // zero too; 8 gives 1.
      for (int p = -1; p < 20; ++p) BtlDat_GetPersonalityParam(p, p % 7);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int which = data[0] % 8;
  ++data;
  --size;
  if (which == 1) {
    // All zero between inputs: each input writes its rows and puts the zeros back.
    static std::vector<uint8_t> full(8 + 2048 * kEnmyKindRowSize, 0);
    // Rows start after the first 8 bytes, which stay zero; input beyond 2048 rows is cut off.
    const std::size_t rows = size < full.size() - 8 ? size : full.size() - 8;
    std::memcpy(full.data() + 8, data, rows);
    {
      const fuzzing::MemoryInput file(std::string("Param/") + kFiles[which], full.data(), full.size());
      run(which, data, size);
    }
    // Clears just the bytes written, which is cheaper than the whole table. Rows left behind would
    // make the next input's result depend on this one.
    std::memset(full.data() + 8, 0, rows);
  } else {
    const fuzzing::MemoryInput file(std::string("Param/") + kFiles[which], data, size);
    run(which, data, size);
  }
  releaseAll();
  return 0;
}
