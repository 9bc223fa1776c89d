/*
 * Gives menu code a scrolling list behind the Scroll interface by forwarding its calls to one
 * MenuListView, which is created under the given parent and held for the object's lifetime. The
 * list's state stays in that view. The one piece of work done here is the hit test of a touch
 * against the list's area.
 */
#include "Corvane/Menu/List/View/Base.h"
#include "Corvane/Menu/View/MenuListView.h"

namespace Corvane {
namespace Menu {
namespace List {
namespace View {
namespace {

class ScrollImpl final : public Scroll {
public:
  explicit ScrollImpl(tovix2d::Node* parent) : m_view(Menu::View::MenuListView::create(parent)) {}

  void setSelectedCallback(std::function<void(Ui::TouchCallBackInfo*)> fn) override {
    m_view->setSelectedCallback(std::move(fn));
  }
  void setCanceledCallback(std::function<void()> fn) override { m_view->setCanceledCallback(std::move(fn)); }
  void enable(bool on) override { m_view->enable(on); }
  void refreshList() override { m_view->refreshList(); }
  void jumpToTop() override { m_view->jumpToTop(); }
  void jumpToItem(int32_t index) override { m_view->jumpToItem(index); }
  tovix2d::Node* getListItem(int32_t index) override { return m_view->getListItem(index); }
  void addListItem(tovix2d::Node* node, bool centre) override { m_view->addListItem(node, centre); }
  void removeListItem(int32_t index) override { m_view->removeListItem(index); }
  void removeAllListItems() override { m_view->removeAllListItems(); }
  int32_t getTopItemIndex() override { return m_view->getListColumn(); }

  bool touchInViewArea(tovix2d::Touch& touch) override {
    tovix2d::ui::ListView* list = m_view->getListView();
    // The bounding box is in the parent's coordinates, so the touch has to be converted to the
    // parent's space and not the list's own. A list without a parent counts as not hit.
    tovix2d::Node* parent = list->getParent();
    if (parent == nullptr) return false;
    return list->getBoundingBox().containsPoint(parent->convertToNodeSpace(touch.getLocation()));
  }

private:
  tovix2d::RefPtr<Menu::View::MenuListView> m_view;
};

}  // namespace

std::unique_ptr<Scroll> Scroll::create(tovix2d::Node* parent) { return std::make_unique<ScrollImpl>(parent); }

}  // namespace View
}  // namespace List
}  // namespace Menu
}  // namespace Corvane
