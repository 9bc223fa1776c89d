/*
 * Shows one monster's result plate and animates its experience gauge across as many levels as the
 * gain covers. onSetup finds the nodes, and setMonster, setLevel and setExpBar fill them.
 * startExpGauge then fixes the start and the target, and each updateExpGauge takes one step until
 * isExpGaugeEnd is true. Crossing a threshold goes through levelUp, which loads the next level's
 * span and raises the flag that dispLevelUpParams depends on.
 */
#include "Corvane/Battle/Menu/Result/Monster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/Result/ExpBar.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MnsPrm.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Result {
namespace {

// A full level takes thirty steps whatever its span, so 100 and 100000 points fill the bar in the
// same time.
constexpr float kFramesPerLevel = 30.0f;
constexpr int kStarLevel = 100;

// Experience from a save may lie far outside the level's span: the bar shows only 0-30 frames.
int barFrames(float frame) { return static_cast<int>(std::clamp(frame, 0.0f, kFramesPerLevel)); }
const std::array<const char*, 6> kParamNodes = {"node_hp",      "node_mp",      "node_offense",
                                                "node_defense", "node_agility", "node_intelligence"};

bool isScene(const tovix2d::Node& node) { return dynamic_cast<const tovix2d::Scene*>(&node) != nullptr; }

// Checks info as well, so callers can read kind, step and couple_plus without a test of their own.
const BTLMNS* partyMonster(uint8_t slot) {
  const BTLMNS* m = BtlMns_GetBtlMns(0, slot);
  return m != nullptr && m->info != nullptr ? m : nullptr;
}

class MonsterImpl final : public Monster {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/battle_result/kz_window_monster_status.ccreator";
  }
  bool isCalcRootPosition() const override { return false; }

  Monster* getMemberNode() override { return this; }
  void setTapEnable(bool) override {}

  void onSetup() override {
    m_levelUp = false;
    m_gaugeEnd = false;
    m_gaugeFrame = 0.0f;
    tovix2d::Node& tree = nodeTree();
    tovix2d::Node& expNode = Tovix2dEx::child(tree, "node_exp");
    m_bar = ExpBar::create();
    m_bar->setup();
    expNode.addChild(m_bar.get());
    if (!isScene(expNode)) Tovix2dEx::adjustPosition(*m_bar);
    m_holder = &Tovix2dEx::child(tree, "node_monster_plate");
    m_levelLabel = &Tovix2dEx::child(tree, "lab_level02");
    m_star = &Tovix2dEx::child(tree, "icon_star");
    m_levelUpLabel = &Tovix2dEx::child(tree, "lab_level_up");
    m_status = &Tovix2dEx::child(tree, "node_status");
    m_star->setVisible(false);
    m_levelUpLabel->setVisible(false);
    m_status->setVisible(false);
    for (size_t i = 0; i < kParamNodes.size(); ++i) m_params[i] = &Tovix2dEx::child(*m_status, kParamNodes[i]);
    m_skill = &Tovix2dEx::child(*m_status, "node_skill");
  }

  void setMonster(const BTLMNS* monster) override {
    // The old plate goes first, so a monster that cannot be converted leaves the holder empty
    // instead of showing the previous one.
    m_holder->removeAllChildren();
    m_plate = nullptr;
    m_info = MONSTER_INFO{};
    if (!Corvane::convertBtlmnsToMonster_Info(monster, &m_info)) return;
    m_plate = Corvane::Menu::MonsterPlate::create(Corvane::Menu::MonsterPlateInfo(m_info, nullptr));
    m_plate->setButtonMode(false);
    m_plate->enableDrag(false);
    m_plate->setVisibleDeath(true, false);
    m_plate->setEnable(false);
    m_plate->setGrayOut(false);
    m_holder->addChild(m_plate.get());
    if (!isScene(*m_holder)) Tovix2dEx::adjustPosition(*m_plate);
  }

  void setLevel(int level) override {
    m_shownLevel = level;
    // At level 100 the star takes the place of the number.
    const bool star = level == kStarLevel;
    m_levelLabel->setVisible(!star);
    m_star->setVisible(star);
    if (!star) Corvane::Ui::Utils::setLabelNum(*m_levelLabel, level);
  }

  void setExpBar(int value, int max) override { m_bar->setValue(value, max); }

  void dispLevelMax() override {
    // Ends the gauge too, so a plate at its limit does not keep the screen waiting for more steps.
    m_gaugeEnd = true;
    m_bar->setFull();
    Corvane::Ui::Utils::setCascadeColor(*m_levelLabel, tovix2d::Color3B(255, 255, 0));
  }

  void setVisibleLevelUp(bool visible) override { m_levelUpLabel->setVisible(visible); }

  void dispLevelUpParams(const LevelUpParam& gains) override {
    // A plate without a level-up keeps its status node hidden.
    if (!m_levelUp) return;
    for (size_t i = 0; i < kParamNodes.size(); ++i) {
      Corvane::Ui::Utils::setLabelNum(Tovix2dEx::child(*m_params[i], "lab_number"), gains.prm[i]);
      m_params[i]->setVisible(true);
    }
    m_status->setVisible(true);
    // Figures and skill points are shown in turn: dispSkillPoint later hides the figures and shows
    // this node.
    m_skill->setVisible(false);
  }

  // The skill node lies under the status node, which only dispLevelUpParams makes visible, so that
  // call has to come first.
  void dispSkillPoint(int16_t points) override {
    for (tovix2d::Node* n : m_params) n->setVisible(false);
    if (points < 1) return;
    Corvane::Ui::Utils::setLabelNum(Tovix2dEx::child(*m_skill, "lab_number"), points);
    m_skill->setVisible(true);
  }

  void setLevelUpFlag(bool on) override { m_levelUp = on; }
  bool isLevelUp() const override { return m_levelUp; }
  void setLevelMaxFlag(bool on) override { m_levelMax = on; }
  bool isLevelMax() const override { return m_levelMax; }

  void startExpGauge(int experience, int levelExperience, int nextLevelExperience, int gain, int level,
                     uint8_t partySlot) override {
    m_exp = static_cast<float>(experience);
    m_levelExp = levelExperience;
    m_nextExp = nextLevelExperience;
    m_gain = gain;
    m_level = level;
    m_slot = partySlot;
    // At the limit no target is set; the bar is full and the gauge already ended, so updates do
    // nothing.
    if (level >= levelLimit()) {
      setLevelMaxFlag(true);
      dispLevelMax();
      return;
    }
    // A level without a span (equal experience at both ends) shows a full bar.
    const float span = static_cast<float>(m_nextExp) - static_cast<float>(m_levelExp);
    // The start is the share of the span already earned: 150 points in a level from 100 to 200
    // give frame 15.
    m_gaugeFrame = span > 0.0f ? (m_exp - static_cast<float>(m_levelExp)) / span * kFramesPerLevel : kFramesPerLevel;
    // Experience near the top of the range plus the gain stays within an int.
    const double target = std::floor(static_cast<double>(experience) + gain);
    // A sum above the range stops at the largest int: 2147483000 plus 5000 becomes 2147483647.
    m_target = static_cast<int>(std::clamp(target, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
    setExpBar(barFrames(m_gaugeFrame), static_cast<int>(kFramesPerLevel));
  }

  // Example: from 150 in a level of 100 to 200 with a gain of 80, the target is 230. Fifteen steps
  // reach 200 and level up. If the next level ends at 400, its steps are about 6.67 points, so the
  // fifth passes 230 and the gauge stops at frame 5.
  void updateExpGauge() override {
    if (m_levelMax || m_gaugeEnd) return;
    m_gaugeFrame += 1.0f;
    const float span = static_cast<float>(m_nextExp) - static_cast<float>(m_levelExp);
    if (span > 0.0f) {
      m_exp += span / kFramesPerLevel;
      // Thirty steps reach the next level even where the float sum falls short of it.
      if (m_gaugeFrame >= kFramesPerLevel) m_exp = std::max(m_exp, static_cast<float>(m_nextExp));
    } else {
      // A level without a span is crossed in one step.
      m_exp = std::max(m_exp, static_cast<float>(m_nextExp));
    }
    setExpBar(barFrames(m_gaugeFrame), static_cast<int>(kFramesPerLevel));
    // Tested apart from the level-up below, so a target exactly on a threshold ends the gauge and
    // still grants the level.
    if (m_exp >= static_cast<float>(m_target)) m_gaugeEnd = true;
    // A threshold above the target is never crossed, even if the last step overshoots the target.
    if (m_nextExp <= m_target && m_exp >= static_cast<float>(m_nextExp)) levelUp();
  }

  bool isExpGaugeEnd() const override { return m_gaugeEnd; }
  float gaugeFrame() const override { return m_gaugeFrame; }
  int shownLevel() const override { return m_shownLevel; }

private:
  int levelLimit() const {
    const BTLMNS* m = partyMonster(m_slot);
    // Without a monster in the slot the limit is the one for a couple_plus of 0.
    return SynGame_GetLevelLimit(m != nullptr ? m->info->couple_plus : 0);
  }

  void levelUp() {
    m_gaugeFrame = 0.0f;
    // Drops what the last step overshot, so the new level starts exactly at its threshold with the
    // bar at frame 0.
    m_exp = static_cast<float>(m_nextExp);
    const BTLMNS* m = partyMonster(m_slot);
    if (m != nullptr && EnmyKind_CheckValid(m->info->kind)) {
      const int type = EnmyKind_GetExpType(m->info->kind, m->info->step);
      // m_level is raised only further down, so these are the new level's own threshold and the
      // one after it: going from 5 to 6 loads the values for 6 and 7.
      m_levelExp = MnsPrm_GetLevelExp(type, m_level + 1);
      m_nextExp = MnsPrm_GetLevelExp(type, m_level + 2);
    }
    ++m_level;
    setLevel(m_level);
    setVisibleLevelUp(true);
    setLevelUpFlag(true);
    if (m_level >= levelLimit()) {
      dispLevelMax();
      setLevelMaxFlag(true);
    }
    // At the limit the cover is already hidden by setFull, so emptying the bar here does not show.
    setExpBar(0, static_cast<int>(kFramesPerLevel));
  }

  int32_t m_levelExp = 0;
  // Kept as a float because a step is a thirtieth of the span and seldom whole. Above 16777216 a
  // float cannot hold every whole number, so the sum may drift from the exact value.
  float m_exp = 0.0f;
  int32_t m_nextExp = 0;
  int32_t m_gain = 0;
  int32_t m_target = 0;
  int32_t m_level = 0;
  uint8_t m_slot = 0;
  MONSTER_INFO m_info{};
  tovix2d::Node* m_holder = nullptr;
  tovix2d::Node* m_star = nullptr;
  tovix2d::Node* m_levelUpLabel = nullptr;
  tovix2d::Node* m_levelLabel = nullptr;
  tovix2d::Node* m_status = nullptr;
  std::array<tovix2d::Node*, 6> m_params{};
  tovix2d::Node* m_skill = nullptr;
  bool m_levelUp = false;
  bool m_levelMax = false;
  bool m_gaugeEnd = false;
  float m_gaugeFrame = 0.0f;
  tovix2d::RefPtr<ExpBar> m_bar;
  tovix2d::RefPtr<Corvane::Menu::MonsterPlate> m_plate;
  // The level on display, which setLevel also sets before any gauge starts; m_level is the gauge's
  // own count.
  int m_shownLevel = 0;
};

}  // namespace

tovix2d::RefPtr<Monster> Monster::create() { return Tovix2dEx::createNode<MonsterImpl, Monster>(); }

}  // namespace Result
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
