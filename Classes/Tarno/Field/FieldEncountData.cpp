/*
 * Turns three binary members into tables of records and answers lookups over them. Init loads the
 * area's archive, appends the decoded records, releases the archive and then copies the enemy
 * parameter rows that the singles refer to. An encounter row leads to a group by groupMonsterId,
 * and the group's members lead to singles by singleId. Everything appends and only Exit clears, so
 * an Init without an Exit before it adds to the records already held.
 */
#include "Tarno/Field/FieldEncountData.h"

#include <cstring>

#include "Tarno/Field/FieldResManager.h"

namespace {

// Values are little-endian: bytes 40 9C read as 40000 here and as -25536 through s16.
uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int16_t s16(const unsigned char* p) { return static_cast<int16_t>(u16(p)); }

// Appends one decoded row per whole record of `recordSize` bytes; a cut-off last record is dropped.
template <typename Row, typename Decode>
void appendRecords(std::vector<Row>& rows, const unsigned char* data, std::size_t size, std::size_t recordSize,
                   Decode decode) {
  if (!data) return;
  // With 150 bytes and 68-byte records, rows are read at 0 and 68; the next would end at 204, so
  // the last 14 bytes are dropped.
  for (std::size_t at = 0; at + recordSize <= size; at += recordSize) {
    // Value-initialised so that fields the decoder doesn't write, such as pad55, hold zero.
    Row row{};
    decode(data + at, row);
    rows.push_back(row);
  }
}

}  // namespace

void FieldEncountData::AddEncountBytes(const unsigned char* data, std::size_t size) {
  appendRecords(mEncount, data, size, kEncountFileSize, [](const unsigned char* r, ENCOUNT_TABLE_DATA& row) {
    row.id = u16(r + 0);
    row.eventFlag = u16(r + 2);
    row.encountFlag = u16(r + 4);
    // Just the value 1 counts as true; any other number reads as false. The other flags decoded
    // here follow the same rule.
    row.fineWeather = u16(r + 6) == 1;
    row.badWeather = u16(r + 8) == 1;
    row.appearRate = u16(r + 10);
    row.reincarnationKind = u16(r + 12);
    row.reincarnationMax = u16(r + 14);
    row.groupMonsterId = u16(r + 16);
    row.route = u16(r + 18);
    for (int p = 0; p < kSchedulePoints; ++p) {
      // Six blocks of 8 bytes from offset 20 end exactly at the record size of 68.
      const unsigned char* b = r + 20 + 8 * p;
      row.schedule[p].appearType = u16(b);
      row.schedule[p].direction = static_cast<float>(s16(b + 2)) / 10.0f;
      row.schedule[p].mainAIFine = u16(b + 4);
      row.schedule[p].mainAIBad = u16(b + 6);
    }
  });
}

void FieldEncountData::AddGroupBytes(const unsigned char* data, std::size_t size) {
  appendRecords(mGroup, data, size, kGroupFileSize, [](const unsigned char* r, GROUP_MONSTER_DATA& g) {
    g.id = u16(r + 0);
    g.waitFormation = u16(r + 2);
    g.moveFormation = u16(r + 4);
    g.speed = static_cast<float>(s16(r + 6)) / 1000.0f;
    g.moveRadius = u16(r + 8);
    g.reducedAnim = u16(r + 10) == 1;
    // Ten 4-byte members occupy bytes 12 to 51, directly before the two hostile entries. A stored
    // scale of 1500 becomes 1.5.
    for (int m = 0; m < kGroupMembers; ++m) {
      g.member[m].singleId = u16(r + 12 + 4 * m);
      g.member[m].scale = static_cast<float>(s16(r + 14 + 4 * m)) / 1000.0f;
    }
    for (int h = 0; h < 2; ++h) {
      g.hostile[h].kind = u16(r + 52 + 4 * h);
      // The base is added to zero as well, so an entry left at 0 in the file reads as 200, not 0.
      g.hostile[h].ecologyAI = static_cast<uint16_t>(u16(r + 54 + 4 * h) + 200);
    }
  });
}

void FieldEncountData::AddSingleBytes(const unsigned char* data, std::size_t size) {
  // File and memory records are both 80 bytes but laid out differently: the two speeds widen to
  // floats and the flags shrink to one byte. heightOfs, for example, moves from file offset 24 to
  // 28, so a record can't be copied whole and each field is decoded by its file offset.
  appendRecords(mSingle, data, size, kSingleFileSize, [](const unsigned char* r, SINGLE_MONSTER_DATA& s) {
    s.id = u16(r + 0);
    s.enemyPrmId = u16(r + 2);
    s.kind = u16(r + 4);
    s.cautSearchType = u16(r + 6);
    s.ecoSearchType = u16(r + 8);
    s.cautionAIType = u16(r + 10);
    s.cautStepBase = static_cast<float>(s16(r + 12)) / 1000.0f;
    s.cautMoveSpeed = static_cast<float>(s16(r + 14)) / 1000.0f;
    s.linkSingleIdx = u16(r + 16);
    s.spMotion = u16(r + 18);
    s.escapeAIType = static_cast<uint16_t>(u16(r + 20) + 100);
    s.moveType = u16(r + 22);
    s.heightOfs = u16(r + 24);
    s.largeAIType = static_cast<uint16_t>(u16(r + 26) + 400);
    s.reincarnationId = u16(r + 28);
    for (int c = 0; c < 9; ++c) s.companion[c] = u16(r + 30 + 2 * c);
    s.joinThreshold = u16(r + 48);
    s.joinFlag = u16(r + 50) == 1;
    for (int v = 0; v < 3; ++v) s.valueD[v] = u16(r + 52 + 2 * v);
    for (int t = 0; t < 3; ++t) s.joinTag[t] = u16(r + 58 + 2 * t);
    s.reactFlag0 = u16(r + 64) == 1;
    s.reactDance = u16(r + 66) == 1;
    s.reactShock = u16(r + 68) == 1;
    s.reactWhistle = u16(r + 70) == 1;
    s.dropKind = u16(r + 72);
    s.dropItem = u16(r + 74);
    s.dropAmount = u16(r + 76);
    s.dropChance = u16(r + 78);
  });
}

void FieldEncountData::Init(const char* area, FieldResManager* res) {
  if (area == nullptr || res == nullptr) return;
  if (res->LoadEncountData(area)) {
    AddEncountBytes(res->GetEncountData("EncountData.bin"), res->GetEncountDataSize("EncountData.bin"));
    AddGroupBytes(res->GetEncountData("GroupMonster.bin"), res->GetEncountDataSize("GroupMonster.bin"));
    AddSingleBytes(res->GetEncountData("SingleMonster.bin"), res->GetEncountDataSize("SingleMonster.bin"));
  }
  // Runs even when loading failed. The tables hold decoded copies by now, so nothing in them
  // points into the archive.
  res->ReleaseEncountData();
  std::vector<int32_t> ids;
  // Walks the whole table, including singles added before this call. Repeated ids aren't filtered,
  // so an enemy row may be held several times; the lookup takes the first.
  for (const SINGLE_MONSTER_DATA& s : mSingle) {
    if (s.enemyPrmId != 0) ids.push_back(s.enemyPrmId);
    // The companion array is three triples, so the enemy ids sit at indexes 0, 3 and 6. Zero means
    // no enemy id and is skipped.
    for (int c = 0; c < 3; ++c)
      if (s.companion[3 * c] != 0) ids.push_back(s.companion[3 * c]);
  }
  ReadEnemyParamData(ids);
}

void FieldEncountData::ReadEnemyParamData(const std::vector<int32_t>& ids) {
  for (int32_t id : ids) {
    // Row id - 1; an id the table holds no valid row for is left out, so lookups find none.
    if (id <= 0 || !BtlEnmyPrm_IsValid(id - 1)) continue;
    const BTLENMYPRM* row = BtlEnmyPrm_Info(id - 1);
    if (row == nullptr) continue;
    ENEMY_PARAM_DATA e{};
    e.id = id;
    std::memcpy(&e.prm, row, sizeof(e.prm));
    mEnemy.push_back(e);
  }
}

void FieldEncountData::Exit() {
  mEncount.clear();
  mGroup.clear();
  mSingle.clear();
  mEnemy.clear();
}

// The pointer leads into the vector, as with the other record lookups here: appending to that
// table or calling Exit can invalidate it.
const FieldEncountData::SINGLE_MONSTER_DATA* FieldEncountData::GetSingleMonsterData(int id) const {
  if (id < 0) return nullptr;
  for (const SINGLE_MONSTER_DATA& s : mSingle)
    if (s.id == id) return &s;
  return nullptr;
}

const BTLENMYPRM* FieldEncountData::GetEnemyPrmData(int id) const {
  for (const ENEMY_PARAM_DATA& e : mEnemy)
    if (e.id == id) return &e.prm;
  return nullptr;
}

const FieldEncountData::SINGLE_MONSTER_DATA* FieldEncountData::GetSingleMonsterDataIdx(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= mSingle.size()) return nullptr;
  return &mSingle[static_cast<std::size_t>(i)];
}

int FieldEncountData::GetKindToSingleID(int kind) const {
  for (const SINGLE_MONSTER_DATA& s : mSingle)
    if (s.kind == kind) return s.id;
  return -1;
}

void FieldEncountData::GetEncountSingleID(short id, std::vector<short>* out) const {
  // The cast restores ids above 32767: 40000 arrives as -25536 and would otherwise be turned away
  // as negative.
  const ENCOUNT_TABLE_DATA* e = GetEncountMonsterData(static_cast<uint16_t>(id));
  if (e != nullptr) GetGroupSingleID(static_cast<short>(e->groupMonsterId), out);
}

const FieldEncountData::ENCOUNT_TABLE_DATA* FieldEncountData::GetEncountMonsterData(int id) const {
  if (id < 0) return nullptr;
  for (const ENCOUNT_TABLE_DATA& r : mEncount)
    if (r.id == id) return &r;
  return nullptr;
}

const FieldEncountData::GROUP_MONSTER_DATA* FieldEncountData::GetGroupMonsterData(int id) const {
  if (id < 0) return nullptr;
  for (const GROUP_MONSTER_DATA& g : mGroup)
    if (g.id == id) return &g;
  return nullptr;
}

const FieldEncountData::ENCOUNT_TABLE_DATA* FieldEncountData::GetEncountMonsterDataIdx(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= mEncount.size()) return nullptr;
  return &mEncount[static_cast<std::size_t>(i)];
}

const FieldEncountData::GROUP_MONSTER_DATA* FieldEncountData::GetGroupMonsterDataIdx(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= mGroup.size()) return nullptr;
  return &mGroup[static_cast<std::size_t>(i)];
}

void FieldEncountData::GetGroupSingleID(short group, std::vector<short>* out) const {
  if (!out) return;
  for (const GROUP_MONSTER_DATA& g : mGroup) {
    if (g.id != static_cast<uint16_t>(group)) continue;
    // Adds to what the list already holds. An id above 32767 is stored as a negative short, so
    // cast it back to uint16_t before calling GetSingleMonsterData, which rejects negative ids.
    for (const GROUP_MEMBER& m : g.member)
      if (m.singleId != 0) out->push_back(static_cast<short>(m.singleId));
  }
}
