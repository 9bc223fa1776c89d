/*
 * Builds the page with rank, level and six parameters on top of the shared plate page. The scene
 * and its sub-nodes are set up once in initializeCallback, and setMonsterInfo then refills them
 * for each monster. A monster with an unknown icon keeps its name, but its level and parameters
 * turn into question marks.
 */
#include <cstdio>
#include <utility>

#include "Corvane/Menu/MonsterStatus/ListSkill.h"
#include "Corvane/Menu/MonsterStatus/Rank.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/MonsterStatusMini/PlatePage.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatusMini {
namespace {

class BasicImpl final : public PlatePage {
public:
  explicit BasicImpl(ManagerGetter getter) : PlatePage(std::move(getter), "Classes/Corvane/Menu/MonsterStatusMini/Basic") {}

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_window_status.ccreator"; }

  void initializeCallback() override {
    Menu::Base::setupRootNode(nodeTree(), false);
    // The rank is built on a node already in this page's scene and is handed the page's own
    // animation manager, so it needs the tree to be loaded.
    m_rank = MonsterStatus::Rank::create(
        InitializationParameter(Tovix2dEx::child(nodeTree(), "prerab_rank"), *animationManager()));
    createPlate();
  }

  void setMonsterInfo(const MONSTER_INFO& info) override {
    // Level and parameters are read from this converted set, not from the raw record.
    MONSTER_PARAM shown{};
    Utils::convertShowMonsterParameter(info, shown, true);
    // Goes before the lock and hibernate updates below, which work on the plate's current monster.
    showOnPlate(info);
    tovix2d::Node& tree = nodeTree();
    showName(tree, info);
    showFamilyIcon(tree, info);
    const bool unknown = isUnknownIcon(&info);
    m_rank->setup(info);
    tovix2d::Node& level = Tovix2dEx::child(tree, "node_lab_level", "lab_status03");
    if (unknown) {
      Utils::setQuestionLabel(level);
    } else {
      Utils::setLevelLabel(level, shown.level);
    }
    plate().updateLockIcon();
    // Pairs each row's node with its value, so a new row needs only a new entry here and a
    // matching node holding "lab_status03".
    const std::pair<const char*, int> values[] = {
        {"node_lab_hp", shown.hpmax},         {"node_lab_mp", shown.mpmax},         {"node_lab_offense", shown.attack},
        {"node_lab_defense", shown.defense}, {"node_lab_agility", shown.quick}, {"node_lab_intelligence", shown.wise},
    };
    for (const auto& [node, value] : values) {
      auto& label = Tovix2dEx::child<tovix2d::Label>(tree, node, "lab_status03");
      if (unknown) {
        label.setString(Ui::Utils::getTextQuestion4());
      } else {
        // Sixteen bytes hold the longest int, the 11 characters of -2147483648, and its
        // terminator.
        char text[16];
        std::snprintf(text, sizeof(text), "%d", value);
        label.setString(text);
      }
    }
    plate().updateHibernateIcon(true);
  }

private:
  tovix2d::RefPtr<MonsterStatus::Rank> m_rank;
};

}  // namespace

tovix2d::RefPtr<Base> Basic::create(ManagerGetter getter) {
  return Tovix2dEx::createNode<BasicImpl, Base>(std::move(getter));
}

}  // namespace MonsterStatusMini
}  // namespace Menu
}  // namespace Corvane
