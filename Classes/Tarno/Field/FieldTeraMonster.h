#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldObject.h"

// The field object of a giant monster: motions chosen by the number their animation names
// carry from the eighth character on, move-hit spheres that follow named bones, and whether
// its move hit touched the player's in the last update.
class FieldTeraMonster : public FieldObject {
public:
  static constexpr int MOTION_BLEND_FRAME = 8;
  // Graphics slots of the monster resources start here.
  static constexpr int RESOURCE_SLOT_BASE = 124;

  FieldTeraMonster(int kind, int motion);
  ~FieldTeraMonster() override;

  void init(int resourceId) override;
  void exit() override;
  void update() override;
  void initPos(const Vop::Mobile::Vector3& p, bool ground) override;
  // A motion number; one no animation carries leaves the running animation alone.
  void setMotion(int motion) override;
  // Restarts nothing when the number is the current one.
  void ChangeMotion(int motion);
  virtual bool SetModel();
  virtual void UpdateHitBone();
  // Around a battle the monster models are released: the model goes with them and is made
  // again afterwards where it stood, at its frame, alpha and activity.
  void ResourceBackUp();
  void ResourceRestoration();

  // The motion number of an animation name: the digits from the eighth character, 0 for a
  // shorter name.
  static int MotionNumberOfName(const std::string& name);
  // The animation index that carries the number (the later of two), -1 for none.
  static int FindMotionIndex(const std::vector<std::string>& names, int motion);

  int GetMotion() const { return m_motion; }
  int GetKind() const { return m_kind; }
  int GetResourceId() const { return m_resourceId; }
  void SetHeightOffset(float h) { m_heightOffset = h; }
  float GetHeightOffset() const { return m_heightOffset; }
  // Bone names for the spheres from the first on; names beyond the spheres are dropped.
  void SetHitBoneName(int sphere, const std::string& bone);
  const std::vector<std::string>& GetHitBoneNames() const { return m_hitBones; }
  // The world position of a bone; the object's position for a bone the model lacks.
  Vop::Mobile::Vector3 GetBoneWorldPos(const char* bone) const;
  Vop::Mobile::Vector3 GetBoneLocalPos(const char* bone) const;
  bool IsTouching() const { return m_touching; }
  void SetTouching(bool on) { m_touching = on; }
  // Whether a sphere of radius at pos meets the move hit.
  bool IsHitSphere(const Vop::Mobile::Vector3& pos, float radius) const;

private:
  std::vector<std::string> animationNames() const;

  int32_t m_motion;
  int32_t m_kind;
  float m_heightOffset = 0.0f;
  int32_t m_resourceId = -1;
  std::vector<std::string> m_hitBones;
  bool m_touching = false;
  float m_backupAnimFrame = 0.0f;
  Vop::Mobile::Vector3 m_backupPos;
  float m_backupAlpha = 1.0f;
  bool m_backupActive = false;
};
