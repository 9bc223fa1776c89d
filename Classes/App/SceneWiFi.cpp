/*
 * Hosts the wireless battle scenes, which share one WiFiContext that can outlive them.
 * SceneWiFiCommunication sets up the context, data copies and communication on first entry and
 * runs the newer menus; SceneWiFiTop adds its opening menu. The friend and anybody scenes drive
 * the older MenuManager instead and choose their menus from the context's mode. Each destructor
 * looks at the suspend flag: set, the context stays for the next scene; clear, it is torn down.
 */
#include "App/SceneWiFi.h"

#include <vector>

#include "App/HudMenuManager.h"
#include "App/MainQenBattle.h"
#include "App/StaticInstance.h"
#include "Battle/Btl.h"
#include "Battle/BtlFin.h"
#include "Battle/Communication.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/WiFi/Battle/Top.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "GameData/PartySnapshot.h"
#include "GameData/VirtualSystem.h"
#include "GameData/WiFiContext.h"
#include "GameData/WiFiFriendBattleGlobalData.h"
#include "OldMenu/MenuManager.h"
#include "OldMenu/MenuUtil.h"

namespace {

constexpr WiFiDefs::MODE kModeMenus = WiFiDefs::MODE_MENU;
constexpr WiFiDefs::MODE kModeAfterBattle = WiFiDefs::MODE_AFTER_BATTLE;
constexpr WiFiDefs::MODE kModeLinked = WiFiDefs::MODE_LINKED;

constexpr int kUpperLink = 22;
constexpr int kLowerLink = 67;
constexpr int kUpperTeam = 17;
constexpr int kLowerFriendTeam = 71;
constexpr int kLowerAnybodyResult = 72;
constexpr int kLowerFriendResult = 74;

// Ends the context and what was set aside with it, unless a battle is to come back to it.
bool endContextUnlessSuspended() {
  WiFiContext* context = WiFiContext::msInstance.get();
  if (context == nullptr || context->GetSuspendFlag()) return false;
  Communication::Finalize();
  VirtualSystem::Finalize();
  WiFiContext::Destroy();
  return true;
}

void updateContext() {
  if (WiFiContext* context = WiFiContext::msInstance.get()) context->Update();
}

WiFiDefs::MODE contextMode() {
  const WiFiContext* context = WiFiContext::msInstance.get();
  return context != nullptr ? context->GetMode() : WiFiDefs::MODE_NONE;
}

// The link menus, once: as soon as the command exchange is up and nothing else is under way.
bool showLinkMenusOnce(MenuManager* menus, bool& done) {
  if (done || menus == nullptr || !Communication::IsInitialize()) return false;
  if (menus->IsChangeScene() || menus->IsChangeUpper() || menus->IsChangeLower() || !SynGame_SaveWait()) return false;
  done = true;
  menus->ChangeUpper(kUpperLink, true);
  menus->ChangeLower(kLowerLink, true);
  MenuUtil::BgmStop();
  return true;
}

void releaseMenus(MenuManager* menus) {
  if (menus == nullptr) return;
  menus->ReleaseUpper();
  menus->ReleaseLower();
}

// The menus a wireless battle scene opens with, by the context's mode; -1 shows none.
void showModeMenus(MenuManager* menus, int upperAfterBattle, int lowerAfterBattle, int lowerTeam) {
  if (menus == nullptr) return;
  const WiFiDefs::MODE mode = contextMode();
  if (mode == kModeLinked) {
    menus->ChangeUpper(kUpperLink, true);
    menus->ChangeLower(kLowerLink, true);
  } else if (mode == kModeAfterBattle) {
    if (upperAfterBattle >= 0) menus->ChangeUpper(upperAfterBattle, true);
    menus->ChangeLower(lowerAfterBattle, true);
  } else if (mode == kModeMenus) {
    // The team setup is restored before the team menus open on it.
    VirtualSystem::RestoreTeamSetup(1);
    menus->ChangeUpper(kUpperTeam, true);
    if (lowerTeam >= 0) menus->ChangeLower(lowerTeam, true);
  }
}

}  // namespace

SceneWiFiCommunication::SceneWiFiCommunication() : m_manager(createHudMenuManager()) {
  if (!Main::isEnableQenBattleBasic()) Main::createQenBattleBasic();
  // An existing context means a return, for instance from a battle. Copying again then would
  // replace the data set aside at first entry.
  if (!WiFiContext::msInstance) {
    WiFiContext::Construct();
    // Set from the start, so the context survives this scene unless something clears the flag
    // first.
    WiFiContext::msInstance->SetSuspendFlag(true);
    VirtualSystem::Init();
    VirtualSystem::CopyData(0);
    VirtualSystem::CopyTeamSetup(0);
    Communication::Initialize();
    WiFiContext::msInstance->SetMode(kModeMenus);
  }
}

SceneWiFiCommunication::~SceneWiFiCommunication() {
  closeHudMenuManager(m_manager.get());
  WiFiContext* context = WiFiContext::msInstance.get();
  if (context != nullptr && !context->GetSuspendFlag()) {
    // The restore must come before endContextUnlessSuspended, which finalizes VirtualSystem, the
    // holder of the copies.
    VirtualSystem::RestoreData(0, true, true);
    endContextUnlessSuspended();
    Main::releaseQenBattleBasic();
  }
  // Message boxes left open would call back into menus that are gone.
  if (Corvane::System::SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get()) {
    if (tovix2d::Node* front = tree->getLayer(Corvane::System::SceneRenderTree::eLAYER_FRONT_2D)) {
      // Works on a copy of the list, since closing a window may take it out of the layer during
      // the loop; the RefPtrs keep each node alive meanwhile.
      std::vector<tovix2d::RefPtr<tovix2d::Node>> children(front->getChildren().begin(), front->getChildren().end());
      for (const tovix2d::RefPtr<tovix2d::Node>& child : children) {
        auto* window = dynamic_cast<Corvane::Menu::Window::NoticeWindow*>(child.get());
        if (window == nullptr) continue;
        // The callback is cleared first, so that closing cannot trigger it.
        window->setCallback(nullptr);
        window->close();
      }
    }
  }
  m_manager = nullptr;
}

bool SceneWiFiCommunication::OnInitialize() { return true; }

void SceneWiFiCommunication::OnUpdate() {
  updateContext();
  m_manager->update();
  if (StaticInstance::m_fade_manager) StaticInstance::m_fade_manager->update(1);
}

SceneWiFiTop::SceneWiFiTop() { Btl_SetReturnScene(4); }

bool SceneWiFiTop::OnInitialize() {
  SceneWiFiCommunication::OnInitialize();
  menuManager()->push(Corvane::Network::Menu::WiFi::Battle::Top::create().get());
  return true;
}

// The menu manager is borrowed, not owned, and may be null; each use tests for that.
SceneWiFiBattleFriend::SceneWiFiBattleFriend() : m_menuManager(StaticInstance::mMenuManager.get()) {
  Btl_SetReturnScene(5);
  if (!WiFiFriendBattleGlobalData::msInstance) WiFiFriendBattleGlobalData::Construct();
}

SceneWiFiBattleFriend::~SceneWiFiBattleFriend() {
  releaseMenus(m_menuManager);
  // The friend data share the context's life: they stay through a suspended battle and go only
  // when the context is ended here.
  if (endContextUnlessSuspended()) WiFiFriendBattleGlobalData::Destroy();
}

// Finish modes 2 and 3 share menu 57. With mode 1 the friend scene opens upper menu 56 over lower
// menu 74; with an unlisted mode only the lower one changes.
int SceneWiFiBattleFriend::UpperMenuAfterBattle(int finishMode) {
  switch (finishMode) {
    case 1: return 56;
    case 2:
    case 3: return 57;
    case 6: return 58;
    default: return -1;
  }
}

bool SceneWiFiBattleFriend::OnInitialize() {
  showModeMenus(m_menuManager, UpperMenuAfterBattle(BtlFin_GetFinMode()), kLowerFriendResult, kLowerFriendTeam);
  return true;
}

void SceneWiFiBattleFriend::OnUpdate() {
  updateContext();
  if (WiFiFriendBattleGlobalData* data = WiFiFriendBattleGlobalData::msInstance.get()) data->Update();
  // Comes before the menu manager's update, so menus requested here are handled in the same frame.
  showLinkMenusOnce(m_menuManager, m_done);
  if (m_menuManager != nullptr) m_menuManager->Update();
}

SceneWiFiBattleAnybody::SceneWiFiBattleAnybody() : m_menuManager(StaticInstance::mMenuManager.get()) {
  Btl_SetReturnScene(4);
}

SceneWiFiBattleAnybody::~SceneWiFiBattleAnybody() {
  releaseMenus(m_menuManager);
  endContextUnlessSuspended();
}

bool SceneWiFiBattleAnybody::OnInitialize() {
  // After a battle only the lower result menu is changed, and in menu mode only the upper team
  // menu.
  showModeMenus(m_menuManager, -1, kLowerAnybodyResult, -1);
  return true;
}

void SceneWiFiBattleAnybody::OnUpdate() {
  updateContext();
  showLinkMenusOnce(m_menuManager, m_done);
  if (m_menuManager != nullptr) m_menuManager->Update();
}
