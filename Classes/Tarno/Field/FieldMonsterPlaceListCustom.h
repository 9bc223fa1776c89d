#pragma once

#include <array>
#include <functional>
#include <vector>

#include "Tarno/Field/FieldMonsterPlaceListBase.h"

class FieldCustomKeyCalculator;

// The main list of a custom or end-contents key's world: the mission's targets first (a boss,
// mop-up or scout targets, monsters hidden near the goal), then the key's other kinds over the
// section until its monster count. Every entry gets an encounter flag of its own; when most of
// the flags are set, one met monster comes back per pass.
class FieldMonsterPlaceListCustom : public FieldMonsterPlaceListBase {
public:
  static constexpr int RANDOM_MONSTER_MAX = 100;
  static constexpr int RANDOM_M_SIZE_MAX = 3;
  static constexpr float BOSS_AVOID_DISTANCE = 300.0f;
  static constexpr float BOSS_AVOID_DISTANCE_S = 200.0f;
  static constexpr float ENCOUNT_FLG_RATE = 0.8f;

  using SizeLists = std::array<std::vector<int>, 4>;

  // What the list reads of the field beside the calculator; an unset entry answers nothing.
  struct Links {
    const FieldCustomKeyCalculator* calc = nullptr;
    // The navigation map's boss marker (null clears it).
    std::function<void(const Vop::Mobile::Vector3*)> setBossPos;
    std::function<int()> goalDivisor;
    // The stage count and total of an end-contents key; false for another key.
    std::function<bool(int* count, int* total)> endContentsStage;
  };

  FieldMonsterPlaceListCustom(FieldEncountData* data, Links links);

  void SetEncountData() override;
  void Create() override;
  void Placement(const std::vector<POINT>& points, std::vector<GENERATE>* generated, const Context& ctx) override;
  void Destroy() override { mPlaced.clear(); }
  void RePlacementTargetMonster() override;

  void SetBossPosDataList(int section, int kind, std::vector<int>* exclude, int areaDataId);
  void SetCleanPosDataList(int section, int count, int kind, std::vector<int>* exclude) {
    targetList(section, count, kind, 32, exclude);
  }
  void SetScoutPosDataList(int section, int count, int kind, std::vector<int>* exclude) {
    targetList(section, count, kind, 64, exclude);
  }
  void SetDeepCoverPosDataList(int section, const std::vector<int>& kinds, std::vector<int>* exclude);
  void SetRemnantPosDataList(int section, int number, const std::vector<int>& kinds, std::vector<int>* exclude);
  void SetRandomPosDataList(const std::vector<int>& points, const std::vector<int>& kinds, int number,
                            std::vector<int>* exclude);
  void GetHitAttrList(std::vector<int>* out, int kind, const std::vector<int>& points) const;
  int GetHitAttr(int kind) const;
  // Clears one set flag below the next flag number when at least 80 % of them are set.
  void CheckEncountFlgRelease();
  int GetSizeClass(int kind) const;

  Links& links() { return mLinks; }
  const std::vector<RANDOM_POS_DATA>& GetPlaced() const { return mPlaced; }

private:
  void targetList(int section, int count, int kind, int bit, std::vector<int>* exclude);
  // Adds the kind at one of the candidates; the chosen point index, or -1.
  int addEntry(int kind, const std::vector<int>& candidates, uint8_t target, std::vector<int>* exclude);

  Links mLinks;
  std::vector<RANDOM_POS_DATA> mPlaced;
};
