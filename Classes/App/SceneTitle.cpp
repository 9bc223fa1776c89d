/*
 * Runs the title as a scripted field demo with a menu laid over it. OnInitialize decides whether a
 * save exists, applies its volumes and starts the demo script. OnUpdate then drives the field and,
 * once that is running, creates the menu a single time; from then on the menu is updated after the
 * field. The destructor closes the menu before it ends the script and the field.
 */
#include "App/SceneTitle.h"

#include "App/HudMenuManager.h"
#include "App/StaticInstance.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlFin.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/System/SoundVolume.h"
#include "Corvane/Title/Menu/Main.h"
#include "GameData/BackupOperator.h"
#include "GameData/InnerSaveData.h"
#include "GameData/PlayerRecords.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGamePlayer.h"
#include "Graphics/BlurManager.h"
#include "Lib/Expansion/ResourceDownload.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldMain.h"

namespace {

constexpr int kDefaultDemo = 197;
// Indexed by world: 0 to 5 give 198 to 203, while 6 and 7 are listed but share the default demo.
constexpr int kDemoByWorld[] = {198, 199, 200, 201, 202, 203, 197, 197};
constexpr uint32_t kTransparentBlack = 0;

}  // namespace

std::unique_ptr<Vop::SceneBase> SceneTitle::Create() { return std::make_unique<SceneTitle>(); }

SceneTitle::~SceneTitle() {
  closeHudMenuManager(m_menuManager.get());
  if (sScript* script = StaticInstance::mScript.get()) script->ForceEnd();
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->ForceExit();
  m_menuManager = nullptr;
}

int SceneTitle::DemoNoFor(bool noSave, bool delivered, int world) {
  // The range test guards the table lookup: world 2 gives 200, while -1 or 8 never reaches the
  // array.
  if (noSave || !delivered || world < 0 || world >= static_cast<int>(sizeof(kDemoByWorld) / sizeof(kDemoByWorld[0]))) {
    return kDefaultDemo;
  }
  return kDemoByWorld[world];
}

int SceneTitle::GetDemoNo() const {
  // Relies on m_noSave, which OnInitialize sets. The world is read only after both tests pass,
  // hence the fixed arguments below.
  if (m_noSave || !ResourceDownload::checkResorce()) return kDefaultDemo;
  return DemoNoFor(false, true, SynGame_GetFldInfo()->worldId);
}

bool SceneTitle::OnInitialize() {
  SceneDemoBase::OnInitialize();
  SetTime(false);
  SetWeather(false);
  SetPlayerDisp(true);
  SetForceEnd(false);
  if (Corvane::Common::GameFade* fade3D = StaticInstance::GetGameFadeMain3D()) {
    fade3D->startFromCurrent(kTransparentBlack, 1);
  }
  const Tarno::SYSTEM_INFO* system = SynGame_GetSystemInfo();
  // Both counters must be zero; play time or a single issued monster uid is enough to count as a
  // save.
  m_noSave = system->play_time == 0 && system->monster_uid_cnt == 0;
  Corvane::System::SoundVolume::applyBgmVolume(system->bgm_volume);
  Corvane::System::SoundVolume::applySeVolume(system->se_volume);
  int demoNo = kDefaultDemo;
  if (!m_noSave && ResourceDownload::checkResorce()) {
    const int world = SynGame_GetFldInfo()->worldId;
    if (BackupOperator* backup = StaticInstance::mBackupOperator.get()) {
      PlayerData saved{};
      backup->GetSavedPlayerData(saved);
    }
    demoNo = DemoNoFor(false, true, world);
  }
  if (sScript* script = StaticInstance::mScript.get()) script->StartDemoScript_Title(demoNo);
  BtlFin_InitStaticVariable();
  BtlDlvr_Init();
  return true;
}

void SceneTitle::OnUpdate() {
  SceneDemoBase::OnUpdate();
  FieldMain* field = StaticInstance::mFieldMain.get();
  if (field != nullptr) field->Update();
  if (m_menuManager) {
    // Checked on every update while the menu exists, so demo UI that the script turns on later is
    // hidden again.
    if (field != nullptr && field->isVisibleDemoUI()) field->SetVisibleDemoUI(false);
    m_menuManager->update();
    return;
  }
  // A missing menu manager marks the waiting phase. Everything below runs once, on the first
  // update that finds the field running, and the menu gets its first update on the next one.
  if (field == nullptr || field->mState != FieldMain::kStateRunning) return;
  m_menuManager = createHudMenuManager();
  m_menuManager->push(Corvane::Title::Menu::Main::create().get());
  if (FieldCamera* camera = field->GetCamera()) {
    BlurManager* blur = StaticInstance::mBlurManager.get();
    Vop::Mobile::CameraStereo* stereo = camera->GetCameraStereo();
    if (blur != nullptr && stereo != nullptr) blur->resetRenderTextureForTitle(*stereo->GetCamera());
    camera->resetCameraForTitle();
  }
}
