/*
 * Keeps an ordered list of widgets inside a scroll view's inner container and lays them out as one
 * row or column. Item, margin, gravity, direction and size changes raise m_listLayoutDirty;
 * doLayout then refreshes the item parameters, sizes the container and places the items. Jumping
 * and scrolling run doLayout first, because their targets are computed from item positions. After
 * a release or a finished auto scroll, the magnetic step may start one more scroll to line an item
 * up with the view. m_items and m_itemRefs must stay parallel: the first gives the order, the
 * second owns the references.
 */
#include "tovix2d/ui/ListView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tovix2d {
namespace ui {

ListView* ListView::create() { return createAutoreleased<ListView>(); }

bool ListView::init() {
  if (!ScrollView::init()) return false;
  setDirection(Direction::VERTICAL);
  return true;
}

void ListView::setDirection(Direction direction) {
  // A list runs one way; both (or none) falls back to a column.
  if (direction != Direction::HORIZONTAL) direction = Direction::VERTICAL;
  ScrollView::setDirection(direction);
  requestListLayout();
}

// --- items ---

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<std::ptrdiff_t>(m_items.size())); }

// The index is clamped, not rejected: with 3 items, 10 appends at 3 and -2 inserts at 0. A null
// item is ignored.
void ListView::insertCustomItem(Widget* item, std::ptrdiff_t index) {
  if (item == nullptr) return;
  index = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(m_items.size()));
  // The container receives the item without its list position, so the order lives in m_items
  // alone.
  m_innerContainer->addChild(item);
  m_items.insert(m_items.begin() + index, item);
  m_itemRefs.insert(m_itemRefs.begin() + index, RefPtr<Widget>(item));
  // Keeps the selection on the same widget: with index 2 selected, inserting at 1 or 2 makes it 3,
  // while inserting at 3 leaves it. An unselected list stays at -1.
  if (m_curSelectedIndex >= index && m_curSelectedIndex >= 0) ++m_curSelectedIndex;
  // Must follow the insertion into m_items, since the margin depends on whether the item is found
  // at index 0.
  remedyLayoutParameter(item);
  requestListLayout();
}

// Drops the list's record of an item but leaves it in the inner container, which is the caller's
// job. The index must be valid. A selection behind the removed item moves down, so 3 becomes 2
// when item 1 goes; removing the selected item itself clears the selection.
void ListView::forgetItem(std::size_t index) {
  m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
  m_itemRefs.erase(m_itemRefs.begin() + static_cast<std::ptrdiff_t>(index));
  const auto i = static_cast<std::ptrdiff_t>(index);
  if (m_curSelectedIndex == i) {
    m_curSelectedIndex = -1;
  } else if (m_curSelectedIndex > i) {
    --m_curSelectedIndex;
  }
  requestListLayout();
}

void ListView::removeItem(std::ptrdiff_t index) {
  Widget* item = getItem(index);
  if (item == nullptr) return;
  // forgetItem releases the list's reference, so this one keeps the widget alive until removeChild
  // has finished with it.
  RefPtr<Widget> keep(item);
  forgetItem(static_cast<std::size_t>(index));
  m_innerContainer->removeChild(item, true);
}

// On an empty list this passes -1, which getItem turns into null, so nothing happens.
void ListView::removeLastItem() { removeItem(static_cast<std::ptrdiff_t>(m_items.size()) - 1); }

void ListView::removeAllItems() {
  m_items.clear();
  std::vector<RefPtr<Widget>> items;
  // Swapping empties the list before any child is removed, so code run by the removals sees no
  // stale items, while the local vector keeps the widgets alive until the loop is done.
  items.swap(m_itemRefs);
  m_curSelectedIndex = -1;
  for (auto& item : items) m_innerContainer->removeChild(item.get(), true);
  requestListLayout();
}

// Removing an item through the general child interface must also drop its list entry, or m_items
// would keep a pointer to a widget no longer in the list. A child that is no item goes straight to
// the base class.
void ListView::removeChild(Node* child, bool cleanup) {
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i] == child) {
      RefPtr<Node> keep(child);
      forgetItem(i);
      break;
    }
  }
  ScrollView::removeChild(child, cleanup);
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
  m_items.clear();
  std::vector<RefPtr<Widget>> items;
  items.swap(m_itemRefs);
  m_curSelectedIndex = -1;
  ScrollView::removeAllChildrenWithCleanup(cleanup);
  requestListLayout();
}

Widget* ListView::getItem(std::ptrdiff_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_items.size()) return nullptr;
  return m_items[static_cast<std::size_t>(index)];
}

std::ptrdiff_t ListView::getIndex(const Widget* item) const {
  if (item == nullptr) return -1;
  auto it = std::find(m_items.begin(), m_items.end(), item);
  return it == m_items.end() ? -1 : it - m_items.begin();
}

void ListView::setGravity(Gravity gravity) {
  m_gravity = gravity;
  requestListLayout();
}

void ListView::setItemsMargin(float margin) {
  m_itemsMargin = margin;
  requestListLayout();
}

void ListView::setCurSelectedIndex(std::ptrdiff_t index) {
  // An index outside the list clears the selection. The listener is not called for changes made
  // here.
  m_curSelectedIndex = getItem(index) ? index : -1;
}

// --- placing ---

void ListView::remedyLayoutParameter(Widget* item) {
  // A missing parameter, or one of another kind, is replaced by a new linear one.
  auto* parameter = dynamic_cast<LinearLayoutParameter*>(item->getLayoutParameter());
  if (parameter == nullptr) {
    parameter = LinearLayoutParameter::create();
    item->setLayoutParameter(parameter);
  }
  const bool first = getIndex(item) == 0;
  using LG = LinearLayoutParameter::LinearGravity;
  if (m_direction == Direction::HORIZONTAL) {
    switch (m_gravity) {
      case Gravity::TOP: parameter->setGravity(LG::TOP); break;
      case Gravity::BOTTOM: parameter->setGravity(LG::BOTTOM); break;
      case Gravity::CENTER_VERTICAL: parameter->setGravity(LG::CENTER_VERTICAL); break;
      // A gravity for the other axis leaves the parameter's gravity untouched. The default
      // CENTER_VERTICAL does this in a vertical list, so a newly made parameter stays at NONE
      // there.
      default: break;
    }
    // The gap sits in front of every item but the first, replacing whatever margin the item had.
    // Inserting at the front therefore changes the old first item too, which the next doLayout
    // handles by visiting all items.
    parameter->setMargin(first ? Margin() : Margin(m_itemsMargin, 0, 0, 0));
  } else {
    switch (m_gravity) {
      case Gravity::LEFT: parameter->setGravity(LG::LEFT); break;
      case Gravity::RIGHT: parameter->setGravity(LG::RIGHT); break;
      case Gravity::CENTER_HORIZONTAL: parameter->setGravity(LG::CENTER_HORIZONTAL); break;
      default: break;
    }
    parameter->setMargin(first ? Margin() : Margin(0, m_itemsMargin, 0, 0));
  }
}

// Adds up scaled item lengths and the gaps between them, matching the margins from
// remedyLayoutParameter. Heights 40, 40 and 40 with a margin of 10 give 140; scaling the last by
// 0.5 gives 120. Across the list, the container takes the view's own size.
void ListView::updateInnerContainerSize() {
  float length = 0.0f;
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const Widget* item = m_items[i];
    length += m_direction == Direction::HORIZONTAL ? item->getContentSize().width * item->getScaleX()
                                                   : item->getContentSize().height * item->getScaleY();
    if (i > 0) length += m_itemsMargin;
  }
  if (m_direction == Direction::HORIZONTAL) {
    setInnerContainerSize(Size(length, m_contentSize.height));
  } else {
    setInnerContainerSize(Size(m_contentSize.width, length));
  }
}

void ListView::doLayout() {
  Layout::doLayout();
  if (!m_listLayoutDirty && !m_innerContainer->isLayoutDirty()) return;
  // Cleared before the work, so a request raised during the pass survives for the next one.
  m_listLayoutDirty = false;
  for (Widget* item : m_items) remedyLayoutParameter(item);
  // Has to come before placing, because the linear helpers measure from the edges of the container
  // size they are given.
  updateInnerContainerSize();
  if (m_direction == Direction::HORIZONTAL) {
    Layout::layoutLinearHorizontal(m_items, m_innerContainer->getContentSize());
  } else {
    Layout::layoutLinearVertical(m_items, m_innerContainer->getContentSize());
  }
  // The list places its items in item order; the container itself stays absolute.
  m_innerContainer->forceDoLayout();
}

void ListView::forceDoLayout() {
  // Raising the flag first keeps doLayout from returning early when nothing has changed.
  requestListLayout();
  doLayout();
}

void ListView::onSizeChanged() {
  ScrollView::onSizeChanged();
  // The inner container copies the view's width or height across the list, so a resized view needs
  // a new pass.
  requestListLayout();
}

// --- positions ---

Vec2 ListView::calculateItemDestination(const Vec2& positionRatioInView, Widget* item,
                                        const Vec2& itemAnchorPoint) const {
  // Finds where the inner container must stand so that the chosen point of the item meets the
  // chosen point of the view. Take a view 200 high and an item 40 high, centre-anchored at y 300,
  // both ratios 1 in y: the item's top is at 300 + 0.5 * 40 = 320, the view point is 200, so the
  // container goes to y -120.
  const Size itemSize(item->getContentSize().width * item->getScaleX(), item->getContentSize().height * item->getScaleY());
  const Vec2 anchorDelta = itemAnchorPoint - item->getAnchorPoint();
  const Vec2 itemPoint = item->getPosition() + Vec2(anchorDelta.x * itemSize.width, anchorDelta.y * itemSize.height);
  const Vec2 viewPoint(positionRatioInView.x * m_contentSize.width, positionRatioInView.y * m_contentSize.height);
  return viewPoint - itemPoint;
}

// The target is in the view's own units, not a fraction of its size. Item positions are relative
// to the inner container, so its position is added before measuring. On equal distances the
// earlier item wins; an empty list gives null.
Widget* ListView::getClosestItemToPosition(const Vec2& targetPosition, const Vec2& itemAnchorPoint) const {
  Widget* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  const Vec2 inner = getInnerContainerPosition();
  for (Widget* item : m_items) {
    const Size itemSize(item->getContentSize().width * item->getScaleX(), item->getContentSize().height * item->getScaleY());
    const Vec2 anchorDelta = itemAnchorPoint - item->getAnchorPoint();
    const Vec2 point = inner + item->getPosition() + Vec2(anchorDelta.x * itemSize.width, anchorDelta.y * itemSize.height);
    const float distance = point.distance(targetPosition);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = item;
    }
  }
  return best;
}

Widget* ListView::getClosestItemToPositionInCurrentView(const Vec2& positionRatioInView,
                                                        const Vec2& itemAnchorPoint) const {
  return getClosestItemToPosition(
      Vec2(positionRatioInView.x * m_contentSize.width, positionRatioInView.y * m_contentSize.height), itemAnchorPoint);
}

Widget* ListView::getCenterItemInCurrentView() const {
  return getClosestItemToPositionInCurrentView(Vec2::ANCHOR_MIDDLE, Vec2::ANCHOR_MIDDLE);
}

void ListView::jumpToItem(std::ptrdiff_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) {
  // Brings pending item changes into effect first; otherwise the destination would come from old
  // positions.
  doLayout();
  Widget* item = getItem(itemIndex);
  if (item == nullptr) return;
  Vec2 destination = calculateItemDestination(positionRatioInView, item, itemAnchorPoint);
  // The boundary check takes the planned move, not the destination, and returns the correction to
  // add to it.
  if (!m_bounceEnabled) destination += getHowMuchOutOfBoundary(destination - getInnerContainerPosition());
  jumpToDestination(destination);
}

void ListView::scrollToItem(std::ptrdiff_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) {
  scrollToItem(itemIndex, positionRatioInView, itemAnchorPoint, m_scrollTime);
}

void ListView::scrollToItem(std::ptrdiff_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint,
                            float timeInSec) {
  doLayout();
  Widget* item = getItem(itemIndex);
  if (item == nullptr) return;
  const Vec2 destination = calculateItemDestination(positionRatioInView, item, itemAnchorPoint);
  startAutoScrollToDestination(destination, timeInSec, true);
}

void ListView::startMagneticScroll() {
  if (m_items.empty() || m_magneticType == MagneticType::NONE) return;
  Vec2 anchor = Vec2::ANCHOR_MIDDLE;
  switch (m_magneticType) {
    case MagneticType::BOTH_END:
    case MagneticType::LEFT:
    case MagneticType::TOP:
      // BOTH_END shares this case, so it lines up the leading edge: left in a row, top in a
      // column.
      anchor = m_direction == Direction::HORIZONTAL ? Vec2(0.0f, 0.5f) : Vec2(0.5f, 1.0f);
      break;
    case MagneticType::RIGHT:
    case MagneticType::BOTTOM:
      anchor = m_direction == Direction::HORIZONTAL ? Vec2(1.0f, 0.5f) : Vec2(0.5f, 0.0f);
      break;
    default: break;
  }
  // One anchor serves both view and item, so a top anchor compares each item's top edge with the
  // top of the view.
  Widget* target = getClosestItemToPositionInCurrentView(anchor, anchor);
  if (target == nullptr) return;
  Vec2 destination = calculateItemDestination(anchor, target, anchor);
  if (!m_magneticAllowedOutOfBoundary) destination += getHowMuchOutOfBoundary(destination - getInnerContainerPosition());
  // This ends the chain: a finished auto scroll calls this method again through onAutoScrollEnded,
  // and an item already within half a unit of its place starts no further scroll.
  if (flattenVectorByDirection(destination - getInnerContainerPosition()).length() < 0.5f) return;
  startAutoScrollToDestination(destination, m_scrollTime, true);
}

void ListView::handleReleaseLogic(Touch* touch) {
  ScrollView::handleReleaseLogic(touch);
  // If the release set off an auto scroll, snapping waits for onAutoScrollEnded so that it does
  // not cut that movement short.
  if (!m_autoScrolling) startMagneticScroll();
}

void ListView::onAutoScrollEnded() { startMagneticScroll(); }

// --- touch ---

void ListView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
  // The base handling or the listener may release the list, so it holds itself until the method
  // returns.
  RefPtr<Widget> keep(this);
  ScrollView::interceptTouchEvent(event, sender, touch);
  if (!m_touchEnabled || event == TouchEventType::MOVED) return;
  // The touched widget may sit deep inside an item, such as a button in a row, so the walk climbs
  // to the direct child of the inner container. If it finds none, the selection stays as it was; a
  // direct child that is no item gives -1.
  for (Widget* w = sender; w != nullptr; w = w->getWidgetParent()) {
    if (w->getParent() == m_innerContainer.get()) {
      m_curSelectedIndex = getIndex(w);
      break;
    }
  }
  // A touch the view took over for scrolling is no selection; nor is one the system cancelled.
  if (!sender->isHighlighted() || !m_listViewCallback) return;
  if (event == TouchEventType::BEGAN) {
    m_listViewCallback(this, EventType::ON_SELECTED_ITEM_START);
  } else if (event == TouchEventType::ENDED) {
    m_listViewCallback(this, EventType::ON_SELECTED_ITEM_END);
  }
}

}  // namespace ui
}  // namespace tovix2d
