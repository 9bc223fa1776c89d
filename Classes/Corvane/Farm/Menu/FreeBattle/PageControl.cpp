/*
 * Shows both sides' monsters on two swipeable pages, one for the parties and one for the standby
 * rows. The page control builds a page view over a node given by its owner, wires the pager
 * buttons to it and regroups the four incoming arrays so that each page gets one row of both
 * sides. Each page fills its plates from the game's records, and a touched plate opens a status
 * window through the manager getter. The pages are created in initializeCallback, so setParties
 * and page may be called only after it.
 */
#include "Corvane/Farm/Menu/FreeBattle/PageControl.h"

#include <array>
#include <string>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/PageViewHelper.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameMonster.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {
namespace {

using Corvane::Menu::MonsterPlate;

class PartyMainImpl final : public PartyMain {
public:
  PartyMainImpl(PageControl& control, ManagerGetter getter, eParty kind)
      : PartyMain(control), m_getter(std::move(getter)), m_kind(kind) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/farm/kz_plt_party_standby.ccreator";
  }

  void initializeCallback() override {
    Corvane::Menu::Base::setupRootNode(nodeTree(), false);
    // Both pages load the same scene, so the labels are set here: message 31 for the own row and
    // 32 for the opponent's. The standby page also gets a different icon on both rows.
    const std::pair<const char*, unsigned short> rows[] = {{"node_party_ally", 31}, {"node_party_enemy", 32}};
    for (const auto& row : rows) {
      tovix2d::Node& node = Tovix2dEx::child(nodeTree(), "node_root", row.first);
      Tovix2dEx::child<tovix2d::Label>(node, "lab_index").setString(Ui::Utils::message(4, 43, row.second));
      if (m_kind == Standby) {
        Ui::Utils::addSprite(Tovix2dEx::child(node, "spr_icon_party"), "icon_standby_01.png", false, "");
      }
    }
  }

  void setPartyMember(const Side& ally, const Side& enemy) override {
    fillRow("node_party_ally", ally);
    fillRow("node_party_enemy", enemy);
  }

  const ManagerGetter& managerGetter() const override { return m_getter; }

private:
  void fillRow(const char* rowName, const Side& side) {
    tovix2d::Node& row = Tovix2dEx::child(nodeTree(), "node_root", rowName);
    for (int i = 0; i < 4; ++i) {
      // Node names count from 1: slot 0 goes to node_monster_plate_01 and slot 3 to
      // node_monster_plate_04.
      tovix2d::Node& holder = Tovix2dEx::child(row, "node_monster_plate_0" + std::to_string(i + 1));
      // Old plates go before the uid check, so a slot that has become empty also loses its plate
      // on a refill.
      holder.removeAllChildren();
      if (side[i].uid == 0) continue;
      const MONSTER_INFO& kept = ::refOfThrow<MONSTER_INFO>(SynGame_GetMonsterInfo(side[i].uid),
                                                            "SynGame_GetMonsterInfo(uid)", __FILE__, __LINE__, __func__);
      // The plate is built on the address of the game's record, which openStatus reads later
      // through the plate; the record must therefore stay in place while the plate is shown.
      tovix2d::RefPtr<MonsterPlate> plate = MonsterPlate::create(Corvane::Menu::MonsterPlateInfo(&kept, nullptr));
      plate->setButtonMode(true);
      plate->setButtonCallback([this](MonsterPlate& p) { openStatus(p); });
      holder.addChild(plate.get());
      Tovix2dEx::adjustPosition(*plate);
    }
  }

  // All conditions are checked before anything is disabled, so a touch that cannot open the status
  // leaves the top menu working. An empty getter counts as having no manager.
  void openStatus(MonsterPlate& plate) {
    Corvane::Menu::Manager* manager = m_getter ? m_getter() : nullptr;
    const MONSTER_INFO* monster = plate.monsterPlateInfo().field;
    if (manager == nullptr || monster == nullptr || manager->getMenuCount() == 0) return;
    // Menus are indexed from 0, so with three open the top one is number 2. It is disabled before
    // the push, while it is still the last.
    manager->getMenu(manager->getMenuCount() - 1)->enable(false);
    tovix2d::RefPtr<Corvane::Menu::Window::TitleAndMonsterStatus> status =
        Corvane::Menu::Window::TitleAndMonsterStatus::create(Corvane::Menu::TitleAndMonsterStatus::Field);
    status->setMonster(*monster, boost::none);
    manager->push(status);
  }

  ManagerGetter m_getter;
  eParty m_kind;
};

class PageControlImpl final : public PageControl {
public:
  PageControlImpl(tovix2d::Node& node, ManagerGetter getter) : m_node(&node), m_getter(std::move(getter)) {}

  InitializationParameter initializationParameter() override { return "2D/scene/equip/kz_win_status_01.ccreator"; }

  void initializeCallback() override {
    Corvane::Menu::Base::setupRootNode(nodeTree(), false);
    tovix2d::Node& root = Tovix2dEx::child(nodeTree(), "node_root");
    // The scene holds more than is wanted here; of the root's direct children only the pager stays
    // visible.
    for (tovix2d::Node* c : root.getChildren()) c->setVisible(c->getName() == "node_pager");
    setLocalZOrder(1);
    tovix2d::Node& pager = Tovix2dEx::child(root, "node_pager");
    // The listeners look up m_pageView when pressed, not now, which is why they can be attached
    // before the page view is made below.
    Corvane::Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(pager, "node_btn_pager_l"),
                                                              [this](tovix2d::Node&) { m_pageView->scrollPrevPage(); });
    Corvane::Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(pager, "node_btn_pager_r"),
                                                              [this](tovix2d::Node&) { m_pageView->scrollNextPage(); });
    if (!m_pageView) m_pageView = tovix2d::RefPtr<Corvane::Menu::PageViewHelper>(Corvane::Menu::PageViewHelper::create(m_node, true, false));
    m_pageView->removeAllPages();
    // The getter is copied into each page and not moved, because the second page needs it as well.
    m_pages[Parties] = PartyMain::create(*this, m_getter, Parties);
    m_pages[Standby] = PartyMain::create(*this, m_getter, Standby);
    // Pages take the size of the owner's node before they are added to the page view.
    for (auto& p : m_pages) p->setContentSize(m_node->getContentSize());
    m_pageView->addPage({m_pages[Parties].get(), m_pages[Standby].get()});
  }

  // The page view gets its frame time from here; nothing else in this class updates it.
  void updateCallback(float dt) override {
    if (m_pageView) m_pageView->update(dt);
  }

  // The page view is made over m_node, not over this control, so visibility is passed on by hand.
  // The check covers calls that come before initializeCallback.
  void setVisible(bool visible) override {
    PageControl::setVisible(visible);
    if (m_pageView) m_pageView->setVisible(visible);
  }

  // Input is grouped by side, pages by row: the first page takes both parties, the second both
  // standby rows.
  void setParties(const Side& allyParty, const Side& allyStandby, const Side& enemyParty,
                  const Side& enemyStandby) override {
    m_pages[Parties]->setPartyMember(allyParty, enemyParty);
    m_pages[Standby]->setPartyMember(allyStandby, enemyStandby);
  }

  // The index is checked by at(): 2 throws, and so does -1, which turns into a very large number
  // in the cast.
  Tovix2dEx::CreatorHelper& page(int index) override { return *m_pages.at(static_cast<std::size_t>(index)); }

private:
  // A plain pointer that keeps nothing alive: the node has to outlive this control.
  tovix2d::Node* m_node;
  ManagerGetter m_getter;
  tovix2d::RefPtr<Corvane::Menu::PageViewHelper> m_pageView;
  std::array<tovix2d::RefPtr<PartyMain>, 2> m_pages;
};

}  // namespace

tovix2d::RefPtr<PartyMain> PartyMain::create(PageControl& control, ManagerGetter getter, eParty kind) {
  return Tovix2dEx::createNode<PartyMainImpl, PartyMain>(control, std::move(getter), kind);
}

tovix2d::RefPtr<PageControl> PageControl::create(tovix2d::Node& node, ManagerGetter getter) {
  return Tovix2dEx::createNode<PageControlImpl, PageControl>(node, std::move(getter));
}

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
