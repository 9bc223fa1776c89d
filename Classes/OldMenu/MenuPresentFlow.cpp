/*
 * Passes an order from SetOrder through a file-wide slot to the next menu constructed, which runs
 * a flow object of its own. OnCreate builds the flow, OnUpdate drives it, and its end leads to
 * Change_Menu.
 */
#include "OldMenu/MenuPresentFlow.h"

#include "OldMenu/MenuGetMonsterFlowProcL.h"
#include "OldMenu/MenuManager.h"

namespace {

struct Order {
  MONSTER_INFO* monster = nullptr;
  bool a = true;
  bool b = true;
};

Order sOrder;

}  // namespace

void MenuPresentFlow::SetOrder(MONSTER_INFO* monster, bool a, bool b) { sOrder = Order{monster, a, b}; }

MenuPresentFlow::MenuPresentFlow(eMENU_ID_L id)
    : MenuLower(id), mpMonster(sOrder.monster), mFlagA(sOrder.a), mFlagB(sOrder.b) {
  // Emptying the slot means a menu made without a new SetOrder gets a null monster and both flags
  // true.
  sOrder = Order{};
}

MenuPresentFlow::~MenuPresentFlow() = default;

bool MenuPresentFlow::OnCreate() {
  mpFlow = std::make_unique<MenuGetMonsterFlowProcL>(GetManager(), mpMonster, false);
  const bool ready = mpFlow->OnCreate();
  if (ready) mCreated = true;
  return ready;
}

void MenuPresentFlow::OnUpdate() {
  if (mpFlow == nullptr) return;
  mpFlow->Update();
  // mReturned stays set, so a flow that goes on reporting its end does not request the change
  // again.
  if (mpFlow->IsGetFlowEnd() && !mReturned) Change_Menu();
}

void MenuPresentFlow::Change_Menu() {
  mReturned = true;
  if (MenuManager* manager = GetManager()) manager->ChangeParentLower(0, true);
}

bool MenuPresentFlow::OnDestroy() {
  mCreated = false;
  if (mpFlow != nullptr) mpFlow->OnDestroy();
  return MenuLower::OnDestroy();
}
