/*
 * Connects a list of monsters and a formation so that a dragged monster moves from one to the
 * other, and shows the last touched one in a status panel. The two sides do not know each other;
 * the callbacks set in setup pass plates between them. The formation's decision ends in confirm,
 * which removes the chosen monsters from the game, hands their uids and the started record to the
 * owner, and closes the window.
 */
#include "Corvane/Coupling/Menu/AutoCoupling/Select.h"

#include <utility>
#include <vector>

#include "Base/Exception.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Info.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Menu/Formation.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterSearchCondition/Root.h"
#include "Corvane/Menu/MonsterStatusMini/MainPage.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameMonster.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {

namespace {

using Corvane::Menu::MonsterList;
using Corvane::Menu::MonsterPlate;

// Only the pointers are kept once the temporary list is gone, so info() has to point at monster
// data that lives outside these wrappers.
std::vector<const MONSTER_INFO*> offered() {
  std::vector<const MONSTER_INFO*> out;
  for (const Coupling::MonsterInfo& m : Coupling::MonsterInfo::makeMonsterInfosForAutoCoupling()) out.push_back(m.info());
  return out;
}

class SelectImpl final : public Select {
public:
  explicit SelectImpl(const Machine& machine) : m_machine(machine) {}

  void setup() override {
    setupCloseButton(true, false);
    addBackButton(true);
    m_header = Corvane::Menu::Header::create();
    Tovix2dEx::child(*this, "prefab_header").addChild(m_header.get());
    m_header->setTitleName(Ui::Utils::message(4, 14, 0));

    m_status = Corvane::Menu::MonsterStatusMini::MainPage::create(Tovix2dEx::child(*this, "node_status_mini"),
                                                                  [this] { return getMenuManager(); });

    m_list = MonsterList::create(offered());
    m_list->setConfig(MonsterList::Config(true, true, true, true, false));
    tovix2d::Node& farm = Tovix2dEx::child(*this, "node_farm_list");
    farm.addChild(m_list.get(), 1);
    Tovix2dEx::adjustPosition(*m_list);

    tovix2d::Node& holder = Tovix2dEx::child(*this, "node_window_formation");
    m_formation = Menu::Formation::create(InitializationParameter(holder, *animationManager()), m_machine);
    Tovix2dEx::child<tovix2d::Label>(holder, "lab_index").setString(Ui::Utils::message(4, 14, 16));

    m_list->setSearchButtonCallback([this](const MonsterList::Result& current) { openFilter(current); });
    m_list->setPlateSelectCallback([this](MonsterPlate& plate) {
      // Selecting on one side clears the other, so a single plate stays selected and the status
      // panel matches it.
      m_formation->clearSelect();
      showStatus(&plate);
    });
    m_list->setPlateDoubleTouchCallback([this](MonsterPlate& plate) { openStatusWindow(plate); });
    m_list->setDroppedOutsideCallback([this](MonsterList& list, MonsterPlate& plate, tovix2d::Vec2 point) {
      // The list gives up its plate only after the formation has accepted it; a drop that is
      // refused leaves the monster where it was.
      if (m_formation->addMonster(plate, point)) list.removeMonster(plate);
    });
    m_formation->clearSelect();
    showStatus(m_list->selectedMonsterPlate());

    // The way back, in the same order: the list must take the monster first, and only then does
    // the formation let go. If the result is empty or holds an empty value, nothing changes and no
    // sound plays.
    m_formation->setCallbackDropOut([this](MonsterPlate& plate, const tovix2d::Vec2& point) {
      const MONSTER_INFO* monster = plate.monsterPlateInfo().field;
      if (monster == nullptr) return;
      const MonsterList::DropResult taken = m_list->dropMonsterPlate(plate, point, std::nullopt, false);
      if (!taken || !*taken) return;
      Corvane::Menu::Se::playMonsterSet();
      m_formation->removeMonster(*monster);
    });
    m_formation->setCallbackDecide(
        [this](const Machine::Formation& formation, const AUTOCOUPLING_INFO& info) { confirm(formation, info); });
    m_formation->setCallbackCancel([this] {
      // The list is rebuilt from a fresh offer, which brings back the monsters that had been
      // dragged out of it.
      m_formation->clearMonsters();
      m_list->setMonsterList(offered());
    });
    m_formation->setCallbackTouchBegan([this](MonsterPlate& plate) {
      m_list->clearSelection();
      showStatus(&plate);
      // Puts the farm list behind its siblings while a formation plate is touched, so the plate
      // can be dragged over it; the end of the touch restores the order.
      Tovix2dEx::child(*this, "node_farm_list").setLocalZOrder(-1);
    });
    m_formation->setCallbackTouchEnded(
        [this](MonsterPlate&) { Tovix2dEx::child(*this, "node_farm_list").setLocalZOrder(1); });
    m_formation->setCallbackDoubleTouch([this](MonsterPlate& plate) { openStatusWindow(plate); });
  }

  int32_t update() override {
    const int32_t result = WindowBase::update();
    // Once the window is leaving, the decision is switched off, so confirm cannot be reached from
    // it any more.
    if (result == Back || result == Close) m_formation->disableDecide();
    return result;
  }

  void setCallbackDecide(DecideCallback f) override { m_onDecided = std::move(f); }
  MonsterList& monsterList() override { return *m_list; }
  Menu::Formation& formation() override { return *m_formation; }

private:
  // A missing plate and a plate without a monster are treated alike: the panel is hidden and its
  // old content left as it is.
  void showStatus(MonsterPlate* plate) {
    const MONSTER_INFO* monster = plate != nullptr ? plate->monsterPlateInfo().field : nullptr;
    if (monster != nullptr) m_status->setMonsterInfo(*monster, false);
    m_status->setRootVisible(monster != nullptr);
  }

  void openStatusWindow(MonsterPlate& plate) {
    // Hidden plates are ignored before the monster is looked up, since the lookup treats an empty
    // field as an error.
    if (!plate.isVisible()) return;
    const MONSTER_INFO& monster = ::refOfThrow(plate.monsterPlateInfo().field, "plate.monsterPlateInfo().field",
                                               __FILE__, __LINE__, __func__);
    enable(false);
    tovix2d::RefPtr<Corvane::Menu::Window::TitleAndMonsterStatus> status =
        Corvane::Menu::Window::TitleAndMonsterStatus::create(
            static_cast<Corvane::Menu::TitleAndMonsterStatus::eStatusType>(0));
    status->setMonster(monster, boost::none);
    if (getMenuManager() != nullptr) getMenuManager()->push(status);
  }

  void openFilter(const MonsterList::Result& current) {
    enable(false);
    tovix2d::RefPtr<Corvane::Menu::MonsterSearchCondition::Root> filter =
        Corvane::Menu::MonsterSearchCondition::Root::create(current, false);
    // The filter returns two conditions, and both are handed to the list together.
    filter->setCallback([this](const MonsterList::Result (&pair)[2]) { m_list->setSearchCondition(pair[0], pair[1], true); });
    if (getMenuManager() != nullptr) getMenuManager()->push(filter);
  }

  void confirm(const Machine::Formation& formation, const AUTOCOUPLING_INFO& prepared) {
    // A breeding under way or waiting to be collected is never overwritten: its monsters are
    // already gone, and the new ones would be lost with it.
    if (Info::getAutoCouplingProgress() != 0) {
      Corvane::Menu::Se::playNG();
      return;
    }
    // Start writes into the record, and the prepared one is const, so a copy is used.
    AUTOCOUPLING_INFO info = prepared;
    Info::start(info);
    // The uids are collected before anything is deleted, because the formation holds pointers to
    // monster data that a deletion may change. With three monsters, three uids are read first and
    // then three deletions follow.
    std::vector<unsigned> uids;
    for (const MONSTER_INFO* m : formation) uids.push_back(m->uid);
    for (unsigned uid : uids) SynGame_DelMonsterAlsoFromPartyAndStandby(uid);
    // Runs after the deletions, so the owner can rely on the monsters being gone from the party
    // and standby as well.
    if (m_onDecided) m_onDecided(uids, info);
    setCloseProc();
  }

  // Held by reference and also passed to the formation, so the machine must outlive this window.
  const Machine& m_machine;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  tovix2d::RefPtr<Corvane::Menu::MonsterStatusMini::MainPage> m_status;
  tovix2d::RefPtr<MonsterList> m_list;
  tovix2d::RefPtr<Menu::Formation> m_formation;
  DecideCallback m_onDecided;
};

}  // namespace

tovix2d::RefPtr<Select> Select::create(const Machine& machine) {
  return Tovix2dEx::createNode<SelectImpl, Select>(machine);
}

}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
