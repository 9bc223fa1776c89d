#pragma once

#include <cstdint>
#include <optional>

#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/Touch.h"
#include "tovix2d/math/Vec2.h"

namespace tovix2d {
class Node;
}

namespace Tovix2dEx {

enum class FlickDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

// What the multi-touch listener keeps of one finger: its age, its location at the last update
// and, once it has ended, whether it was a flick.
class Touch {
public:
  explicit Touch(tovix2d::Touch& touch);
  virtual ~Touch() = default;

  std::int32_t id() const { return m_id; }
  float elapsedSec() const { return m_elapsed_sec; }
  // No update has passed since the finger came down.
  bool isBegan() const { return m_elapsed_sec == 0.0f; }
  bool isReleased() const { return m_released; }
  // The finger was on the node at the last update and has now left it or been lifted.
  bool isReleased(const tovix2d::Node& node) const;
  bool isWithin(const tovix2d::Node& node) const;
  const std::optional<FlickDirection>& flickDir() const { return m_flick; }
  // From where the finger came down.
  tovix2d::Vec2 swipeVec2() const;
  bool isSwiping() const;
  // Since the last update.
  tovix2d::Vec2 moveVec2() const;
  bool isMoving() const;

  void update(float dt);
  // Ends the record and decides the flick: quick enough and far enough along one axis.
  void releaseTouch();

  const tovix2d::Touch* engineTouch() const { return m_touch.get(); }

private:
  std::int32_t m_id;
  tovix2d::RefPtr<tovix2d::Touch> m_touch;
  tovix2d::Vec2 m_last_location;
  float m_elapsed_sec = 0.0f;
  std::optional<FlickDirection> m_flick;
  bool m_released = false;
};

}  // namespace Tovix2dEx
