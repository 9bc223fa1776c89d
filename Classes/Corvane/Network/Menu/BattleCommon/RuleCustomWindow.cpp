/*
 * Builds the editor for a custom online rule behind RuleCustomWindow::create. setupInputList lays
 * out the rows from the saved cursor and ties each one to a change method, which hands
 * changeChoice the pressed index and the Cursor field it belongs to. The rule text is drawn from
 * the shared Delivery by setRuleDisp, and updateTheChangedRuleItem simply runs that again.
 */
#include "Corvane/Network/Menu/BattleCommon/RuleCustomWindow.h"

#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {
namespace {

using namespace Corvane::Battle::Menu::Rule;

class RuleCustomWindowImpl final : public RuleCustomWindow {
public:
  explicit RuleCustomWindowImpl(Delivery& delivery) : RuleCustomWindow(delivery) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_menu_custom_rule_setting.ccreator";
  }
  int getRuleItemMax() override { return 6; }

  // This override hides the base's two-argument overload of the same name, so the call has to name
  // WindowBase.
  void setRuleDisp() override { WindowBase::setRuleDisp(static_cast<eRuleItem>(delivery().ruleItem), delivery().nowCursor); }

  void setupInputList() override {
    const Cursor& saved = delivery().customCursor;
    // The lists run in parallel: row, callback, saved index and number at one position belong
    // together, so a new row needs an entry in each. In the time row the predicate turns down
    // index 0 and lets 1 and 2 through.
    setupButtonList({{"node_list_round", "lab_index01", 3, nullptr},
                     {"node_list_strategy", "lab_index02", 2, nullptr},
                     {"node_list_swap", "lab_index02", 3, nullptr},
                     {"node_list_family", "lab_index02", 3, nullptr},
                     {"node_list_time", "lab_index02", 3, [](int index) { return index != 0; }},
                     {"node_list_speed", "lab_index02", 2, nullptr}},
                    {[this](int i) { changeRound(i); }, [this](int i) { changeTactics(i); },
                     [this](int i) { changeExchange(i); }, [this](int i) { changeKind(i); },
                     [this](int i) { changeTime(i); }, [this](int i) { changeSpeed(i); }},
                    {saved.round, saved.strategy, saved.swap, saved.family, saved.time, saved.speed},
                    {3, 4, 5, 6, 7, 38});
    setupTheSaveChangesButton();
  }

  void changeRound(int index) override { changeChoice(&Cursor::round, index); }
  void changeTactics(int index) override { changeChoice(&Cursor::strategy, index); }
  void changeExchange(int index) override { changeChoice(&Cursor::swap, index); }
  void changeKind(int index) override { changeChoice(&Cursor::family, index); }
  void changeTime(int index) override { changeChoice(&Cursor::time, index); }
  void changeSpeed(int index) override { changeChoice(&Cursor::speed, index); }
  void updateTheChangedRuleItem() override { setRuleDisp(); }
};

}  // namespace

tovix2d::RefPtr<RuleCustomWindow> RuleCustomWindow::create(Delivery& delivery) {
  return Tovix2dEx::createNode<RuleCustomWindowImpl, RuleCustomWindow>(delivery);
}

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
