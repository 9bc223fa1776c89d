#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Mobile/MathType.h"

namespace Resource {
class CameraAnimSettingAnalysis;
}

// One played camera move: the eye and target of one camera file's curves. The battle camera
// code copies them into the battle camera.
class BattleAnimCamera {
public:
  // Null without a setting: a slot whose camera file was missing builds no camera.
  static std::unique_ptr<BattleAnimCamera> create(Resource::CameraAnimSettingAnalysis* setting);
  virtual ~BattleAnimCamera();

  Vop::Mobile::Vector3 GetEye() const;
  Vop::Mobile::Vector3 GetTarget() const;
  const std::string& GetName() const;
  bool CheckAnimEnd() const;
  void SetLoop(bool loop);
  // Switching shows the first frame again; setting the same state changes nothing.
  void SetActive(bool on);
  bool IsActive() const;
  void CameraReset();
  // Only while active, at the battle's speed.
  void Update(float seconds);
  void SetAnimStepFrame(float) {}
  void SetAnimFrame(float) {}
  float GetAnimFrame() const { return 0.0f; }

private:
  class Impl;
  explicit BattleAnimCamera(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

class BattleCameraResManager;

// Up to 85 played camera moves in slots the battle camera code numbers.
class BattleAnimCameraManager {
public:
  static constexpr int kSlotNum = 85;

  explicit BattleAnimCameraManager(BattleCameraResManager* resources) : m_resources(resources) {}
  virtual ~BattleAnimCameraManager();
  int Init() { return 1; }
  // Reads the id's files and builds the camera of one of them in the slot (replacing the one
  // there). Null, with the slot emptied, when the id is not held or the file was missing.
  BattleAnimCamera* create(int slot, int resId, int animIndex);
  BattleAnimCamera* Get(int slot) const;
  void Delete(int slot);
  void Update(float seconds);
  void Exit();

private:
  void setHeld(int slot, bool held);

  BattleCameraResManager* m_resources;
  std::array<std::unique_ptr<BattleAnimCamera>, kSlotNum> m_cameras;
  // The slots holding a camera, a bit each: most are empty, and every frame walks them.
  std::array<std::uint64_t, (kSlotNum + 63) / 64> m_held{};
};
