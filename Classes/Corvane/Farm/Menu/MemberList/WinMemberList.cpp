/*
 * Shows the kept monsters as plates, the status of the selected one and four actions on it.
 * Selecting a plate refreshes the status and the action rows; deciding a row passes the monster's
 * uid to the matching action. Sleep and release go through question boxes whose callbacks run
 * later, so these look the monster up again by uid and first check that the panel still exists.
 * Changes go straight to the save data, after which the view is refreshed or, for a release, the
 * plate list is built anew.
 */
#include "Corvane/Farm/Menu/MemberList/WinMemberList.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "Corvane/Farm/Menu/MemberList.h"
#include "Corvane/Field/Menu/Skill/Allocation.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Input/NameEditMonster.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/MonsterSearchCondition/Root.h"
#include "Corvane/Menu/MonsterStatusMini/MainPage.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/System/SharedFunctions.h"
#include "App/StaticInstance.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace {

using Window::NoticeWindow;

// The values are row indices in the submenu: they index kTitles and select the action in decide,
// so the three must stay in step.
enum Row : uint32_t { SkillPoint = 0, Rename = 1, Sleep = 2, Goodbye = 3, RowNum = 4 };

std::string text(uint16_t number) { return Ui::Utils::message(4, 21, number); }

// The first 26 bytes of the name go to the front of the macro buffer, as every box here shows.
void setNameMacro(const MONSTER_INFO& monster) { SetMcrMesBuf(monster.name, 26, 0); }

// Takes the part of rank_family above its low four bits, so 0x35 gives 3. goSleep adds it to a
// base message number; an unknown kind counts as 0.
int monsterType(const MONSTER_INFO& monster) {
  const ENMYKINDTBL_STRC* kind = EnmyKind_GetEnmyKindInfo(monster.kind);
  return kind == nullptr ? 0 : kind->rank_family >> 4;
}

// Called before another menu is pushed, so that the one below stops reacting to input.
void disableTop(Manager& manager) {
  if (Base* top = manager.getMenu(manager.getMenuCount() - 1)) top->enable(false);
}

class WinMemberListImpl final : public WinMemberList {
public:
  WinMemberListImpl(eMEMBERLISTMODE mode, ManagerGetter getter) : m_mode(mode), m_getManager(std::move(getter)) {}

  // The black layer may hang on the front 2D layer, outside this panel's tree, and would stay
  // there if it were not removed here.
  ~WinMemberListImpl() override {
    if (m_layer) m_layer->removeFromParent();
  }

  InitializationParameter initializationParameter() override {
    return "2D/scene/farm/kz_menu_farm_formation.ccreator";
  }

  // The list, the status page and the submenu must all exist before the closing refreshSelection,
  // which uses all three.
  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    // The formation scene brings parts this panel has no use for; they are hidden.
    Tovix2dEx::child(tree, "node_win_favorite").setVisible(false);
    Tovix2dEx::child(tree, "node_btn_random").setVisible(false);
    initMonsterList();
    m_status = MonsterStatusMini::MainPage::create(Tovix2dEx::child(tree, "node_status_mini"),
                                                   [this]() -> Manager* { return manager(); });
    initSubMenu();
    m_layer = Utils::createInvalidateTouchLayerBlack();
    if (System::SceneRenderTree* renderTree = StaticInstance::mSceneRenderTree.get()) {
      renderTree->attach(System::SceneRenderTree::eLAYER_FRONT_2D, m_layer.get());
    } else {
      addChild(m_layer.get());
    }
    m_layer->setVisible(false);
    refreshSelection(true);
  }

  // Compares the selected monster's sleep flag with the one last shown and rewrites the row title
  // only on a difference. This covers both a flag that changed and a newly selected monster, so
  // refreshSelection need not touch the title.
  void updateCallback(float) override {
    const MONSTER_INFO* monster = selectedMonster();
    if (monster == nullptr || monster->sleep_flg == m_shownSleep) return;
    m_shownSleep = monster->sleep_flg;
    if (m_sleepRow) m_sleepRow->setTitle(text(m_shownSleep != 0 ? 10 : 9));
  }

  // The action rows need a selected monster as well as an enabled panel; with no plate selected
  // they stay off even when on is true.
  void enable(bool on) override {
    m_monsterList->enablePause(!on);
    const bool selected = m_monsterList->selectedMonsterPlate() != nullptr;
    m_subMenu->setEnableItemAll(on && selected, selected);
    m_status->setTouchEnabled(on);
  }

  // With nothing selected the status is hidden and the actions are disabled. Choosing a plate
  // passes force as false, while changes to the save data and returning to the menu pass true.
  void refreshSelection(bool force) override {
    const MONSTER_INFO* monster = selectedMonster();
    if (monster == nullptr) {
      m_status->setRootVisible(false);
      m_subMenu->setEnableItemAll(false, false);
      return;
    }
    m_status->setMonsterInfo(*monster, force);
    m_status->setRootVisible(true);
    m_subMenu->setEnableItemAll(true, false);
    // The sleep flag may have changed since the icons were last drawn.
    m_monsterList->updateHibernateIcon();
  }

  MonsterList& monsterList() override { return *m_monsterList; }
  MonsterStatusMini::MainPage& statusPage() override { return *m_status; }
  List::Basic& subMenu() override { return *m_subMenu; }
  tovix2d::Node& touchBlockLayer() override { return *m_layer; }
  std::string sleepRowTitle() const override {
    return m_sleepRow && m_sleepRow->getTitleLabel() != nullptr ? m_sleepRow->getTitleLabel()->getString() : "";
  }

private:
  Manager* manager() const { return m_getManager ? m_getManager() : nullptr; }
  // The boxes lie on the front layer and may outlive the panel: their callbacks check this.
  std::weak_ptr<int> alive() const { return m_alive; }

  // Returns the save record found through the plate's uid, not the pointer stored in the plate.
  // Null when no plate is selected, when the plate has no monster, or when the uid is no longer
  // found.
  const MONSTER_INFO* selectedMonster() const {
    MonsterPlate* plate = m_monsterList->selectedMonsterPlate();
    if (plate == nullptr || plate->monsterPlateInfo().field == nullptr) return nullptr;
    return SynGame_GetMonsterInfo(plate->uid());
  }

  // Runs at start and again after every release, so whatever the list needs, callbacks included,
  // has to be set here or the rebuilt list would lack it.
  void initMonsterList() {
    m_monsterList = MonsterList::create(makeMonsterInfosByKeepSaveDataAll());
    m_monsterList->setVisiblePartyStandbyIcon(true);
    m_monsterList->forEachMonsterPlate([](MonsterPlate& plate, int, int) {
      plate.enableDrag(false);
      plate.enableTapAnimation(false);
      return false;
    });
    m_monsterList->setSearchButtonCallback([this](const MonsterSearchCondition::Result& current) {
      Manager* m = manager();
      if (m == nullptr) return;
      disableTop(*m);
      tovix2d::RefPtr<MonsterSearchCondition::Root> filter = MonsterSearchCondition::Root::create(current, false);
      // The filter screen hands back two conditions, and both are passed on to the list.
      filter->setCallback([this](const MonsterSearchCondition::Result (&pair)[2]) {
        m_monsterList->setSearchCondition(pair[0], pair[1], true);
      });
      filter->m_openEffect = 3;
      filter->m_closeEffect = 3;
      filter->m_forceBackButton = true;
      m->push(filter);
    });
    m_monsterList->setPlateSelectCallback([this](MonsterPlate&) { refreshSelection(false); });
    m_monsterList->setPlateDoubleTouchCallback([this](MonsterPlate& plate) { openStatus(plate); });
    Tovix2dEx::child(nodeTree(), "node_farm_list").addChild(m_monsterList.get());
  }

  void initSubMenu() {
    List::Basic::Config config;
    config.itemNum = RowNum;
    config.columnNum = 1;
    config.rowNum = RowNum;
    config.createItem = [] { return std::shared_ptr<List::Item::Basic>(Choice::Item::Basic::create()); };
    m_subMenu = Choice::Main::create(config);
    m_subMenu->setup([this](const List::ItemCallbackInfo& info) { setupRow(info); }, nullptr);
    m_subMenu->setCallbackOnDecideSingle([this](const List::DecideSingleCallbackInfo& info) { decide(info.index); });
    tovix2d::Node& slot = Tovix2dEx::child(nodeTree(), "node_win_4line");
    slot.addChild(m_subMenu->getRootNode());
  }

  void setupRow(const List::ItemCallbackInfo& info) {
    auto item = std::dynamic_pointer_cast<Choice::Item::Basic>(info.item);
    if (!item) return;
    // Title messages in Row order. Sleep takes 9 and Goodbye 8, so the numbers do not simply rise;
    // 9 is the awake title and becomes 10 for a sleeping monster.
    static const uint16_t kTitles[RowNum] = {6, 7, 9, 8};
    if (info.index >= RowNum) return;
    item->setTitle(text(kTitles[info.index]));
    item->setVisibleStarIcon(false);
    if (info.index != Sleep) return;
    // Kept so that updateCallback can change the title later without going through the submenu.
    m_sleepRow = item;
    const MONSTER_INFO* monster = m_monsterList ? selectedMonster() : nullptr;
    if (monster != nullptr && monster->sleep_flg != 0) {
      item->setTitle(text(10));
      // Must agree with the title just set, or updateCallback would not notice when an awake
      // monster is selected next.
      m_shownSleep = 1;
    }
  }

  void openStatus(MonsterPlate& plate) {
    const MONSTER_INFO* info = plate.monsterPlateInfo().field;
    if (info == nullptr) return;
    // A monster with the unknown icon has its status refused with the NG sound.
    if (isUnknownIcon(info)) {
      Se::playNG();
      return;
    }
    Manager* m = manager();
    if (m == nullptr) return;
    disableTop(*m);
    tovix2d::RefPtr<Window::TitleAndMonsterStatus> status =
        Window::TitleAndMonsterStatus::create(Menu::TitleAndMonsterStatus::Field);
    status->setMonster(*info, boost::none);
    status->m_openEffect = 3;
    status->m_closeEffect = 3;
    status->m_forceBackButton = true;
    m->push(status);
  }

  void decide(uint32_t row) {
    const MONSTER_INFO* monster = selectedMonster();
    if (monster == nullptr) return;
    // Only the uid is handed on. The actions finish in later callbacks, by which time the record
    // may be gone, so they look it up again.
    const unsigned uid = monster->uid;
    switch (row) {
      case SkillPoint:
        if (Manager* m = manager()) m->push(Field::Menu::Skill::Allocation::create(uid, true));
        break;
      case Rename: goNameEdit(uid); break;
      case Sleep: goSleep(uid); break;
      case Goodbye: goGoodbye(uid); break;
      default: break;
    }
  }

  void goNameEdit(unsigned uid) {
    Manager* m = manager();
    if (m == nullptr) return;
    // Allows a single name entry at a time: if one is already in the menu stack, a repeated
    // decision does nothing.
    for (int32_t i = 0; i < m->getMenuCount(); ++i) {
      if (dynamic_cast<Input::NameEditMonster*>(m->getMenu(i)) != nullptr) return;
    }
    Input::NameEditMonster::Config config;
    config.monsterIndex = uid;
    config.finish = [this, alive = alive(), uid](const Input::NameEditMonster::Name* name) {
      // Storing the name needs only the uid, so it happens even if the panel is gone; closing the
      // entry needs the panel's manager and therefore comes after the check. A null name leaves
      // the save as it is.
      if (name != nullptr) SynGame_SetMonsterName(uid, name->data());
      if (alive.expired()) return;
      if (Manager* owner = manager()) {
        for (int32_t i = 0; i < owner->getMenuCount(); ++i) {
          if (auto* entry = dynamic_cast<Input::NameEditMonster*>(owner->getMenu(i))) entry->setBackProc();
        }
      }
    };
    m->push(Input::NameEditMonster::create(config));
  }

  void goSleep(unsigned uid) {
    const MONSTER_INFO* monster = SynGame_GetMonsterInfo(uid);
    if (monster == nullptr) return;
    const int assign = SynGame_GetMonsterAssign(uid);
    // Assignments 0 and 1 cannot change sleep: the player gets message 42 or 43 and no question.
    if (assign == 0 || assign == 1) {
      box(NoticeWindow::Standard, {NoticeWindow::Decision}, assign == 0 ? 42 : 43);
      return;
    }
    setNameMacro(*monster);
    const bool asleep = monster->sleep_flg != 0;
    // The question depends on the state and the monster type: type 2 gives 25 + 2 = 27 when awake
    // and 33 + 2 = 35 when asleep.
    const uint16_t question = static_cast<uint16_t>((asleep ? 33 : 25) + monsterType(*monster));
    tovix2d::RefPtr<NoticeWindow> ask = box(NoticeWindow::Standard, {NoticeWindow::Yes, NoticeWindow::No}, question);
    // asleep is captured with the question, so Yes carries out exactly what was asked. Any other
    // button changes nothing.
    ask->setCallback([this, alive = alive(), uid, asleep](NoticeWindow&, NoticeWindow::eButton button) {
      if (alive.expired() || button != NoticeWindow::Yes) return;
      const MONSTER_INFO* target = SynGame_GetMonsterInfo(uid);
      if (target == nullptr) return;
      SynGame_SetMonsterSleepFlg(uid, asleep ? 0 : 1);
      // The macro buffer is shared, so the name is written again before the result box opens.
      setNameMacro(*target);
      box(NoticeWindow::Standard, {NoticeWindow::Decision}, asleep ? 23 : 21);
      refreshSelection(true);
    });
  }

  // Refuses custom monsters, and any release that would leave no living monster in the party. With
  // A alive and B dead in the party, A may not go but B may. A monster outside the party may go as
  // long as one member is alive.
  static bool releaseAllowed(const MONSTER_INFO& monster) {
    if (EnmyKind_CheckCustomMonster(monster.kind)) return false;
    std::vector<unsigned> party = SynGame_GetPartyMonsterUidArray();
    party.erase(std::remove_if(party.begin(), party.end(),
                               [&](unsigned uid) {
                                 const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
                                 return uid == monster.uid || m == nullptr || m->prm.death != 0;
                               }),
                party.end());
    return !party.empty();
  }

  void goGoodbye(unsigned uid) {
    const MONSTER_INFO* monster = SynGame_GetMonsterInfo(uid);
    if (monster == nullptr) return;
    // Shown before either box opens, so each way out of the boxes has to hide it again.
    m_layer->setVisible(true);
    if (!releaseAllowed(*monster)) {
      // Message 24 explains the refusal for a custom monster, 18 the one for the party.
      tovix2d::RefPtr<NoticeWindow> refusal =
          titledBox({NoticeWindow::Decision}, EnmyKind_CheckCustomMonster(monster->kind) ? 24 : 18);
      refusal->setCallback([this, alive = alive()](NoticeWindow&, NoticeWindow::eButton) {
        if (!alive.expired()) m_layer->setVisible(false);
      });
      return;
    }
    tovix2d::RefPtr<NoticeWindow> ask = titledBox({NoticeWindow::Yes, NoticeWindow::No}, 19);
    ask->setCallback([this, alive = alive(), uid](NoticeWindow&, NoticeWindow::eButton button) {
      if (alive.expired()) return;
      if (button != NoticeWindow::Yes) {
        m_layer->setVisible(false);
        return;
      }
      if (const MONSTER_INFO* target = SynGame_GetMonsterInfo(uid)) setNameMacro(*target);
      // Yes does not release at once: the monster is deleted when this last box is confirmed, and
      // the black layer stays up until release hides it.
      tovix2d::RefPtr<NoticeWindow> done = titledBox({NoticeWindow::Decision}, 20);
      done->setCallback([this, alive, uid](NoticeWindow&, NoticeWindow::eButton) {
        if (!alive.expired()) release(uid);
      });
    });
  }

  // The plate leaves the list before the record is deleted, since the plate holds a pointer to
  // monster data. The whole list is then made again from the save.
  void release(unsigned uid) {
    m_layer->setVisible(false);
    if (MonsterPlate* plate = m_monsterList->selectedMonsterPlate()) {
      // The selection is checked against the uid so that another monster's plate is never the one
      // removed.
      if (plate->uid() == uid) m_monsterList->removeMonster(*plate);
    }
    SynGame_DelMonsterAlsoFromPartyAndStandby(uid);
    m_monsterList->removeFromParent();
    m_monsterList = nullptr;
    initMonsterList();
    // The new list may have no selected plate, in which case this hides the status and disables
    // the actions.
    refreshSelection(true);
    // In farm mode the list stays open for more releases. In the other two modes one release ends
    // the visit, and the member list menus found in the stack are asked to close.
    if (m_mode != eMEMBERLISTMODE_FIELD && m_mode != eMEMBERLISTMODE_COUPLING) return;
    if (Manager* m = manager()) {
      for (int32_t i = 0; i < m->getMenuCount(); ++i) {
        if (auto* list = dynamic_cast<Farm::Menu::MemberList*>(m->getMenu(i))) list->setCloseProc();
      }
    }
  }

  static tovix2d::RefPtr<NoticeWindow> box(NoticeWindow::eType type, std::vector<NoticeWindow::eButton> buttons,
                                           uint16_t number) {
    tovix2d::RefPtr<NoticeWindow> window =
        NoticeWindow::createAndAddToFront2DLayer(type, std::move(buttons), true, true);
    window->setText(text(number));
    return window;
  }

  // The panel's own black layer shades the screen under the release boxes.
  static tovix2d::RefPtr<NoticeWindow> titledBox(std::vector<NoticeWindow::eButton> buttons, uint16_t number) {
    // Uses the box type with an index line, filled with message 15 for all the release boxes.
    tovix2d::RefPtr<NoticeWindow> window = box(NoticeWindow::WithIndex, std::move(buttons), number);
    window->setIndexText(text(15));
    window->setBackgroundColor(tovix2d::Color4B(0, 0, 0, 0));
    return window;
  }

  eMEMBERLISTMODE m_mode;
  ManagerGetter m_getManager;
  tovix2d::RefPtr<MonsterStatusMini::MainPage> m_status;
  tovix2d::RefPtr<MonsterList> m_monsterList;
  std::shared_ptr<Choice::Main> m_subMenu;
  // Visible only while the release boxes are up; it is created hidden.
  tovix2d::RefPtr<tovix2d::Node> m_layer;
  std::shared_ptr<Choice::Item::Basic> m_sleepRow;
  // The sleep flag the row title currently stands for; 0 matches the awake title set first by
  // setupRow.
  uint8_t m_shownSleep = 0;
  // The panel holds the only strong reference, while box and name entry callbacks hold weak ones.
  // Destroying the panel makes them expire, which tells the callbacks not to touch this.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace

tovix2d::RefPtr<WinMemberList> WinMemberList::create(eMEMBERLISTMODE mode, ManagerGetter getter) {
  return Tovix2dEx::createNode<WinMemberListImpl, WinMemberList>(mode, std::move(getter));
}

}  // namespace Menu
}  // namespace Corvane
