#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Tovix2dEx/creator/Collider.h"
#include "tovix2d/2d/DrawNode.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"

namespace creator {

// Intersection tests on world coordinates; boxes pass as polygons.
struct Intersection {
  static bool polygonPolygon(const std::vector<tovix2d::Vec2>& a, const std::vector<tovix2d::Vec2>& b);
  static bool linePolygon(const tovix2d::Vec2& p, const tovix2d::Vec2& q, const std::vector<tovix2d::Vec2>& polygon);
  static bool pointInPolygon(const tovix2d::Vec2& point, const std::vector<tovix2d::Vec2>& polygon);
  static bool circleCircle(const tovix2d::Vec2& c1, float r1, const tovix2d::Vec2& c2, float r2);
  static bool polygonCircle(const std::vector<tovix2d::Vec2>& polygon, const tovix2d::Vec2& c, float r);
  static float pointLineDistance(const tovix2d::Vec2& point, const tovix2d::Vec2& a, const tovix2d::Vec2& b,
                                 bool isSegment);
};

// One pair of colliders that may collide, remembering whether they touched in the last test.
class Contract : public tovix2d::Ref {
public:
  enum class CollisionType : int { None = 0, Enter = 1, Stay = 2, Exit = 3 };

  // A circle given before a polygon is swapped so that the polygon comes first.
  Contract(Collider* collider1, Collider* collider2);

  Collider* getCollider1() const { return m_collider1.get(); }
  Collider* getCollider2() const { return m_collider2.get(); }
  bool test() const;
  CollisionType updateState();

  static bool isBoxCollider(const Collider* collider);
  static bool isPolygonCollider(const Collider* collider);
  static bool isCircleCollider(const Collider* collider);

private:
  tovix2d::RefPtr<Collider> m_collider1;
  tovix2d::RefPtr<Collider> m_collider2;
  bool m_touching = false;
  bool m_isPolygonPolygon = false;
  bool m_isCircleCircle = false;
  bool m_isPolygonCircle = false;
};

// The collision shapes of the trees a reader built. Once started it tests, each frame, the pairs
// the collision matrix allows and reports enter, stay and exit to the registered callbacks.
class ColliderManager : public tovix2d::Node {
public:
  using CollisionCallback = std::function<void(Contract::CollisionType, Collider*, Collider*)>;

  ColliderManager();
  ~ColliderManager() override;

  void update(float dt) override;

  // Set before colliders are added: contracts are made only when a collider comes in.
  void setCollistionMatrix(const std::vector<std::vector<bool>>& matrix) { m_collisionMatrix = matrix; }
  // A collider already held is ignored.
  void addCollider(Collider* collider);
  void removeCollider(Collider* collider);
  bool shouldColider(const Collider* a, const Collider* b) const;
  void start();
  // Scheduled for the per-frame test (it stops itself when its last collider is gone).
  bool isStarted() const;

  void registerCollitionCallback(const CollisionCallback& callback, const std::string& key);
  void unregisterCollisionCallback(const std::string& key);

  void enableDebugDraw(bool enable) { m_debugDraw = enable; }
  bool isDebugDrawEnabled() const { return m_debugDraw; }
  void enableAABBDebugDraw(bool enable) { m_aabbDebugDraw = enable; }
  bool isAABBDebugDrawEnabled() const { return m_aabbDebugDraw; }

  void checkColliders();
  void drawColliders() const;

  const std::vector<tovix2d::RefPtr<Collider>>& getColliders() const { return m_colliders; }
  const std::vector<tovix2d::RefPtr<Contract>>& getContracts() const { return m_contracts; }
  tovix2d::DrawNode* getDrawNode() const { return m_drawNode.get(); }

private:
  std::vector<tovix2d::RefPtr<Contract>> m_contracts;
  std::vector<tovix2d::RefPtr<Collider>> m_colliders;
  std::vector<std::vector<bool>> m_collisionMatrix;
  bool m_debugDraw = false;
  bool m_aabbDebugDraw = false;
  tovix2d::RefPtr<tovix2d::DrawNode> m_drawNode;
  std::unordered_map<std::string, CollisionCallback> m_callbacks;
};

}  // namespace creator
