#pragma once

#include "Corvane/Menu/StrategySkillSelect/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Tactics {

namespace AIUseSkillSelect {

// How the battle AI may use each action of one monster.
class Main : public Corvane::Menu::StrategySkillSelect::Base {
public:
  static tovix2d::RefPtr<Main> create(unsigned uid);

protected:
  explicit Main(unsigned uid) : Base(uid, AiUse) {}
};

}  // namespace AIUseSkillSelect

namespace DispSkillSelect {

// Which actions of one monster the battle command lists show as favourites.
class Main : public Corvane::Menu::StrategySkillSelect::Base {
public:
  static tovix2d::RefPtr<Main> create(unsigned uid);

protected:
  explicit Main(unsigned uid) : Base(uid, Display) {}
};

}  // namespace DispSkillSelect

}  // namespace Tactics
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
