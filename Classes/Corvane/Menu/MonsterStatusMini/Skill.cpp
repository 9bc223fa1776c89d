/*
 * Builds the page of six skill rows. The rows are created once and hung into numbered nodes of the
 * scene, then refilled for each monster. This page has no plate, so it keeps the base class's
 * empty touch and mark handlers.
 */
#include <array>
#include <cstdio>
#include <string>

#include "Corvane/Menu/MonsterStatus/ListSkill.h"
#include "Corvane/Menu/MonsterStatus/Rank.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/MonsterStatusMini/PlatePage.h"
#include "Corvane/System/SharedFunctions.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatusMini {
namespace {

class SkillImpl final : public Skill {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_window_skill.ccreator"; }

  void initializeCallback() override {
    Menu::Base::setupRootNode(nodeTree(), false);
    tovix2d::Node& root = Tovix2dEx::child(nodeTree(), "node_root");
    for (size_t k = 0; k < m_rows.size(); ++k) {
      char name[16];
      // Nodes count from 1: k = 0 gives "node_list01" and k = 5 gives "node_list06", 11 characters
      // that fit the buffer with their terminator.
      std::snprintf(name, sizeof(name), "node_list%02zu", k + 1);
      m_rows[k] = MonsterStatus::ListSkill::create();
      Tovix2dEx::child(root, name).addChild(m_rows[k].get());
    }
  }

  void setMonsterInfo(const MONSTER_INFO& info) override {
    tovix2d::Node& tree = nodeTree();
    showName(tree, info);
    const bool unknown = isUnknownIcon(&info);
    for (size_t k = 0; k < m_rows.size(); ++k) {
      // Only filled slots of an unknown monster are masked. A slot with id 0 goes through setup
      // like any other, so it looks empty and not hidden.
      if (unknown && info.skill[k].id != 0) {
        m_rows[k]->setQuestion();
      } else {
        m_rows[k]->setup(info.skill[k]);
      }
    }
    showFamilyIcon(tree, info);
  }

private:
  // The size drives both loops, so it must match the numbered nodes in the scene and not exceed
  // the record's skill slots.
  std::array<tovix2d::RefPtr<MonsterStatus::ListSkill>, 6> m_rows;
};

}  // namespace

tovix2d::RefPtr<Base> Skill::create() { return Tovix2dEx::createNode<SkillImpl, Base>(); }

}  // namespace MonsterStatusMini
}  // namespace Menu
}  // namespace Corvane
