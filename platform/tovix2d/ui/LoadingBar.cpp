/*
 * Shows part of a bar image according to a percentage, starting from the left or right edge.
 * Loading records the image's full size and texture rectangle, and updateProgress passes these to
 * showBarFraction with the current percentage. Direction, size and nine-slice changes go through
 * onSizeChanged, which repositions the renderer and then refreshes the shown part.
 */
#include "tovix2d/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "tovix2d/ui/BarFill.h"

namespace tovix2d {
namespace ui {

LoadingBar* LoadingBar::create() { return createAutoreleased<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& textureName, float percentage) {
  return create(textureName, TextureResType::LOCAL, percentage);
}

LoadingBar* LoadingBar::create(const std::string& textureName, TextureResType type, float percentage) {
  return createAutoreleasedBy<LoadingBar>([&](LoadingBar& b) {
    // init must succeed first, because loadTexture and setPercent work on the renderer it creates.
    if (!b.init()) return false;
    b.loadTexture(textureName, type);
    b.setPercent(percentage);
    return true;
  });
}

bool LoadingBar::init() {
  if (!Widget::init()) return false;
  m_barRenderer = Sprite::create();
  addProtectedChild(m_barRenderer.get(), -1);
  m_barRenderer->setAnchorPoint(Vec2(0.0f, 0.5f));
  m_ignoreSize = true;
  return true;
}

void LoadingBar::setDirection(Direction direction) {
  m_direction = direction;
  // Anchoring at the starting edge keeps that edge in place while the shown length changes.
  m_barRenderer->setAnchorPoint(direction == Direction::LEFT ? Vec2(0.0f, 0.5f) : Vec2(1.0f, 0.5f));
  // Filling from the right shows the image mirrored, so its start stays at the filled end.
  m_barRenderer->setFlippedX(direction == Direction::RIGHT);
  onSizeChanged();
}

void LoadingBar::loadTexture(const std::string& texture, TextureResType type) {
  m_fileName = texture;
  m_textureLoaded = loadSpriteTexture(m_barRenderer.get(), texture, type);
  // Size and rectangle are recorded before updateProgress runs for this image, so later fractions
  // are taken from the whole image and not from an already shortened part.
  m_barTextureSize = m_barRenderer->getContentSize();
  m_fullTextureRect = m_barRenderer->getTextureRect();
  m_fullRectRotated = m_barRenderer->isTextureRectRotated();
  m_barRenderer->setFlippedX(m_direction == Direction::RIGHT);
  setRendererScale9(m_barRenderer.get(), m_scale9Enabled, m_capInsets);
  updateSizeFromRenderer();
  // Also applies a percentage set before the image was loaded, which updateProgress had skipped.
  onSizeChanged();
}

void LoadingBar::setPercent(float percent) {
  // NaN would pass through clamp unchanged, so it is dropped here along with infinities and the
  // previous percentage stays.
  if (!std::isfinite(percent)) return;
  m_percent = std::clamp(percent, 0.0f, 100.0f);
  updateProgress();
}

void LoadingBar::setScale9Enabled(bool enabled) {
  m_scale9Enabled = enabled;
  if (m_textureLoaded && !enabled) {
    // Puts the whole image back before nine-slice is switched off; onSizeChanged then shows the
    // right part of it again.
    m_barRenderer->setTextureRect(m_fullTextureRect, m_fullRectRotated, m_barTextureSize);
  }
  setRendererScale9(m_barRenderer.get(), enabled, m_capInsets);
  onSizeChanged();
}

void LoadingBar::setCapInsets(const Rect& capInsets) {
  m_capInsets = capInsets;
  setRendererScale9(m_barRenderer.get(), m_scale9Enabled, capInsets);
}

void LoadingBar::onSizeChanged() {
  // The renderer is created after Widget::init, so a size change during that call finds none.
  if (!m_barRenderer) return;
  m_barRenderer->setPosition(
      Vec2(m_direction == Direction::LEFT ? 0.0f : m_contentSize.width, m_contentSize.height / 2));
  updateProgress();
}

void LoadingBar::updateProgress() {
  if (!m_textureLoaded) return;
  // The percentage goes in as a fraction, 25 as 0.25.
  showBarFraction(m_barRenderer.get(), m_scale9Enabled, m_percent / 100.0f, m_fullTextureRect, m_fullRectRotated,
                  m_barTextureSize, m_contentSize, m_ignoreSize);
}

}  // namespace ui
}  // namespace tovix2d
