/*
 * Shows a rectangle of a texture as a plain quad, as nine slices or as a given polygon. Setters
 * change the texture, rectangle, flips, size or mode and then rebuild what depends on them:
 * updateOffset places the trimmed rectangle in the untrimmed size, updateTexCoords maps the
 * corners into the image, and updatePoly sets the positions, rebuilds slices and ends in
 * updateColor. m_polygonInfo is shared by the slice and polygon modes, and m_renderMode tells
 * which of them owns it. draw picks the quad or that mesh, transforms copies of its vertices and
 * hands them to the renderer.
 */
#include "tovix2d/2d/Sprite.h"

#include <algorithm>
#include <vector>

#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/renderer/Renderer.h"
#include "tovix2d/renderer/TextureCache.h"

namespace tovix2d {

namespace {
// A centre covering the whole rectangle leaves no borders, so it stands for drawing without
// slices.
const Rect kWholeRect(0.0f, 0.0f, 1.0f, 1.0f);
}  // namespace

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
  return createAutoreleasedBy<Sprite>([&](Sprite& s) { return s.initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
  return createAutoreleasedBy<Sprite>([&](Sprite& s) { return s.initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return createAutoreleasedBy<Sprite>([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  return createAutoreleasedBy<Sprite>([&](Sprite& s) { return s.initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return createAutoreleasedBy<Sprite>([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (frame == nullptr) return nullptr;
  return createWithSpriteFrame(frame);
}

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO, false); }

bool Sprite::initWithTexture(Texture2D* texture) {
  const Rect rect = texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
  return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  m_flippedX = m_flippedY = false;
  m_unflippedOffsetPositionFromCenter = Vec2::ZERO;
  m_quad = V3F_C4B_T2F_Quad();
  // The texture goes in before the rectangle, since texture coordinates are divided by its pixel
  // size. Flips and offset are reset above because setTextureRect places the quad by them.
  setTexture(texture);
  setTextureRect(rect, rotated, rect.size);
  updateColor();
  return true;
}

bool Sprite::initWithFile(const std::string& filename) {
  Texture2D* texture = TextureCache::getInstance()->addImage(filename);
  if (texture == nullptr) return false;
  return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
  Texture2D* texture = TextureCache::getInstance()->addImage(filename);
  if (texture == nullptr) return false;
  return initWithTexture(texture, rect, false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (frame == nullptr) return false;
  if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
  // Has to follow initWithTexture, which resets the offset and the anchor; this brings in the
  // frame's offset, untrimmed size and, where it has them, polygon, anchor and centre.
  setSpriteFrame(frame);
  return true;
}

// --- texture and frame ---

void Sprite::setTexture(const std::string& filename) {
  Texture2D* texture = TextureCache::getInstance()->addImage(filename);
  // When the image gives no texture, the old picture is not kept: the sprite ends up with no
  // texture and an empty rectangle.
  setTexture(texture);
  m_spriteFrame = nullptr;
  m_unflippedOffsetPositionFromCenter = Vec2::ZERO;
  setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

void Sprite::setTexture(Texture2D* texture) {
  // Setting the same texture again does nothing. A different one keeps the current rectangle, so a
  // caller wanting another part of the image must set that too.
  if (m_texture.get() == texture) return;
  m_texture = texture;
  updateBlendFunc();
  updateTexCoords();
  updatePoly();
  updateColor();
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  m_rectRotated = rotated;
  m_originalContentSize = untrimmedSize;
  // Calls the base version because the sprite's own would run updatePoly before the new rectangle
  // and offset are in place. Any size set earlier through setContentSize is replaced here.
  Node::setContentSize(untrimmedSize);
  setVertexRect(rect);
  // The order matters: the offset is worked out from the untrimmed size and the rectangle, and
  // updatePoly then places the corners by that offset.
  updateOffset();
  updateTexCoords();
  updatePoly();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (frame == nullptr) return;
  // Holds the frame to the end of the method, whatever references the steps below let go.
  RefPtr<SpriteFrame> keep(frame);
  m_spriteFrame = frame;
  // Set before setTextureRect, whose updateOffset reads it.
  m_unflippedOffsetPositionFromCenter = frame->getOffset();
  Texture2D* texture = frame->getTexture();
  if (texture != m_texture.get()) setTexture(texture);
  // The polygon belonged to the previous frame. Going back to the mode the centre rectangle asks
  // for lets setTextureRect build fresh slices if they are wanted.
  if (m_renderMode == RenderMode::POLYGON) {
    m_polygonInfo = PolygonInfo();
    m_renderMode = m_centerRectNormalized == kWholeRect ? RenderMode::QUAD : RenderMode::SLICE9;
  }
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
  if (frame->hasPolygonInfo()) setPolygonInfo(frame->getPolygonInfo());
  if (frame->hasAnchorPoint()) setAnchorPoint(frame->getAnchorPoint());
  // Comes after the rectangle, because setCenterRect divides by its size. If the frame also
  // brought a polygon, the centre is merely stored and the polygon stays in use.
  if (frame->hasCenterRect()) setCenterRect(frame->getCenterRect());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (frame) setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
  if (m_spriteFrame) return m_spriteFrame.get();
  if (!m_texture) return nullptr;
  // Without a frame of its own the sprite describes what it shows now. Each such call replaces the
  // frame held from the call before, so a caller who wants to keep the result should retain it.
  m_describedFrame = SpriteFrame::createWithTexture(m_texture.get(), m_rect, m_rectRotated,
                                                    m_unflippedOffsetPositionFromCenter, m_contentSize);
  return m_describedFrame.get();
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  // Compares texture and rectangle, not identity: two frame objects cutting the same area count as
  // the same, whatever their offset or rotation.
  return frame != nullptr && frame->getTexture() == m_texture.get() && frame->getRect() == m_rect;
}

// --- flips, stretch, slices, polygon ---

void Sprite::setFlippedX(bool flipped) {
  if (m_flippedX == flipped) return;
  m_flippedX = flipped;
  if (m_renderMode == RenderMode::POLYGON) {
    // Mirrors the vertices in place while their texture coordinates stay with them: in a sprite
    // 100 wide, x 30 moves to 70. A second flip brings them back.
    for (auto& v : m_polygonInfo.vertices) v.vertices.x = m_contentSize.width - v.vertices.x;
    return;
  }
  // Trimming may be uneven, so a flip moves the quad as well as turning its picture round.
  updateOffset();
  updateTexCoords();
  updatePoly();
}

void Sprite::setFlippedY(bool flipped) {
  if (m_flippedY == flipped) return;
  m_flippedY = flipped;
  if (m_renderMode == RenderMode::POLYGON) {
    for (auto& v : m_polygonInfo.vertices) v.vertices.y = m_contentSize.height - v.vertices.y;
    return;
  }
  updateOffset();
  updateTexCoords();
  updatePoly();
}

void Sprite::setStretchEnabled(bool enabled) {
  if (m_stretchEnabled == enabled) return;
  m_stretchEnabled = enabled;
  updatePoly();
}

void Sprite::setCenterRectNormalized(const Rect& rect) {
  m_centerRectNormalized = rect;
  // A polygon takes precedence; the stored centre is taken up when setSpriteFrame next leaves
  // polygon mode.
  if (m_renderMode == RenderMode::POLYGON) return;
  m_renderMode = rect == kWholeRect ? RenderMode::QUAD : RenderMode::SLICE9;
  // Empties the slice mesh so that updateColor no longer recolours vertices that are not drawn.
  if (m_renderMode == RenderMode::QUAD) m_polygonInfo = PolygonInfo();
  updatePoly();
}

void Sprite::setCenterRect(const Rect& rect) {
  const float w = m_rect.size.width;
  const float h = m_rect.size.height;
  // An empty rectangle would mean dividing by zero, so the centre stays as it was.
  if (w <= 0.0f || h <= 0.0f) return;
  setCenterRectNormalized(Rect(rect.origin.x / w, rect.origin.y / h, rect.size.width / w, rect.size.height / h));
}

Rect Sprite::getCenterRect() const {
  const float w = m_rect.size.width;
  const float h = m_rect.size.height;
  const Rect& n = m_centerRectNormalized;
  return Rect(n.origin.x * w, n.origin.y * h, n.size.width * w, n.size.height * h);
}

void Sprite::setPolygonInfo(const PolygonInfo& info) {
  // Invalid triangles leave the sprite unchanged. An info with no vertices passes the check, and
  // draw then falls back to the quad.
  if (!info.isValid()) return;
  m_polygonInfo = info;
  m_renderMode = RenderMode::POLYGON;
  // The info arrives with colours of its own, which are replaced by the sprite's displayed colour
  // and opacity.
  updateColor();
}

void Sprite::setBlendFunc(const BlendFunc& blendFunc) {
  m_blendFunc = blendFunc;
  // From now on updateBlendFunc leaves the blend function alone when the texture changes.
  m_blendFuncSet = true;
}

// --- node ---

void Sprite::setContentSize(const Size& size) {
  Node::setContentSize(size);
  // m_originalContentSize stays at the untrimmed size; updatePoly compares the two to stretch or
  // centre the picture.
  updatePoly();
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
  Node::updateDisplayedColor(parentColor);
  // The base class works out the displayed colour first; it is then written into the vertices,
  // where draw takes it from.
  updateColor();
}

void Sprite::updateDisplayedOpacity(std::uint8_t parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  updateColor();
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
  if (!renderer || !m_texture) return;
  if (!renderer->isRecording()) {
    // When nothing is recorded the sprite just counts as one draw call and no vertices are built.
    renderer->addDrawCall();
    return;
  }
  // Matches the order of the quad array below: top left, bottom left, top right, then bottom
  // right, top right, bottom left.
  static const unsigned short kQuadIndices[6] = {0, 1, 2, 3, 2, 1};
  const bool poly = m_renderMode != RenderMode::QUAD && !m_polygonInfo.vertices.empty();
  const V3F_C4B_T2F quad[4] = {m_quad.tl, m_quad.bl, m_quad.tr, m_quad.br};
  const V3F_C4B_T2F* source = poly ? m_polygonInfo.vertices.data() : quad;
  const std::size_t count = poly ? m_polygonInfo.vertices.size() : 4;
  std::vector<RenderVertex> vertices(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Works on a copy, so the stored vertices stay in the node's space for the next camera or
    // frame. The z of the result is dropped.
    const Vec3 p = transform.transformPoint(source[i].vertices);
    vertices[i] = RenderVertex{Vec2(p.x, p.y), source[i].colors, source[i].texCoords};
  }
  // Of the custom programs only the grey-scale one's rate reaches the drawing.
  const float* gray = m_programState ? m_programState->getUniform<float>("u_grayrate") : nullptr;
  const float grayRate = gray != nullptr ? *gray : 0.0f;
  if (poly) {
    renderer->addTriangles(m_texture.get(), m_blendFunc, m_globalZOrder, vertices.data(), count,
                           m_polygonInfo.indices.data(), m_polygonInfo.indices.size(), grayRate);
  } else {
    renderer->addTriangles(m_texture.get(), m_blendFunc, m_globalZOrder, vertices.data(), count, kQuadIndices, 6,
                           grayRate);
  }
}

// --- geometry ---

void Sprite::updateOffset() {
  Vec2 relative = m_unflippedOffsetPositionFromCenter;
  if (m_flippedX) relative.x = -relative.x;
  if (m_flippedY) relative.y = -relative.y;
  // Turns an offset between centres into one between lower left corners. A 60 by 40 rectangle
  // trimmed from 100 by 100 with offset (5, -10) lands at (25, 20); flipped along X it lands at
  // (15, 20).
  m_offsetPosition = Vec2(relative.x + (m_originalContentSize.width - m_rect.size.width) / 2.0f,
                          relative.y + (m_originalContentSize.height - m_rect.size.height) / 2.0f);
}

// (x, y) in points of the texture rectangle as shown, from its lower left corner.
Tex2F Sprite::texCoordAt(float x, float y) const {
  if (!m_texture) return Tex2F();
  const float w = m_rect.size.width;
  const float h = m_rect.size.height;
  // Flips are handled here alone, so the quad and the slices can ask for corners by where they
  // appear on screen.
  if (m_flippedX) x = w - x;
  if (m_flippedY) y = h - y;
  // A rotated 30 by 40 rectangle covers 40 pixels across and 30 down in the image, which is why x
  // and y change places in that case.
  const float aw = static_cast<float>(m_texture->getPixelsWide());
  const float ah = static_cast<float>(m_texture->getPixelsHigh());
  // A rotated rectangle lies in the texture turned by a quarter: its width runs down the image.
  if (m_rectRotated) return Tex2F((m_rect.origin.x + y) / aw, (m_rect.origin.y + x) / ah);
  // Image rows run downwards while y runs upwards. With origin y 20, height 40 and an image 200
  // high, the bottom edge maps to 0.3 and the top edge to 0.1.
  return Tex2F((m_rect.origin.x + x) / aw, (m_rect.origin.y + h - y) / ah);
}

void Sprite::updateTexCoords() {
  const float w = m_rect.size.width;
  const float h = m_rect.size.height;
  m_quad.bl.texCoords = texCoordAt(0, 0);
  m_quad.br.texCoords = texCoordAt(w, 0);
  m_quad.tl.texCoords = texCoordAt(0, h);
  m_quad.tr.texCoords = texCoordAt(w, h);
}

void Sprite::updatePoly() {
  float x1, y1, x2, y2;
  if (m_stretchEnabled) {
    // Stretching scales the trimmed offset along with the rectangle: untrimmed width 100 shown at
    // 200 takes an offset of 20 and a width of 60 to x 40 through 160. An untrimmed size of zero
    // keeps scale 1 to avoid dividing by it.
    const float sx = m_originalContentSize.width > 0 ? m_contentSize.width / m_originalContentSize.width : 1.0f;
    const float sy = m_originalContentSize.height > 0 ? m_contentSize.height / m_originalContentSize.height : 1.0f;
    x1 = m_offsetPosition.x * sx;
    y1 = m_offsetPosition.y * sy;
    x2 = (m_offsetPosition.x + m_rect.size.width) * sx;
    y2 = (m_offsetPosition.y + m_rect.size.height) * sy;
  } else {
    // Without stretching the picture keeps its size and is centred: the same numbers give x 70
    // through 130.
    x1 = (m_contentSize.width - m_originalContentSize.width) / 2.0f + m_offsetPosition.x;
    y1 = (m_contentSize.height - m_originalContentSize.height) / 2.0f + m_offsetPosition.y;
    x2 = x1 + m_rect.size.width;
    y2 = y1 + m_rect.size.height;
  }
  m_quad.bl.vertices = Vec3(x1, y1, 0);
  m_quad.br.vertices = Vec3(x2, y1, 0);
  m_quad.tl.vertices = Vec3(x1, y2, 0);
  m_quad.tr.vertices = Vec3(x2, y2, 0);
  // Slices are rebuilt before the colour is applied because their new vertices carry none yet. A
  // polygon set from outside keeps its positions here.
  if (m_renderMode == RenderMode::SLICE9) updateSlices();
  updateColor();
}

// Nine slices over the content: the corners keep their size, the edges stretch along one axis
// and the centre along both; borders wider than the content shrink in proportion.
void Sprite::updateSlices() {
  const float w = m_rect.size.width;
  const float h = m_rect.size.height;
  const Rect& n = m_centerRectNormalized;
  const float left = std::clamp(n.origin.x, 0.0f, 1.0f) * w;
  // The right border is what the left border and the centre leave over: a centre from 0.25 with
  // width 0.5 on a rectangle 40 wide gives 10 on each side.
  const float right = std::clamp(1.0f - n.origin.x - n.size.width, 0.0f, 1.0f) * w;
  const float bottom = std::clamp(n.origin.y, 0.0f, 1.0f) * h;
  const float top = std::clamp(1.0f - n.origin.y - n.size.height, 0.0f, 1.0f) * h;
  const float cw = m_contentSize.width;
  const float ch = m_contentSize.height;
  // With borders of 10 and 10, content 100 wide puts the columns at 0, 10, 90 and 100; content 10
  // wide halves the borders, giving 0, 5, 5 and 10.
  const float kx = left + right > cw && left + right > 0 ? cw / (left + right) : 1.0f;
  const float ky = bottom + top > ch && bottom + top > 0 ? ch / (bottom + top) : 1.0f;
  const float xs[4] = {0.0f, left * kx, cw - right * kx, cw};
  const float ys[4] = {0.0f, bottom * ky, ch - top * ky, ch};
  // Uses the borders before shrinking, so a narrowed corner still shows its whole part of the
  // picture.
  const float us[4] = {0.0f, left, w - right, w};
  const float vs[4] = {0.0f, bottom, h - top, h};
  PolygonInfo info;
  info.vertices.resize(16);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      // The grid is stored row by row from the bottom, four vertices to a row, so a vertex's upper
      // neighbour is four further on.
      V3F_C4B_T2F& v = info.vertices[static_cast<std::size_t>(i * 4 + j)];
      v.vertices = Vec3(xs[j], ys[i], 0.0f);
      v.texCoords = texCoordAt(us[j], vs[i]);
    }
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // The middle cell, for example, has bottom left 5, bottom right 6, top left 9 and top right
      // 10. Nine cells give 54 indices.
      const auto bl = static_cast<unsigned short>(i * 4 + j);
      const auto br = static_cast<unsigned short>(bl + 1);
      const auto tl = static_cast<unsigned short>(bl + 4);
      const auto tr = static_cast<unsigned short>(bl + 5);
      info.indices.insert(info.indices.end(), {tl, bl, tr, br, tr, bl});
    }
  }
  info.rect = m_rect;
  m_polygonInfo = std::move(info);
}

void Sprite::updateColor() {
  Color4B c(m_displayedColor, m_displayedOpacity);
  if (m_texture && m_texture->hasPremultipliedAlpha()) {
    // For textures with premultiplied alpha the colour is multiplied to match: 200 at alpha 128
    // becomes 100. The product is computed as an int, so it does not overflow eight bits.
    c.r = static_cast<std::uint8_t>(c.r * c.a / 255);
    c.g = static_cast<std::uint8_t>(c.g * c.a / 255);
    c.b = static_cast<std::uint8_t>(c.b * c.a / 255);
  }
  m_quad.bl.colors = m_quad.br.colors = m_quad.tl.colors = m_quad.tr.colors = c;
  for (auto& v : m_polygonInfo.vertices) v.colors = c;
}

void Sprite::updateBlendFunc() {
  if (m_blendFuncSet) return;
  // A sprite without a texture gets the non-premultiplied function, in step with updateColor,
  // which leaves its colour unmultiplied.
  m_blendFunc = m_texture && m_texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                                 : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

}  // namespace tovix2d
