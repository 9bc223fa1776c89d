/*
 * Builds sprite frames either around a texture already at hand or from a file name alone. In the
 * second case the texture stays null until getTexture asks the texture cache, so creating such a
 * frame loads nothing. The short factories pass on to the long ones as an unrotated frame without
 * trimming, and those run one of the two init methods, which refuse a null texture or an empty
 * name before changing a field.
 */
#include "tovix2d/2d/SpriteFrame.h"

#include "tovix2d/renderer/TextureCache.h"

namespace tovix2d {

SpriteFrame* SpriteFrame::create(const std::string& textureFilename, const Rect& rect) {
  return create(textureFilename, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFilename, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
  return createAutoreleasedBy<SpriteFrame>([&](SpriteFrame& f) {
    return f.initWithTextureFilename(textureFilename, rect, rotated, offset, originalSize);
  });
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
  return createAutoreleasedBy<SpriteFrame>(
      [&](SpriteFrame& f) { return f.initWithTexture(texture, rect, rotated, offset, originalSize); });
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
  if (texture == nullptr) return false;
  m_texture = texture;
  // The path lets getTexture ask the cache again after setTexture(nullptr).
  m_textureFilename = texture->getPath();
  m_rect = rect;
  m_rotated = rotated;
  m_offset = offset;
  m_originalSize = originalSize;
  return true;
}

bool SpriteFrame::initWithTextureFilename(const std::string& filename, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize) {
  if (filename.empty()) return false;
  // Drops the texture of an earlier init; otherwise getTexture would go on returning it and never
  // look up the new name.
  m_texture = nullptr;
  m_textureFilename = filename;
  m_rect = rect;
  m_rotated = rotated;
  m_offset = offset;
  m_originalSize = originalSize;
  return true;
}

// The copy shares the texture but has its own rectangles and polygon. The two has-flags travel
// with their values, since a zero rectangle or point cannot tell set from unset.
SpriteFrame* SpriteFrame::clone() const {
  SpriteFrame* copy = createAutoreleasedBy<SpriteFrame>([this](SpriteFrame& f) {
    f.m_texture = m_texture;
    f.m_textureFilename = m_textureFilename;
    f.m_rect = m_rect;
    f.m_rotated = m_rotated;
    f.m_offset = m_offset;
    f.m_originalSize = m_originalSize;
    f.m_centerRect = m_centerRect;
    f.m_hasCenterRect = m_hasCenterRect;
    f.m_anchorPoint = m_anchorPoint;
    f.m_hasAnchorPoint = m_hasAnchorPoint;
    f.m_polygonInfo = m_polygonInfo;
    return true;
  });
  return copy;
}

Texture2D* SpriteFrame::getTexture() {
  // A failed lookup leaves the pointer null, so the next call tries again.
  if (!m_texture && !m_textureFilename.empty()) m_texture = TextureCache::getInstance()->addImage(m_textureFilename);
  return m_texture.get();
}

void SpriteFrame::setTexture(Texture2D* texture) {
  m_texture = texture;
  // Null keeps the old file name, so the next getTexture looks that file up again.
  if (texture) m_textureFilename = texture->getPath();
}

void SpriteFrame::setCenterRectInPixels(const Rect& centerRect) {
  m_centerRect = centerRect;
  m_hasCenterRect = true;
}

void SpriteFrame::setAnchorPoint(const Vec2& anchor) {
  m_anchorPoint = anchor;
  m_hasAnchorPoint = true;
}

void SpriteFrame::setPolygonInfo(const PolygonInfo& info) { m_polygonInfo = info; }

}  // namespace tovix2d
