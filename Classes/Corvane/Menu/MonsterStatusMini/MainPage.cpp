/*
 * Hosts the three pages in a scrolling page view with a previous and a next button. The pages are
 * created once and kept; each new monster takes them out of the view, refills them and puts them
 * back, staying on the page the user was on. Touch and mark switches are passed on to every page,
 * and the owner's getter is handed to the two pages that have a plate.
 */
#include "Corvane/Menu/MonsterStatusMini/MainPage.h"

#include <array>
#include <utility>

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/PageViewHelper.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatusMini {
namespace {

class MainPageImpl final : public MainPage {
public:
  MainPageImpl(tovix2d::Node& parent, ManagerGetter getter) : m_parent(&parent), m_getter(std::move(getter)) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/common/kz_window_monster_status_mini.ccreator";
  }

  void initializeCallback() override {
    Menu::Base::setupRootNode(nodeTree(), false);
    m_parent->addChild(this);
    tovix2d::Node& view = Tovix2dEx::child(nodeTree(), "node_page_view");
    m_pageView = tovix2d::RefPtr<PageViewHelper>(PageViewHelper::create(&view, true, false));
    m_pages[0] = Basic::create(m_getter);
    m_pages[1] = Parameter::create(m_getter);
    m_pages[2] = Skill::create();
    // Each page takes the size of the view, so that one page fills it.
    for (auto& page : m_pages) page->setContentSize(view.getContentSize());
    m_listeners[0] = Button::Utility::createAndAddEventListener(Tovix2dEx::child(nodeTree(), "node_btn_pager_l"),
                                                                [this](tovix2d::Node&) { m_pageView->scrollPrevPage(); });
    m_listeners[1] = Button::Utility::createAndAddEventListener(Tovix2dEx::child(nodeTree(), "node_btn_pager_r"),
                                                                [this](tovix2d::Node&) { m_pageView->scrollNextPage(); });
  }

  void setMonsterInfo(const MONSTER_INFO& info, bool force) override {
    // An unforced repeat returns before setRootVisible, so a window hidden by the host stays
    // hidden until another monster comes or force is set.
    if (!force && info.uid == m_shownUid) return;
    m_shownUid = info.uid;
    setRootVisible(true);
    // Read before the view is emptied, since the index has to outlive the rebuild. On the first
    // call there are no pages yet and 0 is used.
    const int32_t index = m_pageView->getPageCount() > 0 ? m_pageView->getIndex() : 0;
    // The pages leave their holders without clean-up: it would drop their plates' listeners.
    for (auto& page : m_pages) {
      // On the first call the pages have no parent, so there is nothing to detach.
      if (page->getParent() != nullptr) page->removeFromParentAndCleanup(false);
    }
    m_pageView->removeAllPages();
    std::vector<tovix2d::Node*> nodes;
    for (auto& page : m_pages) {
      // Filled while detached; the order of m_pages is the order in which they are scrolled.
      page->setMonsterInfo(info);
      nodes.push_back(page->getPageNode());
    }
    m_pageView->addPage(nodes);
    // With three pages, index 2 is restored as 2, while -1 or 3 falls back to the first page.
    m_pageView->setCurrentPageIndex(index >= 0 && index < m_pageView->getPageCount() ? index : 0);
  }

  void updateCallback(float dt) override { m_pageView->update(dt); }

  PageViewHelper* getPageView() override { return m_pageView.get(); }

  void setRootVisible(bool visible) override { Tovix2dEx::child(nodeTree(), "node_root").setVisible(visible); }

  void setTouchEnabled(bool on) override {
    for (auto& page : m_pages) page->setTouchEnabled(on);
  }

  void hideHibernationMark() override {
    for (auto& page : m_pages) page->hideHibernationMark();
  }

  // A negative index becomes a huge size_t, so at() throws std::out_of_range for it just as it
  // does for 3.
  Base& page(int index) override { return *m_pages.at(static_cast<size_t>(index)); }

private:
  std::array<tovix2d::RefPtr<Base>, 3> m_pages;
  tovix2d::RefPtr<PageViewHelper> m_pageView;
  // The uid last shown, compared by setMonsterInfo to skip repeats.
  uint32_t m_shownUid = 0;
  std::array<Tovix2dEx::EventListenerTouchOneByOne*, 2> m_listeners{};
  tovix2d::Node* m_parent;
  ManagerGetter m_getter;
};

}  // namespace

tovix2d::RefPtr<MainPage> MainPage::create(tovix2d::Node& parent, ManagerGetter getter) {
  return Tovix2dEx::createNode<MainPageImpl, MainPage>(parent, std::move(getter));
}

}  // namespace MonsterStatusMini
}  // namespace Menu
}  // namespace Corvane
