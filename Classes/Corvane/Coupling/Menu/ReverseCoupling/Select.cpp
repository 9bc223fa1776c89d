/*
 * Lists parent pairs and previews, for the selected one, the four grandparents and the child.
 * setup builds the plates, list, decision button and detail; from then on m_selected links them:
 * onSelect and onDeselect write it, and onButtonDecide reads it to pick the pair. A decision
 * settles the parents in the shared flow record and opens the child's detail over a black touch
 * layer. The owner's callback runs when that detail is decided in turn.
 */
#include "Corvane/Coupling/Menu/ReverseCoupling/Select.h"

#include <array>
#include <memory>

#include "Base/Exception.h"
#include "Corvane/Coupling/Menu/Coupling/ChildDetail.h"
#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/Coupling/Menu/Coupling/Search/ChildMonsterParameter.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List/CouplingParent.h"
#include "Corvane/Coupling/Menu/Coupling/Search/List2tapCombi.h"
#include "Corvane/Coupling/Menu/ReverseCoupling/PairWindow.h"
#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/MonsterPlateEasy.h"
#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace ReverseCoupling {

namespace {

using Corvane::Coupling::Menu::Coupling::Search::List::CouplingParent;
using Corvane::Menu::List::Item::List2tapCombi;
using Corvane::Menu::MonsterPlateFixedSize;
namespace Library = Corvane::Field::Menu::Library::Helper;

// Given to the plates at setup with a null record; they stay hidden until a row is selected.
constexpr int kNoKind = 2048;
using PairWindow::canCoupling;
using PairWindow::kStatus;

class SelectImpl final : public Select {
public:
  // Takes over the list of pairs but not the monsters: the pairs and m_child are plain pointers
  // and m_data is a reference, so all of them must outlive this window.
  SelectImpl(Coupling::CouplingData& data, const MONSTER_INFO* child, std::vector<Pair>&& pairs)
      : m_data(data), m_child(child), m_pairs(std::move(pairs)), m_engine(std::make_unique<CouplingParent>()) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/mix/kz_menu_mix_combination_list_02.ccreator";
  }

  void setup() override {
    setupCloseButton(true, false);
    m_layer = Corvane::Menu::Utils::createInvalidateTouchLayerBlack();
    m_parameter = Coupling::Search::ChildMonsterParameter::create(
        InitializationParameter(Tovix2dEx::child(*this, "node_monster_parameter"), *animationManager()),
        m_child != nullptr ? m_child->kind : 0);
    // With false the child is shown without values, as no pair is chosen yet.
    if (m_child != nullptr) m_parameter->setMonster(*m_child, false);
    PairWindow::createPlates(*this, m_plates);
    for (auto& plate : m_plates) plate->setKind(kNoKind, nullptr, true, false);
    for (const char* s : kStatus) {
      tovix2d::Node& status = Tovix2dEx::child(*this, s);
      Tovix2dEx::child(status, "spr_icon_mix_finish").setVisible(false);
      Tovix2dEx::child(status, "lab_no_monster").setVisible(false);
    }
    hidePlates();

    tovix2d::Node& list = Tovix2dEx::child(*this, "node_combination_list_02");
    Tovix2dEx::child(*this, "node_combination_list_01").setVisible(false);
    Tovix2dEx::child(list, "lab_no_monster").setVisible(false);
    Corvane::Menu::List::Basic::Config config;
    // One column and one row per pair, so an item index is also the index into m_pairs.
    config.itemNum = static_cast<uint32_t>(m_pairs.size());
    config.columnNum = 1;
    config.rowNum = static_cast<uint32_t>(m_pairs.size());
    config.isScroll = true;
    config.listViewNode = &Tovix2dEx::child(list, "node_list_view");
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(List2tapCombi::create()); };
    m_list = Corvane::Menu::List::RadioButton::create(config);
    // Fills the row for info.index. The callback captures this window, which therefore has to
    // outlive the list's calls.
    m_list->setup(
        [this](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto* row = dynamic_cast<List2tapCombi*>(info.item.get());
          if (row == nullptr) return;
          const Pair& p = m_pairs.at(info.index);
          row->monsterSet(*p.first, *p.second);
          // The parents are judged separately. If just the father can breed, the mother is grayed
          // out and her plate disabled, his plate stays usable, and the row cannot be selected.
          const bool a = canCoupling(p.first);
          const bool b = canCoupling(p.second);
          row->setGrayOut(!a, !b);
          row->enableButtonMonsterPlate(a, b);
          row->canSelect(a && b);
          row->setDecideCallback(
              [this](Corvane::Menu::MonsterPlateEasy& plate) { PairWindow::openStatus(*this, plate); });
        },
        nullptr);
    for (const auto& item : m_list->getItems()) {
      if (auto* row = dynamic_cast<List2tapCombi*>(item.get())) row->setDecideMode(List2tapCombi::SecondTapDecides);
    }
    // Hands over m_selected by reference, so the list callback compares with the row selected at
    // that moment.
    PairWindow::setSelectCallbacks(*m_list, m_selected, [this](int index) { onSelect(index); }, [this] { onDeselect(); });
    m_list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo&) {
      // The decision from the list bypasses the button, so it has to respect the button's state
      // here.
      if (isDecisionEnabled()) onButtonDecide();
    });

    tovix2d::Node& button = Tovix2dEx::child(list, "node_btn_decision");
    button.setVisible(true);
    m_decision = Corvane::Menu::Button::Basic::create();
    m_decision->setup(&button, 0, [this](const Corvane::Menu::Button::CallbackInfo&) { onButtonDecide(); });
    // No row is selected at first; onSelect enables the button for a pair that can breed.
    m_decision->setEnable(false);

    m_detail = Coupling::ChildDetail::create();
    Tovix2dEx::child(*this, "node_plt_child_detail").addChild(m_detail.get());
    m_detail->setDecideCallback([this] {
      // The detail and its touch layer are removed before the owner goes on, so they do not stay
      // over whatever the callback opens.
      hideDetail();
      if (m_onDecide) m_onDecide();
    });
    m_detail->setCloseCallback([this] { hideDetail(); });
  }

  void setDecideCallback(std::function<void()> callback) override { m_onDecide = std::move(callback); }
  Corvane::Menu::List::RadioButton* getList() const override { return m_list.get(); }
  int selectedRow() const override { return m_selected; }
  // Also answers before setup, when there is no button yet: false.
  bool isDecisionEnabled() const override { return m_decision && m_decision->isBehaviorExecute(); }
  MonsterPlateFixedSize& getPlate(int k) const override { return *m_plates.at(static_cast<size_t>(k)); }
  Coupling::ChildDetail& getChildDetail() const override { return *m_detail; }

  // Reached from the button and from the list. Works in two stages: the parents and the candidate
  // are settled in the flow record first, then the detail shows that candidate. Without a
  // selection, a child or a candidate of its kind, no detail opens.
  void onButtonDecide() override {
    Corvane::Menu::Se::playDecide();
    if (m_selected < 0 || m_child == nullptr) return;
    const Pair& p = m_pairs.at(static_cast<size_t>(m_selected));
    MONSTER_INFO* candidate = PairWindow::settleChild(m_data, *p.first, *p.second, m_child);
    if (candidate == nullptr) return;
    m_detail->setMonster(*candidate, true);
    // The layer stays attached while the detail is open, so a further decision must not add it a
    // second time.
    if (m_layer->getParent() == nullptr) Tovix2dEx::child(*this, "node_black_board").addChild(m_layer.get());
  }

private:
  void hidePlates() {
    for (auto& plate : m_plates) plate->setVisible(false);
    for (const char* s : kStatus) Tovix2dEx::child(Tovix2dEx::child(*this, s), "spr_icon_mix01").setVisible(false);
  }

  // Undoes both halves of onButtonDecide; leaving the layer behind would keep the window covered.
  void hideDetail() {
    m_detail->close();
    m_layer->removeFromParent();
  }

  void onSelect(int index) {
    const Pair& p = m_pairs.at(static_cast<size_t>(index));
    auto* row = dynamic_cast<List2tapCombi*>(m_list->getItems().at(static_cast<size_t>(index)).get());
    // A pair with a parent that cannot breed shows nothing and cannot be decided.
    if (row != nullptr && !row->isSelectable()) {
      onDeselect();
      return;
    }
    // Set before the button is enabled, because onButtonDecide picks the pair by this index.
    m_selected = index;
    // The order matches the plates from createPlates: the father's papa and mama at 0 and 1, the
    // mother's at 2 and 3.
    const std::array<int, kPlateNum> kinds = {p.first->family.kind_papa, p.first->family.kind_mama,
                                              p.second->family.kind_papa, p.second->family.kind_mama};
    for (int k = 0; k < kPlateNum; ++k) {
      MONSTER_INFO& record = m_records[static_cast<size_t>(k)];
      // Cleared first, so nothing of an earlier selection survives in what init_monsterInfo leaves
      // untouched.
      record = MONSTER_INFO{};
      const auto kind = static_cast<unsigned short>(kinds[static_cast<size_t>(k)]);
      Library::init_monsterInfo(kind, record);
      MonsterPlateFixedSize& plate = *m_plates[static_cast<size_t>(k)];
      plate.setKind(kind, &record, Library::isQuestionIcon(kind), false);
      plate.setVisible(true);
    }
    // Copies, so that computing the child cannot alter the kept monsters, which the pair offers as
    // const.
    MONSTER_INFO papa = *p.first;
    MONSTER_INFO mama = *p.second;
    bool breedable = false;
    // The engine yields a record when this pair gives the wanted kind. Without a child the kind
    // asked for is 0.
    if (MONSTER_INFO* c = m_engine->makeChild_kind(m_child != nullptr ? m_child->kind : 0, papa, mama)) {
      breedable = PairWindow::showChild(*m_parameter, *c, papa, mama);
    } else if (m_child != nullptr) {
      // No result for this pair: fall back to the child without values, and breedable stays false.
      m_parameter->setMonster(*m_child, false);
    }
    m_decision->setEnable(breedable);
    for (const char* s : kStatus) Tovix2dEx::child(Tovix2dEx::child(*this, s), "spr_icon_mix01").setVisible(true);
  }

  // Returns the window to the state without a selection. onSelect also comes here for a row that
  // cannot be selected, so an earlier choice is dropped as well.
  void onDeselect() {
    m_selected = -1;
    hidePlates();
    m_parameter->resetMonster();
    m_decision->setEnable(false);
  }

  Coupling::CouplingData& m_data;
  const MONSTER_INFO* m_child;
  std::vector<Pair> m_pairs;
  std::unique_ptr<CouplingParent> m_engine;
  // Grandparent records filled by onSelect. They are members because the plates receive their
  // addresses, which must stay valid after the method returns.
  std::array<MONSTER_INFO, kPlateNum> m_records{};
  tovix2d::RefPtr<tovix2d::Node> m_layer;
  tovix2d::RefPtr<Coupling::Search::ChildMonsterParameter> m_parameter;
  PairWindow::Plates m_plates;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_decision;
  tovix2d::RefPtr<Coupling::ChildDetail> m_detail;
  std::function<void()> m_onDecide;
  // Row index into m_pairs, or -1 for none.
  int m_selected = -1;
};

}  // namespace

tovix2d::RefPtr<Select> Select::create(Coupling::CouplingData& data, const MONSTER_INFO* child,
                                       std::vector<Pair>&& pairs) {
  return Tovix2dEx::createNode<SelectImpl, Select>(data, child, std::move(pairs));
}

}  // namespace ReverseCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
