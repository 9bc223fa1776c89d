#pragma once

#include <cstdint>
#include <vector>

#include "Tarno/Field/FieldGimmickEvent.h"

// A floating plate that carries the player through the air to its partner plate.
class FieldGimmickAirPlate : public FieldGimmickEvent {
public:
  static constexpr float ACTION_SIZE = 15.0f;
  static constexpr float HIGHANDLOW_FRAME = 15.0f;
  static constexpr int kSearchBlock = 60;

  explicit FieldGimmickAirPlate(uint8_t plateType);
  void init(int resource) override;
  void update() override;
  bool DoAction(FieldObject* player) override;
  bool IsActionArea(const FieldObject* player) const override;
  void disableAutoRunAccess() override { m_searchBlock = kSearchBlock; }
  int GetClassType() const override { return CLASS_AIR_PLATE; }
  void ChangeMotion(int kind) override;

  void UpdateReaction(FieldObject* player);
  void CopyGroundBtlBack();
  void ResetMotion() { ChangeMotion(0); }
  static int GetNextId(const char* name) { return FieldGimmickGenerator_ReadNumber(name, 10); }
  static int GetSpeedPattern(const char* name) { return FieldGimmickGenerator_ReadNumber(name, 13); }
  float GetSpeed(const char* name) const { return GetSpeed(GetSpeedPattern(name)); }
  float GetSpeed(int pattern) const;

  uint8_t GetPlateType() const { return m_plateType; }
  int GetNextPlate() const { return m_next; }
  float GetTopSpeed() const { return m_topSpeed; }
  int GetSearchBlock() const { return m_searchBlock; }
  const std::vector<Vop::Mobile::Vector3>& GetPath() const { return m_path; }

private:
  static int FieldGimmickGenerator_ReadNumber(const char* name, std::size_t at);
  FieldGimmickAirPlate* partner() const;

  uint8_t m_plateType;
  int16_t m_next = 0;
  float m_topSpeed = 0.0f;
  float m_speed = 0.0f;
  float m_accel = 0.0f;
  int m_pathIndex = -1;
  std::vector<Vop::Mobile::Vector3> m_path;
  int m_groundAttr = -1;
  uint8_t m_groundCopied = 0;
  int m_searchBlock = 0;
};

// Placed and removed by the giant-monster controller of its map; never hidden by distance.
class FieldGimmickDragonBridge : public FieldGimmick {
public:
  // The rider's bone and the camera's bone of the bridge's skeleton.
  static constexpr const char* kRideBone = "b_cross_003";
  static constexpr const char* kCameraBone = "b_cross_004";

  FieldGimmickDragonBridge() : FieldGimmick(4, 1) {}
  void update() override { attachEnv(); }
  int GetClassType() const override { return CLASS_DRAGON_BRIDGE; }
  // A bone's matrix in the field: the model's placement times the bone's world matrix of the
  // skeleton; false without a model or that bone.
  bool GetBoneWorld(const char* bone, Vop::Mobile::Matrix44* out) const;
  // The rider's point and heading (the bone's third axis); false as GetBoneWorld.
  bool GetRidePoint(Vop::Mobile::Vector3* pos, float* dir) const;
  // The camera rides its bone and looks along the bone's third axis.
  bool GetCameraPoint(Vop::Mobile::Vector3* eye, Vop::Mobile::Vector3* target) const;
};

// The platform on the giant mammoth's back: its floor is on only while the player is close.
class FieldGimmickYukiyaMammoth : public FieldGimmick {
public:
  static constexpr int SLIDER_GROUP_ID = 0;
  FieldGimmickYukiyaMammoth() : FieldGimmick(0, 1) {}
  void init(int resource) override;
  void exit() override;
  void update() override;
  void SetUpNullInfo() override;
  void RemoveNullInfo() override;
  int GetClassType() const override { return CLASS_YUKIYA_MAMMOTH; }
  bool IsFloorOn() const { return m_floorOn; }

private:
  float m_floorDistance = 650.0f;
  bool m_floorOn = false;
};
