/*
 * Moves a container behind a clipping view in response to drags, jumps and timed scrolls. These
 * paths meet in moveInnerContainer, which drops the axes the direction locks, sets the position,
 * reports edges and, when asked, starts the spring back; size changes set the position directly.
 * Destination scrolls, inertia and bounce share one set of m_autoScroll fields, so starting one
 * replaces whichever is running. update advances both that scroll and the clock used to time touch
 * moves. The event callback runs in the middle of these steps and may change their state, so
 * several of them hold a reference to the view and check the flags again afterwards.
 */
#include "tovix2d/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "tovix2d/base/Director.h"
#include "tovix2d/base/Touch.h"

namespace tovix2d {
namespace ui {

namespace {
// Only the newest moves count towards the release speed, so how a long drag began does not affect
// the glide.
constexpr std::size_t kVelocitySamples = 5;
// Seconds' worth of release speed that a glide covers: 1000 units per second travels 700 units.
constexpr float kInertiaMovementFactor = 0.7f;
constexpr float kMaxInertiaTime = 2.0f;

// Starts fast and settles slowly: half the time (0.5) already gives 1 - 0.03125 = 0.96875 of the
// distance.
float easeOutQuint(float t) {
  const float u = 1.0f - t;
  return 1.0f - u * u * u * u * u;
}
}  // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

bool ScrollView::init() {
  if (!Layout::init()) return false;
  m_innerContainer = Layout::create();
  // With a zero anchor the position is the lower left corner, which the edge arithmetic below
  // relies on.
  m_innerContainer->setAnchorPoint(Vec2::ZERO);
  m_innerContainer->setPosition(Vec2::ZERO);
  // The call must name Layout: this class's own addChild would send the container into itself.
  Layout::addChild(m_innerContainer.get(), 1, 1);
  setClippingEnabled(true);
  setTouchEnabled(true);
  return true;
}

// A timed scroll already under way keeps its stored delta, but each step is flattened again, so
// the new direction limits it too.
void ScrollView::setDirection(Direction direction) { m_direction = direction; }

const Size& ScrollView::getInnerContainerSize() const { return m_innerContainer->getContentSize(); }

const Vec2& ScrollView::getInnerContainerPosition() const { return m_innerContainer->getPosition(); }

void ScrollView::setInnerContainerSize(const Size& size) {
  // Keeping the inner size at least as large as the view makes view - inner zero or negative, so
  // the range of positions is never reversed.
  const Size inner(std::max(size.width, m_contentSize.width), std::max(size.height, m_contentSize.height));
  m_innerContainer->setContentSize(inner);
  // A new size shows the content's top left corner again.
  Vec2 pos = m_innerContainer->getPosition();
  if (pos.x != 0.0f) pos.x = 0.0f;
  // A view 100 high with content 300 high gives y = -200, which puts the content's top edge at the
  // view's top.
  if (pos.y + inner.height != m_contentSize.height) pos.y = m_contentSize.height - inner.height;
  setInnerContainerPosition(pos);
}

// Takes the position as given, without holding it inside the edges. An unchanged position returns
// early, so CONTAINER_MOVED is sent only for a real change.
void ScrollView::setInnerContainerPosition(const Vec2& position) {
  if (position == m_innerContainer->getPosition()) return;
  m_innerContainer->setPosition(position);
  dispatchEvent(EventType::CONTAINER_MOVED);
}

void ScrollView::onSizeChanged() {
  Layout::onSizeChanged();
  // The container does not exist until init creates it, so an earlier size change ends with the
  // base class's work.
  if (!m_innerContainer) return;
  const Size inner = m_innerContainer->getContentSize();
  // The container grows with the view but does not shrink with it: content 300 high in a view that
  // becomes 400 high grows to 400, and one that later drops to 100 keeps 400.
  m_innerContainer->setContentSize(
      Size(std::max(inner.width, m_contentSize.width), std::max(inner.height, m_contentSize.height)));
  setInnerContainerPosition(Vec2(0.0f, m_contentSize.height - m_innerContainer->getContentSize().height));
}

// --- geometry ---

Vec2 ScrollView::flattenVectorByDirection(const Vec2& v) const {
  switch (m_direction) {
    case Direction::VERTICAL: return Vec2(0.0f, v.y);
    case Direction::HORIZONTAL: return Vec2(v.x, 0.0f);
    case Direction::BOTH: return v;
    // With NONE each move flattens to zero, so drags, jumps and timed scrolls leave the content
    // where it is.
    default: return Vec2::ZERO;
  }
}

// Returns a correction to add, not a distance. With a view 100 high and content 300 high, y = -230
// puts the top at 70 and returns +30, while y = 20 returns -20. As long as the content is at least
// as large as the view, only one side per axis can have a gap, so one branch per axis is enough.
Vec2 ScrollView::getHowMuchOutOfBoundary(const Vec2& addition) const {
  const Vec2 pos = m_innerContainer->getPosition() + addition;
  const Size inner = m_innerContainer->getContentSize();
  Vec2 out;
  const float left = pos.x;
  const float right = pos.x + inner.width;
  const float bottom = pos.y;
  const float top = pos.y + inner.height;
  if (left > 0.0f) {
    out.x = -left;
  } else if (right < m_contentSize.width) {
    out.x = m_contentSize.width - right;
  }
  if (top < m_contentSize.height) {
    out.y = m_contentSize.height - top;
  } else if (bottom > 0.0f) {
    out.y = -bottom;
  }
  return out;
}

void ScrollView::dispatchEvent(EventType type) {
  if (m_eventCallback) m_eventCallback(this, type);
}

void ScrollView::moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack) {
  const Vec2 move = flattenVectorByDirection(deltaMove);
  if (move == Vec2::ZERO) {
    // A move of zero can still find the content outside its edges, for example after a press
    // stopped a bounce halfway, so the check is made here too.
    if (canStartBounceBack) startBounceBackIfNeeded();
    return;
  }
  const Vec2 before = m_innerContainer->getPosition();
  const Size inner = m_innerContainer->getContentSize();
  setInnerContainerPosition(before + move);
  // Read back rather than computed, because a CONTAINER_MOVED callback may have moved the
  // container again.
  const Vec2 after = m_innerContainer->getPosition();
  // Moving the content up shows its bottom; moving it down shows its top.
  if (move.y > 0.0f && after.y >= 0.0f) dispatchEvent(EventType::SCROLL_TO_BOTTOM);
  // The edge events are sent for each move towards an edge that ends at or past it, not just for
  // the first one to reach it.
  if (move.y < 0.0f && after.y + inner.height <= m_contentSize.height) dispatchEvent(EventType::SCROLL_TO_TOP);
  if (move.x < 0.0f && after.x + inner.width <= m_contentSize.width) dispatchEvent(EventType::SCROLL_TO_RIGHT);
  if (move.x > 0.0f && after.x >= 0.0f) dispatchEvent(EventType::SCROLL_TO_LEFT);
  dispatchEvent(EventType::SCROLLING);
  if (canStartBounceBack) startBounceBackIfNeeded();
}

// --- jumps ---

void ScrollView::jumpToDestination(const Vec2& destination) {
  // Must come before the move: a scroll left running would pull the content back to its own path
  // at the next update, and stopping later would cancel the bounce this jump may start.
  stopAutoScroll();
  Vec2 move = flattenVectorByDirection(destination - m_innerContainer->getPosition());
  // Without bounce nothing would bring the content back from beyond an edge.
  if (!m_bounceEnabled) move += getHowMuchOutOfBoundary(move);
  moveInnerContainer(move, true);
}

void ScrollView::jumpToTop() {
  jumpToDestination(Vec2(getInnerContainerPosition().x, m_contentSize.height - getInnerContainerSize().height));
}

void ScrollView::jumpToBottom() { jumpToDestination(Vec2(getInnerContainerPosition().x, 0.0f)); }

void ScrollView::jumpToLeft() { jumpToDestination(Vec2(0.0f, getInnerContainerPosition().y)); }

void ScrollView::jumpToRight() {
  jumpToDestination(Vec2(m_contentSize.width - getInnerContainerSize().width, getInnerContainerPosition().y));
}

void ScrollView::jumpToTopLeft() { jumpToDestination(Vec2(0.0f, m_contentSize.height - getInnerContainerSize().height)); }

void ScrollView::jumpToTopRight() {
  jumpToDestination(Vec2(m_contentSize.width - getInnerContainerSize().width,
                         m_contentSize.height - getInnerContainerSize().height));
}

void ScrollView::jumpToBottomLeft() { jumpToDestination(Vec2::ZERO); }

void ScrollView::jumpToBottomRight() {
  jumpToDestination(Vec2(m_contentSize.width - getInnerContainerSize().width, 0.0f));
}

// The y axis runs from minY at 0 % up to 0 at 100 %. With minY = -200, 25 % gives -200 + 50 =
// -150.
void ScrollView::jumpToPercentVertical(float percent) {
  const float minY = m_contentSize.height - getInnerContainerSize().height;
  jumpToDestination(Vec2(getInnerContainerPosition().x, minY - percent * minY / 100.0f));
}

// The x axis runs the other way, from 0 down to -w: with w = 200, 25 % gives -50.
void ScrollView::jumpToPercentHorizontal(float percent) {
  const float w = getInnerContainerSize().width - m_contentSize.width;
  jumpToDestination(Vec2(-(percent * w / 100.0f), getInnerContainerPosition().y));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
  const float minY = m_contentSize.height - getInnerContainerSize().height;
  const float w = getInnerContainerSize().width - m_contentSize.width;
  jumpToDestination(Vec2(-(percent.x * w / 100.0f), minY - percent.y * minY / 100.0f));
}

float ScrollView::getScrolledPercentVertical() const {
  const float minY = m_contentSize.height - getInnerContainerSize().height;
  // Content no taller than the view has no range, and the division below would be by zero.
  if (minY >= 0.0f) return 0.0f;
  // Reverses the mapping of jumpToPercentVertical: y = -150 with minY = -200 gives 50 / 200, or 25
  // %. The result is not clamped, so it leaves 0 to 100 while the content is beyond an edge.
  return (getInnerContainerPosition().y - minY) / -minY * 100.0f;
}

float ScrollView::getScrolledPercentHorizontal() const {
  const float w = getInnerContainerSize().width - m_contentSize.width;
  if (w <= 0.0f) return 0.0f;
  return -getInnerContainerPosition().x / w * 100.0f;
}

Vec2 ScrollView::getScrolledPercentBothDirection() const {
  return Vec2(getScrolledPercentHorizontal(), getScrolledPercentVertical());
}

// --- timed scrolls ---

void ScrollView::startAutoScrollToDestination(const Vec2& destination, float timeInSec, bool attenuated) {
  startAutoScroll(destination - getInnerContainerPosition(), timeInSec, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& deltaMove, float timeInSec, bool attenuated) {
  Vec2 move = flattenVectorByDirection(deltaMove);
  // Without bounce the delta is cut so that the scroll ends on the edge: from y = -50 a move of
  // 140 would end at 90, the correction is -90, and 50 remains.
  if (!m_bounceEnabled) move += getHowMuchOutOfBoundary(move);
  m_autoScrolling = true;
  m_autoScrollAttenuate = attenuated;
  m_autoScrollStart = getInnerContainerPosition();
  m_autoScrollDelta = move;
  m_autoScrollTotalTime = std::max(0.0f, timeInSec);
  m_autoScrollElapsed = 0.0f;
  // A zero or negative duration finishes inside this call, events included, without waiting for an
  // update.
  if (m_autoScrollTotalTime <= 0.0f) processAutoScrolling(0.0f);
}

void ScrollView::stopAutoScroll() {
  m_autoScrolling = false;
  m_autoScrollElapsed = 0.0f;
  m_autoScrollTotalTime = 0.0f;
}

void ScrollView::processAutoScrolling(float dt) {
  m_autoScrollElapsed += dt;
  float percentage = m_autoScrollTotalTime > 0.0f ? std::min(1.0f, m_autoScrollElapsed / m_autoScrollTotalTime) : 1.0f;
  if (m_autoScrollAttenuate) percentage = easeOutQuint(percentage);
  const bool reachedEnd = m_autoScrollTotalTime <= 0.0f || m_autoScrollElapsed >= m_autoScrollTotalTime;
  // The last step uses the full delta, so rounding in the eased fraction cannot leave the content
  // short of its destination.
  const Vec2 target = reachedEnd ? m_autoScrollStart + m_autoScrollDelta : m_autoScrollStart + m_autoScrollDelta * percentage;
  // Cleared before the move because the move may start a bounce, which sets it again.
  if (reachedEnd) m_autoScrolling = false;
  // Callbacks fired by the move may drop the last outside reference to the view, and its members
  // are still read afterwards.
  RefPtr<Widget> keep(this);
  moveInnerContainer(target - getInnerContainerPosition(), reachedEnd);
  // If the move started another scroll, such as a bounce, the end is not reported now;
  // AUTOSCROLL_ENDED waits until a scroll finishes without a successor.
  if (reachedEnd && !m_autoScrolling) {
    dispatchEvent(EventType::AUTOSCROLL_ENDED);
    onAutoScrollEnded();
  }
}

void ScrollView::startInertiaScroll(const Vec2& velocity) {
  const float speed = velocity.length();
  // The fourth root lets the time grow far more slowly than the speed: 5 units per second glides
  // for 1 second, and 80 or more reaches the 2 second limit.
  const float time = std::min(kMaxInertiaTime, std::sqrt(std::sqrt(speed / 5.0f)));
  startAutoScroll(velocity * kInertiaMovementFactor, time, true);
}

// Returns true when a spring back was started, which tells handleReleaseLogic not to start a glide
// that would replace it.
bool ScrollView::startBounceBackIfNeeded() {
  if (!m_bounceEnabled) return false;
  const Vec2 out = getHowMuchOutOfBoundary();
  if (out == Vec2::ZERO) return false;
  // The edge where a gap opened: content pulled down leaves one at the top.
  if (out.y > 0.0f) dispatchEvent(EventType::BOUNCE_TOP);
  if (out.y < 0.0f) dispatchEvent(EventType::BOUNCE_BOTTOM);
  if (out.x > 0.0f) dispatchEvent(EventType::BOUNCE_RIGHT);
  if (out.x < 0.0f) dispatchEvent(EventType::BOUNCE_LEFT);
  startAutoScroll(out, kBounceBackDuration, true);
  return true;
}

void ScrollView::scrollToTop(float timeInSec, bool attenuated) {
  startAutoScrollToDestination(Vec2(getInnerContainerPosition().x, m_contentSize.height - getInnerContainerSize().height),
                               timeInSec, attenuated);
}

void ScrollView::scrollToBottom(float timeInSec, bool attenuated) {
  startAutoScrollToDestination(Vec2(getInnerContainerPosition().x, 0.0f), timeInSec, attenuated);
}

void ScrollView::scrollToLeft(float timeInSec, bool attenuated) {
  startAutoScrollToDestination(Vec2(0.0f, getInnerContainerPosition().y), timeInSec, attenuated);
}

void ScrollView::scrollToRight(float timeInSec, bool attenuated) {
  startAutoScrollToDestination(Vec2(m_contentSize.width - getInnerContainerSize().width, getInnerContainerPosition().y),
                               timeInSec, attenuated);
}

// With bounce, values past the ends overshoot first: 110 % with minY = -200 aims at y = 20 and
// then springs back to 0. Without bounce startAutoScroll ends the scroll at 0.
void ScrollView::scrollToPercentVertical(float percent, float timeInSec, bool attenuated) {
  const float minY = m_contentSize.height - getInnerContainerSize().height;
  startAutoScrollToDestination(Vec2(getInnerContainerPosition().x, minY - percent * minY / 100.0f), timeInSec,
                               attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated) {
  const float w = getInnerContainerSize().width - m_contentSize.width;
  startAutoScrollToDestination(Vec2(-(percent * w / 100.0f), getInnerContainerPosition().y), timeInSec, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated) {
  const float minY = m_contentSize.height - getInnerContainerSize().height;
  const float w = getInnerContainerSize().width - m_contentSize.width;
  startAutoScrollToDestination(Vec2(-(percent.x * w / 100.0f), minY - percent.y * minY / 100.0f), timeInSec,
                               attenuated);
}

// --- children ---

void ScrollView::addChild(Node* child) { m_innerContainer->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { m_innerContainer->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { m_innerContainer->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
  m_innerContainer->addChild(child, localZOrder, name);
}
void ScrollView::removeChild(Node* child, bool cleanup) { m_innerContainer->removeChild(child, cleanup); }
// Empties the container but keeps the container itself, which the rest of the class uses without a
// null check.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { m_innerContainer->removeAllChildrenWithCleanup(cleanup); }

// --- touch ---

void ScrollView::handlePressLogic(Touch*) {
  RefPtr<Widget> keep(this);
  m_bePressed = true;
  // A press freezes a glide or bounce where it is; if that is outside the edges, the release
  // starts the spring back again.
  stopAutoScroll();
  m_touchMoves.clear();
  m_lastMoveTime = m_time;
}

void ScrollView::handleMoveLogic(Touch* touch) {
  RefPtr<Widget> keep(this);
  const Vec2 delta =
      flattenVectorByDirection(convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation()));
  // A move along a locked axis alone is ignored. m_lastMoveTime stays as it was, so the time spent
  // is counted in the next recorded move.
  if (delta == Vec2::ZERO) return;
  if (!m_scrolling) {
    m_scrolling = true;
    dispatchEvent(EventType::SCROLLING_BEGAN);
  }
  Vec2 real = delta;
  if (m_bounceEnabled) {
    // Beyond an edge the content follows the finger at half speed.
    const Vec2 out = getHowMuchOutOfBoundary();
    if (out.x != 0.0f) real.x *= 0.5f;
    if (out.y != 0.0f) real.y *= 0.5f;
  } else {
    real += getHowMuchOutOfBoundary(real);
  }
  // Records the finger's own movement, not the halved or clamped one, so resistance at an edge
  // does not lower the measured speed.
  m_touchMoves.emplace_back(delta, m_time - m_lastMoveTime);
  while (m_touchMoves.size() > kVelocitySamples) m_touchMoves.pop_front();
  m_lastMoveTime = m_time;
  // No spring back while the finger is down, as it would work against the drag; handleReleaseLogic
  // does it.
  moveInnerContainer(real, false);
}

Vec2 ScrollView::calculateTouchMoveVelocity() const {
  if (m_touchMoves.empty()) return Vec2::ZERO;
  Vec2 distance;
  float time = 0.0f;
  for (const auto& move : m_touchMoves) {
    distance += move.first;
    time += move.second;
  }
  // Moves within one frame still took a frame of the finger's time.
  const float frame = Director::getInstance()->getAnimationInterval();
  // m_time moves only in update, so moves within one frame record zero time. The lower bound
  // avoids dividing by zero and keeps the speed within reason; 1/60 stands in when the interval is
  // not positive.
  time = std::max(time, frame > 0.0f ? frame : 1.0f / 60.0f);
  return distance / time;
}

void ScrollView::handleReleaseLogic(Touch*) {
  RefPtr<Widget> keep(this);
  m_bePressed = false;
  // Springing back takes precedence over gliding, since both use the same timed scroll.
  const bool bounced = startBounceBackIfNeeded();
  if (!bounced && m_inertiaScrollEnabled) {
    const Vec2 velocity = calculateTouchMoveVelocity();
    if (velocity != Vec2::ZERO) startInertiaScroll(velocity);
  }
  m_touchMoves.clear();
  // SCROLLING_ENDED pairs with SCROLLING_BEGAN, so a tap without movement sends neither. It marks
  // the end of the drag; a glide or bounce may still be running.
  if (m_scrolling) {
    m_scrolling = false;
    dispatchEvent(EventType::SCROLLING_ENDED);
  }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
  RefPtr<Widget> keep(this);
  const bool pass = Layout::onTouchBegan(touch, event);
  if (!m_isInterceptTouch && m_hitted) handlePressLogic(touch);
  return pass;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
  RefPtr<Widget> keep(this);
  Layout::onTouchMoved(touch, event);
  // While the flag is set the drag already arrives through interceptTouchEvent, and handling it
  // here as well would move the content twice.
  if (!m_isInterceptTouch) handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
  RefPtr<Widget> keep(this);
  Layout::onTouchEnded(touch, event);
  if (!m_isInterceptTouch) handleReleaseLogic(touch);
  m_isInterceptTouch = false;
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
  RefPtr<Widget> keep(this);
  Layout::onTouchCancelled(touch, event);
  if (!m_isInterceptTouch) handleReleaseLogic(touch);
  m_isInterceptTouch = false;
}

void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  if (!m_touchEnabled || m_direction == Direction::NONE) {
    Layout::interceptTouchEvent(event, sender, touch);
    return;
  }
  RefPtr<Widget> keep(this);
  const Vec2 point = touch->getLocation();
  switch (event) {
    case TouchEventType::BEGAN:
      m_isInterceptTouch = true;
      m_touchBeganPosition = point;
      handlePressLogic(touch);
      break;
    case TouchEventType::MOVED:
      m_touchMovePosition = point;
      // The distance is measured straight from where the child was touched, in any direction: (6,
      // 6) is about 8.5 and passes, (8, 0) does not. Movement before the threshold is not made up,
      // because handleMoveLogic uses only the step since the previous touch point.
      if ((sender->getTouchBeganPosition() - point).length() > kChildFocusCancelOffset) {
        sender->setHighlighted(false);
        handleMoveLogic(touch);
      }
      break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
      m_touchEndPosition = point;
      handleReleaseLogic(touch);
      // If the child does not swallow touches, the flag stays set so that the view's own
      // onTouchEnded or onTouchCancelled skips a second release and then clears it.
      if (sender->isSwallowTouches()) m_isInterceptTouch = false;
      break;
  }
}

void ScrollView::onEnter() {
  Layout::onEnter();
  scheduleUpdate();
}

void ScrollView::update(float dt) {
  // The clock also runs while nothing scrolls by itself, because drags need it to time their
  // moves.
  m_time += dt;
  if (m_autoScrolling) processAutoScrolling(dt);
}

void ScrollView::setScrollBarPositionFromCorner(const Vec2& position) {
  m_scrollBarPositionVertical = position;
  m_scrollBarPositionHorizontal = position;
}

}  // namespace ui
}  // namespace tovix2d
