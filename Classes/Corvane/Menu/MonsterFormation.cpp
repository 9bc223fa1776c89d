/*
 * Couples a formation window with a list of kept monsters so that plates can be dragged between
 * them, and shows the last selected monster in a shared status panel. A drop is first offered to
 * the receiving widget, whose answer tells what comes back; the giving widget is then changed to
 * match, so that a monster does not end up in both. Sleeping monsters that enter the formation are
 * woken and remembered for restoreSleep. The updater at the end wraps the owner's update and asks
 * before a changed formation is left.
 */
#include "Corvane/Menu/MonsterFormation.h"

#include <utility>

#include "Base/Exception.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterSearchCondition/Root.h"
#include "Corvane/Menu/MonsterStatusMini/MainPage.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace {

void notice(uint16_t number) {
  tovix2d::RefPtr<Window::NoticeWindow> box =
      Window::NoticeWindow::createAndAddToFront2DLayer(Window::NoticeWindow::Standard, {Window::NoticeWindow::Decision},
                                                       true, true);
  box->setText(Ui::Utils::message(4, 17, number));
}

// Turns off the menu that is on top now. It has to run before the new menu is pushed, since
// afterwards the top would be the new one.
void disableTop(Manager& manager) {
  if (Base* top = manager.getMenu(manager.getMenuCount() - 1)) top->enable(false);
}

// An empty plate has no record and counts as not custom.
bool isCustom(const MonsterPlateInfo& info) {
  return info.field != nullptr && EnmyKind_CheckCustomMonster(info.field->kind);
}

class MonsterFormationImpl final : public MonsterFormation {
public:
  MonsterFormationImpl(std::vector<const MONSTER_INFO*> list, std::vector<MonsterPlateInfo> party,
                       std::vector<MonsterPlateInfo> standby, ManagerGetter getManager, bool withStandby,
                       bool showAssignMark)
      : m_list(std::move(list)),
        m_party(std::move(party)),
        m_standby(std::move(standby)),
        m_getManager(std::move(getManager)),
        m_withStandby(withStandby),
        m_showAssignMark(showAssignMark) {}

  // Every kept monster outside party and standby is restored once the formation goes.
  ~MonsterFormationImpl() override { SynGame_RecoverMonsterKeep(); }

  InitializationParameter initializationParameter() override {
    return "2D/scene/farm/kz_menu_farm_formation.ccreator";
  }

  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    Tovix2dEx::child(tree, "node_win_favorite").setVisible(false);
    // The getter is asked at the time of use, and an unset one gives null instead of throwing
    // std::bad_function_call.
    m_status = MonsterStatusMini::MainPage::create(Tovix2dEx::child(tree, "node_status_mini"), [this]() -> Manager* {
      return m_getManager ? m_getManager() : nullptr;
    });
    m_window = Formation::Window::create(m_party, m_standby, m_withStandby, m_showAssignMark);
    m_window->setDoubleTouchCallback([this](MonsterPlate& plate) { openStatus(plate); });
    m_window->setDropOutsideCallback(
        [this](Formation::Window&, MonsterPlate& plate, tovix2d::Vec2 at, int room) { dropFromWindow(plate, at, room); });
    // The window's and the list's trees are centred on their origins: each goes to its slot's middle.
    Tovix2dEx::child(tree, "node_window_formation").addChild(m_window.get());
    Tovix2dEx::adjustPosition(*m_window);
    m_monsterList = MonsterList::create(m_list);
    m_monsterList->setSearchButtonCallback([this](const MonsterSearchCondition::Result& r) { openFilter(r); });
    m_monsterList->setVisiblePartyStandbyIcon(m_showAssignMark);
    m_monsterList->setPlateDoubleTouchCallback([this](MonsterPlate& plate) { openStatus(plate); });
    m_monsterList->updateHibernateIcon();
    Tovix2dEx::child(tree, "node_farm_list").addChild(m_monsterList.get());
    Tovix2dEx::adjustPosition(*m_monsterList);
    m_monsterList->setDroppedOutsideCallback(
        [this](MonsterList&, MonsterPlate& plate, tovix2d::Vec2 at) { dropFromList(plate, at); });
    // The list starts with its first monster selected, so the status has something to show before
    // the first update.
    if (MonsterPlate* selected = m_monsterList->selectedMonsterPlate()) {
      if (const MONSTER_INFO* m = selected->monsterPlateInfo().field) m_status->setMonsterInfo(*m, false);
    }
    Tovix2dEx::child(tree, "node_root", "node_win").setVisible(false);
    tovix2d::Node& random = Tovix2dEx::child(tree, "node_btn_random");
    random.setVisible(false);
    m_random = Button::Basic::create();
    // The tap reads m_randomCallback when it happens: the button is set up here, while
    // showRandomButton supplies the function and makes the button visible later.
    m_random->setup(&random, 0, [this](const Button::CallbackInfo&) {
      if (m_randomCallback) m_randomCallback();
    });
    m_listShownUid = 0;
    m_windowShownUid = 0;
  }

  // Keeps one selection across the two widgets. A plate is new when its uid differs from the one
  // last shown for its widget. Say the list shows uid 5 and window plate 8 is tapped: the list
  // branch finds 5 unchanged, the window branch shows 8, clears the list's selection and resets
  // m_listShownUid to 0. A later tap on 5 then counts as new again. If both are new in one frame,
  // the list wins.
  void updateCallback(float) override {
    MonsterPlate* listPlate = m_monsterList->selectedMonsterPlate();
    const std::optional<MonsterPlateInfo> windowPlate = m_window->selectedMonsterPlateInfo();
    if (listPlate != nullptr && listPlate->uid() != m_listShownUid && listPlate->monsterPlateInfo().field != nullptr) {
      m_status->setMonsterInfo(*listPlate->monsterPlateInfo().field, false);
      m_listShownUid = listPlate->uid();
      // The slot of the widget selected last gets the higher order, so its plate is drawn over the
      // other slot while it is dragged across.
      m_monsterList->getParent()->setLocalZOrder(1);
      m_window->getParent()->setLocalZOrder(0);
      m_window->clearSelect();
      m_windowShownUid = 0;
    } else if (windowPlate && windowPlate->field != nullptr && windowPlate->field->uid != m_windowShownUid) {
      m_window->getParent()->setLocalZOrder(1);
      m_monsterList->getParent()->setLocalZOrder(0);
      m_monsterList->clearSelection();
      m_listShownUid = 0;
      m_status->setMonsterInfo(*windowPlate->field, false);
      m_windowShownUid = windowPlate->field->uid;
    }
    // Both selections were read at the start of the frame, so the status is hidden only when
    // neither widget had one then.
    if (listPlate == nullptr && !windowPlate) m_status->setRootVisible(false);
    // Each widget learns what the other is dragging, which lets the list highlight the plate under
    // a monster coming from the window.
    m_monsterList->setDraggingMonsterPlate(m_window->getDraggingPlate().first);
    m_window->setExternalDragPlate(m_monsterList->selectedMonsterPlate());
  }

  Formation::Window& formationWindow() override { return *m_window; }
  MonsterList& monsterList() override { return *m_monsterList; }

  void showRandomButton(std::function<void()> f) override {
    Tovix2dEx::child(nodeTree(), "node_root", "node_win").setVisible(true);
    Tovix2dEx::child(nodeTree(), "node_btn_random").setVisible(true);
    m_randomCallback = std::move(f);
  }

  // The list and the window take the opposite sense, paused or locked, hence the negation.
  void enable(bool on) override {
    m_monsterList->enablePause(!on);
    m_window->lockTouch(!on);
    m_status->setTouchEnabled(on);
  }

  // Puts the monsters woken by this formation back to sleep in the save, then redraws the icons;
  // those awake before are not in m_woken and stay awake.
  void restoreSleep() override {
    for (uint32_t uid : m_woken) SynGame_SetMonsterSleepFlg(uid, 1);
    m_monsterList->updateHibernateIcon();
  }

  MonsterStatusMini::MainPage& statusPage() override { return *m_status; }
  const std::vector<uint32_t>& wokenUids() const override { return m_woken; }

private:
  // The drops between the two widgets, as their callbacks run them.
  void dropFromWindow(MonsterPlate& plate, const tovix2d::Vec2& at, int room) {
    const MONSTER_INFO* dragged = plate.monsterPlateInfo().field;
    // The formation may hold one custom monster. If it has one and the dragged plate is not it, a
    // swap could bring in a second, so the list is asked first without changing its monsters. If
    // the custom monster itself is dragged, a swap cannot add to the number and the question is
    // skipped.
    if (holdsCustom() && (dragged == nullptr || SynGame_GetCustomMonsterKindToNo(dragged->kind) == -1)) {
      MonsterList::DropResult query = m_monsterList->dropMonsterPlate(plate, at, room, true);
      if (query && *query && isCustom(**query)) {
        notice(12);
        return;
      }
    }
    // From here the list has already made the exchange, so the window has to follow in the
    // branches below.
    MonsterList::DropResult answer = m_monsterList->dropMonsterPlate(plate, at, room, false);
    if (!answer) return;
    if (!*answer) {
      notice(17);
      Se::playOpenWindow();
      return;
    }
    const MonsterPlateInfo& info = **answer;
    // For an unknown icon the list hands back the covered plate's info without exchanging
    // anything, so the window stays as it is too.
    if (info.field != nullptr && isUnknownIcon(info.field)) {
      notice(9);
    } else if (info.field != nullptr) {
      wake({info});
      m_window->replacePlateInfo(plate, info);
      Se::playMonsterSet();
    } else {
      m_window->removePlate(plate);
      Se::playMonsterSet();
    }
  }

  // The reverse way: the window answers with the monsters it gives up. An empty vector means the
  // dragged monster took a place without pushing one out, so it just leaves the list; otherwise
  // those monsters take its place there. A null answer is a refusal and leaves the list alone.
  void dropFromList(MonsterPlate& plate, const tovix2d::Vec2& at) {
    const MonsterPlateInfo dragged = plate.monsterPlateInfo();
    // A second custom monster is refused unless the window reports that the present one is being
    // pushed out by this drop.
    if (holdsCustom() && isCustom(dragged) && !m_window->isCustomMonsterPushedOut()) {
      notice(12);
      return;
    }
    auto answer = m_window->dropExternalPlate(plate, at);
    if (!answer) return;
    if (dragged.field != nullptr && isUnknownIcon(dragged.field)) {
      notice(9);
    } else if (*answer) {
      wake({dragged});
      if ((*answer)->empty()) {
        m_monsterList->removeMonster(plate);
      } else {
        m_monsterList->exchangeByDragAndDrop(plate, **answer);
      }
      Se::playMonsterSet();
    } else {
      notice(18);
      Se::playOpenWindow();
    }
  }

  // The standby counts only when the formation was made with one.
  bool holdsCustom() const {
    for (const MonsterPlateInfo& info : m_window->party()) {
      if (isCustom(info)) return true;
    }
    if (!m_withStandby) return false;
    for (const MonsterPlateInfo& info : m_window->standby()) {
      if (isCustom(info)) return true;
    }
    return false;
  }

  // The sleep flag is taken from the save's record for the uid, not from the plate. A monster that
  // is not in the save or is already awake is skipped, so m_woken holds just those whose flag was
  // changed here.
  void wake(const std::vector<MonsterPlateInfo>& infos) {
    for (const MonsterPlateInfo& info : infos) {
      if (info.field == nullptr) continue;
      const MONSTER_INFO* saved = SynGame_GetMonsterInfo(info.field->uid);
      if (saved == nullptr || saved->sleep_flg == 0) continue;
      m_woken.push_back(saved->uid);
      SynGame_SetMonsterSleepFlg(saved->uid, 0);
      m_status->hideHibernationMark();
    }
    m_monsterList->updateHibernateIcon();
  }

  void openStatus(MonsterPlate& plate) {
    if (!m_getManager) return;
    const MONSTER_INFO* info = plate.monsterPlateInfo().field;
    // An unknown monster has no status to open; the refusal sound answers the double touch.
    if (info != nullptr && isUnknownIcon(info)) {
      Se::playNG();
      return;
    }
    Manager* manager = m_getManager();
    if (manager == nullptr) return;
    if (info == nullptr) {
      ::Vop::Detail::throwCondition("plate.monsterPlateInfo().field", {}, "Classes/Corvane/Menu/MonsterFormation",
                                    __LINE__, "openStatus");
    }
    disableTop(*manager);
    tovix2d::RefPtr<Window::TitleAndMonsterStatus> status =
        Window::TitleAndMonsterStatus::create(Menu::TitleAndMonsterStatus::Field);
    status->setMonster(*info, boost::none);
    status->m_openEffect = 3;
    status->m_closeEffect = 3;
    status->m_forceBackButton = true;
    manager->push(status);
  }

  void openFilter(const MonsterSearchCondition::Result& current) {
    Manager* manager = m_getManager ? m_getManager() : nullptr;
    if (manager == nullptr) return;
    disableTop(*manager);
    tovix2d::RefPtr<MonsterSearchCondition::Root> filter = MonsterSearchCondition::Root::create(current, false);
    // Both conditions go to the list, which returns to its first page because the number of
    // matches may have changed.
    filter->setCallback([this](const MonsterSearchCondition::Result (&pair)[2]) {
      m_monsterList->setSearchCondition(pair[0], pair[1], true);
    });
    filter->m_openEffect = 3;
    filter->m_closeEffect = 3;
    filter->m_forceBackButton = true;
    manager->push(filter);
  }

  std::vector<const MONSTER_INFO*> m_list;
  std::vector<MonsterPlateInfo> m_party;
  std::vector<MonsterPlateInfo> m_standby;
  ManagerGetter m_getManager;
  bool m_withStandby;
  bool m_showAssignMark;
  tovix2d::RefPtr<MonsterStatusMini::MainPage> m_status;
  tovix2d::RefPtr<MonsterList> m_monsterList;
  tovix2d::RefPtr<Formation::Window> m_window;
  std::shared_ptr<Button::Basic> m_random;
  std::function<void()> m_randomCallback;
  // The uid last shown from each widget; 0 makes the next selected plate count as new.
  uint32_t m_listShownUid = 0;
  uint32_t m_windowShownUid = 0;
  // Monsters whose sleep flag was cleared by wake, in the order they were woken.
  std::vector<uint32_t> m_woken;
};

}  // namespace

tovix2d::RefPtr<MonsterFormation> MonsterFormation::create(std::vector<const MONSTER_INFO*> list,
                                                           std::vector<MonsterPlateInfo> party,
                                                           std::vector<MonsterPlateInfo> standby,
                                                           ManagerGetter getManager, bool withStandby,
                                                           bool showAssignMark) {
  return Tovix2dEx::createNode<MonsterFormationImpl, MonsterFormation>(
      std::move(list), std::move(party), std::move(standby), std::move(getManager), withStandby, showAssignMark);
}

MonsterFormationUpdater::MonsterFormationUpdater(WindowBase& base, Formation::Window& window,
                                                 MonsterFormation* formation)
    : m_base(base), m_window(&window), m_formation(formation) {}

std::unique_ptr<MonsterFormationUpdater> MonsterFormationUpdater::create(WindowBase& base, Formation::Window& window,
                                                                         MonsterFormation& formation) {
  // The constructor is private, so std::make_unique could not reach it.
  return std::unique_ptr<MonsterFormationUpdater>(new MonsterFormationUpdater(base, window, &formation));
}

std::unique_ptr<MonsterFormationUpdater> MonsterFormationUpdater::create(WindowBase& base, Formation::Window& window) {
  return std::unique_ptr<MonsterFormationUpdater>(new MonsterFormationUpdater(base, window, nullptr));
}

// Passes the base result on unless it would leave a screen with unsaved changes. Then the back or
// close is withdrawn, the owner is disabled and the question is shown. Yes requests the back again
// and sets m_decided, so the next call lets it through; No only enables the owner again.
int32_t MonsterFormationUpdater::update() {
  // The qualified name calls WindowBase's own update, not an override in the owner, which would
  // recurse if that override calls this method.
  const int32_t proc = m_base.WindowBase::update();
  if ((proc != Base::Back && proc != Base::Close) || m_decided || !m_window->isChanged()) return proc;
  m_base.resetBackClose();
  m_base.enable(false);
  tovix2d::RefPtr<Window::NoticeWindow> box = Window::NoticeWindow::createAndAddToFront2DLayer(
      Window::NoticeWindow::Standard, {Window::NoticeWindow::Yes, Window::NoticeWindow::No}, true, true);
  box->setText(Ui::Utils::message(4, 17, 19));
  // The callback keeps a plain pointer to the updater, which therefore has to live until the
  // question is answered.
  box->setCallback([this](Window::NoticeWindow&, Window::NoticeWindow::eButton button) {
    if (button == Window::NoticeWindow::Yes) {
      m_base.setBackProc();
      m_decided = true;
      // Null when the updater was made for a window alone; there is then no sleep to restore.
      if (m_formation) m_formation->restoreSleep();
    } else {
      m_base.enable(true);
    }
  });
  return 0;
}

void addFormationTo(tovix2d::Node& holder, MonsterFormation& formation) {
  holder.addChild(&formation);
  Tovix2dEx::adjustPosition(formation);
}

}  // namespace Menu
}  // namespace Corvane
