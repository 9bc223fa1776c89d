#include "Tovix2dEx/creator/Collider.h"

#include <utility>

namespace creator {

Collider::Collider(tovix2d::Node* target, int groupIndex, const tovix2d::Vec2& offset)
    : m_target(target), m_targetGroupIndex(groupIndex), m_offset(offset) {}

Collider::~Collider() = default;

BoxCollider::BoxCollider(tovix2d::Node* target, int groupIndex, const tovix2d::Vec2& offset, const tovix2d::Size& size)
    : Collider(target, groupIndex, offset), m_size(size) {}

CircleCollider::CircleCollider(tovix2d::Node* target, int groupIndex, const tovix2d::Vec2& offset, float radius)
    : Collider(target, groupIndex, offset), m_radius(radius) {}

PolygonCollider::PolygonCollider(tovix2d::Node* target, int groupIndex, const tovix2d::Vec2& offset,
                                 std::vector<tovix2d::Vec2> points)
    : Collider(target, groupIndex, offset), m_points(std::move(points)) {}

}  // namespace creator
