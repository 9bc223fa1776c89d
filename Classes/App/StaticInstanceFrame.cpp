/*
 * Creates the game-wide singletons, wires them to each other and to the battle, and releases them
 * again. Init fills the slots in order, then builds a set of callbacks and borrowed pointers for
 * the battle, and last loads the encyclopedia's tables. Exit empties slots in an order of its own.
 * A second set of callbacks, for the 3D views, is filled during static initialisation, before Init
 * can run. Those callbacks, and the battle's that use a slot, look it up at each call, so they
 * follow a slot that is emptied or refilled.
 */
#include "App/StaticInstance.h"

#include "App/BackupSupporter.h"
#include "App/HudMenuManager.h"
#include "App/LibraryHooks.h"
#include "App/MainSlots.h"
#include "BattleView/BattleEffectManager.h"
#include "BattleView/BattleMain.h"
#include "Corvane/Battle/Effect2D/Battle2DScene.h"
#include "Corvane/Battle/Menu/HudMenus.h"
#include "Corvane/Battle/Menu/Main.h"
#include "Corvane/Battle/Menu/Result/Main.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Field/Menu/Skill/MonsterSelect.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Corvane/Menu/SequenceAfterMonsterJoin.h"
#include "Corvane/Menu/Window/MessageWindow.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/BackKey.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/System/Screen.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/System/Viewport.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/CharacterID.h"
#include "GameData/CustomMonsterData.h"
#include "GameData/LibraryParameterManager.h"
#include "Graphics/BlurManager.h"
#include "Graphics/ColorToneManager.h"
#include "Graphics/DofManager.h"
#include "Graphics/GfxRenderRoot.h"
#include "Graphics/GraphicsHooks.h"
#include "Graphics/LensFlareManager.h"
#include "Graphics/MotionParam.h"
#include "Graphics/MultiModel.h"
#include "Graphics/ShadowMapManager.h"
#include "OldMenu/IconPane.h"
#include "OldMenu/MenuManager.h"
#include "OldMenu/MenuTextInputMediator.h"
#include "OldMenu/tirro/LayoutManager.h"
#include "Resource/Manager.h"
#include "Script/GameFontDirect.h"
#include "Script/MsgHooks.h"
#include "Script/WndMsg.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldGameDataHooks.h"
#include "Tarno/Field/FieldMain.h"
#include "tovix2d/2d/Scene.h"

namespace {

// The sound data that releaseSounds loads back at the end of a battle when it is no longer loaded.
constexpr unsigned kResidentSound = 0x6000001;
// The start distance the depth of field gets each time a battle sets up its camera.
constexpr float kBattleDofStart = 1000.0f;

// The battle's custom monster: its parts and effect by the record, coloured by it.
Vop::Mobile::ModelBasic* MakeBattleCustomModel(const CUSTOMMONSTER_PARAM* param, BattleMain::Services::CustomParts& parts) {
  Corvane::MultiModel* m = Corvane::MultiModel::create(
      CharacterID::GetCustomMonster_ChrId(param, 0), CharacterID::GetCustomMonster_ChrId(param, 1),
      CharacterID::GetCustomMonster_ChrId(param, 2), CharacterID::GetCustomMonster_ChrId(param, 3),
      CharacterID::GetCustomMonster_Effect_ChrId(param));
  // Without a model the caller gets null and its parts array is left as it was.
  if (m == nullptr) return nullptr;
  // The engine and the 3D library have their own colour types, so each colour is copied over
  // component by component. The index is the part number, 0 to 3, in the same order as the ids
  // above.
  Vop::Mobile::FloatColor c[4];
  for (int i = 0; i < 4; ++i) {
    const tovix2d::Color4F k = CustomMonsterData::GetColor(param, i);
    c[i] = Vop::Mobile::FloatColor(k.r, k.g, k.b, k.a);
  }
  m->setPartsColor(c[0], c[1], c[2], c[3]);
  // The size of the caller's array decides how many parts are asked for, so a change to
  // CustomParts also changes the indexes that getPartsModel must answer.
  for (int p = 0; p < static_cast<int>(parts.size()); ++p) parts[static_cast<std::size_t>(p)] = m->getPartsModel(p);
  return m;
}

}  // namespace

// A unique_ptr needs the full type where it is destroyed, so these definitions need the headers
// above, while StaticInstance.h gets by with forward declarations. What Exit leaves filled is let
// go at unload in reverse order of definition: the fade manager, the render tree, then the
// resource manager.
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
  ConnectLibraryHooks();
  ConnectMessageHooks();
  // Exit keeps the render tree, so a second Init still finds the old one here. It is taken off its
  // parent before the slot is overwritten; otherwise the scene would go on holding the old tree
  // beside the new one.
  if (mSceneRenderTree) mSceneRenderTree->removeFromParentAndCleanup(true);
  mSceneRenderTree = Corvane::System::SceneRenderTree::create();
  mSceneRenderTree->reInitialize(true);
  // Without a scene the tree is still made and the hooks can attach to it, but it hangs under
  // nothing.
  if (scene != nullptr) scene->addChild(mSceneRenderTree.get());
  // The battle object is made early but gets its services only at the end of the creation, because
  // they take the fades from a manager that is created further down.
  mBattleMain = std::make_unique<BattleMain>();
  mShadowMapManager = std::make_unique<ShadowMapManager>();
  mDofManager = std::make_unique<DofManager>();
  mBlurManager = std::make_unique<BlurManager>();
  // The hooks are connected first, so that FieldMain's constructor and InitStaticData both run
  // with them in place.
  ConnectFieldGameDataHooks();
  mFieldMain = std::make_unique<FieldMain>();
  mFieldMain->InitStaticData();
  mScript = std::make_unique<sScript>();
  mMenuManager = std::make_unique<MenuManager>();
  mBackupOperator = std::make_unique<BackupOperator>();
  mBackupSupporter = std::make_unique<BackupSupporter>();
  s_auto_save = std::make_unique<Corvane::Menu::SaveLoad::AutoSave>();
  // Has to come before the services below: the GetGameFade calls answer null while this slot is
  // empty, and their results are read only once.
  m_fade_manager = Corvane::System::FadeManager::create();
  m_back_key = Corvane::System::BackKey::create();
  mGameFontDirect = std::make_unique<GameFontDirect>();
  mMessageFontDirect = std::make_unique<GameFontDirect>();
  {
    BattleMain::Services battle;
    // These three are plain pointers taken once, not looked up again at each use. They stay good
    // after Exit, which does not release the fade manager, but a new fade manager needs the
    // services to be set again.
    battle.fadeMain = GetGameFadeMain();
    battle.fadeSub = GetGameFadeSub();
    battle.fadeMain3D = GetGameFadeMain3D();
    // The battle's sub screen is the part below the 3D view.
    const tovix2d::Size screen = Corvane::Screen::getGameScreenSize();
    // The area starts at the origin and takes the share of the height that the 3D view leaves.
    // With a view rate of 0.6 and a screen 1000 high it is 400 high, over the full width.
    battle.subArea = {0.0f, 0.0f, screen.width, (1.0f - Corvane::Screen::get3DViewHeightRate()) * screen.height};
    battle.resources = mResourceMgr.get();
    battle.shadowMaps = mShadowMapManager.get();
    battle.playMotionSound = MotionParam::SoundPlay;
    battle.makeCustomModel = MakeBattleCustomModel;
    // The aspect and subArea are measured once, during Init, so a later change of the screen does
    // not reach the battle through them. visible3D below is worked out at each call instead.
    battle.viewAspect = Corvane::Screen::get3DViewAspect();
    // One callback serves both directions: a root is added to the tree, and null takes the present
    // one off.
    battle.set3DRoot = [](Vop::Mobile::RenderNodeMobile* root) {
      if (!mSceneRenderTree) return;
      if (root != nullptr) {
        mSceneRenderTree->add3DRoot(root);
      } else {
        mSceneRenderTree->remove3DRoot();
      }
    };
    battle.releaseCaches = [] { Corvane::deleteUnusedCache(); };
    battle.releaseSounds = [](bool battleEnd) {
      ::SoundPlayer* player = Main::SoundPlayer();
      if (player == nullptr) return;
      // Releasing comes before the check, so that the check sees what the release has left. The
      // reload happens only at the end of a battle and only if the data is really gone.
      player->releaseNonresident();
      if (battleEnd && !player->isDataLoaded(kResidentSound)) player->loadOne(kResidentSound);
    };
    battle.stopSubBgm = [] {
      if (::SoundPlayer* player = Main::SoundPlayer()) player->bgmSubStop(0);
    };
    battle.setUpBlurAndDof = [](Vop::Mobile::Base::CameraBase* camera, GfxRenderRoot& root) {
      // Blur and depth of field are set up independently: a missing camera skips only the blur.
      if (camera != nullptr && mBlurManager) mBlurManager->Initialize(*camera);
      // Without the manager the root is not touched and keeps whatever depth of field it had.
      if (!mDofManager) return;
      mDofManager->Initialize();
      mDofManager->SetStartDistance(kBattleDofStart);
      root.SetDofManager(mDofManager.get());
    };
    battle.setBlurEnable = [](bool on) {
      if (!mBlurManager) return;
      mBlurManager->SetEnable(on);
      // The texture is cleared only when blur is switched on, so that it does not start from the
      // picture of its last use.
      if (on) mBlurManager->ClearTexture();
    };
    // Exit empties the blur and depth of field slots before it releases the battle. A finalize
    // call made while the battle goes down therefore finds no manager and does nothing.
    battle.finalizeBlur = [] {
      if (mBlurManager) mBlurManager->Finalize();
    };
    battle.finalizeDof = [] {
      if (mDofManager) mDofManager->Finalize();
    };
    // The battle passes the manager itself here, and it is used without a check, so it must not be
    // null. The alpha is set first, so that Update works with the new value.
    battle.updateDepthOfField = [](DofManager* dof, float alpha) {
      dof->SetAlpha(alpha);
      dof->Update();
    };
    battle.makeEffects = [] { return std::make_unique<BattleEffectManager>(); };
    battle.saveFadeStates = [] {
      if (m_fade_manager) m_fade_manager->saveFadeStates();
    };
    battle.restoreFadeStates = [] {
      if (m_fade_manager) m_fade_manager->restoreFadeStates();
    };
    battle.effects2D = std::make_shared<Battle2DSceneFactory>();
    battle.makeMenuMan = [] { return Corvane::Battle::Menu::HudMenus::wrap(createHudMenuManager()); };
    // The menu is converted to its base type through the plain pointer. The new RefPtr takes its
    // own reference while the one from create still lives, which it does until the end of this
    // statement.
    battle.makeCommandMenu = [] { return tovix2d::RefPtr<Corvane::Menu::Base>(Corvane::Battle::Menu::Main::create().get()); };
    battle.makeResultScreen = []() -> tovix2d::RefPtr<Corvane::Menu::Base> {
      tovix2d::RefPtr<Corvane::Menu::Base> result = Corvane::Battle::Menu::Result::Main::create();
      // The skill point screens above it close down to menu id 1: the result stays, as the
      // join question after them stands on its base.
      if (result) result->m_menuId = 1;
      return result;
    };
    battle.makeSkillPick = []() -> tovix2d::RefPtr<Corvane::Menu::Base> {
      return Corvane::Field::Menu::Skill::MonsterSelect::create();
    };
    // Asks a yes or no question in a notice box. The caller gets the box's closer as a
    // shared_ptr<void>, so the battle need not know the window's types; the closer's own
    // destructor still runs when the last copy goes.
    battle.askJoin = [](int group, int file, int number, std::function<void(int)> answer) -> std::shared_ptr<void> {
      using Corvane::Menu::Window::NoticeWindow;
      tovix2d::RefPtr<NoticeWindow> box =
          NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Yes, NoticeWindow::No}, false, false);
      box->setText(Corvane::Ui::Utils::message(group, file, number));
      box->setBackgroundColor(tovix2d::Color4B(0, 0, 0, 0));
      // The answer function moves into the callback, so it lives as long as the box keeps the
      // callback.
      box->setCallback([answer = std::move(answer)](NoticeWindow&, NoticeWindow::eButton button) {
        // The battle's codes are 1 for yes and 2 for any other button.
        answer(button == NoticeWindow::Yes ? 1 : 2);
      });
      return std::shared_ptr<NoticeWindow::Closer>(box->createCloser());
    };
    // Answers a step function that the battle calls until it says true. The sequence is held by
    // that function, so it lives as long as some copy of it does, and the copies share one
    // sequence.
    battle.makeJoinSequence = [](uint32_t uid, Corvane::Menu::Manager* menus) -> std::function<bool()> {
      Corvane::SequenceAfterMonsterJoin::Config config;
      config.uid = uid;
      // The menu manager comes in as a plain pointer; the config holds a reference to it from here
      // on.
      config.manager = tovix2d::RefPtr<Corvane::Menu::Manager>(menus);
      config.nameEditMode = 0;
      config.showStatus = true;
      std::shared_ptr<Corvane::SequenceAfterMonsterJoin> sequence = Corvane::SequenceAfterMonsterJoin::create(config);
      return [sequence] {
        if (!sequence->update()) return false;
        // The text input used for naming is taken down in the step that finishes the sequence.
        // Each further call for which update answers true would do it again, so the caller stops
        // at the first true.
        DestroyMenuTextInputMediator();
        return true;
      };
    };
    // The handle answered here is what unloadLayout takes back; the battle pairs the two calls
    // itself.
    battle.loadLayout = [](const char16_t* path) -> uint32_t { return tirro::LayoutManager::LoadLayoutResource(path, false); };
    battle.unloadLayout = [](uint32_t handle) { tirro::LayoutManager::UnloadLayoutResource(handle); };
    battle.stepMessages = [] { WndMsgManageUpdate_Main(); };
    // The battle draws its direct texts through one record of its own, in the game font.
    battle.drawDirect = [](int x, int y, int colour, const char16_t* text) {
      // Starts zeroed and is kept between calls, so each text is drawn with the record as the one
      // before it left it.
      static WndMsgData s_record{};
      return DrawMsgData_Direct(&s_record, x, y, colour, text);
    };
    battle.visible3D = [] {
      const tovix2d::Rect r = Corvane::System::Viewport::getVisible3DRect();
      return BattleScreenArea{r.origin.x, r.origin.y, r.size.width, r.size.height};
    };
    mBattleMain->SetServices(battle);
  }

  LibraryParameterManager* library = CreateLibParamMgr();
  // By now the singletons all exist, so false speaks only of the encyclopedia's tables and does
  // not mean that Init has to be undone or repeated.
  if (library == nullptr) return false;
  // A table that does not load stays empty; the encyclopedia opens without it.
  library->LoadMonsterParameter();
  // Only the feature table's answer below is returned; the results of the monster and skill tables
  // are dropped.
  library->LoadSkillParameter();
  return library->LoadFeatureParameter();
}

// Resetting an empty slot does nothing, so slots that no screen has filled need no check.
void StaticInstance::Exit() {
  mScript.reset();
  // Undoes InitStaticData and needs the object, so it comes before the reset. The check covers an
  // Exit without an Init, or a second Exit.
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

namespace {

// Filled as the slots come to be, so that whatever holds these slots has the 3D views reach them.
[[maybe_unused]] const bool g_graphicsHooksFilled = [] {
  // Before Init the slots are empty and this answers null, so users of the hooks have to allow for
  // a missing layer. The same holds for the other hooks that answer a node, a root or a manager.
  g_graphicsHooks.layer3D = []() -> Vop::Mobile::RenderNodeMobile* {
    Corvane::System::SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get();
    return tree != nullptr ? tree->getLayer(Corvane::System::SceneRenderTree::eLAYER_3D) : nullptr;
  };
  g_graphicsHooks.hudLayer = []() -> tovix2d::Node* {
    Corvane::System::SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get();
    return tree != nullptr ? tree->getHudLayer() : nullptr;
  };
  // False tells the caller that there is no tree and the node was not attached to anything.
  g_graphicsHooks.attach2D = [](tovix2d::Node* node) {
    Corvane::System::SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get();
    if (tree == nullptr) return false;
    tree->attach(Corvane::System::SceneRenderTree::eLAYER_2D, node);
    return true;
  };
  // These four read no slot, so the functions themselves are stored without a wrapper.
  g_graphicsHooks.viewport3D = Corvane::System::Viewport::get3DViewport;
  g_graphicsHooks.visible3DRect = Corvane::System::Viewport::getVisible3DRect;
  g_graphicsHooks.screenViewport = Corvane::System::Viewport::getScreenViewport;
  g_graphicsHooks.visibleScreenRect = Corvane::System::Viewport::getVisibleScreenRect;
  // The pointer is borrowed, and Init and Exit change what the slot holds, so ask again rather
  // than keep it.
  g_graphicsHooks.blurManager = [] { return StaticInstance::mBlurManager.get(); };
  g_graphicsHooks.resourceManager = [] { return StaticInstance::mResourceMgr.get(); };
  g_graphicsHooks.scriptDofOff = [] {
    const sScript* script = StaticInstance::mScript.get();
    // The flag counts only while a script runs: if a script has ended with m_dof_off still at 1,
    // the answer is false.
    return script != nullptr && script->IsRunning() && script->m_dof_off != 0;
  };
  g_graphicsHooks.fieldInDemo = [] {
    return StaticInstance::mFieldMain != nullptr && StaticInstance::mFieldMain->mDemoFlag != 0;
  };
  g_graphicsHooks.fieldRoot = []() -> Vop::Mobile::RenderNodeMobile* {
    return StaticInstance::mFieldMain != nullptr ? StaticInstance::mFieldMain->GetGfxRoot() : nullptr;
  };
  g_graphicsHooks.battleRoot = []() -> Vop::Mobile::RenderNodeMobile* {
    return StaticInstance::mBattleMain != nullptr ? StaticInstance::mBattleMain->GetGfxRoot() : nullptr;
  };
  // The value only lets the lambda run as the initialiser of a constant.
  return true;
}();

}  // namespace
