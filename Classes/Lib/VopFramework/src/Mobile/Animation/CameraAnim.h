#pragma once

#include "Mobile/Animation/AnimManager.h"

namespace Vop {
namespace Mobile {

// One axis of the eye or the target of a camera move; plays to the curve's end time.
class CameraAnim : public AnimBase {
public:
  CameraAnim(Resource::AnimSettingBase* setting, bool loop);
  ~CameraAnim() override;
};

// Moves an eye and a target along camera curves: kind 0 the eye, 1 the target, named packet
// the curve's name, channel its axis. Coordinates without a curve keep what the caller seeded.
class CameraAnimManager : public AnimManager {
public:
  CameraAnimManager();
  ~CameraAnimManager() override;

  bool update(float dt) override;
  // Takes curves of camera settings whose point is 0 or 1; drops the others.
  void pushBack(std::unique_ptr<AnimBase> curve) override;

  Vector3 eye;
  Vector3 target;
};

}  // namespace Mobile
}  // namespace Vop
