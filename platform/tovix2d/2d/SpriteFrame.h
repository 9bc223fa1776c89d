#pragma once

#include <string>

#include "tovix2d/2d/PolygonInfo.h"
#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"
#include "tovix2d/renderer/Texture2D.h"

namespace tovix2d {

// A rectangle of a texture that a sprite shows, with what a sprite sheet says about it: the
// size of the image before its transparent border was trimmed, where the trimmed part sat
// in it, whether it is stored rotated, and optionally a centre rectangle for nine-slice
// stretching, an anchor point and a polygon. Sizes are in pixels; one point is one pixel.
class SpriteFrame : public Ref {
public:
  static SpriteFrame* create(const std::string& textureFilename, const Rect& rect);
  static SpriteFrame* create(const std::string& textureFilename, const Rect& rect, bool rotated, const Vec2& offset,
                             const Size& originalSize);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                        const Size& originalSize);

  SpriteFrame() = default;
  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize);
  // The texture is looked up in the texture cache when first asked for.
  bool initWithTextureFilename(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
  SpriteFrame* clone() const;

  const Rect& getRect() const { return m_rect; }
  void setRect(const Rect& rect) { m_rect = rect; }
  const Rect& getRectInPixels() const { return m_rect; }
  void setRectInPixels(const Rect& rect) { m_rect = rect; }
  bool isRotated() const { return m_rotated; }
  void setRotated(bool rotated) { m_rotated = rotated; }
  const Vec2& getOffset() const { return m_offset; }
  void setOffset(const Vec2& offset) { m_offset = offset; }
  const Vec2& getOffsetInPixels() const { return m_offset; }
  void setOffsetInPixels(const Vec2& offset) { m_offset = offset; }
  const Size& getOriginalSize() const { return m_originalSize; }
  void setOriginalSize(const Size& size) { m_originalSize = size; }
  const Size& getOriginalSizeInPixels() const { return m_originalSize; }
  void setOriginalSizeInPixels(const Size& size) { m_originalSize = size; }

  Texture2D* getTexture();
  void setTexture(Texture2D* texture);
  const std::string& getTextureFilename() const { return m_textureFilename; }

  // The centre rectangle is relative to the frame's rectangle; zero until one is set.
  void setCenterRectInPixels(const Rect& centerRect);
  bool hasCenterRect() const { return m_hasCenterRect; }
  const Rect& getCenterRect() const { return m_centerRect; }

  void setAnchorPoint(const Vec2& anchor);
  bool hasAnchorPoint() const { return m_hasAnchorPoint; }
  const Vec2& getAnchorPoint() const { return m_anchorPoint; }

  void setPolygonInfo(const PolygonInfo& info);
  bool hasPolygonInfo() const { return !m_polygonInfo.indices.empty(); }
  const PolygonInfo& getPolygonInfo() const { return m_polygonInfo; }

private:
  RefPtr<Texture2D> m_texture;
  std::string m_textureFilename;
  Rect m_rect;
  bool m_rotated = false;
  Vec2 m_offset;
  Size m_originalSize;
  Rect m_centerRect;
  bool m_hasCenterRect = false;
  Vec2 m_anchorPoint;
  bool m_hasAnchorPoint = false;
  PolygonInfo m_polygonInfo;
};

}  // namespace tovix2d
