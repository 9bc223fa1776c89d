#include "Tovix2dEx/creator/ColliderManager.h"

#include <algorithm>

namespace creator {

void ColliderManager::addCollider(Collider* collider) {
  if (collider == nullptr) return;
  const bool held = std::any_of(m_colliders.begin(), m_colliders.end(),
                                [collider](const tovix2d::RefPtr<Collider>& c) { return c.get() == collider; });
  if (held) return;
  m_colliders.emplace_back(collider);
}

}  // namespace creator
