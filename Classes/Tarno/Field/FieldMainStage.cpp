// The stage and map levels of the field: their build and release, the links of the parts made
// with them (the monsters, the objects' sounds, the scripts), the map's script and the view effects.
#include "Tarno/Field/FieldMain.h"

#include <exception>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Battle/BtlDlvr.h"
#include "Corvane/EndContents/EndContents.h"
#include "Corvane/Field/EndContentsKeyCalculator.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/System/SharedFunctions.h"
#include "GameData/KeyRule.h"
#include "GameData/PlayerUtil.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGameNameCheck.h"
#include "GameData/SynGameParty.h"
#include "Graphics/BlurManager.h"
#include "Graphics/DofManager.h"
#include "Graphics/GfxRenderRoot.h"
#include "Graphics/ShadowCamera.h"
#include "Graphics/ShadowMapManager.h"
#include "Math/Random.h"
#include "OldMenu/MenuManager.h"
#include "Script/FloatingWindow.h"
#include "Script/MessageWindow.h"
#include "Script/MsgData.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldCameraEffects.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldCustomModelMaker.h"
#include "Tarno/Field/FieldEffectManager.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldExtraGenerator.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldForeignMaster.h"
#include "Tarno/Field/FieldForeignMasterGenerator.h"
#include "Tarno/Field/FieldFrameTrace.h"
#include "Tarno/Field/FieldGimmickGenerator.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldItemManager.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "Tarno/Field/FieldKeyProcess.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldMeteorLinks.h"
#include "Tarno/Field/FieldMeteorStream.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterEncounter.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldMonsterHitParam.h"
#include "Tarno/Field/FieldMonsterScheduler.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "Tarno/Field/FieldNetworkKeyCalculator.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldNpcData.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldParam.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/FieldSchemeManager.h"
#include "Tarno/Field/FieldSpecialKeyCalculator.h"
#include "Tarno/Field/FieldTeraManager.h"
#include "Tarno/Field/FieldTeraMonster.h"
#include "Tarno/Field/FieldTrophyWindow.h"
#include "android/log.h"

namespace {

// Event bit flag numbers. BuildStage writes kFlagQuestKeyWorld, BuildDisp writes kFlagNgName, and
// ReleaseStage reads kFlagEndContentsClear to decide whether the key in use is dropped.
constexpr int kFlagQuestKeyWorld = 1401;
constexpr int kFlagNgName = 1820;
constexpr int kFlagEndContentsClear = 1802;
// The map category in which BuildDisp repeats the check of the player's name.
constexpr int kNgNameCategory = 10;
// The key mission whose quest ends on a goal point of the map.
constexpr int kGoalMission = 7;

// May be null while no script object exists, so its callers test the result before use.
sScript* script() { return StaticInstance::mScript.get(); }
// The map is looked up at each call because many links are made before the map task is added. An
// empty slot or a task of another type gives null.
FieldMap* mapTask(const FieldMain& field) { return dynamic_cast<FieldMap*>(field.GetTask(FieldMain::TASK_MAP)); }
// Without a player the result is a default-constructed vector, so callers that must tell the two
// cases apart test the player themselves.
Vop::Mobile::Vector3 playerPos(const FieldPlayer* player) {
  return player != nullptr ? player->getPos() : Vop::Mobile::Vector3();
}
// Called between the heavier steps of initializeDof and at the start of BuildDisp. Without a sound
// player it does nothing.
void updateSoundVolume() {
  if (::SoundPlayer* sound = Main::SoundPlayer()) sound->update_volume();
}

}  // namespace

namespace {

// The camera's slot in the task list; the camera itself is the controller's member, which the
// title and the scenes reach before any stage exists.
class CameraSlot : public FieldTask {
public:
  // Keeps a reference to the controller instead of a camera pointer, so each phase asks for the
  // camera that exists at that moment.
  explicit CameraSlot(const FieldMain& field) : m_field(field) {}
  // No camera counts as success, so a field without one does not fail the floor phase of the task
  // list. InitArea follows the same rule.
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

namespace {

// An NPC's sound at its volume and pan, for the objects and the scripts alike.
void playNpcSe(uint32_t id, float volume, float pan) {
  // Both a missing player and a refused sound end up as voice -1. Volume and pan are set after
  // sePlay because they belong to the voice it returns, and an index outside 0 to kHandleCount - 1
  // must not reach those calls.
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
  // Fills the static links and services of FieldMonster. The closures keep a reference to the
  // field and the raw effects pointer, so ReleaseStage has to empty both sets before those objects
  // go. The camera comes as the address of its unique_ptr, which lets a closure see a camera that
  // was replaced or dropped after this call.
  FieldMonster::Links links;
  // These pointers are fetched now and not at use, so the object manager, the item generator and
  // the monster generator must already be in the task list when this function runs.
  links.generator = field.GetMonsterGen();
  links.objects = field.GetObjMan();
  links.items = field.GetItemGen();
  links.hitParam = hitParam;
  if (links.items != nullptr) links.items->SetObjectManager(links.objects);
  FieldMonster::SetLinks(links);
  FieldMonster::Services s;
  // ExitNextScene gives -1 when the chosen exit leads to no scene change; any other value is
  // reported as pending.
  s.sceneChangePending = [&field] { return FieldMain::ExitNextScene(field.GetNextExit()) != -1; };
  s.isStopWait = [&field] { return field.IsStopWait(); };
  s.tamedMonster = [&field] { return field.GetTamedFieldMonster(); };
  s.setTamedMonster = [&field](FieldMonster* m) { field.SetTamedFieldMonster(m); };
  s.changeBattle = [&field](bool stopBgm, bool allowAuto) { field.ChangeBattle(stopBgm, allowAuto); };
  s.mapKey = [&field] { return FieldMap::GetMapKey(field.GetMapInit().mapId); };
  s.worldId = [] { return FieldMap::GetWorldId(); };
  s.player = [&field] {
    // Starts from the defaults of PlayerState, which is what the monsters get when the object
    // manager is missing or holds no player. The player is taken from the object manager, not from
    // the controller's own pointer.
    FieldMonster::PlayerState p;
    if (const FieldObject* player = field.GetObjMan() != nullptr ? field.GetObjMan()->GetPlayer() : nullptr) {
      p.present = true;
      p.pos = player->getPos();
      p.dir = player->getRot().y;
      p.moveHit = player->getMoveHit();
      // Derived from the pointer read just before, so the flag and the pointer cannot disagree.
      p.moveHitOn = p.moveHit != nullptr;
      p.prim = player->getFloorPrimId();
      p.animFrame = static_cast<float>(player->getAnimFrame());
      // What the monsters' caution, escape and ecology read of the player's doing.
      if (const auto* hero = dynamic_cast<const FieldPlayer*>(player)) {
        // These fields exist on FieldPlayer and not on FieldObject, hence the cast above. If the
        // object is of another type the position and hit data are still filled and these keep
        // their defaults.
        p.action = hero->GetState();
        p.motion = hero->mMotion;
        p.stealth = hero->mStealth != 0;
        p.areaMove = hero->mAreaChangeMove != 0;
      }
    }
    return p;
  };
  s.boneEffect = [effects, camera](int id, Vop::Mobile::ModelBasic* model, int bone, int kind) {
    // -1 is the answer for "no effect". The later services check a handle with isValidHandle, so a
    // caller may pass back what it got here.
    if (effects == nullptr || model == nullptr) return -1;
    Vop::Mobile::CameraStereo* stereo = *camera ? (*camera)->GetCameraStereo() : nullptr;
    return effects->SetMonsterBoneEffect(id, model, bone, kind, stereo != nullptr ? stereo->GetCamera() : nullptr);
  };
  s.effectLoop = [effects](int handle, bool loop) {
    // A handle can outlive its effect, so it is checked at each use; a stale one is ignored.
    if (effects != nullptr && effects->isValidHandle(handle)) effects->setEffectLoop(handle, loop);
  };
  s.effectScale = [effects](int handle, float scale) {
    if (effects != nullptr && effects->isValidHandle(handle)) effects->setEffectScaleParticle(handle, scale);
  };
  s.effectEnded = [effects](int handle) {
    // With no manager or an invalid handle the effect counts as ended. A monster that waits for
    // the end of an effect that never started therefore goes on at once.
    return effects == nullptr || !effects->isValidHandle(handle) || effects->isEffectEnd(handle);
  };
  s.deleteEffect = [effects](int handle) {
    if (effects != nullptr && effects->isValidHandle(handle)) effects->deleteEffect(handle);
  };
  // The ground under a monster chooses the dust of its walk and the splash of its swim.
  s.groundEffectId = [&field](const FieldMapHitDefs::HIT_PRIM_ID& id) {
    // The map hit is asked for at each call, as it belongs to the map and is not there for the
    // whole life of the stage. Without it the effect id is 0.
    const FieldMapHit* hit = field.GetMapHit();
    return hit != nullptr ? hit->GetMonsterHitPrimEffectId(id) : 0;
  };
  s.swimEffectId = [&field](const FieldMapHitDefs::HIT_PRIM_ID& id) {
    const FieldMapHit* hit = field.GetMapHit();
    return hit != nullptr ? hit->GetSwimHitPrimEffectId(id) : 0;
  };
  s.sePlay = [](uint32_t se, float volume, int fade, float pan) {
    // Works like playNpcSe but hands the caller's fade on to setVolume, where the NPC version
    // passes 0.
    SoundPlayer* player = Main::SoundPlayer();
    const int voice = player != nullptr ? player->sePlay(se) : -1;
    if (voice < 0 || voice >= SoundPlayer::kHandleCount) return;
    player->setVolume(static_cast<unsigned>(voice), volume, fade);
    player->setPan(static_cast<unsigned>(voice), pan);
  };
  // The reactions' effect frames and the camera.
  s.worldEffect = [&field, effects, camera](int id, const Vop::Mobile::Vector3& at) {
    // The effect is placed under the field's render root, so without a root nothing is started. An
    // invalid handle is turned into -1, giving callers one value to test.
    if (effects == nullptr || field.GetRenderRoot() == nullptr) return -1;
    Vop::Mobile::CameraStereo* stereo = *camera ? (*camera)->GetCameraStereo() : nullptr;
    const int handle = effects->setWorldEffect(id, field.GetRenderRoot(), at.x, at.y, at.z,
                                               stereo != nullptr ? stereo->GetCamera() : nullptr);
    return effects->isValidHandle(handle) ? handle : -1;
  };
  s.effectFrame = [effects](int handle, float* frame, float* endFrame) {
    // On false neither output is written, so the caller must not read them in that case.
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
    // The key is fetched at the call, since mpFieldKey can be reset or replaced between stages.
    const FieldKey* key = field.mpFieldKey.get();
    return key != nullptr && Key::IsKeyMeetAgain(key->GetUseKeyInfo());
  };
  // The dance quest: mission 8 of a custom or end-contents key world in quest mode 0.
  s.danceQuest = [&field] {
    const FieldKey* key = field.mpFieldKey.get();
    // The null test has to come first because the two calls after it go through the key. The
    // calculator is then tested on its own, and a missing one means no dance quest.
    if (key == nullptr || !key->IsCustomOrEndContentsKey() || !field.IsQuestPerformed(8)) return false;
    const FieldCustomKeyCalculator* calc = key->GetCustomKeyCalculator_WithEndContents();
    return calc != nullptr && calc->GetQuestMode() == 0;
  };
  s.schedulePoint = [&field] {
    const FieldMap* map = dynamic_cast<const FieldMap*>(field.GetTask(FieldMain::TASK_MAP));
    const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
    // Without a map or an environment the schedule point is 1. The monster generator's
    // schedulePoint uses the same fallback, so both agree.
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
    // The three services after this one also tolerate a missing manager: no hit here, then a
    // default vector for the two positions and 0 for the range.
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
  s.teraNoseBone = [&field](Vop::Mobile::Vector3* out) {
    // Walks from the manager to the giant's model and stops at the first missing step, which
    // leaves the bone at -1. A bone index of 0 or more proves that the giant exists, so the
    // position can be read from it. The output is written just in that case, and the index is
    // returned even when no output was asked for.
    const FieldTeraManager* tera = field.GetTeraMan();
    const FieldTeraControllerBase* ctrl = tera != nullptr ? tera->GetController() : nullptr;
    const FieldTeraMonster* giant = ctrl != nullptr ? ctrl->GetMonster() : nullptr;
    const Vop::Mobile::ModelBasic* model = giant != nullptr ? giant->getModel() : nullptr;
    const int bone = model != nullptr ? model->getBonesIndex("Nose6") : -1;
    if (bone >= 0 && out != nullptr) *out = giant->GetBoneWorldPos("Nose6");
    return bone;
  };
  // From here the services belong to FieldMonster; the local set has been moved from and must not
  // be used again.
  FieldMonster::SetServices(std::move(s));
  if (field.GetObjMan() != nullptr) field.GetObjMan()->SetMonsterSePlayer([] { FieldMonster::PlayMonsterSE(); });
}

}  // namespace

// Gives the script its view of the field. BuildFloorAndArea calls it for each floor, after the
// script data is read and before AreaChangeInit, so the area's script starts with links to the
// present player, window and task objects. Each call replaces the links set before.
void FieldMain::ConnectScript() {
  if (script() == nullptr) return;
  sScript::FieldLinks links;
  // The player, the input and the message window go in as raw pointers taken now. If one of them
  // is recreated, this method has to run again before the script uses its links.
  links.player = mpPlayer.get();
  links.playerObject = mpPlayer.get();
  links.wantStealth = &m_wantStealth;
  links.input = mpInput.get();
  links.inputTaskActive = [this] { return IsInputTaskActive(); };
  links.window = mpMessageWindow.get();
  links.objects = GetObjMan();
  links.resMan = GetResMan();
  links.mapHit = [this]() { return GetMapHit(); };
  links.playNpcSe = playNpcSe;
  links.gimmicks = GetGimmickGen();
  links.items = GetItemGen();
  // The item and gimmick generators receive the object manager here too, so that anything the
  // script creates through them can be registered.
  if (links.items != nullptr) links.items->SetObjectManager(GetObjMan());
  if (links.gimmicks != nullptr) links.gimmicks->SetObjectManager(GetObjMan());
  // Both conditions must hold: with m_naviPause at 0, for instance, the field does not count as
  // running even if nothing has been stopped. The object manager's running query in BuildStage
  // uses the same test.
  links.fieldRunning = [this]() { return m_stopMode != eSTOP_ALL && m_naviPause == -1; };
  // The search effect of a button wall rides on the player's model, seen by the field camera.
  links.showPlayerEffect = [this](int effect, bool loop) {
    Vop::Mobile::ModelBasic* model = mpPlayer ? mpPlayer->getModel() : nullptr;
    Vop::Mobile::CameraStereo* stereo = mpCamera ? mpCamera->GetCameraStereo() : nullptr;
    if (!m_effectManager || model == nullptr) return -1;
    // The handle is checked before the loop setting is applied, so -1 goes back to the script when
    // the effect could not be made and no setting is written to an invalid handle.
    const int handle =
        m_effectManager->setBoneEffectFromAttach(effect, model, 0, stereo != nullptr ? stereo->GetCamera() : nullptr);
    if (!m_effectManager->isValidHandle(handle)) return -1;
    m_effectManager->setEffectLoop(handle, loop);
    return handle;
  };
  links.isEffectEnd = [this](int handle) {
    // A missing manager or a handle that is no longer valid is reported as ended, which keeps a
    // waiting script from standing still.
    return !m_effectManager || !m_effectManager->isValidHandle(handle) || m_effectManager->isEffectEnd(handle);
  };
  links.deleteEffect = [this](int handle) {
    if (m_effectManager && m_effectManager->isValidHandle(handle)) m_effectManager->deleteEffect(handle);
  };
  links.view.camera = mpCamera.get();
  // The camera above is passed as a pointer, while the map is a query, because the map task has
  // its own life within the stage.
  links.view.map = [this] { return mapTask(*this); };
  links.view.shadowCamera = m_shadowCamera.get();
  links.control = GetScriptControl();
  links.view.npcsAutoDisappear = [this] {
    // Without floor data the NPCs do not disappear on their own; otherwise the areaParts entry of
    // the floor's common information decides.
    const FieldFloorData* floor = GetFloorData();
    return floor != nullptr && floor->GetCommonInfo().areaParts;
  };
  script()->SetFieldLinks(std::move(links));
}

namespace {

// A data folder without an effect's shader: the field shows without that effect.
template <typename Step>
bool setUpViewEffect(const char* what, Step step) {
  // Just std::exception and what derives from it is caught; anything else still leaves the build.
  // The return value lets a caller clean up after a half-made effect, as initializeDof does, while
  // the shadow map setup in BuildStage ignores it.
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
  // The running block is ended only while m_demo_no is -1. With another value there the processor
  // is left running.
  if (script() != nullptr && script()->GetProcessor() != nullptr && script()->m_demo_no == -1) {
    script()->TerminateProcessor();
  }
}

}  // namespace

// Reads the script of the current map. A map id of -1 or a map without a key leaves the old script
// and its running block untouched, since both tests come before the block is ended.
void FieldMain::SetScriptRead() {
  if (script() == nullptr || m_mapInit.mapId == -1) return;
  const char* key = FieldMap::GetMapKey(m_mapInit.mapId);
  if (key == nullptr) return;
  // Must stay ahead of ReadData: once the data is replaced, a block that still runs would go on
  // reading from the old script.
  endFieldBlockBeforeRelease();
  script()->ReadData(key);
}

// Binds the blur manager to the field camera. It runs on the floor level and again in BuildDisp,
// and quietly does nothing until both the manager and the camera inside the stereo pair exist.
void FieldMain::initializeBlur() {
  if (!mpCamera || !StaticInstance::mBlurManager) return;
  Vop::Mobile::CameraStereo* stereo = mpCamera->GetCameraStereo();
  if (stereo != nullptr && stereo->GetCamera() != nullptr) StaticInstance::mBlurManager->Initialize(*stereo->GetCamera());
}

// Sets depth of field up in two parts, with the sound volume updated around the first. Like
// initializeBlur it runs on the floor level and again in BuildDisp.
void FieldMain::initializeDof() {
  if (!mpCamera || !StaticInstance::mDofManager) return;
  DofManager& dof = *StaticInstance::mDofManager;
  updateSoundVolume();
  // The first part may throw; then Finalize removes whatever it had made. The second part and the
  // link to the render root follow in both cases.
  if (!setUpViewEffect("depth of field", [&dof] { dof.Initialize_sub1(); })) dof.Finalize();
  updateSoundVolume();
  dof.Initialize_sub2();
  // The cast fails when mpGfxRoot is null or is a root of another type, and then no root is told
  // of the manager.
  if (auto* root = dynamic_cast<GfxRenderRoot*>(mpGfxRoot)) root->SetDofManager(&dof);
}

// The stage level: render root, shadows, floor tables, key, effects and the field's tasks.
void FieldMain::BuildStage() {
  // Clears the battle hand-over left from the last stage. The order of this method matters: the
  // root and shadows come first, then the floor tables and the key, then the effects, then the
  // tasks with their links, and at the end the load and init phases run over the whole task list.
  m_battleDlvr.Reset();
  m_renderRoot = Tovix2dEx::createNode<GfxRenderRoot>();
  // A plain pointer to the same root. ReleaseStage clears it before the root is dropped, and just
  // if it still points there.
  mpGfxRoot = m_renderRoot.get();
  // Owned by the controller and handed to the shadow map manager, the script and the map as a raw
  // pointer, so it has to outlive those links. ReleaseStage detaches it from the manager before
  // destroying it.
  m_shadowCamera = std::make_unique<ShadowCamera>(Vop::Mobile::Vector3{0.0f, 50.0f, 0.0f}, Vop::Mobile::Vector3{0.0f, 0.0f, 0.0f},
                                                  Vop::Mobile::Vector3{0.0f, 0.0f, 1.0f}, -1000.0f, 1000.0f, 200.0f);
  m_shadowCamera->GetDefaultUpdater().m_distance = 500.0f;
  if (ShadowMapManager* shadows = StaticInstance::mShadowMapManager.get()) {
    // A failure here is logged and the stage goes on. The manager is still given the camera and
    // joined to the root below.
    setUpViewEffect("shadow map", [this, shadows] { shadows->Initialize(mDemoFlag != 0); });
    shadows->SetShadowCamera(m_shadowCamera.get());
    m_renderRoot->SetShadowMapManager(shadows);
  }
  m_floatingWindow = std::make_unique<FloatingWindow>();
  m_floorData = std::make_unique<FieldFloorData>();
  // The common map information and the mesh parameters are static tables shared by FieldFloorData.
  // ReleaseStage frees them together with m_floorData, so each read made here is matched by one
  // release.
  FieldFloorData::ReadCommonMapInfo();
  FieldFloorData::ReadMeshParam();
  // Noted before anything else happens to the key, because the branch below and the use of a
  // custom key further down both depend on whether the key came from the last stage.
  const bool keptKey = m_keepKey != 0;
  if (!keptKey) {
    // A uid of 0 or less means no key was chosen, and an unknown uid gives the same result:
    // mpFieldKey ends up empty and the stage is built without a key.
    const KEY_INFO* key = m_stageInit.keyUid > 0 ? SynGame_GetKeyInfo(static_cast<unsigned>(m_stageInit.keyUid)) : nullptr;
    mpFieldKey = key != nullptr ? std::make_unique<FieldKey>(*key, m_stageInit.customKeyFreeMode != 0) : nullptr;
    // A key that does not report itself in use is dropped here, so later code can mostly take a
    // non-null mpFieldKey as a key that applies.
    if (mpFieldKey && !mpFieldKey->IsUse()) mpFieldKey.reset();
    if (key != nullptr) FieldFrameTrace::Step("key init");
    if (mpFieldKey && mpFieldKey->IsEndContentsKey()) EnterEndContentsProgress();
  } else if (mpFieldKey && mpFieldKey->IsEndContentsKey() && mpFieldKey->GetPlayStatus().IsMiddleBoss()) {
    // A kept key that stands at a middle boss records its progress as the stage count plus 2: at
    // count 3 the flag becomes 5. The value is stored in one byte.
    SynGame_SetEvtNumFlg(Corvane::EndContents::kProgressFlag, static_cast<unsigned char>(mpFieldKey->GetPlayStatus().GetStageCount() + 2));
  }
  m_goalIndex = 0;
  m_chooseGoal = 1;
  if (mpFieldKey) {
    // The end-contents stage is brought up to date first, because the map id and the arrival
    // chosen below are read from the key after it.
    if (mpFieldKey->IsEndContentsKey()) UpdateEndContentsStage();
    mpFieldKey->CheckPrint();
    // A negative map id means the caller left the map open. The key then supplies it, and the
    // world is derived from that map so the two match. A map id that was given is kept even when a
    // key is in use.
    if (m_mapInit.mapId < 0) {
      m_mapInit.mapId = mpFieldKey->GetUseMapId();
      m_stageInit.world = FieldMap::GetMapIdToWorldId(m_mapInit.mapId);
    }
    // Done after the map id is settled, since the map may just have come from the key.
    if (mpFieldKey->IsEndContentsKey()) ChooseEndContentsArrival();
    // A custom key is spent when it is first taken into a stage. Without the test for a kept key,
    // each further stage built on the same key would spend it again.
    if (!keptKey && mpFieldKey->IsCustomKey()) SynGame_UseCustomKey(mpFieldKey->GetUseKeyInfo()->uid);
  }
  // The flag is written on each build, so an old value cannot remain: no key gives 0, a scenario
  // key gives 0, and any other key gives 1.
  SynGame_SetEvtBitFlg(kFlagQuestKeyWorld, mpFieldKey && !mpFieldKey->IsScenarioKey() ? 1 : 0);
  // Loaded once for this build. The effect manager and the monsters' hit parameters both read it
  // in their Init, so both calls have to stay between Load and the Release near the end.
  FieldParam param;
  param.Load();
  m_effectManager = std::make_unique<FieldEffectManager>();
  m_effectManager->Init(param);
  // The camera is looked up through a closure because the effects may outlive the stereo camera
  // they would otherwise hold.
  m_cameraEffects = std::make_unique<FieldCameraEffects>(m_effectManager.get(), mpGfxRoot, [this] {
    Vop::Mobile::CameraStereo* stereo = mpCamera ? mpCamera->GetCameraStereo() : nullptr;
    return stereo != nullptr ? stereo->GetCamera() : nullptr;
  });
  FieldTaskManager& tasks = *m_taskManager;
  // The resource and object managers go in first, since the wiring below calls GetResMan and
  // GetObjMan straight away. Add returns the index that is kept in m_taskSlot.
  m_taskSlot[TASK_RES_MAN] = tasks.Add(std::make_unique<FieldResManager>(StaticInstance::mResourceMgr.get()));
  m_taskSlot[TASK_OBJ_MAN] = tasks.Add(std::make_unique<FieldObjectManager>());
  m_npcData = std::make_unique<FieldNpcData>();
  m_npcData->ReadNpcParamFile();
  // FieldNpc keeps a raw pointer to this data. ReleaseStage empties the links before it deletes
  // the data.
  FieldNpc::SetLinks({m_npcData.get(), GetResMan()});
  GetObjMan()->SetRunningQuery([this]() { return m_stopMode != eSTOP_ALL && m_naviPause == -1; });
  GetObjMan()->SetNpcSePlayer([](const FieldNpc::SeRequest& se) { playNpcSe(se.id, se.volume, se.pan); });
  // The map task is added further down, so the hit data cannot be fetched here; the query finds it
  // when an object asks.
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
    // Effects started through this hook play once. The handle is checked first, as the effect may
    // not have been made.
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
    // No camera means that everything counts as visible, so objects are not hidden just because
    // there is nothing to test against. The two tests below follow the same rule.
    view.visibleSphere = [this](const Vop::Mobile::Vector3& centre, float radius) {
      return mpCamera == nullptr || mpCamera->IsVisibleSphere(centre, radius);
    };
    view.visible = [this](const FieldObject& object) {
      return mpCamera == nullptr || mpCamera->IsVisible(object.getModel());
    };
    view.visibleModel = [this](const Vop::Mobile::ModelBasic& model) {
      return mpCamera == nullptr || mpCamera->IsVisible(&model);
    };
    // Unlike the visibility tests, the talk offsets are copied once, here, for the whole stage.
    view.talkOfsTarget = *FieldCamera::GetOfsTarget(FieldNpc::kTalkCameraType);
    view.talkOfsEye = *FieldCamera::GetOfsEye(FieldNpc::kTalkCameraType);
    GetObjMan()->SetCameraView(std::move(view));
  }
  // Surfaces take the shadows of the stage's shadow map.
  GetObjMan()->SetShadowReceiverHook([this](FieldObject& object, bool add) {
    // False tells the object manager that nothing was added or removed, either because there is no
    // shadow map or because the object has no model yet.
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
    // The top menu may be absent, and an auto run that is already off is left alone, so the menu
    // is touched just on a real change.
    Corvane::Field::Menu::Top::Main* top = getFieldTop();
    if (top != nullptr && top->isAutoRun()) top->setAutoRun(false, refresh);
  });
  m_taskSlot[TASK_MAP] = tasks.Add(std::make_unique<FieldMap>());
  m_taskSlot[TASK_SCHEME_MAN] = tasks.Add(std::make_unique<FieldSchemeManager>(MakeSchemeLinks()));
  {
    FieldExtraGenerator::Links extra;
    extra.res = GetResMan();
    // The position data belongs to the map and changes with it. The generator therefore gets a
    // query and no pointer, and has to handle null while no map is loaded.
    extra.posData = [this]() -> const FieldObjectPosData* {
      const FieldMap* map = mapTask(*this);
      return map != nullptr ? map->GetPosData() : nullptr;
    };
    // Reads the current map id, which BuildMap sets before it runs the load phase of the tasks.
    extra.mapKey = [] { return FieldMap::GetMapKey(FieldMap::GetCurrentMapId()); };
    extra.customKey = [this] { return mpFieldKey && mpFieldKey->IsCustomOrEndContentsKey(); };
    extra.startPoint = [this] { return m_mapInit.startPoint; };
    extra.startKind = [this] { return m_mapInit.posKind; };
    extra.areaOf = [this](float x, float z) {
      const FieldFloorData* floor = GetFloorData();
      // -1 stands for no area when the floor data is not there.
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
  // Gives the camera a place in the order of the phases without giving the task list ownership of
  // it.
  m_taskSlot[TASK_CAMERA] = tasks.Add(std::make_unique<CameraSlot>(*this));
  // The navigation map is made only for a field with the top menu. Otherwise its slot is -1, so
  // code that wants it has to allow for a missing task, as setBossPos below does.
  if (m_topMenuOpen) {
    FieldNaviMap::Links navi;
    navi.floor = m_floorData.get();
    navi.mapIndex = [this] { return m_mapInit.mapId; };
    navi.player = [this](Vop::Mobile::Vector3* pos, float* heading) {
      // On false the position and heading stay as they were.
      if (!mpPlayer) return false;
      *pos = playerPos(mpPlayer.get());
      *heading = mpPlayer->GetDir();
      return true;
    };
    navi.keyWorld = [this] { return mpFieldKey && mpFieldKey->IsCustomOrEndContentsKey(); };
    navi.areaDataId = [this] {
      const FieldCustomKeyCalculator* calc = mpFieldKey ? mpFieldKey->GetCustomKeyCalculator_WithEndContents() : nullptr;
      // 0 is used when no key is active or the key has no custom calculator.
      return calc != nullptr ? calc->GetUseAreaDataId() : 0;
    };
    navi.stageHeld = [this] { return mpFieldKey && mpFieldKey->GetPlayStatus().IsMiddleBoss(); };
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
    // The gimmicks reach the rest of the field only through these closures. They look up the map,
    // the player, the input and the window at each call, and each one has an answer for the case
    // that its part is missing.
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
      // The monsters' weather query further down makes the same call with 1 as its last argument,
      // so the two must not be merged without care.
      return env != nullptr ? env->GetWeatherState(env->GetWeatherEnabled(), 0) : 0;
    };
    g.stop = [this](int mode) { Stop(mode); };
    g.stopWait = [this] { return IsStopWait(); };
    g.inputState = [this](int state) {
      if (mpInput) mpInput->SetInputState(state);
    };
    // Reads the state through the player's getter, while playerState further down writes mState
    // directly. The names are close but the directions are opposite.
    g.getPlayerState = [this] { return mpPlayer ? mpPlayer->GetState() : 0; };
    // Where the player arrives on the floor: set pieces there must not appear around it.
    g.entryPos = [this](Vop::Mobile::Vector3* pos) {
      if (!mpPlayer || pos == nullptr) return false;
      float dir = 0.0f;
      mpPlayer->GetStartPosInfo(pos, &dir);
      return true;
    };
    g.openMessage = [this](int group, int section, int number) {
      if (mpMessageWindow) {
        // The numbers are narrowed to the widths the message lookup takes: a group of 300 would
        // arrive as 44, as one byte holds no more than 255.
        mpMessageWindow->ForceOpenMsgWindow(GetMessageStartPoint(static_cast<unsigned char>(group),
                                                                 static_cast<unsigned char>(section),
                                                                 static_cast<unsigned short>(number)));
      }
    };
    // Without a message window the key counts as pressed, and the next query reports the message
    // as closed. A gimmick that waits for either one then continues.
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
    // The speed actually run is the base speed times the current rate: 2.0 at a rate of 1.5 gives
    // 3.0. Without a player it is 0.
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
    g.cameraDir = [this](float dir) {
      if (mpCamera) mpCamera->SetDir(dir);
    };
    g.recoverParty = [] { PlayerUtil::RecoverAll(); };
    g.createItem = [this](const FieldGimmickGenerator::Links::ItemData& d, const Vop::Mobile::Vector3& at) -> FieldObject* {
      FieldItemGenerator* items = GetItemGen();
      // Null tells the gimmick that no item was made, so it must not be taken for granted that a
      // drop exists.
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
      // The delete flag and the mission are stored in one byte each, so values above 255 would be
      // cut.
      data.deleteWithObject = static_cast<uint8_t>(d.deleteFlag);
      data.mission = static_cast<uint8_t>(d.mission);
      return items->CreateItem(data, 0, at, 0.0f, true);
    };
    g.openItem = [](FieldObject* item) {
      // The type is tested before the static_cast, which itself checks nothing. The same guard
      // protects the flight below.
      if (item != nullptr && item->getType() == FieldObject::OBJECT_TYPE_ITEM) static_cast<FieldItem*>(item)->Open();
    };
    // A dropped item flies over the gimmick's frames with its height factor as the gravity.
    g.flyItem = [](FieldObject* item, const Vop::Mobile::Vector3& from, const Vop::Mobile::Vector3& to, int frames, float height) {
      if (item == nullptr || item->getType() != FieldObject::OBJECT_TYPE_ITEM) return;
      static_cast<FieldItem*>(item)->StartFlight(from, to, frames, height);
    };
    g.playerEffect = [this](int effect, int attach) {
      // The hook on the player can be unset, so it is tested along with the player before it is
      // called.
      if (mpPlayer && mpPlayer->GetLinks().modelEffect) mpPlayer->GetLinks().modelEffect(effect, attach, false);
    };
    m_taskSlot[TASK_GIMMICK_GEN] = tasks.Add(std::make_unique<FieldGimmickGenerator>(std::move(g)));
    // Done after the generator is in the list, because the accessor finds it there. This adds the
    // links that are made outside this method.
    if (FieldGimmickGenerator* gen = GetGimmickGen()) ConnectGimmickField(*gen);
    // The extra generator was added before the gimmick generator existed, so its link to the
    // gimmicks is filled in now.
    if (FieldExtraGenerator* extra = GetExtraGen()) extra->links().gimmicks = GetGimmickGen();
  }
  m_taskSlot[TASK_MASTER_GEN] = tasks.Add(std::make_unique<FieldForeignMasterGenerator>());
  m_taskSlot[TASK_TERA_MAN] = tasks.Add(MakeTeraManager());
  m_taskSlot[TASK_MONSTER_GEN] = tasks.Add(std::make_unique<FieldMonsterGenerator>());
  m_taskSlot[TASK_TROPHY_WINDOW] = tasks.Add(std::make_unique<FieldTrophyWindow>(MakeTrophyLinks()));
  m_taskSlot[TASK_METEOR_STREAM] = tasks.Add(std::make_unique<FieldMeteorStream>(MakeFieldMeteorLinks(*this)));
  m_taskSlot[TASK_KEY_PROCESS] = tasks.Add(std::make_unique<FieldKeyProcess>(this));
  m_monsterHitParam = std::make_unique<FieldMonsterHitParam>();
  // Has to run before param is released. ReleaseStage calls the matching Exit.
  m_monsterHitParam->Init(&param);
  // Placed after the monster generator is added, since the links copy the pointers of the object
  // manager and both generators at once. The address of mpCamera is passed, not the camera.
  connectMonsters(*this, m_monsterHitParam.get(), m_effectManager.get(), &mpCamera);
  if (FieldMonsterGenerator* gen = GetMonsterGen()) {
    // The generator's view of the field. As with the gimmicks, parts that come and go are asked
    // for at each call.
    FieldMonsterGenerator::Field f;
    f.objects = GetObjMan();
    f.res = GetResMan();
    f.posData = [this]() -> const FieldObjectPosData* {
      const FieldMap* map = mapTask(*this);
      return map != nullptr ? map->GetPosData() : nullptr;
    };
    f.floor = [this]() -> const FieldFloorData* { return GetFloorData(); };
    f.mapKey = [this] { return FieldMap::GetMapKey(GetMapInit().mapId); };
    // Any one of the three is enough to hold the generator: a full stop, m_naviPause at 0, or a
    // pending stop wait.
    f.paused = [this] { return m_stopMode == eSTOP_ALL || m_naviPause == 0 || IsStopWait(); };
    f.playerPos = [this] { return mpPlayer ? mpPlayer->getPos() : Vop::Mobile::Vector3(); };
    f.teraHit = [this](const Vop::Mobile::Vector3& p) { return GetTeraMan() != nullptr && GetTeraMan()->IsHitTeraMonster(p, true); };
    // Finds the giant that the object manager holds now, or null. The two closures below capture
    // this helper by copy, so they stay valid after this block ends.
    auto heldTera = [this]() -> FieldTeraMonster* {
      return GetObjMan() != nullptr ? dynamic_cast<FieldTeraMonster*>(GetObjMan()->GetTera()) : nullptr;
    };
    f.teraBackUp = [heldTera] {
      if (FieldTeraMonster* tera = heldTera()) tera->ResourceBackUp();
    };
    f.teraRestoration = [heldTera] {
      if (FieldTeraMonster* tera = heldTera()) tera->ResourceRestoration();
    };
    f.playerArea = [this] { return mpPlayer ? mpPlayer->GetStandAreaId() : 0; };
    f.startArea = [this] { return mpPlayer ? mpPlayer->CalcStandAreaId() : 0; };
    // Also copied into its users. It resolves the environment again at each call, so no pointer to
    // an old map's environment is kept.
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
      // Without a key in use the choice goes back with the map type alone and the default key type
      // and id.
      if (!c.keyInUse) return c;
      using C = FieldMonsterGenerator::PlaceListChoice;
      // The tests run from top to bottom and the first match wins, so their order decides for a
      // key that would answer yes to more than one. A key that matches none becomes KEY_OTHER.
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
      // -1 reports that the point could not be added because no map position data is loaded.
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
      // The cast gives null when no navigation map was made for this stage, and the boss position
      // is then dropped.
      if (auto* navi = dynamic_cast<FieldNaviMap*>(GetNaviMap())) navi->SetBossPos(pos);
    };
    f.goalDivisor = [this] { return m_goalIndex; };
    f.endContentsStage = [this](int* count, int* total) {
      // On false the two outputs are not set, so the caller may use them only after true.
      if (!mpFieldKey || !mpFieldKey->IsEndContentsKey()) return false;
      *count = mpFieldKey->GetPlayStatus().GetStageCount();
      *total = mpFieldKey->GetPlayStatus().GetStageMax();
      return true;
    };
    // f has been moved from here on. The code below takes what it shares from gen->GetField().
    gen->SetField(std::move(f));
    FieldMonsterEncounter::Services es;
    es.closeMessage = [this] {
      if (mpMessageWindow) mpMessageWindow->ForceClose();
    };
    es.questPerformed = [this](int mission) { return IsQuestPerformed(mission); };
    es.key = [this]() -> const FieldKey* { return mpFieldKey.get(); };
    // Copies of the generator's own closures, so an encounter and the generator always ask the
    // same calculators.
    es.customCalc = gen->GetField().customCalc;
    es.networkCalc = gen->GetField().networkCalc;
    // Hands out the address of a member of the controller. The encounters fill it directly, and
    // BuildStage clears it for the next stage.
    es.battleDlvr = [this] { return &m_battleDlvr; };
    es.setParty = [this](FieldMonsterEncounter::PartyKind kind, const BTLDAT_PARTY& party) {
      // A standby party of four empty places, -1 each. The normal and custom key encounters take
      // one, the other two kinds have no such argument.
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
    // The scheduler shares the generator's position data and time of day, so both judge a
    // monster's appearance from the same values.
    src.posData = gen->GetField().posData;
    src.timePoint = gen->GetField().schedulePoint;
    FieldMonsterScheduler::SetSource(std::move(src));
    FieldMonsterGroup::Field gf;
    gf.weatherState = gen->GetField().weatherState;
    gf.isStopWait = [this] { return IsStopWait(); };
    FieldMonsterGroup::SetField(std::move(gf));
  }
  // These four calls connect parts that the task list now holds, so they stay after the last Add.
  ConnectItems();
  ConnectMasters();
  ConnectNpcs();
  ConnectMonsterLinks();
  param.Release();
  // Made after the closures above, which is why they test mpMessageWindow at each call instead of
  // holding a pointer.
  mpMessageWindow = std::make_unique<MessageWindow>();
  m_playCount = 0;
  CreateBackGround();
  // Loading is finished for the whole list before any task is initialised. A task added after this
  // point, such as the input slot in BuildDisp, does not take part in these phases.
  tasks.LoadStage();
  tasks.InitStage();
  // The request to keep the key holds for one change of stage. Unless it is set again,
  // ReleaseStage will drop the key with this stage.
  m_keepKey = 0;
}

// Builds the map level: it settles the open values of m_mapInit, fills the map's links from them
// and then runs the load and init phases. The values must be final before the links copy them.
void FieldMain::BuildMap() {
  // Set first because several links read the map's key through the current map id.
  FieldMap::SetCurrentMapId(m_mapInit.mapId);
  const char* key = FieldMap::GetMapKey(m_mapInit.mapId);
  if (m_effectManager && mDemoFlag == 0) m_effectManager->LoadMapEffect(key);
  if (m_floorData && key != nullptr) m_floorData->Init(key, false);
  // The open values of the record come from the map's world and floor.
  const FieldFloorData* floor = m_floorData.get();
  const int world = FieldMap::GetMapIdToWorldId(m_mapInit.mapId);
  // Negative fields of the record are open and get a start value here; others are kept. The order
  // counts, as the fixed time is worked out from time[0] and the next weather from the weather
  // state. With both times at -1, time[0] is filled first and then used for time[1].
  if (m_mapInit.time[0] < 0.0f) m_mapInit.time[0] = FieldEnvironment::GetStartTime(world);
  if (m_mapInit.time[1] < 0.0f) {
    m_mapInit.time[1] = FieldEnvironment::GetStartFixedTime(floor, mpFieldKey.get(), world, m_mapInit.time[0]);
  }
  if (m_mapInit.weatherState < 0) {
    m_mapInit.weatherState = FieldEnvironment::GetStartWeatherState(floor, world);
    // A weather state chosen here starts with a full interval. A state that came with the record
    // keeps the timer that came with it.
    m_mapInit.weather[0] = FieldEnvironment::WEATHER_INTERVAL;
  }
  if (m_mapInit.nextWeather < 0) m_mapInit.nextWeather = FieldEnvironment::NextWeatherState(floor, m_mapInit.weatherState);
  // Byte 32 of the map's common information row is the option of its change points.
  if (m_mapInit.pointOption < 0 && floor != nullptr) m_mapInit.pointOption = floor->GetCommonInfo().naviMapNo;
  if (FieldMap* map = mapTask(*this)) {
    FieldMap::Links& links = map->GetLinks();
    links.resMan = GetResMan();
    links.floor = floor;
    // A raw pointer to the key. The key is reset in ReleaseStage after the tasks have left the
    // stage, so the map does not outlive it.
    links.key = mpFieldKey.get();
    FieldPlace::Links& place = map->GetPlace()->GetLinks();
    place.pointsStartDisabled = [this] {
      const Corvane::Field::EndContentsKeyCalculator* calc =
          mpFieldKey && mpFieldKey->IsEndContentsKey() ? mpFieldKey->GetEndContentsKeyCalculator() : nullptr;
      // The points start disabled for end-contents states 1, 2 and 3. State 0, state 4 and a field
      // without such a key leave them enabled.
      return calc != nullptr && calc->GetState() >= 1 && calc->GetState() <= 3;
    };
    place.keyQuestGoal = [this](Vop::Mobile::Vector3* pos, float* radius) {
      // Each failed condition returns false before the outputs are touched: no key, a key of
      // another kind, another mission, no map, or no goal marker at the place in question.
      if (!mpFieldKey || mpFieldKey->GetKeyCalculator() == nullptr || !mpFieldKey->IsCustomOrEndContentsKey())
        return false;
      const FieldCustomKeyCalculator* calc = mpFieldKey->GetCustomKeyCalculator_WithEndContents();
      const FieldMap* map = mapTask(*this);
      if (calc == nullptr || calc->GetMissionType() != kGoalMission || map == nullptr) return false;
      // The marker is found by the key's map section, its player position and the goal index, so a
      // change of m_goalIndex moves the goal without a new link.
      const FieldObjectPosData::OBJECT_POS_DATA* goal =
          map->GetPosData()->GetQuestGoalNull(calc->GetUseMapSectionNo(), calc->GetUsePlayerPosIndex(), m_goalIndex);
      if (goal == nullptr) return false;
      *pos = goal->pos;
      // The goal marker's x scale is its reach in map units.
      *radius = goal->scale.x;
      return true;
    };
    links.layer = mpGfxRoot;
    // The area models look through the field camera, which takes the ground's colour tone.
    links.camera = mpCamera ? mpCamera->GetCameraBase() : nullptr;
    links.shadow = m_renderRoot ? m_renderRoot->GetShadowMapManager() : nullptr;
    links.lensFlare = StaticInstance::mLensFlareManager.get();
    links.shadowCamera = m_shadowCamera.get();
    links.effects = m_cameraEffects.get();
    links.dofEnable = [](bool on) {
      if (StaticInstance::mDofManager) StaticInstance::mDofManager->SetEnable(on);
    };
    links.depthOfField = [](float start, float alpha) {
      // Update comes last, so that it works with both the new start distance and the new alpha.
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
      // Without a map or a player the frame carries just the camera flag, an empty middle part and
      // false.
      return map != nullptr && mpPlayer ? map->ToneFrameAt(playerPos(mpPlayer.get()), camera)
                                        : FieldColorToneManager::Frame{camera, {}, false};
    };
    links.teraLensFlare = [this](const Vop::Mobile::Vector3& eye, const Vop::Mobile::Vector3& sun) {
      const FieldTeraManager* tera = GetTeraMan();
      const FieldTeraControllerBase* controller = tera != nullptr ? tera->GetController() : nullptr;
      // Without a controller the answer is true, so a stage without a giant does not lose its lens
      // flare.
      return controller == nullptr || controller->IsLensFlare(eye, sun);
    };
    links.demo = mDemoFlag != 0;
    // Copied after the open values were filled above; moved earlier, the map would be handed the
    // negative placeholders.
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

// Builds the floor and area levels. The floor phases run first, then the view effects, the flags,
// the script and the music, and the area phases close the method.
void FieldMain::BuildFloorAndArea() {
  if (m_mapInit.startPosType < 0) m_mapInit.startPosType = m_mapInit.posKind;
  // An open seed is drawn once and kept in m_mapInit, and a given seed is used as it is. Seeding
  // before LoadFloor makes the random draws of the floor's setup start from that known value.
  if (m_mapInit.randSeed < 0) m_mapInit.randSeed = Vop::Random::RandInt(10000);
  Vop::Random::SetSeed(static_cast<unsigned>(m_mapInit.randSeed));
  m_taskManager->LoadFloor();
  m_taskManager->InitFloor();
  if (mpPlayer) {
    // The player needs its scene before InitFloor. ReleaseFloorAndArea undoes this in reverse,
    // with ExitFloor before the scene is cleared.
    mpPlayer->setScene(GetObjMan());
    mpPlayer->InitFloor();
  }
  initializeBlur();
  initializeDof();
  // Maps entered with any key other than a scenario key are not marked as visited.
  if (!mpFieldKey || mpFieldKey->IsScenarioKey()) SetAreaEnteredFlg(m_mapInit.mapId);
  const FieldFloorData* floor = m_floorData.get();
  // The check is switched on when some distance is left and the floor does not forbid it. Missing
  // floor data does not count as forbidding.
  if (SynGame_GetToramanaDist() > 0.0f && (floor == nullptr || !floor->IsToramanaDisable())) m_toramanaCheck = 1;
  // Arriving in stealth keeps the wish for it only on a floor that allows it; without floor data
  // the wish becomes 0. An arrival without stealth leaves the old wish as it was.
  if (m_mapInit.stealth != 0) m_wantStealth = floor != nullptr && floor->IsStealthEnable() ? 1 : 0;
  // Must be settled before InitBgm below; a music id already in the record is kept.
  if (m_mapInit.bgmId < 0) m_mapInit.bgmId = static_cast<int32_t>(GetBgmId());
  // The script is read only when the reader holds none, so a script that is already loaded is not
  // read twice. The links follow, and AreaChangeInit runs after both because it may use them.
  if (script() != nullptr && script()->GetFieldReader().GetScriptPtr() == nullptr) SetScriptRead();
  ConnectScript();
  if (script() != nullptr) script()->AreaChangeInit();
  InitBgm();
  m_taskManager->LoadArea();
  // Placed first: the camera starts from where the player stands.
  if (mpPlayer) mpPlayer->InitArea();
  m_taskManager->InitArea();
}

// Brings the field onto the screen. This level can be entered again after ReleaseDisp, so it
// repeats the links that ReleaseDisp cut.
void FieldMain::BuildDisp() {
  updateSoundVolume();
  // A plain FieldTask that fills the input slot while the field is displayed. ReleaseDisp sets the
  // slot back to -1.
  m_taskSlot[TASK_INPUT] = m_taskManager->Add(std::make_unique<FieldTask>());
  m_taskManager->InitDisp();
  AddRenderTree();
  // ReleaseDisp took the camera away from the manager, so it is set here again even though
  // BuildStage did it once.
  if (StaticInstance::mShadowMapManager) StaticInstance::mShadowMapManager->SetShadowCamera(m_shadowCamera.get());
  initializeBlur();
  initializeDof();
  FieldKeyProcess* process = GetKeyProcess();
  // The fade starts only if no other sub state is running, which would otherwise be overwritten.
  // It is also skipped in a demo and when the key's quest is already finished.
  if (!m_subState && mDemoFlag == 0 && (process == nullptr || !process->CheckQuestFinished())) {
    FadeIn(true);
    SetSub(kSubFadeInWait, [this] { return SubFadeInWait(); });
  }
  if (FieldMap::GetMapCategoryId() == kNgNameCategory) {
    // Writes 0 as well as 1, so a name that has been changed since clears the flag.
    SynGame_SetEvtBitFlg(kFlagNgName, SynGame_CheckPlayerNameNgWord() == kPlayerNameNgWordFound ? 1 : 0);
  }
}

// Puts the field's root into the 3D layer; RemoveRenderTree is its counterpart.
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

// Undoes BuildDisp from the end: the root leaves the render tree before the tasks run ExitDisp,
// just as it was added after InitDisp.
void FieldMain::ReleaseDisp() {
  if (StaticInstance::mShadowMapManager) StaticInstance::mShadowMapManager->SetShadowCamera(nullptr);
  RemoveRenderTree();
  m_taskManager->ExitDisp();
  m_taskSlot[TASK_INPUT] = -1;
}

// Leaves the area first and then the floor, the reverse of the build. The script releases its area
// between the two, while the floor's tasks are still set up.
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
  // The field status of the party and of the standby members ends with the floor.
  SynGame_ClearFldStatusAllParty();
  SynGame_ClearFldStatusAllStandby();
}

// Leaves the map level but keeps the stage, so BuildMap can follow with another map.
void FieldMain::ReleaseMap() {
  // A map of a non-scenario key is left with the hold on, and the stop mode for the next fade-in
  // is set to none.
  if (mpFieldKey && !mpFieldKey->IsScenarioKey()) {
    EnterHold();
    m_fadeInStopMode = eSTOP_NONE;
  }
  // The tasks leave first because many of their links read m_mapInit when called; Reset would take
  // the values from under them.
  m_taskManager->ExitMap();
  m_mapInit.Reset();
  // The floor data object itself stays for the next map. ReleaseStage calls Exit once more before
  // it deletes it.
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
  // The indices are meaningless once the tasks have left, and -1 marks each slot as empty.
  for (int32_t& slot : m_taskSlot) slot = -1;
  // Cleared after the tasks have left, and before the data it points to is deleted on the next
  // line.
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
    // The particle cache is freed together with the effect manager, after its Exit, and not when
    // there was none.
    Corvane::deleteParticleCache();
  }
  // A request to keep the key is cancelled when the end contents are cleared or the last stage was
  // reached. This has to come before the test below: with m_keepKey at 1 on the last stage, it
  // becomes 0 here and the key is then dropped.
  if (SynGame_GetEvtBitFlg(kFlagEndContentsClear) != 0 || (mpFieldKey && mpFieldKey->GetPlayStatus().IsLastStage())) {
    m_keepKey = 0;
  }
  if (m_keepKey == 0) mpFieldKey.reset();
  if (m_floorData) {
    m_floorData->Exit();
    // Freed in the reverse of the order in which BuildStage read them. The test for m_floorData
    // keeps a release without a build from freeing tables that were not read.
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
    // The manager lives on after the stage, so it must let go of the stage's shadow camera before
    // that camera is destroyed below.
    if (ShadowMapManager* shadows = StaticInstance::mShadowMapManager.get()) {
      shadows->SetShadowCamera(nullptr);
      shadows->Finalize();
    }
    // The managers are unhooked before the root is let go, so that a root still held elsewhere
    // does not point to finalised effects.
    m_renderRoot->SetDofManager(nullptr);
    m_renderRoot->SetShadowMapManager(nullptr);
    // The comparison needs the old address, so it stays ahead of the line that empties
    // m_renderRoot. A pointer to some other root is left as it is.
    if (mpGfxRoot == m_renderRoot.get()) mpGfxRoot = nullptr;
    m_renderRoot = nullptr;
  }
  m_shadowCamera.reset();
  // Comes last and clears the request this stage was built from, its key uid included, so the next
  // build takes nothing over by accident.
  m_stageInit.Reset();
}
