#pragma once

#include <cstdint>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldMain.h"

// One warp effect: the effect plays at a place, the object shrinks into it and the screens
// fade to the record's colours.
class FieldMain::SubWarp {
public:
  // What the warp shrinks.
  class Target {
  public:
    virtual ~Target() = default;
    virtual void SetScale(const Vop::Mobile::Vector3& scale) = 0;
    virtual void SetAlphaFactor(float factor) = 0;
    virtual void SetShown(bool shown) = 0;
    // Frames left of the current skeletal animation.
    virtual int FramesLeft() const = 0;
    virtual void DodozMotion() = 0;
    // The end of the warp: a player leaves its special movement.
    virtual void End() {}
  };

  static uint32_t GetStartSeId(int kind);
  // The sound with the effect's load; 0 none.
  static uint32_t GetSeId(int kind);
  static int GetEffectId(int kind);
  static int GetWaitCount(int kind);

  // One step a frame; answers the done value.
  bool Main(Target& object, FieldMain& controller);

  uint8_t step = 0;
  uint8_t count = 0;
  int32_t effect = -1;
  int32_t done = 0;
  uint8_t kind = 0;
  Vop::Mobile::Vector3 pos;
  uint32_t mainFade = 0;
  uint32_t subFade = 0;
  float shrink = 0.1f;
  Vop::Mobile::Vector3 scale{1.0f, 1.0f, 1.0f};
  float alpha = 1.0f;
  bool effectLoaded = false;
};
