#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameData/KeyRecords.h"

struct MONSTER_INFO;

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {

// The rows of the members of "Param/AutoCoupling.xbb", as they lie in the file (little-endian).
struct RankPoint {
  std::int16_t rank;
  std::uint16_t point;
};
struct LevelPoint {
  std::uint16_t min;
  std::uint16_t max;
  std::uint16_t point;
  std::uint16_t _0;
};
struct CompensationMonster {
  std::int16_t rank;  // highest rank of the formation
  std::uint16_t _0;
  std::uint16_t min;  // adventure power, both ends included
  std::uint16_t max;
  std::int16_t result;  // rank of the child
  std::uint16_t _1;
};
struct Lottery {
  struct Slot {
    std::uint16_t group;  // 0: the slot is empty
    std::uint16_t count;
  };
  std::uint16_t min;
  std::uint16_t max;
  Slot slot[6];
};
struct Prize {
  std::uint16_t group;
  std::uint16_t id;  // an item id
};

static_assert(sizeof(RankPoint) == 4 && offsetof(RankPoint, point) == 2, "RankPoint");
static_assert(sizeof(LevelPoint) == 8 && offsetof(LevelPoint, max) == 2 && offsetof(LevelPoint, point) == 4,
              "LevelPoint");
static_assert(sizeof(CompensationMonster) == 12 && offsetof(CompensationMonster, min) == 4 &&
                  offsetof(CompensationMonster, max) == 6 && offsetof(CompensationMonster, result) == 8,
              "CompensationMonster");
static_assert(sizeof(Lottery) == 28 && offsetof(Lottery, max) == 2 && offsetof(Lottery, slot) == 4, "Lottery");
static_assert(sizeof(Prize) == 4 && offsetof(Prize, id) == 2, "Prize");

// Decides what an automatic breeding gives back: the child's kind and the prizes, from the
// formation of sent monsters and the tables read when the machine is made.
class Machine {
public:
  class Mechanism;
  using Formation = std::vector<const MONSTER_INFO*>;

  Machine();
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  int calcBoukenPower(const Formation& formation) const;
  // Child and prizes with the time fields 0; a cleared record when the power is 0.
  AUTOCOUPLING_INFO prepareAutocouplingInfo(const Formation& formation) const;

  const Mechanism& mechanism() const { return *m_mechanism; }

private:
  std::unique_ptr<Mechanism, void (*)(Mechanism*)> m_mechanism;
};

class Machine::Mechanism {
public:
  // (item id, count) in draw order.
  using Drawn = std::vector<std::pair<std::uint16_t, std::int16_t>>;
  // Whether the member held whole rows only; one cut short gives the whole rows it holds.
  using Loader = bool (Mechanism::*)(const void* data, std::size_t size);

  // Reads "Param/AutoCoupling.xbb"; a missing archive or member leaves its table empty.
  Mechanism();
  static void Delete(Mechanism* mechanism);

  int calcBoukenPower(const MONSTER_INFO& monster) const;
  int rankPoint(int rank) const;
  int levelPoint(int level) const;
  int lotteryMonsterRank(int highestRank, int power) const;
  Drawn lotteryItem(int power) const;
  Drawn lotteryMaterial(int power) const;
  Drawn lotteryCrest(int power) const;
  Drawn lotteryEgg(int power, int monsters) const;

  static Drawn draw(const std::vector<Lottery>& lottery, const std::vector<Prize>& prize, int power, int draws);
  static Drawn draw(const std::vector<Lottery>& lottery, const std::vector<Prize>& prize, int power);

  bool loadRankPoint(const void* data, std::size_t size);
  bool loadLevelPoint(const void* data, std::size_t size);
  bool loadCompensationMonsters(const void* data, std::size_t size);
  bool loadLotteryItem(const void* data, std::size_t size);
  bool loadPrizeItem(const void* data, std::size_t size);
  bool loadLotteryMaterial(const void* data, std::size_t size);
  bool loadPrizeMaterial(const void* data, std::size_t size);
  bool loadLotteryCrest(const void* data, std::size_t size);
  bool loadPrizeCrest(const void* data, std::size_t size);
  bool loadLotteryEgg(const void* data, std::size_t size);
  bool loadPrizeEgg(const void* data, std::size_t size);

  const std::vector<RankPoint>& rankPoints() const { return m_rankPoint; }
  const std::vector<LevelPoint>& levelPoints() const { return m_levelPoint; }
  const std::vector<CompensationMonster>& compensationMonsters() const { return m_compensation; }
  const std::vector<Lottery>& lotteryItemTable() const { return m_lotteryItem; }
  const std::vector<Prize>& prizeItemTable() const { return m_prizeItem; }
  const std::vector<Lottery>& lotteryMaterialTable() const { return m_lotteryMaterial; }
  const std::vector<Prize>& prizeMaterialTable() const { return m_prizeMaterial; }
  const std::vector<Lottery>& lotteryCrestTable() const { return m_lotteryCrest; }
  const std::vector<Prize>& prizeCrestTable() const { return m_prizeCrest; }
  const std::vector<Lottery>& lotteryEggTable() const { return m_lotteryEgg; }
  const std::vector<Prize>& prizeEggTable() const { return m_prizeEgg; }

  // Byte offsets of the six slots of a lottery row; draw i reads slot i.
  static const std::array<int, 6> s_chance;
  static const std::map<std::string, Loader> s_loaders;

private:
  ~Mechanism() = default;

  std::vector<RankPoint> m_rankPoint;
  std::vector<LevelPoint> m_levelPoint;
  std::vector<CompensationMonster> m_compensation;
  std::vector<Lottery> m_lotteryItem;
  std::vector<Prize> m_prizeItem;
  std::vector<Lottery> m_lotteryMaterial;
  std::vector<Prize> m_prizeMaterial;
  std::vector<Lottery> m_lotteryCrest;
  std::vector<Prize> m_prizeCrest;
  std::vector<Lottery> m_lotteryEgg;
  std::vector<Prize> m_prizeEgg;
};

}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
