#pragma once

#include <functional>

namespace tovix2d {

// A render command whose drawing is a callback run when the renderer executes its queue.
// The ordering value places it among the commands of its queue (lower first).
class CustomCommand {
public:
  void init(float globalZOrder) {
    m_globalZ = globalZOrder;
    m_is3D = false;
    m_transparent = true;
    m_ordering = 0;
  }

  float getGlobalOrder() const { return m_globalZ; }
  void set3D(bool is3D) { m_is3D = is3D; }
  bool is3D() const { return m_is3D; }
  void setTransparent(bool transparent) { m_transparent = transparent; }
  bool isTransparent() const { return m_transparent; }
  void setOrderingValue(int value) { m_ordering = value; }
  int getOrderingValue() const { return m_ordering; }

  std::function<void()> func;

  void execute() const {
    if (func) func();
  }

private:
  float m_globalZ = 0.0f;
  bool m_is3D = false;
  bool m_transparent = true;
  int m_ordering = 0;
};

}  // namespace tovix2d
