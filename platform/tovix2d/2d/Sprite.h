#pragma once

#include <string>

#include "tovix2d/2d/Node.h"
#include "tovix2d/2d/PolygonInfo.h"
#include "tovix2d/2d/SpriteFrame.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/renderer/BlendFunc.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/Quad.h"
#include "tovix2d/renderer/Texture2D.h"

namespace tovix2d {

// A node that shows a rectangle of a texture. It keeps the geometry a renderer would draw:
// one quad (corners in the node's space, colours, texture coordinates), or with a centre
// rectangle the nine slices of a 4 x 4 vertex grid stretched over the content size, or a
// polygon given to it. Trimmed sprite frames keep their untrimmed size as content size.
class Sprite : public Node {
public:
  enum class RenderMode { QUAD, POLYGON, SLICE9 };

  static Sprite* create();
  // None when the image cannot be read.
  static Sprite* create(const std::string& filename);
  static Sprite* create(const std::string& filename, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  // None when the frame is not in the sprite-frame cache.
  static Sprite* createWithSpriteFrameName(const std::string& frameName);

  Sprite();
  ~Sprite() override;
  bool init() override;
  virtual bool initWithTexture(Texture2D* texture);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
  virtual bool initWithFile(const std::string& filename);
  virtual bool initWithFile(const std::string& filename, const Rect& rect);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);

  // --- texture and frame ---
  // A missing image leaves the sprite without texture and with an empty rectangle.
  virtual void setTexture(const std::string& filename);
  virtual void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return m_texture.get(); }
  virtual void setTextureRect(const Rect& rect);
  virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return m_rect; }
  bool isTextureRectRotated() const { return m_rectRotated; }
  virtual void setSpriteFrame(SpriteFrame* frame);
  // An unknown name changes nothing.
  virtual void setSpriteFrame(const std::string& frameName);
  // The frame shown: the one set, or one describing the current texture and rectangle.
  SpriteFrame* getSpriteFrame() const;
  bool isFrameDisplayed(SpriteFrame* frame) const;
  // Where the trimmed rectangle lies within the content.
  const Vec2& getOffsetPosition() const { return m_offsetPosition; }

  // --- flips, stretch, slices, polygon ---
  void setFlippedX(bool flipped);
  bool isFlippedX() const { return m_flippedX; }
  void setFlippedY(bool flipped);
  bool isFlippedY() const { return m_flippedY; }
  // When off, the image keeps its size, centred in the content.
  void setStretchEnabled(bool enabled);
  bool isStretchEnabled() const { return m_stretchEnabled; }
  // Fractions of the texture rectangle; (0, 0, 1, 1) is no slicing.
  void setCenterRectNormalized(const Rect& rect);
  Rect getCenterRectNormalized() const { return m_centerRectNormalized; }
  // The same in points of the texture rectangle.
  void setCenterRect(const Rect& rect);
  Rect getCenterRect() const;
  // The sprite keeps its own copy; an invalid polygon is refused.
  void setPolygonInfo(const PolygonInfo& info);
  const PolygonInfo& getPolygonInfo() const { return m_polygonInfo; }
  RenderMode getRenderMode() const { return m_renderMode; }
  const V3F_C4B_T2F_Quad& getQuad() const { return m_quad; }

  void setBlendFunc(const BlendFunc& blendFunc);
  const BlendFunc& getBlendFunc() const { return m_blendFunc; }

  // --- node ---
  void setContentSize(const Size& size) override;
  void updateDisplayedColor(const Color3B& parentColor) override;
  void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

  // The program the sprite is drawn with; none for the engine's default.
  void setGLProgramState(GLProgramState* state) { m_programState = state; }
  GLProgramState* getGLProgramState() const { return m_programState.get(); }

private:
  void setVertexRect(const Rect& rect) { m_rect = rect; }
  void updateOffset();
  void updateTexCoords();
  void updatePoly();
  void updateSlices();
  void updateColor();
  void updateBlendFunc();
  Tex2F texCoordAt(float x, float y) const;

  RefPtr<Texture2D> m_texture;
  RefPtr<SpriteFrame> m_spriteFrame;
  mutable RefPtr<SpriteFrame> m_describedFrame;
  Rect m_rect;
  bool m_rectRotated = false;
  Size m_originalContentSize;
  Vec2 m_unflippedOffsetPositionFromCenter;
  Vec2 m_offsetPosition;
  bool m_flippedX = false;
  bool m_flippedY = false;
  bool m_stretchEnabled = true;
  Rect m_centerRectNormalized{0.0f, 0.0f, 1.0f, 1.0f};
  RenderMode m_renderMode = RenderMode::QUAD;
  PolygonInfo m_polygonInfo;
  V3F_C4B_T2F_Quad m_quad;
  BlendFunc m_blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  bool m_blendFuncSet = false;
  RefPtr<GLProgramState> m_programState;
};

}  // namespace tovix2d
