#include "tovix2d/2d/DrawNode.h"

#include <cmath>

#include "tovix2d/renderer/Renderer.h"

namespace tovix2d {

DrawNode* DrawNode::create(float defaultLineWidth) {
  return createAutoreleasedBy<DrawNode>([&](DrawNode& d) {
    d.m_lineWidth = defaultLineWidth;
    return d.init();
  });
}

bool DrawNode::init() { return Node::init(); }

void DrawNode::add(Primitive p) {
  p.lineWidth = m_lineWidth;
  m_primitives.push_back(std::move(p));
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
  Primitive p;
  p.kind = Kind::DOT;
  p.points = {position};
  p.radius = radius;
  p.fillColor = color;
  add(std::move(p));
}

void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  Primitive p;
  p.kind = Kind::LINE;
  p.points = {origin, destination};
  p.borderColor = color;
  add(std::move(p));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  Primitive p;
  p.kind = Kind::SEGMENT;
  p.points = {from, to};
  p.radius = radius;
  p.fillColor = color;
  add(std::move(p));
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  Primitive p;
  p.kind = Kind::RECT;
  p.points = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
  p.borderColor = color;
  p.closed = true;
  add(std::move(p));
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  Primitive p;
  p.kind = Kind::SOLID_RECT;
  p.points = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
  p.fillColor = color;
  p.closed = true;
  add(std::move(p));
}

void DrawNode::drawPoly(const Vec2* points, std::size_t count, bool closePolygon, const Color4F& color) {
  if (points == nullptr || count == 0) return;
  Primitive p;
  p.kind = Kind::POLY;
  p.points.assign(points, points + count);
  p.closed = closePolygon;
  p.borderColor = color;
  add(std::move(p));
}

void DrawNode::drawPolygon(const Vec2* points, std::size_t count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
  if (points == nullptr || count == 0) return;
  Primitive p;
  p.kind = Kind::POLYGON;
  p.points.assign(points, points + count);
  p.closed = true;
  p.fillColor = fillColor;
  p.borderWidth = borderWidth;
  p.borderColor = borderColor;
  add(std::move(p));
}

std::vector<Vec2> DrawNode::circlePoints(const Vec2& center, float radius, float angle, unsigned int segments,
                                         float scaleX, float scaleY) const {
  std::vector<Vec2> points;
  if (segments == 0 || segments > kMaxSegments) return points;
  const float step = 2.0f * 3.14159265358979323846f / static_cast<float>(segments);
  points.reserve(segments);
  for (unsigned int i = 0; i < segments; ++i) {
    const float a = static_cast<float>(i) * step + angle;
    points.emplace_back(center.x + radius * std::cos(a) * scaleX, center.y + radius * std::sin(a) * scaleY);
  }
  return points;
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                          const Color4F& color) {
  drawCircle(center, radius, angle, segments, drawLineToCenter, 1.0f, 1.0f, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                          float scaleX, float scaleY, const Color4F& color) {
  Primitive p;
  p.kind = Kind::CIRCLE;
  p.points = circlePoints(center, radius, angle, segments, scaleX, scaleY);
  if (p.points.empty()) return;
  if (drawLineToCenter) p.points.push_back(center);
  p.radius = radius;
  p.closed = true;
  p.borderColor = color;
  add(std::move(p));
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
  drawSolidCircle(center, radius, angle, segments, 1.0f, 1.0f, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                               float scaleY, const Color4F& color) {
  Primitive p;
  p.kind = Kind::SOLID_CIRCLE;
  p.points = circlePoints(center, radius, angle, segments, scaleX, scaleY);
  if (p.points.empty()) return;
  p.radius = radius;
  p.closed = true;
  p.fillColor = color;
  add(std::move(p));
}

void DrawNode::clear() { m_primitives.clear(); }

void DrawNode::draw(Renderer* renderer, const Mat4&, std::uint32_t) {
  if (renderer && !m_primitives.empty()) renderer->addDrawCall();
}

}  // namespace tovix2d
