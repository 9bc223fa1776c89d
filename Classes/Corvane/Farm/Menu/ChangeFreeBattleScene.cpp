/*
 * Provides a scene node whose setup() tells the current field to change to the virtual battle.
 */
#include "Corvane/Farm/Menu/ChangeFreeBattleScene.h"

#include "App/StaticInstance.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Farm {
namespace Menu {

tovix2d::RefPtr<ChangeFreeBattleScene> ChangeFreeBattleScene::create() {
  return Tovix2dEx::createNode<ChangeFreeBattleScene>();
}

void ChangeFreeBattleScene::setup() {
  // Without a field the scene does nothing.
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->ChangeVirtualBattle();
}

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
