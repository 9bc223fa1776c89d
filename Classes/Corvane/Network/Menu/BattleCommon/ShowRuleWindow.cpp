/*
 * Shows a finished rule table read-only by reusing the scene of the rule selection. The table is
 * turned into a Delivery that the window itself owns, and the window base draws from that record.
 */
#include "Corvane/Network/Menu/BattleCommon/ShowRuleWindow.h"

#include "Corvane/Network/Menu/BattleCommon/RuleWindowParts.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {
namespace {

using namespace Corvane::Battle::Menu::Rule;

// OwnDelivery has to stay the first base: bases are built in the order listed, and the window base
// takes a reference to the record. It is filled only in the constructor body, after the window
// base is built.
class ShowRuleWindowImpl final : private OwnDelivery, public ShowRuleWindow {
public:
  explicit ShowRuleWindowImpl(const RuleTable& rule) : OwnDelivery{}, ShowRuleWindow(OwnDelivery::delivery) {
    setDeliveryFromRuleTable(OwnDelivery::delivery, rule);
  }

  InitializationParameter initializationParameter() override { return "2D/scene/network/kz_menu_rule_select.ccreator"; }
  std::string getHeaderTitle() override { return Corvane::Ui::Utils::message(4, 24, 8); }
  int getRuleItemMax() override { return 6; }

  void setup() override {
    WindowBase::setup();
    // The selection's list and buttons are hidden if the scene has them, while the help box and
    // its label are taken as present.
    if (tovix2d::Node* list = Tovix2dEx::findChild(nodeTree(), "node_win_list")) list->setVisible(false);
    if (tovix2d::Node* buttons = Tovix2dEx::findChild(nodeTree(), "node_win_button")) buttons->setVisible(false);
    tovix2d::Node& help = Tovix2dEx::child(nodeTree(), "node_modal_help");
    help.setVisible(true);
    Tovix2dEx::child<tovix2d::Label>(help, "lab_text").setString(Corvane::Ui::Utils::message(4, 30, 18));
  }

  void setRuleDisp() override {
    const Delivery& d = OwnDelivery::delivery;
    WindowBase::setRuleDisp(static_cast<eRuleItem>(d.ruleItem), d.nowCursor);
  }
  void setupInputList() override {}
};

}  // namespace

tovix2d::RefPtr<ShowRuleWindow> ShowRuleWindow::create(const RuleTable& rule) {
  return Tovix2dEx::createNode<ShowRuleWindowImpl, ShowRuleWindow>(rule);
}

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
