#pragma once

#include <functional>

#include "Mobile/MathType.h"

class BattleCharacter;

namespace Vop::Mobile::Base {
class CameraBase;
class FogBase;
}  // namespace Vop::Mobile::Base

// What the battle engine needs of the view's 3D effect manager: effects by number behind
// handles (negative when placing failed), their parameters and resources. The game's form
// wraps its effect manager (BattleEffectManager, with the application frame); tests record.
class BattleEffectPort {
public:
  virtual ~BattleEffectPort() = default;

  virtual void resetFrameCommand() = 0;
  virtual void addFrameCommand(unsigned short kind, std::function<void()> callback) = 0;
  virtual bool loadRes(int number) = 0;
  // False when the loading cannot start.
  virtual bool loadResAsync(int number) = 0;
  virtual bool isLoadResEnd(int number) = 0;
  virtual void releaseRes(int number) = 0;

  // Bit 0 the effect loops, bit 1 it scales with the monster.
  virtual unsigned short getEffectParamAttr(int number) = 0;
  virtual int getEffectParamType(int number) = 0;
  // Bit 7 set: the effect has no bone.
  virtual int getEffectParamAttach(int number) = 0;

  virtual int setBoneEffectFromAttach(int number, BattleCharacter* chr, int attach) = 0;
  virtual int setWorldEffect(int number, float x, float y, float z) = 0;
  virtual int setCameraEffect(int number, float distance) = 0;
  virtual int setCameraEffect(int number, Vop::Mobile::Vector3* offset) = 0;

  virtual void deleteEffect(int handle) = 0;
  virtual void deleteAllEffect() = 0;
  virtual int getEffectId(int handle) const = 0;
  virtual bool isEffectEnd(int handle) const = 0;
  virtual void setEffectScale(int handle, float scale) = 0;
  virtual void multEffectScale(int handle, float factor) = 0;
  virtual void setEffectStepFrame(int handle, float step) = 0;
  virtual void setEffectVisible(int handle, bool on) = 0;
  virtual void setEffectAlpha(int handle, float alpha) = 0;
  // One frame of the view, under the battle camera and the stage's fog (either may be null).
  virtual void update(Vop::Mobile::Base::CameraBase* camera, const Vop::Mobile::Base::FogBase* fog) = 0;
};
