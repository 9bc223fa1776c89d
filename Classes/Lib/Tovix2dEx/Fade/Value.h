#pragma once

#include <cstdint>
#include <memory>

#include "tovix2d/base/Color.h"

namespace Tovix2dEx {
namespace Fade {

// A colour and opacity that move at a constant rate towards a target. New values are
// transparent black and at rest.
class Value {
public:
  virtual ~Value() = default;

  virtual tovix2d::Color3B color3B() const = 0;
  virtual std::uint8_t opacity() const = 0;
  // Advances by dt seconds; true while some channel still differed from its target before the
  // step, so the update that completes a change still answers true.
  virtual bool update(float dt) = 0;
  virtual void setTarget(const tovix2d::Color4B& color, float duration) = 0;
  virtual void setCurrent(const tovix2d::Color4B& color) = 0;
  virtual float duration() const = 0;
  virtual bool isFinished() const = 0;

  tovix2d::Color4B color4B() const;
  void to(std::uint8_t opacity, float duration);
  void to(const tovix2d::Color3B& color, std::uint8_t opacity, float duration);
  void to(const tovix2d::Color3B& color, float duration);
  // Towards opacity 0: the layer clears and the scene shows.
  void in(float duration);
  // Towards opacity 255: the layer covers the scene.
  void out(float duration);
  void reset(std::uint8_t opacity);
  void reset(const tovix2d::Color3B& color, std::uint8_t opacity);
  void reset(const tovix2d::Color3B& color);

  static std::unique_ptr<Value> create();
  // The program's one shared value while anyone holds it, else a fresh one.
  static std::shared_ptr<Value> sharedOrNew();
};

}  // namespace Fade
}  // namespace Tovix2dEx
