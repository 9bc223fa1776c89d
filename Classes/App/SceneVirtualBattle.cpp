/*
 * Steps between the free-battle menu, the result of a finished battle and the way back to the
 * field. Whether VirtualBattleGlobalData exists tells a first entry from a return, so its lifetime
 * carries the state across scene objects. OnInitialize picks the opening menu from it, OnUpdate
 * turns menu results into steps, and leaving destroys it.
 */
#include "App/SceneVirtualBattle.h"

#include "App/ChangeScene.h"
#include "App/HudMenuManager.h"
#include "App/MainSlots.h"
#include "App/SceneField.h"
#include "App/StaticInstance.h"
#include "Battle/Btl.h"
#include "Battle/BtlFin.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Farm/Menu/FreeBattle/Top.h"
#include "Corvane/Farm/Menu/FreeBattle/WinFreeBattleTop.h"
#include "Corvane/Farm/Menu/FreeBattleResult.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "GameData/VirtualBattleGlobalData.h"
#include "Script/sScript.h"

namespace {

constexpr uint32_t kClearBlack = 0x00000000u;
constexpr uint32_t kOpaqueBlack = 0x000000FFu;
constexpr int kBgmFadeFrames = 8;

void fadeMain(uint32_t to) {
  if (Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain()) {
    fade->startFromCurrent(to, Corvane::Menu::Manager::getFadeFrame());
  }
}

// Without a main fade there is nothing to wait for.
bool mainFadeEnded() {
  const Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain();
  return fade == nullptr || fade->isEnd();
}

}  // namespace

SceneVirtualBattle::SceneVirtualBattle() : m_manager(createHudMenuManager()) {
  // Tells the battle which scene to come back to.
  Btl_SetReturnScene(7);
}

SceneVirtualBattle::~SceneVirtualBattle() {
  closeHudMenuManager(m_manager.get());
  VirtualBattleGlobalData* data = VirtualBattleGlobalData::msInstance.get();
  // Without a quit request the scene is going into a battle, and the data must survive for the
  // result to be shown. After a normal leave they are already gone; this covers a scene deleted
  // before its closing fade ended.
  if (data != nullptr && data->mQuitRequest != 0) VirtualBattleGlobalData::Destroy();
  if (SoundPlayer* player = Main::SoundPlayer()) player->bgmStop(kBgmFadeFrames);
  m_manager = nullptr;
}

bool SceneVirtualBattle::OnInitialize() {
  m_manager->addChild(Corvane::Farm::Menu::FreeBattle::Top::create(true).get());
  if (VirtualBattleGlobalData::msInstance) {
    // Back from a free battle: its result comes first.
    m_manager->push(Corvane::Farm::Menu::FreeBattleResult::create(BtlFin_GetFinMode()).get());
    m_step = eStep_Result;
  } else {
    VirtualBattleGlobalData::Construct();
    // The step keeps its initial value, eStep_Top, on this path.
    openFreeBattleTopMenu(false);
  }
  fadeMain(kClearBlack);
  return true;
}

void SceneVirtualBattle::OnUpdate() {
  const int32_t proc = m_manager->update();
  if (StaticInstance::m_fade_manager) StaticInstance::m_fade_manager->update(1);
  switch (m_step) {
    case eStep_Top: {
      VirtualBattleGlobalData* data = VirtualBattleGlobalData::msInstance.get();
      if (data == nullptr) break;
      // A closed menu is only one source of the request: the flag is tested separately, so one set
      // elsewhere also starts the leave.
      if (proc == Corvane::Menu::Base::Close) data->mQuitRequest = 1;
      if (data->mQuitRequest != 0) {
        fadeMain(kOpaqueBlack);
        m_step = eStep_Leave;
      }
      break;
    }
    case eStep_Result:
      // The result must report Back to move on; other values leave it showing.
      if (proc == Corvane::Menu::Base::Back) {
        openFreeBattleTopMenu(true);
        m_step = eStep_Top;
      }
      break;
    case eStep_Leave:
      // The data and the scene stay until the screen is black, so the switch is not seen.
      if (!mainFadeEnded()) break;
      VirtualBattleGlobalData::Destroy();
      Main::ChangeScene(SceneField::Create, true);
      // Releases the script from its wait on this menu, after the field scene has been requested.
      if (sScript* script = StaticInstance::mScript.get()) script->EndMenuWait();
      break;
    default: break;
  }
}

void SceneVirtualBattle::openFreeBattleTopMenu(bool returning) {
  m_manager->push(Corvane::Farm::Menu::FreeBattle::WinFreeBattleTop::create(returning).get());
}
