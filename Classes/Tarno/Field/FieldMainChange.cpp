/*
 * Moves the player between maps and stages. A change request fills mNextMapInit, and for a stage
 * change mNextStageInit, with place, time, weather and BGM id, then arms a BGM fade if one is due
 * and installs a sub function. That function is called until it returns true; the warp ones drive
 * a SubWarp, which shrinks the player under an effect, and then set mState to kStateExit.
 * ChangeField builds the same records from the stored field state and the script's return values.
 * Callers of ChangeStageCommon must fill mNextStageInit themselves, as it stores just the map
 * record.
 */
#include <cmath>
#include <cstring>

#include "App/ChangeScene.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/FastAdventure/Scene.h"
#include "Corvane/Field/EndContentsKeyCalculator.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "GameData/PlayerRecords.h"
#include "Graphics/GfxRenderRoot.h"
#include "GameData/PlayerUtil.h"
#include "GameData/KeyRule.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGameFlag.h"
#include "Math/Random.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldEffectManager.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldForeignMasterGenerator.h"
#include "Tarno/Field/FieldKeyUtil.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMapDefs.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldObject.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldScenarioKeyCalculator.h"
#include "Tarno/Field/FieldSound.h"
#include "Tarno/Field/FieldSubWarp.h"
#include "android/log.h"

namespace {

constexpr int kFlagMaa08Clothes = 608;
constexpr int kFlagHomeGate = 609;
constexpr int kFlagCrossStage = 610;
constexpr int kFlagDodozWarp = 631;
constexpr int kFlagEndContentsFinish = 861;
constexpr int kFlagFastAdventure = 1282;
constexpr int kFirstStartPoint = 1;
constexpr int kLastStartPoint = 25;
constexpr int kChangeKindNoFade = 6;
constexpr int kChangeKindWarp1 = 2;
constexpr int kChangeKindDodoz = 1;
constexpr uint32_t kFadeWhite = 0xFFFFFFFFu;
constexpr float kStartWeatherWait = FieldEnvironment::WEATHER_INTERVAL;
constexpr int kNewGameWorld = 7;
constexpr int kKeyTypeScenario = 1;
constexpr int kKeyTypeEndContents = 5;
constexpr int kKeyWorldStartPoint = 255;
constexpr int kFlagSkipPreCheck = 637;
constexpr const char* kNewGameMap = "MAA08";

sScript* script() { return StaticInstance::mScript.get(); }
bool scriptRuns() { return script() != nullptr && script()->IsRunning(); }

void clearFlags(int first, int last) {
  // Both ends are included: 1590 to 1606 clears 17 flags.
  for (int flag = first; flag <= last; ++flag) SynGame_SetEvtBitFlg(flag, 0);
}

// The script's request that the next change stops the BGM, taken once.
bool takeBgmStopRequest() {
  // The request is cleared as it is read, so a later change does not stop the BGM on account of an
  // old one.
  sScript* s = script();
  if (s == nullptr || s->m_bgm_stop_request[0] == 0) return false;
  s->m_bgm_stop_request[0] = 0;
  return true;
}

bool isMap(int mapId, const char* key) {
  const char* k = FieldMap::GetMapKey(mapId);
  return k != nullptr && std::strcmp(k, key) == 0;
}

// A temporary floor of the target map; a map without a key leaves it empty.
struct TargetFloor {
  explicit TargetFloor(int mapId) {
    if (const char* key = FieldMap::GetMapKey(mapId)) floor.Init(key, false);
  }
  ~TargetFloor() { floor.Exit(); }
  FieldFloorData floor;
};

bool finite(float v) { return std::isfinite(v); }

// The player shrinks and fades as any warped object, and takes the Dodoz motion.
class PlayerWarpTarget : public FieldMain::SubWarp::Target {
public:
  explicit PlayerWarpTarget(FieldPlayer* player) : m_player(player) {}
  void SetScale(const Vop::Mobile::Vector3& scale) override {
    if (m_player != nullptr) m_player->setScale(scale);
  }
  void SetAlphaFactor(float factor) override {
    if (m_player != nullptr) m_player->setAlphaRate(factor);
  }
  void SetShown(bool shown) override {
    if (m_player != nullptr) m_player->SetDisp(shown);
  }
  int FramesLeft() const override {
    return m_player != nullptr ? m_player->getAnimTotalFrame() - m_player->getAnimFrame() : 0;
  }
  void DodozMotion() override {
    if (m_player == nullptr) return;
    m_player->setDodozMotion();
    m_player->setMotionLoop(false);
  }
  void End() override {
    if (m_player != nullptr) m_player->ResetPlayerAction();
  }

private:
  FieldPlayer* m_player;
};

// A field object a warp shrinks: its scale and alpha rate follow the record.
class ObjectWarpTarget : public FieldMain::SubWarp::Target {
public:
  explicit ObjectWarpTarget(FieldObject* object) : m_object(object) {}
  void SetScale(const Vop::Mobile::Vector3& scale) override {
    if (m_object != nullptr) m_object->setScale(scale);
  }
  void SetAlphaFactor(float factor) override {
    if (m_object != nullptr) m_object->setAlphaRate(factor);
  }
  void SetShown(bool shown) override {
    if (m_object != nullptr) m_object->setDisp(shown);
  }
  int FramesLeft() const override {
    return m_object != nullptr ? m_object->getAnimTotalFrame() - m_object->getAnimFrame() : 0;
  }
  void DodozMotion() override {
    if (m_object == nullptr) return;
    m_object->setDodozMotion();
    m_object->setLoop(false);
  }

private:
  FieldObject* m_object;
};

}  // namespace

// Played when the warp is requested, while GetSeId's sound comes in step 0 after the wait. Kind 1
// therefore has two different sounds. Kind 5 has the same id in both tables, but SubFastAdventure
// skips this one, so it is heard once.
uint32_t FieldMain::SubWarp::GetStartSeId(int kind) {
  switch (kind) {
    case 1: return 0x1000127u;
    case 2: return 0x100015Du;
    case 5: return 0x100033Eu;
    default: return 0x1000142u;
  }
}

// A nonzero id also switches on the Dodoz motion in Main, so kinds 1 and 5 get it and the others
// do not.
uint32_t FieldMain::SubWarp::GetSeId(int kind) {
  switch (kind) {
    case 1: return 0x1000142u;
    case 5: return 0x100033Eu;
    default: return 0;
  }
}

int FieldMain::SubWarp::GetEffectId(int kind) {
  switch (kind) {
    case 1: case 5: return 248;
    case 2: return 258;
    case 3: return 259;
    case 4: return 260;
    default: return 0;
  }
}

int FieldMain::SubWarp::GetWaitCount(int kind) { return kind == 1 ? 30 : 0; }

// Runs one step per call: 0 waits, 10 places the effect, 20 holds for 30 calls, 30 shrinks the
// object and starts the fades, and 40 waits for everything to finish. Returns true once done is
// set. Step goes back to 0 at that point, so the caller has to drop the record rather than call
// again.
bool FieldMain::SubWarp::Main(Target& object, FieldMain& controller) {
  FieldEffectManager* effects = controller.GetEffectManager();
  switch (step) {
    case 0:
      ++count;
      // The count is raised first, so kind 1 passes on its 30th call and a kind with no wait
      // passes on its first.
      if (count < GetWaitCount(kind)) break;
      count = 0;
      // Whether the load succeeded is kept, because step 10 must not place an effect without its
      // resource and step 40 must not release one that was not loaded.
      effectLoaded = effects != nullptr && effects->loadRes(GetEffectId(kind));
      if (GetSeId(kind) != 0) {
        if (SoundPlayer* sound = ::Main::SoundPlayer()) sound->sePlay(GetSeId(kind));
        object.DodozMotion();
      }
      step = 10;
      break;
    case 10: {
      if (effects != nullptr && effectLoaded) {
        Vop::Mobile::Base::CameraBase* camera = nullptr;
        if (FieldCamera* fieldCamera = controller.GetCamera()) {
          if (Vop::Mobile::CameraStereo* stereo = fieldCamera->GetCameraStereo()) camera = stereo->GetCamera();
        }
        effect = effects->setWorldEffect(GetEffectId(kind), controller.GetRenderRoot(),
                                         pos.x, pos.y, pos.z, camera);
      }
      step = 20;
      break;
    }
    case 20:
      if (++count >= 30) {
        count = 0;
        step = 30;
      }
      break;
    case 30:
    case 40: {
      // Shared by steps 30 and 40, so the object goes on shrinking while the screen fades. The
      // speed grows by 0.05 per call: from scale 1 and a shrink of 0.05, x runs 0.95, 0.85, 0.70,
      // 0.50, 0.25 and drops below 0 on the sixth call. A shrink of 0 marks the end and skips this
      // block from then on.
      if (shrink > 0.0f) {
        scale.x -= shrink;
        scale.z -= shrink;
        scale.y += shrink;
        alpha -= shrink;
        shrink += 0.05f;
        if (scale.x <= 0.0f || scale.z <= 0.0f) {
          shrink = 0.0f;
          scale.x = scale.z = 0.0f;
          alpha = 0.0f;
          object.SetShown(false);
        }
        object.SetScale(scale);
        // The running alpha can fall below 0 before the scale does, so the object is given 0 at
        // the least.
        object.SetAlphaFactor(alpha < 0.0f ? 0.0f : alpha);
      }
      if (step == 30) {
        if (mainFade != 0 || subFade != 0) {
          // The fades begin in the last 15 frames of the object's motion. Without a fade colour,
          // step 30 waits for the shrinking to end instead.
          if (object.FramesLeft() < 15) {
            if (mainFade != 0) {
              // Fades within one colour by raising its low byte: white goes from 0xFFFFFF00 to
              // 0xFFFFFFFF over 30 frames.
              if (auto* fade = StaticInstance::GetGameFadeMain()) fade->start(mainFade & 0xFFFFFF00u, mainFade, 30, false);
            }
            if (subFade != 0) {
              if (auto* fade = StaticInstance::GetGameFadeSub()) fade->start(subFade & 0xFFFFFF00u, subFade, 30, false);
            }
            controller.StartBgmFade();
            step = 40;
          }
        } else if (shrink <= 0.0f) {
          step = 40;
        }
        break;
      }
      // A negative effect means none is left to wait for. A missing manager counts as finished
      // too, or the warp would hang here.
      if (effect >= 0 && (effects == nullptr || effects->isEffectEnd(effect))) effect = -1;
      // Both screens, the shrinking, the BGM fade and the effect must all be over, as the effect's
      // resource is released below.
      if (controller.IsFadeEnd(true, true) && scale.x <= 0.0f && !controller.IsBgmFadeRunning() && effect < 0) {
        scale = Vop::Mobile::Vector3(1.0f, 1.0f, 1.0f);
        alpha = 1.0f;
        object.SetScale(scale);
        object.SetAlphaFactor(1.0f);
        // With a main fade the screen is covered by now, so the object can be shown again for
        // whatever comes next. Without one it stays hidden.
        if (mainFade != 0) object.SetShown(true);
        if (effects != nullptr && effectLoaded) effects->releaseRes(GetEffectId(kind));
        effectLoaded = false;
        object.End();
        step = 0;
        done = 1;
      }
      break;
    }
    default:
      break;
  }
  return done != 0;
}

// Reads the record's map, times and weather state, so those must be filled in first. time[0]
// counts where the floor and key let time run, time[1] where it is fixed. Rain is ignored where
// weather is switched off or the caller names a fine area.
uint32_t FieldMain::ChooseRecordBgm(const FieldInit::MapInit& record, const FieldFloorData* floor, bool fineArea) const {
  if (!m_sound) return 0;
  const FieldKey* key = mpFieldKey.get();
  const bool day = FieldSound::IsDay(FieldEnvironment::GetTimeEnabled(floor, key) ? record.time[0] : record.time[1]);
  const bool fine = record.weatherState == 0 || !FieldEnvironment::GetWeatherEnabled(floor, key) || fineArea;
  return m_sound->ChooseBgmId(FieldMap::GetMapKey(record.mapId), day, fine);
}

void FieldMain::FillFromEnvironment(FieldInit::MapInit* record) const {
  const FieldMap* map = GetMap();
  const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
  if (env == nullptr) {
    // Without an environment the values this area started with are carried over. In both cases the
    // running and the fixed time get the same value.
    record->time[0] = record->time[1] = m_mapInit.time[0];
    record->weatherState = m_mapInit.weatherState;
    record->weather[0] = m_mapInit.weather[0];
    return;
  }
  record->time[0] = record->time[1] = env->GetTime();
  record->weatherState = env->GetWeatherState(true, 0);
  record->weather[0] = env->GetWeatherTimer();
}

void FieldMain::PlayerStop() {
  if (!mpPlayer) return;
  // A swimming player gets the floating motion in place of the standing wait, and mState is left
  // alone.
  if (mpPlayer->mSwimming != 0) {
    mpPlayer->ChangeMotion(FieldPlayer::MOT_FLOAT);
    return;
  }
  mpPlayer->Wait(false);
  mpPlayer->mState = 0;
}

// Kinds without a case of their own, 0 among them, fade both screens out.
void FieldMain::ChooseSubByKind(int kind) {
  switch (kind) {
    case kChangeKindNoFade:
      SetSub(kSubNoFadeOutWait, [this] { return SubNoFadeOutWait(); });
      break;
    case kChangeKindWarp1:
      SetSub(kSubWarp, [this] { return SubWarpWait(2); });
      break;
    case kChangeKindDodoz:
      SetSub(kSubWarp, [this] { return SubWarpWait(1); });
      break;
    default:
      SetSub(kSubFadeOutWait, [this] { return SubFadeOutWaitBoth(); });
      break;
  }
}

// Change to another map of the same stage: time and weather carry on from the current environment,
// and mNextStageInit is not touched.
void FieldMain::ChangeMap(int mapId, int startRoute, int pointOption, int startPoint) {
  // Leaving a post-game rest floor moves the dungeon's count on.
  if (mpFieldKey && mpFieldKey->IsEndContentsKey()) {
    FieldKeyPlayStatus& status = mpFieldKey->GetPlayStatus();
    if (status.IsMiddleBoss()) status.AddStageCount();
  }
  const TargetFloor target(mapId);
  FieldInit::MapInit next;
  next.mapId = mapId;
  // Points 1 to 25 name the arrival point directly: 3 starts at point 3, while 0 or 26 falls back
  // on the previous map.
  if (startPoint >= kFirstStartPoint && startPoint <= kLastStartPoint) {
    next.startPoint = startPoint;
  } else {
    // Arrives by the point that leads back to the map it came from.
    next.prevMap = m_mapInit.mapId;
  }
  FillFromEnvironment(&next);
  next.pointOption = pointOption;
  next.startRoute = startRoute;
  next.stealth = mpPlayer ? mpPlayer->mStealth : 0;
  next.swimming = mpPlayer ? mpPlayer->mSwimming : 0;
  next.posKind = FieldPlace::GetNextPlayerPosType(startPoint);
  // Comes after FillFromEnvironment, because the choice depends on the time and weather written
  // there.
  next.bgmId = static_cast<int32_t>(ChooseRecordBgm(next, &target.floor, false));
  mNextMapInit = next;
  m_exitNext = MakeExit(1, -1);
  if (isMap(mapId, "MAA08") && SynGame_GetEvtBitFlg(kFlagMaa08Clothes) == 0) PlayerUtil::SubPlayerClothesRandom();
  clearFlags(1590, 1606);
  bool stop = false;
  // The event runs to its end here, before the fade is chosen, since it may ask for the BGM to
  // stop. If a script is already running the event is skipped and no request is taken.
  if (script() != nullptr && !scriptRuns()) {
    script()->StartFieldScript_EventBeforeChangeMap(mapId);
    RunScriptToEnd("before map change");
    stop = takeBgmStopRequest();
  }
  if (stop) {
    // The script's request wins over the comparison of ids: this fade ends in a stop and turns
    // automatic play off, while the other one just lowers the volume.
    ArrangeBgmFade(true);
  } else if (CheckBgmFade(static_cast<uint32_t>(next.bgmId))) {
    ArrangeBgmFade(false);
  }
  SetSub(kSubFadeOutWait, [this] { return SubFadeOutWaitBoth(); });
}

void FieldMain::ChangeMapPoint(const char* mapKey, int warpPoint, bool warpEffect) {
  const int mapId = FieldMap::GetMapId(mapKey);
  // An unknown key is turned away before the script starts or a record is written.
  if (mapId < 0) {
    __android_log_print(ANDROID_LOG_WARN, "corvane", "field: warp to unknown map \"%s\" ignored",
                        mapKey != nullptr ? mapKey : "");
    return;
  }
  bool stop = false;
  if (sScript* s = script()) {
    s->m_map_change_point = warpPoint;
    if (!scriptRuns()) {
      s->StartFieldScript_EventSetUseDodoz(FieldMap::GetMapIdToWorldId(mapId), mapId, warpPoint);
      RunScriptToEnd("Dodoz use");
      stop = takeBgmStopRequest();
    }
  }
  // The start point, or flag 610, makes the warp count as a stage change even when the target lies
  // in the current world.
  const bool crossesStages = warpPoint == FieldMap::START_DODOZ_POINT || SynGame_GetEvtBitFlg(kFlagCrossStage) != 0;
  ChangeMapDodoz(mapId, warpPoint, crossesStages, warpEffect, stop);
}

void FieldMain::ChangeMapDodoz(const char* mapKey, int warpPoint, bool warpEffect) {
  SynGame_SetEvtBitFlg(kFlagDodozWarp, 1);
  ChangeMapPoint(mapKey, warpPoint, warpEffect);
}

// Does the warp in one of two ways. To another stage, time and weather start afresh and the BGM is
// stopped through ChangeStageCommon; within the stage, they carry on and fadeBgm decides between a
// stop and a plain fade. fadeBgm has no effect on the first way.
void FieldMain::ChangeMapDodoz(int mapId, int warpPoint, bool toOtherStage, bool warpEffect, bool fadeBgm) {
  const TargetFloor target(mapId);
  FieldInit::MapInit next;
  next.mapId = mapId;
  next.warpPoint = warpPoint;
  next.stealth = mpPlayer ? mpPlayer->mStealth : 0;
  next.swimming = mpPlayer ? mpPlayer->mSwimming : 0;
  next.posKind = FieldInit::ePLAYER_POS_WARP;
  SynGame_SetEvtBitFlg(kFlagDodozWarp, 1);
  const bool fineArea = FieldMapDefs::IsWeatherStateFineArea(mapId, warpPoint);
  const bool endContents = mpFieldKey && mpFieldKey->IsEndContentsKey();
  if (toOtherStage) {
    const int world = FieldMap::GetMapIdToWorldId(mapId);
    mNextStageInit.world = world;
    // In a post-game dungeon the stage is built again from the key in use; elsewhere the target
    // map names its scenario key.
    mNextStageInit.keyUid = endContents ? static_cast<int32_t>(mpFieldKey->GetUseKeyInfo()->uid)
                                        : FieldKeyUtil::GetScenarioKeyUid(mapId);
    next.time[0] = FieldEnvironment::GetStartTime(world);
    next.time[1] = FieldEnvironment::GetStartFixedTime(&target.floor, mpFieldKey.get(), world, next.time[0]);
    next.weatherState = FieldEnvironment::GetStartWeatherState(&target.floor, world);
    next.weather[0] = kStartWeatherWait;
    next.bgmId = static_cast<int32_t>(ChooseRecordBgm(next, &target.floor, fineArea));
    int kind = warpEffect ? kChangeKindDodoz : 0;
    // The finish flag overrides the warp effect, so the way out of a finished dungeon uses no
    // fade.
    if (endContents && SynGame_GetEvtBitFlg(kFlagEndContentsFinish) != 0) kind = kChangeKindNoFade;
    ChangeStageCommon(world, next, kind, true);
    return;
  }
  FillFromEnvironment(&next);
  next.bgmId = static_cast<int32_t>(ChooseRecordBgm(next, &target.floor, fineArea));
  // A warp to QAA05 arms no fade, even when the script asked for a stop.
  if ((fadeBgm || CheckBgmFade(static_cast<uint32_t>(next.bgmId))) && !isMap(mapId, "QAA05")) ArrangeBgmFade(fadeBgm);
  mNextMapInit = next;
  if (warpEffect) {
    PlayerStop();
    SetSub(kSubWarp, [this] { return SubWarpWait(1); });
  } else {
    SetSub(kSubFadeOutWait, [this] { return SubFadeOutWaitBoth(); });
  }
  if (isMap(mapId, "MAA08") && SynGame_GetEvtBitFlg(kFlagMaa08Clothes) == 0) PlayerUtil::SubPlayerClothesRandom();
  clearFlags(1590, 1606);
  m_exitNext = MakeExit(1, -1);
}

// The shared end of the stage changes. mNextStageInit must already hold the target stage. fadeBgm
// forces a fade that ends in a stop; otherwise a fade is armed when CheckBgmFade finds a reason
// for one.
void FieldMain::ChangeStageCommon(int worldId, const FieldInit::MapInit& next, int kind, bool fadeBgm) {
  mNextMapInit = next;
  if (fadeBgm) {
    ArrangeBgmFade(true);
  } else if (CheckBgmFade(static_cast<uint32_t>(next.bgmId))) {
    ArrangeBgmFade(false);
  }
  ChooseSubByKind(kind);
  m_beforeStageEvent = 1;
  m_fineCount = 0;
  const bool endContents = mpFieldKey && mpFieldKey->IsEndContentsKey();
  if (next.mapId < 0) {
    ResetFldItem();
    SynGame_FldMnsEncountReset();
  } else if (worldId == FieldMap::GetWorldId()) {
    if (endContents) {
      ResetFldItem();
      SynGame_FldMnsEncountReset();
    }
  } else {
    ResetFldItem();
    SynGame_FldMnsEncountReset();
    SynGame_SetTeraArrival(false);
    SynGame_SetTeraMoveCnt(0);
    SynGame_SetTeraAnimFrame(0.0f);
    SynGame_SetEvtNumFlg(29, 0);
    SynGame_SetEvtNumFlg(30, 0);
    FieldForeignMasterGenerator::ResetKeepData();
  }
  // Clears flag 637 among others, so a caller that wants that flag for the next build has to set
  // it after this function.
  ResetEvtFlg_ChangeStage();
  m_exitNext = MakeExit(0, -1);
}

void FieldMain::ChangeStage(int mapId, int kind, int startPoint) {
  const TargetFloor target(mapId);
  const int world = FieldMap::GetMapIdToWorldId(mapId);
  mNextStageInit.world = world;
  mNextStageInit.keyUid = FieldKeyUtil::GetScenarioKeyUid(mapId);
  // The same 1 to 25 test as in ChangeMap: 3 gives a stage point, -1 an ordinary point.
  const bool point = startPoint >= kFirstStartPoint && startPoint <= kLastStartPoint;
  ChangeStage(&target.floor, mpFieldKey.get(), world, mapId, kind, startPoint,
              point ? FieldInit::ePLAYER_POS_STAGE_POINT : FieldInit::ePLAYER_POS_POINT);
}

// Takes the floor and key from the caller and starts time and weather afresh for the target world.
// It does not write mNextStageInit, so the caller fills that first.
void FieldMain::ChangeStage(const FieldFloorData* floor, const FieldKey* key, int worldId, int mapId, int kind,
                            int startPoint, FieldInit::ePLAYER_POS posKind) {
  FieldInit::MapInit next;
  next.mapId = mapId;
  next.startPoint = startPoint;
  next.stealth = mpPlayer ? mpPlayer->mStealth : 0;
  next.swimming = mpPlayer ? mpPlayer->mSwimming : 0;
  next.time[0] = FieldEnvironment::GetStartTime(worldId);
  next.time[1] = FieldEnvironment::GetStartFixedTime(floor, key, worldId, 0.0f);
  next.weatherState = FieldEnvironment::GetStartWeatherState(floor, worldId);
  next.weather[0] = kStartWeatherWait;
  next.posKind = posKind;
  next.bgmId = static_cast<int32_t>(ChooseRecordBgm(next, floor, false));
  ChangeStageCommon(worldId, next, kind, false);
}

void FieldMain::ChangeStage_FromWonderDoor(int keyUid, int kind) {
  KEY_INFO* info = SynGame_GetKeyInfo(static_cast<unsigned>(keyUid));
  if (info == nullptr) {
    __android_log_print(ANDROID_LOG_WARN, "corvane", "field: key door to unknown key %d ignored", keyUid);
    return;
  }
  // A post-game key opens the stage the player has reached: the saved key is moved on first.
  const bool endContents = Key::CheckTypeKey(info, kKeyTypeEndContents);
  int stage = 0;
  int stageKind = 0;
  if (endContents) {
    // The order matters: the stage numbers are worked out first and written to the saved key, and
    // only then is the FieldKey below built from that key. Built earlier, it would be made from
    // the old stage.
    Corvane::Field::EndContentsKeyCalculator::KeyStageUpdate(stage, stageKind);
    Corvane::Field::EndContentsKeyCalculator::KeyDataUpdate(info, stage, stageKind);
  }
  const FieldKey key(*info);
  if (endContents) {
    if (Corvane::Field::EndContentsKeyCalculator* calculator = key.GetEndContentsKeyCalculator()) {
      calculator->UpdateKeyInfo(stage, stageKind);
    }
  }
  const bool scenario = Key::CheckTypeKey(info, kKeyTypeScenario);
  int target = key.GetUseMapId();
  int startPoint = kKeyWorldStartPoint;
  FieldInit::ePLAYER_POS posKind = FieldInit::ePLAYER_POS_KEY_WORLD;
  if (scenario) {
    // A scenario key leads to its world's gate map, or the common one.
    const char* mapKey = FieldMap::GetMapKey(target);
    // Five characters are compared, so a longer key that begins with EDA01 or GDA01 also counts as
    // a gate of its own.
    const bool ownGate =
        mapKey != nullptr && (std::strncmp(mapKey, "EDA01", 5) == 0 || std::strncmp(mapKey, "GDA01", 5) == 0);
    if (!ownGate) target = FieldMap::GetMapId("OAA01");
    startPoint = 2;
    posKind = FieldInit::ePLAYER_POS_STAGE_POINT;
  }
  if (target < 0) {
    __android_log_print(ANDROID_LOG_WARN, "corvane", "field: key %d names no map, door ignored", keyUid);
    return;
  }
  const TargetFloor floor(target);
  // The common gate map belongs to no world: a scenario key names its own.
  const FieldScenarioKeyCalculator* scenarioCalc = scenario ? key.GetScenarioKeyCalculator() : nullptr;
  const int world = scenarioCalc != nullptr ? scenarioCalc->GetUseWorldId() : FieldMap::GetMapIdToWorldId(target);
  mNextStageInit.world = world;
  mNextStageInit.keyUid = keyUid;
  mNextStageInit.customKeyFreeMode = SynGame_IsCustomKeyFreeMode() ? 1 : 0;
  // The key of the field being left is passed here; the key behind the door travels by its uid in
  // mNextStageInit.
  ChangeStage(&floor.floor, mpFieldKey.get(), world, target, kind, startPoint, posKind);
  if (posKind == FieldInit::ePLAYER_POS_KEY_WORLD) m_keyStart = 1;
  // The key world's map skips its pre-check script at the next build.
  if (!scenario) SynGame_SetEvtBitFlg(kFlagSkipPreCheck, 1);
}

void FieldMain::ReturnToHome_FromWonderDoor() {
  const int mapId = FieldMap::GetMapId("MAA24");
  const TargetFloor target(mapId);
  const int world = FieldMap::GetMapIdToWorldId(mapId);
  // Resetting first drops the key uid and free mode left from an earlier request, so the home
  // stage starts with just its world.
  mNextStageInit.Reset();
  mNextStageInit.world = world;
  PlayerUtil::RecoverAll();
  SynGame_SetEvtBitFlg(kFlagCrossStage, 1);
  ChangeStage(&target.floor, mpFieldKey.get(), world, mapId, kChangeKindNoFade, 1, FieldInit::ePLAYER_POS_STAGE_POINT);
}

void FieldMain::ChangeStage_ReturnToHome() {
  // Flag 609 decides which home map is used. The start point of -1 below goes with
  // ePLAYER_POS_POINT, not with a numbered stage point.
  const int mapId = FieldMap::GetMapId(SynGame_GetEvtBitFlg(kFlagHomeGate) != 0 ? "MAA24" : "MAA08");
  const TargetFloor target(mapId);
  const int world = FieldMap::GetMapIdToWorldId(mapId);
  mNextStageInit.Reset();
  mNextStageInit.world = world;
  PlayerUtil::RecoverAll();
  ChangeStage(&target.floor, mpFieldKey.get(), world, mapId, 0, -1, FieldInit::ePLAYER_POS_POINT);
}

void FieldMain::ChangeFastAdventureDodoz(int32_t kind) {
  static const char* const kMaps[] = {"AWA01", "BWA01", "CWA01", "DWA01", "EDA03", "FWA01"};
  // Another kind goes where the last one went (and stays the remembered target); before any,
  // where kind 0 goes.
  if (kind >= 0 && kind < static_cast<int32_t>(sizeof(kMaps) / sizeof(kMaps[0]))) m_fastAdventureKind = kind;
  const int mapId = FieldMap::GetMapId(kMaps[m_fastAdventureKind]);
  const TargetFloor target(mapId);
  const int world = FieldMap::GetMapIdToWorldId(mapId);
  mNextStageInit.world = world;
  ChangeStage(&target.floor, mpFieldKey.get(), world, mapId, kChangeKindNoFade, 0, FieldInit::ePLAYER_POS_STAGE_POINT);
  SynGame_SetEvtBitFlg(kFlagFastAdventure, 1);
  // Replaces the sub function that ChangeStage has just installed, so it has to come after that
  // call.
  SetSub(kSubOther, [this] { return SubFastAdventure(); });
  // Takes the range BGM out of play at once, without its fade steps. ChangeStage has already
  // decided on a BGM fade by now, with the range still counted.
  m_rangeActive = 0;
  m_rangeFactor = 1.0f;
  m_rangeState = -1;
}

bool FieldMain::SubFastAdventure() {
  PlayerWarpTarget player(mpPlayer.get());
  // The first call just sets the warp up, and the later ones run it. Unlike SubWarpWait, this sets
  // no fade colours and plays no start sound.
  if (m_subStep == 0) {
    PlayerStop();
    m_subWarp = std::make_unique<SubWarp>();
    m_subWarp->kind = 5;
    if (mpPlayer) m_subWarp->pos = mpPlayer->getPos();
    EnterHold();
    m_subStep = 1;
    return false;
  }
  if (!m_subWarp || !m_subWarp->Main(player, *this)) return false;
  m_subWarp.reset();
  CloseTopMenu();
  // The field changes to the scenario-skip scene itself; the stage is built when it comes back.
  Main::ChangeScene(Corvane::FastAdventure::Scene::Create, true);
  m_nextScene = 22;
  mState = kStateExit;
  // The stage record is taken over here and then emptied. mNextMapInit stays as ChangeStage left
  // it.
  m_stageInit = mNextStageInit;
  mNextStageInit.Reset();
  return true;
}

// Warp that leaves the field. The first call stops the player and creates the SubWarp at the
// player's position with a white fade on both screens; later calls advance it, and the one that
// finishes sets the exit state.
bool FieldMain::SubWarpWait(int kind) {
  PlayerWarpTarget player(mpPlayer.get());
  if (m_subStep == 0) {
    PlayerStop();
    m_subWarp = std::make_unique<SubWarp>();
    m_subWarp->kind = static_cast<uint8_t>(kind);
    if (mpPlayer) m_subWarp->pos = mpPlayer->getPos();
    m_subWarp->mainFade = m_subWarp->subFade = kFadeWhite;
    if (SoundPlayer* sound = ::Main::SoundPlayer()) sound->sePlay(SubWarp::GetStartSeId(kind));
    EnterHold();
    m_subStep = 1;
    return false;
  }
  if (!m_subWarp || !m_subWarp->Main(player, *this)) return false;
  m_subWarp.reset();
  FinishEndContentsOnExit();
  mState = kStateExit;
  return true;
}

// Starts a warp shown for its effect alone: SubWarpEffectWait ends without setting mState, so the
// field goes on. The record is complete before the sub function is set, as that function has no
// setup step.
void FieldMain::StartSubWarpEffect(int kind, bool fadeWhite) {
  m_subWarp = std::make_unique<SubWarp>();
  m_subWarp->kind = static_cast<uint8_t>(kind);
  if (mpPlayer) m_subWarp->pos = mpPlayer->getPos();
  if (fadeWhite) m_subWarp->mainFade = m_subWarp->subFade = kFadeWhite;
  if (SoundPlayer* sound = ::Main::SoundPlayer()) sound->sePlay(SubWarp::GetStartSeId(kind));
  SetSub(kSubWarp, [this] { return SubWarpEffectWait(); });
}

// Leaves the field in a single call, with no fade to wait for.
bool FieldMain::SubNoWaitEnd() {
  Stop(eSTOP_ALL);
  mState = kStateExit;
  return true;
}

void FieldMain::ResetEvtFlg_ChangeStage() {
  SynGame_SetEvtNumFlg(118, 0);
  SynGame_SetEvtNumFlg(119, 0);
  SynGame_SetEvtBitFlg(1850, 0);
  clearFlags(1575, 1580);
  SynGame_SetEvtBitFlg(1503, 0);
  ResetEvtFlg_OpenCrate();
  clearFlags(1590, 1606);
  SynGame_SetEvtBitFlg(637, 0);
}

void FieldMain::ResetEvtFlg_OpenCrate() { clearFlags(1519, 1538); }

void FieldMain::ResetFldItem() {
  // The cast keeps the low 16 bits of the seed: 0x12345 becomes 0x2345.
  SynGame_SetFldItemRandSeed(static_cast<unsigned short>(Vop::Random::Seed()));
  for (int bit = 0; bit < 512; ++bit) SynGame_SetFldItemFlg(bit, false);
  clearFlags(911, 930);
  clearFlags(2050, 2345);
}

namespace {

// A block whose map is outside the table or whose numbers are not finite cannot place the
// player; the field then starts where a new game does.
bool usableFieldInfo(const FLD_INFO& info) {
  if (info.mapId < 0 || info.mapId >= FieldMap::GetMapKeyNum()) return false;
  // One NaN or infinity among these seven numbers rejects the whole block.
  for (float v : {info.time, info.fixedTime, info.weatherWait, info.pos[0], info.pos[1], info.pos[2], info.dir}) {
    if (!finite(v)) return false;
  }
  return true;
}

}  // namespace

// False means the caller should not use the block: both next records already hold the new game's
// start by then.
bool FieldMain::ImportChecked(const FLD_INFO& info) {
  if (usableFieldInfo(info)) return true;
  __android_log_print(ANDROID_LOG_WARN, "corvane", "field: saved field block (map %d) unusable, starting at %s",
                      static_cast<int>(info.mapId), kNewGameMap);
  mNextStageInit.Reset();
  mNextStageInit.world = kNewGameWorld;
  mNextMapInit.Reset();
  mNextMapInit.mapId = FieldMap::GetMapId(kNewGameMap);
  return false;
}

void FieldMain::ChangeField() {
  sScript* s = script();
  FieldInit::StageInit stage;
  FieldInit::MapInit map;
  // The stored state is the starting point, and the script's return values are laid over it below.
  // Those values are reset as they are used, so they apply to one return.
  Restore_FieldState(&stage, &map);
  SynGame_SetDizavDecayLevel(m_stored.decayLevel);
  // Matters only when the script names a world: ChangeStageCommon then chooses the sub function
  // again from it.
  int kind = 0;
  const int transition = s != nullptr ? s->m_return_transition : 0;
  if (transition != 0) {
    SetEncountSubFunc(transition);
    kind = kChangeKindNoFade;
  } else {
    Corvane::Common::GameFade* mainFade = StaticInstance::GetGameFadeMain();
    // The screen counts as covered when the fade's low colour byte is 0xFF and the fade has ended.
    // No second fade out is needed then, unless the script has set mEndFlag.
    const bool dark = mainFade != nullptr && (mainFade->getColor() & 0xFFu) == 0xFFu && mainFade->isEnd();
    if (dark && (s == nullptr || s->mEndFlag == 0)) {
      SetSub(kSubNoFadeOutWait, [this] { return SubNoFadeOutWait(); });
      kind = kChangeKindNoFade;
    } else {
      SetSub(kSubFadeOutWait, [this] { return SubFadeOutWaitBoth(); });
    }
    if (mainFade != nullptr) {
      // Both screens get the same colour, so that they match from here on.
      if (Corvane::Common::GameFade* sub = StaticInstance::GetGameFadeSub()) sub->setColor(mainFade->getColor());
    }
  }
  int world = -1;
  int32_t bgm = -1;
  if (s != nullptr) {
    s->m_return_transition = 0;
    world = s->m_return_world;
    s->m_return_world = -1;
    if (s->m_return_map >= 0) {
      map.mapId = s->m_return_map;
      const TargetFloor target(map.mapId);
      // With a map but no world the player stays in the stage, so time and weather come from this
      // area. With a world they start afresh.
      if (world < 0) {
        map.time[0] = m_mapInit.time[0];
        map.time[1] = m_mapInit.time[1];
        map.weather[0] = m_mapInit.weather[0];
        map.weatherState = m_mapInit.weatherState;
        map.nextWeather = m_mapInit.nextWeather;
      } else {
        map.time[0] = FieldEnvironment::GetStartTime(world);
        map.time[1] = FieldEnvironment::GetStartFixedTime(&target.floor, mpFieldKey.get(), world, map.time[0]);
        map.weatherState = FieldEnvironment::GetStartWeatherState(&target.floor, world);
        map.weather[0] = kStartWeatherWait;
        map.stealth = mpPlayer ? mpPlayer->mStealth : 0;
        map.swimming = mpPlayer ? mpPlayer->mSwimming : 0;
      }
      map.bgmId = static_cast<int32_t>(ChooseRecordBgm(map, &target.floor, false));
      s->m_return_map = -1;
    }
    if (s->m_return_point >= 0) {
      map.warpPoint = s->m_return_point;
      map.startPoint = s->m_return_point;
      map.posKind = FieldInit::ePLAYER_POS_POINT;
      s->m_return_point = -1;
    }
    // Comes after the point, so an exact position wins when the script sets both.
    if (s->m_return_pos_set != 0) {
      map.posKind = FieldInit::ePLAYER_POS_STORED;
      map.pos[0] = s->m_return_pos.x;
      map.pos[1] = s->m_return_pos.y;
      map.pos[2] = s->m_return_pos.z;
      map.dir = s->m_return_dir;
      s->m_return_pos_set = 0;
    }
    if (s->m_return_stand_test != 0) {
      // Tests the position in the map record, so it has to follow the block that may have replaced
      // it.
      FieldMapHit* hit = GetMapHit();
      if (hit != nullptr && hit->CheckStandPos(Vop::Mobile::Vector3(map.pos[0], map.pos[1], map.pos[2]), 0xFFFFFFFFu,
                                               nullptr, false)) {
        map.standTested = 1;
      }
      s->m_return_stand_test = 0;
    }
    if (s->m_return_flip_weather != 0) {
      map.weather[0] = kStartWeatherWait;
      // Turns the state chosen above around: 0 becomes 1, and any other state becomes 0. The
      // forecast is dropped as it belonged to the old weather.
      map.weatherState = map.weatherState == 0 ? 1 : 0;
      map.nextWeather = -1;
      s->m_return_flip_weather = 0;
    }
    bgm = s->m_return_bgm;
    // -1 leaves the BGM to the choice made so far, 0 asks for silence, and a higher number names
    // the BGM.
    if (bgm >= 0) map.bgmId = bgm;
    s->m_return_bgm = -1;
  }
  if (world < 0) {
    mNextStageInit = stage;
    mNextMapInit = map;
  } else {
    stage.world = world;
    mNextStageInit = stage;
    // Stores the map record and also does the resets that go with a new stage; mNextStageInit is
    // set just before, as that function expects.
    ChangeStageCommon(world, map, kind, false);
  }
  // Replaces the exit that ChangeStageCommon may have set, so it must stay below that call.
  m_exitNext = MakeExit(0, 8);
  if (bgm == 0) BgmStop();
  // The script's hold on the BGM ends with the way back when it asked for that.
  if (s != nullptr && s->m_bgm_lock[1] != 0) s->m_bgm_lock[0] = s->m_bgm_lock[1] = 0;
  m_nextScene = 8;
}

// A null object warps the player instead. A given object is kept by plain pointer until
// SubWarpEffectWait finishes, so it must live that long.
void FieldMain::SetWarpEffect(int kind, FieldObject* object, bool fadeWhite) {
  m_warpTarget = object;
  StartSubWarpEffect(kind, fadeWhite);
  if (m_subWarp && object != nullptr) {
    const Vop::Mobile::Vector3 pos = object->getPos();
    // StartSubWarpEffect has placed the warp at the player, so the object's own position is
    // written over it afterwards.
    m_subWarp->pos = pos;
  }
}

bool FieldMain::SubWarpEffectWait() {
  if (!m_subWarp) return true;
  bool done = false;
  if (m_warpTarget != nullptr) {
    ObjectWarpTarget target(m_warpTarget);
    done = m_subWarp->Main(target, *this);
  } else {
    PlayerWarpTarget player(mpPlayer.get());
    done = m_subWarp->Main(player, *this);
  }
  if (!done) return false;
  m_subWarp.reset();
  // Cleared so that a later StartSubWarpEffect without an object acts on the player and not on
  // this one.
  m_warpTarget = nullptr;
  return true;
}
