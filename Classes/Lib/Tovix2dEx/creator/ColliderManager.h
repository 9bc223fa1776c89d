#pragma once

#include <vector>

#include "Tovix2dEx/creator/Collider.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace creator {

// The collision shapes of the trees a reader built, tested against each other once started.
// Only the shapes are kept for now: no pair is tested yet.
class ColliderManager : public tovix2d::Node {
public:
  ColliderManager() = default;

  void setCollistionMatrix(const std::vector<std::vector<bool>>& matrix) { m_collisionMatrix = matrix; }
  // Keeps the shape; a shape already held is ignored.
  void addCollider(Collider* collider);
  void start() { m_started = true; }

  const std::vector<tovix2d::RefPtr<Collider>>& getColliders() const { return m_colliders; }
  bool isStarted() const { return m_started; }

private:
  std::vector<tovix2d::RefPtr<Collider>> m_colliders;
  std::vector<std::vector<bool>> m_collisionMatrix;
  bool m_started = false;
};

}  // namespace creator
