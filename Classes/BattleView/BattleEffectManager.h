/*
 * Declares the implementation of the battle's effect port that wraps the real effect manager. The
 * battle works with numbers and handles through the port's virtual calls, while code that knows
 * this class can reach the wrapped manager directly. Both ways act on the same single manager, so
 * handles and loaded resources are shared between them.
 */
#pragma once

#include <memory>

#include "BattleView/BattleEffectPort.h"

// A declaration is enough for the pointer member, which keeps the graphics header out of the files
// that include this one.
class EffectManager;

// The battle's 3D effects over the game's effect manager: world and camera effects go into
// the battle's render root. Built with the application frame, which owns the effect manager.
class BattleEffectManager : public BattleEffectPort {
public:
  BattleEffectManager();
  // Must stay defined in the source file: a defaulted body here would have to delete an incomplete
  // type.
  ~BattleEffectManager() override;
  // The reference is good only as long as this object, which owns the manager.
  EffectManager& manager() { return *m_effects; }

  void resetFrameCommand() override;
  void addFrameCommand(unsigned short kind, std::function<void()> callback) override;
  bool loadRes(int number) override;
  bool loadResAsync(int number) override;
  bool isLoadResEnd(int number) override;
  void releaseRes(int number) override;
  unsigned short getEffectParamAttr(int number) override;
  int getEffectParamType(int number) override;
  int getEffectParamAttach(int number) override;
  int setBoneEffectFromAttach(int number, BattleCharacter* chr, int attach) override;
  int setWorldEffect(int number, float x, float y, float z) override;
  int setCameraEffect(int number, float distance) override;
  int setCameraEffect(int number, Vop::Mobile::Vector3* offset) override;
  void deleteEffect(int handle) override;
  void deleteAllEffect() override;
  int getEffectId(int handle) const override;
  bool isEffectEnd(int handle) const override;
  void setEffectScale(int handle, float scale) override;
  void multEffectScale(int handle, float factor) override;
  void setEffectStepFrame(int handle, float step) override;
  void setEffectVisible(int handle, bool on) override;
  void setEffectAlpha(int handle, float alpha) override;
  void update(Vop::Mobile::Base::CameraBase* camera, const Vop::Mobile::Base::FogBase* fog) override;

private:
  std::unique_ptr<EffectManager> m_effects;
};
