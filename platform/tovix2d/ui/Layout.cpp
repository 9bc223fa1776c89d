#include "tovix2d/ui/Layout.h"

#include "tovix2d/2d/LayerColor.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/renderer/Renderer.h"

namespace tovix2d {
namespace ui {

namespace {
constexpr int kBackGroundImageZ = -1;
constexpr int kBackGroundColorZ = -2;

}  // namespace

Layout* Layout::create() { return createAutoreleased<Layout>(); }

bool Layout::init() {
  if (!Widget::init()) return false;
  ignoreContentAdaptWithSize(false);
  setContentSize(Size::ZERO);
  setAnchorPoint(Vec2::ZERO);
  return true;
}

void Layout::setLayoutType(Type type) {
  m_layoutType = type;
  requestDoLayout();
}

// --- background colour ---

void Layout::setBackGroundColorType(BackGroundColorType type) {
  if (m_colorType == type) return;
  m_colorType = type;
  if (m_colorRenderer) {
    removeProtectedChild(m_colorRenderer.get());
    m_colorRenderer = nullptr;
  }
  if (type == BackGroundColorType::NONE) return;
  m_colorRenderer = LayerColor::create(Color4B(type == BackGroundColorType::SOLID ? m_color : m_startColor, m_colorOpacity),
                                       m_contentSize.width, m_contentSize.height);
  m_colorRenderer->setIgnoreAnchorPointForPosition(false);
  m_colorRenderer->setAnchorPoint(Vec2::ZERO);
  m_colorRenderer->setPosition(Vec2::ZERO);
  addProtectedChild(m_colorRenderer.get(), kBackGroundColorZ);
}

void Layout::setBackGroundColor(const Color3B& color) {
  m_color = color;
  if (m_colorRenderer && m_colorType == BackGroundColorType::SOLID) m_colorRenderer->setColor(color);
}

void Layout::setBackGroundColor(const Color3B& startColor, const Color3B& endColor) {
  m_startColor = startColor;
  m_endColor = endColor;
  if (m_colorRenderer && m_colorType == BackGroundColorType::GRADIENT) m_colorRenderer->setColor(startColor);
}

void Layout::setBackGroundColorOpacity(std::uint8_t opacity) {
  m_colorOpacity = opacity;
  if (m_colorRenderer) m_colorRenderer->setOpacity(opacity);
}

// --- background image ---

void Layout::setBackGroundImage(const std::string& fileName, TextureResType type) {
  if (fileName.empty()) return;
  if (!m_backGroundImage) {
    m_backGroundImage = Sprite::create();
    m_backGroundImage->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addProtectedChild(m_backGroundImage.get(), kBackGroundImageZ);
  }
  m_backGroundImageFile = fileName;
  m_backGroundImageType = type;
  loadSpriteTexture(m_backGroundImage.get(), fileName, type);
  m_backGroundImage->setColor(m_backGroundImageColor);
  setBackGroundImageScale9Enabled(m_backGroundScale9Enabled);
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
  m_backGroundScale9Enabled = enabled;
  if (!m_backGroundImage) return;
  setRendererScale9(m_backGroundImage.get(), enabled, m_backGroundImageCapInsets);
  onSizeChanged();
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets) {
  m_backGroundImageCapInsets = capInsets;
  if (m_backGroundScale9Enabled) setBackGroundImageScale9Enabled(true);
}

void Layout::setBackGroundImageColor(const Color3B& color) {
  m_backGroundImageColor = color;
  if (m_backGroundImage) m_backGroundImage->setColor(color);
}

void Layout::setBackGroundImageOpacity(std::uint8_t opacity) {
  if (m_backGroundImage) m_backGroundImage->setOpacity(opacity);
}

void Layout::removeBackGroundImage() {
  if (!m_backGroundImage) return;
  removeProtectedChild(m_backGroundImage.get());
  m_backGroundImage = nullptr;
  m_backGroundImageFile.clear();
}

Size Layout::getBackGroundImageTextureSize() const {
  return m_backGroundImage ? m_backGroundImage->getTextureRect().size : Size::ZERO;
}

// --- children and placing ---

void Layout::addChild(Node* child) { Layout::addChild(child, child ? child->getLocalZOrder() : 0, child ? child->getTag() : INVALID_TAG); }

void Layout::addChild(Node* child, int localZOrder) { Layout::addChild(child, localZOrder, child ? child->getTag() : INVALID_TAG); }

void Layout::addChild(Node* child, int localZOrder, int tag) {
  Widget::addChild(child, localZOrder, tag);
  requestDoLayout();
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name) {
  Widget::addChild(child, localZOrder, name);
  requestDoLayout();
}

void Layout::removeChild(Node* child, bool cleanup) {
  Widget::removeChild(child, cleanup);
  requestDoLayout();
}

void Layout::removeAllChildrenWithCleanup(bool cleanup) {
  Widget::removeAllChildrenWithCleanup(cleanup);
  requestDoLayout();
}

void Layout::onSizeChanged() {
  requestDoLayout();
  if (m_colorRenderer) m_colorRenderer->setContentSize(m_contentSize);
  if (m_backGroundImage) {
    m_backGroundImage->setPosition(Vec2(m_contentSize.width / 2, m_contentSize.height / 2));
    if (m_backGroundScale9Enabled) m_backGroundImage->setContentSize(m_contentSize);
  }
}

void Layout::forceDoLayout() {
  m_doLayoutDirty = true;
  doLayout();
}

void Layout::doLayout() {
  if (!m_doLayoutDirty) return;
  m_doLayoutDirty = false;
  if (m_layoutType != Type::VERTICAL && m_layoutType != Type::HORIZONTAL) return;
  sortAllChildren();
  std::vector<Widget*> widgets;
  for (Node* node : m_children) {
    if (auto* w = dynamic_cast<Widget*>(node)) widgets.push_back(w);
  }
  if (m_layoutType == Type::VERTICAL) {
    layoutLinearVertical(widgets, m_contentSize);
  } else {
    layoutLinearHorizontal(widgets, m_contentSize);
  }
}

void Layout::layoutLinearVertical(const std::vector<Widget*>& widgets, const Size& container) {
  float top = container.height;
  for (Widget* child : widgets) {
    auto* parameter = dynamic_cast<LinearLayoutParameter*>(child->getLayoutParameter());
    const Margin margin = parameter ? parameter->getMargin() : Margin();
    const auto gravity = parameter ? parameter->getGravity() : LinearLayoutParameter::LinearGravity::NONE;
    const Vec2 ap = child->getAnchorPoint();
    const Size cs = child->getContentSize();
    const float w = cs.width * child->getScaleX();
    const float h = cs.height * child->getScaleY();
    float x = ap.x * w;
    const float y = top - (1.0f - ap.y) * h;
    switch (gravity) {
      case LinearLayoutParameter::LinearGravity::RIGHT: x = container.width - (1.0f - ap.x) * w - margin.right; break;
      case LinearLayoutParameter::LinearGravity::CENTER_HORIZONTAL:
        x = container.width / 2 - (0.5f - ap.x) * w + margin.left - margin.right;
        break;
      default: x += margin.left; break;
    }
    child->setPosition(Vec2(x, y - margin.top));
    top = y - margin.top - ap.y * h - margin.bottom;
  }
}

void Layout::layoutLinearHorizontal(const std::vector<Widget*>& widgets, const Size& container) {
  float left = 0.0f;
  for (Widget* child : widgets) {
    auto* parameter = dynamic_cast<LinearLayoutParameter*>(child->getLayoutParameter());
    const Margin margin = parameter ? parameter->getMargin() : Margin();
    const auto gravity = parameter ? parameter->getGravity() : LinearLayoutParameter::LinearGravity::NONE;
    const Vec2 ap = child->getAnchorPoint();
    const Size cs = child->getContentSize();
    const float w = cs.width * child->getScaleX();
    const float h = cs.height * child->getScaleY();
    const float x = left + ap.x * w;
    float y = container.height - (1.0f - ap.y) * h;
    switch (gravity) {
      case LinearLayoutParameter::LinearGravity::BOTTOM: y = ap.y * h + margin.bottom; break;
      case LinearLayoutParameter::LinearGravity::CENTER_VERTICAL:
        y = container.height / 2 - (0.5f - ap.y) * h + margin.bottom - margin.top;
        break;
      default: y -= margin.top; break;
    }
    child->setPosition(Vec2(x + margin.left, y));
    left = x + margin.left + (1.0f - ap.x) * w + margin.right;
  }
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) {
  if (!m_visible) return;
  doLayout();
  if (!m_clippingEnabled || renderer == nullptr || !renderer->isRecording()) {
    Widget::visit(renderer, parentTransform, parentFlags);
    return;
  }
  // Either clipping type cuts to the layout's own rectangle: it is the stencil.
  const std::uint32_t flags = processParentFlags(parentTransform, parentFlags);
  const Mat4& t = m_modelViewTransform;
  const float w = m_contentSize.width;
  const float h = m_contentSize.height;
  const RenderVertex corners[4] = {{t.transformPoint(Vec2(0, 0)), Color4B::WHITE, {}},
                                   {t.transformPoint(Vec2(w, 0)), Color4B::WHITE, {}},
                                   {t.transformPoint(Vec2(0, h)), Color4B::WHITE, {}},
                                   {t.transformPoint(Vec2(w, h)), Color4B::WHITE, {}}};
  static const unsigned short kIndices[6] = {0, 1, 2, 3, 2, 1};
  renderer->beginClip(m_globalZOrder, 1.0f, false);
  renderer->addTriangles(nullptr, BlendFunc::DISABLE, m_globalZOrder, corners, 4, kIndices, 6);
  renderer->beginClipContent();
  Widget::visit(renderer, parentTransform, flags);
  renderer->endClip();
}

}  // namespace ui
}  // namespace tovix2d
