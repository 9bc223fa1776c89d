/*
 * Draws a two-state button from five stacked sprites, three boxes and two marks, and uses
 * visibility to pick what is seen. Loading a texture leads to onSizeChanged, which centres and
 * scales the sprites and stores the resting scales. The press hooks choose a box, set scales from
 * those stored values and end in showMark, which picks the mark from the selected, bright and
 * loaded flags. init has to create the sprites before the rest can take effect.
 */
#include "tovix2d/ui/AbstractCheckButton.h"

namespace tovix2d {
namespace ui {

namespace {
// Boxes and marks share one z, so the z value does not put a mark above its box; init adds each
// mark after the box it belongs to.
constexpr int kBoxZ = -1;
constexpr int kCrossZ = -1;

// Divides per axis: a 40 by 40 sprite in a 60 by 80 widget gets 1.5 by 2. A sprite with no width
// or height gets 1 by 1, which avoids a division by zero.
Vec2 fitScale(const Sprite* renderer, const Size& content, bool ignoreSize) {
  const Size t = renderer->getContentSize();
  if (ignoreSize || t.width <= 0 || t.height <= 0) return Vec2(1.0f, 1.0f);
  return Vec2(content.width / t.width, content.height / t.height);
}
}  // namespace

bool AbstractCheckButton::init() { return init("", "", "", "", "", TextureResType::LOCAL); }

bool AbstractCheckButton::init(const std::string& backGround, const std::string& backGroundSelected,
                               const std::string& cross, const std::string& backGroundDisabled,
                               const std::string& frontCrossDisabled, TextureResType type) {
  if (!Widget::init()) return false;
  m_backGroundBox = Sprite::create();
  m_backGroundSelectedBox = Sprite::create();
  m_frontCross = Sprite::create();
  m_backGroundBoxDisabled = Sprite::create();
  m_frontCrossDisabled = Sprite::create();
  addProtectedChild(m_backGroundBox.get(), kBoxZ);
  addProtectedChild(m_backGroundSelectedBox.get(), kBoxZ);
  addProtectedChild(m_frontCross.get(), kCrossZ);
  addProtectedChild(m_backGroundBoxDisabled.get(), kBoxZ);
  addProtectedChild(m_frontCrossDisabled.get(), kCrossZ);
  m_ignoreSize = true;
  // Starts at true so that setSelected(false) gets past its equality check and reaches showMark,
  // which hides both marks.
  m_isSelected = true;
  setSelected(false);
  setTouchEnabled(true);
  loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, type);
  return true;
}

void AbstractCheckButton::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                                       const std::string& cross, const std::string& backGroundDisabled,
                                       const std::string& frontCrossDisabled, TextureResType type) {
  loadTextureBackGround(backGround, type);
  loadTextureBackGroundSelected(backGroundSelected, type);
  loadTextureFrontCross(cross, type);
  loadTextureBackGroundDisabled(backGroundDisabled, type);
  loadTextureFrontCrossDisabled(frontCrossDisabled, type);
}

void AbstractCheckButton::loadTextureBackGround(const std::string& backGround, TextureResType type) {
  m_backGroundFile = backGround;
  loadSpriteTexture(m_backGroundBox.get(), backGround, type);
  // Only this box feeds getVirtualRendererSize, so the other loaders skip this step. The direct
  // onSizeChanged call refits the new texture even if the widget's size stays the same.
  updateSizeFromRenderer();
  onSizeChanged();
}

void AbstractCheckButton::loadTextureBackGroundSelected(const std::string& name, TextureResType type) {
  m_backGroundSelectedLoaded = loadSpriteTexture(m_backGroundSelectedBox.get(), name, type);
  onSizeChanged();
}

void AbstractCheckButton::loadTextureFrontCross(const std::string& cross, TextureResType type) {
  m_crossFile = cross;
  loadSpriteTexture(m_frontCross.get(), cross, type);
  onSizeChanged();
}

void AbstractCheckButton::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) {
  m_backGroundDisabledLoaded = loadSpriteTexture(m_backGroundBoxDisabled.get(), name, type);
  onSizeChanged();
}

void AbstractCheckButton::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type) {
  m_frontCrossDisabledLoaded = loadSpriteTexture(m_frontCrossDisabled.get(), name, type);
  onSizeChanged();
}

void AbstractCheckButton::setSelected(bool selected) {
  if (selected == m_isSelected) return;
  m_isSelected = selected;
  showMark();
}

void AbstractCheckButton::showMark() {
  if (!m_frontCross) return;
  // Both disabled textures are needed. With just one loaded the normal mark stays, so a disabled
  // mark is not paired with a normal box.
  const bool disabledLook = !m_bright && m_backGroundDisabledLoaded && m_frontCrossDisabledLoaded;
  m_frontCross->setVisible(m_isSelected && !disabledLook);
  m_frontCrossDisabled->setVisible(m_isSelected && disabledLook);
}

Size AbstractCheckButton::getVirtualRendererSize() const {
  return m_backGroundBox ? m_backGroundBox->getContentSize() : Size::ZERO;
}

void AbstractCheckButton::onSizeChanged() {
  if (!m_backGroundBox) return;
  const Vec2 centre(m_contentSize.width / 2, m_contentSize.height / 2);
  for (Sprite* s : {m_backGroundBox.get(), m_backGroundSelectedBox.get(), m_frontCross.get(),
                    m_backGroundBoxDisabled.get(), m_frontCrossDisabled.get()}) {
    s->setPosition(centre);
    const Vec2 scale = fitScale(s, m_contentSize, m_ignoreSize);
    s->setScale(scale.x, scale.y);
  }
  // Read back right after the fit, before a press can add its zoom. The press hooks assign these
  // values outright, so repeated presses do not make the scale drift.
  m_backGroundScale = Vec2(m_backGroundBox->getScaleX(), m_backGroundBox->getScaleY());
  m_crossScale = Vec2(m_frontCross->getScaleX(), m_frontCross->getScaleY());
}

void AbstractCheckButton::onPressStateChangedToNormal() {
  if (!m_backGroundBox) return;
  m_backGroundBox->setVisible(true);
  m_backGroundSelectedBox->setVisible(false);
  m_backGroundBoxDisabled->setVisible(false);
  m_backGroundBox->setScale(m_backGroundScale.x, m_backGroundScale.y);
  m_frontCross->setScale(m_crossScale.x, m_crossScale.y);
  showMark();
}

void AbstractCheckButton::onPressStateChangedToPressed() {
  if (!m_backGroundBox) return;
  m_backGroundBoxDisabled->setVisible(false);
  if (m_backGroundSelectedLoaded) {
    m_backGroundSelectedBox->setVisible(true);
    m_backGroundBox->setVisible(false);
  } else {
    m_backGroundBox->setVisible(true);
    // Zoom is added, not multiplied: a resting scale of 1.5 by 2 with a zoom of 0.1 becomes 1.6 by
    // 2.1.
    m_backGroundBox->setScale(m_backGroundScale.x + m_zoomScale, m_backGroundScale.y + m_zoomScale);
    m_frontCross->setScale(m_crossScale.x + m_zoomScale, m_crossScale.y + m_zoomScale);
  }
  showMark();
}

void AbstractCheckButton::onPressStateChangedToDisabled() {
  if (!m_backGroundBox) return;
  m_backGroundSelectedBox->setVisible(false);
  // showMark tests m_bright as well, so with both disabled textures loaded the box and mark match
  // only if m_bright is already false here.
  const bool disabledLook = m_backGroundDisabledLoaded && m_frontCrossDisabledLoaded;
  m_backGroundBox->setVisible(!disabledLook);
  m_backGroundBoxDisabled->setVisible(disabledLook);
  m_backGroundBox->setScale(m_backGroundScale.x, m_backGroundScale.y);
  m_frontCross->setScale(m_crossScale.x, m_crossScale.y);
  showMark();
}

}  // namespace ui
}  // namespace tovix2d
