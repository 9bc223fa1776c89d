/*
 * Builds a slider from a bar, a progress bar and three ball images, and keeps them in step with a
 * percent. Texture loads, size changes and percent changes end in updateBall, which places the
 * ball and fills the progress bar from the same fraction. Touches pass through the Widget handlers
 * first or after percentFromTouch, and the results go to the single slider callback. The renderers
 * come into being in init, so textures must be loaded after it.
 */
#include "tovix2d/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "tovix2d/base/Touch.h"
#include "tovix2d/ui/BarFill.h"

namespace tovix2d {
namespace ui {

namespace {
// Protected children are kept in ascending z order, so the bar is drawn first, the progress bar
// over it and the ball on top.
constexpr int kBarZ = -3;
constexpr int kProgressZ = -2;
constexpr int kBallZ = -1;
}  // namespace

Slider* Slider::create() { return createAutoreleased<Slider>(); }

Slider* Slider::create(const std::string& barTextureName, const std::string& normalBallTextureName,
                       TextureResType type) {
  return createAutoreleasedBy<Slider>([&](Slider& s) {
    // The loaders write straight into the sprites that init creates, so a failed init must stop
    // here.
    if (!s.init()) return false;
    s.loadBarTexture(barTextureName, type);
    s.loadBallTextureNormal(normalBallTextureName, type);
    return true;
  });
}

bool Slider::init() {
  if (!Widget::init()) return false;
  m_barRenderer = Sprite::create();
  m_progressBarRenderer = Sprite::create();
  // Anchored at its left edge, the progress bar starts at x 0 and extends to the right towards the
  // ball.
  m_progressBarRenderer->setAnchorPoint(Vec2(0.0f, 0.5f));
  addProtectedChild(m_barRenderer.get(), kBarZ);
  addProtectedChild(m_progressBarRenderer.get(), kProgressZ);
  // The three ball images share one parent node, so updateBall moves a single node whichever image
  // is showing.
  m_ballRenderer = Node::create();
  m_ballNormalRenderer = Sprite::create();
  m_ballPressedRenderer = Sprite::create();
  m_ballDisabledRenderer = Sprite::create();
  m_ballRenderer->addChild(m_ballNormalRenderer.get());
  m_ballRenderer->addChild(m_ballPressedRenderer.get());
  m_ballRenderer->addChild(m_ballDisabledRenderer.get());
  // Without the cascade, a colour or opacity set on the slider would stop at this node and not
  // reach the ball images.
  m_ballRenderer->setCascadeColorEnabled(true);
  m_ballRenderer->setCascadeOpacityEnabled(true);
  addProtectedChild(m_ballRenderer.get(), kBallZ);
  // Until scale-9 or a call to ignoreContentAdaptWithSize(false) changes it, the slider takes the
  // bar texture's size.
  m_ignoreSize = true;
  setTouchEnabled(true);
  onPressStateChangedToNormal();
  return true;
}

void Slider::loadBarTexture(const std::string& fileName, TextureResType type) {
  m_barTextureLoaded = loadSpriteTexture(m_barRenderer.get(), fileName, type);
  // This must be stored before updateSizeFromRenderer, which reads it back through
  // getVirtualRendererSize.
  m_barTextureSize = m_barRenderer->getContentSize();
  setRendererScale9(m_barRenderer.get(), m_scale9Enabled, m_capInsetsBar);
  updateSizeFromRenderer();
  // updateSizeFromRenderer returns early when the size is custom, so the bar's layout is refreshed
  // here for that case too.
  onSizeChanged();
}

void Slider::loadProgressBarTexture(const std::string& fileName, TextureResType type) {
  m_progressBarTextureLoaded = loadSpriteTexture(m_progressBarRenderer.get(), fileName, type);
  m_progressBarTextureSize = m_progressBarRenderer->getContentSize();
  // The uncropped rect is kept because it is the reference for later partial fills and what
  // setScale9Enabled(false) puts back.
  m_progressFullRect = m_progressBarRenderer->getTextureRect();
  m_progressRotated = m_progressBarRenderer->isTextureRectRotated();
  setRendererScale9(m_progressBarRenderer.get(), m_scale9Enabled, m_capInsetsProgressBar);
  onSizeChanged();
}

void Slider::loadBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType type) {
  loadBallTextureNormal(normal, type);
  loadBallTexturePressed(pressed, type);
  loadBallTextureDisabled(disabled, type);
}

void Slider::loadBallTextureNormal(const std::string& normal, TextureResType type) {
  loadSpriteTexture(m_ballNormalRenderer.get(), normal, type);
  // A new normal ball may have another size, so the unified size is applied again after each ball
  // load.
  setUnifySizeEnabled(m_unifySize);
}

void Slider::loadBallTexturePressed(const std::string& pressed, TextureResType type) {
  m_ballPressedLoaded = loadSpriteTexture(m_ballPressedRenderer.get(), pressed, type);
  setUnifySizeEnabled(m_unifySize);
}

void Slider::loadBallTextureDisabled(const std::string& disabled, TextureResType type) {
  m_ballDisabledLoaded = loadSpriteTexture(m_ballDisabledRenderer.get(), disabled, type);
  setUnifySizeEnabled(m_unifySize);
}

void Slider::setUnifySizeEnabled(bool enabled) {
  m_unifySize = enabled;
  // Turning unification off leaves the sizes already given to the pressed and disabled balls as
  // they are.
  if (!enabled) return;
  const Size normal = m_ballNormalRenderer->getContentSize();
  if (m_ballPressedLoaded) m_ballPressedRenderer->setContentSize(normal);
  if (m_ballDisabledLoaded) m_ballDisabledRenderer->setContentSize(normal);
}

void Slider::setScale9Enabled(bool enabled) {
  m_scale9Enabled = enabled;
  if (!enabled && m_progressBarTextureLoaded) {
    // Outside scale-9 the fill works from the full texture rect, so it is restored before the
    // layout is computed again.
    m_progressBarRenderer->setTextureRect(m_progressFullRect, m_progressRotated, m_progressBarTextureSize);
  }
  setRendererScale9(m_barRenderer.get(), enabled, m_capInsetsBar);
  setRendererScale9(m_progressBarRenderer.get(), enabled, m_capInsetsProgressBar);
  if (enabled) {
    // Stretching needs a size of its own: this switches to the custom size and runs onSizeChanged,
    // so the other branch alone has to call it.
    ignoreContentAdaptWithSize(false);
  } else {
    onSizeChanged();
  }
}

void Slider::setCapInsets(const Rect& capInsets) {
  setCapInsetsBarRenderer(capInsets);
  setCapInsetsProgressBarRenderer(capInsets);
}

void Slider::setCapInsetsBarRenderer(const Rect& capInsets) {
  // The insets are stored even while scale-9 is off, and setScale9Enabled applies them later.
  m_capInsetsBar = capInsets;
  setRendererScale9(m_barRenderer.get(), m_scale9Enabled, capInsets);
}

void Slider::setCapInsetsProgressBarRenderer(const Rect& capInsets) {
  m_capInsetsProgressBar = capInsets;
  setRendererScale9(m_progressBarRenderer.get(), m_scale9Enabled, capInsets);
}

void Slider::setPercent(int percent) {
  // std::clamp needs its lower bound not above the upper one, which setMaxPercent ensures by
  // keeping the maximum at 0 or more. No event is sent from here; percentFromTouch does that for
  // touches.
  m_percent = std::clamp(percent, 0, m_maxPercent);
  updateBall();
}

void Slider::setMaxPercent(int percent) {
  m_maxPercent = std::max(0, percent);
  // Clamps the current percent again: with percent 80, a new maximum of 50 brings it down to 50.
  // The ball moves even if the percent stays, since its fraction has changed.
  setPercent(m_percent);
}

void Slider::onSizeChanged() {
  // A size set before init arrives here with no renderers yet.
  if (!m_barRenderer) return;
  const Vec2 centre(m_contentSize.width / 2, m_contentSize.height / 2);
  m_barRenderer->setPosition(centre);
  if (m_barTextureLoaded) {
    if (m_scale9Enabled) {
      m_barRenderer->setScale(1.0f);
      // Scale-9 stretches through the content size, so the scale must stay 1 or the stretch would
      // be applied twice.
      m_barRenderer->setContentSize(m_contentSize);
    } else if (!m_ignoreSize && m_barTextureSize.width > 0 && m_barTextureSize.height > 0) {
      // A plain sprite is stretched by scale: a 100 by 20 texture in a 300 by 40 slider gets 3 and
      // 2. The check above keeps a zero texture size out of the division.
      m_barRenderer->setScale(m_contentSize.width / m_barTextureSize.width, m_contentSize.height / m_barTextureSize.height);
    } else {
      m_barRenderer->setScale(1.0f);
    }
  }
  m_progressBarRenderer->setPosition(Vec2(0.0f, m_contentSize.height / 2));
  updateBall();
}

void Slider::updateBall() {
  if (!m_ballRenderer) return;
  // With a maximum of 0 the fraction is 0, which avoids dividing by zero. Percent 25 of 100 on a
  // slider 200 wide gives 0.25 and puts the ball at x 50.
  const float fraction = m_maxPercent > 0 ? static_cast<float>(m_percent) / static_cast<float>(m_maxPercent) : 0.0f;
  const float length = m_contentSize.width;
  m_ballRenderer->setPosition(Vec2(length * fraction, m_contentSize.height / 2));
  if (!m_progressBarTextureLoaded) return;
  showBarFraction(m_progressBarRenderer.get(), m_scale9Enabled, fraction, m_progressFullRect, m_progressRotated,
                  m_progressBarTextureSize, m_contentSize, m_ignoreSize);
}

bool Slider::hitTest(const Vec2& worldPoint) const {
  // The ball can reach past the bar's rect, for example at either end, so its own rect counts as
  // well. The normal ball is measured even while another image is showing.
  if (Widget::hitTest(worldPoint)) return true;
  const Sprite* ball = m_ballNormalRenderer.get();
  const Vec2 local = ball->convertToNodeSpace(worldPoint);
  return Rect(0, 0, ball->getContentSize().width, ball->getContentSize().height).containsPoint(local);
}

void Slider::percentFromTouch(Touch* touch) {
  const Vec2 local = convertToNodeSpace(touch->getLocation());
  const float length = m_contentSize.width;
  // A slider without width has no place to measure along, and dividing by it would be meaningless.
  if (length <= 0) return;
  // A touch beyond an end counts as that end. On a width of 300 with maximum 100, x 100 gives 33
  // and x -20 gives 0.
  const float fraction = std::clamp(local.x / length, 0.0f, 1.0f);
  const int percent = static_cast<int>(std::lround(fraction * static_cast<float>(m_maxPercent)));
  // Small moves that round to the same percent send no event.
  if (percent == m_percent) return;
  setPercent(percent);
  dispatch(EventType::ON_PERCENTAGE_CHANGED);
}

void Slider::dispatch(EventType type) {
  if (m_sliderCallback) m_sliderCallback(this, type);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
  // Callbacks may drop the last outside reference to the slider; this one keeps it alive until the
  // method returns.
  RefPtr<Widget> keep(this);
  if (!Widget::onTouchBegan(touch, event)) return false;
  // The percent jumps to the touched place at once, so a change is reported before ON_BALL_DOWN.
  percentFromTouch(touch);
  dispatch(EventType::ON_BALL_DOWN);
  return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
  RefPtr<Widget> keep(this);
  percentFromTouch(touch);
  Widget::onTouchMoved(touch, event);
  // The ball stays held while the finger slides off the bar.
  setHighlighted(true);
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
  RefPtr<Widget> keep(this);
  Widget::onTouchEnded(touch, event);
  // Sent wherever the finger lifts, even off the slider, where Widget reports a cancel to its own
  // callback. The percent stays as the last move left it.
  dispatch(EventType::ON_BALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
  RefPtr<Widget> keep(this);
  Widget::onTouchCancelled(touch, event);
  dispatch(EventType::ON_BALL_CANCEL);
}

void Slider::onPressStateChangedToNormal() {
  if (!m_ballNormalRenderer) return;
  m_ballNormalRenderer->setVisible(true);
  m_ballPressedRenderer->setVisible(false);
  m_ballDisabledRenderer->setVisible(false);
  // Undoes the zoom that the pressed state may have put on this ball.
  m_ballNormalRenderer->setScale(1.0f);
}

void Slider::onPressStateChangedToPressed() {
  if (!m_ballNormalRenderer) return;
  m_ballDisabledRenderer->setVisible(false);
  if (m_ballPressedLoaded) {
    m_ballNormalRenderer->setVisible(false);
    m_ballPressedRenderer->setVisible(true);
  } else {
    m_ballNormalRenderer->setVisible(true);
    m_ballPressedRenderer->setVisible(false);
    // With no pressed image the normal ball grows instead, to 1.1 times its size at the default
    // zoom.
    m_ballNormalRenderer->setScale(1.0f + m_zoomScale);
  }
}

void Slider::onPressStateChangedToDisabled() {
  if (!m_ballNormalRenderer) return;
  m_ballPressedRenderer->setVisible(false);
  // Without a disabled image the normal ball stays visible, so the slider doesn't lose its ball.
  m_ballNormalRenderer->setVisible(!m_ballDisabledLoaded);
  m_ballDisabledRenderer->setVisible(m_ballDisabledLoaded);
  m_ballNormalRenderer->setScale(1.0f);
}

}  // namespace ui
}  // namespace tovix2d
