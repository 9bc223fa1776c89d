/*
 * Runs the status area as two pages, parameters and effects, in a page view that sits on the
 * parent node. The control loads the status page's scene for itself but keeps just the pager
 * visible, whose buttons scroll the view. Calls for data are passed on to the page concerned.
 * initializeCallback creates the pages and the view, so it must have run before any data is set.
 */
#include "Corvane/Field/Menu/Equip/PageControl.h"

#include <vector>

#include "Corvane/Field/Menu/Equip/PageBase.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/PageViewHelper.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

namespace {

class PageControlImpl final : public PageControl {
public:
  explicit PageControlImpl(tovix2d::Node& parent) : m_parent(&parent) {}
  // The same scene file as the status page, loaded here for its pager. That is why
  // initializeCallback hides every other child of the root.
  InitializationParameter initializationParameter() override { return MonsterStatus::kSceneFile; }

  void initializeCallback() override {
    tovix2d::Node& root = Tovix2dEx::child(*this, "node_root");
    for (tovix2d::Node* c : root.getChildren()) {
      if (c->getName() != "node_pager") c->setVisible(false);
    }
    setLocalZOrder(1);
    tovix2d::Node& pager = Tovix2dEx::child(root, "node_pager");
    Corvane::Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(pager, "node_btn_pager_l"), [this](tovix2d::Node&) {
      // The buttons are hooked up before the page view is created, hence the test on each press.
      if (m_pageView != nullptr) m_pageView->scrollPrevPage();
    });
    Corvane::Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(pager, "node_btn_pager_r"), [this](tovix2d::Node&) {
      if (m_pageView != nullptr) m_pageView->scrollNextPage();
    });
    m_status = MonsterStatus::create(*this);
    m_effect = MonsterEffect::create(*this);
    if (m_pageView == nullptr) {
      m_pageView = tovix2d::RefPtr<Corvane::Menu::PageViewHelper>(Corvane::Menu::PageViewHelper::create(m_parent, true, false));
    }
    addPages();
  }

  void setWeaponInfo(unsigned int monsterUid) override {
    m_status->setWeaponInfo(monsterUid);
    m_status->setVisible(true);
  }
  void setEffectInfo(unsigned int monsterUid, unsigned int pieceUid) override {
    m_effect->setEffectInfo(monsterUid, pieceUid);
    m_effect->setVisible(true);
  }
  // Stores the choice without redrawing; call setWeaponInfo afterwards to show it.
  void setPreviewEquip(uint32_t pieceUid) override { m_status->setPreviewEquip(pieceUid); }
  void refreshPages() override {
    // Read before addPages empties the view, so that the player returns to the same page. The two
    // RefPtr members keep the pages alive while they are detached.
    const int32_t index = m_pageView->getIndex();
    m_status->removeFromParent();
    m_effect->removeFromParent();
    addPages();
    m_pageView->setCurrentPageIndex(index);
  }
  void setVisible(bool visible) override {
    PageControl::setVisible(visible);
    // The page view belongs to the parent, not to this node, so hiding the control would leave the
    // pages on screen without this line.
    if (m_pageView != nullptr) m_pageView->setVisible(visible);
  }

  MonsterStatus* getStatusPage() const override { return m_status.get(); }
  MonsterEffect* getEffectPage() const override { return m_effect.get(); }

private:
  void addPages() {
    m_pageView->removeAllPages();
    // The size is taken from the parent on each rebuild, so a refresh also picks up a changed
    // parent size.
    m_status->setContentSize(m_parent->getContentSize());
    m_effect->setContentSize(m_parent->getContentSize());
    m_pageView->addPage({m_status.get(), m_effect.get()});
  }

  // Not owned: the parent must outlive this control.
  tovix2d::Node* m_parent;
  tovix2d::RefPtr<Corvane::Menu::PageViewHelper> m_pageView;
  tovix2d::RefPtr<MonsterStatus> m_status;
  tovix2d::RefPtr<MonsterEffect> m_effect;
};

}  // namespace

tovix2d::RefPtr<PageControl> PageControl::create(tovix2d::Node& parent) {
  return Tovix2dEx::createNode<PageControlImpl, PageControl>(parent);
}

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
