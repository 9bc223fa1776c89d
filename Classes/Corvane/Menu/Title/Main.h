#pragma once

#include <memory>
#include <string>

#include "GameData/MonsterInfo.h"
#include "tovix2d/2d/Node.h"

namespace creator {
class AnimationManager;
}

namespace Corvane {
namespace Menu {
namespace Title {

// The owner of a menu's header, through which menus set the title or the monster.
class Main {
public:
  static std::unique_ptr<Main> create();
  // The header is built on that node of the caller's scene.
  static std::unique_ptr<Main> create(tovix2d::Node& node, creator::AnimationManager& animation);

  virtual ~Main() = default;
  virtual tovix2d::Node* getRootNode() = 0;
  virtual void setTitleName(const std::string& text) = 0;
  virtual void setMonsterName(const MONSTER_INFO& monster) = 0;

protected:
  Main() = default;
};

}  // namespace Title
}  // namespace Menu
}  // namespace Corvane
