#include "App/StaticInstance.h"

#include "BattleView/Battle2DScene.h"
#include "BattleView/BattleEffectManager.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Corvane/System/BackKey.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/System/Screen.h"
#include "Corvane/System/Viewport.h"
#include "GameData/BackupOperator.h"
#include "GameData/BackupSupporter.h"
#include "GameData/LibraryParameterManager.h"
#include "Graphics/BlurManager.h"
#include "Graphics/ColorToneManager.h"
#include "Graphics/DofManager.h"
#include "Graphics/LensFlareManager.h"
#include "Graphics/ShadowMapManager.h"
#include "OldMenu/IconPane.h"
#include "OldMenu/MenuManager.h"
#include "OldMenu/tirro/LayoutManager.h"
#include "Resource/Manager.h"
#include "Script/GameFontDirect.h"
#include "Script/WndMsg.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldMain.h"
#include "tovix2d/2d/Scene.h"

std::unique_ptr<Resource::Manager> StaticInstance::mResourceMgr;
tovix2d::RefPtr<Corvane::System::SceneRenderTree> StaticInstance::mSceneRenderTree;
std::unique_ptr<BattleMain> StaticInstance::mBattleMain;
std::unique_ptr<ShadowMapManager> StaticInstance::mShadowMapManager;
std::unique_ptr<DofManager> StaticInstance::mDofManager;
std::unique_ptr<BlurManager> StaticInstance::mBlurManager;
std::unique_ptr<FieldMain> StaticInstance::mFieldMain;
// The save supporter shows its messages in the message windows above the save code.
std::unique_ptr<BackupSupporter> StaticInstance::mBackupSupporter;
std::unique_ptr<sScript> StaticInstance::mScript;
std::unique_ptr<MenuManager> StaticInstance::mMenuManager;
std::unique_ptr<Corvane::System::FadeManager> StaticInstance::m_fade_manager;
std::unique_ptr<Corvane::System::BackKey> StaticInstance::m_back_key;
std::unique_ptr<GameFontDirect> StaticInstance::mGameFontDirect;
std::unique_ptr<GameFontDirect> StaticInstance::mMessageFontDirect;
std::unique_ptr<LensFlareManager> StaticInstance::mLensFlareManager;
std::unique_ptr<ColorToneManager> StaticInstance::mColorToneManager;
std::unique_ptr<tirro::LayoutManager> StaticInstance::mLayoutUpper;
std::unique_ptr<tirro::LayoutManager> StaticInstance::mLayoutLower;
std::unique_ptr<tirro::LayoutManager> StaticInstance::mLayoutHome;
std::unique_ptr<OneSquareMonsterIcon> StaticInstance::mOneSquareMonsterIcon;

bool StaticInstance::Init(tovix2d::Scene* scene) {
  mResourceMgr = std::make_unique<Resource::Manager>();
  if (mSceneRenderTree) mSceneRenderTree->removeFromParentAndCleanup(true);
  mSceneRenderTree = Corvane::System::SceneRenderTree::create();
  mSceneRenderTree->reInitialize(true);
  if (scene != nullptr) scene->addChild(mSceneRenderTree.get());
  mBattleMain = std::make_unique<BattleMain>();
  mShadowMapManager = std::make_unique<ShadowMapManager>();
  mDofManager = std::make_unique<DofManager>();
  mBlurManager = std::make_unique<BlurManager>();
  mFieldMain = std::make_unique<FieldMain>();
  mFieldMain->InitStaticData();
  mScript = std::make_unique<sScript>();
  mMenuManager = std::make_unique<MenuManager>();
  mBackupOperator = std::make_unique<BackupOperator>();
  mBackupSupporter = std::make_unique<BackupSupporter>();
  s_auto_save = std::make_unique<Corvane::Menu::SaveLoad::AutoSave>();
  m_fade_manager = Corvane::System::FadeManager::create();
  m_back_key = Corvane::System::BackKey::create();
  mGameFontDirect = std::make_unique<GameFontDirect>();
  mMessageFontDirect = std::make_unique<GameFontDirect>();
  {
    BattleMain::Services battle;
    battle.fadeMain = GetGameFadeMain();
    battle.fadeSub = GetGameFadeSub();
    battle.fadeMain3D = GetGameFadeMain3D();
    // The battle's sub screen is the part below the 3D view.
    const tovix2d::Size screen = Corvane::Screen::getGameScreenSize();
    battle.subArea = {0.0f, 0.0f, screen.width, (1.0f - Corvane::Screen::get3DViewHeightRate()) * screen.height};
    battle.resources = mResourceMgr.get();
    battle.shadowMaps = mShadowMapManager.get();
    battle.makeEffects = [] { return std::make_unique<BattleEffectManager>(); };
    battle.effects2D = std::make_shared<Battle2DSceneFactory>();
    battle.stepMessages = [] { WndMsgManageUpdate_Main(); };
    battle.visible3D = [] {
      const tovix2d::Rect r = Corvane::System::Viewport::getVisible3DRect();
      return Corvane::Common::GameFade::DrawInfo{r.origin.x, r.origin.y, r.size.width, r.size.height};
    };
    mBattleMain->SetServices(battle);
  }

  LibraryParameterManager* library = CreateLibParamMgr();
  if (library == nullptr) return false;
  // A table that does not load stays empty; the encyclopedia opens without it.
  library->LoadMonsterParameter();
  library->LoadSkillParameter();
  library->LoadFeatureParameter();
  return true;
}

void StaticInstance::Exit() {
  mScript.reset();
  if (mFieldMain) mFieldMain->ExitStaticData();
  mFieldMain.reset();
  mMenuManager.reset();
  mBackupSupporter.reset();
  mBackupOperator.reset();
  s_auto_save.reset();
  mLensFlareManager.reset();
  mColorToneManager.reset();
  mBlurManager.reset();
  mDofManager.reset();
  mShadowMapManager.reset();
  mOneSquareMonsterIcon.reset();
  mLayoutHome.reset();
  mLayoutLower.reset();
  mLayoutUpper.reset();
  mBattleMain.reset();
  // The window-message records hold widgets and the drawers' targets: gone before the drawers.
  MsgClearAll();
  mMessageFontDirect.reset();
  mGameFontDirect.reset();
  m_back_key.reset();
}

Corvane::Common::GameFade* StaticInstance::GetGameFadeMain() {
  return m_fade_manager ? m_fade_manager->getFadeMain() : nullptr;
}

Corvane::Common::GameFade* StaticInstance::GetGameFadeSub() {
  return m_fade_manager ? m_fade_manager->getFadeSub() : nullptr;
}

Corvane::Common::GameFade* StaticInstance::GetGameFadeMain3D() {
  return m_fade_manager ? m_fade_manager->getFadeMain3D() : nullptr;
}
