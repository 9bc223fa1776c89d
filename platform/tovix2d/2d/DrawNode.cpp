/*
 * Records shapes as lists of points and, at draw time, turns them into one batch of coloured
 * triangles. The shape methods fill in a Primitive and pass it to add(), where it stays until
 * clear(), so each draw() rebuilds the triangles from the same list. ShapeBuilder reduces the
 * kinds to fans: a line is a four-point fan, a dot a round one and an outline a run of lines. The
 * node's transform is applied to the finished vertices, which then go to the renderer with the
 * node's blend function.
 */
#include "tovix2d/2d/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
  // Stamped at recording time, so a later setLineWidth() leaves this value alone.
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
  // Corners go round the rectangle in order, as the outline needs: origin (0, 0) and destination
  // (10, 5) give (0, 0), (10, 0), (10, 5), (0, 5).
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
  // An empty result tells the circle methods to record nothing; zero segments would also make the
  // step below a division by zero.
  if (segments == 0 || segments > kMaxSegments) return points;
  const float step = 2.0f * 3.14159265358979323846f / static_cast<float>(segments);
  points.reserve(segments);
  for (unsigned int i = 0; i < segments; ++i) {
    // The first point is not repeated at the end, as the closed flag joins the ring. Four segments
    // of radius 10 at angle 0 give about (10, 0), (0, 10), (-10, 0), (0, -10). The scales stretch
    // along the node's axes, whatever the angle.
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
  // As the extra last point, the centre makes the closed outline run from the last ring point to
  // the centre and on to the first.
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

namespace {

// Triangles of one node's shapes, in the node's space until handed over.
struct ShapeBuilder {
  std::vector<RenderVertex> vertices;
  std::vector<unsigned short> indices;
  bool premultiply = false;
  float opacity = 1.0f;

  Color4B colorOf(const Color4F& f) const {
    // Clamping comes before the conversion so that a component above 1 cannot wrap round in eight
    // bits.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const float a = std::clamp(f.a, 0.0f, 1.0f) * opacity;
    // With a premultiplied blend the colour must carry its alpha, as a texture's would.
    const float k = premultiply ? a : 1.0f;
    // At full opacity with a premultiplied blend, (1, 0.5, 0, 0.5) becomes the bytes (128, 64, 0,
    // 128); with another blend it becomes (255, 128, 0, 128).
    return Color4B(byte(f.r * k), byte(f.g * k), byte(f.b * k), byte(a));
  }
  // Starts a new batch when the 16-bit indices would run out.
  bool room(std::size_t more) const { return vertices.size() + more <= 65535; }
  void fan(const std::vector<Vec2>& points, const Color4B& c) {
    // Fewer than three points make no triangle. The vertex limit keeps each index within 16 bits:
    // with 65533 vertices held, three more would make 65536 and are not added.
    if (points.size() < 3 || !room(points.size())) return;
    const auto base = static_cast<unsigned short>(vertices.size());
    for (const Vec2& p : points) vertices.push_back({p, c, {}});
    // Each triangle shares the first point: four points starting at vertex 8 give (8, 9, 10) and
    // (8, 10, 11). This fills the outline exactly when it is convex.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      indices.insert(indices.end(), {base, static_cast<unsigned short>(base + i), static_cast<unsigned short>(base + i + 1)});
    }
  }
  void line(const Vec2& a, const Vec2& b, float width, const Color4B& c) {
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= 0.0f || width <= 0.0f) return;
    // The normal is half the width long, so the stroke lies evenly on both sides. From (0, 0) to
    // (10, 0) at width 2 it is (0, 1), and the corners are (0, 1), (10, 1), (10, -1), (0, -1). The
    // length check above keeps this from dividing by zero.
    const Vec2 n(-d.y / length * width / 2.0f, d.x / length * width / 2.0f);
    fan({a + n, b + n, b - n, a - n}, c);
  }
  void dot(const Vec2& centre, float radius, const Color4B& c) {
    if (radius <= 0.0f) return;
    std::vector<Vec2> points;
    // About two segments per unit of radius, within limits: radius 3 gets 12, radius 20 gets 40
    // and radius 50 gets 64.
    const int segments = std::clamp(static_cast<int>(radius * 2.0f), 12, 64);
    for (int i = 0; i < segments; ++i) {
      const float a = 2.0f * 3.14159265358979323846f * static_cast<float>(i) / static_cast<float>(segments);
      points.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
    }
    fan(points, c);
  }
  void outline(const std::vector<Vec2>& points, bool closed, float width, const Color4B& c) {
    // Testing i + 1 rather than subtracting from the unsigned size keeps an empty list from
    // wrapping round.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) line(points[i], points[i + 1], width, c);
    // Two points are already joined by the loop, so closing them would draw the same line twice.
    if (closed && points.size() > 2) line(points.back(), points.front(), width, c);
  }
};

}  // namespace

void DrawNode::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
  if (!renderer || m_primitives.empty()) return;
  // A node faded out entirely (a fade layer at rest) hands over nothing to draw.
  if (!renderer->isRecording() || m_displayedOpacity == 0) {
    // Counts one draw call however many shapes are recorded, like the single hand-over at the end.
    renderer->addDrawCall();
    return;
  }
  ShapeBuilder b;
  b.premultiply = m_blendFunc.src == BlendFunc::ALPHA_PREMULTIPLIED.src;
  b.opacity = static_cast<float>(m_displayedOpacity) / 255.0f;
  for (const Primitive& p : m_primitives) {
    if (p.points.empty()) continue;
    switch (p.kind) {
      case Kind::DOT: b.dot(p.points[0], p.radius, b.colorOf(p.fillColor)); break;
      case Kind::LINE: b.line(p.points[0], p.points[1], m_lineWidth, b.colorOf(p.borderColor)); break;
      case Kind::SEGMENT: {
        const Color4B c = b.colorOf(p.fillColor);
        // The radius is half the stroke's width, and a dot of the same radius rounds off each end.
        b.line(p.points[0], p.points[1], p.radius * 2.0f, c);
        b.dot(p.points[0], p.radius, c);
        b.dot(p.points[1], p.radius, c);
        break;
      }
      case Kind::POLY:
      case Kind::RECT:
      case Kind::CIRCLE: b.outline(p.points, p.closed, p.lineWidth, b.colorOf(p.borderColor)); break;
      case Kind::POLYGON:
        b.fan(p.points, b.colorOf(p.fillColor));
        // The stroke is centred on the edge, so the width is doubled to reach borderWidth
        // outwards: a border of 3 makes a band 6 wide, half of it over the fill.
        if (p.borderWidth > 0.0f) b.outline(p.points, true, p.borderWidth * 2.0f, b.colorOf(p.borderColor));
        break;
      case Kind::SOLID_CIRCLE:
      case Kind::SOLID_RECT: b.fan(p.points, b.colorOf(p.fillColor)); break;
    }
  }
  for (RenderVertex& v : b.vertices) v.position = transform.transformPoint(v.position);
  renderer->addTriangles(nullptr, m_blendFunc, m_globalZOrder, b.vertices.data(), b.vertices.size(), b.indices.data(),
                         b.indices.size());
}

}  // namespace tovix2d
