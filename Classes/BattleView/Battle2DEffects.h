#pragma once

#include <cstdint>
#include <memory>

#include "BattleView/Battle2DEffectManager.h"
#include "Mobile/MathType.h"

// The 2D effects the battle engine makes, as the engine sees them. Their scene-file forms
// live above the engine with the menus (Corvane/Battle/Effect2D), and the game hands the
// battle a factory of them; without one (the auto battle, engine tests) nothing is shown.

// A number pop-up over a monster. Kind 0-7 (see the pop-up colour kinds of BtlEfc).
class POPEffect : public Battle2DEffectBase {
public:
  virtual void SetPos(const Vop::Mobile::Vector2& pos) = 0;
  virtual void SetParam(int value) = 0;
  virtual void SetMiss(bool withPlate) = 0;
  // Speeds up the value or miss clips; they exist only after SetParam or SetMiss.
  virtual void SetSpeedMul(float mul) = 0;
};

// The battle's one message window row with the chain multiplier; it never ends by itself.
class StringWindowEffect : public Battle2DEffectBase {
public:
  virtual void SetColor(int windowKind) = 0;
  virtual void SetTextColor(uint8_t r, uint8_t g, uint8_t b) = 0;
  virtual void SetWindow(unsigned char group, unsigned char file, unsigned short id) = 0;
  virtual void CloseWindow() = 0;
  virtual void DeleteWindow() = 0;
  // 0 idle, 1 a window was requested, 2 it is built.
  virtual int GetState() const = 0;
  virtual void SetChainNumber(unsigned value) = 0;
  virtual void StartSlideEndChainNumber() = 0;
  virtual bool IsSlideEndChainNumber() const = 0;
};

// The scout gauge: values in per mille, 1000 the maximum.
class ScoutGuageEffect : public Battle2DEffectBase {
public:
  virtual void SetVal(int value, bool animate) = 0;
  virtual void ScoutEndAnim() = 0;
  virtual bool IsPlayAnim() = 0;
  virtual void End() = 0;
};

class Battle2DEffectFactory {
public:
  virtual ~Battle2DEffectFactory() = default;
  virtual std::unique_ptr<POPEffect> CreatePop(int kind) = 0;
  virtual std::unique_ptr<StringWindowEffect> CreateStringWindow() = 0;
  virtual std::unique_ptr<ScoutGuageEffect> CreateScoutGauge() = 0;
};
