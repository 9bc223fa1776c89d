// The field controller's frame and the scene's life: the build by levels, the running frame,
// the exit and return, the place record kept over other scenes, and the stop and hold of the parts.
#include "Tarno/Field/FieldMain.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "App/HudMenuManager.h"
#include "App/MainSlots.h"
#include "App/SceneTitle.h"
#include "App/SceneVirtualBattle.h"
#include "App/StaticInstance.h"
#include "Battle/BtlSct.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/Field/PlayerNameInput.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Corvane/Menu/SequenceAfterMonsterJoin.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/Achievement.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/System/SharedFunctions.h"
#include "GameData/BackupOperator.h"
#include "GameData/EnemyParty.h"
#include "GameData/PartySnapshot.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynRnd.h"
#include "Graphics/DofManager.h"
#include "Graphics/GfxRenderRoot.h"
#include "Graphics/ShadowCamera.h"
#include "Math/Angle.h"
#include "Math/Random.h"
#include "Mobile/SpecConfig.h"
#include "OldMenu/MenuManager.h"
#include "OldMenu/MenuTextInputMediator.h"
#include "Scene/SceneManager.h"
#include "Script/FloatingWindow.h"
#include "Script/MessageWindow.h"
#include "Script/ScriptWorldControl.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldCameraEffects.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldEffectManager.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldExtraGenerator.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldForeignMasterGenerator.h"
#include "Tarno/Field/FieldFrameTrace.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldGraphicsEnv.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldItemManager.h"
#include "Tarno/Field/FieldKeyProcess.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldMeteorStream.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterHitParam.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "Tarno/Field/FieldNpcData.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldPane.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/FieldSchemeManager.h"
#include "Tarno/Field/FieldSound.h"
#include "Tarno/Field/FieldSubWarp.h"
#include "Tarno/Field/FieldTeraManager.h"
#include "Tarno/Field/FieldTrophyWindow.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "android/log.h"
#include "tovix2d/base/Director.h"

// The player, input, camera and task manager are made here and not by a build level, so code that
// runs before the first stage can already reach them. A task slot of -1 stands for no task;
// RunningFrame tests the camera's slot for it before updating the camera.
FieldMain::FieldMain()
    : mpPlayer(std::make_unique<FieldPlayer>()),
      mpInput(std::make_unique<FieldInput>()),
      mpCamera(std::make_unique<FieldCamera>()),
      m_taskManager(std::make_unique<FieldTaskManager>()) {
  for (int32_t& slot : m_taskSlot) slot = -1;
  mNextStageInit.Reset();
  mNextMapInit.Reset();
  ConnectCamera();
  ConnectInput();
  ConnectPlayer();
  ConnectBattleDlvr();
}

// The full-screen tap catcher: a touch node on the highest HUD layer whose tap marks the frame.
class FieldMain::ProgressInputter {
public:
  // The tap callback keeps this object's address, which is why copying is deleted below. Without a
  // render tree or a highest layer the node stays unattached and IsTouched keeps returning false.
  ProgressInputter() : m_node(Tovix2dEx::FullScreenTouchNode::create(0)) {
    m_node->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { m_touched = true; });
    if (Corvane::System::SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get()) {
      if (tovix2d::Node* top = tree->getHudHighestLayer()) top->addChild(m_node.get());
    }
  }
  // The node has to leave the layer before this object dies, as a later tap would otherwise run a
  // callback that writes into freed memory.
  ~ProgressInputter() { m_node->removeFromParent(); }
  ProgressInputter(const ProgressInputter&) = delete;
  ProgressInputter& operator=(const ProgressInputter&) = delete;

  bool IsTouched() const { return m_touched; }
  void ClearTouched() { m_touched = false; }
  Tovix2dEx::FullScreenTouchNode* GetNode() const { return m_node.get(); }

private:
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_node;
  bool m_touched = false;
};

FieldMain::~FieldMain() {
  BtlSct_SetKeyPrizeSkills(nullptr);
  // The script's links are cut only while they still point at this controller's input. Links that
  // another controller has set in the meantime stay as they are.
  if (sScript* s = StaticInstance::mScript.get(); s != nullptr && s->GetFieldLinks().input == mpInput.get())
    s->SetFieldLinks(sScript::FieldLinks());
  // The release runs here in the destructor body, while the members it walks through still exist;
  // they are destroyed only after the body ends.
  ReleaseAll();
  Corvane::deleteUnusedCache();
  closeHudMenuManager(mMenuManager.get());
  closeHudMenuManager(mDemoUIMenuManager.get());
}

// A tap stays visible for the rest of its frame, until EndFrame clears the mark. Between
// ExitScene, which deletes the catcher, and the next InitScene, which makes a new one, the answer
// is false.
bool FieldMain::isTouchedAnywhereScreen() const { return m_progressInputter && m_progressInputter->IsTouched(); }

// An index outside the task range gives null. The typed getters cast the result dynamically, so a
// slot that holds nothing or a task of another type also gives null, and callers have to test for
// it.
FieldTask* FieldMain::GetTask(eTASK task) const {
  if (task < 0 || task >= TASK_NUM) return nullptr;
  return m_taskManager->Get(m_taskSlot[task]);
}

FieldResManager* FieldMain::GetResMan() const { return dynamic_cast<FieldResManager*>(GetTask(TASK_RES_MAN)); }

// Keep level -1 makes ExitScene release everything down to the resident part. Scene 17 is also put
// in m_nextScene, because ReturnSceneSteps reads that number on the way back to restore both the
// stored world and the stored place.
void FieldMain::ChangeVirtualBattle() {
  m_exitNext = MakeExit(-1, 17);
  SetSub(kSubFadeOutWait, [this] { return SubFadeOutWaitBoth(); });
  m_nextScene = 17;
  mShopKind = -1;
}

void FieldMain::InitStaticData() {
  FieldFloorData::ReadData();
  FieldPane::ReadData();
}

// Releases the tables in the reverse of the order in which InitStaticData reads them.
void FieldMain::ExitStaticData() {
  FieldPane::ReleaseData();
  FieldFloorData::ReleaseData();
}

FieldObjectManager* FieldMain::GetObjMan() const { return dynamic_cast<FieldObjectManager*>(GetTask(TASK_OBJ_MAN)); }

FieldItemManager* FieldMain::GetItemMan() const { return dynamic_cast<FieldItemManager*>(GetTask(TASK_ITEM_MAN)); }

namespace {

// A dynamic cast of a null pointer gives null, so the getters can pass the result of GetTask on
// without a test of their own.
template <typename Task>
Task* taskAs(FieldTask* task) {
  return dynamic_cast<Task*>(task);
}

}  // namespace

FieldMonsterGenerator* FieldMain::GetMonsterGen() const { return taskAs<FieldMonsterGenerator>(GetTask(TASK_MONSTER_GEN)); }

FieldItemGenerator* FieldMain::GetItemGen() const { return taskAs<FieldItemGenerator>(GetTask(TASK_ITEM_GEN)); }

FieldSchemeManager* FieldMain::GetSchemeMan() const { return taskAs<FieldSchemeManager>(GetTask(TASK_SCHEME_MAN)); }

FieldExtraGenerator* FieldMain::GetExtraGen() const { return taskAs<FieldExtraGenerator>(GetTask(TASK_EXTRA_GEN)); }

FieldGimmickGenerator* FieldMain::GetGimmickGen() const { return taskAs<FieldGimmickGenerator>(GetTask(TASK_GIMMICK_GEN)); }

FieldForeignMasterGenerator* FieldMain::GetMasterGen() const {
  return taskAs<FieldForeignMasterGenerator>(GetTask(TASK_MASTER_GEN));
}

FieldMap* FieldMain::GetMap() const { return taskAs<FieldMap>(GetTask(TASK_MAP)); }

FieldMapHit* FieldMain::GetMapHit() const {
  const FieldMap* map = GetMap();
  return map != nullptr ? map->GetMapHit() : nullptr;
}

FieldTeraManager* FieldMain::GetTeraMan() const { return taskAs<FieldTeraManager>(GetTask(TASK_TERA_MAN)); }

FieldTrophyWindow* FieldMain::GetTrophyWindow() const { return taskAs<FieldTrophyWindow>(GetTask(TASK_TROPHY_WINDOW)); }

FieldMeteorStream* FieldMain::GetMeteorStream() const { return taskAs<FieldMeteorStream>(GetTask(TASK_METEOR_STREAM)); }

void FieldMain::SetMenuPlanes(std::unique_ptr<MenuPlaneU> upper, std::unique_ptr<MenuPlaneL> lower) {
  m_planeU = std::move(upper);
  m_planeL = std::move(lower);
}

// Without a field key, with a key of another kind or without a calculator the answer is false,
// whatever mission type is asked for.
bool FieldMain::IsQuestPerformed(int missionType) const {
  if (!mpFieldKey || !mpFieldKey->IsCustomOrEndContentsKey()) return false;
  const FieldCustomKeyCalculator* calculator = mpFieldKey->GetCustomKeyCalculator_WithEndContents();
  return calculator != nullptr && calculator->GetMissionType() == missionType;
}

// Compares the wanted stealth state with the one the player now has; without a player there is
// nothing to change.
bool FieldMain::IsNeedChangeStealth() const { return mpPlayer && m_wantStealth != mpPlayer->mStealth; }

namespace {

// The static sits inside the function so that it is constructed at first use, whichever caller
// comes first. All field controllers share it, and while it is empty EndFrame falls back to the
// thread sleep.
FieldMain::Sleeper& sleeper() {
  static FieldMain::Sleeper s;
  return s;
}

}  // namespace

void FieldMain::SetSleeper(Sleeper s) { sleeper() = std::move(s); }

void FieldMain::CreateBackGround() {
  m_backGround = std::make_unique<FieldBackGroundThread>();
  m_backGround->Start();
}

// Exit comes before the object is destroyed. Once the pointer is null, EndFrame also stops giving
// up its millisecond per frame.
void FieldMain::DeleteBackGround() {
  if (m_backGround) m_backGround->Exit();
  m_backGround.reset();
}

// Every path out of a frame ends here.
void FieldMain::EndFrame() {
  // While a background thread exists the frame gives up about one millisecond so that the thread
  // gets time to run. An installed sleeper replaces the real wait.
  if (m_backGround) {
    if (sleeper()) {
      sleeper()(1);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // The tap mark is cleared as the very last step, so all the work of the frame sees the same
  // answer.
  if (m_progressInputter) m_progressInputter->ClearTouched();
}

// Runs one frame and returns -1, or the number of the scene to change to. The states go from build
// to first to running, then through exit and return back to build. A build frame also does the
// first check and a running frame, so a finished build is not followed by an idle frame.
int FieldMain::Update() {
  switch (mState) {
    case kStateBuild:
      // A script that asked for an exit during the build ends the frame here.
      if (!InitScene()) break;
      FirstFrameCheck();
      RunningFrame(true);
      break;
    case kStateFirst:
      FirstFrameCheck();
      RunningFrame(false);
      break;
    case kStateRunning:
      RunningFrame(false);
      break;
    case kStateExit: {
      const int32_t scene = ExitScene();
      if (scene != -1) {
        EndFrame();
        return scene;
      }
      // No scene change: a rebuild in place, built by the next frame.
      ReturnScene();
      break;
    }
    // Reached in two ways: by the first frame after another scene has handed control back, and by
    // later frames of a return that ReturnScene left waiting.
    case kStateReturn:
      ReturnScene();
      break;
    default:
      break;
  }
  EndFrame();
  return -1;
}

namespace {

constexpr int kBlockStartOperate = 139;

constexpr int kFlagSkipPreCheck = 637;
constexpr int kFlagDodozReserve = 631;
constexpr int kNgNameCategory = 10;

sScript* script() { return StaticInstance::mScript.get(); }
FieldMap* mapTask(const FieldMain& field) { return dynamic_cast<FieldMap*>(field.GetTask(FieldMain::TASK_MAP)); }

Vop::Mobile::Vector3 playerPos(const FieldPlayer* player) {
  return player != nullptr ? player->getPos() : Vop::Mobile::Vector3();
}
bool scriptRuns() { return script() != nullptr && script()->IsRunning(); }

// False without a scene manager or a current scene. The cast also accepts scenes derived from the
// wanted type.
template <typename Scene>
bool inScene() {
  Vop::SceneManager* scenes = ::Main::SceneManager();
  return scenes != nullptr && dynamic_cast<Scene*>(scenes->Current()) != nullptr;
}
bool inTitleScene() { return inScene<SceneTitle>(); }

void updateSoundVolume() {
  if (::SoundPlayer* sound = Main::SoundPlayer()) sound->update_volume();
}

// A field block still running holds a pointer into the script it was started from.
void endFieldBlockBeforeRelease() {
  // A demo number other than -1 means the processor is running a demo, and that is left alone.
  // RunningFrame uses the same test before it updates the script.
  if (script() != nullptr && script()->GetProcessor() != nullptr && script()->m_demo_no == -1) {
    script()->TerminateProcessor();
  }
}

}  // namespace

// The field input stays in its event state while the start-operate block still runs.
void FieldMain::FirstFrameCheck() {
  // Returning here leaves the state at kStateFirst, so the check is repeated next frame. Another
  // running block does not hold the field back; only the start-operate block does.
  if (scriptRuns() && script()->m_start_block == kBlockStartOperate) return;
  if (mpInput) mpInput->SetInputState(0);
  mState = kStateRunning;
}

// The order matters: sub state and scripts first, then input, map, generators, objects and player,
// and after them the camera, so that the camera, shadows and lens flare work with this frame's
// positions. Fade, play count and auto save close the frame. On the build frame firstFrame leaves
// the input update out.
void FieldMain::RunningFrame(bool firstFrame) {
  using FieldFrameTrace::Step;
  // An environment without fogs gives the effects none rather than a read past the list.
  const Vop::Mobile::Base::FogBase* fog = GetEnvFog();
  Step(fog != nullptr ? "effects fog" : "effects no fog");
  if (m_effectManager) {
    Vop::Mobile::CameraStereo* stereo = mpCamera ? mpCamera->GetCameraStereo() : nullptr;
    m_effectManager->update(tovix2d::Director::getInstance()->getDeltaTime(),
                            stereo != nullptr ? stereo->GetCamera() : nullptr, fog);
  }
  // m_noSubState is true when no sub state was set and also in the frame in which one finishes. A
  // sub state returns true when it is done, and the slot is then emptied, so one that installs a
  // successor during its call must return false.
  m_noSubState = !m_subState;
  if (m_subState && m_subState()) {
    m_subStep = 0;
    m_subState = nullptr;
    m_noSubState = true;
  }
  // The quest ends only while nothing else has the screen: no stop, no navigation pause, free
  // input and no open message window. If one of these fails, the test is simply made again next
  // frame.
  if (m_stopMode == eSTOP_NONE && m_naviPause == -1 && GetKeyProcess() != nullptr &&
      GetKeyProcess()->CheckQuestFinished() && (!mpInput || mpInput->GetInputState() == 0) &&
      !(mpMessageWindow && mpMessageWindow->IsOpen())) {
    KeyQuestExit(false);
  }
  if (!scriptRuns() && m_tamedMonster != nullptr) {
    // The pointer is cleared before the block is started, so one tamed monster starts one join.
    // While a script runs it stays set and waits.
    FieldMonster* monster = m_tamedMonster;
    m_tamedMonster = nullptr;
    // The monster takes a path entry, by which the join's block finds it.
    if (script() != nullptr) script()->StartFieldScript_EventFieldMonsterJoin(monster, monster->mKind, monster->mEnemyId, monster->mSex);
  }
  // The script is tested again here, because the join above may just have started a block. In that
  // case the stage event stays reserved for a later frame.
  if (m_beforeStageEvent != 0 && !scriptRuns()) {
    if (script() != nullptr) script()->StartFieldScript_EventBeforeChangeStageComm();
    m_beforeStageEvent = 0;
  }
  // The answer is kept in a local because the script may end during UpdateScript. The stop count
  // is raised here and lowered near the end of the frame by the same flag, so both steps happen or
  // neither does.
  const bool scriptRan = scriptRuns();
  if (scriptRan) ++m_stopCount;
  if (script() != nullptr && script()->m_demo_no == -1) {
    Step("script");
    script()->UpdateScript();
  }
  Step("toramana");
  CheckToramanaOver();
  UpdateSkillSubStates();
  Step("no entry reset");
  // An id set during an earlier frame does not outlive this point; what still applies has to be
  // set again later in the frame.
  if (mpPlayer) mpPlayer->mNoEntryId = -1;
  Step("clothes");
  // The outfit's own model is not in the data: the change keeps the player's model.
  // The change locked the input while the model was remade; its end frees it.
  if (mpPlayer && mpPlayer->UpdateChangeClothes(m_stopMode == eSTOP_NONE) && mpInput) mpInput->SetInputState(0);
  if (!firstFrame && IsInputTaskActive()) mpInput->Update();
  if (FieldMap* map = mapTask(*this)) map->Update();
  if (FieldMonsterGenerator* gen = GetMonsterGen()) gen->Update();
  // The list fixes the order of the updates, and the name is traced before the work, so the last
  // name in the trace tells where a frame stopped. A branch below runs for the name that equals
  // its string. The map and the monster generator have already been updated just above.
  for (const char* task : {"map", "monster gen", "gimmick gen", "scheme man", "extra gen", "master gen",
                           "path action", "object man", "tera man"}) {
    Step(task);
    if (std::strcmp(task, "gimmick gen") == 0) {
      if (FieldGimmickGenerator* gimmicks = GetGimmickGen()) gimmicks->Update();
    }
    if (std::strcmp(task, "scheme man") == 0 && GetSchemeMan() != nullptr) GetSchemeMan()->Update();
    if (std::strcmp(task, "object man") == 0 && GetObjMan() != nullptr) {
      GetObjMan()->Update();
      // The player stays the controller's (the title and the scenes reach it before any stage).
      if (mpPlayer) {
        // The manager is looked up and handed over anew before each player update, so that the
        // player does not keep working with one from an earlier build. The player moves after the
        // managed objects.
        mpPlayer->setScene(GetObjMan());
        mpPlayer->update();
      }
    }
    if (std::strcmp(task, "path action") == 0 && script() != nullptr) script()->UpdatePathAction();
    if (std::strcmp(task, "master gen") == 0 && GetMasterGen() != nullptr) GetMasterGen()->Update();
    if (std::strcmp(task, "tera man") == 0 && GetTeraMan() != nullptr) GetTeraMan()->Update();
  }
  if (FieldItemManager* items = GetItemMan()) items->Update();
  // The camera object lives as long as the controller, so the slot and not the pointer tells
  // whether the camera takes part in the frame.
  if (m_taskSlot[TASK_CAMERA] != -1 && mpCamera) mpCamera->Update();
  if (mMenuManager) mMenuManager->update();
  if (mDemoFlag == 0 && GetNaviMap() != nullptr) {
    Step("navi map");
    if (auto* navi = dynamic_cast<FieldNaviMap*>(GetNaviMap())) navi->Update();
  }
  if (mDemoUIMenuManager) mDemoUIMenuManager->update();
  Step("trophy window");
  if (FieldTrophyWindow* trophies = GetTrophyWindow()) trophies->Update();
  Step("meteor stream");
  if (FieldMeteorStream* meteor = GetMeteorStream()) meteor->Update();
  Step("key process");
  if (FieldKeyProcess* process = GetKeyProcess()) process->Update();
  if (mpMessageWindow) {
    Step("message window");
    mpMessageWindow->Update();
    // The hold placed for a message ends once the window waits for a key or has closed. The input
    // is freed first, then the stop is released, and clearing m_msgHold makes this happen once per
    // message.
    if (m_msgHold != 0 && (mpMessageWindow->KeyInputWait() != 0 || !mpMessageWindow->IsOpen())) {
      if (mpInput) mpInput->SetInputState(0);
      mpMessageWindow->CloseWindowWait();
      ReleaseHold();
      m_msgHold = 0;
    }
  }
  if (m_floatingWindow) m_floatingWindow->Update();
  Step("map shadow");
  if (GetObjMan() != nullptr) GetObjMan()->UpdateAlpha(mDemoFlag != 0);
  if (FieldMap* map = mapTask(*this)) {
    Vop::Mobile::CameraStereo* stereo = mpCamera ? mpCamera->GetCameraStereo() : nullptr;
    const Vop::Mobile::Base::CameraBase* camera = stereo != nullptr ? stereo->GetCamera() : nullptr;
    // Shadow and lens flare need the position of the already updated camera and are left out
    // without one. The depth of field below is updated either way.
    if (camera != nullptr) {
      map->UpdateShadow(camera->GetPosition(), camera->GetTarget(), playerPos(mpPlayer.get()).y);
      map->UpdateLensFlare(camera->GetPosition());
    }
    map->UpdateDepthOfField();
  }
  if (GetResMan() != nullptr) {
    Step("res preload");
    GetResMan()->preload_update(false);
  }
  Step("shadow camera");
  if (m_shadowCamera) m_shadowCamera->UpdateCameraMatrix();
  UpdateBgm();
  Step("fade");
  UpdateFade();
  if (scriptRan) {
    // The guard is needed because Stop, or ReleaseHold called for a closed message, may have set
    // the count to 0 since it was raised. Without it the count would fall to -1.
    if (m_stopCount > 0) --m_stopCount;
  } else if (m_stopMode != eSTOP_ALL && m_naviPause != 0 && m_stopCount < 1 && !scriptRuns() &&
             m_lanarionPending == 0) {
    // Counts frames of free play: no script at the start or the end of the frame, no full stop, no
    // open navigation map, no hold, since a hold keeps the count at 1 or more, and no pending
    // lanarion.
    ++m_playCount;
  }
  Corvane::Achievement::checkUnlock();
  const bool processorActive = script() != nullptr && script()->isProcessorActive();
  const bool playerFree = !mpPlayer || (mpPlayer->GetState() != 5 && mpPlayer->GetState() != 16);
  // The save waits until no script processor is active, the player is out of states 5 and 16 and
  // no exit with a keep level of 0 or more is pending. If both reservations are set, one run
  // serves both.
  if ((m_reserveAutoSave != 0 || m_reserveAutoSaveContinue != 0) && !processorActive && playerFree &&
      ExitKeepLevel(m_exitNext) == -1) {
    m_reserveAutoSaveContinue = 0;
    if (StaticInstance::s_auto_save) StaticInstance::s_auto_save->run(false, 0.0f, false, true);
  }
  // The plain reservation lasts one frame; a continuing one waits for its save.
  m_reserveAutoSave = 0;
  if (!inTitleScene() && StaticInstance::s_auto_save) StaticInstance::s_auto_save->setLoadingAfter(false);
}

// Gives null as soon as one link of the chain from map to environment to graphics is absent;
// RunningFrame then passes a null fog to the effects.
const Vop::Mobile::Base::FogBase* FieldMain::GetEnvFog() const {
  const FieldMap* map = mapTask(*this);
  const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
  const FieldGraphicsEnv* gfx = env != nullptr ? env->GetGraphicsEnv() : nullptr;
  return gfx != nullptr ? gfx->GetMainFogUpdater() : nullptr;
}

// Runs the current script block to its end within the calling frame, so the next build step finds
// its results in place. The name serves only the log line.
void FieldMain::RunScriptToEnd(const char* what) {
  sScript* s = script();
  if (s == nullptr) return;
  int frames = 0;
  while (s->UpdateScript()) {
    if (++frames >= kScriptLoopBound) {
      // A block that never ends would hang the build; it is stopped instead.
      __android_log_print(ANDROID_LOG_WARN, "corvane", "field build: %s block still running after %d frames, stopped",
                          what, frames);
      s->ForceEnd();
      return;
    }
  }
}

// The level still built decides which parameters are taken over. At level 0 both stage and map are
// new, at level 1 only the map is, and from level 2 up both stay as they were. Taken values are
// reset so that a later build does not use them twice. The scene number goes last, after
// ReturnScene has finished with it.
void FieldMain::NextInitParam() {
  if (m_initLevel < 1) {
    m_stageInit = mNextStageInit;
    mNextStageInit.Reset();
  }
  if (m_initLevel < 2) {
    m_mapInit = mNextMapInit;
    mNextMapInit.Reset();
  }
  m_nextScene = -1;
}

// Builds upward from the level that ExitScene left: 1 stage, 2 map, 3 floor and area, 4 display.
// After an exit with keep level 2, for example, stage and map are reused and only floor, area and
// display are built. The level is raised right after its step, so when a script asks for an exit
// and the function returns false, ExitScene knows what there is to release.
bool FieldMain::InitScene() {
  Corvane::deleteUnusedCache();
  m_progressInputter = std::make_unique<ProgressInputter>();
  if (mDemoFlag == 0) Vop::SpecConfig::EnableCullingSprite3D(true);
  // The battle's wish for no auto save has to be read before the Reset on the next line.
  m_reserveAutoSave = m_battleDlvr.mNoAutoSave ? 0 : 1;
  m_battleDlvr.Reset();
  if (m_initLevel < 0) {
    InitResident();
    m_initLevel = 0;
  }
  NextInitParam();
  if (m_initLevel <= 2) {
    // Building floor and area anew reserves a save even if the battle asked for none. The battle's
    // wish therefore counts only when those parts stayed built, at level 3 or 4.
    m_reserveAutoSave = 1;
    if (SynGame_GetEvtBitFlg(kFlagSkipPreCheck) == 0) {
      SetScriptRead();
      if (script() != nullptr && !scriptRuns()) {
        script()->StartPreCheckDemo();
        RunScriptToEnd("pre-check demo");
      }
    }
    // The pre-check demo may have asked for an exit. Leaving here avoids building a stage that
    // would be released at once.
    if (mState == kStateExit) return false;
  }
  if (m_applySaveData != 0) {
    // Puts back the data that ChangeForChangedGraphicsSetting saved before the rebuild. This
    // precedes BuildStage, so the build works from the restored data, and the mark is cleared so
    // that it happens once.
    if (StaticInstance::mBackupOperator) StaticInstance::mBackupOperator->AppliInnerSaveData();
    m_applySaveData = 0;
  }
  if (m_initLevel < 1) {
    BuildStage();
    m_initLevel = 1;
  }
  if (m_initLevel < 2) {
    BuildMap();
    m_initLevel = 2;
  }
  if (m_initLevel < 3) {
    BuildFloorAndArea();
    m_initLevel = 3;
    if (IsQuestKeyWorld()) {
      if (script() != nullptr && !scriptRuns()) {
        script()->StartFieldScript_EventSetupQuestMap();
        RunScriptToEnd("quest map set-up");
      }
      // The quest's start block runs in the following frames.
      FieldKeyProcess* process = GetKeyProcess();
      // The start block belongs to phase 0; a field rebuilt in the middle of a quest does not
      // start it again. The key needs no null test here, since IsQuestKeyWorld is true only when
      // there is one.
      if (script() != nullptr && (process == nullptr || process->GetQuestPhase() == 0)) {
        if (mpFieldKey->IsEndContentsKey()) {
          script()->StartFieldScript_StartEndContents();
        } else {
          script()->StartFieldScript_StartKeyQuest();
        }
      }
    } else if (script() != nullptr && !scriptRuns()) {
      script()->StartFieldScript_StartNewArea();
      RunScriptToEnd("new area");
    }
    SynRnd_Init();
    if (mState == kStateExit) return false;
  }
  if (m_initLevel <= 3) {
    BuildDisp();
    m_initLevel = 4;
  }
  // The block is only started here, not run to its end. FirstFrameCheck keeps the field in its
  // first state until it is over.
  if (!IsQuestKeyWorld() && script() != nullptr && !scriptRuns()) script()->StartFieldScript_EventStartOperate();
  // The event flag cancels the reserved save unless m_keepAutoSaveFlag protects it. Both are
  // cleared afterwards, so they affect one build.
  if (m_keepAutoSaveFlag == 0 && SynGame_GetEvtBitFlg(kFlagDodozReserve) != 0) m_reserveAutoSave = 0;
  m_keepAutoSaveFlag = 0;
  SynGame_SetEvtBitFlg(kFlagDodozReserve, 0);
  mState = kStateFirst;
  if (script() != nullptr) script()->m_map_change_point = -1;
  updateSoundVolume();
  return true;
}

bool FieldMain::IsQuestKeyWorld() const {
  return mpFieldKey && (mpFieldKey->IsCustomKey() || mpFieldKey->IsEndContentsKey() || mpFieldKey->IsNetworkKey());
}

FieldKeyProcess* FieldMain::GetKeyProcess() const {
  return dynamic_cast<FieldKeyProcess*>(GetTask(TASK_KEY_PROCESS));
}

// Runs only when the level is below 0, that is at the first build or after an exit that also
// released the resident part through ExitResident.
void FieldMain::InitResident() {
  m_sound = std::make_unique<FieldSound>();
  m_sound->Init();
  // A missing table leaves every party empty; the field builds without it.
  EnemyParty::ReadAllData();
}

void FieldMain::ExitResident() {
  EnemyParty::ReleaseAllData();
  if (StaticInstance::mDofManager) StaticInstance::mDofManager->ReleaseResource();
  if (mMenuManager || m_fieldTop) CloseTopMenu();
  m_sound.reset();
}

// Releases from the top level down, the reverse of the build. Keep level 2 drops display, floor,
// area and the script's data; 0 also drops map and stage; a negative level drops the resident part
// as well. Returns the scene to change to, or -1 for a rebuild in place.
int32_t FieldMain::ExitScene() {
  m_progressInputter.reset();
  // The pending exit moves to m_exitLast before anything is released, so code that runs during the
  // release sees no exit waiting.
  m_exitLast = m_exitNext;
  m_exitNext = -1;
  const int32_t keep = ExitKeepLevel(m_exitLast);
  // Keep level 4 releases nothing; 3 only the display.
  if (keep <= 3) {
    ReleaseDisp();
    if (keep < 3) {
      ReleaseFloorAndArea();
      if (keep <= 1) ReleaseMap();
      if (script() != nullptr) {
        endFieldBlockBeforeRelease();
        script()->ReleaseData();
      }
      if (keep <= 0) ReleaseStage();
      if (keep < 0) ExitResident();
    }
  }
  mState = kStateReturn;
  m_subStep = 0;
  m_subState = nullptr;
  m_subId = kSubOther;
  // The objects a warp shrank are gone with the levels released.
  m_subWarp.reset();
  m_warpTarget = nullptr;
  // The value is copied because both fields are reset before the scene number is read from it. An
  // exit requested during the release is dropped by the same reset.
  const FieldExit last = m_exitLast;
  m_exitLast = -1;
  m_exitNext = -1;
  // What stays built, but never above what was built.
  m_initLevel = keep < m_initLevel ? keep : m_initLevel;
  Corvane::deleteUnusedCache();
  return ExitNextScene(last);
}

bool FieldMain::ReturnScene() {
  // The scene's own steps run once, however long the giant monsters keep the return waiting.
  if (m_returnWait == 0) ReturnSceneSteps();
  FieldTeraManager* tera = GetTeraMan();
  // While the giant monsters are not ready the state stays at kStateReturn and Update calls again
  // next frame. m_nextScene keeps its value meanwhile, so each attempt passes the same scene.
  if (tera != nullptr && !tera->ReturnScene(m_nextScene)) {
    m_returnWait = 1;
    return false;
  }
  m_returnWait = 0;
  mState = kStateBuild;
  return true;
}

// Prepares the parameters of the coming build according to the scene the field was left for.
// Coming back from scene 12 restores only the place on the map, while 4, 17 and 23 restore world
// and key too. Numbers not listed, such as the 8 used with Import, leave the next parameters
// untouched.
void FieldMain::ReturnSceneSteps() {
  switch (m_nextScene) {
    case 4: case 17:
      // Music marked for restoring is played anew, once; otherwise the paused music goes on.
      if (m_bgmRestore != 0) {
        BgmPlay(m_bgmRestore);
        m_bgmRestore = 0;
      } else if (FieldSound* sound = Sound()) {
        sound->BgmPause(false, 16);
      }
      [[fallthrough]];
    case 12: case 14: case 18: case 21: case 23:
      // The whole map record is copied first because Restore_FieldState writes only some of its
      // fields; start route and next weather, for instance, come from this copy. If the stored map
      // id is out of range, nothing is overwritten and the copy stands.
      mNextMapInit = m_mapInit;
      Restore_FieldState(nullptr, &mNextMapInit);
      mNextMapInit.posKind = FieldInit::ePLAYER_POS_STORED;
      // The breeding confirmation released the stage too: it comes back to the stored world and key.
      if (m_nextScene == 4 || m_nextScene == 17 || m_nextScene == 23) {
        mNextStageInit = m_stageInit;
        Restore_FieldState(&mNextStageInit, nullptr);
      }
      break;
    case 0:
      // This has to happen before the build, because InitScene resets the battle record.
      if (m_battleDlvr.IsSetupBattle()) ReturnBattle();
      break;
    default:
      break;
  }
}

namespace {

// Accepts 0 up to the number of map keys minus one, so -1 and the number itself are refused.
bool validStoredMap(int32_t mapId) { return mapId >= 0 && mapId < FieldMap::GetMapKeyNum(); }

}  // namespace

// Takes the place record from the start parameters first and then overwrites clock and weather
// from the live environment, if there is one. Without a player, position and direction are stored
// as 0.
void FieldMain::Store_FieldState() {
  m_stored.world = m_stageInit.world;
  m_stored.keyUid = m_stageInit.keyUid;
  m_stored.mapId = m_mapInit.mapId;
  m_stored.time = m_mapInit.time[0];
  m_stored.fixedTime = m_mapInit.time[1];
  m_stored.weatherWait = m_mapInit.weather[0];
  m_stored.weather = m_mapInit.weatherState;
  // The running clock and weather win over the values the map started from.
  const FieldMap* map = mapTask(*this);
  if (const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr) {
    const FieldEnvironment::Stored now = env->GetStored();
    m_stored.time = now.time;
    m_stored.fixedTime = now.fixedTime;
    m_stored.weatherWait = now.weatherTimer;
    m_stored.weather = now.weatherState;
  }
  const float dir = mpPlayer ? mpPlayer->GetDir() : 0.0f;
  for (int i = 0; i < 3; ++i) m_stored.pos[i] = mpPlayer ? mpPlayer->getPos()[i] : 0.0f;
  m_stored.dir = dir;
  // The camera angle is stored relative to the player's direction: a camera at 1.5 with the player
  // at 0.5 gives 1.0.
  m_stored.cameraAngle = mpCamera ? Vop::AdjustAngle(mpCamera->GetAngle() - dir) : 0.0f;
  m_stored.decayLevel = SynGame_GetDizavDecayLevel();
  m_stored.rangeBgm = m_rangeBgm;
  m_stored.stealth = m_wantStealth;
  m_stored.seed = m_mapInit.randSeed;
}

// Either pointer may be null, and only the record that is passed gets filled. The position kind is
// not set here; the caller has to set it for the stored position.
void FieldMain::Restore_FieldState(FieldInit::StageInit* stage, FieldInit::MapInit* map) const {
  if (!validStoredMap(m_stored.mapId)) return;
  if (stage != nullptr) {
    stage->world = m_stored.world;
    stage->keyUid = m_stored.keyUid;
  }
  if (map == nullptr) return;
  map->mapId = m_stored.mapId;
  map->weatherState = m_stored.weather;
  map->time[0] = m_stored.time;
  map->time[1] = m_stored.fixedTime;
  map->weather[0] = m_stored.weatherWait;
  for (int i = 0; i < 3; ++i) map->pos[i] = m_stored.pos[i];
  map->dir = m_stored.dir;
  map->cameraAngle = m_stored.cameraAngle;
  map->rangeBgm = m_stored.rangeBgm;
  map->stealth = m_stored.stealth;
  map->randSeed = m_stored.seed;
}

// Unless forced, the block is left untouched on maps of category 10, with an end contents key and
// in the virtual battle, so it keeps the last place written before them.
void FieldMain::Export(FLD_INFO* info, bool force) {
  if (info == nullptr) return;
  if (!force && (FieldMap::GetMapCategoryId() == kNgNameCategory || (mpFieldKey && mpFieldKey->IsEndContentsKey()) ||
                 inScene<SceneVirtualBattle>())) {
    return;
  }
  info->worldId = static_cast<int16_t>(m_stageInit.world);
  // Only the low 16 bits of the seed are kept: 70000 becomes 4464.
  info->randSeed = static_cast<uint16_t>(m_mapInit.randSeed);
  info->mapId = static_cast<int16_t>(m_mapInit.mapId);
  info->startRoute = static_cast<int16_t>(m_mapInit.startRoute);
  info->startPosType = m_mapInit.startPosType;
  for (int i = 0; i < 3; ++i) info->pos[i] = mpPlayer ? mpPlayer->getPos()[i] : 0.0f;
  info->dir = mpPlayer ? mpPlayer->GetDir() : 0.0f;
  info->time = m_mapInit.time[0];
  info->fixedTime = m_mapInit.time[1];
  info->weatherWait = m_mapInit.weather[0];
  info->weatherState = m_mapInit.weatherState;
  info->nextWeatherState = m_mapInit.nextWeather;
  // The save keeps the running clock and weather, not the ones the area started from. The
  // weather is the set one: the shown one lags behind it while a change fades in.
  const FieldMap* map = mapTask(*this);
  if (const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr) {
    info->time = env->GetTime();
    info->fixedTime = env->GetFixedTime();
    info->weatherWait = env->GetWeatherTimer();
    info->weatherState = env->GetWeatherState(true, 0);
    info->nextWeatherState = env->GetNextWeatherState();
  }
  info->bgmId = static_cast<uint32_t>(m_mapInit.bgmId);
  info->rangeBgmId = static_cast<uint32_t>(m_rangeBgm);
  // Without a key in use the uid has all bits set, which Import turns back into -1.
  info->keyUid = mpFieldKey && mpFieldKey->IsUse() ? mpFieldKey->GetUseKeyInfo()->uid : static_cast<uint32_t>(-1);
}

// Fills only the parameters of the next build; the running field does not change until an exit
// releases stage and map. A null or refused block leaves those parameters as they were.
void FieldMain::Import(const FLD_INFO* info) {
  if (info == nullptr || !ImportChecked(*info)) return;
  mNextStageInit.world = info->worldId;
  mNextStageInit.keyUid = static_cast<int32_t>(info->keyUid);
  // The reset comes first because the block does not carry all the fields, stealth for example,
  // and values left from an earlier request would otherwise mix with it.
  mNextMapInit.Reset();
  mNextMapInit.mapId = info->mapId;
  mNextMapInit.time[0] = info->time;
  mNextMapInit.time[1] = info->fixedTime;
  mNextMapInit.weather[0] = info->weatherWait;
  mNextMapInit.weatherState = info->weatherState;
  mNextMapInit.nextWeather = info->nextWeatherState;
  mNextMapInit.startPosType = info->startPosType;
  // The block keeps the seed in 16 bits; the build draws a new one only for a negative seed.
  mNextMapInit.randSeed = info->randSeed;
  for (int i = 0; i < 3; ++i) mNextMapInit.pos[i] = info->pos[i];
  mNextMapInit.dir = info->dir;
  mNextMapInit.startRoute = info->startRoute;
  mNextMapInit.bgmId = static_cast<int32_t>(info->bgmId);
  mNextMapInit.rangeBgm = static_cast<int32_t>(info->rangeBgmId);
  mNextMapInit.posKind = FieldInit::ePLAYER_POS_STORED;
}

// Keep level 0 releases stage and map, so the imported parameters are both taken over by the next
// build, while the resident tables stay loaded.
void FieldMain::ChangeByFieldInfo(const FLD_INFO* info) {
  Import(info);
  SetSub(kSubFadeOutWait, [this] { return SubFadeOutWaitBoth(); });
  m_exitNext = MakeExit(0, 8);
}

void FieldMain::ReturnToField_FromNetworkLobby() {
  SynGame_SetEvtBitFlg(1851, 0);
  Import(SynGame_GetFldInfo());
  SynGame_RestrorePartyStandbyCoreParameter(true);
  SetSub(kSubFadeOutWait, [this] { return SubFadeOutWaitBoth(); });
  m_exitNext = MakeExit(0, 8);
}

// Rebuilds the field in the same place by way of an inner save and a local field block. The export
// is forced because the setting can also change in places that a normal export skips. Import
// copies the values, so the block may end with this function.
void FieldMain::ChangeForChangedGraphicsSetting() {
  if (StaticInstance::mBackupOperator) {
    StaticInstance::mBackupOperator->SetupInnerSaveData();
    m_applySaveData = 1;
  }
  FLD_INFO info{};
  Export(&info, true);
  Import(&info);
  SetSub(kSubFadeOutWait, [this] { return SubFadeOutWaitBoth(); });
  m_exitNext = MakeExit(0, 8);
}

bool FieldMain::IsStopWait() const { return m_stopCount > 0 || scriptRuns(); }

// Relies on -1 unpacking to a keep level below 0, which takes ExitScene through all the releases
// down to the resident part. The scene number it returns is not needed here.
void FieldMain::ReleaseAll() {
  m_exitNext = -1;
  ExitScene();
}

// Leaves the field at once, without a fade. The script's links go first, before the parts behind
// them are released. The fields cleared afterwards are those that ExitScene leaves alone and that
// would otherwise carry over into the next start.
void FieldMain::ForceExit() {
  if (script() != nullptr) script()->SetFieldLinks(sScript::FieldLinks());
  m_progressInputter.reset();
  DestroyMenuTextInputMediator();
  mDemoFlag = 0;
  m_battleDlvr.Reset();
  m_battleDlvr.mBattleIndex = -1;
  BgmStop();
  ReleaseAll();
  ResetBgmBlock();
  m_subWarp.reset();
  m_encountEffect.reset();
  m_warpTarget = nullptr;
  m_mapChangePoint = -1;
  m_subStealth.reset();
  m_subLanalouta.reset();
  m_subLanarion.reset();
  m_lanarionPending = m_lanaloutaRunning = m_lanarionRunning = 0;
  m_wantStealth = 0;
  m_toramanaCheck = 0;
  m_toramanaWalkOver = 0;
  m_returnWait = 0;
  m_fineCount = 0;
  // ExitScene has left the state at kStateReturn. With -1 here, ReturnSceneSteps does nothing on
  // the next frame, and the build uses the next parameters as they stand.
  m_nextScene = -1;
  if (m_stopMode != eSTOP_NONE) ReleaseHold();
  m_fadeInStopMode = eSTOP_NONE;
  m_stored = StoredFieldState{};
}

// Passes the pause on to the parts that exist and changes neither stop mode nor count; those
// belong to the callers. It can therefore also be called after the tasks have been released.
void FieldMain::PauseParts(bool pause) {
  FieldFrameTrace::Step(pause ? "pause parts" : "resume parts");
  if (FieldMap* map = mapTask(*this)) map->Pause(pause);
  if (GetObjMan() != nullptr) GetObjMan()->Pause(pause);
  if (m_effectManager) m_effectManager->pauseAllEffect(pause);
}

// A full stop pauses the parts and keeps the count at 0, while a hold leaves them running and
// raises the count, which IsStopWait reports. Going from a full stop to a hold gives a count of 1.
// Asking for the current mode changes nothing.
void FieldMain::Stop(int32_t mode) {
  if (mode == m_stopMode) return;
  if (mode == eSTOP_ALL) {
    PauseParts(true);
    m_stopMode = mode;
    m_stopCount = 0;
    return;
  }
  // Leaving a full stop resumes the parts unless the navigation map still holds them.
  if (m_stopMode == eSTOP_ALL) PauseParts(m_naviPause == 0);
  m_stopMode = mode;
  m_stopCount = mode == eSTOP_HOLD ? m_stopCount + 1 : 0;
}

// Repeated calls raise the count once. During a script's frame the count is already 1 and becomes
// 2.
void FieldMain::EnterHold() {
  if (m_stopMode == eSTOP_HOLD) return;
  if (m_stopMode == eSTOP_ALL) PauseParts(m_naviPause == 0);
  m_stopMode = eSTOP_HOLD;
  ++m_stopCount;
}

// Ends any stop mode, not just a hold, and sets the count to 0 whatever it was, including the
// share a running script added for this frame. It also ends the screenshot mode; only screenshot
// mode 0 had paused the parts, so only that one resumes them.
void FieldMain::ReleaseHold() {
  if (m_stopMode != eSTOP_NONE) {
    if (m_stopMode == eSTOP_ALL) PauseParts(m_naviPause == 0);
    m_stopCount = 0;
    m_stopMode = eSTOP_NONE;
  }
  if (m_screenshotMode != -1) {
    if (m_screenshotMode == 0) {
      m_stopMode = eSTOP_NONE;
      PauseParts(m_naviPause == 0);
    }
    m_screenshotMode = -1;
  }
}

// Sets the mode directly and, unlike Stop, leaves the count alone. Pause(false) keeps the parts
// paused while the navigation map is open.
void FieldMain::Pause(bool flag) {
  m_stopMode = flag ? eSTOP_ALL : eSTOP_NONE;
  PauseParts(flag || m_naviPause == 0);
}

// Applies the standing pause to the parts again without changing it. They are paused if the full
// stop or the navigation map asks for it.
void FieldMain::Pause_update() { PauseParts(m_stopMode == eSTOP_ALL || m_naviPause == 0); }

// The field holds 0 while the navigation map pauses the game and -1 otherwise, so tests compare
// with these values and not for truth. Closing the map does not resume parts that a full stop
// still holds.
void FieldMain::Pause_navi(bool flag) {
  m_naviPause = flag ? 0 : -1;
  PauseParts(flag || m_stopMode == eSTOP_ALL);
}

// Entering mode 0 makes a full stop, and changing from 0 to another mode lifts it, except for
// parts the navigation map still holds. Changes between other modes only record the new value.
void FieldMain::ScreenShotMode(int32_t mode) {
  if (mode == m_screenshotMode) return;
  if (mode == 0) {
    m_stopMode = eSTOP_ALL;
    PauseParts(true);
  } else if (m_screenshotMode == 0) {
    m_stopMode = eSTOP_NONE;
    PauseParts(m_naviPause == 0);
  }
  m_screenshotMode = mode;
}

int32_t FieldMain::NextRandom(const float* weights, int count) {
  return FieldEnvironment::DrawWeighted(weights, count);
}
