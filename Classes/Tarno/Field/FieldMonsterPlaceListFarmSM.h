#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <vector>

#include "Tarno/Field/FieldMonsterPlaceListBase.h"

struct MONSTER_INFO;
struct OPTIONAL_FEAT;

// The list of the farm of small and medium monsters: at each area set-up it draws kept monsters
// by lot, writes an encounter row, a group and a single record for each into the (empty)
// encounter data and stands them on the farm areas' points.
class FieldMonsterPlaceListFarmSM : public FieldMonsterPlaceListBase {
public:
  static constexpr float PLAYER_LOST_AREA_S = 300.0f;
  static constexpr float PLAYER_LOST_AREA_M = 350.0f;
  static constexpr float PLAYER_INVASION_AREA_MIN = 25.0f;
  static constexpr float PLAYER_INVASION_AREA_MAX = 300.0f;
  static constexpr int MAX_AREA_POS = 5;
  static constexpr int MAX_AREA_MONSTER = 4;

  // One value of the system's random device; tests give their own.
  using Entropy = std::function<uint32_t()>;

  explicit FieldMonsterPlaceListFarmSM(FieldEncountData* data, Entropy entropy = nullptr);

  void SetEncountData() override {}
  void Create() override;
  void Placement(const std::vector<POINT>& points, std::vector<GENERATE>* generated, const Context& ctx) override;
  void Destroy() override {}
  float GetFadeDistance(int kind) const override;
  float GetPlayerInvasionAreaMin() const override { return PLAYER_INVASION_AREA_MIN; }
  float GetPlayerInvasionAreaMax() const override { return PLAYER_INVASION_AREA_MAX; }

  static bool CheckMnsKindCustomMonster(const MONSTER_INFO& m);
  void SetListOfKeptMonster(uint8_t sizeMask, std::list<MONSTER_INFO*>& list);
  MONSTER_INFO* DrawLotsFarm(std::list<MONSTER_INFO*>& list, uint8_t sizeMask, uint8_t positionMask);
  void AddEncountData(int16_t kind, int16_t route, float rotationY, const OPTIONAL_FEAT* traits = nullptr);
  void AddEncountData_M(int16_t kind, int16_t route, const OPTIONAL_FEAT* traits);
  void AddEncountData_Area(const std::vector<MONSTER_INFO*>& monsters, uint8_t areaMask, int16_t excludedRoute);
  // A uniform shuffle over an engine seeded from the entropy source.
  template <class T>
  void Shuffle(std::vector<T>* v) const;

protected:
  void placeOn(const std::vector<int>& pointIndices, std::vector<GENERATE>* generated, const Context& ctx);

  Entropy mEntropy;
};

template <class T>
void FieldMonsterPlaceListFarmSM::Shuffle(std::vector<T>* v) const {
  uint32_t seed = (mEntropy ? mEntropy() : 1u) % 2147483647u;
  if (seed == 0) seed = 1;
  uint64_t state = seed;
  auto next = [&state] {
    state = state * 48271u % 2147483647u;
    return static_cast<uint32_t>(state);
  };
  for (std::size_t i = 0; i + 1 < v->size(); ++i) {
    // Uniform over [i, size - 1]: draws past the last whole range are thrown away.
    const uint64_t range = v->size() - i;
    const uint64_t limit = (2147483646u / range) * range;
    uint64_t r;
    do {
      r = next() - 1u;
    } while (r >= limit);
    std::swap((*v)[i], (*v)[i + static_cast<std::size_t>(r % range)]);
  }
}
