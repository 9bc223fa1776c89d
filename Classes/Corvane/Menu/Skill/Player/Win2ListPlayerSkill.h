#pragma once

#include "Corvane/Field/Menu/Skill/Player/Util.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Win2ListDescriptionBtn.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Skill {
namespace Player {

// The list of the hero's learned field skills. A decided skill becomes a request that the
// owning menu takes in its next update.
class Win2ListPlayerSkill : public Win2ListDescriptionBtn {
public:
  enum eRequest : int32_t { None = 0, Dodoz, Close, Clothes, FastAdventure };

  static tovix2d::RefPtr<Win2ListPlayerSkill> create(const InitializationParameter& param, Base* owner);

  // Whether the skill is refused now.
  static bool isDisablePlayerSkill(Field::Menu::Skill::Player::Util::eSkill skill);

  // The requests in the order they are carried out; each is answered once.
  virtual bool takeRequest(eRequest request) = 0;

protected:
  Win2ListPlayerSkill() = default;
};

}  // namespace Player
}  // namespace Skill
}  // namespace Menu
}  // namespace Corvane
