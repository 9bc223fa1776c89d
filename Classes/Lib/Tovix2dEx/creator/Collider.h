#pragma once

#include <vector>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"
#include "tovix2d/math/Vec2.h"

namespace creator {

// A collision shape of a node, relative to the node's anchor point.
class Collider : public tovix2d::Ref {
public:
  ~Collider() override;

  tovix2d::Node* getTarget() const { return m_target.get(); }
  int getTargetGroupIndex() const { return m_targetGroupIndex; }
  const tovix2d::Vec2& getOffset() const { return m_offset; }

protected:
  Collider(tovix2d::Node* target, int groupIndex, const tovix2d::Vec2& offset);

private:
  tovix2d::RefPtr<tovix2d::Node> m_target;
  int m_targetGroupIndex;
  tovix2d::Vec2 m_offset;
};

class BoxCollider : public Collider {
public:
  BoxCollider(tovix2d::Node* target, int groupIndex, const tovix2d::Vec2& offset, const tovix2d::Size& size);
  const tovix2d::Size& getSize() const { return m_size; }

private:
  tovix2d::Size m_size;
};

class CircleCollider : public Collider {
public:
  CircleCollider(tovix2d::Node* target, int groupIndex, const tovix2d::Vec2& offset, float radius);
  float getRadius() const { return m_radius; }

private:
  float m_radius;
};

class PolygonCollider : public Collider {
public:
  PolygonCollider(tovix2d::Node* target, int groupIndex, const tovix2d::Vec2& offset,
                  std::vector<tovix2d::Vec2> points);
  const std::vector<tovix2d::Vec2>& getPoints() const { return m_points; }

private:
  std::vector<tovix2d::Vec2> m_points;
};

}  // namespace creator
