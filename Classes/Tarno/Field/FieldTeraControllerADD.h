#pragma once

#include "Tarno/Field/FieldTeraControllerBase.h"

class FieldGimmickAppearOasis;

// The maps on the Dedazaduzi's back: the scenery of the land around placed so that the back
// stands where the Dedazaduzi stands, and the oasis on the back.
class FieldTeraControllerBack : public FieldTeraControllerBase {
public:
  using FieldTeraControllerBase::FieldTeraControllerBase;
  bool IsPlayerGimmickRide() const override { return true; }

  // Placement point q negated, turned about Y by the point's scenery angle, at the height of
  // common value 4.
  Vop::Mobile::Vector3 GetSceneryPos(int point, int target) const;
  float GetSceneryRot(int point) const;
  void SetSceneryModel(int point);
  // The scenery models' position (shakes included); without models the last one placed.
  Vop::Mobile::Vector3 GetSceneryPos() const;
  void SetSceneryPos(const Vop::Mobile::Vector3& pos);
  FieldGimmickAppearOasis* GetOasis() const { return m_oasis; }

protected:
  virtual float PointDir(int point) const = 0;
  // The oasis gimmick (definition 34, placement 0); none unless it is an appearing oasis.
  void CreateGimmickOasis();
  void ReleaseScenery();

  FieldGimmickAppearOasis* m_oasis = nullptr;
  Vop::Mobile::Vector3 m_sceneryPos;
  float m_sceneryRot = 0.0f;
};

// "ADD01": the Dedazaduzi rests; in the night window its waking event starts on the back.
class FieldTeraControllerADD01 : public FieldTeraControllerBack {
public:
  static constexpr int FLAG_NO_RISE = 70, FLAG_OUT = 98, FLAG_WAKE = 100;
  using FieldTeraControllerBack::FieldTeraControllerBack;
  bool InitMap() override;
  bool InitArea() override { return true; }
  void ExitMap() override;
  void ExitArea() override {}
  void Update() override;
  // (L[minute] x 1800 + second x 30) x rise of the schedule time t.
  float OasisWaterLevel(float t) const;

protected:
  float PointDir(int point) const override;
};

// "ADD02": the journey from the point to the other one, the scenery moving past in steps.
class FieldTeraControllerADD02 : public FieldTeraControllerBack {
public:
  static constexpr int ARRIVAL_MOVE_COUNT = 2551;
  static constexpr int FLAG_OUT = 98, FLAG_ARRIVE = 103, FLAG_BACK = 348, FLAG_SILENT = 349;
  enum State { kStart = 0, kTravel = 1, kArrive = 2, kArrived = 3 };

  using FieldTeraControllerBack::FieldTeraControllerBack;
  bool InitMap() override;
  bool InitArea() override { return true; }
  void ExitMap() override;
  void ExitArea() override {}
  void Update() override;

  bool MoveSceneryAction();
  bool MoveProduction(bool playSound);
  bool TargetMoveSceneryModel();
  void TargetMoveNaviMap();

  int GetState() const override { return m_state; }
  int GetMoveCount() const { return m_moveCount; }
  float GetScenerySpeed() const { return m_scenerySpeed; }
  int GetStepCounter() const { return m_stepCounter; }
  const Vop::Mobile::Vector3& GetSceneryTarget() const { return m_sceneryTarget; }

protected:
  float PointDir(int point) const override;

private:
  const TeraMonsDataDefs::ADD02_DATA* area() const { return m_data != nullptr ? m_data->add02.get() : nullptr; }
  void arrive();

  int32_t m_state = kStart;
  int32_t m_moveCount = 0;
  int32_t m_stepCounter = 0;
  int32_t m_phase = 0;
  float m_scenerySpeed = 0.0f;
  float m_speedFactor = 0.0f;
  Vop::Mobile::Vector3 m_sceneryTarget;
  int32_t m_point = 0;
};

// "ADD03": the hut oasis on the back, where the steps are felt but no scenery shows.
class FieldTeraControllerADD03 : public FieldTeraControllerBase {
public:
  static constexpr int FLAG_BACK = 348;
  using FieldTeraControllerBase::FieldTeraControllerBase;
  bool InitMap() override;
  bool InitArea() override { return true; }
  void ExitMap() override;
  void ExitArea() override {}
  void Update() override;
  bool IsPlayerGimmickRide() const override { return !insideHut(); }
  int GetStepCounter() const { return m_stepCounter; }

private:
  bool insideHut() const;
  int32_t m_stepCounter = 0;
};
