#pragma once

#include <map>
#include <vector>

#include "Tarno/Field/FieldEncountData.h"

// What every place list of the monster generator shares: the area's encounter tables and the
// appear chances of the reincarnation kinds.
class FieldMonsterPlaceListBase {
public:
  static constexpr int PLACEMENT_DISTANCE = 1000;
  static constexpr float PLAYER_LOST_AREA_S = 550.0f;
  static constexpr float PLAYER_LOST_AREA_M = 600.0f;
  static constexpr float PLAYER_LOST_AREA_G = 900.0f;
  static constexpr float PLAYER_INVASION_AREA_MIN = 200.0f;
  static constexpr float PLAYER_INVASION_AREA_MAX = 500.0f;

  struct REINCARNATE {
    int current = 0;
    int initial = 0;
    int maximum = 0;
  };

  explicit FieldMonsterPlaceListBase(FieldEncountData* data) : mEncountData(data) {}
  virtual ~FieldMonsterPlaceListBase() = default;

  virtual void SetEncountData() = 0;
  virtual void Create() = 0;
  virtual void Destroy() = 0;
  // The distance at which a monster of a kind is lost, by its size class.
  virtual float GetFadeDistance(int kind) const;
  virtual int GetmPlacementDistance() const { return PLACEMENT_DISTANCE; }
  virtual float GetPlayerInvasionAreaMin() const { return PLAYER_INVASION_AREA_MIN; }
  virtual float GetPlayerInvasionAreaMax() const { return PLAYER_INVASION_AREA_MAX; }
  virtual void UpdateReincarnateAppear(int /*kind*/) {}
  virtual void ResetReincarnateAppear(int /*kind*/) {}
  virtual void RePlacementTargetMonster() {}

  // Adds every reincarnation kind of the encounter rows not held yet, starting at its rate.
  void SetReincarnateMosnter();
  void AddReincarnateMosnter(int kind, int value, int maximum);
  void AddReincarnateApeearRand(int kind);
  void ResetReincarnateApeearRand(int kind);
  // The appear chance in percent of a kind: 0 when not held or when its maximum is 0.
  int GetReincarnateApeearRand(int kind) const;

protected:
  FieldEncountData* mEncountData;
  std::map<int, REINCARNATE> mReincarnate;
};
