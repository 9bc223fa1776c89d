#include "App/CorvaneMain.h"

#include "App/BoundedWait.h"
#include "App/TableReport.h"

#include "App/DebugFont.h"
#include "App/MainFile.h"
#include "App/MainQenBattle.h"
#include "App/MainSlots.h"
#include "App/ResidentTbl.h"
#include "App/SceneStartup.h"
#include "App/StateAreas.h"
#include "App/StaticInstance.h"
#include "Base/PoolFileLog.h"
#include "Battle/BtlGameDataHooks.h"
#include "Corvane/EndContents/TableData.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Corvane/Menu/List/Item/Basic.h"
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
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Resource/Manager.h"

#include "Scene/SceneManager.h"
#include "android/JniGlue.h"
#include "android/log.h"

namespace {

// A group of files read by one call, which does not say which of them failed.
void note(const char* table, bool loaded) {
  if (loaded) {
    __android_log_print(ANDROID_LOG_INFO, "corvane", "table %s: loaded", table);
  } else {
    __android_log_print(ANDROID_LOG_WARN, "corvane", "table %s: a file of it is missing or fails its checks", table);
  }
}

}  // namespace

void CorvaneMain::Init(tovix2d::Scene* scene) {
  m_started = true;
  Corvane::App::StateAreas::add();
  Btl_FillGameDataHooks();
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
  ReportTable("banned words", "Test/data.bin", Main::NGWord()->hasWordList());

  Account::AndroidConfig config;
  config.vm = tovix2d::JniGlue::getJavaVM();
  config.activity = tovix2d::JniGlue::getActivity();
  Account::hold(Account::sharedOrNew(config));

  StaticInstance::Init(scene);
  if (!MnsPrm_IsReadLevelUpTbl()) ReadResidentTbl();
  Corvane::EndContents::readTableData();
  ReportTable("EndTbl", "Param/EndTbl.bin", Corvane::EndContents::getTableRowCount() > 0);
  ReportTable("EndItemTbl", "Param/EndItemTbl.bin", Corvane::EndContents::getItemTableRowCount() > 0);
  Corvane::Network::Menu::Utils::loadStaticData();
  ReportTable("swap_count", "Param/swap_count.csv", Corvane::Network::Menu::Utils::getBlueToothSwapCountMax() >= 0, 0,
              TableNeed::kOptional);
  note("key tables", Key::ReadAllData());
  ReportTable("EquipEffectDataTbl", "Param/EquipEffectDataTbl.bin", EquipEffect_ReadData());
  ReportTable("CustomColor", "Param/CustomColor.bin", CustomMonsterData::LoadColorData());

  Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
  Main::SceneManager()->Change(SceneStartup::Create, Vop::SceneManager::DeleteTiming_SecondUpdate);
}

void CorvaneMain::Update() {
  Corvane::Network::Update();
  if (Vop::SceneManager* scenes = Main::SceneManager()) scenes->Update();
  if (std::shared_ptr<Account> account = Account::sharedOrNew(Account::AndroidConfig())) account->updateForDummy();
  if (StaticInstance::s_auto_save) StaticInstance::s_auto_save->update();
  if (::SoundPlayer* sound = Main::SoundPlayer()) sound->update();
  Vop::Mobile::Graphics::ResetRenderTarget();
  SynGame_UpdateCommonTimer();
  SynGame_UpdatePlyTime();
}

CorvaneMain::~CorvaneMain() {
  // Deleting the main scene (the director's end, the host's end, a launch that failed) is
  // the application's shutdown: it runs the orderly exit, which must not throw from here.
  try {
    if (m_started) {
      Exit();
    } else {
      Main::SetSceneManager(nullptr);
    }
  } catch (...) {
    __android_log_print(ANDROID_LOG_ERROR, "corvane", "shutdown: an exception escaped the exit");
  }
}

int CorvaneMain::WaitForSaveEnd(const std::function<int()>& busyForSave, std::chrono::milliseconds limit) {
  const int answer = PollWhileBusy(busyForSave, 7, limit);
  if (answer == 7) {
    __android_log_print(ANDROID_LOG_WARN, "corvane", "shutdown: a save still runs after %lld ms; exiting without it",
                        static_cast<long long>(limit.count()));
  }
  return answer;
}

void CorvaneMain::Unload() {
  // What the orderly exit keeps for the life of the process, cleared in one order here rather
  // than by static destructors in link order: the fades and the render tree reach the
  // settings cache, the banned-word filter and the texture pack reach nothing of the game.
  StaticInstance::m_fade_manager.reset();
  if (StaticInstance::mSceneRenderTree) StaticInstance::mSceneRenderTree->removeFromParentAndCleanup(true);
  StaticInstance::mSceneRenderTree = nullptr;
  Corvane::Menu::List::Item::Basic::releaseTemplates();
  StaticInstance::mResourceMgr.reset();
  Main::SetNGWord(nullptr);
  Main::SetResidentTexturePack(nullptr);
  Main::SetLogPool(nullptr);
}

void CorvaneMain::Exit() {
  m_started = false;
  Corvane::App::StateAreas::remove();
  Main::SetSceneManager(nullptr);
  SceneStartup::Terminate();
  // Every save completes inside its call, so the operator never reports one in progress;
  // the wait stays bounded in time all the same.
  WaitForSaveEnd([] { return StaticInstance::mBackupOperator ? StaticInstance::mBackupOperator->IsBusyForSave() : 0; });
  StaticInstance::Exit();
  Main::SetDebugFont(nullptr);
  Vop::Mobile::Graphics::Finalize();
  ReleaseResidentTbl();
  Account::hold(nullptr);
  // An online scene left running keeps its battle connection (it would come back to it); the
  // connection's transport and client go before the online client's own state does.
  Main::releaseQenBattleBasic();
  Corvane::Network::Finalize();
  if (::SoundPlayer* sound = Main::SoundPlayer()) sound->finalize();
  Main::SetSoundPlayer(nullptr);
  if (Vop::Mobile::FileAccessor* accessor = Main::FileAccessor()) accessor->Finalize();
  Main::SetFileAccessor(nullptr);
}
