/*
 * Offers three rule sets in a radio list, opens an editor for the custom one, and hands the
 * confirmed table to the owner. The choice lives in the caller's Delivery: selecting a row writes
 * ruleItem, passes the table and both cursors to resetCursor, and redraws the labels. The decide
 * button copies nowRuleTable to decideRuleTable, starts closing and then tells the owner. Opening
 * the editor disables this window, and returnSetup enables it again. WindowBase::setup calls
 * setupInputList last, so the labels are already bound when a selection rewrites them.
 */
#pragma once

#include <functional>
#include <memory>

#include "App/MainSlots.h"
#include "Corvane/Battle/Menu/Rule/CustomWindow.h"
#include "Corvane/Battle/Menu/Rule/SelectWindow.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Rule {

// The rule set selection as the farm shows it; the online selection builds on it.
class SelectWindowImpl : public SelectWindow {
public:
  // Remembers the rule item at construction, because selecting rows overwrites it in the shared
  // Delivery and update needs the old value on Back.
  explicit SelectWindowImpl(Delivery& delivery) : SelectWindow(delivery), m_entryRuleItem(delivery.ruleItem) {}

  InitializationParameter initializationParameter() override { return "2D/scene/farm/kz_menu_farm_rule.ccreator"; }

  void setCustomDecideCallback(std::function<void()> f) override { m_customDecide = std::move(f); }
  void setChangeRuleCallback(std::function<void(eRuleItem)> f) override { m_changeRule = std::move(f); }
  void setDecideRuleCallback(std::function<void()> f) override { m_decideRule = std::move(f); }
  tovix2d::RefPtr<WindowBase> createCustomWindow() override { return CustomWindow::create(delivery()); }

  // The qualifier is required: this override hides the two-argument overload of the base class.
  void setRuleDisp() override { WindowBase::setRuleDisp(static_cast<eRuleItem>(delivery().ruleItem), delivery().nowCursor); }

  // Without node_list_view there are no rows and m_list stays null, but the decide button is still
  // bound.
  void setupInputList() override {
    tovix2d::Node* view = Tovix2dEx::findChild(nodeTree(), "node_list_view");
    if (view != nullptr) {
      Corvane::Menu::List::Basic::Config config;
      config.listViewNode = view;
      config.itemNum = kRuleSets;
      config.columnNum = 1;
      config.rowNum = kRuleSets;
      config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(TwoTap::create()); };
      m_list = Corvane::Menu::List::RadioButton::create(config);
      m_list->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { setupItem(info); }, nullptr);
      m_list->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) { onSelect(info); });
      // Deciding a row matters for the custom set alone; a fixed set is already in force once
      // selected.
      m_list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
        if (info.index == Custom && isEnable()) openCustom();
      });
      const int32_t item = delivery().ruleItem;
      // An item outside 0 to 2 preselects nothing and leaves m_selectedRow at -1. The handlers are
      // registered above, so a report caused by this select finds them in place.
      if (item >= 0 && static_cast<uint32_t>(item) < kRuleSets) {
        m_selectedRow = item;
        m_list->select(static_cast<uint32_t>(item), true);
      }
    }
    setupDecideButton();
  }

  // Counterpart of openCustom: brings cursor and labels in line with the Delivery and lifts the
  // enable(false) set there. The callback comes last, so it sees the refreshed state.
  void returnSetup() override {
    Delivery& d = delivery();
    resetCursor(d.nowRuleTable.data(), static_cast<eRuleItem>(d.ruleItem), d.nowCursor, d.customCursor);
    setRuleDisp();
    enable(true);
    if (m_customDecide) m_customDecide();
  }

  // Switches the rule set from code. Unlike onSelect it moves neither the list nor m_selectedRow
  // and does not fire m_changeRule, so selectedRow() may differ from ruleItem afterwards.
  void changeRuleCommonProc(eRuleItem item) override {
    Delivery& d = delivery();
    d.ruleItem = item;
    resetCursor(d.nowRuleTable.data(), item, d.nowCursor, d.customCursor);
    setRuleDisp();
  }

  // Back abandons the choice: opened with item 0 and switched to 2, ruleItem becomes 0 again.
  // Other results keep the current item.
  int32_t update() override {
    const int32_t r = SelectWindow::update();
    if (r == Back) delivery().ruleItem = m_entryRuleItem;
    return r;
  }

  int32_t selectedRow() const override { return m_selectedRow; }
  // The rule set rows; a row selected through it is a row the player picked.
  Corvane::Menu::List::RadioButton* ruleSetList() const { return m_list.get(); }

protected:
  static constexpr unsigned kDecideSe = 0x10002CD;
  static constexpr uint32_t kRuleSets = 3;
  using TwoTap = Corvane::Menu::Choice::Item::TwoTap;

  void setupItem(const Corvane::Menu::List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<TwoTap*>(info.item.get());
    if (row == nullptr) return;
    // Rows 0 to 2 use messages 11 to 13, the same numbers WindowBase::setRuleDisp uses for the
    // rule set label, so both places must change together.
    row->setTitleLeft(Corvane::Ui::Utils::message(4, 25, static_cast<unsigned short>(11 + info.index)));
    if (info.index != Custom) {
      // A second tap on a fixed rule set decides nothing, so it sounds nothing.
      row->m_decideSeId = Corvane::Menu::Se::None;
      return;
    }
    row->setBtn(TwoTap::Decision, true);
    row->changeButtonText(TwoTap::Decision, "btn_txt_change.png");
    row->setCallbackTap(TwoTap::Decision, [this](const Corvane::Menu::Button::CallbackInfo&) {
      // openCustom disables the window after pushing the editor; without this test a further tap
      // could push a second one.
      if (!isEnable()) return;
      Corvane::Menu::Se::playDecide();
      openCustom();
    });
  }

  // The list reports the old row's unselection first; only a selection switches the rule set.
  void onSelect(const Corvane::Menu::List::SelectCallbackInfo& info) {
    if (!info.isSelect) return;
    m_selectedRow = static_cast<int32_t>(info.index);
    Delivery& d = delivery();
    // setRuleDisp reads ruleItem and nowCursor back from the Delivery, so both must be current
    // before it runs. The owner's callback follows when data and labels agree.
    d.ruleItem = static_cast<int32_t>(info.index);
    resetCursor(d.nowRuleTable.data(), static_cast<eRuleItem>(d.ruleItem), d.nowCursor, d.customCursor);
    setRuleDisp();
    if (m_changeRule) m_changeRule(static_cast<eRuleItem>(info.index));
  }

  // Without a menu manager nothing is pushed and the window stays enabled; disabling it then would
  // leave no editor to return from.
  void openCustom() {
    Corvane::Menu::Manager* manager = getMenuManager();
    if (manager == nullptr) return;
    manager->push(createCustomWindow());
    enable(false);
  }

  // The picture is optional and node_default stands in for it; without node_default no button is
  // bound.
  void setupDecideButton() {
    tovix2d::Node* buttons = Tovix2dEx::findChild(nodeTree(), "node_win_button");
    tovix2d::Node* target = buttons != nullptr ? Tovix2dEx::findChild(*buttons, "node_default") : nullptr;
    if (target == nullptr) return;
    tovix2d::Node* picture = Tovix2dEx::findChild(*target, "spr_btn_large");
    Corvane::Menu::Button::Utility::createAndAddEventListener(picture != nullptr ? *picture : *target, *target,
                                                              [this](tovix2d::Node&) {
                                                                if (::SoundPlayer* p = ::Main::SoundPlayer()) p->sePlay(kDecideSe);
                                                                // The confirmed table is copied before m_decideRule
                                                                // runs, so the owner can read it there.
                                                                delivery().decideRuleTable = delivery().nowRuleTable;
                                                                setCloseProc();
                                                                if (m_decideRule) m_decideRule();
                                                              });
  }

  // Null until setupInputList finds the list node, so ruleSetList() can return null. The list's
  // callbacks hold a raw this and must not run after the window is gone.
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
  std::function<void()> m_customDecide;
  std::function<void(eRuleItem)> m_changeRule;
  std::function<void()> m_decideRule;
  int32_t m_selectedRow = -1;
  int32_t m_entryRuleItem;
};

}  // namespace Rule
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
