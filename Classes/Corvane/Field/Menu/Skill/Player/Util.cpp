/*
 * Records requests in the result object owned by the field's top menu. Every writer here goes
 * through result() and drops its request when that returns null.
 */
#include "Corvane/Field/Menu/Skill/Player/Util.h"

#include <string>

#include "App/StaticInstance.h"
#include "Corvane/Field/Menu/SubMenuUtil.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Tarno/Field/FieldMain.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {
namespace Player {
namespace Util {

namespace {

// Follows the chain from field to top menu to result and yields null at the first missing link.
// Callers look it up anew each time instead of keeping the pointer.
SubMenuResult* result() {
  FieldMain* field = StaticInstance::mFieldMain.get();
  Top::Main* top = field != nullptr ? field->getFieldTop() : nullptr;
  return top != nullptr ? top->getSubMenuResult() : nullptr;
}

}  // namespace

void setUseSkill(eSkill skill) {
  if (SubMenuResult* r = result()) r->skill = skill;
}

void setDodozMap(int index, bool isArea) {
  if (SubMenuResult* r = result()) {
    r->dodozIndex = index;
    r->dodozIsArea = isArea ? 1 : 0;
    // Setting a destination also selects the skill, so no separate setUseSkill call is needed.
    r->skill = Dodoz;
  }
}

}  // namespace Util
}  // namespace Player
}  // namespace Skill

void SubMenuUtil::setChangeMapToSelf() {
  if (Skill::Player::Util::SubMenuResult* r = Skill::Player::Util::result()) {
    // Reset must come first, because it also clears changeMapToSelf.
    r->Reset();
    r->changeMapToSelf = 1;
  }
}

void SubMenuUtil::cancelChangeMapToSelf() {
  if (Skill::Player::Util::SubMenuResult* r = Skill::Player::Util::result()) r->changeMapToSelf = 0;
}

void SubMenuUtil::setIsAutoSave(bool on) {
  if (Skill::Player::Util::SubMenuResult* r = Skill::Player::Util::result()) r->autoSave = on ? 1 : 0;
}

void SubMenuUtil::setFastAdventure(int target) {
  if (Skill::Player::Util::SubMenuResult* r = Skill::Player::Util::result()) r->fastAdventureTarget = target;
}

}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
