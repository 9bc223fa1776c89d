/*
 * Steps a small state machine from OnUpdate: it waits for fades already running, fades in from
 * opaque black, updates the menu manager until it holds no menu, then sends the field home and
 * changes to the field scene. OnInitialize has to come first, because it makes the manager that
 * the menu state uses without a null check. The fade manager is stepped before the switch, so the
 * states judge the fades as they stand after that step.
 */
#include "Corvane/FastAdventure/Scene.h"

#include "App/ChangeScene.h"
#include "App/HudMenuManager.h"
#include "App/SceneField.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/FastAdventure/Menu/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/System/FadeManager.h"
#include "GameData/SynGameFlag.h"
#include "OldMenu/MenuUtil.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"

namespace Corvane {
namespace FastAdventure {
namespace {

constexpr int kUsableCategory = 7;
constexpr int kUsableFlag = 1281;
constexpr uint32_t kOpaqueBlack = 0x000000FFu;
constexpr uint32_t kClearBlack = 0x00000000u;
constexpr int kFadeInFrames = 24;

// Without a fade there is nothing to wait for.
bool ended(const Common::GameFade* fade) { return fade == nullptr || fade->isEnd(); }

}  // namespace

std::unique_ptr<Vop::SceneBase> Scene::Create() { return std::make_unique<Scene>(); }

bool Scene::isUsableFastAdventure() {
  return FieldMap::GetMapCategoryId() == kUsableCategory && SynGame_GetEvtBitFlg(kUsableFlag) != 0;
}

Scene::Scene() = default;

Scene::~Scene() {
  // The manager is closed while the scene still holds its reference; dropping the reference first
  // would leave nothing to pass on.
  closeHudMenuManager(m_manager.get());
  m_manager = nullptr;
}

bool Scene::OnInitialize() {
  m_menu = Menu::Main::create();
  MenuUtil::BgmStop();
  m_manager = createHudMenuManager();
  if (!m_menu) return false;
  FieldMain* field = StaticInstance::mFieldMain.get();
  m_menu->setTarget(field != nullptr ? field->GetFastAdventureKind() : 0);
  m_manager->push(m_menu);
  m_manager->update();
  m_state = eState_WaitFades;
  return true;
}

void Scene::OnUpdate() {
  if (StaticInstance::m_fade_manager) StaticInstance::m_fade_manager->update(1);
  Common::GameFade* main = StaticInstance::GetGameFadeMain();
  switch (m_state) {
    case eState_WaitFades: {
      Common::GameFade* sub = StaticInstance::GetGameFadeSub();
      Common::GameFade* gfx = StaticInstance::GetGameFadeMain3D();
      if (!ended(main) || !ended(sub) || !ended(gfx)) break;
      for (Common::GameFade* fade : {main, sub, gfx}) {
        if (fade != nullptr) fade->start(kOpaqueBlack, kClearBlack, kFadeInFrames, false);
      }
      m_state = eState_FadeIn;
      break;
    }
    case eState_FadeIn:
      // Waiting for the main fade alone is enough, since the fades were started together with the
      // same frame count.
      if (ended(main)) m_state = eState_Menu;
      break;
    case eState_Menu:
      m_manager->update();
      if (!m_manager->hasMenu()) m_state = eState_ReturnHome;
      break;
    case eState_ReturnHome:
      if (!ended(main)) break;
      if (FieldMain* field = StaticInstance::mFieldMain.get()) field->ReturnToHome_FromWonderDoor();
      // Set before the scene change is asked for, so a further update falls to the default case
      // and neither repeats the return nor the change.
      m_state = eState_End;
      ::Main::ChangeScene(SceneField::Create, true);
      break;
    default: break;
  }
}

}  // namespace FastAdventure
}  // namespace Corvane
