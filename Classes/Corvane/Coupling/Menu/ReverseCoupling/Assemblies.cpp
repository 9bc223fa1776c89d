/*
 * Shows the parent combinations that can lead to a wanted child and lets the player settle on one.
 * Each list row stands for one CHILD_TREE at the same index in m_trees. Selecting a row fills the
 * four plates, runs the breeding engine on the pair and enables the decision button only if the
 * result can be bred. Deciding then either settles the pair at once, when each side has a single
 * candidate, or asks and passes the tree to the select callback. The row in m_selected links
 * selection, button and question, and -1 means none.
 */
#include "Corvane/Coupling/Menu/ReverseCoupling/Assemblies.h"

#include <array>
#include <memory>

#include "Base/Exception.h"
#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/Coupling/Menu/Coupling/Search/ChildMonsterParameter.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingParent.h"
#include "Corvane/Coupling/Menu/ReverseCoupling/CombinationTwoTap.h"
#include "Corvane/Coupling/Menu/ReverseCoupling/PairWindow.h"
#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/MonsterPlateEasy.h"
#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace ReverseCoupling {

namespace {

using Corvane::Coupling::Menu::Coupling::Search::List::CouplingParent;
using Corvane::Menu::Choice::Item::CombinationTwoTap;
using Corvane::Menu::MonsterPlateFixedSize;
using Corvane::Menu::Window::NoticeWindow;

// Kind given to plates that show no monster.
constexpr int kNoKind = 2048;
using PairWindow::canCoupling;
using PairWindow::kStatus;

class AssembliesImpl final : public Assemblies {
public:
  // Takes over the trees but only refers to the data and the child, so the caller must keep both
  // alive as long as this menu. A null child is allowed: the parameter panel starts with kind 0
  // and no row becomes breedable.
  AssembliesImpl(Coupling::CouplingData& data, const MONSTER_INFO* child, std::vector<CHILD_TREE>&& trees)
      : m_data(data), m_child(child), m_trees(std::move(trees)), m_engine(std::make_unique<CouplingParent>()) {
    // Children of a parent's own kind count here.
    m_engine->SetExcludeParentKinds(false);
  }

  InitializationParameter initializationParameter() override {
    return "2D/scene/mix/kz_menu_mix_combination_list_02.ccreator";
  }

  void setup() override {
    setupCloseButton(true, false);
    m_parameter = Coupling::Search::ChildMonsterParameter::create(
        InitializationParameter(Tovix2dEx::child(*this, "node_monster_parameter"), *animationManager()),
        m_child != nullptr ? m_child->kind : 0);
    // The plates must exist before resetPlates, which dereferences each of them.
    PairWindow::createPlates(*this, m_plates);
    resetPlates();

    tovix2d::Node& list = Tovix2dEx::child(*this, "node_combination_list_01");
    // The scene carries two list nodes; this menu uses the first and hides the second.
    Tovix2dEx::child(*this, "node_combination_list_02").setVisible(false);
    Corvane::Menu::List::Basic::Config config;
    config.itemNum = static_cast<uint32_t>(m_trees.size());
    config.columnNum = 1;
    config.rowNum = static_cast<uint32_t>(m_trees.size());
    config.isScroll = true;
    config.listViewNode = &Tovix2dEx::child(list, "node_list_view");
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(CombinationTwoTap::create()); };
    m_list = Corvane::Menu::List::RadioButton::create(config);
    m_list->setup(
        [this](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto* row = dynamic_cast<CombinationTwoTap*>(info.item.get());
          if (row == nullptr) return;
          // The trees are not changed after construction, so a row index stays valid for the life
          // of the menu.
          row->setParents(m_trees.at(info.index));
          row->setDecideCallback(
              [this](Corvane::Menu::MonsterPlateEasy& plate) { PairWindow::openStatus(*this, plate); });
        },
        nullptr);
    // The helper gets m_selected as well as the two handlers, which here set it themselves and
    // refresh the display.
    PairWindow::setSelectCallbacks(*m_list, m_selected, [this](int index) { onSelect(index); }, [this] { onDeselect(); });
    m_list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo&) {
      // Deciding on a row acts like the button, but only while the button is enabled, so a pair
      // that cannot breed is not accepted through the list.
      if (m_decision->isBehaviorExecute()) onButtonDecide();
    });

    m_decision = Corvane::Menu::Button::Basic::create();
    m_decision->setup(&Tovix2dEx::child(list, "node_btn_decision"), 0,
                      [this](const Corvane::Menu::Button::CallbackInfo&) { onButtonDecide(); });
    // Nothing is selected yet; onSelect enables it.
    m_decision->setEnable(false);

    // With no combination at all, the list and both parent panels show their own empty text.
    const bool none = m_trees.empty();
    auto& empty = Tovix2dEx::child<tovix2d::Label>(list, "lab_no_monster");
    empty.setString(Ui::Utils::message(4, 13, 225));
    empty.setVisible(none);
    for (const char* s : kStatus) {
      auto& label = Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*this, s), "lab_no_monster");
      label.setString(Ui::Utils::message(4, 12, 37));
      label.setVisible(none);
    }
  }

  void setSelectCallback(std::function<void(CHILD_TREE)> callback) override { m_onSelect = std::move(callback); }
  void setDecideCallback(std::function<void(CHILD_TREE)> callback) override { m_onDecide = std::move(callback); }
  Corvane::Menu::List::RadioButton* getList() const override { return m_list.get(); }
  int selectedRow() const override { return m_selected; }
  // False as well before setup has created the button.
  bool isDecisionEnabled() const override { return m_decision && m_decision->isBehaviorExecute(); }
  MonsterPlateFixedSize& getPlate(int k) const override { return *m_plates.at(static_cast<size_t>(k)); }

  // Example: one father and one mother settle the pair directly; two fathers and one mother lead
  // to the question, since a choice remains. Without the callback that a branch needs, nothing
  // happens beyond the sound.
  void onButtonDecide() override {
    Corvane::Menu::Se::playDecide();
    if (m_selected < 0) return;
    const CHILD_TREE& t = m_trees.at(static_cast<size_t>(m_selected));
    // A side without a monster has nothing to breed or to choose from.
    if (t.father_list.empty() || t.mother_list.empty()) return;
    if (t.father_list.size() == 1 && t.mother_list.size() == 1) {
      if (!m_onDecide) return;
      // Runs before the callback, so the pair has been settled in the shared data when the owner
      // is told.
      PairWindow::settleChild(m_data, *t.father_list.front(), *t.mother_list.front(), m_child);
      m_onDecide(t);
      return;
    }
    if (!m_onSelect) return;
    tovix2d::RefPtr<NoticeWindow> ask =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Yes, NoticeWindow::No}, true, true);
    ask->setIndexText(Ui::Utils::message(4, 13, 195));
    ask->setMessage(4, 13, 202);
    // Holds no tree, only this menu. The answer comes later, so the selection and the callback are
    // tested again and the tree is looked up by the row selected at that time.
    ask->setCallback([this](NoticeWindow&, NoticeWindow::eButton button) {
      if (button == NoticeWindow::Yes) {
        Corvane::Menu::Se::playDecide();
        if (m_selected >= 0 && m_onSelect) m_onSelect(m_trees.at(static_cast<size_t>(m_selected)));
      } else if (button == NoticeWindow::No) {
        Corvane::Menu::Se::playCancel();
      }
    });
  }

private:
  // Brings plates and parent icons to the unselected look; used by setup and again on deselection.
  void resetPlates() {
    for (auto& plate : m_plates) {
      plate->setKind(kNoKind, nullptr, true, false);
      plate->setVisible(false);
    }
    for (const char* s : kStatus) {
      tovix2d::Node& status = Tovix2dEx::child(*this, s);
      Tovix2dEx::child(status, "spr_icon_mix01").setVisible(false);
      Tovix2dEx::child(status, "spr_icon_mix_finish").setVisible(false);
    }
  }

  void onSelect(int index) {
    m_selected = index;
    const CHILD_TREE& t = m_trees.at(static_cast<size_t>(index));
    // Plates 0 and 1 belong to the father's side, 2 and 3 to the mother's; this order must match
    // the one in which the plates were created.
    const std::array<const MONSTER_INFO*, kPlateNum> grand = {t.father_grand_sires[0], t.father_grand_sires[1],
                                                               t.mother_grand_sires[0], t.mother_grand_sires[1]};
    for (int k = 0; k < kPlateNum; ++k) {
      const MONSTER_INFO* g = grand[static_cast<size_t>(k)];
      MonsterPlateFixedSize& plate = *m_plates[static_cast<size_t>(k)];
      if (g != nullptr) plate.setKind(g->kind, g, Corvane::Field::Menu::Library::Helper::isQuestionIcon(g->kind), false);
      // A missing monster only hides its plate; the old kind beneath stays until the next setKind.
      plate.setVisible(g != nullptr);
    }
    for (int s = 0; s < 2; ++s) {
      tovix2d::Node& status = Tovix2dEx::child(*this, kStatus[s]);
      Tovix2dEx::child(status, "spr_icon_mix01").setVisible(true);
      // The finish icon marks a parent that is present; s = 0 is the father's panel, s = 1 the
      // mother's.
      Tovix2dEx::child(status, "spr_icon_mix_finish").setVisible((s == 0 ? t.father : t.mother) != nullptr);
    }
    // Stays false unless child, father and mother are all known, the engine yields a result and
    // showChild accepts it.
    bool breedable = false;
    if (t.father != nullptr && t.mother != nullptr && m_child != nullptr) {
      // Copies, so that the engine and showChild work on local monsters and not on those the tree
      // points to.
      MONSTER_INFO papa = *t.father;
      MONSTER_INFO mama = *t.mother;
      if (MONSTER_INFO* c = m_engine->makeChild_kind(m_child->kind, papa, mama)) {
        breedable = PairWindow::showChild(*m_parameter, *c, papa, mama);
      } else {
        // No result for this pair: the panel falls back to the wanted child itself and the button
        // stays off.
        m_parameter->setMonster(*m_child, false);
      }
    } else if (m_child != nullptr) {
      m_parameter->setMonster(*m_child, false);
    }
    m_decision->setEnable(breedable);
  }

  // The opposite of onSelect: clears row, panel and plates, and locks the button so that no
  // decision runs without a row.
  void onDeselect() {
    m_selected = -1;
    m_parameter->resetMonster();
    resetPlates();
    m_decision->setEnable(false);
  }

  Coupling::CouplingData& m_data;
  const MONSTER_INFO* m_child;
  std::vector<CHILD_TREE> m_trees;
  // One engine serves all selections, so the setting made in the constructor holds for each of
  // them.
  std::unique_ptr<CouplingParent> m_engine;
  tovix2d::RefPtr<Coupling::Search::ChildMonsterParameter> m_parameter;
  PairWindow::Plates m_plates;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_decision;
  // Receives a tree that still has several candidates on a side; m_onDecide gets one whose pair is
  // already settled.
  std::function<void(CHILD_TREE)> m_onSelect;
  std::function<void(CHILD_TREE)> m_onDecide;
  int m_selected = -1;
};

}  // namespace

// The trees are moved in, so the caller's vector should not be read afterwards.
tovix2d::RefPtr<Assemblies> Assemblies::create(Coupling::CouplingData& data, const MONSTER_INFO* child,
                                               std::vector<CHILD_TREE>&& trees) {
  return Tovix2dEx::createNode<AssembliesImpl, Assemblies>(data, child, std::move(trees));
}

}  // namespace ReverseCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
