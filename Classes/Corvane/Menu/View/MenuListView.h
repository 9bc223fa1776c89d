#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Corvane/Ui/TouchCallBackInfo.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/ui/Layout.h"
#include "tovix2d/ui/ListView.h"

namespace Corvane {
namespace Menu {
namespace View {

// A vertical engine list view with the menu look, put into a scene node. Taps on items and
// touches cancelled by a scroll become the menu's touch records; items out of sight are hidden.
class MenuListView : public tovix2d::Ref {
public:
  using SelectedCallback = std::function<void(Ui::TouchCallBackInfo*)>;
  using CanceledCallback = std::function<void()>;

  // Marks, in the parent's scene, where the scroll bar goes.
  static const std::string s_scrollbarNodeName;

  static tovix2d::RefPtr<MenuListView> create(tovix2d::Node* parent);
  ~MenuListView() override;

  bool init(tovix2d::Node* parent);
  void createListView(tovix2d::Node* parent);

  void enable(bool on);
  void setSelectedCallback(SelectedCallback fn) { m_selectedCallback = std::move(fn); }
  void setCanceledCallback(CanceledCallback fn) { m_canceledCallback = std::move(fn); }
  void setTouchCallbackFlag(bool on) { m_touchCallback = on; }
  bool isEnable() const { return m_enable; }

  // Wraps the node in a touchable layout widget of its size; centre puts it in the middle.
  tovix2d::ui::Widget* addListItem(tovix2d::Node* node, bool centre);
  tovix2d::ui::Widget* getListItem(int32_t index) const;
  const std::vector<tovix2d::ui::Widget*>& getListItems() const;
  void removeListItem(int32_t index);
  void removeAllListItems();
  // Keeps the distance scrolled from the top across a re-layout.
  void refreshList();
  void jumpToTop();
  void jumpToBottom();
  // The item at the top, clamped at the bottom.
  void jumpToItem(int32_t index);
  // The index of the top visible item: a row is gone once more than 0.1 of it has scrolled out.
  int32_t getListColumn() const;
  tovix2d::ui::ListView* getListView() const { return m_listView.get(); }
  void update(float dt);

protected:
  MenuListView() = default;

private:
  void onListEvent(tovix2d::ui::ListView::EventType type);
  void onScrollEvent(tovix2d::ui::ScrollView::EventType type);

  tovix2d::Node* m_parent = nullptr;
  tovix2d::RefPtr<tovix2d::ui::ListView> m_listView;
  SelectedCallback m_selectedCallback;
  bool m_enable = false;
  bool m_touching = false;
  bool m_touchCallback = false;
  CanceledCallback m_canceledCallback;
};

}  // namespace View
}  // namespace Menu
}  // namespace Corvane
