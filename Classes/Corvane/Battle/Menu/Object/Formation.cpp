/*
 * Builds the battle's party formation panel on the shared base, handing it members set up for
 * battle and following the window's selection on update.
 */
#include "Corvane/Battle/Menu/Object/Formation.h"

#include "Corvane/Menu/Formation/Member.h"
#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/MonsterStatus/MainPageBase.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {

tovix2d::RefPtr<Formation> Formation::create(uint32_t currentUid) {
  std::shared_ptr<Corvane::Menu::Formation::Member> member = Corvane::Menu::Formation::Member::create();
  // Done before the node is made, since the node takes the pointer over.
  member->initForBattle();
  return Tovix2dEx::createNode<Formation>(std::move(member), currentUid);
}

int32_t Formation::update() {
  followSelection();
  return 0;
}

void Formation::enableDecideButton(DecideCallback callback) {
  Corvane::Menu::Formation::Window* window = formationWindow();
  // With no window the callback is dropped, not kept for later.
  if (window == nullptr) return;
  // Tests the callback before the move below leaves its content unspecified.
  window->showDecideButton(static_cast<bool>(callback));
  window->setDecideCallback(std::move(callback));
}

std::unique_ptr<Corvane::Menu::MonsterStatus::MainPageBase> Formation::createPage() const {
  return Corvane::Menu::MonsterStatus::BattleMainPage::create();
}

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
