/*
 * Holds the per-child placing data that layouts read: a margin for each side and, in the linear
 * kind, a gravity. Setters only store values, so a layout that has already placed its children
 * must be asked to do so again.
 */
#pragma once

#include "tovix2d/base/Ref.h"

namespace tovix2d {
namespace ui {

struct Margin {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  constexpr Margin() = default;
  // The order is left, top, right, bottom: Margin(0, 8, 0, 0) leaves 8 units above the widget.
  constexpr Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
  constexpr bool operator==(const Margin& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// How a layout places one child widget: its margins and, in linear layouts, its gravity.
class LayoutParameter : public Ref {
public:
  enum class Type { NONE, LINEAR, RELATIVE };

  static LayoutParameter* create();
  virtual bool init() { return true; }

  void setMargin(const Margin& margin) { m_margin = margin; }
  const Margin& getMargin() const { return m_margin; }
  Type getLayoutType() const { return m_type; }

protected:
  Margin m_margin;
  Type m_type = Type::NONE;
};

class LinearLayoutParameter : public LayoutParameter {
public:
  enum class LinearGravity { NONE, LEFT, TOP, RIGHT, BOTTOM, CENTER_VERTICAL, CENTER_HORIZONTAL };

  static LinearLayoutParameter* create();
  bool init() override;

  void setGravity(LinearGravity gravity) { m_gravity = gravity; }
  LinearGravity getGravity() const { return m_gravity; }

private:
  // NONE until set; ListView leaves it so when its own gravity does not fit its direction.
  LinearGravity m_gravity = LinearGravity::NONE;
};

}  // namespace ui
}  // namespace tovix2d
