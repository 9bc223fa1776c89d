/*
 * Builds the pages for a key and joins them in one page view with a single shared pager. Each
 * setup stores the key, drops the old pages, makes the kind list and only then creates new pages,
 * because these read key and kinds back through the control. The page view is attached to the
 * parent frame rather than to the control, so visibility and removal have to be passed on to it by
 * hand.
 */
#include "Corvane/Field/Menu/Door/Detail/PageControl.h"

#include "Corvane/Field/Menu/Door/Detail/PageBase.h"
#include "Corvane/Field/Menu/Door/Detail/WorldMonsterList.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/PageViewHelper.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {
namespace Detail {

namespace {

class PageControlImpl final : public PageControl {
public:
  PageControlImpl(tovix2d::Node& parent, eCreateType type, bool restore, bool sell, bool create)
      : m_parent(&parent), m_type(type), m_showRestorePrice(restore), m_showSellPrice(sell), m_showCreatePrice(create) {}

  InitializationParameter initializationParameter() override { return "2D/scene/door/kz_win_details_03.ccreator"; }

  void initializeCallback() override {
    tovix2d::Node& window = Tovix2dEx::child(nodeTree(), "node_win_detail");
    // Leaves only the pager of this scene on show; the content comes from the pages.
    for (tovix2d::Node* c : window.getChildren()) c->setVisible(c->getName() == "node_pager");
    setLocalZOrder(1);
    // The screens place the control at their frame's centre, while its scene is laid out from
    // its lower left corner: centred on that point, the pager spans the frame's bottom.
    setContentSize(nodeTree().getContentSize());
    setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
    tovix2d::Node& pager = Tovix2dEx::child(window, "node_pager");
    if (m_type == Single) {
      pager.setVisible(false);
      // Calls the base version, so only this node is hidden; the override would also address the
      // page view. The early return leaves the arrows without listeners.
      tovix2d::Node::setVisible(false);
      return;
    }
    Corvane::Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(pager, "node_btn_pager_l"), [this](tovix2d::Node&) {
      // The view does not exist until the first setupKeyInfo, so an earlier press does nothing.
      if (m_pageView) m_pageView->scrollPrevPage();
    });
    Corvane::Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(pager, "node_btn_pager_r"), [this](tovix2d::Node&) {
      if (m_pageView) m_pageView->scrollNextPage();
    });
  }

  // The page view sits on the parent frame, which may outlive the control: its pages go with
  // the control they read from.
  ~PageControlImpl() override {
    if (!m_pageView) return;
    m_pageView->removeAllPages();
    if (tovix2d::Node* view = m_pageView->getPageView()) view->removeFromParent();
  }

  void setupKeyInfo(const KEY_INFO* info, bool ignoreFieldKey) override {
    // Only the pointer is kept, so the record must stay valid as long as pages or callers may read
    // it. It is set before the pages, which fetch it in setupInfo.
    m_info = info;
    if (!m_pageView) m_pageView = tovix2d::RefPtr<Corvane::Menu::PageViewHelper>(Corvane::Menu::PageViewHelper::create(m_parent, true, false));
    // Old pages leave their parents and the view before the clear below drops this object's
    // references to them.
    for (auto& page : m_pages) {
      if (page->getParent() != nullptr) page->removeFromParentAndCleanup(true);
    }
    m_pageView->removeAllPages();
    m_pages.clear();
    // Must come before the pages are added: its size sets the number of monster pages, and each of
    // those reads its rows from it.
    m_kinds = makeMonsterKindList(info);

    const tovix2d::Size size = m_parent->getContentSize();
    auto add = [&](tovix2d::RefPtr<PageBase> page) {
      page->setupInfo();
      page->setContentSize(size);
      m_pages.push_back(std::move(page));
    };
    add(BasicInformation::create(*this, m_showRestorePrice, m_showSellPrice, m_showCreatePrice, ignoreFieldKey));
    const unsigned pages = monsterPageCount(m_kinds.size());
    for (unsigned i = 0; i < pages; ++i) add(MonsterList::create(*this, i, pages));
    // Type 5 always gets the last page; type 4 gets it only when no creation price is shown.
    if (info != nullptr && (info->type == 5 || (info->type == 4 && !m_showCreatePrice))) add(Delivery::create(*this));

    std::vector<tovix2d::Node*> nodes;
    for (auto& page : m_pages) nodes.push_back(page.get());
    m_pageView->addPage(nodes);
    if (m_type == Single) m_pageView->enable(false);
  }

  const KEY_INFO* getKeyInfo() const override { return m_info; }
  const std::vector<int16_t>& getMonsterKindList() const override { return m_kinds; }
  eCreateType getCreateType() const override { return m_type; }
  Corvane::Menu::PageViewHelper* getPageView() const override { return m_pageView.get(); }
  // The raw pointers are borrowed from m_pages, and the next setupKeyInfo releases those
  // references.
  std::vector<tovix2d::Node*> getPages() const override {
    std::vector<tovix2d::Node*> out;
    for (const auto& page : m_pages) out.push_back(page.get());
    return out;
  }

  void setVisible(bool visible) override {
    tovix2d::Node::setVisible(visible);
    if (m_pageView) m_pageView->setVisible(visible);
  }

private:
  tovix2d::Node* m_parent;
  eCreateType m_type;
  bool m_showRestorePrice;
  bool m_showSellPrice;
  bool m_showCreatePrice;
  const KEY_INFO* m_info = nullptr;
  tovix2d::RefPtr<Corvane::Menu::PageViewHelper> m_pageView;
  std::vector<tovix2d::RefPtr<PageBase>> m_pages;
  std::vector<int16_t> m_kinds;
};

}  // namespace

void PageBase::initializeCallback() {
  // A page whose scene has no pager is accepted as it is.
  if (tovix2d::Node* pager = findChild("node_pager")) pager->setVisible(false);
}

tovix2d::RefPtr<PageControl> PageControl::create(tovix2d::Node& parent, eCreateType type, bool showRestorePrice,
                                                 bool showSellPrice, bool showCreatePrice) {
  return Tovix2dEx::createNode<PageControlImpl, PageControl>(parent, type, showRestorePrice, showSellPrice, showCreatePrice);
}

}  // namespace Detail
}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
