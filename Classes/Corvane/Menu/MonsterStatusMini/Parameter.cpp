/*
 * Builds the page with skill points and the experience to the next level on top of the shared
 * plate page. Loading creates the plate, and each setMonsterInfo points it at the new monster
 * before the labels and icons are refreshed.
 */
#include <utility>

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/MonsterStatusMini/PlatePage.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatusMini {
namespace {

class ParameterImpl final : public PlatePage {
public:
  explicit ParameterImpl(ManagerGetter getter)
      : PlatePage(std::move(getter), "Classes/Corvane/Menu/MonsterStatusMini/Parameter") {}

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_window_parameter.ccreator"; }

  void initializeCallback() override {
    Menu::Base::setupRootNode(nodeTree(), false);
    createPlate();
  }

  void setMonsterInfo(const MONSTER_INFO& info) override {
    // Comes first because the lock and hibernate icons below are updated on the plate, which must
    // already hold this monster.
    showOnPlate(info);
    tovix2d::Node& tree = nodeTree();
    showName(tree, info);
    const bool unknown = isUnknownIcon(&info);
    tovix2d::Node& skill = Tovix2dEx::child(tree, "node_lab_skill", "lab_status03");
    tovix2d::Node& next = Tovix2dEx::child(tree, "node_lab_next_level", "lab_status03");
    // An unknown monster gives away neither number; its name and family icon are still shown.
    if (unknown) {
      Utils::setQuestionLabel(skill);
      Utils::setQuestionLabel(next);
    } else {
      Ui::Utils::setLabelNum(skill, info.prm.skill_point);
      Utils::setNextExpLabel(next, info.prm.exp, info.prm.next_exp, info.prm.level,
                             info.couple_plus);
    }
    plate().updateLockIcon();
    // Has to follow showName, because it centres the icon together with the name label.
    showFamilyIcon(tree, info);
    plate().updateHibernateIcon(true);
  }
};

}  // namespace

tovix2d::RefPtr<Base> Parameter::create(ManagerGetter getter) {
  return Tovix2dEx::createNode<ParameterImpl, Base>(std::move(getter));
}

}  // namespace MonsterStatusMini
}  // namespace Menu
}  // namespace Corvane
