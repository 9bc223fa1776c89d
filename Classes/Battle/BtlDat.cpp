/*
 * Holds two sets of battle data: heap copies of up to four enemy rows for the current encounter,
 * and a static buffer of 100 skill-point values filled through a ParamFile table.
 */
#include "Battle/BtlDat.h"

#include <array>
#include <cstring>
#include <memory>

#include "Battle/BtlEnmyPrm.h"
#include "GameData/ParamFile.h"

namespace {

std::unique_ptr<BTLENMYPRM[]> sEncount;

std::array<uint8_t, 100> sSkillPoint;

ParamFile::FixedTable& skillPointTable() {
  static ParamFile::FixedTable t(u"rom:/data/Param/SkillPointTbl.bin", sSkillPoint.data(), sSkillPoint.size());
  return t;
}

}  // namespace

void BtlDat_ReadEnmyTbl(const BTLDAT_PARTY& party) {
  // Replaces any earlier rows, so pointers obtained from BtlDat_GetEnmyTbl before this call are no
  // longer valid.
  sEncount = std::make_unique<BTLENMYPRM[]>(4);
  for (int s = 0; s < 4; ++s) {
    const int id = party.id[s];
    // A negative id, or one past the table, gives an empty slot.
    const int index = id - 1 > 0 ? id - 1 : 0;
    // Id 5 reads row 4; id 0 is raised to row 0, the same as id 1.
    if (id >= 0 && BtlEnmyPrm_IsValid(index)) {
      std::memcpy(&sEncount[s], BtlEnmyPrm_Info(index), sizeof(BTLENMYPRM));
    } else {
      std::memset(&sEncount[s], 0, sizeof(BTLENMYPRM));
    }
  }
}

const BTLENMYPRM* BtlDat_GetEnmyTbl(int slot) {
  if (!sEncount || slot < 0 || slot >= 4) return nullptr;
  return &sEncount[slot];
}

bool BtlDat_ReleaseEnmyTbl() {
  if (!sEncount) return false;
  sEncount.reset();
  return true;
}

bool BtlDat_ReadSkillPointTbl() { return skillPointTable().Read(); }

bool BtlDat_CheckReadEndSkillPointTbl() { return skillPointTable().CheckReadEnd(); }

void BtlDat_ReleaseSkillPointTbl() {}

bool BtlDat_IsLoadedSkillPointTbl() { return skillPointTable().IsLoaded(); }

// Level 1 reads index 0; level 0 wraps to a huge index, which at() rejects.
int BtlDat_GetSkillPoint(int level) { return sSkillPoint.at(static_cast<std::size_t>(level - 1)); }
