/*
 * Shows the children that were found and looks up the parent pairs for a chosen one. A tap on a
 * plate remembers the child and opens the detail panel, whose button starts the pair search in the
 * background behind a wait window. When it finishes, the pairs are handed to a new Combi screen.
 * Those pairs point into the search object owned here, so a new search or the end of this screen
 * makes them invalid.
 */
#include "Corvane/Coupling/Menu/Coupling/Search/Result.h"

#include <memory>

#include "Corvane/Coupling/Menu/Coupling/ChildDetail.h"
#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"
#include "Corvane/Coupling/Menu/Coupling/Search/BackgroundSearch.h"
#include "Corvane/Coupling/Menu/Coupling/Search/Combi.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingParent.h"
#include "Corvane/Coupling/Menu/Coupling/Search/WaitWindow.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

namespace {

using Corvane::Menu::MonsterList;
using Corvane::Menu::MonsterPlate;

// Counted in calls of update(), not in time.
constexpr int kTouchLockFrames = 10;

class ResultImpl final : public Result {
public:
  // m_background takes a reference to the cancel flag inside m_search, so m_search must be built
  // first and destroyed last; the member order ensures both. Only the pointers in children are
  // copied, so the monsters must outlive this screen.
  ResultImpl(std::vector<const MONSTER_INFO*>& children, CouplingData& data)
      : m_data(data), m_search(std::make_unique<List::CouplingParent>()), m_children(children),
        m_background(m_search->cancelFlag()) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/mix/kz_menu_mix_combination_result.ccreator";
  }

  tovix2d::Node& getNodeWinModals() override { return VOP_REF_OF_THROW(Tovix2dEx::findChild(*this, "win_modals")); }
  tovix2d::Node& getNodePlateBlack() override {
    return VOP_REF_OF_THROW(Tovix2dEx::findChild(*this, "spr_plt_black"));
  }
  std::string getHeaderText() const override { return Ui::Utils::message(4, 13, 190); }

  void setup() override {
    setupCloseButton(true, false);
    m_header = Corvane::Menu::Header::create();
    Tovix2dEx::child(*this, "prefab_header").addChild(m_header.get());
    m_header->setTitleName(getHeaderText());

    tovix2d::Node& holder = Tovix2dEx::child(*this, "prefab_win_farm_list");
    m_list = MonsterList::create(m_children);
    m_list->setConfig(MonsterList::Config(false, false, false, false, true));
    m_list->setFarmText(Ui::Utils::message(18, 0, 99));
    m_list->setNoMonsterText("");
    // Rank, then library number, then plus value, highest first; the order cannot be changed.
    m_list->setSortOrderList({2, 7, 10});
    holder.addChild(m_list.get());
    VOP_REF_OF_THROW(Tovix2dEx::findChild(*this, "node_btn_sort01")).setVisible(false);
    // An empty list is allowed: the screen opens with this label.
    Tovix2dEx::child(*this, "lab_no_hit").setVisible(m_children.empty());
    m_list->setPlateButtonCallback([this](MonsterPlate& plate) {
      onTapPlate(plate.monsterPlateInfo().field, plate.isVisible());
    });

    m_detail = ChildDetail::create();
    Tovix2dEx::child(*this, "node_plt_child_detail").addChild(m_detail.get());
    // The button does nothing while the window is disabled, for example once openCombi() has run.
    m_detail->setDecideCallback([this] {
      if (isEnable()) searchStart();
    });
    m_detail->setCloseCallback([this] { onDetailClose(); });
    m_detailLayer = Corvane::Menu::Utils::createInvalidateTouchLayerBlack();

    m_wait = std::make_unique<WaitWindow>(getNodeWinModals(), getNodePlateBlack(), [this] { onCancelButton(); });
  }

  // Undoes the enable(false) of openCombi() and closes the detail panel, so the player is back at
  // the plain list.
  void returnSetup() override {
    enable(true);
    m_wait->show(false);
    m_touchLock = kTouchLockFrames;
    hideDetail();
  }

  int32_t update() override {
    bool lost = false;
    const int32_t r = m_background.update(WindowBase::update(), &lost);
    // Set to 10, the lock reaches 0 on the tenth update, and only then does onTapPlate accept a
    // tap.
    if (m_touchLock > 0) --m_touchLock;
    // Takes the wait window down when the task is reported lost, so the screen does not stay
    // covered.
    if (lost) m_wait->show(false);
    return r;
  }

  void enable(bool on) override {
    WindowBase::enable(on);
    // Both are null until setup() has made them.
    if (m_list) m_list->enablePause(!on);
    if (m_detail) m_detail->setButtonEnable(on);
  }

  void onTapPlate(const MONSTER_INFO* child, bool plateVisible) override {
    if (!plateVisible || m_touchLock != 0 || child == nullptr) return;
    // Remembered for searchStart(), which takes the wanted kind from it.
    m_chosen = child;
    openMonsterStatus(child);
  }

  void openMonsterStatus(const MONSTER_INFO* child) override {
    if (child == nullptr) return;
    m_detail->setMonster(*child, true);
    // The layer may still be attached from an earlier call, and a node can have only one parent.
    if (m_detailLayer->getParent() == nullptr) Tovix2dEx::child(*this, "node_black_board").addChild(m_detailLayer.get());
  }

  void searchStart() override {
    // A second task would write the same m_pairs and use the same m_search as the running one.
    if (m_chosen == nullptr || m_background.isRunning()) return;
    m_wait->show(true);
    // Copied so that the worker does not read m_chosen, which a tap may change.
    const short kind = m_chosen->kind;
    const bool queued = m_background.start([this, kind] { m_pairs = m_search->makeListParent(kind); },
                                           [this] { openCombi(); });
    // No task was accepted, so no finish callback will come to remove the wait window.
    if (!queued) m_wait->show(false);
  }

  // Asks the task to stop and frees the screen at once, without waiting for it; the search polls
  // the cancel flag between pairs.
  void onCancelButton() override {
    m_background.cancel();
    m_wait->show(false);
    m_touchLock = kTouchLockFrames;
    hideDetail();
  }

  void onDetailClose() override {
    m_touchLock = kTouchLockFrames;
    hideDetail();
  }

  MonsterList* getMonsterList() const override { return m_list.get(); }
  ChildDetail* getChildDetail() const override { return m_detail.get(); }
  const MONSTER_INFO* chosenChild() const override { return m_chosen; }
  const std::vector<const List::stFamily*>& pairs() const override { return m_pairs; }
  int touchLock() const override { return m_touchLock; }
  bool isSearching() const override { return m_background.isRunning(); }

private:
  // The layer is only detached: m_detailLayer keeps it for the next opening. m_chosen is left as
  // it was.
  void hideDetail() {
    m_detail->close();
    m_detailLayer->removeFromParent();
  }

  // Runs after a finished search, so m_chosen is set. The pair list may be empty and is passed on
  // all the same.
  void openCombi() {
    enable(false);
    tovix2d::RefPtr<Combi> next = Combi::create(m_pairs, m_data, m_chosen->kind);
    next->m_openEffect = 1;
    next->m_closeEffect = 1;
    next->m_ownTouchBlock = true;
    next->m_forceBackButton = true;
    if (getMenuManager() != nullptr) getMenuManager()->push(next);
  }

  CouplingData& m_data;
  // Owns the pair records and proxies that m_pairs points to.
  std::unique_ptr<List::CouplingParent> m_search;
  std::vector<const MONSTER_INFO*> m_children;
  std::vector<const List::stFamily*> m_pairs;
  const MONSTER_INFO* m_chosen = nullptr;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  tovix2d::RefPtr<MonsterList> m_list;
  tovix2d::RefPtr<ChildDetail> m_detail;
  tovix2d::RefPtr<tovix2d::Node> m_detailLayer;
  std::unique_ptr<WaitWindow> m_wait;
  int m_touchLock = 0;
  // Last: its task writes m_pairs and reads m_search.
  BackgroundSearch m_background;
};

}  // namespace

tovix2d::RefPtr<Result> Result::create(std::vector<const MONSTER_INFO*>& children, CouplingData& data) {
  return Tovix2dEx::createNode<ResultImpl, Result>(children, data);
}

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
