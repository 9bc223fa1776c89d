/*
 * Shows one action's name and help together with the window of the skill sets that teach it. The
 * action number is fixed when the window is made; initializeCallback() fills the labels and hangs
 * the sub-window in its holder node, and getWindowSize() gives the page the combined size.
 */
#include "Corvane/Field/Menu/Library/Action/WinAction.h"

#include <utility>

#include "Corvane/Field/Menu/Library/Action/WinSkillAction.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Action {
namespace {

class WinActionImpl final : public WinAction {
public:
  WinActionImpl(InitializationParameter param, int number) : m_param(std::move(param)), m_number(number) {}

  InitializationParameter initializationParameter() override { return m_param; }

  void initializeCallback() override {
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_index").setString(Corvane::Ui::Utils::getActionName(m_number));
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_text").setString(Corvane::Ui::Utils::getActionHelp(m_number));
    tovix2d::RefPtr<WinSkillAction> sets = WinSkillAction::create(m_number);
    tovix2d::Node& holder = Tovix2dEx::child(*this, "node_win_monster_tokugi");
    holder.addChild(sets.get());
    // The sub-window's position is adjusted only under a holder that is not itself a scene.
    if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*sets);
  }

  // Only the heights add up; the width is the frame's alone. A 600 by 200 frame with a 580 by 300
  // holder gives 600 by 500.
  tovix2d::Size getWindowSize() override {
    const tovix2d::Size flame = Tovix2dEx::child(*this, "spr_win_flame").getContentSize();
    const tovix2d::Size sets = Tovix2dEx::child(*this, "node_win_monster_tokugi").getContentSize();
    return tovix2d::Size(flame.width, flame.height + sets.height);
  }

private:
  InitializationParameter m_param;
  int m_number;
};

}  // namespace

tovix2d::RefPtr<WinAction> WinAction::create(int number) {
  return create("2D/scene/library/kz_win_characteristic.ccreator", number);
}

tovix2d::RefPtr<WinAction> WinAction::create(const InitializationParameter& param, int number) {
  return Tovix2dEx::createNode<WinActionImpl, WinAction>(param, number);
}

}  // namespace Action
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
