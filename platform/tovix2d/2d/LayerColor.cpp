/*
 * Builds a layer from one colour and draws it as a two-triangle quad. The create functions lead to
 * the sized initWithColor, which splits the colour into RGB and opacity; draw then uses the
 * displayed values, so cascading from a parent shows. The width and height setters only change the
 * content size, which draw reads again at each call.
 */
#include "tovix2d/2d/LayerColor.h"

#include "tovix2d/base/Director.h"
#include "tovix2d/renderer/Renderer.h"

namespace tovix2d {

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
  return createAutoreleasedBy<LayerColor>([&](LayerColor& l) { return l.initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  return createAutoreleasedBy<LayerColor>([&](LayerColor& l) { return l.initWithColor(color, width, height); });
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
  const Size win = Director::getInstance()->getWinSize();
  return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // Runs first because it sets the content size to the window's, which would otherwise overwrite
  // the requested one.
  if (!Layer::init()) return false;
  m_realColor = Color3B(color);
  m_realOpacity = color.a;
  updateCascadeColor();
  updateCascadeOpacity();
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, m_contentSize.height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(m_contentSize.width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
  if (!renderer || m_displayedOpacity == 0) return;
  // Without recording, the quad is only counted and no vertices are built.
  if (!renderer->isRecording()) {
    renderer->addDrawCall();
    return;
  }
  const Color4B c(m_displayedColor, m_displayedOpacity);
  const float w = m_contentSize.width;
  const float h = m_contentSize.height;
  const RenderVertex v[4] = {{transform.transformPoint(Vec2(0, 0)), c, {}},
                             {transform.transformPoint(Vec2(w, 0)), c, {}},
                             {transform.transformPoint(Vec2(0, h)), c, {}},
                             {transform.transformPoint(Vec2(w, h)), c, {}}};
  // Corners run lower left, lower right, upper left, upper right; the triangles share the diagonal
  // 1-2 and wind the same way.
  static const unsigned short kIndices[6] = {0, 1, 2, 3, 2, 1};
  renderer->addTriangles(nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED, m_globalZOrder, v, 4, kIndices, 6);
}

}  // namespace tovix2d
