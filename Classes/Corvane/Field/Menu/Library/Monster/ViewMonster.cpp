/*
 * Builds the encyclopedia's monster viewer by giving the base's setup a fixed environment path and
 * then having it change to the monster at once, so callers get a configured view. The one
 * behaviour added here is an update callback that does nothing.
 */
#include "Corvane/Field/Menu/Library/Monster/ViewMonster.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Monster {

namespace {

class ViewMonsterImpl final : public ViewMonster {
public:
  void updateCallback(float) override {}
};

}  // namespace

tovix2d::RefPtr<ViewMonster> ViewMonster::create(tovix2d::Node& host, const std::string& modelName,
                                                 const MONSTER_INFO* monster, bool reserved) {
  tovix2d::RefPtr<ViewMonster> view = Tovix2dEx::createNode<ViewMonsterImpl, ViewMonster>();
  view->setup(host, kEnvironment, modelName, monster, reserved);
  view->changeMonster();
  return view;
}

}  // namespace Monster
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
