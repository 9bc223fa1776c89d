// The giant-monster manager's links to the running field.
#include "Tarno/Field/FieldMain.h"

#include <memory>
#include <utility>
#include <vector>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Battle/BtlDat.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlFin.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "GameData/EnmyKind.h"
#include "Graphics/GfxRenderRoot.h"
#include "Math/Random.h"
#include "Script/MessageWindow.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldEffectManager.h"
#include "Tarno/Field/FieldEncountData.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldGraphicsEnv.h"
#include "Tarno/Field/FieldItemManager.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterResManager.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldPlayer.h"
#include "Tarno/Field/FieldSky.h"
#include "Tarno/Field/FieldTeraManager.h"
#include "Tarno/Field/FieldTeraMonster.h"
#include "Tarno/Field/FieldTeraScenery.h"

using Vop::Mobile::Vector3;

namespace {

// Reaches the resource manager through the monster generator, so it is null while the field has no
// generator. The hooks below call it afresh each time instead of holding the pointer.
FieldMonsterResManager* monsterRes(const FieldMain& field) {
  FieldMonsterGenerator* gen = field.GetMonsterGen();
  return gen != nullptr ? gen->GetResManager() : nullptr;
}

// Player action kinds during which no giant-monster event may start.
bool blocksEvent(int kind) {
  switch (kind) {
    // The caller passes the player's GetState value. Kind 7 blocks, for example, while kinds 6 and
    // 10 fall through to the default and leave events free to start.
    case 5: case 7: case 8: case 9: case 16: case 17: case 20: case 21: case 22: return true;
    default: return false;
  }
}

// Unwraps the field camera in two steps, through its stereo camera, and gives null when either is
// absent. The effect hooks pass the result on as it is, so an effect can be requested with a null
// camera.
Vop::Mobile::Base::CameraBase* fieldCamera(const std::unique_ptr<FieldCamera>& camera) {
  Vop::Mobile::CameraStereo* stereo = camera ? camera->GetCameraStereo() : nullptr;
  return stereo != nullptr ? stereo->GetCamera() : nullptr;
}

}  // namespace

// Builds the manager and fills its links and services with lambdas that reach back into this
// field. They capture `this` as a raw pointer, so none of them may run after the FieldMain is
// gone. The map, player, camera and managers are looked up inside the hooks when they are called,
// which lets them appear, vanish or be replaced between calls; each such hook needs its own null
// check and a neutral answer.
std::unique_ptr<FieldTeraManager> FieldMain::MakeTeraManager() {
  auto tera = std::make_unique<FieldTeraManager>();
  FieldTeraManager::Links& l = tera->links();
  // GetMapKey gives null when the current map id is -1 or outside the key table.
  l.mapKey = [] { return FieldMap::GetMapKey(FieldMap::GetCurrentMapId()); };
  l.keyInUse = [this] { return mpFieldKey && mpFieldKey->IsUse(); };
  l.scenarioKey = [this] { return mpFieldKey && mpFieldKey->IsScenarioKey(); };
  // A non-zero m_naviPause is the running state here, in spite of the name. Both conditions must
  // hold, so zero there or eSTOP_ALL alone stops the manager.
  l.running = [this] { return m_stopMode != eSTOP_ALL && m_naviPause != 0; };

  // These three are stored values, not hooks, so they are only as fresh as the last call of
  // refresh. After a map change it has to run again before anything reads them; without a map
  // posData becomes null.
  l.refresh = [this](FieldTeraServices& s) {
    s.objects = GetObjMan();
    s.gimmicks = GetGimmickGen();
    const FieldMap* map = GetMap();
    s.posData = map != nullptr ? map->GetPosData() : nullptr;
  };

  FieldTeraServices& s = tera->services();
  // The clock reads 0 when there is no map or environment, which a caller cannot tell from a real
  // time of 0.
  s.scheduleTime = [this] {
    const FieldMap* map = GetMap();
    return map != nullptr && map->GetEnvironment() != nullptr ? map->GetEnvironment()->GetTime() : 0.0f;
  };
  s.stopWait = [this] { return IsStopWait(); };
  s.randInt = [](int n) { return Vop::Random::RandInt(n); };
  // False when there is no resource manager; otherwise the answer is that of whichever load call
  // `async` picks.
  s.loadMonster = [this](int kind, bool async) {
    FieldMonsterResManager* res = monsterRes(*this);
    return res != nullptr && (async ? res->LoadMonsterAsync(kind) : res->LoadMonster(kind));
  };
  // A kind counts as loaded once it has a resource id of 0 or more. This matches resourceId below,
  // where -1 stands for none.
  s.isLoadMonster = [this](int kind) {
    const FieldMonsterResManager* res = monsterRes(*this);
    return res != nullptr && res->GetResourceID(kind) >= 0;
  };
  s.resourceId = [this](int kind) {
    const FieldMonsterResManager* res = monsterRes(*this);
    return res != nullptr ? res->GetResourceID(kind) : -1;
  };
  s.deleteResource = [this](int kind) {
    if (FieldMonsterResManager* res = monsterRes(*this)) res->DeleteResource(kind);
  };
  s.player = [this]() -> FieldObject* { return mpPlayer.get(); };
  s.placePlayer = [this](const Vector3& p) {
    if (mpPlayer) mpPlayer->initPos(p, false);
  };
  // Set at once behind the moved player (the normal mode would glide over from where it was).
  s.moveCameraDirect = [this] {
    if (!mpCamera) return;
    // MoveDirect has to run between the two mode switches. The camera ends in the normal mode
    // whatever mode it was in before.
    mpCamera->SetCameraMode(FieldCamera::MODE_DIRECT);
    mpCamera->MoveDirect();
    mpCamera->SetCameraMode(FieldCamera::MODE_NORMAL);
  };
  s.startKind = [this] { return m_mapInit.posKind; };
  s.startPos = [this] { return Vector3(m_mapInit.pos[0], m_mapInit.pos[1], m_mapInit.pos[2]); };
  // Changes only the stored coordinates that startPos reads back. The start kind keeps its value
  // and the player is not moved; placePlayer does that.
  s.setStartPos = [this](const Vector3& p) {
    m_mapInit.pos[0] = p.x;
    m_mapInit.pos[1] = p.y;
    m_mapInit.pos[2] = p.z;
  };
  s.visibleSphere = [this](const Vector3& c, float r) { return mpCamera && mpCamera->IsVisibleSphere(c, r); };
  s.earthQuake = [this](int time, int cycle, float power) {
    if (mpCamera) mpCamera->StartEarthQuake(time, cycle, power, true);
  };
  s.footSe = [](int kind) { return EnmyKind_GetFootSe(kind); };
  s.posNearMonsterDelete = [this](const Vector3& p, float r) {
    if (FieldMonsterGenerator* gen = GetMonsterGen()) gen->SetPosNearMonsterDelete(p, r);
  };
  s.playerNearMonsterDelete = [this] {
    if (FieldMonsterGenerator* gen = GetMonsterGen()) gen->SetPlayerNearMonsterDelete(0.0f);
  };
  // A giant-monster event may start only when nothing else holds the player: no blocking action or
  // jump, neither of the two running states, no item being opened, no battle set up and no open
  // message. A missing player, item manager or message window does not block.
  s.changeEventAllowed = [this] {
    if (mpPlayer && (blocksEvent(mpPlayer->GetState()) || mpPlayer->CheckJumpMove())) return false;
    if (m_lanaloutaRunning != 0 || m_lanarionRunning != 0) return false;
    const FieldItemManager* items = GetItemMan();
    if (items != nullptr && items->IsDuringOpenItem()) return false;
    return !m_battleDlvr.IsSetupBattle() && !(mpMessageWindow && mpMessageWindow->IsOpen());
  };
  s.startFlagEvent = [] {
    if (sScript* sc = StaticInstance::mScript.get()) sc->StartFieldScript_StartFlgEvent();
  };
  // Points at a member of this field, so the pointer is good for exactly as long as the FieldMain
  // lives.
  s.battle = &m_battleDlvr;
  s.normalEncount = [this](const BTLDAT_PARTY& party, const BTLDAT_PARTY& standby) {
    m_battleDlvr.SetNormalEncount(party, standby);
  };
  s.fieldChangeBattle = [this](bool stopBgm, bool allowAuto) { ChangeBattle(stopBgm, allowAuto); };
  s.closeMessage = [this] {
    if (mpMessageWindow) mpMessageWindow->ForceClose();
  };
  s.finishMode = [] { return BtlDlvr_GetFinMode(); };
  s.battleEndReason = [] { return static_cast<int>(BtlFin_GetBtlEndInfo()->event_flag); };
  s.playSe = [](uint32_t cue, float volume, float pan, bool loop) {
    SoundPlayer* sound = Main::SoundPlayer();
    // A missing sound player is turned into voice -1, so the one range check below covers both
    // that and a failed start. It must come before the casts, because -1 as unsigned would become
    // a huge index.
    const int voice = sound == nullptr ? -1 : loop ? sound->loopSePlay(cue) : sound->sePlay(cue);
    if (voice < 0 || voice >= SoundPlayer::kHandleCount) return;
    // The play calls take only the cue, so volume and pan are set on the voice once it has
    // started.
    sound->setVolume(static_cast<unsigned>(voice), volume, 0);
    sound->setPan(static_cast<unsigned>(voice), pan);
  };
  s.setSeVolume = [](uint32_t cue, float volume, float pan) {
    SoundPlayer* sound = Main::SoundPlayer();
    // Looks up the voice by its cue, since playSe hands no voice back to its caller. A result
    // outside the handle range changes nothing.
    const int voice = sound != nullptr ? sound->getPlaySameHandle(cue) : SoundPlayer::kNoHandle;
    if (voice < 0 || voice >= SoundPlayer::kHandleCount) return;
    sound->setVolume(static_cast<unsigned>(voice), volume, 0);
    sound->setPan(static_cast<unsigned>(voice), pan);
  };
  s.stopSe = [](uint32_t cue, bool loop, int fade) {
    SoundPlayer* sound = Main::SoundPlayer();
    if (sound == nullptr) return;
    // Pass the same `loop` as was given to playSe, as the two kinds stop through different calls.
    // For a loop only the fade is handed on and the cue plays no part.
    if (loop) {
      sound->loopSeStop(fade);
    } else {
      sound->seStopId(cue, fade);
    }
  };
  // Gives the effect's handle, or -1 when it could not be started. Scale and rotation are set
  // afterwards because the start call takes neither, and only on a handle that has proved valid.
  // The handle is what deleteEffect, effectFrame, setEffectFrame and effectEnded take later.
  s.worldEffect = [this](int id, const Vector3& at, float scale, float rotY) {
    FieldEffectManager* fx = GetEffectManager();
    if (fx == nullptr || GetRenderRoot() == nullptr) return -1;
    const int handle = fx->setWorldEffect(id, GetRenderRoot(), at.x, at.y, at.z, fieldCamera(mpCamera));
    if (!fx->isValidHandle(handle)) return -1;
    fx->setEffectScale(handle, scale);
    fx->setEffectRotateY(handle, rotY);
    return handle;
  };
  // Gives no handle back, so the caller cannot stop or query this effect afterwards; use
  // boneEffectAt when it must be controlled.
  s.boneEffect = [this](int id, FieldTeraMonster& monster, const char* bone, float angle) {
    FieldEffectManager* fx = GetEffectManager();
    if (fx == nullptr || monster.getModel() == nullptr || bone == nullptr) return;
    const int handle = fx->setBoneEffectFromName(id, monster.getModel(), bone, fieldCamera(mpCamera));
    if (fx->isValidHandle(handle)) fx->setEffectRotateY(handle, angle);
  };
  // Unlike boneEffect it adds an offset from the bone, a scale and a loop switch, and returns the
  // handle, with -1 for a missing model, bone name or effect manager and for a failed start.
  s.boneEffectAt = [this](int id, FieldTeraMonster& monster, const char* bone, const Vector3& offset, float scale,
                          bool loop) {
    FieldEffectManager* fx = GetEffectManager();
    if (fx == nullptr || monster.getModel() == nullptr || bone == nullptr) return -1;
    const int handle = fx->setBoneEffectFromName(id, monster.getModel(), bone, fieldCamera(mpCamera), &offset);
    if (!fx->isValidHandle(handle)) return -1;
    fx->setEffectScale(handle, scale);
    fx->setEffectLoop(handle, loop);
    return handle;
  };
  // A handle that is no longer valid is ignored, so a caller may pass one whose effect has already
  // gone.
  s.deleteEffect = [this](int handle) {
    FieldEffectManager* fx = GetEffectManager();
    if (fx != nullptr && fx->isValidHandle(handle)) fx->deleteEffect(handle);
  };
  s.readEnemyParam = [this](const std::vector<int>& ids) {
    FieldMonsterGenerator* gen = GetMonsterGen();
    if (gen != nullptr && gen->GetEncountData() != nullptr) {
      // The range constructor makes a temporary list of the element type the reader takes, whether
      // or not int32_t is the same type as int.
      gen->GetEncountData()->ReadEnemyParamData(std::vector<int32_t>(ids.begin(), ids.end()));
    }
  };
  s.weather = [this] {
    const FieldMap* map = GetMap();
    const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
    return env != nullptr ? env->GetWeatherState(env->GetWeatherEnabled(), 0) : 0;
  };
  s.playerActionKind = [this] { return mpPlayer ? mpPlayer->GetState() : 0; };
  // The ride mark is kept in mSwimming, so any non-zero value there reads as riding. setPlayerRide
  // sets it together with the floor hit mask, and both belong to the same switch.
  s.playerRideMark = [this] { return mpPlayer && mpPlayer->mSwimming != 0; };
  s.setPlayerRide = [this] {
    if (!mpPlayer) return;
    mpPlayer->mSwimming = 1;
    mpPlayer->setFloorHitMask(2);
  };
  s.playerMotion = [this] { return mpPlayer ? mpPlayer->mMotion : 0; };
  s.playerChangingMap = [this] { return mpPlayer && mpPlayer->mAreaChangeMove != 0; };
  s.setPlayerSlideGroup = [this](int group) {
    if (mpPlayer) mpPlayer->mSlideGroup = group;
  };
  s.playerLeaveWater = [this] {
    if (mpPlayer) mpPlayer->CleanupWaterMove();  // action kind 0 on land ground
  };
  s.playerLandMotion = [this] {
    if (!mpPlayer) return;
    mpPlayer->setMotion(0);
    // The blend frame is saved, set to 0 while motion 33 starts, and put back afterwards. Without
    // the restore, later motions would inherit the 0.
    const int blend = mpPlayer->getMotionBlendFrame();
    mpPlayer->setMotionBlendFrame(0);
    mpPlayer->setMotion(33);
    mpPlayer->setMotionBlendFrame(blend);
    mpPlayer->setLoop(false);
  };
  s.naviTargetPos = [this](const Vector3& p) {
    // The cast gives null both for no navigation map and for one of another type, and the position
    // is then dropped. The current map id goes with the point.
    if (auto* navi = dynamic_cast<FieldNaviMap*>(GetNaviMap())) navi->SetTargetPos(FieldMap::GetCurrentMapId(), p);
  };
  s.naviTeraPos = [this](const Vector3& p) {
    if (auto* navi = dynamic_cast<FieldNaviMap*>(GetNaviMap())) navi->SetTeraPos(FieldMap::GetCurrentMapId(), p);
  };
  // Flattens the place's lists into one, in order, so the grouping is lost. The result is a fresh
  // copy, empty without a map or place.
  s.eddyPoints = [this] {
    std::vector<Vector3> points;
    const FieldMap* map = GetMap();
    const FieldPlace* place = map != nullptr ? map->GetPlace() : nullptr;
    if (place != nullptr) {
      for (const auto& list : place->GetEddyingPointAry()) {
        for (const auto& p : list) points.push_back(p.position);
      }
    }
    return points;
  };
  // Gives the attribute of the floor piece the player stands on, or -1 without map collision or a
  // player.
  s.groundAttr = [this] {
    const FieldMapHit* hit = GetMapHit();
    return hit != nullptr && mpPlayer ? hit->GetAttr(mpPlayer->getFloorPrimId()) : -1;
  };
  // The last switch the controller gave: the environment keeps no reading of its own.
  auto advancing = std::make_shared<bool>(true);
  s.timeAdvance = [advancing] { return *advancing; };
  // The getter and setter share one flag through the shared pointer; a plain captured bool would
  // give each its own copy. The flag is stored before the environment is looked for, so the
  // request is remembered even when there is no clock to switch.
  s.setTimeAdvance = [this, advancing](bool on) {
    *advancing = on;
    FieldMap* map = GetMap();
    if (map != nullptr && map->GetEnvironment() != nullptr) map->GetEnvironment()->SetTimeRunning(on);
  };
  // The scenery of the Dedazaduzi's back, drawn in the field's layer with the area's first fog.
  FieldTeraScenery::Links scenery;
  scenery.res = [this] { return GetResMan(); };
  scenery.layer = [this] { return mpGfxRoot; };
  scenery.fog = [this]() -> const Vop::Mobile::Base::FogBase* {
    const FieldMap* map = GetMap();
    const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
    const FieldGraphicsEnv* gfx = env != nullptr ? env->GetGraphicsEnv() : nullptr;
    // The list is tested for being empty first, because front() on an empty vector is undefined.
    return gfx != nullptr && !gfx->GetFogs().empty() ? gfx->GetFogs().front().get() : nullptr;
  };
  scenery.camera = [this] { return fieldCamera(mpCamera); };
  // The links are moved out, so `scenery` must not be used below this line. This method keeps no
  // reference to the new object; it lives on only through what Bind stores.
  FieldTeraScenery::Bind(std::make_shared<FieldTeraScenery>(std::move(scenery)), s);
  s.skyPos = [this](const Vector3& p) {
    FieldMap* map = GetMap();
    FieldSky* sky = map != nullptr && map->GetEnvironment() != nullptr ? map->GetEnvironment()->GetSky() : nullptr;
    if (sky != nullptr) sky->SetSkyPos(p);
  };
  s.addGenerateData = [this](const FieldMonsterGenerator::GENERATE_DATA& g) {
    if (FieldMonsterGenerator* gen = GetMonsterGen()) gen->AddGenerateDataList(g);
  };
  s.deleteGenerateData = [this](int point, bool fade) {
    if (FieldMonsterGenerator* gen = GetMonsterGen()) gen->DeleteGenerateDataList(point, fade);
  };
  // -1 stands for no running effect, so a caller must test for it before using the frame.
  s.effectFrame = [this](int handle) {
    const FieldEffectManager* fx = GetEffectManager();
    return fx != nullptr && fx->isValidHandle(handle) ? fx->getEffectFrame(handle) : -1;
  };
  s.setEffectFrame = [this](int handle, float frame) {
    FieldEffectManager* fx = GetEffectManager();
    if (fx != nullptr && fx->isValidHandle(handle)) fx->setEffectFrame(handle, frame);
  };
  // An invalid handle or missing manager counts as ended. Code that waits for an effect therefore
  // gets past one that never started, such as a -1 from worldEffect.
  s.effectEnded = [this](int handle) {
    const FieldEffectManager* fx = GetEffectManager();
    return fx == nullptr || !fx->isValidHandle(handle) || fx->isEffectEnd(handle);
  };
  s.subPending = [this] { return static_cast<bool>(m_subState); };
  s.stopBgm = [this] { BgmStop(); };
  s.resetBgm = [this] { BgmPlay(GetBgmId()); };
  return tera;
}
