#include "Tarno/Field/FieldMain.h"

#include <chrono>
#include <cstring>
#include <exception>
#include <iterator>
#include <string>
#include <thread>

#include "Base/DataFileReport.h"
#include "App/HudMenuManager.h"
#include "App/MainSlots.h"
#include "App/SceneTitle.h"
#include "App/SceneVirtualBattle.h"
#include "App/StaticInstance.h"
#include "GameData/BackupOperator.h"
#include "GameData/EnemyParty.h"
#include "GameData/PartySnapshot.h"
#include "GameData/PlayerRecords.h"
#include "GameData/PlayerUtil.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGameNameCheck.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynRnd.h"
#include "Math/Angle.h"
#include "Scene/SceneManager.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/EndContents/EndContents.h"
#include "Corvane/Field/EndContentsKeyCalculator.h"
#include "GameData/SaveData.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Corvane/Field/PlayerNameInput.h"
#include "Corvane/Menu/SequenceAfterMonsterJoin.h"
#include "Corvane/System/Achievement.h"
#include "Battle/BtlDlvr.h"
#include "Graphics/BlurManager.h"
#include "Graphics/DofManager.h"
#include "Corvane/System/Screen.h"
#include "Graphics/GfxRenderRoot.h"
#include "Graphics/ShadowCamera.h"
#include "Graphics/LensFlareManager.h"
#include "Graphics/ShadowMapManager.h"
#include "Mobile/SpecConfig.h"
#include "Script/FloatingWindow.h"
#include "Corvane/System/SharedFunctions.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Director.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Tovix2dEx/File.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Math/Random.h"
#include "Script/MessageWindow.h"
#include "Script/MsgData.h"
#include "Script/sScript.h"
#include "Script/ScriptWorldControl.h"
#include "Tarno/Field/FieldEffectManager.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Battle/BtlSct.h"
#include "Tarno/Field/FieldFrameTrace.h"
#include "Tarno/Field/FieldExtraGenerator.h"
#include "Tarno/Field/FieldForeignMaster.h"
#include "Tarno/Field/FieldForeignMasterGenerator.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Script/MsgData.h"
#include "Tarno/Field/FieldItemManager.h"
#include "GameData/KeyRule.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "Tarno/Field/FieldKeyProcess.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldMeteorStream.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "Tarno/Field/FieldCameraEffects.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterEncounter.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldMonsterScheduler.h"
#include "Battle/BtlDat.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"
#include "Tarno/Field/FieldSpecialKeyCalculator.h"
#include "Tarno/Field/FieldMonsterHitParam.h"
#include "Tarno/Field/FieldNpcData.h"
#include "OldMenu/MenuBase.h"
#include "OldMenu/MenuManager.h"
#include "OldMenu/MenuTextInputMediator.h"
#include "Corvane/Battle/Auto/Auto.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Tarno/Field/FieldMeteorLinks.h"
#include "Tarno/Field/FieldCustomModelMaker.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldGraphicsEnv.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldKeyCalculator.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldPane.h"
#include "Tarno/Field/FieldParam.h"
#include "Tarno/Field/FieldSchemeManager.h"
#include "Tarno/Field/FieldTeraManager.h"
#include "Tarno/Field/FieldTeraMonster.h"
#include "Tarno/Field/FieldTrophyWindow.h"
#include "android/log.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/FieldSound.h"
#include "Tarno/Field/FieldSubWarp.h"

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

// The filler asks the field for the key, the ground under the player and the map's weather and
// clock; the encounter tables are the monster generator's, and fought groups leave by their own
// delete sequence.
void FieldMain::ConnectBattleDlvr() {
  // A monster that joins in a custom or post-game key world takes the key's prize skills.
  BtlSct_SetKeyPrizeSkills([this](MONSTER_INFO* monster) {
    const FieldKey* key = mpFieldKey.get();
    if (key == nullptr || !key->IsUse() || !key->IsCustomOrEndContentsKey()) return false;
    if (monster != nullptr) FieldCustomKeyCalculator::SetUpSkillPrizeMonster(monster);
    return true;
  });
  FieldBattleDlvr::Links links;
  links.key = [this]() -> const FieldKey* { return mpFieldKey.get(); };
  links.battleBack = [this](int type) {
    const FieldMapHit* hit = GetMapHit();
    return hit != nullptr && mpPlayer ? hit->GetBattleBack(type, mpPlayer->getFloorPrimId()) : 0;
  };
  links.weatherState = [this] {
    const FieldMap* map = GetMap();
    const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
    return env != nullptr ? env->GetWeatherState(env->GetWeatherEnabled(), 1) : 0;
  };
  links.clock = [this] {
    const FieldMap* map = GetMap();
    const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
    return env != nullptr ? env->GetTime() : 0.0f;
  };
  links.mapKey = [] {
    const char* key = FieldMap::GetMapKey(FieldMap::GetCurrentMapId());
    return std::string(key != nullptr ? key : "");
  };
  links.worldId = [] { return FieldMap::GetWorldId(); };
  links.eraseGroup = [](FieldMonsterGroup* g) { g->SetDeleteSeq(); };
  links.encountData = [this]() -> const FieldEncountData* {
    const FieldMonsterGenerator* gen = GetMonsterGen();
    return gen != nullptr ? gen->GetEncountData() : nullptr;
  };
  m_battleDlvr.SetLinks(std::move(links));
}

namespace {

// The camera's slot in the task list; the camera itself is the controller's member, which the
// title and the scenes reach before any stage exists.
class CameraSlot : public FieldTask {
public:
  explicit CameraSlot(const FieldMain& field) : m_field(field) {}
  bool InitFloor() override { return m_field.GetCamera() == nullptr || m_field.GetCamera()->InitFloor(); }
  bool InitArea() override { return m_field.GetCamera() == nullptr || m_field.GetCamera()->InitArea(); }
  void ExitArea() override {
    if (FieldCamera* camera = m_field.GetCamera()) camera->ExitArea();
  }
  void ExitFloor() override {
    if (FieldCamera* camera = m_field.GetCamera()) camera->ExitFloor();
  }

private:
  const FieldMain& m_field;
};

}  // namespace

void FieldMain::ConnectCamera() {
  FieldCamera::Links& links = mpCamera->GetLinks();
  links.running = [this] { return m_stopMode != eSTOP_ALL && m_naviPause != 0; };
  links.player = [this] {
    FieldCamera::PlayerView view;
    if (!mpPlayer) return view;
    view.exists = true;
    view.pos = mpPlayer->getPos();
    view.dir = mpPlayer->GetDir();
    view.actionState = mpPlayer->mState;
    view.talkKind = mpPlayer->mTalkKind;
    view.talkPartner = mpPlayer->mTalkPartner;
    return view;
  };
  links.mapHit = [this] { return GetMapHit(); };
  links.mapCameraAngle = [this] { return m_mapInit.cameraAngle; };
  links.viewAspect = [] { return Corvane::Screen::get3DViewAspect(); };
  links.screenAspect = [] { return Corvane::Screen::getAspect(); };
  // The camera outlives the stage's root: a rebuilt stage takes it over from the old one.
  links.attach = [this](Vop::Mobile::Base::CameraBase* camera) {
    tovix2d::Camera* engine = camera != nullptr ? camera->GetEngineCamera() : nullptr;
    if (!m_renderRoot || engine == nullptr || engine->getParent() == m_renderRoot.get()) return;
    if (engine->getParent() != nullptr) engine->removeFromParent();
    m_renderRoot->SetCamera(camera);
  };
}

void FieldMain::ConnectInput() {
  FieldInput::Links& links = mpInput->GetLinks();
  links.display = [this] { return m_fieldTop.get(); };
  links.player = mpPlayer.get();
  links.actionIcon = [this](int i) -> const Corvane::Field::ActionIcon* {
    return mpPlayer ? mpPlayer->GetActionIcon(i) : nullptr;
  };
  links.camera = [this] { return mpCamera.get(); };
  links.running = [this] { return m_stopMode != eSTOP_ALL && m_naviPause != 0 && !IsStopWait(); };
  links.screenshotMode = [this] { return m_screenshotMode; };
  links.messageOpen = [this] { return mpMessageWindow && mpMessageWindow->IsOpen(); };
  links.areaChangeMove = [this] { return mpPlayer && mpPlayer->mAreaChangeMove != 0; };
  links.encountWait = [this] { return IsDuringEncountWait(); };
  links.warpEffectEnded = [this] { return IsEndWarpEffect(); };
  links.stop = [this](int32_t mode) { Stop(mode); };
  links.setScreenShotMode = [this](int32_t mode) { ScreenShotMode(mode); };
  links.standPos = [this](const Vop::Mobile::Vector3& at) {
    FieldMapHit* hit = GetMapHit();
    return hit == nullptr || hit->CheckStandPos(at, 1, nullptr, false);
  };
}

// The full-screen tap catcher: a touch node on the highest HUD layer whose tap marks the frame.
class FieldMain::ProgressInputter {
public:
  ProgressInputter() : m_node(Tovix2dEx::FullScreenTouchNode::create(0)) {
    m_node->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { m_touched = true; });
    if (Corvane::System::SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get()) {
      if (tovix2d::Node* top = tree->getHudHighestLayer()) top->addChild(m_node.get());
    }
  }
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
  if (sScript* s = StaticInstance::mScript.get(); s != nullptr && s->GetFieldLinks().input == mpInput.get())
    s->SetFieldLinks(sScript::FieldLinks());
  ReleaseAll();
  Corvane::deleteUnusedCache();
  closeHudMenuManager(mMenuManager.get());
  closeHudMenuManager(mDemoUIMenuManager.get());
}

bool FieldMain::isTouchedAnywhereScreen() const { return m_progressInputter && m_progressInputter->IsTouched(); }

FieldTask* FieldMain::GetTask(eTASK task) const {
  if (task < 0 || task >= TASK_NUM) return nullptr;
  return m_taskManager->Get(m_taskSlot[task]);
}

FieldResManager* FieldMain::GetResMan() const { return dynamic_cast<FieldResManager*>(GetTask(TASK_RES_MAN)); }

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

void FieldMain::ExitStaticData() {
  FieldPane::ReleaseData();
  FieldFloorData::ReleaseData();
}

FieldObjectManager* FieldMain::GetObjMan() const { return dynamic_cast<FieldObjectManager*>(GetTask(TASK_OBJ_MAN)); }

FieldItemManager* FieldMain::GetItemMan() const { return dynamic_cast<FieldItemManager*>(GetTask(TASK_ITEM_MAN)); }

namespace {

// An NPC's sound at its volume and pan, for the objects and the scripts alike.
void playNpcSe(uint32_t id, float volume, float pan) {
  SoundPlayer* player = Main::SoundPlayer();
  const int voice = player != nullptr ? player->sePlay(id) : -1;
  if (voice < 0 || voice >= SoundPlayer::kHandleCount) return;
  player->setVolume(static_cast<unsigned>(voice), volume, 0);
  player->setPan(static_cast<unsigned>(voice), pan);
}

// The field monsters reach the stage's parts and the running field through these; what the
// player and the hand-over cannot tell yet (actions, stealth, the after-battle item) is left unset.
void connectMonsters(FieldMain& field, const FieldMonsterHitParam* hitParam, FieldEffectManager* effects,
                     std::unique_ptr<FieldCamera>* camera) {
  FieldMonster::Links links;
  links.generator = field.GetMonsterGen();
  links.objects = field.GetObjMan();
  links.items = field.GetItemGen();
  links.hitParam = hitParam;
  if (links.items != nullptr) links.items->SetObjectManager(links.objects);
  FieldMonster::SetLinks(links);
  FieldMonster::Services s;
  s.sceneChangePending = [&field] { return FieldMain::ExitNextScene(field.GetNextExit()) != -1; };
  s.isStopWait = [&field] { return field.IsStopWait(); };
  s.tamedMonster = [&field] { return field.GetTamedFieldMonster(); };
  s.setTamedMonster = [&field](FieldMonster* m) { field.SetTamedFieldMonster(m); };
  s.changeBattle = [&field](bool stopBgm, bool allowAuto) { field.ChangeBattle(stopBgm, allowAuto); };
  s.mapKey = [&field] { return FieldMap::GetMapKey(field.GetMapInit().mapId); };
  s.worldId = [] { return FieldMap::GetWorldId(); };
  s.player = [&field] {
    FieldMonster::PlayerState p;
    if (const FieldObject* player = field.GetObjMan() != nullptr ? field.GetObjMan()->GetPlayer() : nullptr) {
      p.present = true;
      p.pos = player->getPos();
      p.dir = player->getRot().y;
      p.moveHit = player->getMoveHit();
      p.moveHitOn = p.moveHit != nullptr;
      p.prim = player->getFloorPrimId();
      p.animFrame = static_cast<float>(player->getAnimFrame());
      // What the monsters' caution, escape and ecology read of the player's doing.
      if (const auto* hero = dynamic_cast<const FieldPlayer*>(player)) {
        p.action = hero->GetState();
        p.motion = hero->mMotion;
        p.stealth = hero->mStealth != 0;
        p.areaMove = hero->mAreaChangeMove != 0;
      }
    }
    return p;
  };
  s.boneEffect = [effects, camera](int id, Vop::Mobile::ModelBasic* model, int bone, int kind) {
    if (effects == nullptr || model == nullptr) return -1;
    Vop::Mobile::CameraStereo* stereo = *camera ? (*camera)->GetCameraStereo() : nullptr;
    return effects->SetMonsterBoneEffect(id, model, bone, kind, stereo != nullptr ? stereo->GetCamera() : nullptr);
  };
  s.effectLoop = [effects](int handle, bool loop) {
    if (effects != nullptr && effects->isValidHandle(handle)) effects->setEffectLoop(handle, loop);
  };
  s.effectScale = [effects](int handle, float scale) {
    if (effects != nullptr && effects->isValidHandle(handle)) effects->setEffectScaleParticle(handle, scale);
  };
  s.effectEnded = [effects](int handle) {
    return effects == nullptr || !effects->isValidHandle(handle) || effects->isEffectEnd(handle);
  };
  s.deleteEffect = [effects](int handle) {
    if (effects != nullptr && effects->isValidHandle(handle)) effects->deleteEffect(handle);
  };
  s.sePlay = [](uint32_t se, float volume, int fade, float pan) {
    SoundPlayer* player = Main::SoundPlayer();
    const int voice = player != nullptr ? player->sePlay(se) : -1;
    if (voice < 0 || voice >= SoundPlayer::kHandleCount) return;
    player->setVolume(static_cast<unsigned>(voice), volume, fade);
    player->setPan(static_cast<unsigned>(voice), pan);
  };
  // The reactions' effect frames and the camera.
  s.worldEffect = [&field, effects, camera](int id, const Vop::Mobile::Vector3& at) {
    if (effects == nullptr || field.GetRenderRoot() == nullptr) return -1;
    Vop::Mobile::CameraStereo* stereo = *camera ? (*camera)->GetCameraStereo() : nullptr;
    const int handle = effects->setWorldEffect(id, field.GetRenderRoot(), at.x, at.y, at.z,
                                               stereo != nullptr ? stereo->GetCamera() : nullptr);
    return effects->isValidHandle(handle) ? handle : -1;
  };
  s.effectFrame = [effects](int handle, float* frame, float* endFrame) {
    if (effects == nullptr || !effects->isValidHandle(handle)) return false;
    *frame = static_cast<float>(effects->getEffectFrame(handle));
    *endFrame = static_cast<float>(effects->getEffectEndFrame(handle));
    return true;
  };
  s.setEffectFrame = [effects](int handle, float frame) {
    if (effects != nullptr && effects->isValidHandle(handle)) effects->setEffectFrame(handle, frame);
  };
  s.pauseEffect = [effects](int handle, bool on) {
    if (effects != nullptr && effects->isValidHandle(handle)) effects->pauseEffect(handle, on);
  };
  s.isModelEffect = [](int id) { return EffectManager::isModelEffect(id); };
  s.addQuestValue = [](int add) { FieldKeyPlayStatus::Current().AddQuestValue(add); };
  s.keyMeetAgain = [&field] {
    const FieldKey* key = field.mpFieldKey.get();
    return key != nullptr && Key::IsKeyMeetAgain(key->GetUseKeyInfo());
  };
  // The dance quest: mission 8 of a custom or end-contents key world in quest mode 0.
  s.danceQuest = [&field] {
    const FieldKey* key = field.mpFieldKey.get();
    if (key == nullptr || !key->IsCustomOrEndContentsKey() || !field.IsQuestPerformed(8)) return false;
    const FieldCustomKeyCalculator* calc = key->GetCustomKeyCalculator_WithEndContents();
    return calc != nullptr && calc->GetQuestMode() == 0;
  };
  s.schedulePoint = [&field] {
    const FieldMap* map = dynamic_cast<const FieldMap*>(field.GetTask(FieldMain::TASK_MAP));
    const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
    return env != nullptr ? env->GetScheduleTime_Point() : 1;
  };
  s.cameraAngle = [camera] { return *camera ? (*camera)->GetAngle() : 0.0f; };
  s.setCameraType = [camera](int type) {
    if (*camera) (*camera)->SetCameraType(type);
  };
  s.earthQuake = [camera](int frames, int period, float amplitude, bool decay) {
    if (*camera) (*camera)->StartEarthQuake(frames, period, amplitude, decay);
  };
  s.teraHit = [&field](const Vop::Mobile::Vector3& p, bool byDistance) {
    const FieldTeraManager* tera = field.GetTeraMan();
    return tera != nullptr && tera->IsHitTeraMonster(p, byDistance);
  };
  s.teraPos = [&field] {
    const FieldTeraManager* tera = field.GetTeraMan();
    return tera != nullptr ? tera->GetTeraPos() : Vop::Mobile::Vector3();
  };
  s.inhalePos = [&field] {
    const FieldTeraManager* tera = field.GetTeraMan();
    return tera != nullptr ? tera->GetInhalePos() : Vop::Mobile::Vector3();
  };
  s.inhaleRange = [&field] {
    const FieldTeraManager* tera = field.GetTeraMan();
    return tera != nullptr ? tera->GetInhalePosRange() : 0.0f;
  };
  s.teraNosePos = [&field](Vop::Mobile::Vector3* out) {
    const FieldTeraManager* tera = field.GetTeraMan();
    const FieldTeraControllerBase* ctrl = tera != nullptr ? tera->GetController() : nullptr;
    const FieldTeraMonster* giant = ctrl != nullptr ? ctrl->GetMonster() : nullptr;
    if (giant == nullptr) return false;
    if (out != nullptr) *out = giant->GetBoneWorldPos("Nose6");
    return true;
  };
  FieldMonster::SetServices(std::move(s));
  if (field.GetObjMan() != nullptr) field.GetObjMan()->SetMonsterSePlayer([] { FieldMonster::PlayMonsterSE(); });
}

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

bool FieldMain::IsQuestPerformed(int missionType) const {
  if (!mpFieldKey || !mpFieldKey->IsCustomOrEndContentsKey()) return false;
  const FieldCustomKeyCalculator* calculator = mpFieldKey->GetCustomKeyCalculator_WithEndContents();
  return calculator != nullptr && calculator->GetMissionType() == missionType;
}

bool FieldMain::IsNeedChangeStealth() const { return mpPlayer && m_wantStealth != mpPlayer->mStealth; }

namespace {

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

void FieldMain::DeleteBackGround() {
  if (m_backGround) m_backGround->Exit();
  m_backGround.reset();
}

// Every path out of a frame ends here.
void FieldMain::EndFrame() {
  if (m_backGround) {
    if (sleeper()) {
      sleeper()(1);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  if (m_progressInputter) m_progressInputter->ClearTouched();
}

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
constexpr int kFlagQuestKeyWorld = 1401;
constexpr int kFlagNgName = 1820;
constexpr int kFlagDefeatHome = 619;
// A jump cut short by a battle lands in the player's landing state.
constexpr int32_t kPlayerLandState = 2;
// The player's jump motion, whose frames raise the encounter camera.
constexpr int32_t kPlayerJumpMotion = 31;
constexpr int kFlagQuestDone = 610;
constexpr int kFlagKeyQuestEnd = 621;
constexpr int kFlagEndContentsClear = 1802;
constexpr int kFlagEndContentsFinish = 861;
constexpr int kNgNameCategory = 10;

sScript* script() { return StaticInstance::mScript.get(); }
FieldMap* mapTask(const FieldMain& field) { return dynamic_cast<FieldMap*>(field.GetTask(FieldMain::TASK_MAP)); }

Vop::Mobile::Vector3 playerPos(const FieldPlayer* player) {
  return player != nullptr ? player->getPos() : Vop::Mobile::Vector3();
}
bool scriptRuns() { return script() != nullptr && script()->IsRunning(); }

template <typename Scene>
bool inScene() {
  Vop::SceneManager* scenes = ::Main::SceneManager();
  return scenes != nullptr && dynamic_cast<Scene*>(scenes->Current()) != nullptr;
}
bool inTitleScene() { return inScene<SceneTitle>(); }

void updateSoundVolume() {
  if (::SoundPlayer* sound = Main::SoundPlayer()) sound->update_volume();
}

}  // namespace

// The field input stays in its event state while the start-operate block still runs.
void FieldMain::FirstFrameCheck() {
  if (scriptRuns() && script()->m_start_block == kBlockStartOperate) return;
  if (mpInput) mpInput->SetInputState(0);
  mState = kStateRunning;
}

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
  m_noSubState = !m_subState;
  if (m_subState && m_subState()) {
    m_subStep = 0;
    m_subState = nullptr;
    m_noSubState = true;
  }
  if (m_stopMode == eSTOP_NONE && m_naviPause == -1 && GetKeyProcess() != nullptr &&
      GetKeyProcess()->CheckQuestFinished() && (!mpInput || mpInput->GetInputState() == 0) &&
      !(mpMessageWindow && mpMessageWindow->IsOpen())) {
    KeyQuestExit(false);
  }
  if (!scriptRuns() && m_tamedMonster != nullptr) {
    FieldMonster* monster = m_tamedMonster;
    m_tamedMonster = nullptr;
    // The monster takes a path entry, by which the join's block finds it.
    if (script() != nullptr) script()->StartFieldScript_EventFieldMonsterJoin(monster, monster->mKind, monster->mEnemyId, monster->mSex);
  }
  if (m_beforeStageEvent != 0 && !scriptRuns()) {
    if (script() != nullptr) script()->StartFieldScript_EventBeforeChangeStageComm();
    m_beforeStageEvent = 0;
  }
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
  if (mpPlayer) mpPlayer->mNoEntryId = -1;
  Step("clothes");
  // The outfit's own model is not in the data: the change keeps the player's model.
  if (mpPlayer) mpPlayer->UpdateChangeClothes(m_stopMode == eSTOP_NONE);
  if (!firstFrame && IsInputTaskActive()) mpInput->Update();
  if (FieldMap* map = mapTask(*this)) map->Update();
  if (FieldMonsterGenerator* gen = GetMonsterGen()) gen->Update();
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
        mpPlayer->setScene(GetObjMan());
        mpPlayer->update();
      }
    }
    if (std::strcmp(task, "path action") == 0 && script() != nullptr) script()->UpdatePathAction();
    if (std::strcmp(task, "master gen") == 0 && GetMasterGen() != nullptr) GetMasterGen()->Update();
    if (std::strcmp(task, "tera man") == 0 && GetTeraMan() != nullptr) GetTeraMan()->Update();
  }
  if (FieldItemManager* items = GetItemMan()) items->Update();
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
    if (m_msgHold != 0 && (mpMessageWindow->KeyInputWait() != 0 || !mpMessageWindow->IsOpen())) {
      if (mpInput) mpInput->SetInputState(0);
      mpMessageWindow->CloseWindowWait();
      ReleaseHold();
      m_msgHold = 0;
    }
  }
  if (m_floatingWindow) m_floatingWindow->Update();
  Step("map shadow");
  if (GetObjMan() != nullptr) GetObjMan()->UpdateAlpha();
  if (FieldMap* map = mapTask(*this)) {
    Vop::Mobile::CameraStereo* stereo = mpCamera ? mpCamera->GetCameraStereo() : nullptr;
    const Vop::Mobile::Base::CameraBase* camera = stereo != nullptr ? stereo->GetCamera() : nullptr;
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
    if (m_stopCount > 0) --m_stopCount;
  } else if (m_stopMode != eSTOP_ALL && m_naviPause != 0 && m_stopCount < 1 && !scriptRuns()) {
    ++m_playCount;
  }
  Corvane::Achievement::checkUnlock();
  const bool processorActive = script() != nullptr && script()->isProcessorActive();
  const bool playerFree = !mpPlayer || (mpPlayer->GetState() != 5 && mpPlayer->GetState() != 16);
  if ((m_reserveAutoSave != 0 || m_reserveAutoSaveContinue != 0) && !processorActive && playerFree &&
      ExitKeepLevel(m_exitNext) == -1) {
    m_reserveAutoSaveContinue = 0;
    if (StaticInstance::s_auto_save) StaticInstance::s_auto_save->run(false, 0.0f, false, true);
  }
  // The plain reservation lasts one frame; a continuing one waits for its save.
  m_reserveAutoSave = 0;
  if (!inTitleScene() && StaticInstance::s_auto_save) StaticInstance::s_auto_save->setLoadingAfter(false);
}

const Vop::Mobile::Base::FogBase* FieldMain::GetEnvFog() const {
  const FieldMap* map = mapTask(*this);
  const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
  const FieldGraphicsEnv* gfx = env != nullptr ? env->GetGraphicsEnv() : nullptr;
  return gfx != nullptr ? gfx->GetMainFogUpdater() : nullptr;
}

void FieldMain::ConnectPlayer() {
  FieldPlayer::Links& links = mpPlayer->GetLinks();
  links.exitPending = [this] { return m_exitNext != -1; };
  links.actionIconShown = [this] { return mpPlayer->IsAnyActionIconShown(); };
  links.scriptRuns = [] { return script() != nullptr && script()->IsRunning(); };
  links.mapMoveAllowed = [this] { return m_stopMode == eSTOP_NONE && !IsStopWait(); };
  links.place = [this]() -> const FieldPlace* {
    const FieldMap* map = mapTask(*this);
    return map != nullptr ? map->GetPlace() : nullptr;
  };
  links.changeMap = [this](int32_t map, int32_t route, int32_t option, int32_t point) {
    FieldFrameTrace::Step("change map " + std::to_string(map));
    __android_log_print(ANDROID_LOG_INFO, "corvane", "field: change point to map %d, route %d, option %d, point %d", map,
                        route, option, point);
    ChangeMap(map, route, option, point);
  };
  links.changeStage = [this](int32_t stage, int32_t kind, int32_t point) {
    FieldFrameTrace::Step("change stage " + std::to_string(stage));
    ChangeStage(stage, kind, point);
  };
  links.playSe = [](int32_t id) {
    if (SoundPlayer* sound = Main::SoundPlayer()) sound->sePlay(static_cast<uint32_t>(id));
  };
  links.closeMessage = [this] {
    if (mpMessageWindow) mpMessageWindow->ForceClose();
  };
  links.eventMineNonStop = [](const FieldPlayer& player) {
    if (script() != nullptr) script()->EventMineUpdateOnlyNonStop(player);
  };
  links.eventMineUpdate = [](const FieldPlayer& player) {
    if (script() != nullptr) script()->EventMineUpdate(player);
  };
  links.eventMineHit = [](const FieldPlayer& player) {
    return script() != nullptr && !script()->IsRunning() && script()->GetHitEventMineCollision(player, true) != -1;
  };
  links.noEntry = [](int32_t id) {
    if (script() != nullptr) script()->StartFieldScript_TouchNoEntry(id);
  };
  links.standAreaId = [this](const Vop::Mobile::Vector3& at) {
    const FieldFloorData* floor = GetFloorData();
    return floor != nullptr ? floor->PosToIndex(at.x, at.z) : 0;
  };
  links.startKind = [this] { return m_mapInit.posKind; };
  links.startRoute = [this] { return m_mapInit.startRoute; };
  links.startEntry = [this] { return m_mapInit.startPoint; };
  links.startWritten = [this](Vop::Mobile::Vector3* pos, float* dir) {
    *pos = Vop::Mobile::Vector3(m_mapInit.pos[0], m_mapInit.pos[1], m_mapInit.pos[2]);
    *dir = m_mapInit.dir;
    return true;
  };
  links.onWater = [this](const Vop::Mobile::Vector3& at) {
    FieldMapHit* hit = GetMapHit();
    return hit != nullptr && hit->CheckStandPos(at, 2, nullptr, false);
  };
  links.cameraReset = [this](float dir) { mpCamera->ResetDir(dir); };
  links.cameraDir = [this] { return mpCamera->GetDir(); };
  links.cameraSetDir = [this](float dir) { mpCamera->SetDir(dir); };
  links.cameraMode = [this](int32_t mode, int32_t type) {
    mpCamera->SetCameraMode(mode);
    mpCamera->SetCameraType(type);
  };
  links.cameraNormal = [this] { mpCamera->ReturnNormalCamera(); };
  links.cameraFix = [this] {
    Vop::Mobile::CameraStereo* stereo = mpCamera->GetCameraStereo();
    const Vop::Mobile::Base::CameraBase* camera = stereo != nullptr ? stereo->GetCamera() : nullptr;
    if (camera != nullptr) mpCamera->SetFixCamera(camera->GetTarget(), camera->GetPosition());
  };
  links.stop = [this](int32_t mode) { Stop(mode); };
  links.fadeInEnded = [this] { return IsFadeEnd(true, false); };
  ConnectPlayerPlaces();
  ConnectPlayerTargets();
}


void FieldMain::ConnectPlayerPlaces() {
  FieldPlayer::Links& links = mpPlayer->GetLinks();
  const auto posData = [this]() -> const FieldObjectPosData* {
    const FieldMap* map = mapTask(*this);
    return map != nullptr ? map->GetPosData() : nullptr;
  };
  links.dodozStart = [this, posData](Vop::Mobile::Vector3* pos, float* dir) {
    const FieldObjectPosData* data = posData();
    if (data == nullptr) return false;
    return FieldPlayer::DodozStart(*data, m_mapInit.startPoint, pos, dir);
  };
  links.keyStart = [this, posData](Vop::Mobile::Vector3* pos, float* dir) {
    const FieldObjectPosData* data = posData();
    const FieldKeyCalculator* calc = mpFieldKey ? mpFieldKey->GetKeyCalculator() : nullptr;
    if (data == nullptr || calc == nullptr) return false;
    const int section = calc->GetUseMapSectionNo();
    if (m_keyStart != 0) {
      m_keyStart = 0;
      m_keyStartPoints = data->GetAdjustPlayerNum(section);
    }
    return FieldPlayer::KeyStart(*data, section, calc->GetUsePlayerPosIndex(), pos, dir);
  };
  links.inputState = [this](int32_t state) { mpInput->SetInputState(state); };
  links.stick = [this] {
    Corvane::Field::Menu::Top::ControllerStick* stick = m_fieldTop ? m_fieldTop->getControllerStick() : nullptr;
    if (stick == nullptr || !stick->isStickEnabled()) return Vop::Mobile::Vector3();
    const tovix2d::Vec2 v = stick->getStickVector();
    return Vop::Mobile::Vector3(v.x, 0.0f, -v.y);
  };
  links.autoRun = [this] { return m_fieldTop && m_fieldTop->isAutoRun(); };
  links.hasStick = [this] { return m_fieldTop && m_fieldTop->getControllerStick() != nullptr; };
  links.stickButton = [this](int32_t button, bool on) {
    if (Corvane::Field::Menu::Top::ControllerStick* stick = m_fieldTop ? m_fieldTop->getControllerStick() : nullptr)
      stick->setActionIcon(button, on);
  };
  links.messageOpen = [this] { return mpMessageWindow && mpMessageWindow->IsOpen(); };
  links.inputMenuMode = [this] { return mpInput->GetInputState() == FieldInput::STATE_MENU; };
  links.searchPress = [this] { return mpInput->IsSearchInputFromFieldObject(true, mpPlayer.get()); };
  links.fieldReady = [this] { return m_stopMode != eSTOP_ALL && m_naviPause != 0; };
  links.cameraDirFrame = [this](float dir, int32_t frames) { mpCamera->SetDirFrame(dir, frames); };
  links.cameraModeOnly = [this](int32_t mode) { mpCamera->SetCameraMode(mode); };
  links.cameraEyeTarget = [this](const Vop::Mobile::Vector3& eye, const Vop::Mobile::Vector3& target) {
    mpCamera->ResetEye(eye.x, eye.y, eye.z);
    mpCamera->ResetTarget(target.x, target.y, target.z);
  };
  links.fadeOut = [this] { FadeOut(255, true, true); };
  links.fadeIn = [this] { FadeIn(true, false); };
  links.fadeEnded = [this] { return IsFadeEnd(true, false); };
  links.playerSe = [](int32_t id) {
    SoundPlayer* sound = Main::SoundPlayer();
    return sound != nullptr ? sound->playerSePlay(static_cast<uint32_t>(id)) : -1;
  };
  links.playerSeStop = [](int32_t frames) {
    if (SoundPlayer* sound = Main::SoundPlayer()) sound->playerSeStop(frames);
  };
  links.playSeHandle = [](int32_t id, bool loop) {
    SoundPlayer* sound = Main::SoundPlayer();
    if (sound == nullptr) return -1;
    return loop ? sound->loopSePlay(static_cast<uint32_t>(id)) : sound->sePlay(static_cast<uint32_t>(id));
  };
  links.seStop = [](int32_t handle) {
    if (SoundPlayer* sound = Main::SoundPlayer()) sound->seStopHandle(handle, 0);
  };
  links.sePlays = [](int32_t, int32_t id) {
    SoundPlayer* sound = Main::SoundPlayer();
    return sound != nullptr && sound->getPlaySameHandle(static_cast<uint32_t>(id)) != SoundPlayer::kNoHandle;
  };
  links.seVolumePan = [](int32_t handle, float volume, float) {
    // The sound kit pans by channel, not by handle: the volume carries the distance.
    if (SoundPlayer* sound = Main::SoundPlayer()) sound->setVolume(handle, volume, 0);
  };
  links.floorSe = [this] {
    FieldMapHit* hit = GetMapHit();
    return hit != nullptr ? static_cast<int32_t>(hit->GetHitPrimSE(mpPlayer->getFloorPrimId())) : 0;
  };
  links.floorEffect = [this] {
    FieldMapHit* hit = GetMapHit();
    return hit != nullptr ? hit->GetPlayerHitPrimEffectId(mpPlayer->getFloorPrimId()) : 0;
  };
  links.floorAttribute = [this] {
    FieldMapHit* hit = GetMapHit();
    return hit != nullptr ? hit->GetAttr(mpPlayer->getFloorPrimId()) : -1;
  };
  links.demoLoaded = [] { return script() != nullptr && script()->GetDemoReader().GetScriptPtr() != nullptr; };
  links.partyHurt = [] { return PlayerUtil::IsDamagePartyAll() != 0; };
  links.recoverAll = [] { PlayerUtil::RecoverAll(); };
  links.recoveryMessage = [this] {
    // Without the message (or a window) the recovery goes on without it.
    const unsigned char* text = GetMessageStartPoint(12, 2, 3);
    const bool shown = text != nullptr && ForceOpenMsgWindow(text);
    if (FieldItemGenerator* items = GetItemGen()) items->ForceCloseItemOpen();
    return shown;
  };
  links.toramanaDistance = [] { return SynGame_GetToramanaDist(); };
  links.setToramanaDistance = [](float d) { SynGame_SetToramanaDist(d); };
  links.toramanaOver = [this] { SetToramanaWalkOver(); };
  links.partyIconShake = [this](int32_t slot) {
    if (auto* navi = dynamic_cast<FieldNaviMap*>(GetNaviMap())) navi->MonsVibrationIcon(slot);
  };
  links.buttonMine = [this](bool* talk) {
    bool t = false;
    const bool found = script() != nullptr && script()->ButtonEventMineCheck(*mpPlayer, &t);
    if (talk != nullptr) *talk = t;
    return found;
  };
  links.nearestButtonMine = [this]() -> const EventMine* {
    if (script() == nullptr) return nullptr;
    std::vector<EventMine*> hits, misses;
    if (!script()->ButtonEventMineIsActionArea(*mpPlayer, &hits, &misses, false)) return nullptr;
    const EventMine* best = nullptr;
    float bestDist = 0.0f;
    for (const EventMine* mine : hits) {
      const float d = (mine->m_pos - mpPlayer->getPos()).length();
      if (best == nullptr || d < bestDist) {
        best = mine;
        bestDist = d;
      }
    }
    return best;
  };
  const auto camera = [this]() -> Vop::Mobile::Base::CameraBase* {
    Vop::Mobile::CameraStereo* stereo = mpCamera ? mpCamera->GetCameraStereo() : nullptr;
    return stereo != nullptr ? stereo->GetCamera() : nullptr;
  };
  links.modelEffect = [this, camera](int32_t effect, int32_t point, bool loop) {
    Vop::Mobile::ModelBasic* model = mpPlayer->getModel();
    if (!m_effectManager || model == nullptr) return -1;
    const int handle = m_effectManager->setBoneEffectFromAttach(effect, model, point, camera());
    if (!m_effectManager->isValidHandle(handle)) return -1;
    m_effectManager->setEffectLoop(handle, loop);
    return handle;
  };
  links.effectLive = [this](int32_t handle) {
    return m_effectManager && m_effectManager->isValidHandle(handle) && !m_effectManager->isEffectEnd(handle);
  };
  links.effectDelete = [this](int32_t handle) {
    if (m_effectManager && m_effectManager->isValidHandle(handle)) m_effectManager->deleteEffect(handle);
  };
  links.worldEffect = [this, camera](int32_t effect, const Vop::Mobile::Vector3& at) {
    if (m_effectManager && m_renderRoot) m_effectManager->setWorldEffect(effect, m_renderRoot.get(), at.x, at.y, at.z, camera());
  };
  links.groundEffects = [this] {
    std::vector<int32_t> ids;
    std::vector<uint16_t> grounds;
    if (const FieldFloorData* floor = GetFloorData()) floor->GetGroundEffectList(&grounds);
    for (const uint16_t g : grounds) ids.push_back(FieldMapHit::GetPlayerHitPrimEffectId(g));
    return ids;
  };
  links.loadEffect = [this](int32_t id) { return m_effectManager && m_effectManager->loadRes(id); };
  links.releaseEffect = [this](int32_t id) {
    if (m_effectManager) m_effectManager->releaseRes(id);
  };
  links.releaseClothes = [this](int32_t clothes) {
    if (FieldResManager* res = GetResMan()) res->ReleaseFldPlayer(FieldExtraGenerator::GetPlayerBaseResId() + clothes);
  };
  links.loadClothes = [this](int32_t clothes) {
    FieldResManager* res = GetResMan();
    const int id = FieldExtraGenerator::GetPlayerBaseResId() + clothes;
    if (res == nullptr || !res->LoadFldPlayer(id)) return -1;
    if (FieldExtraGenerator* extra = GetExtraGen()) extra->SetPlayerResId(id);
    return id;
  };
}

void FieldMain::ConnectScript() {
  if (script() == nullptr) return;
  sScript::FieldLinks links;
  links.player = mpPlayer.get();
  links.playerObject = mpPlayer.get();
  links.wantStealth = &m_wantStealth;
  links.input = mpInput.get();
  links.window = mpMessageWindow.get();
  links.objects = GetObjMan();
  links.resMan = GetResMan();
  links.mapHit = [this]() { return GetMapHit(); };
  links.playNpcSe = playNpcSe;
  links.gimmicks = GetGimmickGen();
  links.items = GetItemGen();
  if (links.items != nullptr) links.items->SetObjectManager(GetObjMan());
  if (links.gimmicks != nullptr) links.gimmicks->SetObjectManager(GetObjMan());
  links.fieldRunning = [this]() { return m_stopMode != eSTOP_ALL && m_naviPause == -1; };
  links.view.camera = mpCamera.get();
  links.view.map = [this] { return mapTask(*this); };
  links.view.shadowCamera = m_shadowCamera.get();
  links.control = GetScriptControl();
  links.view.npcsAutoDisappear = [this] {
    const FieldFloorData* floor = GetFloorData();
    return floor != nullptr && floor->GetCommonInfo().areaParts;
  };
  script()->SetFieldLinks(std::move(links));
}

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

bool FieldMain::InitScene() {
  Corvane::deleteUnusedCache();
  m_progressInputter = std::make_unique<ProgressInputter>();
  if (mDemoFlag == 0) Vop::SpecConfig::EnableCullingSprite3D(true);
  m_reserveAutoSave = m_battleDlvr.mNoAutoSave ? 0 : 1;
  m_battleDlvr.Reset();
  if (m_initLevel < 0) {
    InitResident();
    m_initLevel = 0;
  }
  NextInitParam();
  if (m_initLevel <= 2) {
    m_reserveAutoSave = 1;
    if (SynGame_GetEvtBitFlg(kFlagSkipPreCheck) == 0) {
      SetScriptRead();
      if (script() != nullptr && !scriptRuns()) {
        script()->StartPreCheckDemo();
        RunScriptToEnd("pre-check demo");
      }
    }
    if (mState == kStateExit) return false;
  }
  if (m_applySaveData != 0) {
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
  if (!IsQuestKeyWorld() && script() != nullptr && !scriptRuns()) script()->StartFieldScript_EventStartOperate();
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

namespace {

// A data folder without an effect's shader: the field shows without that effect.
template <typename Step>
bool setUpViewEffect(const char* what, Step step) {
  try {
    step();
    return true;
  } catch (const std::exception&) {
    __android_log_print(ANDROID_LOG_WARN, "corvane", "field: %s not set up, its effect could not be made", what);
    return false;
  }
}

// A field block still running holds a pointer into the script it was started from.
void endFieldBlockBeforeRelease() {
  if (script() != nullptr && script()->GetProcessor() != nullptr && script()->m_demo_no == -1) {
    script()->TerminateProcessor();
  }
}

}  // namespace

void FieldMain::SetScriptRead() {
  if (script() == nullptr || m_mapInit.mapId == -1) return;
  const char* key = FieldMap::GetMapKey(m_mapInit.mapId);
  if (key == nullptr) return;
  endFieldBlockBeforeRelease();
  script()->ReadData(key);
}

void FieldMain::initializeBlur() {
  if (!mpCamera || !StaticInstance::mBlurManager) return;
  Vop::Mobile::CameraStereo* stereo = mpCamera->GetCameraStereo();
  if (stereo != nullptr && stereo->GetCamera() != nullptr) StaticInstance::mBlurManager->Initialize(*stereo->GetCamera());
}

void FieldMain::initializeDof() {
  if (!mpCamera || !StaticInstance::mDofManager) return;
  DofManager& dof = *StaticInstance::mDofManager;
  updateSoundVolume();
  if (!setUpViewEffect("depth of field", [&dof] { dof.Initialize_sub1(); })) dof.Finalize();
  updateSoundVolume();
  dof.Initialize_sub2();
  if (auto* root = dynamic_cast<GfxRenderRoot*>(mpGfxRoot)) root->SetDofManager(&dof);
}

namespace {

constexpr int kEndContentsEntered = 860;
constexpr int kEndContentsRestMap = 233;
constexpr int kEndContentsMiddleBossMap = 178;
constexpr int kEndContentsBossMap = 172;

int endContentsStageTotal() { return SynGame_GetGameData()->end_contents_dungeon.stage_num; }

}  // namespace

// Re-entering a post-game world: its progress flag says which stage was reached.
void FieldMain::EnterEndContentsProgress() {
  const int progress = static_cast<uint8_t>(SynGame_GetEvtNumFlg(Corvane::EndContents::kProgressFlag));
  if (progress <= 1) return;
  FieldKeyPlayStatus& status = mpFieldKey->GetPlayStatus();
  status.EndContentsParamUpdate(endContentsStageTotal());
  status.SetStageCount(progress - 2);
  status.SetMiddleBoss(progress == 4 || (progress == 6 && status.GetStageMax() == 7));
  SynGame_SetEvtBitFlg(kEndContentsEntered, 1);
}

void FieldMain::UpdateEndContentsStage() {
  FieldKeyPlayStatus& status = mpFieldKey->GetPlayStatus();
  status.EndContentsReset(endContentsStageTotal());
  const int count = status.GetStageCount();
  const int total = status.GetStageMax();
  int state = count < total - 1 ? 0 : 3;
  if (status.IsMiddleBoss()) {
    state = 1;
  } else if (count == 2 || (count == 4 && total == 7)) {
    state = 2;
  }
  mpFieldKey->UpdateEndContentsKey(count, state);
}

// The rest floor and the boss floors have fixed maps, entered at their start.
void FieldMain::ChooseEndContentsArrival() {
  const Corvane::Field::EndContentsKeyCalculator* calculator = mpFieldKey->GetEndContentsKeyCalculator();
  int map = -1;
  if (mpFieldKey->GetPlayStatus().IsMiddleBoss()) {
    map = kEndContentsRestMap;
  } else if (calculator != nullptr && calculator->GetState() == 2) {
    map = kEndContentsMiddleBossMap;
  } else if (calculator != nullptr && calculator->GetState() == 3) {
    map = kEndContentsBossMap;
  }
  if (map >= 0) {
    m_mapInit.mapId = map;
    m_mapInit.warpPoint = -1;
  }
  m_stageInit.world = FieldMap::GetMapIdToWorldId(m_mapInit.mapId);
}

// The stage level: render root, shadows, floor tables, key, effects and the field's tasks.
void FieldMain::BuildStage() {
  m_battleDlvr.Reset();
  m_renderRoot = Tovix2dEx::createNode<GfxRenderRoot>();
  mpGfxRoot = m_renderRoot.get();
  m_shadowCamera = std::make_unique<ShadowCamera>(Vop::Mobile::Vector3{0.0f, 50.0f, 0.0f}, Vop::Mobile::Vector3{0.0f, 0.0f, 0.0f},
                                                  Vop::Mobile::Vector3{0.0f, 0.0f, 1.0f}, -1000.0f, 1000.0f, 200.0f);
  m_shadowCamera->GetDefaultUpdater().m_distance = 500.0f;
  if (ShadowMapManager* shadows = StaticInstance::mShadowMapManager.get()) {
    setUpViewEffect("shadow map", [this, shadows] { shadows->Initialize(mDemoFlag != 0); });
    shadows->SetShadowCamera(m_shadowCamera.get());
    m_renderRoot->SetShadowMapManager(shadows);
  }
  m_floatingWindow = std::make_unique<FloatingWindow>();
  m_floorData = std::make_unique<FieldFloorData>();
  FieldFloorData::ReadCommonMapInfo();
  FieldFloorData::ReadMeshParam();
  const bool keptKey = m_keepKey != 0;
  if (!keptKey) {
    const KEY_INFO* key = m_stageInit.keyUid > 0 ? SynGame_GetKeyInfo(static_cast<unsigned>(m_stageInit.keyUid)) : nullptr;
    mpFieldKey = key != nullptr ? std::make_unique<FieldKey>(*key, m_stageInit.customKeyFreeMode != 0) : nullptr;
    if (mpFieldKey && !mpFieldKey->IsUse()) mpFieldKey.reset();
    if (key != nullptr) FieldFrameTrace::Step("key init");
    if (mpFieldKey && mpFieldKey->IsEndContentsKey()) EnterEndContentsProgress();
  } else if (mpFieldKey && mpFieldKey->IsEndContentsKey() && mpFieldKey->GetPlayStatus().IsMiddleBoss()) {
    SynGame_SetEvtNumFlg(Corvane::EndContents::kProgressFlag, static_cast<unsigned char>(mpFieldKey->GetPlayStatus().GetStageCount() + 2));
  }
  m_goalIndex = 0;
  m_chooseGoal = 1;
  if (mpFieldKey) {
    if (mpFieldKey->IsEndContentsKey()) UpdateEndContentsStage();
    mpFieldKey->CheckPrint();
    if (m_mapInit.mapId < 0) {
      m_mapInit.mapId = mpFieldKey->GetUseMapId();
      m_stageInit.world = FieldMap::GetMapIdToWorldId(m_mapInit.mapId);
    }
    if (mpFieldKey->IsEndContentsKey()) ChooseEndContentsArrival();
    if (!keptKey && mpFieldKey->IsCustomKey()) SynGame_UseCustomKey(mpFieldKey->GetUseKeyInfo()->uid);
  }
  SynGame_SetEvtBitFlg(kFlagQuestKeyWorld, mpFieldKey && !mpFieldKey->IsScenarioKey() ? 1 : 0);
  FieldParam param;
  param.Load();
  m_effectManager = std::make_unique<FieldEffectManager>();
  m_effectManager->Init(param);
  m_cameraEffects = std::make_unique<FieldCameraEffects>(m_effectManager.get(), mpGfxRoot, [this] {
    Vop::Mobile::CameraStereo* stereo = mpCamera ? mpCamera->GetCameraStereo() : nullptr;
    return stereo != nullptr ? stereo->GetCamera() : nullptr;
  });
  FieldTaskManager& tasks = *m_taskManager;
  m_taskSlot[TASK_RES_MAN] = tasks.Add(std::make_unique<FieldResManager>(StaticInstance::mResourceMgr.get()));
  m_taskSlot[TASK_OBJ_MAN] = tasks.Add(std::make_unique<FieldObjectManager>());
  m_npcData = std::make_unique<FieldNpcData>();
  m_npcData->ReadNpcParamFile();
  FieldNpc::SetLinks({m_npcData.get(), GetResMan()});
  GetObjMan()->SetRunningQuery([this]() { return m_stopMode != eSTOP_ALL && m_naviPause == -1; });
  GetObjMan()->SetNpcSePlayer([](const FieldNpc::SeRequest& se) { playNpcSe(se.id, se.volume, se.pan); });
  GetObjMan()->SetMapHitQuery([this]() -> FieldMapHit* {
    FieldMap* map = mapTask(*this);
    return map != nullptr ? map->GetMapHit() : nullptr;
  });
  // The objects' models are copies from the resource slots, drawn under the stage's root.
  GetObjMan()->SetResManager(GetResMan());
  GetObjMan()->SetRenderRoot(m_renderRoot.get());
  GetObjMan()->SetBoneEffectHook([this](int effect, Vop::Mobile::ModelBasic& model, int bone) {
    if (!m_effectManager) return;
    Vop::Mobile::CameraStereo* stereo = mpCamera ? mpCamera->GetCameraStereo() : nullptr;
    const int handle =
        m_effectManager->setBoneEffectFromAttach(effect, &model, bone, stereo != nullptr ? stereo->GetCamera() : nullptr);
    if (m_effectManager->isValidHandle(handle)) m_effectManager->setEffectLoop(handle, false);
  });
  GetObjMan()->SetCustomModelMaker(MakeFieldCustomModelMaker());
  GetObjMan()->SetCameraSource([this]() -> const Vop::Mobile::Base::CameraBase* {
    Vop::Mobile::CameraStereo* stereo = mpCamera ? mpCamera->GetCameraStereo() : nullptr;
    return stereo != nullptr ? stereo->GetCamera() : nullptr;
  });
  // The objects' view tests are the field camera's frustum (asked each time: the camera drops its
  // frustum between floors, and then sees everything); talkers use the talk camera's offsets.
  {
    FieldObjectManager::CameraView view;
    view.visibleSphere = [this](const Vop::Mobile::Vector3& centre, float radius) {
      return mpCamera == nullptr || mpCamera->IsVisibleSphere(centre, radius);
    };
    view.visible = [this](const FieldObject& object) {
      return mpCamera == nullptr || mpCamera->IsVisible(object.getModel());
    };
    view.visibleModel = [this](const Vop::Mobile::ModelBasic& model) {
      return mpCamera == nullptr || mpCamera->IsVisible(&model);
    };
    view.talkOfsTarget = *FieldCamera::GetOfsTarget(FieldNpc::kTalkCameraType);
    view.talkOfsEye = *FieldCamera::GetOfsEye(FieldNpc::kTalkCameraType);
    GetObjMan()->SetCameraView(std::move(view));
  }
  // Surfaces take the shadows of the stage's shadow map.
  GetObjMan()->SetShadowReceiverHook([this](FieldObject& object, bool add) {
    ShadowMapManager* shadows = m_renderRoot ? m_renderRoot->GetShadowMapManager() : nullptr;
    Vop::Mobile::ModelBasic* model = object.getModel();
    if (shadows == nullptr || model == nullptr) return false;
    if (add)
      shadows->AddShadowReceiver(*model);
    else
      shadows->RemoveShadowReceiver(*model);
    return true;
  });
  // Each drawn model gets the area's first fog (none in an area without fogs) and the field camera.
  GetObjMan()->SetModelEnvHook([this](Vop::Mobile::ModelBasic& model) {
    Vop::Mobile::CameraStereo* stereo = mpCamera ? mpCamera->GetCameraStereo() : nullptr;
    model.attachEnv(GetEnvFog(), stereo != nullptr ? stereo->GetCamera() : nullptr);
  });
  GetObjMan()->SetAutoRunStop([this](bool refresh) {
    Corvane::Field::Menu::Top::Main* top = getFieldTop();
    if (top != nullptr && top->isAutoRun()) top->setAutoRun(false, refresh);
  });
  m_taskSlot[TASK_MAP] = tasks.Add(std::make_unique<FieldMap>());
  m_taskSlot[TASK_SCHEME_MAN] = tasks.Add(std::make_unique<FieldSchemeManager>(MakeSchemeLinks()));
  {
    FieldExtraGenerator::Links extra;
    extra.res = GetResMan();
    extra.posData = [this]() -> const FieldObjectPosData* {
      const FieldMap* map = mapTask(*this);
      return map != nullptr ? map->GetPosData() : nullptr;
    };
    extra.mapKey = [] { return FieldMap::GetMapKey(FieldMap::GetCurrentMapId()); };
    extra.customKey = [this] { return mpFieldKey && mpFieldKey->IsCustomOrEndContentsKey(); };
    extra.startPoint = [this] { return m_mapInit.startPoint; };
    extra.startKind = [this] { return m_mapInit.posKind; };
    extra.areaOf = [this](float x, float z) {
      const FieldFloorData* floor = GetFloorData();
      return floor != nullptr ? floor->PosToIndex(x, z) : -1;
    };
    // The player stays the controller's between stages; the generator brings it into each one.
    extra.objects = GetObjMan();
    extra.player = mpPlayer.get();
    extra.playerStartFlags = [this] {
      mpPlayer->mStealth = m_mapInit.stealth;
      mpPlayer->mSwimming = m_mapInit.swimming;
    };
    m_taskSlot[TASK_EXTRA_GEN] = tasks.Add(std::make_unique<FieldExtraGenerator>(std::move(extra)));
  }
  m_taskSlot[TASK_CAMERA] = tasks.Add(std::make_unique<CameraSlot>(*this));
  if (m_topMenuOpen) {
    FieldNaviMap::Links navi;
    navi.floor = m_floorData.get();
    navi.mapIndex = [this] { return m_mapInit.mapId; };
    navi.player = [this](Vop::Mobile::Vector3* pos, float* heading) {
      if (!mpPlayer) return false;
      *pos = playerPos(mpPlayer.get());
      *heading = mpPlayer->GetDir();
      return true;
    };
    navi.keyWorld = [this] { return mpFieldKey && mpFieldKey->IsCustomOrEndContentsKey(); };
    navi.areaDataId = [this] {
      const FieldCustomKeyCalculator* calc = mpFieldKey ? mpFieldKey->GetCustomKeyCalculator_WithEndContents() : nullptr;
      return calc != nullptr ? calc->GetUseAreaDataId() : 0;
    };
    navi.sceneChanged = [this] {
      if (Corvane::Field::Menu::Top::Main* top = getFieldTop()) top->requestResetMapScene();
    };
    navi.teraMap = [](const char* mapKey) { return FieldTeraManager::IsTeraNaviMap(mapKey); };
    navi.teraNaviPos = [this] { return GetTeraMan() != nullptr ? GetTeraMan()->GetNaviPos() : Vop::Mobile::Vector3(); };
    navi.teraAppearPoint = [this] { return GetTeraMan() != nullptr ? GetTeraMan()->GetTeraAppearPoint() : 0; };
    navi.markers = [this](const FieldNaviMap& map, std::vector<FieldNaviMap::Marker>* out) { naviMarkers(map, out); };
    navi.sePlay = [](uint32_t id) {
      if (::SoundPlayer* player = ::Main::SoundPlayer()) player->sePlay(id);
    };
    m_taskSlot[TASK_NAVI_MAP] = tasks.Add(std::make_unique<FieldNaviMap>(std::move(navi)));
  } else {
    m_taskSlot[TASK_NAVI_MAP] = -1;
  }
  m_taskSlot[TASK_ITEM_GEN] = tasks.Add(std::make_unique<FieldItemGenerator>());
  m_taskSlot[TASK_ITEM_MAN] = tasks.Add(std::make_unique<FieldItemManager>());
  {
    FieldGimmickGenerator::Links g;
    g.objects = GetObjMan();
    g.res = GetResMan();
    g.mapHit = [this]() { return GetMapHit(); };
    g.place = [this]() -> FieldPlace* {
      const FieldMap* map = mapTask(*this);
      return map != nullptr ? map->GetPlace() : nullptr;
    };
    g.floor = [this]() { return GetFloorData(); };
    g.mapKey = [] { return FieldMap::GetMapKey(FieldMap::GetCurrentMapId()); };
    g.customKey = [this] { return mpFieldKey && mpFieldKey->IsCustomOrEndContentsKey(); };
    g.scriptRunning = [] { return script() != nullptr && script()->IsRunning(); };
    g.clock = [this]() {
      const FieldMap* map = mapTask(*this);
      return map != nullptr && map->GetEnvironment() != nullptr ? map->GetEnvironment()->GetTime() : 0.0f;
    };
    g.weather = [this]() {
      const FieldMap* map = mapTask(*this);
      const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
      return env != nullptr ? env->GetWeatherState(env->GetWeatherEnabled(), 0) : 0;
    };
    g.stop = [this](int mode) { Stop(mode); };
    g.stopWait = [this] { return IsStopWait(); };
    g.inputState = [this](int state) {
      if (mpInput) mpInput->SetInputState(state);
    };
    g.getPlayerState = [this] { return mpPlayer ? mpPlayer->GetState() : 0; };
    g.openMessage = [this](int group, int section, int number) {
      if (mpMessageWindow) {
        mpMessageWindow->ForceOpenMsgWindow(GetMessageStartPoint(static_cast<unsigned char>(group),
                                                                 static_cast<unsigned char>(section),
                                                                 static_cast<unsigned short>(number)));
      }
    };
    g.messageKey = [this] { return !mpMessageWindow || mpMessageWindow->KeyInputWait() != 0; };
    g.messageClosed = [this] { return !mpMessageWindow || mpMessageWindow->CloseWindowWait() != 0; };
    g.closeMessage = [this] {
      if (mpMessageWindow) mpMessageWindow->ForceClose();
    };
    g.closeItemBoxes = [this] {
      if (FieldItemGenerator* items = GetItemGen()) items->ForceCloseItemOpen();
    };
    g.searchInput = [this](const FieldGimmick& gimmick, bool wide) {
      return mpInput && mpInput->IsSearchInputFromFieldObject(wide, &gimmick);
    };
    g.playerRunSpeed = [this] { return mpPlayer ? mpPlayer->getMoveSpeed() * mpPlayer->getSpeedRate() : 0.0f; };
    g.finMode = [] { return BtlDlvr_GetFinMode(); };
    g.setFinMode = [](int mode) { BtlDlvr_SetFinMode(mode); };
    g.actionTarget = [this]() -> FieldObject* { return mpPlayer ? mpPlayer->getActionTarget() : nullptr; };
    g.playerState = [this](int state) {
      if (mpPlayer) mpPlayer->mState = state;
    };
    g.resetPlayerAction = [this] {
      if (mpPlayer) mpPlayer->ResetPlayerAction();
    };
    g.cleanupWaterMove = [this] {
      if (mpPlayer) mpPlayer->CleanupWaterMove();
    };
    g.playSe = [](uint32_t id) {
      if (SoundPlayer* sound = Main::SoundPlayer()) sound->sePlay(id);
    };
    g.cameraMode = [this](int mode) {
      if (mpCamera) mpCamera->SetCameraMode(mode);
    };
    g.recoverParty = [] { PlayerUtil::RecoverAll(); };
    g.createItem = [this](const FieldGimmickGenerator::Links::ItemData& d, const Vop::Mobile::Vector3& at) -> FieldObject* {
      FieldItemGenerator* items = GetItemGen();
      if (items == nullptr) return nullptr;
      FieldItemGenerator::ITEM_DATA data;
      data.symbol = d.symbol;
      data.itemId = d.id;
      data.value = d.value;
      data.grade = d.grade;
      data.mapId = d.map;
      data.section = d.section;
      data.pointIndex = d.point;
      data.createType = d.createType;
      data.deleteWithObject = static_cast<uint8_t>(d.deleteFlag);
      data.mission = static_cast<uint8_t>(d.mission);
      return items->CreateItem(data, 0, at, 0.0f, true);
    };
    g.openItem = [](FieldObject* item) {
      if (item != nullptr && item->getType() == FieldObject::OBJECT_TYPE_ITEM) static_cast<FieldItem*>(item)->Open();
    };
    // The item's own flight keeps its frame count and arc.
    g.flyItem = [](FieldObject* item, const Vop::Mobile::Vector3& from, const Vop::Mobile::Vector3& to, int, float) {
      if (item != nullptr && item->getType() == FieldObject::OBJECT_TYPE_ITEM) static_cast<FieldItem*>(item)->SetFlight(from, to);
    };
    g.playerEffect = [this](int effect) {
      if (mpPlayer && mpPlayer->GetLinks().modelEffect) mpPlayer->GetLinks().modelEffect(effect, 0, false);
    };
    m_taskSlot[TASK_GIMMICK_GEN] = tasks.Add(std::make_unique<FieldGimmickGenerator>(std::move(g)));
    if (FieldGimmickGenerator* gen = GetGimmickGen()) ConnectGimmickField(*gen);
    if (FieldExtraGenerator* extra = GetExtraGen()) extra->links().gimmicks = GetGimmickGen();
  }
  m_taskSlot[TASK_MASTER_GEN] = tasks.Add(std::make_unique<FieldForeignMasterGenerator>());
  m_taskSlot[TASK_TERA_MAN] = tasks.Add(MakeTeraManager());
  m_taskSlot[TASK_MONSTER_GEN] = tasks.Add(std::make_unique<FieldMonsterGenerator>());
  m_taskSlot[TASK_TROPHY_WINDOW] = tasks.Add(std::make_unique<FieldTrophyWindow>(MakeTrophyLinks()));
  m_taskSlot[TASK_METEOR_STREAM] = tasks.Add(std::make_unique<FieldMeteorStream>(MakeFieldMeteorLinks(*this)));
  m_taskSlot[TASK_KEY_PROCESS] = tasks.Add(std::make_unique<FieldKeyProcess>(this));
  m_monsterHitParam = std::make_unique<FieldMonsterHitParam>();
  m_monsterHitParam->Init(&param);
  connectMonsters(*this, m_monsterHitParam.get(), m_effectManager.get(), &mpCamera);
  if (FieldMonsterGenerator* gen = GetMonsterGen()) {
    FieldMonsterGenerator::Field f;
    f.objects = GetObjMan();
    f.res = GetResMan();
    f.posData = [this]() -> const FieldObjectPosData* {
      const FieldMap* map = mapTask(*this);
      return map != nullptr ? map->GetPosData() : nullptr;
    };
    f.floor = [this]() -> const FieldFloorData* { return GetFloorData(); };
    f.mapKey = [this] { return FieldMap::GetMapKey(GetMapInit().mapId); };
    f.paused = [this] { return m_stopMode == eSTOP_ALL || m_naviPause == 0 || IsStopWait(); };
    f.playerPos = [this] { return mpPlayer ? mpPlayer->getPos() : Vop::Mobile::Vector3(); };
    f.teraHit = [this](const Vop::Mobile::Vector3& p) { return GetTeraMan() != nullptr && GetTeraMan()->IsHitTeraMonster(p, true); };
    f.playerArea = [this] { return mpPlayer ? mpPlayer->GetStandAreaId() : 0; };
    f.startArea = [this] { return mpPlayer ? mpPlayer->CalcStandAreaId() : 0; };
    auto env = [this]() -> const FieldEnvironment* {
      const FieldMap* map = mapTask(*this);
      return map != nullptr ? map->GetEnvironment() : nullptr;
    };
    f.schedulePoint = [env] { return env() != nullptr ? env()->GetScheduleTime_Point() : 1; };
    f.weatherState = [env] { return env() != nullptr ? env()->GetWeatherState(env()->GetWeatherEnabled(), 1) : 0; };
    f.encountFlag = [](int flag) { return SynGame_GetFldMnsEncountFlg(flag) != 0; };
    f.eventFlag = [](int flag) { return SynGame_GetEvtBitFlg(flag) != 0; };
    f.setEventFlag = [](int flag, bool on) { SynGame_SetEvtBitFlg(flag, on ? 1 : 0); };
    f.placeListChoice = [this] {
      FieldMonsterGenerator::PlaceListChoice c;
      const FieldMap* map = mapTask(*this);
      c.mapType = map != nullptr ? map->GetMapTypeValue() : 0;
      c.keyInUse = mpFieldKey && mpFieldKey->IsUse();
      if (!c.keyInUse) return c;
      using C = FieldMonsterGenerator::PlaceListChoice;
      c.keyType = mpFieldKey->IsScenarioKey()               ? C::KEY_SCENARIO
                  : mpFieldKey->IsSpecialKey()              ? C::KEY_SPECIAL
                  : mpFieldKey->IsNetworkKey()              ? C::KEY_NETWORK
                  : mpFieldKey->IsCustomOrEndContentsKey() ? C::KEY_CUSTOM
                                                            : C::KEY_OTHER;
      if (const FieldSpecialKeyCalculator* special = mpFieldKey->GetSpecialKeyCalculator()) c.specialKeyId = special->GetSpecialKeyID();
      return c;
    };
    f.setEncountFlag = [](int flag, bool on) { SynGame_SetFldMnsEncountFlg(flag, on); };
    f.itemFlag = [](int flag) { return SynGame_GetFldItemFlg(flag) != 0; };
    f.addNullData = [this](const FieldObjectPosData::OBJECT_POS_DATA& d) {
      FieldMap* map = mapTask(*this);
      FieldObjectPosData* pd = map != nullptr ? map->GetPosData() : nullptr;
      return pd != nullptr ? pd->AddNullData(d) : -1;
    };
    f.customCalc = [this]() -> const FieldCustomKeyCalculator* {
      return mpFieldKey ? mpFieldKey->GetCustomKeyCalculator_WithEndContents() : nullptr;
    };
    f.networkCalc = [this]() -> const FieldNetworkKeyCalculator* {
      return mpFieldKey ? mpFieldKey->GetNetworkKeyCalculator() : nullptr;
    };
    f.specialCalc = [this]() -> const FieldSpecialKeyCalculator* {
      return mpFieldKey ? mpFieldKey->GetSpecialKeyCalculator() : nullptr;
    };
    f.setBossPos = [this](const Vop::Mobile::Vector3* pos) {
      if (auto* navi = dynamic_cast<FieldNaviMap*>(GetNaviMap())) navi->SetBossPos(pos);
    };
    f.goalDivisor = [this] { return m_goalIndex; };
    f.endContentsStage = [this](int* count, int* total) {
      if (!mpFieldKey || !mpFieldKey->IsEndContentsKey()) return false;
      *count = mpFieldKey->GetPlayStatus().GetStageCount();
      *total = mpFieldKey->GetPlayStatus().GetStageMax();
      return true;
    };
    gen->SetField(std::move(f));
    FieldMonsterEncounter::Services es;
    es.closeMessage = [this] {
      if (mpMessageWindow) mpMessageWindow->ForceClose();
    };
    es.questPerformed = [this](int mission) { return IsQuestPerformed(mission); };
    es.key = [this]() -> const FieldKey* { return mpFieldKey.get(); };
    es.customCalc = gen->GetField().customCalc;
    es.networkCalc = gen->GetField().networkCalc;
    es.battleDlvr = [this] { return &m_battleDlvr; };
    es.setParty = [this](FieldMonsterEncounter::PartyKind kind, const BTLDAT_PARTY& party) {
      const BTLDAT_PARTY standby{{-1, -1, -1, -1}};
      switch (kind) {
        case FieldMonsterEncounter::PARTY_NORMAL: m_battleDlvr.SetNormalEncount(party, standby); break;
        case FieldMonsterEncounter::PARTY_MEET_AGAIN: m_battleDlvr.SetMeetAgainEncount(party); break;
        case FieldMonsterEncounter::PARTY_NETWORK_KEY: m_battleDlvr.SetNetworkKeyEncount(party); break;
        case FieldMonsterEncounter::PARTY_CUSTOM_KEY: m_battleDlvr.SetCustomKeyEncount(party, standby); break;
      }
    };
    es.eraseGroup = [this](FieldMonsterGroup* g) { m_battleDlvr.AddEraseMnsGroup(g); };
    FieldMonsterEncounter::SetServices(std::move(es));
    FieldMonsterScheduler::Source src;
    src.posData = gen->GetField().posData;
    src.timePoint = gen->GetField().schedulePoint;
    FieldMonsterScheduler::SetSource(std::move(src));
    FieldMonsterGroup::Field gf;
    gf.weatherState = gen->GetField().weatherState;
    gf.isStopWait = [this] { return IsStopWait(); };
    FieldMonsterGroup::SetField(std::move(gf));
  }
  ConnectItems();
  ConnectMasters();
  ConnectNpcs();
  ConnectMonsterLinks();
  param.Release();
  mpMessageWindow = std::make_unique<MessageWindow>();
  m_playCount = 0;
  CreateBackGround();
  tasks.LoadStage();
  tasks.InitStage();
  m_keepKey = 0;
}

void FieldMain::BuildMap() {
  FieldMap::SetCurrentMapId(m_mapInit.mapId);
  const char* key = FieldMap::GetMapKey(m_mapInit.mapId);
  if (m_effectManager && mDemoFlag == 0) m_effectManager->LoadMapEffect(key);
  if (m_floorData && key != nullptr) m_floorData->Init(key, false);
  // The open values of the record come from the map's world and floor.
  const FieldFloorData* floor = m_floorData.get();
  const int world = FieldMap::GetMapIdToWorldId(m_mapInit.mapId);
  if (m_mapInit.time[0] < 0.0f) m_mapInit.time[0] = FieldEnvironment::GetStartTime(world);
  if (m_mapInit.time[1] < 0.0f) {
    m_mapInit.time[1] = FieldEnvironment::GetStartFixedTime(floor, mpFieldKey.get(), world, m_mapInit.time[0]);
  }
  if (m_mapInit.weatherState < 0) {
    m_mapInit.weatherState = FieldEnvironment::GetStartWeatherState(floor, world);
    m_mapInit.weather[0] = FieldEnvironment::WEATHER_INTERVAL;
  }
  if (m_mapInit.nextWeather < 0) m_mapInit.nextWeather = FieldEnvironment::NextWeatherState(floor, m_mapInit.weatherState);
  // Byte 32 of the map's common information row is the option of its change points.
  if (m_mapInit.pointOption < 0 && floor != nullptr) m_mapInit.pointOption = floor->GetCommonInfo().naviMapNo;
  if (FieldMap* map = mapTask(*this)) {
    FieldMap::Links& links = map->GetLinks();
    links.resMan = GetResMan();
    links.floor = floor;
    links.key = mpFieldKey.get();
    links.layer = mpGfxRoot;
    links.shadow = m_renderRoot ? m_renderRoot->GetShadowMapManager() : nullptr;
    links.lensFlare = StaticInstance::mLensFlareManager.get();
    links.shadowCamera = m_shadowCamera.get();
    links.effects = m_cameraEffects.get();
    links.dofEnable = [](bool on) {
      if (StaticInstance::mDofManager) StaticInstance::mDofManager->SetEnable(on);
    };
    links.depthOfField = [](float start, float alpha) {
      if (DofManager* dof = StaticInstance::mDofManager.get()) {
        dof->SetStartDistance(start);
        dof->SetAlpha(alpha);
        dof->Update();
      }
    };
    links.frameInfo = [this] { return EnvironmentFrame(); };
    links.toneFrame = [this] {
      const FieldMap* map = mapTask(*this);
      const bool camera = mpCamera != nullptr;
      return map != nullptr && mpPlayer ? map->ToneFrameAt(playerPos(mpPlayer.get()), camera)
                                        : FieldColorToneManager::Frame{camera, {}, false};
    };
    links.teraLensFlare = [this](const Vop::Mobile::Vector3& eye, const Vop::Mobile::Vector3& sun) {
      const FieldTeraManager* tera = GetTeraMan();
      const FieldTeraControllerBase* controller = tera != nullptr ? tera->GetController() : nullptr;
      return controller == nullptr || controller->IsLensFlare(eye, sun);
    };
    links.demo = mDemoFlag != 0;
    links.stored.time = m_mapInit.time[0];
    links.stored.fixedTime = m_mapInit.time[1];
    links.stored.weatherTimer = m_mapInit.weather[0];
    links.stored.weatherState = m_mapInit.weatherState;
    links.stored.nextWeatherState = m_mapInit.nextWeather;
    links.playerStartPos = Vop::Mobile::Vector3(m_mapInit.pos[0], m_mapInit.pos[1], m_mapInit.pos[2]);
    links.playerStartAngle = m_mapInit.dir;
  }
  m_taskManager->LoadMap();
  m_taskManager->InitMap();
}

void FieldMain::BuildFloorAndArea() {
  if (m_mapInit.startPosType < 0) m_mapInit.startPosType = m_mapInit.posKind;
  if (m_mapInit.randSeed < 0) m_mapInit.randSeed = Vop::Random::RandInt(10000);
  Vop::Random::SetSeed(static_cast<unsigned>(m_mapInit.randSeed));
  m_taskManager->LoadFloor();
  m_taskManager->InitFloor();
  if (mpPlayer) {
    mpPlayer->setScene(GetObjMan());
    mpPlayer->InitFloor();
  }
  initializeBlur();
  initializeDof();
  if (!mpFieldKey || mpFieldKey->IsScenarioKey()) SetAreaEnteredFlg(m_mapInit.mapId);
  const FieldFloorData* floor = m_floorData.get();
  if (SynGame_GetToramanaDist() > 0.0f && (floor == nullptr || !floor->IsToramanaDisable())) m_toramanaCheck = 1;
  if (m_mapInit.stealth != 0) m_wantStealth = floor != nullptr && floor->IsStealthEnable() ? 1 : 0;
  if (m_mapInit.bgmId < 0) m_mapInit.bgmId = static_cast<int32_t>(GetBgmId());
  if (script() != nullptr && script()->GetFieldReader().GetScriptPtr() == nullptr) SetScriptRead();
  ConnectScript();
  if (script() != nullptr) script()->AreaChangeInit();
  InitBgm();
  m_taskManager->LoadArea();
  // Placed first: the camera starts from where the player stands.
  if (mpPlayer) mpPlayer->InitArea();
  m_taskManager->InitArea();
}

void FieldMain::BuildDisp() {
  updateSoundVolume();
  m_taskSlot[TASK_INPUT] = m_taskManager->Add(std::make_unique<FieldTask>());
  m_taskManager->InitDisp();
  AddRenderTree();
  if (StaticInstance::mShadowMapManager) StaticInstance::mShadowMapManager->SetShadowCamera(m_shadowCamera.get());
  initializeBlur();
  initializeDof();
  FieldKeyProcess* process = GetKeyProcess();
  if (!m_subState && mDemoFlag == 0 && (process == nullptr || !process->CheckQuestFinished())) {
    FadeIn(true);
    SetSub(kSubFadeInWait, [this] { return SubFadeInWait(); });
  }
  if (FieldMap::GetMapCategoryId() == kNgNameCategory) {
    SynGame_SetEvtBitFlg(kFlagNgName, SynGame_CheckPlayerNameNgWord() == kPlayerNameNgWordFound ? 1 : 0);
  }
}

void FieldMain::AddRenderTree() {
  if (m_renderRoot && StaticInstance::mSceneRenderTree) StaticInstance::mSceneRenderTree->add3DRoot(m_renderRoot.get());
}

void FieldMain::RemoveRenderTree() {
  Corvane::System::SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get();
  // Only the field's own root: a battle may hold the 3D layer by now.
  if (m_renderRoot && tree != nullptr && tree->getChildByTag(Corvane::System::SceneRenderTree::eLAYER_3D) == m_renderRoot.get()) {
    tree->remove3DRoot();
  }
}

void FieldMain::ReleaseDisp() {
  if (StaticInstance::mShadowMapManager) StaticInstance::mShadowMapManager->SetShadowCamera(nullptr);
  RemoveRenderTree();
  m_taskManager->ExitDisp();
  m_taskSlot[TASK_INPUT] = -1;
}

void FieldMain::ReleaseFloorAndArea() {
  ReleaseHold();
  if (m_effectManager) m_effectManager->releaseEffectMapChange();
  m_taskManager->ExitArea();
  if (mpPlayer) mpPlayer->ExitArea();
  if (script() != nullptr) script()->AreaChangeRelease();
  m_taskManager->ExitFloor();
  if (mpPlayer) {
    mpPlayer->ExitFloor();
    mpPlayer->setScene(nullptr);
  }
  SynGame_ClearFldStatusAllParty();
  SynGame_ClearFldStatusAllStandby();
}

void FieldMain::ReleaseMap() {
  if (mpFieldKey && !mpFieldKey->IsScenarioKey()) {
    EnterHold();
    m_fadeInStopMode = eSTOP_NONE;
  }
  m_taskManager->ExitMap();
  m_mapInit.Reset();
  if (m_floorData) m_floorData->Exit();
  if (m_effectManager) m_effectManager->ReleaseMapEffect();
}

void FieldMain::ReleaseStage() {
  // The monsters go with the object manager, after the item generator they would reach.
  FieldMonster::SetLinks({});
  FieldMonster::SetServices({});
  FieldMonsterEncounter::SetServices({});
  FieldMonsterScheduler::SetSource({});
  FieldMonsterGroup::SetField({});
  FieldItem::SetServices({});
  FieldForeignMaster::SetServices({});
  FieldNpc::SetServices({});
  m_taskManager->ExitStage();
  for (int32_t& slot : m_taskSlot) slot = -1;
  FieldNpc::SetLinks({});
  m_npcData.reset();
  DeleteBackGround();
  if (m_monsterHitParam) {
    m_monsterHitParam->Exit();
    m_monsterHitParam.reset();
  }
  // Only a built stage owns the older menus; a release before any build leaves them alone.
  if (m_initLevel >= 1 && StaticInstance::mMenuManager) {
    StaticInstance::mMenuManager->ReleaseUpper();
    StaticInstance::mMenuManager->ReleaseLower();
  }
  m_planeU.reset();
  m_planeL.reset();
  if (m_effectManager) {
    m_effectManager->Exit();
    m_effectManager.reset();
    Corvane::deleteParticleCache();
  }
  if (SynGame_GetEvtBitFlg(kFlagEndContentsClear) != 0 || (mpFieldKey && mpFieldKey->GetPlayStatus().IsLastStage())) {
    m_keepKey = 0;
  }
  if (m_keepKey == 0) mpFieldKey.reset();
  if (m_floorData) {
    m_floorData->Exit();
    FieldFloorData::ReleaseMeshParam();
    FieldFloorData::ReleaseCommonMapInfo();
    m_floorData.reset();
  }
  mpMessageWindow.reset();
  m_floatingWindow.reset();
  m_msgHold = 0;
  if (StaticInstance::mBlurManager) StaticInstance::mBlurManager->Finalize();
  if (StaticInstance::mDofManager) StaticInstance::mDofManager->Finalize();
  if (m_renderRoot) {
    if (ShadowMapManager* shadows = StaticInstance::mShadowMapManager.get()) {
      shadows->SetShadowCamera(nullptr);
      shadows->Finalize();
    }
    m_renderRoot->SetDofManager(nullptr);
    m_renderRoot->SetShadowMapManager(nullptr);
    if (mpGfxRoot == m_renderRoot.get()) mpGfxRoot = nullptr;
    m_renderRoot = nullptr;
  }
  m_shadowCamera.reset();
  m_stageInit.Reset();
}

void FieldMain::OpenMsgWindow(const uint8_t* text) {
  if (!mpMessageWindow) return;
  mpMessageWindow->RequestOpenWindow(0, true);
  mpMessageWindow->SetMessage(text);
  EnterHold();
  m_msgHold = 1;
}

bool FieldMain::ForceOpenMsgWindow(const uint8_t* text) {
  if (!mpMessageWindow) return false;
  mpMessageWindow->ForceClose();
  OpenMsgWindow(text);
  return true;
}

bool FieldMain::OpenNonActiveMsgWindow(const uint8_t* text) {
  if (!mpMessageWindow || mpMessageWindow->IsOpen()) return false;
  OpenMsgWindow(text);
  return true;
}

int32_t FieldMain::ExitScene() {
  m_progressInputter.reset();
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
  if (tera != nullptr && !tera->ReturnScene(m_nextScene)) {
    m_returnWait = 1;
    return false;
  }
  m_returnWait = 0;
  mState = kStateBuild;
  return true;
}

void FieldMain::ReturnSceneSteps() {
  switch (m_nextScene) {
    case 4: case 17:
      if (m_bgmRestore != 0) {
        BgmPlay(m_bgmRestore);
        m_bgmRestore = 0;
      } else if (FieldSound* sound = Sound()) {
        sound->BgmPause(false, 16);
      }
      [[fallthrough]];
    case 12: case 14: case 18: case 21: case 23:
      mNextMapInit = m_mapInit;
      Restore_FieldState(nullptr, &mNextMapInit);
      mNextMapInit.posKind = FieldInit::ePLAYER_POS_STORED;
      if (m_nextScene == 4 || m_nextScene == 17) {
        mNextStageInit = m_stageInit;
        Restore_FieldState(&mNextStageInit, nullptr);
      }
      break;
    case 0:
      if (m_battleDlvr.IsSetupBattle()) ReturnBattle();
      break;
    default:
      break;
  }
}

namespace {

bool validStoredMap(int32_t mapId) { return mapId >= 0 && mapId < FieldMap::GetMapKeyNum(); }

}  // namespace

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
  m_stored.cameraAngle = mpCamera ? Vop::AdjustAngle(mpCamera->GetAngle() - dir) : 0.0f;
  m_stored.decayLevel = SynGame_GetDizavDecayLevel();
  m_stored.rangeBgm = m_rangeBgm;
  m_stored.stealth = m_wantStealth;
  m_stored.seed = m_mapInit.randSeed;
}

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

void FieldMain::Export(FLD_INFO* info, bool force) {
  if (info == nullptr) return;
  if (!force && (FieldMap::GetMapCategoryId() == kNgNameCategory || (mpFieldKey && mpFieldKey->IsEndContentsKey()) ||
                 inScene<SceneVirtualBattle>())) {
    return;
  }
  info->worldId = static_cast<int16_t>(m_stageInit.world);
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
  info->bgmId = static_cast<uint32_t>(m_mapInit.bgmId);
  info->rangeBgmId = static_cast<uint32_t>(m_rangeBgm);
  info->keyUid = mpFieldKey && mpFieldKey->IsUse() ? mpFieldKey->GetUseKeyInfo()->uid : static_cast<uint32_t>(-1);
}

void FieldMain::Import(const FLD_INFO* info) {
  if (info == nullptr || !ImportChecked(*info)) return;
  mNextStageInit.world = info->worldId;
  mNextStageInit.keyUid = static_cast<int32_t>(info->keyUid);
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

namespace {

constexpr uint32_t kFadeBlack = 0x000000FFu;

}  // namespace

bool FieldMain::SubFadeOutWait(bool fadeOut) {
  if (m_subStep == 0) {
    if (fadeOut) FadeOut(kFadeBlack, true);
    StartBgmFade();
    EnterHold();
    m_subStep = 1;
    return false;
  }
  if (!IsFadeEnd(true, true) || IsBgmFadeRunning()) return false;
  if (SynGame_GetEvtBitFlg(kFlagEndContentsFinish) != 0) {
    SynGame_SetEvtBitFlg(kFlagEndContentsFinish, 0);
    if (mpFieldKey && mpFieldKey->IsEndContentsKey()) {
      if (script() != nullptr) script()->StartFieldScript_FinishEndContents();
      if (SynGame_GetEvtBitFlg(kFlagEndContentsClear) == 0) {
        m_keepKey = 1;
        setEndContentsKey();
      }
    }
  }
  mState = kStateExit;
  return true;
}

bool FieldMain::SubFadeOutWaitBoth() {
  if (mpPlayer) mpPlayer->ChangeAreaMoveOut();
  // A move out that holds the wait (the effect exit, holes) lets the fade end first.
  if (mpPlayer && mpPlayer->IsAreaMoveHeld() && m_subStep != 0) return false;
  if (!SubFadeOutWait(true)) return false;
  if (mpPlayer) mpPlayer->ChangeAreaMoveOutEnd();
  return true;
}

bool FieldMain::SubNoFadeOutWait() { return SubFadeOutWait(false); }

bool FieldMain::SubFadeInWait() {
  if (m_subStep == 0 && mpPlayer && mpPlayer->mAreaChangeMove != 0) {
    FieldFrameTrace::Step("player area move in");
    EnterHold();
    m_subStep = 1;
  }
  if (m_subStep == 1) {
    mpPlayer->ChangeAreaMoveIn();
    if (!IsFadeEnd(true, true) || mpPlayer->mAreaMoveCamera == 0) return false;
    FieldFrameTrace::Step("player area move in end");
    mpPlayer->ChangeAreaMoveInEnd();
  }
  Stop(m_fadeInStopMode);
  return true;
}

void FieldMain::ChangeBattle(bool stopBgm, bool allowAuto) {
  using FieldFrameTrace::Step;
  m_exitNext = MakeExit(3, 0);
  if (mpMessageWindow && mpMessageWindow->IsOpen()) mpMessageWindow->ForceClose();
  // A gold item's finishing message may have held the quest's end check.
  if (FieldKeyProcess* process = GetKeyProcess()) process->SetSuspend(false);
  if (FieldItemGenerator* items = GetItemGen()) items->ForceCloseItemOpen();
  m_wantStealth = 0;
  BgmStopPush(stopBgm);
  if (SoundPlayer* sound = Main::SoundPlayer()) sound->seStop(8);
  if (mpPlayer) mpPlayer->StopNowGesutureSe();
  Step("map lod stop");
  if (FieldMap* map = mapTask(*this)) map->StopLodMapUpdating();
  const bool autoBattle =
      allowAuto && Corvane::Battle::Auto::Enabled() && !Corvane::Battle::Auto::IsBannedAutoBattle();
  m_battleDlvr.SetupBattleDlvr(autoBattle);
  BtlDlvr_SetFineCount(m_fineCount);
  SetEncountSubFunc(m_battleDlvr.mTransitionKind);
  m_nextScene = 0;
}

void FieldMain::SetEncountSubFunc(int32_t kind) {
  switch (kind) {
    case 0:
      SetSub(kSubEncountNon, [this] { return SubEncountWaitNon(); });
      break;
    case 2:
      SetSub(kSubEncountRotate, [this] { return SubEncountWait(1); });
      break;
    case 3:
      SetSub(kSubEncountBar, [this] { return SubEncountWait(2); });
      break;
    default:
      SetSub(kSubEncountZoom, [this] { return SubEncountWait(0); });
      break;
  }
}

bool FieldMain::SubEncountWaitNon() {
  Stop(eSTOP_ALL);
  if (m_subStep == 0) {
    MonsterDetach();
    m_subStep = 1;
    return false;
  }
  EncountEffectEndProc();
  return true;
}

FieldEncountEffect::Services FieldMain::EncountEffectServices() const {
  FieldEncountEffect::Services s;
  FieldCamera* camera = mpCamera.get();
  s.camera = camera != nullptr ? camera->GetCameraBase() : nullptr;
  if (camera != nullptr) {
    s.focus = [camera] { return camera->m_target; };
    s.cameraMode = [camera] { return static_cast<int>(camera->GetCameraMode()); };
  }
  FieldPlayer* player = mpPlayer.get();
  if (player != nullptr) {
    s.playerHeight = [player] { return player->getPos().y; };
    s.jumpFrame = [player] { return player->mMotion == kPlayerJumpMotion ? player->getAnimFrame() : -1; };
  }
  s.blur = StaticInstance::mBlurManager.get();
  s.fadeMain = StaticInstance::GetGameFadeMain();
  s.fadeSub = StaticInstance::GetGameFadeSub();
  s.sePlay = [](uint32_t id) {
    if (SoundPlayer* sound = Main::SoundPlayer()) sound->sePlay(id);
  };
  s.sePlaying = [](uint32_t id) {
    const SoundPlayer* sound = Main::SoundPlayer();
    return sound != nullptr && sound->checkPlaySame(id);
  };
  s.bgmPause = [](bool pause, int frames) {
    if (SoundPlayer* sound = Main::SoundPlayer()) sound->bgmPause(pause, frames);
  };
  return s;
}

bool FieldMain::SubEncountWait(int32_t effectKind) {
  switch (m_subStep) {
    case 0:
      m_encountEffect = std::make_unique<FieldEncountEffect>(static_cast<FieldEncountEffect::EffectType>(effectKind),
                                                             EncountEffectServices());
      Stop(eSTOP_ALL);
      m_subStep = 1;
      return false;
    case 1:
      if (m_encountEffect && !m_encountEffect->Update()) return false;
      MonsterDetach();
      m_subStep = 2;
      return false;
    default:
      m_encountEffect.reset();
      EncountEffectEndProc();
      return true;
  }
}

void FieldMain::MonsterDetach() {
  FieldFrameTrace::Step("monster detach");
  FieldMonsterGenerator* gen = GetMonsterGen();
  if (gen != nullptr) gen->SetPlayerNearMonsterDelete(0);
  m_battleDlvr.EraseMonsterGroup();
  if (gen != nullptr) gen->BackUpMonsterResource();
  PreDeleteNpcResource();
  FieldFrameTrace::Step("map lod pre-release");
  if (FieldMap* map = mapTask(*this)) map->PreReleaseUnsetupedLodMap();
}

bool FieldMain::IsStopWait() const { return m_stopCount > 0 || scriptRuns(); }

namespace {

void forEachNpc(const FieldObjectManager* objects, void (FieldNpc::*step)()) {
  if (objects == nullptr) return;
  for (const std::unique_ptr<FieldNpc>& npc : objects->GetNpcList()) {
    if (npc) ((*npc).*step)();
  }
}

}  // namespace

void FieldMain::RenewNpcResource() { forEachNpc(GetObjMan(), &FieldNpc::RenewProc); }

void FieldMain::PreDeleteNpcResource() { forEachNpc(GetObjMan(), &FieldNpc::PreDeleteProc); }

void FieldMain::DeleteNpcResource() { forEachNpc(GetObjMan(), &FieldNpc::DeleteProc); }

void FieldMain::SetAreaEnteredFlg(int mapId) {
  const int flag = FieldMap::GetAreaEnteredFlg(mapId);
  if (flag >= 0) SynGame_SetEvtBitFlg(flag, 1);
}

void FieldMain::EncountEffectEndProc() {
  FieldFrameTrace::Step("encount effect end");
  if (FieldMonsterGenerator* gen = GetMonsterGen()) gen->DeleteMonsterResource();
  if (FieldMap* map = mapTask(*this)) map->ReleaseUnsetupedLodMap();
  DeleteNpcResource();
  if (m_backGround) m_backGround->DispActiveProcess();
  CloseTopMenu();
  mState = kStateExit;
}

void FieldMain::ReturnBattle() {
  using FieldFrameTrace::Step;
  Step("map restart lod");
  if (FieldMap* map = mapTask(*this)) map->RestartCheckLodMap();
  Step("navi map show");
  const int finishMode = BtlDlvr_GetFinMode();
  const bool defeat = finishMode == 2;
  bool goHome = false;
  if (defeat) {
    if (!m_battleDlvr.mSpareGold) SynGame_HalfGold();
    goHome = !m_battleDlvr.mStayAfterDefeat;
  } else if (finishMode == 1) {
    SynGame_AddBattleWinCount();
    PlaceItemsAfterBattle();
    if (EndContentsLastStage()) m_bgmAutoPlay = 0;
  }
  if (FieldTrophyWindow* trophies = GetTrophyWindow()) trophies->CheckAllTrophy();
  FieldKeyProcess* process = GetKeyProcess();
  if (process != nullptr) process->CheckBattleResult(finishMode);
  if (FieldMonsterGenerator* gen = GetMonsterGen()) gen->RestorationMonsterResource();
  RenewNpcResource();
  if (!m_battleDlvr.mNoAutoSave) m_reserveAutoSave = 1;
  const bool ended = process != nullptr && process->IsEndConditionFulfilled();
  if (ended) {
    KeyQuestExit(defeat);
  } else {
    if (!goHome) {
      // The last floor of the post-game dungeon keeps the battle's music.
      if (EndContentsLastStage()) {
        m_bgmRestore = 0;
      } else {
        BgmStopPop();
      }
    }
    if (script() != nullptr && !scriptRuns()) {
      script()->StartFieldScript_EndBattle();
      RunScriptToEnd("end of battle");
    }
  }
  if (mpPlayer && mpPlayer->CheckGestureMove()) {
    mpPlayer->ResetPlayerAction();
    mpPlayer->SetCameraDir();
  }
  if (m_fineCount > 0) --m_fineCount;
  if (goHome || ended) {
    if (mpPlayer && mpPlayer->CheckJumpMove()) {
      mpPlayer->mState = kPlayerLandState;
      mpPlayer->ChangeMotion(FieldPlayer::MOT_STAND);
    }
    m_bgmRestore = 0;
  }
  if (goHome) {
    if (SoundPlayer* sound = Main::SoundPlayer()) sound->bgmStop(0);
    SynGame_SetEvtBitFlg(kFlagDefeatHome, 1);
    Step("return to home");
    ChangeStage_ReturnToHome();
  }
  OpenTopMenu();
}

void FieldMain::BgmStopPush(bool stop) {
  if (stop) {
    m_bgmRestore = GetCurrentBgm();
    BgmStop();
  } else {
    m_bgmRestore = 0;
    BgmPause(true, 8);
  }
}

void FieldMain::BgmStopPop() {
  if (m_bgmRestore != 0) {
    BgmPlay(m_bgmRestore);
    m_bgmRestore = 0;
  } else {
    BgmPause(false, 16);
  }
}

void FieldMain::KeyQuestExit(bool defeat) {
  if (FieldKeyProcess* process = GetKeyProcess()) process->KeyQuestExit();
  SynGame_SetEvtBitFlg(defeat ? kFlagDefeatHome : kFlagQuestDone, 1);
  const bool endContents = mpFieldKey && mpFieldKey->IsEndContentsKey();
  if (!endContents) SynGame_SetEvtBitFlg(kFlagKeyQuestEnd, 1);
  Stop(eSTOP_ALL);
  if (endContents) {
    if (script() != nullptr) script()->StartFieldScript_FinishEndContents();
    if (!mpFieldKey->GetPlayStatus().IsLastStage() && SynGame_GetEvtBitFlg(kFlagEndContentsClear) == 0) {
      m_keepKey = 1;
      setEndContentsKey();
      // Floors still ahead: the music plays on into the next one.
      const FieldKeyPlayStatus& status = mpFieldKey->GetPlayStatus();
      if (status.GetStageCount() < status.GetStageMax() - 1) {
        m_bgmAutoPlay = 0;
        return;
      }
    }
  } else if (script() != nullptr) {
    script()->StartFieldScript_FinishKeyQuest();
  }
  BgmStop();
  m_bgmAutoPlay = 0;
}

bool FieldMain::EndContentsLastStage() const {
  if (!mpFieldKey || !mpFieldKey->IsEndContentsKey()) return false;
  const FieldKeyPlayStatus& status = mpFieldKey->GetPlayStatus();
  return status.GetStageCount() >= status.GetStageMax() - 1;
}

void FieldMain::setEndContentsKey() {
  int32_t uid = 0xFFFF;
  const KEY_INFO* keys = SynGame_GetAllKeyInfo();
  for (int i = 0; keys != nullptr && i < SynGame_GetKeyNum(); ++i) {
    if (keys[i].uid != 0 && keys[i].type == 5) {
      uid = static_cast<int32_t>(keys[i].uid);
      break;
    }
  }
  mNextStageInit.world = -1;
  mNextStageInit.keyUid = uid;
  mNextStageInit.customKeyFreeMode = 0;
  mNextMapInit.Reset();
  mNextMapInit.mapId = -1;
  mNextMapInit.time[0] = 7560.0f;
  mNextMapInit.time[1] = 7560.0f;
  mNextMapInit.weather[0] = 3600.0f;
  mNextMapInit.warpPoint = -1;
  mNextMapInit.posKind = FieldInit::ePLAYER_POS_KEY_WORLD;
  m_keyStart = 1;
}

void FieldMain::ReleaseAll() {
  m_exitNext = -1;
  ExitScene();
}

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
  m_nextScene = -1;
  if (m_stopMode != eSTOP_NONE) ReleaseHold();
  m_fadeInStopMode = eSTOP_NONE;
  m_stored = StoredFieldState{};
}

// The display is the bottom menu of the field's manager. A data folder without its scene (the
// field core's own tests) gets the controls without buttons.
void FieldMain::OpenTopMenu() {
  if (mMenuManager) return;
  mMenuManager = createHudMenuManager();
  if (Tovix2dEx::isFileExist(Corvane::Field::Menu::Top::Main::kSceneFile)) {
    m_fieldTop = Corvane::Field::Menu::Top::Main::create();
  } else {
    Vop::ReportDataFile(Corvane::Field::Menu::Top::Main::kSceneFile, "not found (the field display has no buttons)");
    m_fieldTop = Corvane::Field::Menu::Top::Main::createWithoutScene();
  }
  mMenuManager->push(m_fieldTop);
  m_topMenuOpen = true;
}

void FieldMain::setFieldTop(tovix2d::RefPtr<Corvane::Field::Menu::Top::Main> top) { m_fieldTop = std::move(top); }

void FieldMain::CloseTopMenu() {
  if (mMenuManager) {
    closeHudMenuManager(mMenuManager.get());
    mMenuManager = nullptr;
  }
  m_fieldTop = nullptr;
  m_topMenuOpen = false;
}

void FieldMain::SetVisibleDemoUI(bool visible) {
  if (visible == m_visibleDemoUI) return;
  if (visible) {
    closeHudMenuManager(mDemoUIMenuManager.get());
    mDemoUIMenuManager = createHudMenuManager();
  } else if (mDemoUIMenuManager) {
    mDemoUIMenuManager->removeFromParent();
  }
  m_visibleDemoUI = visible;
}

void FieldMain::PauseParts(bool pause) {
  FieldFrameTrace::Step(pause ? "pause parts" : "resume parts");
  if (FieldMap* map = mapTask(*this)) map->Pause(pause);
  if (GetObjMan() != nullptr) GetObjMan()->Pause(pause);
  if (m_effectManager) m_effectManager->pauseAllEffect(pause);
}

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

void FieldMain::EnterHold() {
  if (m_stopMode == eSTOP_HOLD) return;
  if (m_stopMode == eSTOP_ALL) PauseParts(m_naviPause == 0);
  m_stopMode = eSTOP_HOLD;
  ++m_stopCount;
}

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

void FieldMain::Pause(bool flag) {
  m_stopMode = flag ? eSTOP_ALL : eSTOP_NONE;
  PauseParts(flag || m_naviPause == 0);
}

void FieldMain::Pause_update() { PauseParts(m_stopMode == eSTOP_ALL || m_naviPause == 0); }

void FieldMain::Pause_navi(bool flag) {
  m_naviPause = flag ? 0 : -1;
  PauseParts(flag || m_stopMode == eSTOP_ALL);
}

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

namespace {

constexpr int kFadeFrames = 20;

void fadeToClear(Corvane::Common::GameFade* fade) {
  if (fade != nullptr) fade->startFromCurrent(fade->getColor() & 0xFFFFFF00u, kFadeFrames);
}

// A screen without a fade has nothing left to show.
bool ended(const Corvane::Common::GameFade* fade) { return fade == nullptr || fade->isEnd(); }

}  // namespace

void FieldMain::FadeIn(bool screens, bool) {
  if (screens) {
    fadeToClear(StaticInstance::GetGameFadeMain());
    fadeToClear(StaticInstance::GetGameFadeSub());
  }
  fadeToClear(StaticInstance::GetGameFadeMain3D());
}

void FieldMain::FadeOut(uint32_t colour, bool screens, bool) {
  if (!screens) return;
  for (Corvane::Common::GameFade* fade : {StaticInstance::GetGameFadeMain(), StaticInstance::GetGameFadeSub()}) {
    if (fade != nullptr) fade->startFromCurrent(colour, kFadeFrames);
  }
}

bool FieldMain::IsFadeEnd(bool main, bool sub) const {
  if (!main && !sub) return false;
  const bool mainEnded = ended(StaticInstance::GetGameFadeMain()) && ended(StaticInstance::GetGameFadeMain3D());
  const bool subEnded = ended(StaticInstance::GetGameFadeSub());
  if (main && sub) return mainEnded && subEnded;
  return main ? mainEnded : subEnded;
}

void FieldMain::UpdateFade() {
  if (StaticInstance::m_fade_manager) StaticInstance::m_fade_manager->update(1);
}

int32_t FieldMain::NextRandom(const float* weights, int count) {
  if (count <= 0 || weights == nullptr) {
    // The draw is kept so that the sequence after it does not depend on the table.
    Vop::Random::RandFloat();
    return 0;
  }
  float sum = 0.0f;
  for (int i = 0; i < count; ++i) sum += weights[i];
  float r = Vop::Random::RandFloat() * sum;
  for (int i = 0; i < count; ++i) {
    if (r < weights[i]) return i;
    r -= weights[i];
  }
  return 0;
}

