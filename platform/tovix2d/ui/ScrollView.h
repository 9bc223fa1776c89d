#pragma once

#include <deque>
#include <functional>
#include <string>

#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/Layout.h"

namespace tovix2d {
namespace ui {

// A clipping view over an inner container (a layout whose lower left corner sits at the
// inner container position, children added to the view go into it). It scrolls by drags
// (also drags that begin on a child widget, once they have moved further than
// kChildFocusCancelOffset, which cancels the child's press), by jumps and by timed scrolls;
// after a release it glides on (inertia) and springs back from beyond its edges (bounce).
// Positions range from (view - inner) to 0 on each axis; the top of the content is in view
// at the lowest y. Time runs on the view's scheduled update, so a view scrolls over time only
// while it is in a running scene (or when update is called).
class ScrollView : public Layout {
public:
  enum class Direction { NONE = 0, VERTICAL = 1, HORIZONTAL = 2, BOTH = 3 };
  enum class EventType {
    SCROLL_TO_TOP,
    SCROLL_TO_BOTTOM,
    SCROLL_TO_LEFT,
    SCROLL_TO_RIGHT,
    SCROLLING,
    BOUNCE_TOP,
    BOUNCE_BOTTOM,
    BOUNCE_LEFT,
    BOUNCE_RIGHT,
    CONTAINER_MOVED,
    SCROLLING_BEGAN,
    SCROLLING_ENDED,
    AUTOSCROLL_ENDED
  };
  using ScrollViewCallback = std::function<void(Ref*, EventType)>;

  // How far a touch that began on a child must travel before the view takes it over.
  static constexpr float kChildFocusCancelOffset = 8.0f;
  static constexpr float kBounceBackDuration = 0.3f;

  static ScrollView* create();
  ScrollView();
  ~ScrollView() override;
  bool init() override;

  virtual void setDirection(Direction direction);
  Direction getDirection() const { return m_direction; }
  Layout* getInnerContainer() const { return m_innerContainer.get(); }
  // Never smaller than the view; the content's top left corner comes into view.
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  void setInnerContainerPosition(const Vec2& position);
  const Vec2& getInnerContainerPosition() const;

  // --- jumps (no animation; beyond the edges only with bounce, which then springs back;
  // without bounce a jump stops at the edge) ---
  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  void jumpToTopLeft();
  void jumpToTopRight();
  void jumpToBottomLeft();
  void jumpToBottomRight();
  // 0 % is the top (left), 100 % the bottom (right); other values reach past the edges.
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  void jumpToPercentBothDirection(const Vec2& percent);

  // --- timed scrolls ---
  void scrollToTop(float timeInSec, bool attenuated);
  void scrollToBottom(float timeInSec, bool attenuated);
  void scrollToLeft(float timeInSec, bool attenuated);
  void scrollToRight(float timeInSec, bool attenuated);
  void scrollToPercentVertical(float percent, float timeInSec, bool attenuated);
  void scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated);
  void scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated);
  void stopAutoScroll();
  bool isAutoScrolling() const { return m_autoScrolling; }
  bool isScrolling() const { return m_scrolling; }

  // 0 at the top (left), 100 at the bottom (right); 0 when nothing can scroll.
  float getScrolledPercentVertical() const;
  float getScrolledPercentHorizontal() const;
  Vec2 getScrolledPercentBothDirection() const;

  void setBounceEnabled(bool enabled) { m_bounceEnabled = enabled; }
  bool isBounceEnabled() const { return m_bounceEnabled; }
  void setInertiaScrollEnabled(bool enabled) { m_inertiaScrollEnabled = enabled; }
  bool isInertiaScrollEnabled() const { return m_inertiaScrollEnabled; }

  // --- scroll bar (state only) ---
  void setScrollBarEnabled(bool enabled) { m_scrollBarEnabled = enabled; }
  bool isScrollBarEnabled() const { return m_scrollBarEnabled; }
  void setScrollBarPositionFromCorner(const Vec2& position);
  void setScrollBarPositionFromCornerForVertical(const Vec2& position) { m_scrollBarPositionVertical = position; }
  Vec2 getScrollBarPositionFromCornerForVertical() const { return m_scrollBarPositionVertical; }
  void setScrollBarPositionFromCornerForHorizontal(const Vec2& position) { m_scrollBarPositionHorizontal = position; }
  Vec2 getScrollBarPositionFromCornerForHorizontal() const { return m_scrollBarPositionHorizontal; }
  void setScrollBarWidth(float width) { m_scrollBarWidth = width; }
  float getScrollBarWidth() const { return m_scrollBarWidth; }
  void setScrollBarColor(const Color3B& color) { m_scrollBarColor = color; }
  const Color3B& getScrollBarColor() const { return m_scrollBarColor; }
  void setScrollBarOpacity(std::uint8_t opacity) { m_scrollBarOpacity = opacity; }
  std::uint8_t getScrollBarOpacity() const { return m_scrollBarOpacity; }
  void setScrollBarAutoHideEnabled(bool enabled) { m_scrollBarAutoHide = enabled; }
  bool isScrollBarAutoHideEnabled() const { return m_scrollBarAutoHide; }
  void setScrollBarAutoHideTime(float seconds) { m_scrollBarAutoHideTime = seconds; }
  float getScrollBarAutoHideTime() const { return m_scrollBarAutoHideTime; }

  void addEventListener(const ScrollViewCallback& callback) { m_eventCallback = callback; }

  // --- children go into the inner container ---
  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

  void onEnter() override;
  void update(float dt) override;

protected:
  void onSizeChanged() override;
  virtual void handlePressLogic(Touch* touch);
  virtual void handleMoveLogic(Touch* touch);
  virtual void handleReleaseLogic(Touch* touch);
  // Called when a timed scroll has reached its destination.
  virtual void onAutoScrollEnded() {}
  virtual void moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack);
  void jumpToDestination(const Vec2& destination);
  void startAutoScroll(const Vec2& deltaMove, float timeInSec, bool attenuated);
  void startAutoScrollToDestination(const Vec2& destination, float timeInSec, bool attenuated);
  void startInertiaScroll(const Vec2& velocity);
  bool startBounceBackIfNeeded();
  void processAutoScrolling(float dt);
  // The move that brings the container (moved by `addition`) back inside the edges.
  Vec2 getHowMuchOutOfBoundary(const Vec2& addition = Vec2::ZERO) const;
  Vec2 flattenVectorByDirection(const Vec2& vector) const;
  Vec2 calculateTouchMoveVelocity() const;
  void dispatchEvent(EventType type);

  Direction m_direction = Direction::VERTICAL;
  RefPtr<Layout> m_innerContainer;
  bool m_bounceEnabled = false;
  bool m_inertiaScrollEnabled = true;
  bool m_isInterceptTouch = false;
  bool m_bePressed = false;
  bool m_scrolling = false;
  float m_time = 0.0f;
  float m_lastMoveTime = 0.0f;
  std::deque<std::pair<Vec2, float>> m_touchMoves;

  bool m_autoScrolling = false;
  bool m_autoScrollAttenuate = true;
  Vec2 m_autoScrollStart;
  Vec2 m_autoScrollDelta;
  float m_autoScrollTotalTime = 0.0f;
  float m_autoScrollElapsed = 0.0f;

  bool m_scrollBarEnabled = true;
  Vec2 m_scrollBarPositionVertical{20.0f, 20.0f};
  Vec2 m_scrollBarPositionHorizontal{20.0f, 20.0f};
  float m_scrollBarWidth = 4.0f;
  Color3B m_scrollBarColor = Color3B(52, 65, 87);
  std::uint8_t m_scrollBarOpacity = 100;
  bool m_scrollBarAutoHide = true;
  float m_scrollBarAutoHideTime = 0.2f;

  ScrollViewCallback m_eventCallback;
};

}  // namespace ui
}  // namespace tovix2d
