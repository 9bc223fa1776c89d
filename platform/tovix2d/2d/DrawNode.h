/*
 * Declares a node that keeps a list of shapes and goes through all of them on each draw(). Points
 * and colours are fixed when a shape is recorded, while the blend function and the node's opacity
 * are read at draw time and so affect earlier shapes too. Shapes stay until clear(), so a caller
 * that records anew each frame must clear first or the list keeps growing.
 */
#pragma once

#include <cstddef>
#include <vector>

#include "tovix2d/2d/Node.h"
#include "tovix2d/renderer/BlendFunc.h"

namespace tovix2d {

// A node that draws shapes. Headless it records each shape it was asked to draw, with its
// points already worked out (circles as their segment points), until clear().
class DrawNode : public Node {
public:
  enum class Kind { DOT, LINE, SEGMENT, POLY, POLYGON, CIRCLE, SOLID_CIRCLE, RECT, SOLID_RECT };

  struct Primitive {
    Kind kind = Kind::DOT;
    // In the node's own space, before its transform.
    std::vector<Vec2> points;
    Color4F fillColor;
    Color4F borderColor;
    float borderWidth = 0.0f;
    // Half the stroke's width for a SEGMENT. Circles keep it for the record, as their points
    // already include it.
    float radius = 0.0f;
    bool closed = false;
    // Gives the outlines of POLY, RECT and CIRCLE their width, so these keep the width in force
    // when they were recorded.
    float lineWidth = 0.0f;
  };

  static DrawNode* create(float defaultLineWidth = 2.0f);
  bool init() override;

  void drawDot(const Vec2& position, float radius, const Color4F& color);
  void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawPoly(const Vec2* points, std::size_t count, bool closePolygon, const Color4F& color);
  void drawPolygon(const Vec2* points, std::size_t count, const Color4F& fillColor, float borderWidth,
                   const Color4F& borderColor);
  void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                  const Color4F& color);
  void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                  float scaleX, float scaleY, const Color4F& color);
  void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, const Color4F& color);
  void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                       float scaleY, const Color4F& color);
  void clear();

  void setLineWidth(float width) { m_lineWidth = width; }
  float getLineWidth() const { return m_lineWidth; }
  void setBlendFunc(const BlendFunc& blendFunc) { m_blendFunc = blendFunc; }
  const BlendFunc& getBlendFunc() const { return m_blendFunc; }

  // Recording another shape may move the elements, so pointers into the list must not be kept
  // across calls that add or clear.
  const std::vector<Primitive>& getPrimitives() const { return m_primitives; }

  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

  // Circles are refused beyond this many segments.
  static constexpr unsigned int kMaxSegments = 100000;

private:
  std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                                 float scaleY) const;
  void add(Primitive p);

  float m_lineWidth = 2.0f;
  BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  std::vector<Primitive> m_primitives;
};

}  // namespace tovix2d
