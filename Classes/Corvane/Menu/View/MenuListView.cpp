/*
 * Wraps an engine list view that is sized to, and added under, a parent node, and turns its events
 * into touch records for the callbacks. A start event marks a touch as pending; it then ends
 * either in a selection or, if scrolling begins first, in a cancellation. A scheduled tick hides
 * the rows outside the view. The scroll arithmetic reads the inner container's y, which runs from
 * view height minus content height at the top up to 0 at the bottom.
 */
#include "Corvane/Menu/View/MenuListView.h"

#include <algorithm>
#include <cmath>

#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/LayerColor.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/Scheduler.h"

namespace Corvane {
namespace Menu {
namespace View {
namespace {

constexpr float kUpdateInterval = 0.033333335f;
// Together with the object's address this identifies the scheduled tick, so schedule and
// unschedule have to use the same key.
const std::string kUpdateKey = "MenuListView::update";

}  // namespace

const std::string MenuListView::s_scrollbarNodeName = "node_scrollbar";

tovix2d::RefPtr<MenuListView> MenuListView::create(tovix2d::Node* parent) {
  tovix2d::RefPtr<MenuListView> view = tovix2d::adoptRef(new MenuListView());
  view->init(parent);
  return view;
}

// The parent holds the list view as a child, so it can outlive this object. The tick and both
// listeners capture this and must be gone before the members are.
MenuListView::~MenuListView() {
  tovix2d::Director::getInstance()->getScheduler()->unschedule(kUpdateKey, this);
  if (m_listView != nullptr) {
    // The empty callbacks are spelled with their types because addEventListener is overloaded on
    // them.
    m_listView->addEventListener(tovix2d::ui::ListView::ListViewCallback());
    m_listView->addEventListener(tovix2d::ui::ScrollView::ScrollViewCallback());
    m_listView->removeAllItems();
  }
  m_selectedCallback = nullptr;
  m_canceledCallback = nullptr;
}

// The parent is kept as a plain pointer and its size is read again by the scrolling methods, so it
// must outlive their use. Its content size has to be set beforehand, as the list copies it once.
bool MenuListView::init(tovix2d::Node* parent) {
  m_parent = parent;
  createListView(parent);
  parent->addChild(m_listView.get());
  if (tovix2d::Node* marker = parent->getChildByName(s_scrollbarNodeName)) {
    const tovix2d::Size size = marker->getContentSize();
    tovix2d::LayerColor* strip = tovix2d::LayerColor::create(tovix2d::Color4B(0, 0, 0, 0), size.width, size.height);
    // Makes the anchor count for the position, so the strip is centred on the marker.
    strip->setIgnoreAnchorPointForPosition(false);
    strip->setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
    parent->addChild(strip, 10000);
    if (dynamic_cast<tovix2d::Scene*>(parent) == nullptr) Tovix2dEx::adjustPosition(*strip);
    strip->setPosition(marker->getPosition());
    // Touches on the scroll bar never reach the rows below.
    Tovix2dEx::EventListenerTouchOneByOne::create(*strip, 0)->setSwallowTouches(true);
  }
  tovix2d::Director::getInstance()->getScheduler()->schedule([this](float dt) { update(dt); }, this,
                                                             kUpdateInterval, false, kUpdateKey);
  return true;
}

void MenuListView::createListView(tovix2d::Node* parent) {
  m_listView = tovix2d::RefPtr<tovix2d::ui::ListView>(tovix2d::ui::ListView::create());
  m_listView->setContentSize(parent->getContentSize());
  m_listView->setDirection(tovix2d::ui::ScrollView::Direction::VERTICAL);
  m_listView->setBounceEnabled(true);
  m_listView->setScrollDuration(0.0f);
  m_listView->setScrollBarAutoHideEnabled(false);
  if (tovix2d::Node* marker = parent->getChildByName(s_scrollbarNodeName)) {
    m_listView->setScrollBarWidth(marker->getContentSize().width);
    // The offset is measured from the right edge: with a parent 640 wide and the marker at x 620,
    // the bar sits 20 in from the right.
    m_listView->setScrollBarPositionFromCornerForVertical(
        tovix2d::Vec2(parent->getContentSize().width - marker->getPositionX(), 5.0f));
    m_listView->setScrollBarColor(tovix2d::Color3B::WHITE);
    m_listView->setScrollBarOpacity(255);
  }
  m_listView->setTouchEnabled(true);
  m_listView->addEventListener(
      tovix2d::ui::ScrollView::ScrollViewCallback([this](tovix2d::Ref*, tovix2d::ui::ScrollView::EventType type) {
        onScrollEvent(type);
      }));
  m_listView->addEventListener(
      tovix2d::ui::ListView::ListViewCallback([this](tovix2d::Ref*, tovix2d::ui::ListView::EventType type) {
        onListEvent(type);
      }));
}

// Each event other than the start one counts as the end of the touch. Selections are reported, as
// kind 2 with the row's index, only after setTouchCallbackFlag(true).
void MenuListView::onListEvent(tovix2d::ui::ListView::EventType type) {
  if (type == tovix2d::ui::ListView::EventType::ON_SELECTED_ITEM_START) {
    m_touching = true;
    return;
  }
  m_touching = false;
  if (m_touchCallback && m_selectedCallback) {
    Ui::TouchCallBackInfo info;
    info.kind = 2;
    info.index = static_cast<int32_t>(m_listView->getCurSelectedIndex());
    m_selectedCallback(&info);
  }
}

void MenuListView::onScrollEvent(tovix2d::ui::ScrollView::EventType type) {
  using E = tovix2d::ui::ScrollView::EventType;
  // Other scroll events, such as bounces, leave a pending touch alone.
  if (type != E::SCROLL_TO_TOP && type != E::SCROLL_TO_BOTTOM && type != E::SCROLL_TO_LEFT &&
      type != E::SCROLL_TO_RIGHT && type != E::SCROLLING) {
    return;
  }
  // Scrolling events arrive repeatedly during a drag; clearing the flag on the first one gives a
  // single cancellation per touch.
  if (!m_touching) return;
  m_touching = false;
  if (m_canceledCallback) m_canceledCallback();
  // Unlike a selection, the cancellation record (kind 3, index -1) does not depend on the touch
  // callback flag.
  if (m_selectedCallback) {
    Ui::TouchCallBackInfo info;
    info.kind = 3;
    info.index = -1;
    m_selectedCallback(&info);
  }
}

void MenuListView::enable(bool on) {
  m_listView->setTouchEnabled(on);
  m_enable = on;
}

// Returns the new cell, not the node; getListItem() hands out the same cells. The node's content
// size must be final, since the cell copies it, and centring assumes an anchor in the node's
// middle.
tovix2d::ui::Widget* MenuListView::addListItem(tovix2d::Node* node, bool centre) {
  const tovix2d::Size size = node->getContentSize();
  if (centre) node->setPosition(size.width / 2, size.height / 2);
  tovix2d::ui::Layout* cell = tovix2d::ui::Layout::create();
  cell->setContentSize(size);
  cell->addChild(node);
  cell->setTouchEnabled(true);
  m_listView->pushBackCustomItem(cell);
  return cell;
}

tovix2d::ui::Widget* MenuListView::getListItem(int32_t index) const { return m_listView->getItem(index); }

const std::vector<tovix2d::ui::Widget*>& MenuListView::getListItems() const { return m_listView->getItems(); }

void MenuListView::removeListItem(int32_t index) { m_listView->removeItem(index); }

void MenuListView::removeAllListItems() { m_listView->removeAllItems(); }

// The old height and position have to be read before forceDoLayout() changes them. Example:
// content 1000, view 400, y -450 gives 1000 - 400 - 450 = 150 scrolled; if the content grows to
// 1200, the jump goes to 150 / 800 = 18.75 percent. Content that fits the view goes to 0, which
// also avoids dividing by zero.
void MenuListView::refreshList() {
  const float a = m_listView->getInnerContainerSize().height;
  const float b = m_parent->getContentSize().height;
  const float c = m_listView->getInnerContainerPosition().y;
  m_listView->forceDoLayout();
  const float d = m_listView->getInnerContainerSize().height;
  const float e = m_parent->getContentSize().height;
  m_listView->jumpToPercentVertical(d - e > 0 ? (a - b + c) / (d - e) * 100.0f : 0.0f);
}

void MenuListView::jumpToTop() { m_listView->jumpToTop(); }

void MenuListView::jumpToBottom() { m_listView->jumpToBottom(); }

void MenuListView::jumpToItem(int32_t index) {
  const float h = m_listView->getInnerContainerSize().height;
  const float p = m_parent->getContentSize().height;
  const std::size_t n = m_listView->getItems().size();
  if (h - p <= 0 || n == 0) {
    m_listView->jumpToPercentVertical(0.0f);
    return;
  }
  // Rows are taken as equally high. With content 1000, view 400 and 10 rows, item 3 leaves 600 -
  // 300 = 300 to scroll, so 50 percent; item 8 would leave -200, which becomes 0 and so 100
  // percent.
  const float row = h / static_cast<float>(n);
  const float rest = std::max(0.0f, (h - p) - row * static_cast<float>(index));
  m_listView->jumpToPercentVertical(100.0f * (1.0f - rest / (h - p)));
}

int32_t MenuListView::getListColumn() const {
  const std::size_t n = m_listView->getItems().size();
  const float a = m_listView->getInnerContainerSize().height;
  if (n == 0 || a <= 0) return 0;
  const float b = m_parent->getContentSize().height;
  const float c = m_listView->getInnerContainerPosition().y;
  // With rows 100 high, 5 scrolled gives floor(0.95) = 0 and 15 gives floor(1.05) = 1. Pulling the
  // list beyond its top makes the value negative, hence the clamp below.
  const float column = std::floor((a - b + c) / (a / static_cast<float>(n)) + 0.9f);
  return column < 0 ? 0 : static_cast<int32_t>(column);
}

// Sets the visibility of every row on each tick, so a row hidden by a caller reappears while it is
// in view. Row positions are relative to the inner container; adding its y brings them into the
// list's space. The box is in the parent's space, so the two match only while the list stays at
// the parent's origin.
void MenuListView::update(float /*dt*/) {
  const tovix2d::Rect box = m_listView->getBoundingBox();
  const float innerY = m_listView->getInnerContainerPosition().y;
  for (tovix2d::ui::Widget* item : m_listView->getItems()) {
    const tovix2d::Size size = item->getContentSize();
    const tovix2d::Vec2 anchor = item->getAnchorPoint();
    const tovix2d::Rect rect(item->getPositionX() - anchor.x * size.width,
                             item->getPositionY() - anchor.y * size.height + innerY, size.width, size.height);
    item->setVisible(rect.intersectsRect(box));
  }
}

}  // namespace View
}  // namespace Menu
}  // namespace Corvane
