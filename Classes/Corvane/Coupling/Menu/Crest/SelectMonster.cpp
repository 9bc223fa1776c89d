/*
 * Lists the kept monsters, shows the tapped one in a detail window and moves on with it and the
 * crest. A plate tap stores the monster's uid in m_chosenUid; the detail window's decide button
 * then runs decideMonsterSelectCallback, which asks first if a crest is already set, and goOn,
 * which picks SelectFeat or Confirm. Screens opened from here go through push, which disables this
 * window, and returnSetup enables it again with the choice dropped. The choice is kept as a uid,
 * not a pointer, and chosen looks the record up each time.
 */
#include "Corvane/Coupling/Menu/Crest/SelectMonster.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Base/Exception.h"
#include "Corvane/Coupling/Menu/Crest/Confirm.h"
#include "Corvane/Coupling/Menu/Crest/Rules.h"
#include "Corvane/Coupling/Menu/Crest/SelectFeat.h"
#include "Corvane/Coupling/Menu/Crest/SelectMonsterFeatWindow.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterSearchCondition/Root.h"
#include "Corvane/Menu/Title/Main.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

namespace {

using Corvane::Menu::MonsterList;
using Corvane::Menu::MonsterPlate;
using Corvane::Menu::Window::NoticeWindow;

// The number of slots the scan in initializeCallback reads, so the array from
// SynGame_GetAllMonsterInfo has to hold at least this many.
constexpr int kKeptSlots = 1000;

class SelectMonsterImpl final : public SelectMonster {
public:
  explicit SelectMonsterImpl(unsigned crest) : m_crest(crest) {
    m_menuId = 0;
    m_closeTargetId = 1;
    m_backTargetId = 0;
    m_openEffect = 1;
    m_closeEffect = 1;
    m_forceBackButton = true;
  }

  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    setupCloseButton(true, false);
    m_title = Corvane::Menu::Title::Main::create();
    m_title->setTitleName(Ui::Utils::message(4, 84, 0));
    Tovix2dEx::child(tree, "node_header").addChild(m_title->getRootNode());
    Tovix2dEx::adjustPosition(*m_title->getRootNode());

    tovix2d::Node& detail = Tovix2dEx::child(tree, "node_win_monster_detail");
    detail.setVisible(true);
    // Gets 0 instead of m_crest, which selects the window's mode for choosing and hides its stone.
    m_detail = SelectMonsterFeatWindow::create(InitializationParameter(detail, VOP_REF_OF_THROW(animationManager())), 0);
    m_detail->setDecideCallback([this] { decideMonsterSelectCallback(); });
    m_detail->setCloseCallback([this] { closeMonsterDetail(); });

    const MONSTER_INFO* all = SynGame_GetAllMonsterInfo();
    for (int i = 0; all != nullptr && i < kKeptSlots; ++i) {
      // A uid of 0 marks a slot to skip: slots with uids 5, 0 and 9 give two entries. Pointers to
      // the records are kept, not copies.
      if (all[i].uid != 0) m_monsters.push_back(&all[i]);
    }
    // Needs m_monsters filled, since it hands the vector to MonsterList::create.
    setupMonsterList(tree);
    resetSelection();
    Tovix2dEx::child<tovix2d::Label>(tree, "node_win_help", "lab_player").setString(Ui::Utils::message(4, 13, 210));
  }

  void returnSetup() override {
    resetSelection();
    enable(true);
  }

  unsigned getChosenUid() const override { return m_chosenUid; }
  MonsterList& getMonsterList() const override { return *m_list; }
  SelectMonsterFeatWindow& getDetailWindow() const override { return *m_detail; }

private:
  void setupMonsterList(tovix2d::Node& tree) {
    m_list = MonsterList::create(m_monsters);
    Tovix2dEx::child(tree, "prefab_win_farm_list").addChild(m_list.get());
    m_list->setFarmText(Ui::Utils::message(4, 21, 25));
    m_list->setConfig(MonsterList::Config(true, true, false, true, true));
    m_list->setVisibleGenderButton(false);
    m_list->setSearchButtonCallback([this](const MonsterList::Result& current) { openFilter(current); });
    m_list->setPlateButtonCallback([this](MonsterPlate& plate) { onMonsterPlate(plate); });
    m_list->setSortChangedCallback([this] { resetSelection(); });
  }

  void openFilter(const MonsterList::Result& current) {
    if (!isEnable()) return;
    tovix2d::RefPtr<Corvane::Menu::MonsterSearchCondition::Root> filter =
        Corvane::Menu::MonsterSearchCondition::Root::create(current, false);
    filter->setCallback([this](const MonsterList::Result (&pair)[2]) { m_list->setSearchCondition(pair[0], pair[1], true); });
    push(filter);
  }

  // Keeps three things in step: no uid, no detail window, help visible. onMonsterPlate sets the
  // opposite of each. The null tests let it run before the list or the detail window exists.
  void resetSelection() {
    m_chosenUid = 0;
    if (m_list) m_list->clearSelection();
    if (m_detail) m_detail->setVisible(false);
    Tovix2dEx::child(nodeTree(), "node_win_help").setVisible(true);
  }

  void onMonsterPlate(MonsterPlate& plate) {
    const MONSTER_INFO* monster = plate.monsterPlateInfo().field;
    // A second tap on the chosen monster changes nothing, so its detail window keeps the page it
    // is on.
    if (!isEnable() || monster == nullptr || monster->uid == m_chosenUid) return;
    m_list->showSelection(true);
    Tovix2dEx::child(nodeTree(), "node_win_help").setVisible(false);
    m_detail->setVisible(true);
    m_detail->setMonster(*monster, {});
    m_chosenUid = monster->uid;
  }

  void closeMonsterDetail() {
    resetSelection();
    enable(true);
  }

  // The detail window's decide button.
  void decideMonsterSelectCallback() {
    // ask leaves the window enabled, so m_asking is what stops a second decide while a question is
    // open.
    if (!isEnable() || m_asking || chosen() == nullptr) return;
    if (chosen()->optional_feat.crest_id != 0) {
      ask(208, 209, [this] { goOn(); });
      return;
    }
    goOn();
  }

  void goOn() {
    // Looked up again, because a question may have been open in between and the record may be
    // gone.
    MONSTER_INFO* monster = chosen();
    if (monster == nullptr) return;
    // A result of 0 skips SelectFeat and, after a yes, gives Confirm an empty trait list; 1 or
    // more opens SelectFeat.
    if (calcCanSelectFeatNum(*monster, m_crest) == 0) {
      // Without a trait to strengthen the crest still gives its bonus traits.
      ask(217, 218, [this, monster] { push(Confirm::create(*monster, m_crest, {})); });
      return;
    }
    if (isEnable()) push(SelectFeat::create(*monster, m_crest));
  }

  void push(tovix2d::RefPtr<Corvane::Menu::Base> next) {
    // Disabled before the push so that the handlers that test isEnable do nothing under the next
    // screen; returnSetup is the counterpart.
    enable(false);
    if (getMenuManager() != nullptr) getMenuManager()->push(std::move(next));
  }

  // Button 1 goes on; button 2 drops the choice.
  void ask(uint16_t title, uint16_t text, std::function<void()> yes) {
    m_asking = true;
    m_notice = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::No, NoticeWindow::Yes},
                                                        true, true);
    m_notice->setIndexText(Ui::Utils::message(4, 13, title));
    m_notice->setMessage(4, 13, text);
    m_notice->setCallback([this, yes = std::move(yes)](NoticeWindow&, NoticeWindow::eButton button) {
      // Cleared before yes runs: yes can be goOn, which may ask its own question and set the flag
      // again. Clearing it afterwards would wipe that out.
      m_asking = false;
      if (button == NoticeWindow::Yes) {
        yes();
      } else {
        resetSelection();
        enable(true);
      }
    });
  }

  // The kept monster of the chosen uid; null when there is none any more.
  MONSTER_INFO* chosen() const { return m_chosenUid != 0 ? SynGame_GetMonsterInfo(m_chosenUid) : nullptr; }

  unsigned m_crest;
  std::shared_ptr<Corvane::Menu::Title::Main> m_title;
  tovix2d::RefPtr<MonsterList> m_list;
  std::vector<const MONSTER_INFO*> m_monsters;
  // 0 means no choice; the scan leaves out records with that uid, so it cannot be mistaken for a
  // listed monster.
  unsigned m_chosenUid = 0;
  tovix2d::RefPtr<SelectMonsterFeatWindow> m_detail;
  tovix2d::RefPtr<NoticeWindow> m_notice;
  bool m_asking = false;
};

}  // namespace

tovix2d::RefPtr<SelectMonster> SelectMonster::create(unsigned crest) {
  return Tovix2dEx::createNode<SelectMonsterImpl, SelectMonster>(crest);
}

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
