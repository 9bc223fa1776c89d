#pragma once

#include <cstdint>
#include <vector>

#include "Tarno/Field/FieldGimmick.h"

// A set piece present in one weather state only, decided while the player is far away; an
// event flag carries its presence across floors and maps.
class FieldGimmickEnviron : public FieldGimmick {
public:
  static constexpr float BORDER = 2250000.0f;
  static constexpr int kStateFlagStart = 1575;

  FieldGimmickEnviron(uint8_t weatherState, uint8_t hitType);
  void init(int resource) override;
  void exit() override;
  void update() override;
  void Enable() override;
  void Disable() override;
  int GetClassType() const override { return CLASS_ENVIRON; }
  virtual void UpdateAffectedEnv();
  virtual bool IsFarPlayer() const;

  void ReceiveEnvIdx();
  void LoadSubCam();
  void ReleaseSubCam();
  bool CheckAffectedEnv() const { return GetWeather() == m_weatherState; }
  int GetWeather() const;
  bool GetStateEvtFlag() const;
  void SetStateEvtFlag(bool on);
  int GetStateFlag() const { return m_stateFlag; }
  int GetSubCamHitIndex() const { return m_subCamHit; }

protected:
  bool entryNear() const;

  uint8_t m_weatherState;
  int m_envIndex = 0;
  int m_stateFlag = -1;
  int m_subCamResource = -1;
  int m_subCamHit = -1;
};

// Rewrites the hit types of fixed map meshes while present, opening or closing paths.
class FieldGimmickMangrove : public FieldGimmickEnviron {
public:
  static constexpr uint32_t MAPHIT_TYPE_MANGROVE_A = 48;
  static constexpr uint32_t MAPHIT_TYPE_MANGROVE_B = 0;
  static constexpr float MID_LENGTH = 2250000.0f;
  static constexpr float FAR_LENGTH = 4000000.0f;
  static constexpr int kStateFlag = 1580;

  struct Record {
    int number;
    int32_t present;
    int32_t saved;
  };

  FieldGimmickMangrove(int type, uint8_t weatherState);
  void init(int resource) override;
  void exit() override { FieldGimmick::exit(); }
  void update() override;
  void Enable() override;
  void Disable() override;
  bool IsFarPlayer() const override;
  int GetClassType() const override { return CLASS_MANGROVE; }

  void SetUpTypeData(int type);
  void WriteMapHitType();
  void ReturnMapHitType();
  bool IsMidPlayer() const;
  bool IsApplied() const { return m_applied != 0; }
  const std::vector<Record>& GetRecords() const { return m_records; }

private:
  int m_type;
  std::vector<Record> m_records;
  uint8_t m_applied = 0;
};

// An oasis whose water a giant-monster controller places and lets rise or sink.
class FieldGimmickAppearOasis : public FieldGimmick {
public:
  FieldGimmickAppearOasis() : FieldGimmick(1, 2) {}
  void init(int resource) override;
  void update() override;
  int GetClassType() const override { return CLASS_APPEAR_OASIS; }
  void SetWaterLevel(float level);
  const Vop::Mobile::Matrix44& GetWaterMatrix() const { return m_water; }
  // Written by the controller that makes the oasis.
  float mRise = 0.0f;

private:
  void placeWater();
  Vop::Mobile::Matrix44 m_water;
};
