/*
 * Finds which colliders overlap and reports each pair's enter, stay and exit to the registered
 * callbacks. addCollider() turns each allowed pairing into a Contract, and update() then drops
 * colliders outside the running scene, refreshes the world shapes, asks each contract for its
 * state and draws the debug shapes last. A contract picks its geometry test once, from the
 * collider types, and keeps the touching flag that separates enter from stay. The tests read world
 * points, positions and radii, so the colliders must have been updated before a contract is
 * tested.
 */
#include "Tovix2dEx/creator/ColliderManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tovix2d/2d/Scene.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/Scheduler.h"

namespace creator {

namespace {
using Points = std::vector<tovix2d::Vec2>;

float cross(const tovix2d::Vec2& a, const tovix2d::Vec2& b) { return a.x * b.y - a.y * b.x; }

// Both crossing parameters within [0, 1]; parallel or degenerate segments never cross.
bool segmentsCross(const tovix2d::Vec2& a1, const tovix2d::Vec2& a2, const tovix2d::Vec2& b1, const tovix2d::Vec2& b2) {
  // Solves a1 + t*r = b1 + u*s. For (0,0)-(2,2) against (0,2)-(2,0), denom is -8 and both cross
  // products are -4, so t = u = 0.5 and the segments cross in their middles.
  const tovix2d::Vec2 r = a2 - a1;
  const tovix2d::Vec2 s = b2 - b1;
  const float denom = cross(r, s);
  if (denom == 0.0f) return false;
  const tovix2d::Vec2 d = b1 - a1;
  const float t = cross(d, s) / denom;
  const float u = cross(d, r) / denom;
  return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

tovix2d::Node* topmost(tovix2d::Node* node) {
  while (node != nullptr && node->getParent() != nullptr) node = node->getParent();
  return node;
}
}  // namespace

bool Intersection::linePolygon(const tovix2d::Vec2& p, const tovix2d::Vec2& q, const Points& polygon) {
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The modulo closes the outline: the last point is joined to the first. An empty polygon skips
    // the loop, so there is no modulo by zero.
    if (segmentsCross(p, q, polygon[i], polygon[(i + 1) % n])) return true;
  }
  return false;
}

bool Intersection::polygonPolygon(const Points& a, const Points& b) {
  const std::size_t n = a.size();
  for (std::size_t i = 0; i < n; ++i) {
    // An edge crossing settles most overlaps. The two loops below are for a polygon lying wholly
    // inside the other, where no edges cross.
    if (linePolygon(a[i], a[(i + 1) % n], b)) return true;
  }
  for (const tovix2d::Vec2& p : b) {
    if (pointInPolygon(p, a)) return true;
  }
  for (const tovix2d::Vec2& p : a) {
    if (pointInPolygon(p, b)) return true;
  }
  return false;
}

bool Intersection::pointInPolygon(const tovix2d::Vec2& point, const Points& polygon) {
  bool inside = false;
  const std::size_t n = polygon.size();
  // Casts a ray from the point towards larger x and flips the result at each edge it meets. For
  // the square (0,0), (4,0), (4,4), (0,4) and the point (1,2), only the edge at x = 4 lies to the
  // right, so one flip gives inside.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const tovix2d::Vec2& pi = polygon[i];
    const tovix2d::Vec2& pj = polygon[j];
    // The first condition also guards the division: it holds only when the two ends differ in y.
    // Its one-sided comparison keeps a corner at the ray's height from being counted for both of
    // its edges when the outline passes through it.
    if ((pi.y < point.y) != (pj.y < point.y) &&
        point.x < (pj.x - pi.x) * (point.y - pi.y) / (pj.y - pi.y) + pi.x) {
      inside = !inside;
    }
  }
  return inside;
}

bool Intersection::circleCircle(const tovix2d::Vec2& c1, float r1, const tovix2d::Vec2& c2, float r2) {
  // Strictly less: radii 2 and 3 with centres 5 apart only touch and do not count as a collision.
  return c1.distance(c2) < r1 + r2;
}

bool Intersection::polygonCircle(const Points& polygon, const tovix2d::Vec2& c, float r) {
  const std::size_t n = polygon.size();
  if (n == 0) return false;
  // A small circle deep inside a large polygon is farther than r from every edge, so the centre is
  // tested before the edges.
  if (pointInPolygon(c, polygon)) return true;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    if (pointLineDistance(c, polygon[j], polygon[i], true) < r) return true;
  }
  return false;
}

float Intersection::pointLineDistance(const tovix2d::Vec2& point, const tovix2d::Vec2& a, const tovix2d::Vec2& b,
                                      bool isSegment) {
  const tovix2d::Vec2 ab = b - a;
  const float len2 = ab.dot(ab);
  if (!isSegment) {
    if (len2 == 0.0f) return point.distance(a);
    return std::fabs(cross(ab, point - a)) / std::sqrt(len2);
  }
  if (len2 == 0.0f) return point.distance(a);
  // t is where the point's foot falls along ab, 0 at a and 1 at b. For a = (0,0), b = (4,0) and
  // the point (6,0), t = 24 / 16 = 1.5, so the nearest point of the segment is b and the distance
  // is 2.
  const float t = (point - a).dot(ab) / len2;
  if (t < 0.0f) return point.distance(a);
  if (t > 1.0f) return point.distance(b);
  return point.distance(a + ab * t);
}

Contract::Contract(Collider* collider1, Collider* collider2) : m_collider1(collider1), m_collider2(collider2) {
  // Boxes count as polygons here. A pair that fits none of the branches leaves all three flags
  // false, and test() then reports no contact.
  const bool poly1 = isPolygonCollider(collider1);
  const bool poly2 = isPolygonCollider(collider2);
  const bool circle1 = isCircleCollider(collider1);
  const bool circle2 = isCircleCollider(collider2);
  if (poly1 && poly2) {
    m_isPolygonPolygon = true;
  } else if (circle1 && circle2) {
    m_isCircleCircle = true;
  } else if (poly1 && circle2) {
    m_isPolygonCircle = true;
  } else if (circle1 && poly2) {
    // test() casts the second collider to a circle when m_isPolygonCircle is set, so this order
    // must hold.
    std::swap(m_collider1, m_collider2);
    m_isPolygonCircle = true;
  }
}

bool Contract::isBoxCollider(const Collider* collider) { return dynamic_cast<const BoxCollider*>(collider) != nullptr; }

bool Contract::isPolygonCollider(const Collider* collider) {
  return isBoxCollider(collider) || dynamic_cast<const PolygonCollider*>(collider) != nullptr;
}

bool Contract::isCircleCollider(const Collider* collider) {
  return dynamic_cast<const CircleCollider*>(collider) != nullptr;
}

bool Contract::test() const {
  if (!m_collider1 || !m_collider2) return false;
  // Cheap rejection first: pairs whose bounding boxes are apart skip the exact geometry.
  if (!m_collider1->getAABB().intersectsRect(m_collider2->getAABB())) return false;
  if (m_isPolygonPolygon) return Intersection::polygonPolygon(m_collider1->getWorldPoints(), m_collider2->getWorldPoints());
  if (m_isCircleCircle) {
    const auto* a = static_cast<const CircleCollider*>(m_collider1.get());
    const auto* b = static_cast<const CircleCollider*>(m_collider2.get());
    return Intersection::circleCircle(a->getWorldPosition(), a->getWorldRadius(), b->getWorldPosition(),
                                      b->getWorldRadius());
  }
  if (m_isPolygonCircle) {
    const auto* c = static_cast<const CircleCollider*>(m_collider2.get());
    return Intersection::polygonCircle(m_collider1->getWorldPoints(), c->getWorldPosition(), c->getWorldRadius());
  }
  return false;
}

// Reports the change since the last call, so it should run once per frame: contact results of no,
// yes, yes, no give None, Enter, Stay, Exit. A second call in the same frame would turn an Enter
// into a Stay.
Contract::CollisionType Contract::updateState() {
  if (test()) {
    if (m_touching) return CollisionType::Stay;
    m_touching = true;
    return CollisionType::Enter;
  }
  if (m_touching) {
    m_touching = false;
    return CollisionType::Exit;
  }
  return CollisionType::None;
}

ColliderManager::ColliderManager() : m_drawNode(tovix2d::DrawNode::create(2.0f)) {}

ColliderManager::~ColliderManager() {
  if (getScheduler() != nullptr) getScheduler()->unschedule("update", this);
}

// The group of a picks the matrix row and the group of b the column. Negative groups are refused
// before the casts, which would turn them into huge indices. Two shapes on one node do not
// collide.
bool ColliderManager::shouldColider(const Collider* a, const Collider* b) const {
  if (a == nullptr || b == nullptr || a->getTarget() == b->getTarget()) return false;
  // The reader builds groups and matrix from the same file; a group outside it collides with nothing.
  const int ga = a->getTargetGroupIndex();
  const int gb = b->getTargetGroupIndex();
  if (ga < 0 || gb < 0 || static_cast<std::size_t>(ga) >= m_collisionMatrix.size()) return false;
  const std::vector<bool>& row = m_collisionMatrix[static_cast<std::size_t>(ga)];
  return static_cast<std::size_t>(gb) < row.size() && row[static_cast<std::size_t>(gb)];
}

void ColliderManager::addCollider(Collider* collider) {
  if (collider == nullptr) return;
  const bool held = std::any_of(m_colliders.begin(), m_colliders.end(),
                                [collider](const tovix2d::RefPtr<Collider>& c) { return c.get() == collider; });
  if (held) return;
  for (const tovix2d::RefPtr<Collider>& c : m_colliders) {
    if (shouldColider(collider, c.get())) m_contracts.push_back(tovix2d::adoptRef(new Contract(collider, c.get())));
  }
  // Appended after the pairing loop, so that a collider is not paired with itself. Three colliders
  // that may all collide give three contracts.
  m_colliders.emplace_back(collider);
}

// The contracts go with the collider, so a pair that was touching ends without an Exit report.
void ColliderManager::removeCollider(Collider* collider) {
  const auto it = std::find_if(m_colliders.begin(), m_colliders.end(),
                               [collider](const tovix2d::RefPtr<Collider>& c) { return c.get() == collider; });
  if (it == m_colliders.end()) return;
  // Keep it alive until its contracts are gone.
  const tovix2d::RefPtr<Collider> keep = *it;
  m_colliders.erase(it);
  m_contracts.erase(std::remove_if(m_contracts.begin(), m_contracts.end(),
                                   [collider](const tovix2d::RefPtr<Contract>& k) {
                                     return k->getCollider1() == collider || k->getCollider2() == collider;
                                   }),
                    m_contracts.end());
}

void ColliderManager::start() {
  // The key and target identify the schedule: isStarted(), update() and the destructor must use
  // the same pair to find it.
  getScheduler()->schedule([this](float dt) { update(dt); }, this, 0.0f, false, "update");
}

bool ColliderManager::isStarted() const { return getScheduler()->isScheduled("update", this); }

// The first callback under a key stays; to replace it, unregister the key first.
void ColliderManager::registerCollitionCallback(const CollisionCallback& callback, const std::string& key) {
  if (m_callbacks.count(key) != 0) {
    std::fprintf(stderr, "callback with key:%s already exist\n", key.c_str());
    return;
  }
  m_callbacks.emplace(key, callback);
}

void ColliderManager::unregisterCollisionCallback(const std::string& key) { m_callbacks.erase(key); }

// A tree must hang under the running scene by the time of an update, or its colliders are dropped
// and have to be added again. With no running scene all of them go.
void ColliderManager::checkColliders() {
  tovix2d::Node* running = tovix2d::Director::getInstance()->getRunningScene();
  std::vector<tovix2d::RefPtr<Collider>> gone;
  for (const tovix2d::RefPtr<Collider>& c : m_colliders) {
    // Collected first and removed afterwards, because removeCollider() changes the list being
    // walked.
    if (running == nullptr || topmost(c->getTarget()) != running) gone.push_back(c);
  }
  for (const tovix2d::RefPtr<Collider>& c : gone) removeCollider(c.get());
}

void ColliderManager::update(float /*dt*/) {
  checkColliders();
  if (m_colliders.empty()) {
    getScheduler()->unschedule("update", this);
    return;
  }
  // All shapes are refreshed before any pair is tested, so both sides of a pair stand at the same
  // frame's positions.
  for (const tovix2d::RefPtr<Collider>& c : m_colliders) c->update();
  // A callback may add or remove colliders: walk a copy of the pairs.
  const std::vector<tovix2d::RefPtr<Contract>> contracts = m_contracts;
  for (const tovix2d::RefPtr<Contract>& k : contracts) {
    const Contract::CollisionType state = k->updateState();
    if (state == Contract::CollisionType::None) continue;
    for (const auto& entry : m_callbacks) entry.second(state, k->getCollider1(), k->getCollider2());
  }
  drawColliders();
}

void ColliderManager::drawColliders() const {
  if ((!m_debugDraw && !m_aabbDebugDraw) || !m_drawNode) return;
  m_drawNode->clear();
  // The draw node joins the scene on first use and is reused after that; clear() above wipes the
  // last frame's lines.
  if (m_drawNode->getParent() == nullptr) {
    if (tovix2d::Scene* running = tovix2d::Director::getInstance()->getRunningScene()) running->addChild(m_drawNode.get());
  }
  const tovix2d::Color4F white(1.0f, 1.0f, 1.0f, 1.0f);
  const tovix2d::Color4F blue(0.0f, 0.0f, 1.0f, 1.0f);
  for (const tovix2d::RefPtr<Collider>& c : m_colliders) {
    if (m_debugDraw) {
      const Points& points = c->getWorldPoints();
      // A shape without world points is drawn from its centre and radius if it is a circle, and
      // otherwise not at all.
      if (points.empty()) {
        if (const auto* circle = dynamic_cast<const CircleCollider*>(c.get())) {
          m_drawNode->drawCircle(circle->getWorldPosition(), circle->getWorldRadius(), 2.0f * 3.14159265f, 200, false,
                                 white);
        }
      } else {
        m_drawNode->drawPoly(points.data(), points.size(), true, white);
      }
    }
    if (m_aabbDebugDraw) {
      const tovix2d::Rect& r = c->getAABB();
      const tovix2d::Vec2 a(r.getMinX(), r.getMinY()), b(r.getMinX(), r.getMaxY()), d(r.getMaxX(), r.getMaxY()),
          e(r.getMaxX(), r.getMinY());
      m_drawNode->drawLine(a, b, blue);
      m_drawNode->drawLine(b, d, blue);
      m_drawNode->drawLine(d, e, blue);
      m_drawNode->drawLine(e, a, blue);
    }
  }
}

}  // namespace creator
