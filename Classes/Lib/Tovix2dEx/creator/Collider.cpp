/*
 * Keeps the world-space shapes of boxes, circles and polygons attached to a node. Each update()
 * takes the node's current transform, shifted to its anchor point, applies it to the local shape
 * with its offset and derives an axis-aligned bounding box. The results are a snapshot, so
 * update() must run again after the node moves, turns or scales and before they are read.
 */
#include "Tovix2dEx/creator/Collider.h"

#include <algorithm>
#include <utility>

namespace creator {

namespace {
tovix2d::Rect boundsOf(const std::vector<tovix2d::Vec2>& points) {
  if (points.empty()) return tovix2d::Rect::ZERO;
  // Starting from the first point instead of zero keeps the origin out of the bounds: (1, 5) and
  // (4, 2) give origin (1, 2) and size 3 by 3.
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (const tovix2d::Vec2& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}
}  // namespace

Collider::Collider(tovix2d::Node* target, int groupIndex, const tovix2d::Vec2& offset)
    : m_target(target), m_targetGroupIndex(groupIndex), m_offset(offset) {}

Collider::~Collider() = default;

tovix2d::Mat4 Collider::getNodeToWorldTransformAR() const {
  if (!m_target) return tovix2d::Mat4::IDENTITY;
  const tovix2d::Vec2& anchor = m_target->getAnchorPointInPoints();
  // The translation acts on a point first, so local (0, 0) lands on the node's anchor point and
  // not on its lower left corner.
  return m_target->getNodeToWorldTransform() * tovix2d::Mat4::translation({anchor.x, anchor.y, 0.0f});
}

BoxCollider::BoxCollider(tovix2d::Node* target, int groupIndex, const tovix2d::Vec2& offset, const tovix2d::Size& size)
    : Collider(target, groupIndex, offset), m_size(size) {
  m_worldPoints.assign(4, tovix2d::Vec2::ZERO);
}

void BoxCollider::update() {
  const tovix2d::Mat4 m = getNodeToWorldTransformAR();
  const tovix2d::Vec2 o = getOffset();
  const float x = o.x - m_size.width / 2.0f;
  const float y = o.y - m_size.height / 2.0f;
  const std::vector<tovix2d::Vec2> corners = {
      m.transformPoint(tovix2d::Vec2(x, y)), m.transformPoint(tovix2d::Vec2(x, y + m_size.height)),
      m.transformPoint(tovix2d::Vec2(x + m_size.width, y + m_size.height)),
      m.transformPoint(tovix2d::Vec2(x + m_size.width, y))};
  m_aabb = boundsOf(corners);
  const float l = m_aabb.getMinX(), b = m_aabb.getMinY(), r = m_aabb.getMaxX(), t = m_aabb.getMaxY();
  // These are the corners of the bounding box, so a 100 by 100 box turned by 45 degrees yields a
  // square about 141 wide.
  m_worldPoints = {{l, b}, {l, t}, {r, t}, {r, b}};
}

CircleCollider::CircleCollider(tovix2d::Node* target, int groupIndex, const tovix2d::Vec2& offset, float radius)
    : Collider(target, groupIndex, offset), m_radius(radius), m_worldRadius(radius) {}

void CircleCollider::update() {
  const tovix2d::Mat4 m = getNodeToWorldTransformAR();
  m_worldPosition = m.transformPoint(getOffset());
  // A vector is unaffected by the translation, and the x axis alone is measured: radius 10 under a
  // scale of 2 gives 20.
  const tovix2d::Vec3 r = m.transformVector(tovix2d::Vec3(m_radius, 0.0f, 0.0f));
  m_worldRadius = tovix2d::Vec2(r.x, r.y).length();
  m_aabb = tovix2d::Rect(m_worldPosition.x - m_worldRadius, m_worldPosition.y - m_worldRadius, 2.0f * m_worldRadius,
                         2.0f * m_worldRadius);
}

PolygonCollider::PolygonCollider(tovix2d::Node* target, int groupIndex, const tovix2d::Vec2& offset,
                                 std::vector<tovix2d::Vec2> points)
    : Collider(target, groupIndex, offset), m_points(std::move(points)) {}

void PolygonCollider::update() {
  const tovix2d::Mat4 m = getNodeToWorldTransformAR();
  m_worldPoints.clear();
  m_worldPoints.reserve(m_points.size());
  // Adding the offset before the transform makes it turn and scale with the node.
  for (const tovix2d::Vec2& p : m_points) m_worldPoints.push_back(m.transformPoint(p + getOffset()));
  m_aabb = boundsOf(m_worldPoints);
}

}  // namespace creator
