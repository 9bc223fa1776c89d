/*
 * Lists the pairs that give one wanted kind and leads from a chosen pair to the choice of sex.
 * Selecting a row makes the child through the engine and shows it in the parameter panel;
 * deciding, by row or by button, passes the parents' uids to the coupling data and opens the child
 * detail over a black layer. Confirming the detail disables this window and pushes the next one,
 * and returnSetup brings it back to a usable state. The selected row and the flag for a permitted
 * decision are shared by all these steps.
 */
#include "Corvane/Coupling/Menu/Coupling/Search/Combi.h"

#include <functional>
#include <memory>

#include "Base/Exception.h"
#include "Corvane/Coupling/Menu/Coupling/ChildDetail.h"
#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"
#include "Corvane/Coupling/Menu/Coupling/SexSelect.h"
#include "Corvane/Coupling/Menu/Coupling/Search/ChildMonsterParameter.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingParent.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List2tapCombi.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterPlateEasy.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

namespace {

using Corvane::Menu::List::Item::List2tapCombi;

constexpr const char* kSource = "Coupling/Menu/Coupling/Search/Combi";
constexpr int kCouplingLevel = 10;
constexpr std::size_t kRowsWithoutScroll = 4;

// Level 10 itself is enough; level 9 is not.
bool canBreed(const MONSTER_INFO& m) { return m.prm.level >= kCouplingLevel; }

class CombiImpl final : public Combi {
public:
  // The vector is copied but its pointers are not followed: the family records, and the coupling
  // data held by reference, must outlive this window.
  CombiImpl(std::vector<const List::stFamily*>& pairs, CouplingData& data, short kind)
      : m_data(data), m_engine(std::make_unique<List::CouplingParent>()), m_families(pairs), m_kind(kind) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/mix/kz_menu_mix_combination_list.ccreator";
  }

  void setup() override {
    setupCloseButton(true, false);
    m_parameter = ChildMonsterParameter::create(
        InitializationParameter(Tovix2dEx::child(*this, "node_monster_parameter"), *animationManager()), m_kind);

    // Without pairs the list and the decision button stay null, which is why enable and onSelect
    // test them first.
    if (!m_families.empty()) setupList();

    m_detail = ChildDetail::create();
    Tovix2dEx::child(*this, "node_plt_child_detail").addChild(m_detail.get());
    m_detail->setDecideCallback([this] { onDetailDecide(); });
    m_detail->setCloseCallback([this] { onDetailClose(); });
    // Only created here; onDecide attaches it when the detail opens.
    m_layer = Corvane::Menu::Utils::createInvalidateTouchLayerBlack();
  }

  // Undoes what the pushed window left behind: the detail is closed, the layer taken off, and the
  // status flag cleared so that a parent's plate can be opened again.
  void returnSetup() override {
    enable(true);
    m_detail->close();
    m_layer->removeFromParent();
    m_statusOpen = false;
  }

  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_list) m_list->setEnableItemAll(on, true);
    // Paused, not greyed: a covered screen keeps the look of its button.
    if (m_decision) m_decision->pause(!(on && m_canDecide));
    if (m_detail) m_detail->setButtonEnable(on);
  }

  // Selecting the same row twice clears the selection. With row 2 chosen, a second call with 2
  // makes m_canDecide false, resets the panel and sets m_selected to -1; a call with 3 would move
  // the selection instead.
  void onSelect(int index) override {
    const List::stFamily& f = family(index);
    m_canDecide = index != m_selected && canBreed(*f.monsterInfo_papa) && canBreed(*f.monsterInfo_mama);
    if (m_decision) {
      m_decision->setEnable(m_canDecide);
      m_decision->pause(!m_canDecide);
    }
    if (!m_canDecide && index == m_selected) {
      m_parameter->resetMonster();
      m_selected = -1;
      return;
    }
    // The engine works on copies, so nothing it writes can reach the records of the pair.
    MONSTER_INFO papa = *f.monsterInfo_papa;
    MONSTER_INFO mama = *f.monsterInfo_mama;
    m_child = m_engine->makeChild_kind(m_kind, papa, mama);
    if (m_child != nullptr) {
      // Maxima are shown only for two kept parents that can both breed. For other pairs the plus
      // value is cleared before the panel reads the child, so the rank shown does not count it and
      // the six values read as unknown.
      const bool owned = List::CouplingParent::isNakama(papa) && List::CouplingParent::isNakama(mama);
      if (owned && canBreed(papa) && canBreed(mama)) {
        m_parameter->setMonster(*m_child, true);
      } else {
        m_child->couple_plus = 0;
        m_parameter->setMonster(*m_child, false);
      }
    }
    m_selected = index;
  }

  // Hands over both parents, then walks the candidates and opens the detail with the first one of
  // the wanted kind. If no candidate has that kind, the detail stays as it was. Levels are not
  // checked here, so callers must do it.
  void onDecide(int index) override {
    const List::stFamily& f = family(index);
    if (f.monsterInfo_papa == nullptr) {
      ::Vop::Detail::throwCondition("mKeep_vec_family.at(index)->monsterInfo_papa", {}, kSource, __LINE__, "onDecide");
    }
    if (f.monsterInfo_mama == nullptr) {
      ::Vop::Detail::throwCondition("mKeep_vec_family.at(index)->monsterInfo_mama", {}, kSource, __LINE__, "onDecide");
    }
    m_data.SetFatherUID(f.monsterInfo_papa->uid);
    m_data.SetMotherUID(f.monsterInfo_mama->uid);
    for (int c = 0; c < MenuCouplingBornChildList::kCandNum; ++c) {
      MONSTER_INFO* candidate = m_data.CreateChildParam(c);
      if (candidate == nullptr || candidate->kind != m_kind) continue;
      // A candidate with a skill list has its first skill replaced by the specific skill of the
      // wanted kind at the candidate's step, with the second field at 0.
      if (m_data.CreateSkillList(c) > 0) {
        candidate->skill[0] = MONSTER_SKILL{static_cast<uint16_t>(m_data.GetSpecificSkillID(m_kind, candidate->step)), 0};
      }
      m_detail->setMonster(*candidate, true);
      // The layer may still be attached from an earlier decision; a node that already has a parent
      // must not be added again.
      if (m_layer->getParent() == nullptr) Tovix2dEx::child(*this, "node_black_board").addChild(m_layer.get());
      return;
    }
  }

  // Disabling the window before the push makes a repeated confirmation return at the first test.
  // returnSetup enables it again.
  void onDetailDecide() override {
    if (!isEnable() || getMenuManager() == nullptr) return;
    enable(false);
    tovix2d::RefPtr<SexSelect> next = SexSelect::create(m_data);
    next->m_openEffect = 1;
    next->m_closeEffect = 1;
    getMenuManager()->push(next);
  }

  void onDetailClose() override {
    m_detail->close();
    m_layer->removeFromParent();
  }

  // A parent carrying the proxy uid is not a kept monster and has no status to show. Once a status
  // window is open, m_statusOpen blocks a second one, and row decisions too, until returnSetup.
  void openParentStatus(Corvane::Menu::MonsterPlateEasy& plate) override {
    const MONSTER_INFO* info = plate.monsterPlateInfo().field;
    if (info == nullptr) {
      ::Vop::Detail::throwCondition("plate.monsterPlateInfo().field", {}, kSource, __LINE__, "operator()");
    }
    if (info->uid == List::CouplingParent::kProxyUid || m_statusOpen || getMenuManager() == nullptr) return;
    tovix2d::RefPtr<Corvane::Menu::Window::TitleAndMonsterStatus> status =
        Corvane::Menu::Window::TitleAndMonsterStatus::create(Corvane::Menu::TitleAndMonsterStatus::Field);
    status->setMonster(*info, boost::none);
    status->m_openEffect = 3;
    status->m_closeEffect = 3;
    status->m_forceBackButton = true;
    getMenuManager()->push(status);
    m_statusOpen = true;
  }

  Corvane::Menu::List::RadioButton* getList() const override { return m_list.get(); }
  ChildMonsterParameter* getParameterView() const override { return m_parameter.get(); }
  ChildDetail* getChildDetail() const override { return m_detail.get(); }
  int selectedRow() const override { return m_selected; }
  bool canDecide() const override { return m_canDecide; }
  bool isDecisionEnabled() const override { return m_decision && m_canDecide; }
  const MONSTER_INFO* child() const override { return m_child; }

private:
  // The index is checked by at(): one past the end throws, and so does a negative one, which turns
  // into a huge unsigned number.
  const List::stFamily& family(int index) const { return *m_families.at(static_cast<std::size_t>(index)); }

  // Up to four pairs go into the small frame without scrolling; from the fifth on, the scrolling
  // list outside that frame is used and the frame is hidden.
  void setupList() {
    const std::size_t n = m_families.size();
    tovix2d::Node& under4 = Tovix2dEx::child(*this, "node_win_under4");
    Corvane::Menu::List::Basic::Config config;
    config.itemNum = static_cast<uint32_t>(n);
    config.columnNum = 1;
    config.rowNum = static_cast<uint32_t>(n);
    config.isScroll = n > kRowsWithoutScroll;
    config.listViewNode = n <= kRowsWithoutScroll ? &Tovix2dEx::child(under4, "node_list_view")
                                                  : &scrollListNode(under4);
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(List2tapCombi::create()); };
    m_list = Corvane::Menu::List::RadioButton::create(config);
    m_list->setup(
        [this](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto* row = dynamic_cast<List2tapCombi*>(info.item.get());
          if (row == nullptr) return;
          const List::stFamily& f = family(static_cast<int>(info.index));
          const MONSTER_INFO& papa = *f.monsterInfo_papa;
          const MONSTER_INFO& mama = *f.monsterInfo_mama;
          row->monsterSet(papa, mama);
          // A parent below the level is greyed and its plate disabled on its own side, but one
          // such parent is enough to make the whole row unselectable.
          row->setGrayOut(!canBreed(papa), !canBreed(mama));
          row->enableButtonMonsterPlate(canBreed(papa), canBreed(mama));
          row->canSelect(canBreed(papa) && canBreed(mama));
          row->setDecideCallback([this](Corvane::Menu::MonsterPlateEasy& plate) { openParentStatus(plate); });
        },
        nullptr);
    for (const auto& item : m_list->getItems()) {
      if (auto* row = dynamic_cast<List2tapCombi*>(item.get())) row->setDecideMode(List2tapCombi::SecondTapDecides);
    }
    m_list->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) {
      onSelect(static_cast<int>(info.index));
    });
    m_list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
      const List::stFamily& f = family(static_cast<int>(info.index));
      // The button path relies on m_canDecide; this path bypasses the button, so it tests both
      // levels itself.
      if (!isEnable() || m_statusOpen || !canBreed(*f.monsterInfo_papa) || !canBreed(*f.monsterInfo_mama)) return;
      onDecide(static_cast<int>(info.index));
    });
    if (n > kRowsWithoutScroll) under4.setVisible(false);

    m_decision = Corvane::Menu::Button::Basic::create();
    m_decision->setup(&VOP_REF_OF_THROW(Tovix2dEx::findChild(*this, "node_btn_decision")), 0,
                      [this](const Corvane::Menu::Button::CallbackInfo&) {
                        playMenuSe(Decide);
                        // After a cleared selection m_selected is -1, which must not reach
                        // onDecide.
                        if (m_selected >= 0) onDecide(m_selected);
                      });
    // No row is selected yet; onSelect enables the button for a pair that can breed.
    m_decision->setEnable(false);
  }

  // The first "node_list_view" outside the small frame, which is hidden for a scrolled list.
  tovix2d::Node& scrollListNode(tovix2d::Node& under4) {
    tovix2d::Node* found = nullptr;
    Tovix2dEx::foreachChild<tovix2d::Node>(*this, std::function<bool(tovix2d::Node&)>([&](tovix2d::Node& node) {
      if (node.getName() != "node_list_view") return false;
      // Walking up through all the parents rejects a match at whatever depth below the small
      // frame, not just a direct child.
      for (const tovix2d::Node* up = &node; up != nullptr; up = up->getParent()) {
        if (up == &under4) return false;
      }
      found = &node;
      return true;
    }));
    return ::refOfThrow(found, "scrollListNode(under4)", kSource, __LINE__, "setupList");
  }

  CouplingData& m_data;
  tovix2d::RefPtr<ChildMonsterParameter> m_parameter;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_decision;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
  std::unique_ptr<List::CouplingParent> m_engine;
  std::vector<const List::stFamily*> m_families;
  tovix2d::RefPtr<ChildDetail> m_detail;
  short m_kind;
  // Row index into m_families, or -1 while no row is selected.
  int m_selected = -1;
  tovix2d::RefPtr<tovix2d::Node> m_layer;
  bool m_statusOpen = false;
  // Made by m_engine and not released here. Clearing the selection leaves it pointing to the last
  // child.
  MONSTER_INFO* m_child = nullptr;
  // True while the selected pair can breed; enable reads it so that re-enabling the window does
  // not free a button the selection forbids.
  bool m_canDecide = false;
};

}  // namespace

tovix2d::RefPtr<Combi> Combi::create(std::vector<const List::stFamily*>& pairs, CouplingData& data, short kind) {
  return Tovix2dEx::createNode<CombiImpl, Combi>(pairs, data, kind);
}

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
