/*
 * Declares a slider whose state is an integer percent out of a maximum, and whose look is made of
 * sprites held as protected children of Widget. Code sets percent and textures through the public
 * methods, while touches arrive through the overridden Widget handlers and are reported to one
 * callback. Size and press-state hooks from Widget bring the renderers up to date, so subclasses
 * and callers needn't place them by hand.
 */
#pragma once

#include <functional>
#include <string>

#include "tovix2d/2d/Node.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/Widget.h"

namespace tovix2d {
namespace ui {

// A bar with a ball that a touch drags along it: the percent (0 to the maximum) follows the
// touch's place along the bar, the progress bar shows the part up to the ball, and the ball
// shows its pressed image (or zooms) while held. Touch is on from the start.
class Slider : public Widget {
public:
  // A drag sends ON_BALL_DOWN, then a percentage event for each change, and ends with ON_BALL_UP
  // or ON_BALL_CANCEL. The first touch may send a percentage event ahead of ON_BALL_DOWN.
  enum class EventType { ON_PERCENTAGE_CHANGED, ON_BALL_DOWN, ON_BALL_UP, ON_BALL_CANCEL };
  using SliderCallback = std::function<void(Ref*, EventType)>;

  static Slider* create();
  static Slider* create(const std::string& barTextureName, const std::string& normalBallTextureName,
                        TextureResType type = TextureResType::LOCAL);
  bool init() override;

  void loadBarTexture(const std::string& fileName, TextureResType type = TextureResType::LOCAL);
  void loadProgressBarTexture(const std::string& fileName, TextureResType type = TextureResType::LOCAL);
  // An image left empty counts as not loaded, and the normal ball stands in for it.
  void loadBallTextures(const std::string& normal, const std::string& pressed = "",
                            const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
  void loadBallTextureNormal(const std::string& normal, TextureResType type = TextureResType::LOCAL);
  void loadBallTexturePressed(const std::string& pressed, TextureResType type = TextureResType::LOCAL);
  void loadBallTextureDisabled(const std::string& disabled, TextureResType type = TextureResType::LOCAL);

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_scale9Enabled; }
  void setCapInsets(const Rect& capInsets);
  void setCapInsetsBarRenderer(const Rect& capInsets);
  const Rect& getCapInsetsBarRenderer() const { return m_capInsetsBar; }
  void setCapInsetsProgressBarRenderer(const Rect& capInsets);
  const Rect& getCapInsetsProgressBarRenderer() const { return m_capInsetsProgressBar; }

  // Kept within 0 and the maximum.
  void setPercent(int percent);
  int getPercent() const { return m_percent; }
  void setMaxPercent(int percent);
  int getMaxPercent() const { return m_maxPercent; }
  // With unified size the pressed and disabled balls take the normal ball's size.
  void setUnifySizeEnabled(bool enabled);
  bool isUnifySizeEnabled() const { return m_unifySize; }
  // Takes effect at the next press; a ball already zoomed keeps its scale until then.
  void setZoomScale(float scale) { m_zoomScale = scale; }
  float getZoomScale() const { return m_zoomScale; }

  // These pointers stay owned by the slider and are null before init.
  Sprite* getBarRenderer() const { return m_barRenderer.get(); }
  Sprite* getProgressBarRenderer() const { return m_progressBarRenderer.get(); }
  Node* getBallRenderer() const { return m_ballRenderer.get(); }
  Sprite* getBallNormalRenderer() const { return m_ballNormalRenderer.get(); }
  Sprite* getBallPressedRenderer() const { return m_ballPressedRenderer.get(); }
  Sprite* getBallDisabledRenderer() const { return m_ballDisabledRenderer.get(); }

  // Holds one callback: a second call replaces the first. Widget's touch and click callbacks are
  // separate and still run.
  void addEventListener(const SliderCallback& callback) { m_sliderCallback = callback; }

  bool hitTest(const Vec2& worldPoint) const override;
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  // The size the slider takes while it ignores custom sizes: the bar's texture size, not its
  // stretched one.
  Size getVirtualRendererSize() const override { return m_barTextureSize; }
  Node* getVirtualRenderer() override { return m_barRenderer.get(); }

protected:
  void onSizeChanged() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;

private:
  // Needs m_contentSize, m_percent and m_maxPercent to be up to date, so it is called after they
  // change.
  void updateBall();
  void percentFromTouch(Touch* touch);
  void dispatch(EventType type);

  // The slider holds its own references besides those of the node tree.
  RefPtr<Sprite> m_barRenderer;
  RefPtr<Sprite> m_progressBarRenderer;
  RefPtr<Node> m_ballRenderer;
  RefPtr<Sprite> m_ballNormalRenderer;
  RefPtr<Sprite> m_ballPressedRenderer;
  RefPtr<Sprite> m_ballDisabledRenderer;
  // The loaded flags tell a real image from an empty sprite, and decide whether it is laid out or
  // shown.
  bool m_barTextureLoaded = false;
  bool m_progressBarTextureLoaded = false;
  bool m_ballPressedLoaded = false;
  bool m_ballDisabledLoaded = false;
  // Sizes as loaded, before any stretching; the scale of the bar is computed from them.
  Size m_barTextureSize;
  Size m_progressBarTextureSize;
  // The whole progress texture rect and its rotation, as they were at loading, before a fill crops
  // the sprite.
  Rect m_progressFullRect;
  bool m_progressRotated = false;
  bool m_scale9Enabled = false;
  Rect m_capInsetsBar;
  Rect m_capInsetsProgressBar;
  // Invariant: 0 <= m_percent <= m_maxPercent.
  int m_percent = 0;
  int m_maxPercent = 100;
  bool m_unifySize = false;
  // Added to 1 for the pressed scale, so 0.1 means ten percent larger.
  float m_zoomScale = 0.1f;
  SliderCallback m_sliderCallback;
};

}  // namespace ui
}  // namespace tovix2d
