// The links the controller gives its members when it is made: the battle hand-over's filler,
// the camera, the field input, and the player with the places it moves through.
#include "Tarno/Field/FieldMain.h"

#include <cstring>
#include <string>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Battle/BtlSct.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/Screen.h"
#include "GameData/PlayerUtil.h"
#include "GameData/RecordAccess.h"
#include "Graphics/GfxRenderRoot.h"
#include "Script/MessageWindow.h"
#include "Script/MsgData.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tarno/Field/FieldEffectManager.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldExtraGenerator.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldFrameTrace.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldKeyCalculator.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/FieldTeraManager.h"
#include "android/log.h"

namespace {

// The pointer is read afresh on each call, so a link made before the script is set still finds it
// later. It can be null, and the links below test it before using it.
sScript* script() { return StaticInstance::mScript.get(); }
// The cast gives null both when the slot is empty and when its task is of another type, so callers
// need one null test for either case.
FieldMap* mapTask(const FieldMain& field) { return dynamic_cast<FieldMap*>(field.GetTask(FieldMain::TASK_MAP)); }

}  // namespace

// The filler asks the field for the key, the ground under the player and the map's weather and
// clock; the encounter tables are the monster generator's, and fought groups leave by their own
// delete sequence.
void FieldMain::ConnectBattleDlvr() {
  // A monster that joins in a custom or post-game key world takes the key's prize skills.
  BtlSct_SetKeyPrizeSkills([this](MONSTER_INFO* monster) {
    // The key is looked up when the callback runs, not when it is registered, so a key taken up
    // later is still seen. The callback keeps a bare this and must not be called once the field is
    // gone.
    const FieldKey* key = mpFieldKey.get();
    if (key == nullptr || !key->IsUse() || !key->IsCustomOrEndContentsKey()) return false;
    // A null monster writes no skills yet still gets true, so a caller can pass null just to ask
    // whether such a key is in use.
    if (monster != nullptr) FieldCustomKeyCalculator::SetUpSkillPrizeMonster(monster);
    return true;
  });
  // These links are built in a local and handed over whole at the end, while the camera, input and
  // player links are filled in place through GetLinks.
  FieldBattleDlvr::Links links;
  links.key = [this]() -> const FieldKey* { return mpFieldKey.get(); };
  links.battleBack = [this](int type) {
    const FieldMapHit* hit = GetMapHit();
    // The battle background comes from the floor primitive the player stands on at the moment of
    // asking. Without hit data or a player the answer is 0.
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
    // A std::string must not be built from a null pointer, so a map without a key gives an empty
    // string.
    return std::string(key != nullptr ? key : "");
  };
  links.worldId = [] { return FieldMap::GetWorldId(); };
  // The group is used without a null test, so the filler must pass a real one.
  links.eraseGroup = [](FieldMonsterGroup* g) { g->SetDeleteSeq(); };
  links.encountData = [this]() -> const FieldEncountData* {
    const FieldMonsterGenerator* gen = GetMonsterGen();
    return gen != nullptr ? gen->GetEncountData() : nullptr;
  };
  m_battleDlvr.SetLinks(std::move(links));
}

void FieldMain::ConnectCamera() {
  // The reference matters: the lambdas are written into the camera's own Links, and a copy would
  // be dropped at the end of the method. The camera has to exist before this runs.
  FieldCamera::Links& links = mpCamera->GetLinks();
  // A non-zero m_naviPause lets the camera run and zero holds it. With m_naviPause at 1 the camera
  // runs in each stop mode but eSTOP_ALL.
  links.running = [this] { return m_stopMode != eSTOP_ALL && m_naviPause != 0; };
  links.player = [this] {
    FieldCamera::PlayerView view;
    // Without a player the default view goes back. The exists flag is set only past this test,
    // together with the rest of the values.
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
    // Nothing happens while there is no root or no engine camera, or when the camera already hangs
    // under this root, so repeated calls do no harm to an attached camera.
    if (!m_renderRoot || engine == nullptr || engine->getParent() == m_renderRoot.get()) return;
    // The old parent has to let go first, since a scene node belongs to one parent at a time.
    if (engine->getParent() != nullptr) engine->removeFromParent();
    m_renderRoot->SetCamera(camera);
  };
}

void FieldMain::ConnectInput() {
  FieldInput::Links& links = mpInput->GetLinks();
  // The display is fetched on each call, so input follows m_fieldTop when it is replaced and gets
  // null while there is none.
  links.display = [this] { return m_fieldTop.get(); };
  // This is the one link here stored as a plain value: the pointer is taken once. The player must
  // be made before this method runs, and a new player needs the method run again.
  links.player = mpPlayer.get();
  links.actionIcon = [this](int i) -> const Corvane::Field::ActionIcon* {
    return mpPlayer ? mpPlayer->GetActionIcon(i) : nullptr;
  };
  links.camera = [this] { return mpCamera.get(); };
  // This is stricter than the camera's test: while IsStopWait holds, input is off although the
  // camera may still run.
  links.running = [this] { return m_stopMode != eSTOP_ALL && m_naviPause != 0 && !IsStopWait(); };
  links.screenshotMode = [this] { return m_screenshotMode; };
  // A missing window counts as closed.
  links.messageOpen = [this] { return mpMessageWindow && mpMessageWindow->IsOpen(); };
  links.areaChangeMove = [this] { return mpPlayer && mpPlayer->mAreaChangeMove != 0; };
  links.encountWait = [this] { return IsDuringEncountWait(); };
  links.warpEffectEnded = [this] { return IsEndWarpEffect(); };
  links.stop = [this](int32_t mode) { Stop(mode); };
  links.setScreenShotMode = [this](int32_t mode) { ScreenShotMode(mode); };
  links.gestureAtMine = [this] {
    if (mpPlayer && StaticInstance::mScript) StaticInstance::mScript->EventMine_GestureAct(*mpPlayer);
  };
  links.standPos = [this](const Vop::Mobile::Vector3& at) {
    FieldMapHit* hit = GetMapHit();
    // With no hit data each position passes, so a missing map hit does not block the input. The
    // player's onWater link answers the other way in that case, with false.
    return hit == nullptr || hit->CheckStandPos(at, 1, nullptr, false);
  };
}

void FieldMain::ConnectPlayer() {
  FieldPlayer::Links& links = mpPlayer->GetLinks();
  // The value -1 in m_exitNext stands for no exit waiting; any other value, 0 included, counts as
  // pending.
  links.exitPending = [this] { return m_exitNext != -1; };
  links.actionIconShown = [this] { return mpPlayer->IsAnyActionIconShown(); };
  links.scriptRuns = [] { return script() != nullptr && script()->IsRunning(); };
  // Map moves need eSTOP_NONE itself, not just a mode other than eSTOP_ALL, so a partial stop that
  // leaves the camera running still holds the player on this map.
  links.mapMoveAllowed = [this] { return m_stopMode == eSTOP_NONE && !IsStopWait(); };
  links.place = [this]() -> const FieldPlace* {
    const FieldMap* map = mapTask(*this);
    return map != nullptr ? map->GetPlace() : nullptr;
  };
  links.changeMap = [this](int32_t map, int32_t route, int32_t option, int32_t point) {
    // The trace and the log line are written before ChangeMap, so they name the target whatever
    // happens during the change.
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
    // Without a sound player the request is dropped silently; the other sound links treat that
    // case as no sound too.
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
    // A running script hides the hit, so a mine is not reported while one is under way. The value
    // -1 from the lookup means nothing was touched.
    return script() != nullptr && !script()->IsRunning() && script()->GetHitEventMineCollision(player, true) != -1;
  };
  links.noEntry = [](int32_t id) {
    if (script() != nullptr) script()->StartFieldScript_TouchNoEntry(id);
  };
  links.standAreaId = [this](const Vop::Mobile::Vector3& at) {
    const FieldFloorData* floor = GetFloorData();
    // Only x and z go into the lookup, so two points at different heights over the same spot give
    // the same area. Without floor data the area is 0.
    return floor != nullptr ? floor->PosToIndex(at.x, at.z) : 0;
  };
  links.startKind = [this] { return m_mapInit.posKind; };
  links.startRoute = [this] { return m_mapInit.startRoute; };
  links.startEntry = [this] { return m_mapInit.startPoint; };
  // The written start copies the position and direction held in m_mapInit and cannot fail, unlike
  // the start links in ConnectPlayerPlaces, which may return false. Both pointers must be valid.
  links.startWritten = [this](Vop::Mobile::Vector3* pos, float* dir) {
    *pos = Vop::Mobile::Vector3(m_mapInit.pos[0], m_mapInit.pos[1], m_mapInit.pos[2]);
    *dir = m_mapInit.dir;
    return true;
  };
  links.onWater = [this](const Vop::Mobile::Vector3& at) {
    FieldMapHit* hit = GetMapHit();
    // This is the stand test of ConnectInput with 2 in place of 1 as its second argument.
    return hit != nullptr && hit->CheckStandPos(at, 2, nullptr, false);
  };
  // The camera links from here on use mpCamera untested, so the camera has to exist by the time
  // the player calls them.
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
    // The target and position the camera has right now are handed back as the fixed ones, so the
    // view stays where it is. The target goes first. Without a stereo or an inner camera nothing
    // changes.
    if (camera != nullptr) mpCamera->SetFixCamera(camera->GetTarget(), camera->GetPosition());
  };
  links.stop = [this](int32_t mode) { Stop(mode); };
  links.fadeInEnded = [this] { return IsFadeEnd(true, false); };
  // This fills the same Links object, so a member set both here and there would keep the later
  // assignment.
  ConnectPlayerPlaces();
  ConnectPlayerTargets();
}

void FieldMain::ConnectPlayerPlaces() {
  FieldPlayer::Links& links = mpPlayer->GetLinks();
  // The helper holds nothing but this and is copied into the links that use it; capturing it by
  // reference would leave them pointing at a local that ends with this method.
  const auto posData = [this]() -> const FieldObjectPosData* {
    const FieldMap* map = mapTask(*this);
    return map != nullptr ? map->GetPosData() : nullptr;
  };
  links.pointStart = [this](Vop::Mobile::Vector3* pos, float* dir) {
    const FieldExtraGenerator* extra = GetExtraGen();
    // StartAt is called even without an extra generator and then gets null, so its own result
    // decides whether a start was found.
    return FieldPlayer::StartAt(extra != nullptr ? extra->GetPlayerStartNull() : nullptr, pos, dir);
  };
  links.dodozStart = [this, posData](Vop::Mobile::Vector3* pos, float* dir) {
    const FieldObjectPosData* data = posData();
    // False here leaves pos and dir as the caller set them, so the caller must look at the result
    // before using either.
    if (data == nullptr) return false;
    return FieldPlayer::DodozStart(*data, m_mapInit.startPoint, pos, dir);
  };
  // A stage point: the arrival in front of the map's change point of that warp number.
  links.extraStart = [this](Vop::Mobile::Vector3* pos, float* dir) {
    const FieldMap* map = mapTask(*this);
    const FieldPlace* place = map != nullptr ? map->GetPlace() : nullptr;
    if (place == nullptr) return false;
    for (int i = 0; i < place->GetMapChangeInfoNum(); ++i) {
      // The search goes by warp number, not by index. With warp numbers 1, 3, 5 and a startPoint
      // of 3, entry 0 is skipped and entry 1 ends the loop; with duplicates the first match ends
      // it. The call below gets the warp number as well, not i.
      if (place->GetMapChangeInfo(i)->warpNo != m_mapInit.startPoint) continue;
      place->GetMapChangeStartInfo_ExtraChange(pos, dir, m_mapInit.startPoint);
      return true;
    }
    return false;
  };
  links.keyStart = [this, posData](Vop::Mobile::Vector3* pos, float* dir) {
    const FieldObjectPosData* data = posData();
    const FieldKeyCalculator* calc = mpFieldKey ? mpFieldKey->GetKeyCalculator() : nullptr;
    if (data == nullptr || calc == nullptr) return false;
    const int section = calc->GetUseMapSectionNo();
    // The flag works once: the first call that has both position data and a calculator clears it
    // and stores the number of points for the section. Calls that returned earlier leave it set,
    // and later calls keep the stored number.
    if (m_keyStart != 0) {
      m_keyStart = 0;
      m_keyStartPoints = data->GetAdjustPlayerNum(section);
    }
    return FieldPlayer::KeyStart(*data, section, calc->GetUsePlayerPosIndex(), pos, dir);
  };
  links.inputState = [this](int32_t state) { mpInput->SetInputState(state); };
  links.stick = [this] {
    Corvane::Field::Menu::Top::ControllerStick* stick = m_fieldTop ? m_fieldTop->getControllerStick() : nullptr;
    // A hidden or disabled stick reads as the default vector, so the player needs no separate test
    // for it.
    if (stick == nullptr || !stick->isStickEnabled()) return Vop::Mobile::Vector3();
    const tovix2d::Vec2 v = stick->getStickVector();
    // The stick's flat y becomes the field's negative z: a stick vector of (0.5, 1) gives (0.5, 0,
    // -1). Height stays 0.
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
  // This matches the camera's running test and leaves out IsStopWait, so it can be true while
  // input is held back.
  links.fieldReady = [this] { return m_stopMode != eSTOP_ALL && m_naviPause != 0; };
  links.cameraDirFrame = [this](float dir, int32_t frames) { mpCamera->SetDirFrame(dir, frames); };
  // Unlike cameraMode, this leaves the camera type as it was.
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
    // Both ways return a handle that seStop and seVolumePan accept; the -1 above means no sound
    // was started.
    return loop ? sound->loopSePlay(static_cast<uint32_t>(id)) : sound->sePlay(static_cast<uint32_t>(id));
  };
  links.seStop = [](int32_t handle) {
    if (SoundPlayer* sound = Main::SoundPlayer()) sound->seStopHandle(handle, 0);
  };
  links.sePlays = [](int32_t, int32_t id) {
    SoundPlayer* sound = Main::SoundPlayer();
    // The handle argument is ignored and the question is asked by sound id, so the answer is not
    // tied to the one playing the caller started.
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
  // The floor's ladder sound type picks the player's step sound on its ladders.
  links.ladderSeType = [this] {
    const FieldFloorData* floor = GetFloorData();
    return floor != nullptr ? floor->GetLadderSeType() : 0;
  };
  links.floorAttribute = [this] {
    FieldMapHit* hit = GetMapHit();
    // Missing hit data gives -1 here, while floorSe and floorEffect give 0, so callers cannot
    // share one test for all three.
    return hit != nullptr ? hit->GetAttr(mpPlayer->getFloorPrimId()) : -1;
  };
  links.demoLoaded = [] { return script() != nullptr && script()->GetDemoReader().GetScriptPtr() != nullptr; };
  links.partyHurt = [] { return PlayerUtil::IsDamagePartyAll() != 0; };
  links.recoverAll = [] { PlayerUtil::RecoverAll(); };
  links.recoveryMessage = [this] {
    // Without the message (or a window) the recovery goes on without it.
    const unsigned char* text = GetMessageStartPoint(12, 2, 3);
    // The window is tried only when there is text. The result tells the caller whether there is a
    // message to wait for.
    const bool shown = text != nullptr && ForceOpenMsgWindow(text);
    // The item display is closed whether or not the message opened.
    if (FieldItemGenerator* items = GetItemGen()) items->ForceCloseItemOpen();
    return shown;
  };
  links.toramanaDistance = [] { return SynGame_GetToramanaDist(); };
  links.setToramanaDistance = [](float d) { SynGame_SetToramanaDist(d); };
  links.toramanaOver = [this] { SetToramanaWalkOver(); };
  links.partyIconShake = [this](int32_t slot) {
    // A missing navigation map, or one of another type, makes the cast null and the shake is
    // skipped.
    if (auto* navi = dynamic_cast<FieldNaviMap*>(GetNaviMap())) navi->MonsVibrationIcon(slot);
  };
  links.buttonMine = [this](bool* talk) {
    // The script writes to a local, so the caller may pass null for talk. When there is no script,
    // a caller who passed a pointer still gets a definite false.
    bool t = false;
    const bool found = script() != nullptr && script()->ButtonEventMineCheck(*mpPlayer, &t);
    if (talk != nullptr) *talk = t;
    return found;
  };
  links.nearestButtonMine = [this]() -> const EventMine* {
    if (script() == nullptr) return nullptr;
    // The call fills both lists, but only the hits take part in the search below.
    std::vector<EventMine*> hits, misses;
    if (!script()->ButtonEventMineIsActionArea(*mpPlayer, &hits, &misses, false)) return nullptr;
    const EventMine* best = nullptr;
    float bestDist = 0.0f;
    for (const EventMine* mine : hits) {
      const float d = (mine->m_pos - mpPlayer->getPos()).length();
      // The first mine is taken at any distance, since bestDist means nothing until then. The
      // strict comparison keeps the earlier one on a tie: distances 4, 2.5 and 2.5 give the second
      // mine.
      if (best == nullptr || d < bestDist) {
        best = mine;
        bestDist = d;
      }
    }
    return best;
  };
  // Shared by the two effect links and copied into each. It may give null, which is passed on to
  // the effect manager as it is.
  const auto camera = [this]() -> Vop::Mobile::Base::CameraBase* {
    Vop::Mobile::CameraStereo* stereo = mpCamera ? mpCamera->GetCameraStereo() : nullptr;
    return stereo != nullptr ? stereo->GetCamera() : nullptr;
  };
  links.modelEffect = [this, camera](int32_t effect, int32_t point, bool loop) {
    Vop::Mobile::ModelBasic* model = mpPlayer->getModel();
    if (!m_effectManager || model == nullptr) return -1;
    const int handle = m_effectManager->setBoneEffectFromAttach(effect, model, point, camera());
    // The handle is tested before the loop flag is set, and a failed start is turned into -1, the
    // same answer as for a missing model or manager.
    if (!m_effectManager->isValidHandle(handle)) return -1;
    m_effectManager->setEffectLoop(handle, loop);
    return handle;
  };
  links.effectLive = [this](int32_t handle) {
    // The order counts: isEffectEnd is asked only about a handle already known to be valid. A
    // stale handle therefore reads as not live.
    return m_effectManager && m_effectManager->isValidHandle(handle) && !m_effectManager->isEffectEnd(handle);
  };
  links.effectDelete = [this](int32_t handle) {
    if (m_effectManager && m_effectManager->isValidHandle(handle)) m_effectManager->deleteEffect(handle);
  };
  links.worldEffect = [this, camera](int32_t effect, const Vop::Mobile::Vector3& at) {
    // The effect hangs under the stage's root at a fixed point and does not follow the player. No
    // handle goes back, so the player cannot end it through effectDelete.
    if (m_effectManager && m_renderRoot) m_effectManager->setWorldEffect(effect, m_renderRoot.get(), at.x, at.y, at.z, camera());
  };
  links.groundEffects = [this] {
    std::vector<int32_t> ids;
    std::vector<uint16_t> grounds;
    if (const FieldFloorData* floor = GetFloorData()) floor->GetGroundEffectList(&grounds);
    // One id is added for each ground without removing repeats: two grounds with the same effect
    // put its id in the list twice. Without floor data the list is empty.
    for (const uint16_t g : grounds) ids.push_back(FieldMapHit::GetPlayerHitPrimEffectId(g));
    return ids;
  };
  links.loadEffect = [this](int32_t id) { return m_effectManager && m_effectManager->loadRes(id); };
  links.releaseEffect = [this](int32_t id) {
    if (m_effectManager) m_effectManager->releaseRes(id);
  };
  links.releaseClothes = [this](int32_t clothes) {
    // The resource id is the base id plus the clothes number, so with a base of 100, clothes 3
    // would be 103. Loading below uses the same sum, and the two must stay alike or the wrong
    // resource is released.
    if (FieldResManager* res = GetResMan()) res->ReleaseFldPlayer(FieldExtraGenerator::GetPlayerBaseResId() + clothes);
  };
  links.loadClothes = [this](int32_t clothes) {
    FieldResManager* res = GetResMan();
    const int id = FieldExtraGenerator::GetPlayerBaseResId() + clothes;
    // On failure the generator is not told, so it keeps the id it had. The new id is set only
    // after the load call has succeeded.
    if (res == nullptr || !res->LoadFldPlayer(id)) return -1;
    if (FieldExtraGenerator* extra = GetExtraGen()) extra->SetPlayerResId(id);
    return id;
  };
}
