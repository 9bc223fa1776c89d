#pragma once

#include <functional>
#include <vector>

#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/ScrollView.h"

namespace tovix2d {
namespace ui {

// A scroll view whose items (widgets) stand in one column or row, separated by the items
// margin and aligned by the gravity; the inner container grows with them. A touch that
// begins on an item selects it (selected-item start) and, when it ends without the view
// having taken it over for scrolling, reports the selected-item end.
class ListView : public ScrollView {
public:
  enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
  enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
  // How a release snaps the items to the view.
  enum class MagneticType { NONE, CENTER, BOTH_END, LEFT, RIGHT, TOP, BOTTOM };
  using ListViewCallback = std::function<void(Ref*, EventType)>;

  static ListView* create();
  bool init() override;

  void pushBackCustomItem(Widget* item);
  void insertCustomItem(Widget* item, std::ptrdiff_t index);
  void removeLastItem();
  void removeItem(std::ptrdiff_t index);
  void removeAllItems();
  // None for an index out of range.
  Widget* getItem(std::ptrdiff_t index) const;
  const std::vector<Widget*>& getItems() const { return m_items; }
  // -1 for a widget that is no item.
  std::ptrdiff_t getIndex(const Widget* item) const;

  void setGravity(Gravity gravity);
  Gravity getGravity() const { return m_gravity; }
  void setItemsMargin(float margin);
  float getItemsMargin() const { return m_itemsMargin; }
  void setMagneticType(MagneticType type) { m_magneticType = type; }
  MagneticType getMagneticType() const { return m_magneticType; }
  void setMagneticAllowedOutOfBoundary(bool allowed) { m_magneticAllowedOutOfBoundary = allowed; }
  void setScrollDuration(float seconds) { m_scrollTime = seconds; }
  float getScrollDuration() const { return m_scrollTime; }
  void setDirection(Direction direction) override;

  // Places the items and sizes the inner container now.
  void doLayout() override;
  void forceDoLayout();

  // The item nearest a point of the view given as a fraction of its size.
  Widget* getClosestItemToPosition(const Vec2& targetPosition, const Vec2& itemAnchorPoint) const;
  Widget* getClosestItemToPositionInCurrentView(const Vec2& positionRatioInView, const Vec2& itemAnchorPoint) const;
  Widget* getCenterItemInCurrentView() const;

  void jumpToItem(std::ptrdiff_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
  void scrollToItem(std::ptrdiff_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint);
  void scrollToItem(std::ptrdiff_t itemIndex, const Vec2& positionRatioInView, const Vec2& itemAnchorPoint,
                    float timeInSec);

  std::ptrdiff_t getCurSelectedIndex() const { return m_curSelectedIndex; }
  void setCurSelectedIndex(std::ptrdiff_t index);

  using ScrollView::addEventListener;
  void addEventListener(const ListViewCallback& callback) { m_listViewCallback = callback; }

  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

protected:
  // Gives an item the linear layout parameter that places it in the list.
  virtual void remedyLayoutParameter(Widget* item);
  void handleReleaseLogic(Touch* touch) override;
  void onAutoScrollEnded() override;
  void onSizeChanged() override;
  Vec2 calculateItemDestination(const Vec2& positionRatioInView, Widget* item, const Vec2& itemAnchorPoint) const;
  void startMagneticScroll();
  void requestListLayout() { m_listLayoutDirty = true; }
  void updateInnerContainerSize();
  void forgetItem(std::size_t index);

  std::vector<Widget*> m_items;
  std::vector<RefPtr<Widget>> m_itemRefs;
  Gravity m_gravity = Gravity::CENTER_VERTICAL;
  float m_itemsMargin = 0.0f;
  MagneticType m_magneticType = MagneticType::NONE;
  bool m_magneticAllowedOutOfBoundary = true;
  float m_scrollTime = 1.0f;
  std::ptrdiff_t m_curSelectedIndex = -1;
  bool m_listLayoutDirty = true;
  ListViewCallback m_listViewCallback;
};

}  // namespace ui
}  // namespace tovix2d
