/*
 * Builds a formation window whose decide button writes the edited party back and leaves the menu.
 * setupCallback installs that handler and an updater; while the updater exists, update runs it in
 * place of Base::update.
 */
#include "Corvane/Field/Menu/ChangeParty.h"

#include "Corvane/Menu/Formation/Member.h"
#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/MonsterFormation.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {

tovix2d::RefPtr<ChangeParty> ChangeParty::create(unsigned uid) {
  std::shared_ptr<Corvane::Menu::Formation::Member> member = Corvane::Menu::Formation::Member::create();
  member->initForField();
  return Tovix2dEx::createNode<ChangeParty>(std::move(member), uid);
}

ChangeParty::ChangeParty(std::shared_ptr<Corvane::Menu::Formation::Member> member, uint32_t currentUid)
    : Base(std::move(member), currentUid) {}

ChangeParty::~ChangeParty() = default;

void ChangeParty::setupCallback() {
  Corvane::Menu::Formation::Window* window = formationWindow();
  // Without a window no updater is made, so update keeps to Base::update.
  if (window == nullptr) return;
  window->showDecideButton(true);
  // Rewritten also when nothing moved: party first, then standby, in list order.
  window->setDecideCallback([this](Corvane::Menu::Formation::Window& w) {
    w.writeBack();
    setBackProc();
    // Dropping the updater hands later updates back to Base::update.
    m_updater.reset();
  });
  m_updater = Corvane::Menu::MonsterFormationUpdater::create(*this, *window);
}

int32_t ChangeParty::update() {
  const int32_t result = m_updater ? m_updater->update() : Base::update();
  // A result other than 0 is passed straight up, and the selection is not followed in that update.
  if (result != 0) return result;
  followSelection();
  return 0;
}

}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
