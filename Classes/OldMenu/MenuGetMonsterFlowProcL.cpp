/*
 * Brings a joining monster into the player's collection, asking for another to be released first
 * when the collection is full. OnUpdate carries out the current state and OnCloseFloatingWindow
 * turns the player's answer into the next one. Paths that find room meet in GetMemberIn, which
 * stores the monster and then runs the join sequence to its end. A monster that cannot be declined
 * skips the questions and is sent back to the member list until a place is free.
 */
#include "OldMenu/MenuGetMonsterFlowProcL.h"

#include <cstring>

#include "App/StaticInstance.h"
#include "Corvane/Coupling/CouplingUtil.h"
#include "Corvane/SequenceAfterMonsterJoin.h"
#include "GameData/Skill.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tarno/Field/FieldMain.h"

namespace {

constexpr uint8_t kGroup = 4;
constexpr uint8_t kSection = 45;
constexpr int kSeForward = 2;
constexpr int kSeBack = 3;

}  // namespace

MenuGetMonsterFlowProcL::MenuGetMonsterFlowProcL(MenuManager* manager, const MONSTER_INFO* monster,
                                                 bool cannotDecline)
    : MenuGetFlowProcBase(manager), mpMonster(std::make_unique<MONSTER_INFO>()), mCannotDecline(cannotDecline) {
  std::memset(static_cast<void*>(mpMonster.get()), 0, sizeof(MONSTER_INFO));
  if (monster != nullptr) *mpMonster = *monster;
  // A uid carried in by the caller's record is dropped, so that StoredUid reports 0 until
  // AddMonster has succeeded.
  mpMonster->uid = 0;
}

MenuGetMonsterFlowProcL::~MenuGetMonsterFlowProcL() { CloseMessage(); }

// The name field is not promised an end code: it is ended inside a copy.
void MenuGetMonsterFlowProcL::nameToMacro() const {
  unsigned char name[sizeof(mpMonster->name) + 2] = {};
  std::memcpy(name, mpMonster->name, sizeof(mpMonster->name));
  // The end code takes two bytes, hence the two extra in the array: a name that fills its whole
  // field loses nothing.
  name[sizeof(mpMonster->name)] = kMsgEndCode0;
  name[sizeof(mpMonster->name) + 1] = kMsgEndCode1;
  SetMcrMesBuf_ExitMsg(name, 0);
}

unsigned MenuGetMonsterFlowProcL::AddMonster() {
  // A repeated call returns the first uid and adds no second monster.
  if (mStored) return mpMonster->uid;
  const unsigned uid = SynGame_AddMonster(mpMonster->kind, mpMonster->step);
  MONSTER_INFO* stored = SynGame_GetMonsterInfo(uid);
  if (stored == nullptr) return 0;
  mStored = true;
  // The uid goes into the local record before the whole record is copied over the new entry;
  // otherwise the copy would overwrite the entry's uid with 0.
  mpMonster->uid = uid;
  *stored = *mpMonster;
  // Skill slots with id 0 are empty and leave no record.
  for (const MONSTER_SKILL& skill : stored->skill) {
    if (skill.id != 0) Skill_UpdateRecord(static_cast<int>(uid), stored->step, skill.id, skill.value);
  }
  // The feat record is left out only for a monster at step 1 while the neo coupling check fails;
  // at step 2, for example, it is written without asking.
  if (stored->step != 1 || CouplingUtil::UnLockCheckNeoCoupling()) SynGame_SetMnsFeatRecord(stored);
  return uid;
}

void MenuGetMonsterFlowProcL::OnUpdate() {
  FieldMain* field = StaticInstance::mFieldMain.get();
  const bool first = FirstFrame();
  switch (State()) {
    case Init:
      if (!first) break;
      if (SynGame_GetMonsterNum() == kMonsterMax) {
        Next(mCannotDecline ? RetForceMemberOutMsg : RetSelectChangeMsg);
      } else {
        Next(GetMemberIn);
      }
      break;
    case RetSelectChangeMsg:
      if (!first) break;
      CloseMessage();
      ShowMessage(kGroup, kSection, 1, true);
      break;
    case RetForceMemberOutMsg:
      if (!first) break;
      CloseMessage();
      nameToMacro();
      ShowMessage(kGroup, kSection, 4, false);
      break;
    case RetSelectYesMemberOut:
      if (first) {
        CloseMessage();
        if (field != nullptr) field->ChangeShop(kFarmMemberShop);
      } else if (field == nullptr || !field->IsShopMode()) {
        Next(RetWaitYesMemberOut);
      }
      break;
    case RetWaitYesMemberOut:
      if (!first) break;
      // The player may have left the list without releasing a monster, so the count is taken
      // again: 999 leads to GetMemberIn, 1000 back to a message.
      if (SynGame_GetMonsterNum() == kMonsterMax) {
        Next(mCannotDecline ? RetImpossibleMsg : RetSelectReplayMemberOut);
      } else {
        Next(GetMemberIn);
      }
      break;
    case RetSelectReplayMemberOut:
      if (!first) break;
      nameToMacro();
      ShowMessage(kGroup, kSection, 2, true);
      break;
    case RetImpossibleMsg:
      if (!first) break;
      nameToMacro();
      ShowMessage(kGroup, kSection, 5, false);
      break;
    case RetGetNoMsg:
      if (!first) break;
      CloseMessage();
      nameToMacro();
      ShowMessage(kGroup, kSection, 3, false);
      break;
    case GetMemberIn:
      if (first) {
        const unsigned uid = AddMonster();
        Corvane::Menu::Manager* manager = nullptr;
        if (field != nullptr) {
          manager = field->getMenuManager() != nullptr ? field->getMenuManager() : field->getDemoUIMenuManager();
        }
        mpSequence = Corvane::SequenceAfterMonsterJoin::create(uid, manager, 0, true, true, true);
      } else if (mpSequence == nullptr || mpSequence->update()) {
        Next(End);
      }
      break;
    case End:
      if (!first) break;
      CloseMessage();
      Next(EndWait);
      break;
    default: break;
  }
}

void MenuGetMonsterFlowProcL::OnCloseFloatingWindow(int row) {
  switch (State()) {
    case RetSelectChangeMsg:
      PlayMenuSe(row == 0 ? kSeForward : kSeBack);
      Next(row == 0 ? RetSelectYesMemberOut : RetGetNoMsg);
      break;
    case RetForceMemberOutMsg:
    case RetImpossibleMsg:
      PlayMenuSe(kSeForward);
      Next(RetSelectYesMemberOut);
      break;
    case RetSelectReplayMemberOut:
      // Row 0 means refusal here, while in RetSelectChangeMsg it means going to the member list.
      PlayMenuSe(row == 0 ? kSeBack : kSeForward);
      Next(row == 0 ? RetGetNoMsg : RetSelectYesMemberOut);
      break;
    case RetGetNoMsg: Next(End); break;
    default: break;
  }
}
