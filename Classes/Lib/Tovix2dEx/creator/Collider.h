#pragma once

#include <vector>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"
#include "tovix2d/math/Mat4.h"
#include "tovix2d/math/Vec2.h"

namespace creator {

// A collision shape of a node, relative to the node's anchor point. update() recomputes the
// world shape from the node's transform as it stands.
class Collider : public tovix2d::Ref {
public:
  ~Collider() override;

  virtual void update() = 0;

  tovix2d::Node* getTarget() const { return m_target.get(); }
  int getTargetGroupIndex() const { return m_targetGroupIndex; }
  const tovix2d::Vec2& getOffset() const { return m_offset; }
  void setOffset(const tovix2d::Vec2& offset) { m_offset = offset; }
  const tovix2d::Rect& getAABB() const { return m_aabb; }
  const std::vector<tovix2d::Vec2>& getWorldPoints() const { return m_worldPoints; }

protected:
  Collider(tovix2d::Node* target, int groupIndex, const tovix2d::Vec2& offset);

  // The target's node-to-world transform with collider coordinates taken from its anchor point.
  tovix2d::Mat4 getNodeToWorldTransformAR() const;

  tovix2d::Rect m_aabb;
  std::vector<tovix2d::Vec2> m_worldPoints;

private:
  tovix2d::RefPtr<tovix2d::Node> m_target;
  int m_targetGroupIndex;
  tovix2d::Vec2 m_offset;
};

class BoxCollider : public Collider {
public:
  BoxCollider(tovix2d::Node* target, int groupIndex, const tovix2d::Vec2& offset, const tovix2d::Size& size);

  // The box stays axis-aligned: under rotation it becomes the box around the turned corners.
  void update() override;

  const tovix2d::Size& getSize() const { return m_size; }
  void setSize(const tovix2d::Size& size) { m_size = size; }

private:
  tovix2d::Size m_size;
};

class CircleCollider : public Collider {
public:
  CircleCollider(tovix2d::Node* target, int groupIndex, const tovix2d::Vec2& offset, float radius);

  void update() override;

  float getRadius() const { return m_radius; }
  void setRadius(float radius) { m_radius = radius; }
  const tovix2d::Vec2& getWorldPosition() const { return m_worldPosition; }
  float getWorldRadius() const { return m_worldRadius; }

private:
  float m_radius;
  float m_worldRadius;
  tovix2d::Vec2 m_worldPosition;
};

class PolygonCollider : public Collider {
public:
  PolygonCollider(tovix2d::Node* target, int groupIndex, const tovix2d::Vec2& offset,
                  std::vector<tovix2d::Vec2> points);

  void update() override;

  std::vector<tovix2d::Vec2> getPoints() const { return m_points; }
  void setPoints(const std::vector<tovix2d::Vec2>& points) { m_points = points; }

private:
  std::vector<tovix2d::Vec2> m_points;
};

}  // namespace creator
