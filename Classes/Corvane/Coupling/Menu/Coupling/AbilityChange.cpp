/*
 * Lets the player choose among a fixed set of ability rows and writes the choice into the child
 * record that CouplingData holds. The list passes its select and decide events through two
 * std::function hooks to the menu. Selecting a row changes the record and then redraws the detail
 * plate from it, while deciding a row writes nothing to the child and relies on the selection
 * already made. The row handlers use the header and detail plates unchecked, so initializeCallback
 * has to run before a row event arrives.
 */
#include "Corvane/Coupling/Menu/Coupling/AbilityChange.h"

#include <functional>
#include <string>
#include <utility>

#include "Corvane/Coupling/Menu/Coupling/ChildDetail.h"
#include "Corvane/Coupling/Menu/Coupling/ChildTopView.h"
#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Corvane/Menu/Win2ListDescriptionBtn.h"
#include "Corvane/Ui/Utils.h"
#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

namespace {

// Both bases are added to a row index from 0 to 4: the labels take messages 72 to 76 and the
// descriptions 77 to 81. The two ranges touch, so a sixth row would show the first description as
// its label.
constexpr int kRowText = 72;
constexpr int kRowDescription = 77;
constexpr int kAbilityCaption = 7;

// The five ability rows above their description and one button.
class TwoListAndDescriptionButton final : public Corvane::Menu::Win2ListDescriptionBtn {
public:
  using RowCallback = std::function<void(unsigned)>;

  explicit TwoListAndDescriptionButton(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    Win2ListDescriptionBtn::initializeCallback();
    setDescriptionButtonName(static_cast<Corvane::Menu::DescriptAndButton::eButton>(0));
    setButtonActive(true);
  }

  void callbackOnSelect(unsigned i) override {
    setDescription(Ui::Utils::message(4, 13, static_cast<unsigned short>(kRowDescription + i)));
    // The hooks are assigned after the list node has been created, so a selection raised during
    // creation finds them empty. Calling an empty std::function throws std::bad_function_call.
    if (onSelected) onSelected(i);
  }
  void callbackOnDecide(unsigned i) override {
    if (onDecided) onDecided(i);
  }
  void callbackListSetUp(const Corvane::Menu::List::ItemCallbackInfo& info) override {
    if (auto* row = dynamic_cast<Corvane::Menu::TwoColumnList::Item::Basic*>(info.item.get())) {
      std::string text = Ui::Utils::message(4, 13, static_cast<unsigned short>(kRowText + info.index));
      row->setTextCenter(text);
    }
  }
  unsigned listNum() const override { return AbilityChange::kRowNum; }
  bool isListScroll() const override { return false; }
  int miniPlateList() const override { return kAbilityCaption; }

  RowCallback onSelected;
  RowCallback onDecided;

private:
  InitializationParameter m_parameter;
};

class AbilityChangeImpl final : public AbilityChange {
public:
  explicit AbilityChangeImpl(CouplingData& data) : AbilityChange(data) {}

  void initializeCallback() override {
    tovix2d::Node& root = getRootNode() != nullptr ? *getRootNode() : nodeTree();
    tovix2d::Node& headerHolder = Tovix2dEx::child(root, "node_plt_statsus_child");
    tovix2d::Node& detailHolder = Tovix2dEx::child(root, "node_plt_child_detail");
    creator::AnimationManager& animation = ::refOfThrow(animationManager(), "animationManager()",
                                                        "Classes/Corvane/Coupling/Menu/Coupling/AbilityChange",
                                                        __LINE__, "initializeCallback");
    m_list = Tovix2dEx::createNode<TwoListAndDescriptionButton, TwoListAndDescriptionButton>(
        InitializationParameter(Tovix2dEx::child(root, "prefab_win_2list_description_btn"), animation));
    // Both hooks capture a bare this, so the list must not fire them once the menu is gone.
    m_list->onSelected = [this](unsigned row) { onRowSelected(row); };
    m_list->onDecided = [this](unsigned row) { onDecided(row); };

    // The header gets a copy with newFeat cleared, which leaves the shared record untouched. With
    // no child the copy stays zeroed and the header is still built.
    MONSTER_INFO copy{};
    if (const MONSTER_INFO* child = m_couplingData.GetChildInfo()) copy = *child;
    copy.optional_feat.newFeat = 0;
    m_header = ChildTopView::create(copy);
    headerHolder.addChild(m_header.get());
    if (dynamic_cast<tovix2d::Scene*>(&headerHolder) == nullptr) Tovix2dEx::adjustPosition(*m_header);
    m_header->setVisible(true);

    m_detail = ChildDetail::create();
    detailHolder.addChild(m_detail.get());
    if (dynamic_cast<tovix2d::Scene*>(&detailHolder) == nullptr) Tovix2dEx::adjustPosition(*m_detail);
    m_detail->close();
  }

  void setup() override {
    setupCloseButton(true, false);
    // The asking callback is registered for the demon-book case alone; otherwise the close button
    // keeps what setupCloseButton gave it.
    if (m_couplingData.m_isDemonBook != 0 && getCloseButton() != nullptr) {
      getCloseButton()->registTouchCallback(
          [this](const Corvane::Menu::Button::CallbackInfo& info) { tapCloseButton(info); });
    }
  }

  void enable(bool on) override {
    WindowBase::enable(on);
    // The list is made in initializeCallback, so a call that comes earlier ends after the base
    // class has been switched.
    if (!m_list) return;
    m_list->setEnable(on);
    m_list->setButtonActive(on);
    m_list->setPause(!on);
  }

  void onRowSelected(unsigned row) override {
    MONSTER_INFO* child = m_couplingData.GetChildInfo();
    // The row is unsigned, so the upper bound alone keeps it within 0 to 4.
    if (child == nullptr || row >= kRowNum) return;
    // The record is written before setMonster, which is handed that same record. Selecting another
    // row overwrites the value, so row 2 followed by row 4 leaves newFeat at 5.
    child->step = 1;
    child->optional_feat.newFeat = static_cast<decltype(child->optional_feat.newFeat)>(row + 1);
    m_detail->setMonster(*child, false);
    m_header->setVisible(false);
  }

  void onDecided(unsigned /*row*/) override {
    m_couplingData.m_nextStep = 1;
    setCloseProc();
  }

  void tapCloseButton(const Corvane::Menu::Button::CallbackInfo& /*info*/) override {
    const int kind = m_couplingData.GetChildInfo() != nullptr ? m_couplingData.GetChildInfo()->kind : 0;
    // The menu closes from the callback handed over here, not from the tap itself. Without a child
    // the question is asked with kind 0.
    askGiveUpDemonBookChild(kind, [this] { setCloseProc(); });
  }

  ChildTopView* childTopView() const override { return m_header.get(); }
  ChildDetail* childDetail() const override { return m_detail.get(); }
  Corvane::Menu::Win2ListDescriptionBtn* list() const override { return m_list.get(); }

private:
  // All three stay null until initializeCallback fills them, and the views above return null until
  // then.
  tovix2d::RefPtr<TwoListAndDescriptionButton> m_list;
  tovix2d::RefPtr<ChildTopView> m_header;
  tovix2d::RefPtr<ChildDetail> m_detail;
};

}  // namespace

tovix2d::RefPtr<AbilityChange> AbilityChange::create(CouplingData& data) {
  return Tovix2dEx::createNode<AbilityChangeImpl, AbilityChange>(data);
}

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
