/*
 * Loads the breeding tables from one archive into vectors and turns a formation into a result
 * record. Each monster adds points for its rank and level to a power. That power and the highest
 * rank select the child's rank, and the same power selects a lottery row in four separate prize
 * tables. The drawn prizes are then merged by item id into the slots of the record. The tables are
 * filled once, while the Mechanism is constructed, and the lookups after that do not change them.
 */
#include "Corvane/Coupling/Menu/AutoCoupling/Machine.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Base/DataFileReport.h"
#include "Base/Exception.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Data/Xbb.h"
#include "GameData/MonsterInfo.h"
#include "Math/Random.h"
#include "Tovix2dEx/File.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {

namespace {

constexpr const char* kArchive = "Param/AutoCoupling.xbb";

// Builds the value from single bytes, so neither the alignment of the buffer nor the byte order of
// the device matters: bytes 34 12 give 0x1234.
std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::int16_t s16(const unsigned char* p) { return static_cast<std::int16_t>(u16(p)); }

// Whole rows only: bytes past the last whole row are ignored. False when there were any, so
// that the damaged member is said.
template <class Row, class Decode>
bool appendRows(std::vector<Row>& table, const void* data, std::size_t size, Decode decode) {
  // A member without data adds no rows and does not count as cut short, so it is not reported.
  if (data == nullptr) return true;
  const auto* bytes = static_cast<const unsigned char*>(data);
  // With 28-byte lottery rows, a member of 60 bytes gives 2 rows, and the 4 bytes left over make
  // the result false.
  const std::size_t rows = size / sizeof(Row);
  table.reserve(table.size() + rows);
  for (std::size_t i = 0; i < rows; ++i) table.push_back(decode(bytes + i * sizeof(Row)));
  return size % sizeof(Row) == 0;
}

Lottery decodeLottery(const unsigned char* p) {
  Lottery row = {};
  row.min = u16(p);
  row.max = u16(p + 2);
  // Slot k has its group at byte 4 + 4k and its count 2 bytes later, so slot 5 uses bytes 24 to 27
  // and ends the 28-byte row.
  for (int k = 0; k < 6; ++k) {
    row.slot[k].group = u16(p + 4 + 4 * k);
    row.slot[k].count = u16(p + 6 + 4 * k);
  }
  return row;
}

Prize decodePrize(const unsigned char* p) { return Prize{u16(p), u16(p + 2)}; }

bool loadLottery(std::vector<Lottery>& table, const void* data, std::size_t size) {
  return appendRows(table, data, size, decodeLottery);
}
bool loadPrize(std::vector<Prize>& table, const void* data, std::size_t size) {
  return appendRows(table, data, size, decodePrize);
}

int rankOf(const MONSTER_INFO& monster) { return Coupling::MonsterInfo(&monster).rank(); }

}  // namespace

const std::array<int, 6> Machine::Mechanism::s_chance = {4, 8, 12, 16, 20, 24};

// Maps the name of each archive member to the loader of its table. The map iterates in name order,
// not in the order written here, so a loader must not depend on another table being filled first.
const std::map<std::string, Machine::Mechanism::Loader> Machine::Mechanism::s_loaders = {
    {"RankPoint.bin", &Mechanism::loadRankPoint},
    {"LevelPoint.bin", &Mechanism::loadLevelPoint},
    {"CompensationMonsters.bin", &Mechanism::loadCompensationMonsters},
    {"LotteryItem.bin", &Mechanism::loadLotteryItem},
    {"PrizeItem.bin", &Mechanism::loadPrizeItem},
    {"LotteryMaterial.bin", &Mechanism::loadLotteryMaterial},
    {"PrizeMaterial.bin", &Mechanism::loadPrizeMaterial},
    {"LotteryCrest.bin", &Mechanism::loadLotteryCrest},
    {"PrizeCrest.bin", &Mechanism::loadPrizeCrest},
    {"LotteryEgg.bin", &Mechanism::loadLotteryEgg},
    {"PrizeEgg.bin", &Mechanism::loadPrizeEgg},
};

// If the read fails or the buffer is empty, all tables stay empty and the lookups use their
// fallbacks: 0 points, child rank 1 and no prizes.
Machine::Mechanism::Mechanism() {
  std::unique_ptr<Tovix2dEx::FileR> file = Tovix2dEx::fileReadSync(kArchive, 0);
  if (file && file->result() == Tovix2dEx::FileR::kSucceeded && file->buf() != nullptr && file->bufSize() > 0) {
    const Vop::Xbb archive(file->buf(), static_cast<std::size_t>(file->bufSize()));
    for (const auto& [name, loader] : s_loaders) {
      const unsigned int id = archive.FileID(name.c_str());
      if (id == Vop::Xbb::kNotFound) continue;
      if (!(this->*loader)(archive.FileAddress(id), archive.FileSize(id))) {
        Vop::ReportDataFile(std::string(kArchive) + " (" + name + ")",
                            "is cut short (" + std::to_string(archive.FileSize(id)) +
                                " bytes, not whole rows); the bytes past its last whole row are ignored");
      }
    }
  }
  // Released after the archive view has gone out of scope. The loaders copied the rows into
  // vectors, so no table points into this buffer.
  if (file) Tovix2dEx::fileDestroy(file);
}

// The destructor is private, so the owning unique_ptr needs this function as its deleter.
void Machine::Mechanism::Delete(Mechanism* mechanism) { delete mechanism; }

bool Machine::Mechanism::loadRankPoint(const void* data, std::size_t size) {
  return appendRows(m_rankPoint, data, size, [](const unsigned char* p) { return RankPoint{s16(p), u16(p + 2)}; });
}
bool Machine::Mechanism::loadLevelPoint(const void* data, std::size_t size) {
  return appendRows(m_levelPoint, data, size,
                    [](const unsigned char* p) { return LevelPoint{u16(p), u16(p + 2), u16(p + 4), 0}; });
}
bool Machine::Mechanism::loadCompensationMonsters(const void* data, std::size_t size) {
  // Bytes 2 to 3 and 10 to 11 of the row are not read; their fields are set to 0.
  return appendRows(m_compensation, data, size, [](const unsigned char* p) {
    return CompensationMonster{s16(p), 0, u16(p + 4), u16(p + 6), s16(p + 8), 0};
  });
}
bool Machine::Mechanism::loadLotteryItem(const void* data, std::size_t size) {
  return loadLottery(m_lotteryItem, data, size);
}
bool Machine::Mechanism::loadPrizeItem(const void* data, std::size_t size) {
  return loadPrize(m_prizeItem, data, size);
}
bool Machine::Mechanism::loadLotteryMaterial(const void* data, std::size_t size) {
  return loadLottery(m_lotteryMaterial, data, size);
}
bool Machine::Mechanism::loadPrizeMaterial(const void* data, std::size_t size) {
  return loadPrize(m_prizeMaterial, data, size);
}
bool Machine::Mechanism::loadLotteryCrest(const void* data, std::size_t size) {
  return loadLottery(m_lotteryCrest, data, size);
}
bool Machine::Mechanism::loadPrizeCrest(const void* data, std::size_t size) {
  return loadPrize(m_prizeCrest, data, size);
}
bool Machine::Mechanism::loadLotteryEgg(const void* data, std::size_t size) {
  return loadLottery(m_lotteryEgg, data, size);
}
bool Machine::Mechanism::loadPrizeEgg(const void* data, std::size_t size) { return loadPrize(m_prizeEgg, data, size); }

int Machine::Mechanism::rankPoint(int rank) const {
  for (const RankPoint& row : m_rankPoint) {
    if (row.rank == rank) return row.point;
  }
  return 0;
}

// Both ends of a range are included and the first matching row wins, so the order of the rows
// matters if ranges overlap. A level outside the ranges gives 0 points.
int Machine::Mechanism::levelPoint(int level) const {
  for (const LevelPoint& row : m_levelPoint) {
    if (row.min <= level && level <= row.max) return row.point;
  }
  return 0;
}

int Machine::Mechanism::calcBoukenPower(const MONSTER_INFO& monster) const {
  const Coupling::MonsterInfo view(&monster);
  // Only the low eight bits of the level are looked up, so a value of 0x105 counts as level 5.
  return rankPoint(view.rank()) + levelPoint(view.level() & 0xFF);
}

int Machine::Mechanism::lotteryMonsterRank(int highestRank, int power) const {
  // Rank 9 shares the rows of rank 8. If no row fits both the rank and the power, the child's rank
  // is 1.
  const int rank = highestRank == 9 ? 8 : highestRank;
  for (const CompensationMonster& row : m_compensation) {
    if (row.rank == rank && row.min <= power && power <= row.max) return row.result;
  }
  return 1;
}

// Draw i reads slot i of the chosen row, so the slots are not random; chance only picks the prize
// within the slot's group. Three draws read slots 0, 1 and 2.
Machine::Mechanism::Drawn Machine::Mechanism::draw(const std::vector<Lottery>& lottery, const std::vector<Prize>& prize,
                                                   int power, int draws) {
  Drawn out;
  // Without rows there is nothing to draw from: no prizes rather than a row that is not there.
  if (lottery.empty() || draws <= 0) return out;
  // The first row stands in when no range contains the power.
  const Lottery* row = &lottery.front();
  for (const Lottery& r : lottery) {
    if (r.min <= power && power <= r.max) {
      row = &r;
      break;
    }
  }
  // Limits the draws to the six slots of a row; more would read past the end of s_chance.
  const int n = std::min(draws, static_cast<int>(s_chance.size()));
  std::vector<const Prize*> group;
  for (int i = 0; i < n; ++i) {
    // Turns the byte offset back into an index: offset 12 gives (12 - 4) / 4 = 2.
    const Lottery::Slot& slot = row->slot[(s_chance[i] - 4) / 4];
    // An empty slot still uses up its draw, so the result can hold fewer prizes than draws.
    if (slot.group == 0) continue;
    group.clear();
    for (const Prize& p : prize) {
      if (p.group == slot.group) group.push_back(&p);
    }
    const int at = Vop::Random::RandInt(static_cast<int>(group.size()));
    // Also catches a group number with no rows in the prize table, since no index is valid for an
    // empty list.
    VOP_THROW_IF(at < 0 || static_cast<std::size_t>(at) >= group.size(), "prize group %u has no prize",
                 static_cast<unsigned>(slot.group));
    out.emplace_back(group[at]->id, static_cast<std::int16_t>(slot.count));
  }
  return out;
}

Machine::Mechanism::Drawn Machine::Mechanism::draw(const std::vector<Lottery>& lottery, const std::vector<Prize>& prize,
                                                   int power) {
  return draw(lottery, prize, power, 6);
}

Machine::Mechanism::Drawn Machine::Mechanism::lotteryItem(int power) const {
  return draw(m_lotteryItem, m_prizeItem, power);
}
Machine::Mechanism::Drawn Machine::Mechanism::lotteryMaterial(int power) const {
  return draw(m_lotteryMaterial, m_prizeMaterial, power);
}
Machine::Mechanism::Drawn Machine::Mechanism::lotteryCrest(int power) const {
  return draw(m_lotteryCrest, m_prizeCrest, power);
}
Machine::Mechanism::Drawn Machine::Mechanism::lotteryEgg(int power, int monsters) const {
  // Larger formations earn more eggs: 8 monsters give 3 draws, 4 or 5 give 1, and fewer than 4
  // give 0 or less, which draws nothing.
  return draw(m_lotteryEgg, m_prizeEgg, power, monsters / 2 - 1);
}

Machine::Machine() : m_mechanism(new Mechanism(), &Mechanism::Delete) {}

Machine::~Machine() = default;

int Machine::calcBoukenPower(const Formation& formation) const {
  int power = 0;
  for (const MONSTER_INFO* m : formation) {
    if (m != nullptr) power += m_mechanism->calcBoukenPower(*m);
  }
  return power;
}

AUTOCOUPLING_INFO Machine::prepareAutocouplingInfo(const Formation& formation) const {
  AUTOCOUPLING_INFO info;
  // Clears the time fields and the item slots that stay unused, so the early return below gives a
  // fully zeroed record.
  std::memset(&info, 0, sizeof(info));
  const int power = calcBoukenPower(formation);
  // Covers an empty formation and empty point tables. The child then stays 0, which the formation
  // menu takes as a reason to keep its decide button off.
  if (power == 0) return info;

  int highest = 1;
  for (const MONSTER_INFO* m : formation) {
    if (m != nullptr) highest = std::max(highest, rankOf(*m));
  }
  if (highest == 9) highest = 8;
  const int rank = m_mechanism->lotteryMonsterRank(highest, power);

  const std::vector<short> candidates = Coupling::MonsterInfo::listMonstersWithoutCustomMonster(rank);
  std::vector<short> unmet;
  for (short kind : candidates) {
    if (!Coupling::MonsterInfo::hasBeenNakama(kind)) unmet.push_back(kind);
  }
  // One in five times the child is a kind the player has never had, while there is one.
  const std::vector<short>* chosen = &candidates;
  // The order of the test matters: with no unmet kind, the chance is not rolled at all.
  if (!unmet.empty() && Vop::Random::RandInt(100) < 20) chosen = &unmet;
  const int at = Vop::Random::RandInt(static_cast<int>(chosen->size()));
  // Reached with an empty list when no kind exists for the rank, so a rank in the compensation
  // table needs at least one kind.
  VOP_THROW_IF(at < 0 || static_cast<std::size_t>(at) >= chosen->size(), "no kind of rank %d", rank);
  const short child = (*chosen)[at];

  // Joins equal ids from all four tables: id 40 drawn with counts 1 and 2 becomes one entry of 3.
  // The map also sorts the prizes by id.
  std::map<std::uint16_t, std::int16_t> merged;
  const int monsters = static_cast<int>(formation.size());
  for (const Mechanism::Drawn& drawn :
       {m_mechanism->lotteryItem(power), m_mechanism->lotteryMaterial(power), m_mechanism->lotteryCrest(power),
        m_mechanism->lotteryEgg(power, monsters)}) {
    for (const auto& [id, count] : drawn) merged[id] = static_cast<std::int16_t>(merged[id] + count);
  }
  info.monster = child;
  std::size_t slot = 0;
  for (const auto& [id, count] : merged) {
    // The record has a fixed number of item slots. When there are more distinct ids, those with
    // the highest numbers are left out.
    if (slot == sizeof(info.item) / sizeof(info.item[0])) break;
    info.item[slot].id = id;
    // The record's rank field carries the prize count here; the preview adds these fields up for
    // its total.
    info.item[slot].rank = count;
    ++slot;
  }
  return info;
}

}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
