#include "App/CorvaneMain.h"

#include "App/DebugFont.h"
#include "App/MainFile.h"
#include "App/MainSlots.h"
#include "App/ResidentTbl.h"
#include "App/SceneStartup.h"
#include "App/StateAreas.h"
#include "App/StaticInstance.h"
#include "Base/PoolFileLog.h"
#include "Corvane/EndContents/TableData.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Network/Menu/Utils.h"
#include "Corvane/Network/Network.h"
#include "Corvane/Sound/Main.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/NGWord.h"
#include "Corvane/Title/Account.h"
#include "GameData/BackupOperator.h"
#include "GameData/CustomMonsterData.h"
#include "GameData/EquipEffect.h"
#include "GameData/KeyTable.h"
#include "GameData/MnsPrm.h"
#include "GameData/SynGameTimer.h"
#include "GameData/SynRnd.h"
#include "Mobile/FileAccessor.h"
#include "Mobile/Graphics.h"
#include "Scene/SceneManager.h"
#include "android/JniGlue.h"
#include "android/log.h"

namespace {

void note(const char* what, bool ok) {
  __android_log_print(ANDROID_LOG_INFO, "corvane", "table %s: %s", what, ok ? "loaded" : "not loaded");
}

}  // namespace

void CorvaneMain::Init(tovix2d::Scene* scene) {
  Corvane::App::StateAreas::add();
  auto accessor = std::make_unique<Vop::Mobile::FileAccessor>();
  accessor->Initialize(true, true);
  Main::SetFileAccessor(std::move(accessor));
  Main::SetLogPool(std::make_unique<PoolFileLog>());
  Main::SetSoundPlayer(std::make_unique<::SoundPlayer>());
  Main::SoundPlayer()->initialize();
  Corvane::Network::Initialize();
  SynRnd_Init();
  Main::SetResidentTexturePack(nullptr);
  Main::SetResidentTexturePack(std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>());
  Main::SetNGWord(Corvane::NGWord::create());

  Account::Config config;
  config.vm = tovix2d::JniGlue::getJavaVM();
  config.activity = tovix2d::JniGlue::getActivity();
  Account::hold(Account::sharedOrNew(config));

  StaticInstance::Init(scene);
  if (!MnsPrm_IsReadLevelUpTbl()) ReadResidentTbl();
  Corvane::EndContents::readTableData();
  Corvane::Network::Menu::Utils::loadStaticData();
  note("key tables", Key::ReadAllData());
  note("EquipEffectDataTbl", EquipEffect_ReadData());
  note("CustomColor", CustomMonsterData::LoadColorData());

  Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
  Main::SceneManager()->Change(SceneStartup::Create, Vop::SceneManager::DeleteTiming_SecondUpdate);
}

void CorvaneMain::Update() {
  Corvane::Network::Update();
  if (Vop::SceneManager* scenes = Main::SceneManager()) scenes->Update();
  if (std::shared_ptr<Account> account = Account::sharedOrNew(Account::Config())) account->updateForDummy();
  if (StaticInstance::s_auto_save) StaticInstance::s_auto_save->update();
  if (::SoundPlayer* sound = Main::SoundPlayer()) sound->update();
  Vop::Mobile::Graphics::ResetRenderTarget();
  SynGame_UpdateCommonTimer();
  SynGame_UpdatePlyTime();
}

CorvaneMain::~CorvaneMain() {
  Main::SetSceneManager(nullptr);
  Corvane::App::StateAreas::remove();
}

void CorvaneMain::Exit() {
  Corvane::App::StateAreas::remove();
  Main::SetSceneManager(nullptr);
  SceneStartup::Terminate();
  // Every save completes inside its call, so the operator never reports one in progress;
  // the wait stays bounded all the same.
  for (int i = 0; i < 1000000 && StaticInstance::mBackupOperator && StaticInstance::mBackupOperator->IsBusyForSave() == 7;
       ++i) {
  }
  StaticInstance::Exit();
  Main::SetDebugFont(nullptr);
  Vop::Mobile::Graphics::Finalize();
  ReleaseResidentTbl();
  Account::hold(nullptr);
  Corvane::Network::Finalize();
  Corvane::Sound::Main::finalize();
  Main::SetSoundPlayer(nullptr);
  if (Vop::Mobile::FileAccessor* accessor = Main::FileAccessor()) accessor->Finalize();
  Main::SetFileAccessor(nullptr);
}
