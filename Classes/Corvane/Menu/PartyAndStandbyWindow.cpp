/*
 * Shows one of two lists of monster uids as a centred row of plates and switches between them by
 * tab or swipe. initializeCallback finds the nodes and records their designed positions, which the
 * later layout is computed from, so it must run before any list is set. setPartyAndStandby stores
 * both lists and shows the one of the open tab; selectTab does the same on a switch. Both go
 * through setMonster, which builds the plates anew each time.
 */
#include "Corvane/Menu/PartyAndStandbyWindow.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "Corvane/Menu/MonsterSlot.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameMonster.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/base/Touch.h"

namespace Corvane {
namespace Menu {
namespace {

constexpr int kAllBits = ~0;
constexpr int kPlates = 4;
// A touch has to end more than this far from its start in x, to either side, to switch the tab.
constexpr float kSwipe = 50.0f;
// How much lower the tab that is not open sits.
constexpr float kTabDrop = 15.0f;

// Node members are plain pointers: the node tree keeps those nodes alive. The listeners are held
// by reference because the destructor still has to reach them.
class PartyAndStandbyWindowImpl final : public PartyAndStandbyWindow {
  using Listener = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>;

public:
  PartyAndStandbyWindowImpl(InitializationParameter parameter, MonsterPlateAndSimpleStatus::eType type)
      : m_parameter(std::move(parameter)), m_type(type) {}

  ~PartyAndStandbyWindowImpl() override {
    // The listeners' callbacks hold a bare this, so they are taken out of the dispatcher before
    // the window goes.
    for (auto* l : {m_party_listener.get(), m_standby_listener.get(), m_win_listener.get()}) {
      if (l != nullptr) l->removeFromEventDispatcher();
    }
  }

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    for (int i = 0; i < kPlates; ++i) {
      char name[32];
      std::snprintf(name, sizeof(name), "node_monster_status%02d", i + 1);
      m_holder[i] = &Tovix2dEx::child(nodeTree(), name);
    }
    // Both values are read before setMonster moves any holder. Holders at 0, 100, 200 and 300 give
    // a spacing of 100 and a centre of 150.
    m_spacing = m_holder[1]->getPositionX() - m_holder[0]->getPositionX();
    m_centre = (m_holder[0]->getPositionX() + m_holder[3]->getPositionX()) * 0.5f;
    // The slot strip is optional: without this node m_slot stays null and setMonster skips it.
    if (tovix2d::Node* slotNode = findChild("node_member_slot")) {
      tovix2d::RefPtr<MonsterSlot> slot = MonsterSlot::create();
      slotNode->addChild(slot.get());
      if (dynamic_cast<tovix2d::Scene*>(slotNode) == nullptr) Tovix2dEx::adjustPosition(*slot);
      m_slot = slot.get();
    }
    m_party_tab = &Tovix2dEx::child(nodeTree(), "node_pnl_party");
    m_standby_tab = &Tovix2dEx::child(nodeTree(), "node_pnl_standby");
    // The designed heights must be stored before placeTabs first lowers a tab.
    m_party_y = m_party_tab->getPositionY();
    m_standby_y = m_standby_tab->getPositionY();
    placeTabs(m_tab);
    m_party_listener = tabListener(*m_party_tab, 0);
    m_standby_listener = tabListener(*m_standby_tab, 1);
    m_win_listener = Listener(Tovix2dEx::EventListenerTouchOneByOne::create(Tovix2dEx::child(nodeTree(), "node_win"), 0));
    m_win_listener->setUnique(false);
    m_win_listener->setCallbackEnded([this](tovix2d::Touch* t, tovix2d::Node*) {
      // The direction does not matter, since with two tabs either swipe leads to the other one.
      if (std::fabs(t->getLocation().x - t->getStartLocation().x) > kSwipe) selectTab(m_tab == 0 ? 1 : 0);
    });
    if (tovix2d::Node* window = findChild("node_window")) {
      m_empty = Tovix2dEx::findChild<tovix2d::Label>(*window, "lab_no_monster");
      if (m_empty != nullptr) {
        m_empty->setString(Ui::Utils::message(4, 26, 102));
        m_empty->setVisible(false);
      }
    }
  }

  void setPartyAndStandby(std::vector<uint32_t> party, std::vector<uint32_t> standby) override {
    m_party = std::move(party);
    m_standby = std::move(standby);
    setMonster(m_tab == 1 ? m_standby : m_party);
    if (m_tab == 0 && m_tab_cb) {
      // Called through a copy, because the callback may itself set a new callback and so destroy
      // the function that is running.
      const auto call = m_tab_cb;
      call(true);
    }
  }

  void setMonsterSelectCallback(std::function<void(unsigned)> f) override {
    m_select_cb = std::move(f);
    if (!m_select_cb) return;
    // Plates already built were paused for want of a callback; plates built later are left
    // unpaused by setMonster.
    eachPlate([](MonsterPlateAndSimpleStatus& p) { p.enablePause(false); });
  }

  void setTabChangedCallback(std::function<void(bool)> f) override { m_tab_cb = std::move(f); }
  // Read when a plate is built, so it has to be set before the lists to reach their plates.
  void setCompareItem(int32_t item) override { m_compare_item = item; }

  void setTouchEnable(bool on) override {
    eachPlate([on](MonsterPlateAndSimpleStatus& p) { p.setTouchEnabled(on); });
    for (auto* l : {m_party_listener.get(), m_standby_listener.get(), m_win_listener.get()}) {
      if (l != nullptr) l->setDisable(!on, kAllBits);
    }
  }

  int32_t currentTab() const override { return m_tab; }

private:
  Listener tabListener(tovix2d::Node& tab, int which) {
    Listener l(Tovix2dEx::EventListenerTouchOneByOne::create(tab, 0));
    l->setCallbackBegan([this, which](tovix2d::Touch*, tovix2d::Node*) { selectTab(which); });
    return l;
  }

  void placeTabs(int tab) {
    m_party_tab->setLocalZOrder(tab == 0 ? 1 : -1);
    // Heights come from the stored values and not from the current ones, so repeated calls do not
    // add up: a tab designed at 200 is at 200 when open and at 185 when not.
    m_party_tab->setPositionY(tab == 0 ? m_party_y : m_party_y - kTabDrop);
    m_standby_tab->setLocalZOrder(tab == 1 ? 1 : -1);
    m_standby_tab->setPositionY(tab == 1 ? m_standby_y : m_standby_y - kTabDrop);
  }

  void selectTab(int tab) {
    // Touching the open tab again gives no sound, no rebuild and no callback.
    if (tab == m_tab) return;
    Se::playPageFeed();
    placeTabs(tab);
    setMonster(tab == 1 ? m_standby : m_party);
    if (m_tab_cb) {
      const auto call = m_tab_cb;
      // The callback gets the new tab as its argument, while currentTab() still answers the old
      // one until it returns.
      call(tab == 0);
    }
    m_tab = tab;
  }

  void setMonster(const std::vector<uint32_t>& uids) {
    if (m_empty != nullptr) m_empty->setVisible(uids.empty());
    // The row is centred by its length: with a spacing of 100 and a centre of 150, two monsters
    // stand at 100 and 200, four start at 0. The size is made an int before 1 is taken off, so an
    // empty list does not wrap round.
    float x = m_centre - static_cast<float>(static_cast<int>(uids.size()) - 1) * m_spacing * 0.5f;
    for (int i = 0; i < kPlates; ++i) {
      tovix2d::Node& holder = *m_holder[i];
      // The old plates go even from holders that the new list does not fill.
      holder.removeAllChildren();
      if (i >= static_cast<int>(uids.size())) continue;
      const uint32_t uid = uids[static_cast<size_t>(i)];
      holder.setPositionX(x);
      x += m_spacing;
      // A uid without a kept record (a damaged or downloaded save) leaves its place empty.
      if (SynGame_GetMonsterInfo(uid) == nullptr) continue;
      tovix2d::RefPtr<MonsterPlateAndSimpleStatus> plate = MonsterPlateAndSimpleStatus::create(m_type);
      plate->setCompareItem(m_compare_item);
      plate->setMonsterInfo(uid);
      plate->setTapCallback([this](uint32_t tapped) {
        if (!m_select_cb) return;
        // A copy again, so that the callback may replace m_select_cb while it runs.
        const auto call = m_select_cb;
        call(tapped);
      });
      if (!m_select_cb) plate->enablePause(true);
      holder.addChild(plate.get());
      if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*plate);
    }
    if (m_slot != nullptr) {
      std::vector<const MONSTER_INFO*> members;
      // A uid without a record goes in as null, so the later members keep their places in the
      // strip.
      for (uint32_t uid : uids) members.push_back(SynGame_GetMonsterInfo(uid));
      m_slot->set(members);
    }
  }

  void eachPlate(const std::function<void(MonsterPlateAndSimpleStatus&)>& f) {
    for (tovix2d::Node* holder : m_holder) {
      // Holders are null until initializeCallback has run; until then there are no plates to
      // visit.
      if (holder == nullptr) continue;
      for (tovix2d::Node* c : holder->getChildren()) {
        if (auto* p = dynamic_cast<MonsterPlateAndSimpleStatus*>(c)) f(*p);
      }
    }
  }

  InitializationParameter m_parameter;
  MonsterPlateAndSimpleStatus::eType m_type;
  int32_t m_tab = 0;
  std::vector<uint32_t> m_party;
  std::vector<uint32_t> m_standby;
  MonsterSlot* m_slot = nullptr;
  Listener m_party_listener;
  Listener m_standby_listener;
  Listener m_win_listener;
  std::function<void(unsigned)> m_select_cb;
  std::function<void(bool)> m_tab_cb;
  tovix2d::Label* m_empty = nullptr;
  float m_party_y = 0;
  float m_standby_y = 0;
  float m_spacing = 0;
  float m_centre = 0;
  int32_t m_compare_item = 0;
  tovix2d::Node* m_holder[kPlates] = {};
  tovix2d::Node* m_party_tab = nullptr;
  tovix2d::Node* m_standby_tab = nullptr;
};

}  // namespace

tovix2d::RefPtr<PartyAndStandbyWindow> PartyAndStandbyWindow::create(MonsterPlateAndSimpleStatus::eType type) {
  return create("2D/scene/common/kz_win_party_standby_pnl.ccreator", type);
}

tovix2d::RefPtr<PartyAndStandbyWindow> PartyAndStandbyWindow::create(InitializationParameter parameter,
                                                                     MonsterPlateAndSimpleStatus::eType type) {
  return Tovix2dEx::createNode<PartyAndStandbyWindowImpl, PartyAndStandbyWindow>(std::move(parameter), type);
}

}  // namespace Menu
}  // namespace Corvane
