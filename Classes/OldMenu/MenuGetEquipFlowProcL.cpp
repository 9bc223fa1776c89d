/*
 * Takes a received piece of equipment through a state machine that stores it, or asks the player
 * to make room or give it up. The base's Update calls OnUpdate, which acts mainly on the first
 * frame of a state, and passes the player's answer to OnCloseFloatingWindow, which picks the next
 * state. Throwing a piece away happens in the pushed equipment menu, and the flow then judges by
 * the number of pieces left. The flow ends by passing through End to EndWait.
 */
#include "OldMenu/MenuGetEquipFlowProcL.h"

#include "Battle/ItemTbl.h"
#include "Corvane/Field/Menu/Equip/Weapon.h"
#include "Corvane/Menu/Manager.h"
#include "GameData/SynGameEquip.h"
#include "Script/MsgMacro.h"

namespace {

constexpr uint8_t kGroup = 4;
constexpr uint8_t kSection = 46;
constexpr int kSeForward = 2;
constexpr int kSeBack = 3;

}  // namespace

MenuGetEquipFlowProcL::MenuGetEquipFlowProcL(MenuManager* manager, int itemId, int grade, bool flag)
    : MenuGetFlowProcBase(manager),
      mItemId(static_cast<int16_t>(itemId)),
      mGrade(static_cast<int16_t>(grade)),
      mHostFlag(flag ? 1 : 0) {}

MenuGetEquipFlowProcL::MenuGetEquipFlowProcL(MenuManager* manager, int itemId)
    : MenuGetEquipFlowProcL(manager, itemId, -1, false) {}

// Closes a question still on screen if the flow is destroyed early; the base's dialog still exists
// at this point.
MenuGetEquipFlowProcL::~MenuGetEquipFlowProcL() { CloseMessage(); }

void MenuGetEquipFlowProcL::setExtraMenuManager(Corvane::Menu::Manager* manager) { mExtraManager = manager; }

void MenuGetEquipFlowProcL::add() {
  if (mGrade == -1) {
    SynGame_AddEquipRandGrade(mItemId);
  } else {
    SynGame_AddEquip(mItemId, mGrade, false);
  }
}

// A random grade has no message of its own: it speaks as grade 0.
void MenuGetEquipFlowProcL::message(int number, bool choice) {
  if (const unsigned char* name = Item_GetItemName(mItemId)) SetMcrMesBuf_ExitMsg(name, 0);
  ShowMessage(kGroup, kSection, static_cast<uint16_t>(number), choice);
}

// The field's manager goes first. Pushing the menu and waiting for it both ask here, so that they
// look at the same manager.
Corvane::Menu::Manager* MenuGetEquipFlowProcL::menuManager() const {
  if (Corvane::Menu::Manager* m = FieldMenuManager(true)) return m;
  return mExtraManager.get();
}

void MenuGetEquipFlowProcL::OnUpdate() {
  // Message numbers are built from the grade: grade 2 uses 2 when received, 10 for the repeated
  // question and 14 when given up.
  const int grade = mGrade < 0 ? 0 : mGrade;
  switch (State()) {
    case Init:
      if (!FirstFrame()) break;
      // With room left the piece is stored without any message.
      if (SynGame_GetEquipNum() == kEquipMax) {
        Next(RetSelectChangeMsg);
      } else {
        add();
        Next(End);
      }
      break;
    case RetSelectChangeMsg:
      if (FirstFrame()) {
        CloseMessage();
        message(4, true);
      }
      break;
    case RetSelectYesEquipOut:
      if (FirstFrame()) {
        CloseMessage();
        // No manager: nothing to push, the room check follows as if the menu had closed.
        if (Corvane::Menu::Manager* m = menuManager()) m->push(Corvane::Field::Menu::Equip::Weapon::create());
      } else {
        Next(RetWaitYesEquipOut);
      }
      break;
    case RetWaitYesEquipOut:
      if (!IsMenuOpen<Corvane::Field::Menu::Equip::Weapon>(menuManager())) {
        // The player may close the menu without throwing anything away, so the room is counted
        // again, and a full store leads back to a question.
        Next(SynGame_GetEquipNum() < kEquipMax ? RetGetYesMsg : RetSelectReplayMsg);
      }
      break;
    case RetSelectReplayMsg:
      if (FirstFrame()) message(grade + 8, true);
      break;
    case RetGetYesMsg:
      // The state lasts until the player answers, so without this guard the piece would be added
      // on every frame.
      if (FirstFrame()) {
        message(grade, false);
        add();
        mGot = 1;
      }
      break;
    case RetGetNoMsg:
      if (FirstFrame()) {
        message(grade + 12, false);
        mGot = 0;
      }
      break;
    case End:
      if (FirstFrame()) {
        Next(EndWait);
        mHostFlag = 0;
        CloseMessage();
      }
      break;
    default: break;
  }
}

void MenuGetEquipFlowProcL::OnCloseFloatingWindow(int row) {
  switch (State()) {
    case RetSelectChangeMsg:
      PlayMenuSe(row == 0 ? kSeForward : kSeBack);
      Next(row == 0 ? RetSelectYesEquipOut : RetSelectReplayMsg);
      break;
    case RetSelectReplayMsg:
      // The rows are reversed against the first question: here row 1 goes back to the equipment
      // menu and row 0 gives the piece up.
      PlayMenuSe(row == 1 ? kSeForward : kSeBack);
      Next(row == 1 ? RetSelectYesEquipOut : RetGetNoMsg);
      break;
    case RetGetYesMsg:
    case RetGetNoMsg: Next(End); break;
    default: break;
  }
}
