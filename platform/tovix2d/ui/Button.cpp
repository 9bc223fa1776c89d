/*
 * Builds a push button from three image sprites and an optional label. Each image loader records
 * whether the load worked and the texture's own size; onSizeChanged turns these into a base scale
 * per image, and the press hooks choose the visible image and apply the base scale, with zoom
 * while pressed. The title setters create the label on first need, and the text and font setters
 * then recompute the widget's size. The sprites come from init, so the image loaders must run
 * after it.
 */
#include "tovix2d/ui/Button.h"

namespace tovix2d {
namespace ui {

namespace {
constexpr int kImageZ = -2;
constexpr int kTitleZ = -1;
}  // namespace

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType type) {
  return createAutoreleasedBy<Button>([&](Button& b) { return b.init(normalImage, selectedImage, disableImage, type); });
}

bool Button::init() { return init("", "", "", TextureResType::LOCAL); }

bool Button::init(const std::string& normalImage, const std::string& selectedImage, const std::string& disableImage,
                  TextureResType type) {
  if (!Widget::init()) return false;
  m_normalRenderer = Sprite::create();
  m_pressedRenderer = Sprite::create();
  m_disabledRenderer = Sprite::create();
  addProtectedChild(m_normalRenderer.get(), kImageZ);
  addProtectedChild(m_pressedRenderer.get(), kImageZ);
  addProtectedChild(m_disabledRenderer.get(), kImageZ);
  m_ignoreSize = true;
  setTouchEnabled(true);
  loadTextures(normalImage, selectedImage, disableImage, type);
  onPressStateChangedToNormal();
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType type) {
  loadTextureNormal(normal, type);
  loadTexturePressed(selected, type);
  loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& normal, TextureResType type) {
  m_normalFile = normal;
  m_normalTextureLoaded = loadSpriteTexture(m_normalRenderer.get(), normal, type);
  // Read before the layout, since adaptRenderer may overwrite the sprite's content size with the
  // widget's, while later scale sums still need the texture's own size.
  m_normalTextureSize = m_normalRenderer->getContentSize();
  setRendererScale9(m_normalRenderer.get(), m_scale9Enabled, m_capInsetsNormal);
  // Of the three images only the normal one can set the widget's size (see
  // getVirtualRendererSize), so the pressed and disabled loaders go straight to the refit.
  updateSizeFromRenderer();
  onSizeChanged();
}

void Button::loadTexturePressed(const std::string& selected, TextureResType type) {
  m_pressedFile = selected;
  m_pressedTextureLoaded = loadSpriteTexture(m_pressedRenderer.get(), selected, type);
  m_pressedTextureSize = m_pressedRenderer->getContentSize();
  setRendererScale9(m_pressedRenderer.get(), m_scale9Enabled, m_capInsetsPressed);
  onSizeChanged();
}

void Button::loadTextureDisabled(const std::string& disabled, TextureResType type) {
  m_disabledFile = disabled;
  m_disabledTextureLoaded = loadSpriteTexture(m_disabledRenderer.get(), disabled, type);
  m_disabledTextureSize = m_disabledRenderer->getContentSize();
  setRendererScale9(m_disabledRenderer.get(), m_scale9Enabled, m_capInsetsDisabled);
  onSizeChanged();
}

void Button::setScale9Enabled(bool enabled) {
  m_scale9Enabled = enabled;
  setRendererScale9(m_normalRenderer.get(), enabled, m_capInsetsNormal);
  setRendererScale9(m_pressedRenderer.get(), enabled, m_capInsetsPressed);
  setRendererScale9(m_disabledRenderer.get(), enabled, m_capInsetsDisabled);
  // A nine-slice image stretches to the widget, so the widget must stop taking its size from the
  // texture. Turning nine-slice off leaves that setting alone and just refits the images.
  if (enabled) {
    ignoreContentAdaptWithSize(false);
  } else {
    onSizeChanged();
  }
}

void Button::setCapInsets(const Rect& capInsets) {
  setCapInsetsNormalRenderer(capInsets);
  setCapInsetsPressedRenderer(capInsets);
  setCapInsetsDisabledRenderer(capInsets);
}

void Button::setCapInsetsNormalRenderer(const Rect& capInsets) {
  m_capInsetsNormal = capInsets;
  setRendererScale9(m_normalRenderer.get(), m_scale9Enabled, capInsets);
}

void Button::setCapInsetsPressedRenderer(const Rect& capInsets) {
  m_capInsetsPressed = capInsets;
  setRendererScale9(m_pressedRenderer.get(), m_scale9Enabled, capInsets);
}

void Button::setCapInsetsDisabledRenderer(const Rect& capInsets) {
  m_capInsetsDisabled = capInsets;
  setRendererScale9(m_disabledRenderer.get(), m_scale9Enabled, capInsets);
}

// --- title ---

void Button::setTitleLabel(Label* label) {
  if (m_titleRenderer.get() == label) return;
  if (m_titleRenderer) removeProtectedChild(m_titleRenderer.get());
  // The member takes its reference before the label leaves its old parent. That parent may hold
  // the only other one, and the label could be destroyed if the order were swapped.
  m_titleRenderer = label;
  if (!label) return;
  if (label->getParent()) label->removeFromParentAndCleanup(false);
  // The label's scale at this moment becomes the base for the press zoom, so it survives presses;
  // a scale set on the label later is not picked up.
  m_titleScale = Vec2(label->getScaleX(), label->getScaleY());
  addProtectedChild(label, kTitleZ);
  updateSizeFromRenderer();
  onSizeChanged();
}

void Button::ensureTitle() {
  if (m_titleRenderer) return;
  RefPtr<Label> label(Label::create());
  setTitleLabel(label.get());
}

void Button::setTitleText(const std::string& text) {
  // Clearing a title that was never made must not create a label.
  if (text.empty() && !m_titleRenderer) return;
  ensureTitle();
  m_titleRenderer->setString(text);
  updateSizeFromRenderer();
  onSizeChanged();
}

std::string Button::getTitleText() const { return m_titleRenderer ? m_titleRenderer->getString() : std::string(); }

void Button::setTitleColor(const Color3B& color) {
  ensureTitle();
  // Alpha is fixed at 255, so setting a colour also makes the text opaque.
  m_titleRenderer->setTextColor(Color4B(color, 255));
}

Color3B Button::getTitleColor() const {
  return m_titleRenderer ? Color3B(m_titleRenderer->getTextColor()) : Color3B::WHITE;
}

void Button::setTitleFontSize(float size) {
  ensureTitle();
  // Each kind of label keeps its size in a different place. For TTF a copy of the config is
  // changed and set back, which keeps the font file and other settings.
  if (m_titleRenderer->getLabelType() == Label::LabelType::TTF) {
    TTFConfig config = m_titleRenderer->getTTFConfig();
    config.fontSize = size;
    m_titleRenderer->setTTFConfig(config);
  } else {
    m_titleRenderer->setSystemFontSize(size);
  }
  updateSizeFromRenderer();
  onSizeChanged();
}

float Button::getTitleFontSize() const {
  if (!m_titleRenderer) return 0.0f;
  return m_titleRenderer->getLabelType() == Label::LabelType::TTF ? m_titleRenderer->getTTFConfig().fontSize
                                                                   : m_titleRenderer->getSystemFontSize();
}

void Button::setTitleFontName(const std::string& fontName) {
  ensureTitle();
  // Tests the last four characters and is case-sensitive: Title.ttf is taken as a font file,
  // Title.TTF as a system font name. A bare .ttf is too short and also counts as a system name.
  const bool ttf = fontName.size() > 4 && (fontName.compare(fontName.size() - 4, 4, ".ttf") == 0 ||
                                           fontName.compare(fontName.size() - 4, 4, ".otf") == 0);
  if (ttf) {
    TTFConfig config = m_titleRenderer->getTTFConfig();
    config.fontFilePath = fontName;
    // The label still has its old kind here, so a system label of size 24 stays at 24 when it
    // turns into a TTF one. The config's own size is used only if the current size is not above
    // zero.
    config.fontSize = getTitleFontSize() > 0 ? getTitleFontSize() : config.fontSize;
    m_titleRenderer->setTTFConfig(config);
  } else {
    m_titleRenderer->setSystemFontName(fontName);
  }
  updateSizeFromRenderer();
  onSizeChanged();
}

std::string Button::getTitleFontName() const {
  if (!m_titleRenderer) return {};
  return m_titleRenderer->getLabelType() == Label::LabelType::TTF ? m_titleRenderer->getTTFConfig().fontFilePath
                                                                   : m_titleRenderer->getSystemFontName();
}

void Button::setTitleAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
  ensureTitle();
  m_titleRenderer->setAlignment(hAlignment, vAlignment);
}

// --- size and states ---

Size Button::getVirtualRendererSize() const {
  // A button with text but no normal image takes the label's size; once a normal image is loaded
  // the text no longer counts.
  if (!m_normalTextureLoaded && m_titleRenderer && !m_titleRenderer->getString().empty()) {
    return m_titleRenderer->getContentSize();
  }
  return m_normalTextureSize;
}

// Makes the same choice as the press hooks: a missing pressed or disabled image falls back to the
// normal one.
Node* Button::getVirtualRenderer() {
  if (m_bright) {
    return m_highlight && m_pressedTextureLoaded ? static_cast<Node*>(m_pressedRenderer.get()) : m_normalRenderer.get();
  }
  return m_disabledTextureLoaded ? m_disabledRenderer.get() : m_normalRenderer.get();
}

void Button::adaptRenderer(Sprite* renderer, bool loaded, const Size& textureSize, Vec2& baseScale) const {
  renderer->setPosition(Vec2(m_contentSize.width / 2, m_contentSize.height / 2));
  // Reset before the early return, so an image that failed to load does not keep the scale worked
  // out for an earlier one.
  baseScale = Vec2(1.0f, 1.0f);
  if (!loaded) return;
  if (m_scale9Enabled) {
    renderer->setContentSize(m_contentSize);
  } else if (!m_ignoreSize && textureSize.width > 0 && textureSize.height > 0) {
    // A 100 by 40 texture in a 200 by 60 widget gets 2 by 1.5. In the nine-slice case the size
    // does this work, so the base stays at 1.
    baseScale = Vec2(m_contentSize.width / textureSize.width, m_contentSize.height / textureSize.height);
  }
  renderer->setScale(baseScale.x, baseScale.y);
}

void Button::onSizeChanged() {
  if (!m_normalRenderer) return;
  adaptRenderer(m_normalRenderer.get(), m_normalTextureLoaded, m_normalTextureSize, m_normalScale);
  adaptRenderer(m_pressedRenderer.get(), m_pressedTextureLoaded, m_pressedTextureSize, m_pressedScale);
  adaptRenderer(m_disabledRenderer.get(), m_disabledTextureLoaded, m_disabledTextureSize, m_disabledScale);
  if (m_titleRenderer) m_titleRenderer->setPosition(Vec2(m_contentSize.width / 2, m_contentSize.height / 2));
}

void Button::scaleTitle(float factor) {
  // Works from the stored base and not the current scale, so repeated calls do not build up and a
  // factor of 1 restores the title.
  if (m_titleRenderer) m_titleRenderer->setScale(m_titleScale.x * factor, m_titleScale.y * factor);
}

void Button::onPressStateChangedToNormal() {
  if (!m_normalRenderer) return;
  m_normalRenderer->setVisible(true);
  m_pressedRenderer->setVisible(false);
  m_disabledRenderer->setVisible(false);
  m_normalRenderer->setScale(m_normalScale.x, m_normalScale.y);
  m_pressedRenderer->setScale(m_pressedScale.x, m_pressedScale.y);
  scaleTitle(1.0f);
}

void Button::onPressStateChangedToPressed() {
  if (!m_normalRenderer) return;
  m_disabledRenderer->setVisible(false);
  if (m_pressedTextureLoaded) {
    m_normalRenderer->setVisible(false);
    m_pressedRenderer->setVisible(true);
    // The change of image already shows the press, so zoom is optional here, unlike in the branch
    // below.
    if (m_pressedActionEnabled) {
      m_pressedRenderer->setScale(m_pressedScale.x + m_zoomScale, m_pressedScale.y + m_zoomScale);
      scaleTitle(1.0f + m_zoomScale);
    }
  } else {
    // Without a pressed image the normal one zooms to show the press.
    m_normalRenderer->setVisible(true);
    m_pressedRenderer->setVisible(false);
    // Image zoom is added while title zoom is a factor: with a zoom of 0.1, a base of 2 becomes
    // 2.1 for the image and 2.2 for the title.
    m_normalRenderer->setScale(m_normalScale.x + m_zoomScale, m_normalScale.y + m_zoomScale);
    scaleTitle(1.0f + m_zoomScale);
  }
}

void Button::onPressStateChangedToDisabled() {
  if (!m_normalRenderer) return;
  m_pressedRenderer->setVisible(false);
  if (m_disabledTextureLoaded) {
    m_normalRenderer->setVisible(false);
    m_disabledRenderer->setVisible(true);
  } else {
    m_normalRenderer->setVisible(true);
    m_disabledRenderer->setVisible(false);
  }
  // The button may come here straight from a press, with the normal image zoomed and still on
  // show, so the resting scales are put back.
  m_normalRenderer->setScale(m_normalScale.x, m_normalScale.y);
  m_pressedRenderer->setScale(m_pressedScale.x, m_pressedScale.y);
  scaleTitle(1.0f);
}

}  // namespace ui
}  // namespace tovix2d
