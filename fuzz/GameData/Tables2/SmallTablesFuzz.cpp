// The first byte picks the reader; the rest is its file. Every reader then answers queries
// over its whole index range and a little past it.

#include <cstdint>
#include <string>

#include "GameData/CustomMonsterData.h"
#include "GameData/EnemyParty.h"
#include "GameData/HometownTbl.h"
#include "GameData/PlayerRecords.h"
#include "GameData/StoreParam.h"
#include "../../ParamFolder.h"

namespace {

// Volatile, so the compiler must keep each update and the query results that feed it.
volatile unsigned sink = 0;

void store(const uint8_t* data, size_t size) {
  StoreParam::create();
  StoreParam* s = StoreParam::get();
  // Declared outside the block because the file object is gone before the queries start; they run
  // only after a successful read.
  bool read = false;
  {
    const fuzzing::ParamInput file("StoreTbl_ITEM_MAA.bin", data, size);
    read = s->ReadTbl(SHOP_TYPE_ITEM_MAA);
  }
  if (read) {
    // Both ends are deliberately outside the table: with 3 items, i runs from -1 to 3, where 0 to
    // 2 are the real entries.
    for (int i = -1; i <= s->GetItemNum(); ++i) {
      for (int rank = -1; rank <= 4; ++rank) sink += s->CheckItemLv(i, rank) ? 1 : 0;
      sink += s->CheckNewItem(i) ? 1 : 0;
      // Reading one byte through the pointer makes a bad non-null address show up here.
      if (const uint8_t* e = s->GetParam(i)) sink += *e;
    }
  }
  // Paired with create() above, so one input's table is not carried to the next.
  StoreParam::destroy();
}

void enemyParty(const uint8_t* data, size_t size) {
  {
    const fuzzing::ParamInput file("EnemyPartyTbl.bin", data, size);
    // The result is not consulted, so the queries below also run after a file that was not
    // accepted.
    EnemyParty::ReadAllData();
  }
  for (int p = -1; p <= EnemyParty::kRowNum + 1; ++p) {
    sink += EnemyParty::IsValidPartyData(p) ? 1 : 0;
    // The record is dereferenced without a null check, so this loop relies on a readable record
    // coming back even for -1 and for indices past the last row.
    const ENEMYPARTY_DATA* d = EnemyParty::GetEnemyPartyData(p);
    sink += d->enemy[0] + d->value[3];
    sink += static_cast<int>(EnemyParty::GetBattleRuleMask(EnemyParty::GetBattleRuleData(p)) & 0xFF);
  }
  EnemyParty::ReleaseAllData();
}

void colours(const uint8_t* data, size_t size) {
  {
    // A refused file keeps the table before it: only a table read whole is asked.
    const fuzzing::ParamInput file("CustomColor.bin", data, size);
    if (!CustomMonsterData::LoadColorData()) return;
  }
  CUSTOMMONSTER_PARAM c = {};
  // The same bytes serve as colour file and as monster parameters. Input shorter than the struct
  // leaves the remaining fields zero.
  for (size_t i = 0; i < sizeof(c) && i < size; ++i) reinterpret_cast<uint8_t*>(&c)[i] = data[i];
  for (int part = -1; part <= 4; ++part) {
    sink += static_cast<int>(CustomMonsterData::GetColor(&c, part).r * 10.0f);
    // The pattern id goes far out of step with the part: part -1 asks for -97, part 4 for 388.
    sink += static_cast<int>(CustomMonsterData::getColorWithColorPatternId(&c, part, part * 97).g);
    sink += CustomMonsterData::GetPartsName(&c, part)[0];
    sink += CustomMonsterData::GetPartsPath(&c, part)[0];
  }
  sink += CustomMonsterData::GetEffectPath(&c)[0] + CustomMonsterData::GetMotionName(&c)[0];
}

void hometowns(const uint8_t* data, size_t size) {
  // No file is involved here: each group of four bytes is one query, and one to three leftover
  // bytes are ignored.
  for (size_t i = 0; i + 4 <= size; i += 4) {
    // Little-endian: bytes 01 02 03 04 give 0x04030201. The upper two bytes are widened to
    // unsigned first, so a high top byte is not shifted into an int's sign bit.
    const unsigned id = data[i] | data[i + 1] << 8 | static_cast<unsigned>(data[i + 2]) << 16 |
                        static_cast<unsigned>(data[i + 3]) << 24;
    unsigned other = 0;
    unsigned domestic = 0;
    HometownTbl::GetHometownId(&other, &domestic, id);
    // The round trip is only counted, not enforced: an id that does not come back the same is no
    // failure.
    sink += static_cast<int>(HometownTbl::GetHOMETOWNID(other, domestic) == id);
    sink += HometownTbl::IsValidHometownId(other, domestic) ? 1 : 0;
    // Going through int8_t yields negative indices too: byte 0xFF becomes -1.
    const int area = static_cast<int>(static_cast<int8_t>(data[i]));
    const int entry = static_cast<int>(static_cast<int8_t>(data[i + 1]));
    sink += static_cast<int>(HometownTbl::GetHometownId(0, area, entry));
    sink += static_cast<int>(HometownTbl::GetHOMETOWNID(data[i + 2], area, entry));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Guarantees that data[0] exists and that size - 1 below cannot wrap round.
  if (size == 0) return 0;
  switch (data[0] % 4) {
    case 0:
      store(data + 1, size - 1);
      break;
    case 1:
      enemyParty(data + 1, size - 1);
      break;
    case 2:
      colours(data + 1, size - 1);
      break;
    default:
      hometowns(data + 1, size - 1);
      break;
  }
  return 0;
}
