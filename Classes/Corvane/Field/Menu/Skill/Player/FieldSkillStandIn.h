#pragma once

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {
namespace Player {

// What the player skill rules ask of field parts not built yet, kept here until those areas
// exist: the floor's stealth permission (FieldFloorData), the player's stealth state, the
// environment's weather and time (FieldEnvironment), a giant monster ride (FieldTeraControllerBase),
// the player's outfit change (FieldPlayer::IsChangeClothesAble) and the scenario skip
// (FastAdventure::Scene::isUsableFastAdventure). Every answer allows the skill until changed.
struct FieldSkillStandIn {
  bool floorAllowsStealth = true;
  bool playerInStealth = false;
  bool weatherEnabled = true;
  bool timeUpdates = true;
  bool playerRidesGimmick = false;
  bool changeClothesAble = true;
  bool usableFastAdventure = true;

  static FieldSkillStandIn& get() {
    static FieldSkillStandIn answers;
    return answers;
  }
};

}  // namespace Player
}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
