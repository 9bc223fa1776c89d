/*
 * Turns list scrolling into paging. Every move of the inner container recomputes the current page
 * from the item nearest the middle, and a release either settles on that page or scrolls to a
 * neighbour. Both ways lead to pageTurningEvent, which compares the current index with the last
 * one reported, so listeners hear of a page once, when the scrolling has ended.
 */
#include "tovix2d/ui/PageView.h"

#include <algorithm>

namespace tovix2d {
namespace ui {

PageView* PageView::create() { return createAutoreleased<PageView>(); }

bool PageView::init() {
  if (!ListView::init()) return false;
  setDirection(Direction::HORIZONTAL);
  setMagneticType(MagneticType::CENTER);
  setScrollDuration(0.3f);
  setScrollBarEnabled(false);
  return true;
}

void PageView::remedyLayoutParameter(Widget* item) {
  item->setContentSize(m_contentSize);
  ListView::remedyLayoutParameter(item);
}

void PageView::setCurrentPageIndex(std::ptrdiff_t index) {
  jumpToItem(index, Vec2::ANCHOR_MIDDLE, Vec2::ANCHOR_MIDDLE);
  pageTurningEvent();
}

void PageView::scrollToPage(std::ptrdiff_t index) { scrollToPage(index, m_scrollTime); }

void PageView::scrollToPage(std::ptrdiff_t index, float timeInSec) {
  scrollToItem(index, Vec2::ANCHOR_MIDDLE, Vec2::ANCHOR_MIDDLE, timeInSec);
}

void PageView::moveInnerContainer(const Vec2& deltaMove, bool canStartBounceBack) {
  ListView::moveInnerContainer(deltaMove, canStartBounceBack);
  // An empty list has no centre item to look up.
  if (!m_items.empty()) m_currentPageIndex = getIndex(getCenterItemInCurrentView());
}

void PageView::handleReleaseLogic(Touch* touch) {
  const Vec2 velocity = flattenVectorByDirection(calculateTouchMoveVelocity());
  // The scroll view's release, not the list's, which would snap on its own.
  ScrollView::handleReleaseLogic(touch);
  if (m_items.empty()) return;
  doLayout();
  m_currentPageIndex = getIndex(getCenterItemInCurrentView());
  // Too slow to turn a page, so any scroll begun by the base release gives way to the snap. If the
  // snap starts no scroll, no end of scroll will follow to report the page, so it is reported
  // here.
  if (velocity.length() < kInertiaThreshold) {
    stopAutoScroll();
    startMagneticScroll();
    if (!m_autoScrolling) pageTurningEvent();
    return;
  }
  Widget* current = getItem(m_currentPageIndex);
  const Vec2 toCurrent = flattenVectorByDirection(
      calculateItemDestination(Vec2::ANCHOR_MIDDLE, current, Vec2::ANCHOR_MIDDLE) - getInnerContainerPosition());
  // A flick towards the page in the middle just settles on it; one away from it turns the page.
  if (velocity.x * toCurrent.x > 0 || velocity.y * toCurrent.y > 0) {
    stopAutoScroll();
    startMagneticScroll();
    if (!m_autoScrolling) pageTurningEvent();
    return;
  }
  // Leftward or upward movement brings in the next page: at index 2, a velocity of x = -800 aims
  // at 3. The clamp holds the ends, so -1 becomes 0.
  std::ptrdiff_t target = m_currentPageIndex + (velocity.x < 0 || velocity.y > 0 ? 1 : -1);
  target = std::clamp<std::ptrdiff_t>(target, 0, static_cast<std::ptrdiff_t>(m_items.size()) - 1);
  scrollToItem(target, Vec2::ANCHOR_MIDDLE, Vec2::ANCHOR_MIDDLE);
}

void PageView::onAutoScrollEnded() {
  ListView::onAutoScrollEnded();
  if (!m_autoScrolling) pageTurningEvent();
}

void PageView::pageTurningEvent() {
  if (m_currentPageIndex == m_reportedPageIndex) return;
  // Recorded before the callback runs, so a callback that sets the page again does not report the
  // same index twice.
  m_reportedPageIndex = m_currentPageIndex;
  if (m_pageViewCallback) m_pageViewCallback(this, EventType::TURNING);
}

void PageView::setIndicatorPosition(const Vec2& position) {
  if (m_contentSize.width > 0 && m_contentSize.height > 0) {
    // Kept as a fraction, so the place follows later size changes: (100, 10) in a 200 by 100 view
    // is stored as (0.5, 0.1).
    m_indicatorAnchor = Vec2(position.x / m_contentSize.width, position.y / m_contentSize.height);
  }
}

Vec2 PageView::getIndicatorPosition() const {
  return Vec2(m_indicatorAnchor.x * m_contentSize.width, m_indicatorAnchor.y * m_contentSize.height);
}

void PageView::setIndicatorIndexNodesTexture(const std::string& name, TextureResType type) {
  m_indicatorTexture = name;
  m_indicatorTextureType = type;
}

}  // namespace ui
}  // namespace tovix2d
