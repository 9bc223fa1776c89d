/*
 * Loads the party table and answers lookups by party number with pointers into it. ReadAllData
 * corrects the rows in place, so the getters need no translation; without a table they point to a
 * shared empty row, never null. Pointers into the table die with ReleaseAllData or the next
 * ReadAllData.
 */
#include "GameData/EnemyParty.h"

#include <cstring>
#include <memory>

#include "GameData/ParamFile.h"

namespace EnemyParty {

namespace {

constexpr char16_t kPath[] = u"rom:/data/Param/EnemyPartyTbl.bin";
constexpr int16_t kNoMember = -1;
constexpr int16_t kUnsetMember = 9999;

std::unique_ptr<ENEMYPARTY_ROW[]> sTable;

const ENEMYPARTY_ROW& emptyRow() {
  static const ENEMYPARTY_ROW row = [] {
    ENEMYPARTY_ROW r = {};
    for (int i = 0; i < 4; ++i) r.party.enemy[i] = r.party.value[i] = kNoMember;
    return r;
  }();
  return row;
}

// Must run exactly once per loaded row, since the bgm step is not repeatable: 5 becomes 4, and 0
// wraps to 255, in unused rows too.
void normalise(ENEMYPARTY_ROW& row) {
  if (row.use != 0) {
    for (int i = 0; i < 4; ++i) {
      if (row.party.enemy[i] == kUnsetMember) row.party.enemy[i] = row.party.value[i] = kNoMember;
    }
  } else {
    std::memset(&row.party, 0xFF, sizeof(row.party));
  }
  row.rule.bgm = static_cast<uint8_t>(row.rule.bgm - 1);
}

const ENEMYPARTY_ROW& row(int party) {
  if (!sTable || party < 1 || party > kRowNum) return emptyRow();
  return sTable[party - 1];
}

}  // namespace

bool ReadAllData() {
  sTable = std::make_unique<ENEMYPARTY_ROW[]>(kRowNum);
  Main::FileRPtr file = Main::FileReadSync(kPath, sTable.get(), kFileSize, 0, 0, ParamFile::kArchive);
  // Judged before FileDestroy, while the handle can still be asked; a short file drops the table,
  // so partly filled rows are never served.
  const bool whole = ParamFile::Bytes(file.get()) != nullptr && file->FileSize() >= kFileSize;
  Main::FileDestroy(file);
  if (!whole) {
    sTable.reset();
    return false;
  }
  for (int i = 0; i < kRowNum; ++i) normalise(sTable[i]);
  return true;
}

void ReleaseAllData() { sTable.reset(); }

bool IsValidPartyData(int party) { return sTable && party >= 1 && party <= kRowNum - 1 && sTable[party - 1].use != 0; }

const ENEMYPARTY_DATA* GetEnemyPartyData(int party) { return &row(party).party; }

const ENEMYPARTY_BTLRULE* GetBattleRuleData(int party) { return &row(party).rule; }

// Switches 0 and 3 set give bits 0 and 5, so the mask is 33.
uint64_t GetBattleRuleMask(const ENEMYPARTY_BTLRULE* rule) {
  uint64_t mask = 0;
  if (rule == nullptr) return mask;
  for (int i = 0; i < 8; ++i) {
    if (rule->rule[i] != 0) mask |= uint64_t{1} << kBattleRuleOfSwitch[i];
  }
  return mask;
}

}  // namespace EnemyParty
