/*
 * Shows the families as a radio list and turns taps into picks and releases. A row's two buttons
 * and the list's own decide event all lead to toggle, which reads from the row whether it is
 * marked and then calls pick or release. Those inform the owner through the callbacks first and
 * set the row locks afterwards. The owner can also lock, deselect or reset the rows from outside.
 */
#include "Corvane/Menu/MonsterSearchCondition/CustomChoiceType.h"

#include <memory>
#include <optional>
#include <utility>

#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/MonsterSearchCondition/Presentation.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {
namespace {

using Choice::Item::LibraryTwoTap;

class CustomChoiceTypeImple final : public CustomChoiceType {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/search_condition/kz_window_family_chioce.ccreator";
  }

  void initializeCallback() override {
    tovix2d::Node& root = Tovix2dEx::child(*this, "node_root");
    Tovix2dEx::child<tovix2d::Label>(root, "lab_category").setString(Ui::Utils::message(4, 18, 12));
    List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(*this, "node_list_view");
    config.itemNum = kFamilyNum;
    config.columnNum = 1;
    // As many rows as there are families in a single column, so all fit without scrolling.
    config.rowNum = kFamilyNum;
    config.isScroll = false;
    config.createItem = [] { return std::shared_ptr<List::Item::Basic>(LibraryTwoTap::create()); };
    m_list = List::RadioButton::create(config);
    m_list->setup(
        [this](const List::ItemCallbackInfo& info) {
          auto* row = dynamic_cast<LibraryTwoTap*>(info.item.get());
          if (row == nullptr) return;
          // Copied because the tap callbacks below run long after this setup call and its info
          // have ended.
          const uint32_t i = info.index;
          row->setCheckBox();
          row->setVisible(LibraryTwoTap::Icon01, true);
          row->setTitle(familyName(static_cast<int>(i)));
          row->setBtn(LibraryTwoTap::Decision, true);
          row->setDecideMode(List::Item::Panel::SecondTapDecides);
          row->setTribeIcon(familyIcon(static_cast<int>(i)));
          row->adjustLabelPosition();
          // The row makes no decide sound of its own; CustomChoice plays one when it receives the
          // pick or the release.
          row->m_decideSeId = Se::None;
          // Both buttons share one handler, since toggle tells the two cases apart by the row's
          // state.
          auto tap = [this, i](const Button::CallbackInfo&) { toggle(i); };
          row->setCallbackTap(LibraryTwoTap::Decision, tap);
          row->setCallbackTap(LibraryTwoTap::Cancel, tap);
        },
        nullptr);
    m_list->setCallbackOnDecideSingle([this](const List::DecideSingleCallbackInfo& info) { toggle(info.index); });
  }

  void setDecidedCallback(DecidedCallback f) override { m_decided = std::move(f); }
  void setCanceledCallback(CanceledCallback f) override { m_canceled = std::move(f); }
  void setEnable(bool enable) override {
    // The list is null until initializeCallback has run; calls before that do nothing.
    if (m_list == nullptr) return;
    for (const auto& row : m_list->getItems()) row->setEnable(enable, false);
  }
  void selectAll(bool on) override {
    if (m_list != nullptr) m_list->selectAll(on);
  }
  void decide() override {
    if (m_list != nullptr) m_list->decide();
  }
  List::RadioButton* getChoice() const override { return m_list.get(); }
  void resetItems(bool on) override {
    if (m_list == nullptr) return;
    for (const auto& item : m_list->getItems()) {
      auto* row = dynamic_cast<LibraryTwoTap*>(item.get());
      if (row == nullptr) continue;
      row->updateButtonListItem(on);
      row->setBtnVisible(LibraryTwoTap::Decision, false);
      row->setBtnVisible(LibraryTwoTap::Cancel, false);
    }
  }

private:
  void toggle(uint32_t index) {
    if (m_list == nullptr || index >= m_list->getItems().size()) return;
    auto* row = dynamic_cast<LibraryTwoTap*>(m_list->getItems()[index].get());
    if (row == nullptr) return;
    // A visible decision button means the row is not yet picked. This must be read before
    // updateButtonListItem, which is given the new state and may change the buttons.
    const bool unmarked = row->isVisible(LibraryTwoTap::BtnDecision);
    row->updateButtonListItem(unmarked);
    if (unmarked) {
      pick(index);
    } else {
      release();
    }
  }

  void pick(uint32_t index) {
    // Family ids count from 1: the row at index 0 reports id 1 and the row at index 7 reports id
    // 8.
    m_record = {Result::Family, static_cast<int32_t>(index) + 1};
    if (m_decided) m_decided(m_record);
    // Read after the callback, so it reflects any change the owner made to the selection.
    const std::optional<uint32_t> selected = m_list->getFirstSelectIndex();
    const auto& rows = m_list->getItems();
    for (uint32_t i = 0; i < rows.size(); ++i) {
      // The selected row stays enabled so that a second tap can release it. If nothing is
      // selected, every row is locked.
      if (!selected || i != *selected) rows[i]->setEnable(false, false);
    }
  }

  void release() {
    // The owner frees its slot first; unlocking last leaves all rows enabled whatever the callback
    // did to them.
    if (m_canceled) m_canceled();
    setEnable(true);
  }

  std::shared_ptr<List::RadioButton> m_list;
  // Holds the latest pick and is passed to the callback by reference; a release does not reset it.
  Result m_record;
  DecidedCallback m_decided;
  CanceledCallback m_canceled;
};

}  // namespace

tovix2d::RefPtr<CustomChoiceType> CustomChoiceType::create() {
  return Tovix2dEx::createNode<CustomChoiceTypeImple, CustomChoiceType>();
}

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
