/*
 * Lets the player tick traits of one monster for one crest and pushes Confirm with the ticked
 * trait ids. Taps only change m_chosen, through tapRow and addFeat; update compares its size with
 * m_selectNum and makes the move to Confirm, so no tap handler changes the screen itself.
 * Selecting a row is a separate path: onSelectFeat shows the trait and its SP form in two info
 * windows without ticking anything. returnSetup has to empty m_chosen when it enables the window,
 * as a full m_chosen would send update straight back to Confirm.
 */
#include "Corvane/Coupling/Menu/Crest/SelectFeat.h"

#include <algorithm>
#include <memory>

#include "Battle/FeatTbl.h"
#include "Corvane/Coupling/Menu/Crest/Confirm.h"
#include "Corvane/Coupling/Menu/Crest/FeatInfoWindow.h"
#include "Corvane/Coupling/Menu/Crest/Rules.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Title/Main.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Feat.h"
#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

namespace {

using Corvane::Menu::Choice::Item::TwoTap;

class SelectFeatImpl final : public SelectFeat {
public:
  SelectFeatImpl(const MONSTER_INFO& monster, unsigned crest)
      : m_monster(monster),
        m_crest(crest),
        m_selectNum(calcCanSelectFeatNum(monster, crest)),
        m_candidates(getSelectMonsterListNoSpFeat(monster)) {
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
    tovix2d::Node& header = Tovix2dEx::child(tree, "prefab_header");
    // The sample scene's header holds no title of its own: the bar is made and put inside it.
    m_title = Corvane::Menu::Title::Main::create();
    header.addChild(m_title->getRootNode());
    Tovix2dEx::adjustPosition(*m_title->getRootNode());
    m_title->setTitleName(Ui::Utils::message(4, 84, 0));
    m_feat = FeatInfoWindow::create(InitializationParameter(Tovix2dEx::child(tree, "node_win_characteristic"), *animationManager()));
    m_spFeat = FeatInfoWindow::create(
        InitializationParameter(Tovix2dEx::child(tree, "node_win_characteristic_sp"), *animationManager()));
    m_arrow = &Tovix2dEx::child(tree, "node_icon_arrow");
    // Uses m_feat, m_spFeat and m_arrow, so it can run only after the lines above have set all
    // three.
    hideFeatInfo();
    setupFeatList(tree);
    tovix2d::Node& labels = Tovix2dEx::child(tree, "node_lab_skill");
    Tovix2dEx::child<tovix2d::Label>(labels, "lab_022_035_remaining").setString(Ui::Utils::message(4, 13, 212));
    Tovix2dEx::child<tovix2d::Label>(labels, "lab_022_075_kosu").setString(Ui::Utils::message(4, 13, 213));
    updateRemainingNum();
  }

  int32_t update() override {
    const int32_t proc = WindowBase::update();
    if ((proc == Back || proc == Close) && m_list) m_list->setPause(true);
    updateRemainingNum();
    // With m_selectNum 2 the first tick leaves the size at 1 and nothing happens; the second makes
    // it 2 and pushes Confirm. enable(false) makes the condition fail on later calls, so Confirm
    // is pushed once.
    if (static_cast<int>(m_chosen.size()) == m_selectNum && isEnable() && m_manager != nullptr) {
      enable(false);
      if (m_list) m_list->setPause(true);
      m_manager->push(Confirm::create(m_monster, m_crest, m_chosen));
    }
    return proc;
  }

  void returnSetup() override {
    m_chosen.clear();
    if (m_list) m_list->unselectAll();
    enable(true);
    if (m_list) m_list->setPause(false);
    hideFeatInfo();
    // The tick marks belong to the rows, apart from the list's selection, and are cleared here one
    // by one to match the emptied m_chosen.
    for (size_t i = 0; i < m_candidates.size(); ++i) {
      if (TwoTap* row = item(static_cast<unsigned>(i))) row->updateButtonAndCheckBoxLinked(false, TwoTap::Decision, TwoTap::Cancel);
    }
  }

  void tapRow(unsigned index, int kind) override {
    if (!isEnable() || index >= m_candidates.size()) return;
    if (kind == TwoTap::Decision) {
      playMenuSe(Decide);
      addFeat(index);
    } else if (kind == TwoTap::Cancel) {
      playMenuSe(Cancel);
      if (TwoTap* row = item(index)) row->updateButtonAndCheckBoxLinked(false, TwoTap::Decision, TwoTap::Cancel);
      const int trait = m_candidates[index];
      // Removes by trait id, not by row; when the trait was not ticked the vector stays as it is.
      m_chosen.erase(std::remove(m_chosen.begin(), m_chosen.end(), trait), m_chosen.end());
    }
  }

  const std::vector<int>& getCandidates() const override { return m_candidates; }
  const std::vector<int>& getChosen() const override { return m_chosen; }
  int getSelectNum() const override { return m_selectNum; }
  Corvane::Menu::List::RadioButton* getList() const override { return m_list.get(); }

private:
  void setupFeatList(tovix2d::Node& tree) {
    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(tree, "node_list_view");
    config.itemNum = static_cast<uint32_t>(m_candidates.size());
    config.columnNum = 1;
    config.rowNum = static_cast<uint32_t>(m_candidates.size());
    config.createItem = [] { return TwoTap::create(); };
    config.isScroll = true;
    m_list = Corvane::Menu::List::RadioButton::create(config);
    // Having no list is a normal state, not an error: the other methods test m_list before they
    // call into it.
    if (!m_list) return;
    m_list->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { setupRow(info); },
                  [](const Corvane::Menu::List::ItemCallbackInfo&) {});
    m_list->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) { onSelectFeat(info); });
    m_list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
      if (isEnable()) addFeat(info.index);
    });
  }

  void setupRow(const Corvane::Menu::List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<TwoTap*>(info.item.get());
    if (row == nullptr || info.index >= m_candidates.size()) return;
    // Copied into a local because the tap callbacks run after this call has returned, when info
    // may be gone.
    const unsigned index = info.index;
    const int trait = m_candidates[index];
    row->setTitleRightOfIcon(Ui::Utils::getTokuseiName(trait), 3);
    row->setCheckBox();
    // Rows that fail this test are still listed with their name, but disabled and without tap
    // callbacks.
    if (Feat_IsChangeSpFeat(trait)) {
      row->updateButtonAndCheckBoxLinked(false, TwoTap::Decision, TwoTap::Cancel);
      row->setCallbackTap(TwoTap::Decision,
                          [this, index](const Corvane::Menu::Button::CallbackInfo&) { tapRow(index, TwoTap::Decision); });
      row->setCallbackTap(TwoTap::Cancel,
                          [this, index](const Corvane::Menu::Button::CallbackInfo&) { tapRow(index, TwoTap::Cancel); });
    } else {
      row->setEnable(false, false);
    }
  }

  // Reached from tapRow and from the list's single-decide callback. Should both report the same
  // row, the search below lets its trait in once, so the count stays right.
  void addFeat(unsigned index) {
    if (index >= m_candidates.size()) return;
    const int trait = m_candidates[index];
    // Keeps the size at or below m_selectNum. update tests for equality, so a third trait with
    // m_selectNum 2 would stop it from moving on.
    if (static_cast<int>(m_chosen.size()) >= m_selectNum) return;
    if (std::find(m_chosen.begin(), m_chosen.end(), trait) != m_chosen.end()) return;
    if (TwoTap* row = item(index)) row->updateButtonAndCheckBoxLinked(true, TwoTap::Decision, TwoTap::Cancel);
    m_chosen.push_back(trait);
  }

  // The info windows and the arrow show only for a selected, changeable trait; a deselect, an
  // index out of range or an unchangeable trait hides all three.
  void onSelectFeat(const Corvane::Menu::List::SelectCallbackInfo& info) {
    if (!info.isSelect || info.index >= m_candidates.size() || !Feat_IsChangeSpFeat(m_candidates[info.index])) {
      hideFeatInfo();
      return;
    }
    const auto trait = static_cast<unsigned>(m_candidates[info.index]);
    m_feat->showFeat(trait);
    m_spFeat->showSpFeat(trait);
    m_feat->setVisible(true);
    m_spFeat->setVisible(true);
    m_arrow->setVisible(true);
  }

  void hideFeatInfo() {
    m_feat->setVisible(false);
    m_spFeat->setVisible(false);
    m_arrow->setVisible(false);
  }

  // The crest's own count, not the monster's number to choose.
  void updateRemainingNum() {
    // A crest without data counts as grade 0. With grade 3 and one trait ticked the label shows 2.
    const CRESTDATA_STRC* data = getCrestData(static_cast<int>(m_crest));
    const int upgrade = data != nullptr ? data->grade : 0;
    Ui::Utils::setLabelNum(Tovix2dEx::child(nodeTree(), "node_lab_skill", "lab_value"),
                           upgrade - static_cast<int>(m_chosen.size()));
  }

  // Null without a list, for an index the list has no item for, or for an item that is not a
  // TwoTap, so callers have to test the result.
  TwoTap* item(unsigned index) const {
    if (!m_list || index >= m_list->getItems().size()) return nullptr;
    return dynamic_cast<TwoTap*>(m_list->getItems()[index].get());
  }

  // Held by reference, so the caller's record has to outlive this screen.
  const MONSTER_INFO& m_monster;
  unsigned m_crest;
  int m_selectNum;
  tovix2d::RefPtr<FeatInfoWindow> m_feat;
  tovix2d::RefPtr<FeatInfoWindow> m_spFeat;
  std::vector<int> m_candidates;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
  // Trait ids in the order of ticking, without duplicates, at most m_selectNum of them.
  std::vector<int> m_chosen;
  std::unique_ptr<Corvane::Menu::Title::Main> m_title;
  // Not owned: a node of the scene tree, null until initializeCallback has run.
  tovix2d::Node* m_arrow = nullptr;
};

}  // namespace

tovix2d::RefPtr<SelectFeat> SelectFeat::create(const MONSTER_INFO& monster, unsigned crest) {
  return Tovix2dEx::createNode<SelectFeatImpl, SelectFeat>(monster, crest);
}

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
