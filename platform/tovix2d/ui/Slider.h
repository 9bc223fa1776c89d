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
  enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
  using ccSliderCallback = std::function<void(Ref*, EventType)>;

  static Slider* create();
  static Slider* create(const std::string& barTextureName, const std::string& normalBallTextureName,
                        TextureResType type = TextureResType::LOCAL);
  bool init() override;

  void loadBarTexture(const std::string& fileName, TextureResType type = TextureResType::LOCAL);
  void loadProgressBarTexture(const std::string& fileName, TextureResType type = TextureResType::LOCAL);
  void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                            const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
  void loadSlidBallTextureNormal(const std::string& normal, TextureResType type = TextureResType::LOCAL);
  void loadSlidBallTexturePressed(const std::string& pressed, TextureResType type = TextureResType::LOCAL);
  void loadSlidBallTextureDisabled(const std::string& disabled, TextureResType type = TextureResType::LOCAL);

  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_scale9Enabled; }
  void setCapInsets(const Rect& capInsets);
  void setCapInsetsBarRenderer(const Rect& capInsets);
  const Rect& getCapInsetsBarRenderer() const { return m_capInsetsBar; }
  void setCapInsetProgressBarRenderer(const Rect& capInsets);
  const Rect& getCapInsetsProgressBarRenderer() const { return m_capInsetsProgressBar; }

  // Kept within 0 and the maximum.
  void setPercent(int percent);
  int getPercent() const { return m_percent; }
  void setMaxPercent(int percent);
  int getMaxPercent() const { return m_maxPercent; }
  // With unified size the pressed and disabled balls take the normal ball's size.
  void setUnifySizeEnabled(bool enabled);
  bool isUnifySizeEnabled() const { return m_unifySize; }
  void setZoomScale(float scale) { m_zoomScale = scale; }
  float getZoomScale() const { return m_zoomScale; }

  Sprite* getBarRenderer() const { return m_barRenderer.get(); }
  Sprite* getProgressBarRenderer() const { return m_progressBarRenderer.get(); }
  Node* getSlidBallRenderer() const { return m_slidBallRenderer.get(); }
  Sprite* getSlidBallNormalRenderer() const { return m_slidBallNormalRenderer.get(); }
  Sprite* getSlidBallPressedRenderer() const { return m_slidBallPressedRenderer.get(); }
  Sprite* getSlidBallDisabledRenderer() const { return m_slidBallDisabledRenderer.get(); }

  void addEventListener(const ccSliderCallback& callback) { m_sliderCallback = callback; }

  bool hitTest(const Vec2& worldPoint) const override;
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  Size getVirtualRendererSize() const override { return m_barTextureSize; }
  Node* getVirtualRenderer() override { return m_barRenderer.get(); }

protected:
  void onSizeChanged() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;

private:
  void updateBall();
  void percentFromTouch(Touch* touch);
  void dispatch(EventType type);

  RefPtr<Sprite> m_barRenderer;
  RefPtr<Sprite> m_progressBarRenderer;
  RefPtr<Node> m_slidBallRenderer;
  RefPtr<Sprite> m_slidBallNormalRenderer;
  RefPtr<Sprite> m_slidBallPressedRenderer;
  RefPtr<Sprite> m_slidBallDisabledRenderer;
  bool m_barTextureLoaded = false;
  bool m_progressBarTextureLoaded = false;
  bool m_ballPressedLoaded = false;
  bool m_ballDisabledLoaded = false;
  Size m_barTextureSize;
  Size m_progressBarTextureSize;
  Rect m_progressFullRect;
  bool m_progressRotated = false;
  bool m_scale9Enabled = false;
  Rect m_capInsetsBar;
  Rect m_capInsetsProgressBar;
  int m_percent = 0;
  int m_maxPercent = 100;
  bool m_unifySize = false;
  float m_zoomScale = 0.1f;
  ccSliderCallback m_sliderCallback;
};

}  // namespace ui
}  // namespace tovix2d
