/*
 * Takes a received key to being stored or refused, as a state machine with two drivers: OnUpdate
 * does the work of a state, and OnCloseFloatingWindow picks the next state from the player's
 * answer. With room in the key store the path is Init, RetGetYesMsg, End, EndWait. Without room it
 * goes through the key menu, and comes back to the question until there is room or a named key is
 * refused.
 */
#include "OldMenu/MenuGetKeyFlowProcL.h"

#include <cstring>
#include <vector>

#include "Corvane/Menu/Manager.h"
#include "Corvane/OnlineForeignMaster/Menu/KeySetting.h"
#include "GameData/KeyName.h"
#include "GameData/SynGameKey.h"
#include "Script/FloatingWindow.h"
#include "Script/MsgMacro.h"

namespace {

constexpr uint8_t kGroup = 4;
constexpr uint8_t kSection = 47;
constexpr int kSeForward = 2;
constexpr int kSeBack = 3;
constexpr uint8_t kTypeNetwork = 3;
constexpr uint8_t kTypeCustom = 4;

}  // namespace

MenuGetKeyFlowProcL::MenuGetKeyFlowProcL(MenuManager* manager, const KEY_INFO* key, bool showMessage)
    : MenuGetFlowProcBase(manager), mpKey(std::make_unique<KEY_INFO>()), mShowMessage(showMessage) {
  // A null key leaves the record all zero, which is what the other constructor starts from before
  // it fills in type and data.
  std::memset(static_cast<void*>(mpKey.get()), 0, sizeof(KEY_INFO));
  if (key != nullptr) *mpKey = *key;
}

MenuGetKeyFlowProcL::MenuGetKeyFlowProcL(MenuManager* manager, int keyType, int subKind, const void* keyData,
                                         bool showMessage)
    : MenuGetKeyFlowProcL(manager, nullptr, showMessage) {
  SynGame_SetupKeyInfo(mpKey.get(), keyType, subKind);
  if (keyData != nullptr) SynGame_SetKeyInfo(mpKey.get(), keyData);
}

MenuGetKeyFlowProcL::~MenuGetKeyFlowProcL() { CloseMessage(); }

bool MenuGetKeyFlowProcL::named() const { return mpKey->type == kTypeNetwork || mpKey->type == kTypeCustom; }

void MenuGetKeyFlowProcL::nameToMacro() const {
  std::vector<char16_t> name(Key::kKeyTextUnits, 0);
  if (mpKey->type == kTypeCustom) {
    Key::MakeCustomKeyNameAddLevel(mpKey.get(), false, false, name.data());
  } else {
    Key::MakeKeyName(mpKey.get(), name.data(), false);
  }
  // The last unit is forced to zero so that the text ends inside the buffer even when the name
  // fills it.
  name.back() = 0;
  SetMcrMesBuf16_ExitMsg(name.data(), 0);
}

void MenuGetKeyFlowProcL::closeParent() {
  if (mpParentWindow != nullptr) mpParentWindow->Close();
}

void MenuGetKeyFlowProcL::OnUpdate() {
  // A state does its work once, on its first frame. Only RetWaitYesKeyOut also runs on later
  // frames, because it has to poll for the key menu closing.
  if (!FirstFrame() && State() != RetWaitYesKeyOut) return;
  switch (State()) {
    case Init:
      if (SynGame_GetQuestKeyEmpty()) {
        Next(RetGetYesMsg);
      } else {
        // A player who was asked to make room is told the outcome even if the caller wanted no
        // message.
        mShowMessage = true;
        Next(RetSelectChangeMsg);
      }
      break;
    case RetSelectChangeMsg:
      closeParent();
      CloseMessage();
      ShowMessage(kGroup, kSection, named() ? 1 : 7, named());
      break;
    case RetSelectYesKeyOut: {
      CloseMessage();
      // Without the manager of the current mode nothing is pushed and the room check follows.
      Corvane::Menu::Manager* m = FieldMenuManager(false);
      if (m != nullptr) m->push(Corvane::OnlineForeignMaster::Menu::KeySetting::create(true));
      Next(RetWaitYesKeyOut);
      break;
    }
    case RetWaitYesKeyOut:
      if (!IsMenuOpen<Corvane::OnlineForeignMaster::Menu::KeySetting>(FieldMenuManager(false))) {
        Next(SynGame_GetQuestKeyEmpty() ? RetGetYesMsg : RetSelectReplayMsg);
      }
      break;
    case RetSelectReplayMsg:
      if (named()) nameToMacro();
      ShowMessage(kGroup, kSection, named() ? 4 : 8, named());
      break;
    case RetGetYesMsg: {
      closeParent();
      CloseMessage();
      nameToMacro();
      if (mShowMessage) {
        ShowMessage(kGroup, kSection, 0, false);
      } else {
        // Execution goes on past Next, so the key is stored in this same call with or without a
        // message.
        Next(End);
      }
      unsigned uid = 0;
      SynGame_AddKeyInfo(mpKey.get(), &uid);
      mpKey->uid = uid;
      mSuccess = true;
      break;
    }
    case RetGetNoMsg:
      nameToMacro();
      CloseMessage();
      ShowMessage(kGroup, kSection, 6, false);
      break;
    case End: Next(EndWait); break;
    default: break;
  }
}

void MenuGetKeyFlowProcL::OnCloseFloatingWindow(int row) {
  switch (State()) {
    case RetSelectChangeMsg:
      if (!named() || row == 0) {
        PlayMenuSe(kSeForward);
        Next(RetSelectYesKeyOut);
      } else {
        PlayMenuSe(kSeBack);
        Next(RetGetNoMsg);
      }
      CloseMessage();
      break;
    case RetSelectReplayMsg:
      // The rows are the other way round from RetSelectChangeMsg: for a named key, row 0 leads to
      // RetGetNoMsg here but to the key menu there. An unnamed key goes to the key menu whatever
      // the row, so it never reaches RetGetNoMsg.
      if (!named() || row == 1) {
        PlayMenuSe(kSeForward);
        Next(RetSelectYesKeyOut);
      } else {
        PlayMenuSe(kSeBack);
        Next(RetGetNoMsg);
      }
      break;
    case RetGetYesMsg:
    case RetGetNoMsg: Next(End); break;
    default: break;
  }
}
