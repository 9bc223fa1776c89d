/*
 * Runs the step-by-step changes of stealth, time of day and weather on the field, ends the
 * Toramana effect once its walk is used up, and collects navigation markers and per-frame facts
 * for the environment. Each change starts in a Change method, which installs a wait callback
 * through SetSub. At m_subStep 0 that callback creates a step object, then calls its Main again
 * and again until it reports done, drops the object and releases the hold. The step objects keep
 * their step and frame count between calls, so each call does a small piece of work and returns.
 * Missing sound, fade or window objects are skipped, so a sequence still reaches its end without
 * them.
 */
#include <algorithm>

#include "App/MainSlots.h"
#include "App/SceneDemo.h"
#include "App/SceneTitle.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "GameData/RecordAccess.h"
#include "Scene/SceneManager.h"
#include "Script/MessageWindow.h"
#include "Script/MsgData.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldForeignMasterGenerator.h"
#include "Tarno/Field/FieldForeignMaster.h"
#include "Tarno/Field/FieldGimmick.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldSound.h"
#include "Tarno/Field/GimmickUtil.h"

namespace {

constexpr uint32_t kSePerformance = 0x1000127u;
constexpr uint32_t kSeStealthFlash = 0x1000129u;
constexpr uint32_t kSeTimeChange = 0x1000168u;
constexpr uint32_t kSeWeatherChange = 0x1000068u;
constexpr int32_t kMotionPerformance = 35;
// Counted in calls of PerformanceWaitDone, not in motion frames.
constexpr int32_t kSwimPerformanceFrames = 30;
constexpr int32_t kMotionFrozenA = 50;
constexpr int32_t kMotionFrozenB = 20;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Differs from kWhite in the lowest byte alone, so a fade between the two leaves the other three
// bytes at full.
constexpr uint32_t kClearWhite = 0xFFFFFF00u;
constexpr int kBgmFadeOutFrames = 90;
// Upper limit for the clock rate that SubLanalouta sets while it runs the time forward.
constexpr float kLanaloutaStepMax = 100.0f;
constexpr float kMorning = 7560.0f;
constexpr unsigned char kMsgGroup = 12;
constexpr unsigned char kMsgSection = 2;
constexpr unsigned short kMsgToramanaOver = 0;

void se(uint32_t id) {
  if (SoundPlayer* sound = ::Main::SoundPlayer()) sound->sePlay(id);
}

void bgmFadeOut() {
  if (SoundPlayer* sound = ::Main::SoundPlayer()) sound->bgmStop(kBgmFadeOutFrames);
}

void mainFadeTo(uint32_t colour, int frames) {
  if (Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain()) fade->startFromCurrent(colour, frames);
}

// A missing fade counts as ended; otherwise the steps that wait on it would never move on.
bool mainFadeEnded() {
  const Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain();
  return fade == nullptr || fade->isEnd();
}

bool scriptRuns() {
  const sScript* s = StaticInstance::mScript.get();
  return s != nullptr && s->IsRunning();
}

// True in a demo or title scene. A null current scene fails both casts and so counts as neither.
bool inDemoOrTitleScene(const FieldMain& field) {
  if (field.mDemoFlag != 0) return true;
  Vop::SceneManager* scenes = ::Main::SceneManager();
  if (scenes == nullptr) return false;
  const auto* current = scenes->Current();
  return dynamic_cast<const SceneTitle*>(current) != nullptr || dynamic_cast<const SceneDemo*>(current) != nullptr;
}

bool frozenMotion(int32_t motion) { return motion == kMotionFrozenA || motion == kMotionFrozenB; }

}  // namespace

// Swimming keeps its floating motion and waits a fixed time; on foot the performance motion
// plays once and the player goes back to its looping idle motion when it ends.
void FieldMain::PerformanceMotion() {
  if (!mpPlayer) return;
  if (mpPlayer->mSwimming != 0) {
    mpPlayer->ChangeMotion(FieldPlayer::MOT_FLOAT);
    return;
  }
  mpPlayer->setMotion(kMotionPerformance);
  // Looping is off so that the motion can reach the end PerformanceWaitDone looks for; that method
  // turns looping back on.
  mpPlayer->setMotionLoop(false);
}

// Polled until it returns true. The caller owns the counter, which goes back to 0 on success so it
// can be used again. While swimming, calls 1 to 29 return false and call 30 returns true. Without
// a player it returns true at once.
bool FieldMain::PerformanceWaitDone(int32_t* count) {
  if (mpPlayer && mpPlayer->mSwimming != 0) {
    if (++*count < kSwimPerformanceFrames) return false;
    *count = 0;
    return true;
  }
  // A figure without that motion keeps its own, which never ends: nothing to wait for then.
  if (mpPlayer && mpPlayer->getAnimMotionId() == kMotionPerformance && !mpPlayer->isMotionEnd()) return false;
  *count = 0;
  // Motion 0 with looping on puts the walking player back to idle after the performance.
  if (mpPlayer) {
    mpPlayer->setMotion(0);
    mpPlayer->setMotionLoop(true);
  }
  return true;
}

// Starts the stealth change. A player leaving stealth in one of the frozen motions has the
// animation step set to 0 instead of being stopped with PlayerStop. The hold taken here is given
// back at the end of SubStealthWait.
void FieldMain::ChangeStealth(bool enter) {
  if (!enter && mpPlayer && frozenMotion(mpPlayer->mMotion)) {
    mpPlayer->setAnimStepFrame(0.0f);
  } else {
    PlayerStop();
  }
  SetSub(kSubOther, [this] { return SubStealthWait(); });
  EnterHold();
}

// Returns false in one case: leaving stealth while in a frozen motion. The animation step is then
// set to 0, as in ChangeStealth; every other case returns true and touches nothing.
bool FieldMain::CheckChangeMotFromStealth(bool enter) {
  if (enter || !mpPlayer || !frozenMotion(mpPlayer->mMotion)) return true;
  mpPlayer->setAnimStepFrame(0.0f);
  return false;
}

bool FieldMain::SubStealthWait() {
  if (m_subStep == 0) {
    // Nothing is created until the running fade is over, because the sequence starts fades of its
    // own.
    if (!IsFadeEnd(true, true)) return false;
    m_subStealth = std::make_unique<SubStealth>();
    // The wanted state is copied here, not when ChangeStealth ran, and the sequence then keeps
    // this copy to its end.
    m_subStealth->want = m_wantStealth;
    m_subStep = 1;
  }
  if (!m_subStealth || !m_subStealth->Main(*this)) return false;
  m_subStealth.reset();
  ReleaseHold();
  m_subStep = 2;
  return true;
}

// One call runs one step. Entering plays the performance first; leaving goes through steps 0 and
// 10 without waiting. Both then fade to white in 15 frames, switch the state and fade back in 30.
bool FieldMain::SubStealth::Main(FieldMain& field) {
  switch (step) {
    case 0:
      if (want != 0) {
        se(kSePerformance);
        field.PerformanceMotion();
      }
      step = 10;
      break;
    case 10:
      if (want != 0) {
        if (!field.PerformanceWaitDone(&count)) break;
        se(kSeStealthFlash);
      }
      mainFadeTo(kWhite, 15);
      step = 20;
      break;
    case 20:
      if (!mainFadeEnded()) break;
      mainFadeTo(kClearWhite, 30);
      // Switched once the fade to white has ended, so the change in the player's look is covered
      // by the white screen.
      if (field.mpPlayer) field.mpPlayer->mStealth = want;
      step = 30;
      break;
    case 30:
      if (!mainFadeEnded()) break;
      step = 0;
      done = 1;
      break;
    default:
      break;
  }
  return done != 0;
}

// Starts the time change. Where there is no environment or its time is disabled, it returns before
// stopping the player or setting the running flag.
void FieldMain::ChangeTimeLanalouta() {
  const FieldMap* map = GetMap();
  const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
  if (env == nullptr || !env->GetTimeEnabled()) return;
  PlayerStop();
  SetSub(kSubOther, [this] { return SubLanaloutaWait(); });
  m_lanaloutaRunning = 1;
}

bool FieldMain::SubLanaloutaWait() {
  if (m_subStep == 0) {
    m_subLanalouta = std::make_unique<SubLanalouta>();
    EnterHold();
    m_subStep = 1;
    // Main starts with the next call; this one just sets up the step object and the hold.
    return false;
  }
  const FieldMap* map = GetMap();
  const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
  bool changes = false;
  if (env != nullptr && m_sound) {
    const bool day = FieldSound::IsDay(env->GetShownTime());
    const bool fine = env->GetWeatherState(env->GetWeatherEnabled(), 0) == 0;
    // Asks which track would play with day and night swapped and the weather unchanged. The result
    // is worked out on each call, but Main uses it in step 0 alone, before the clock has moved.
    changes = m_sound->ChooseBgmId(FieldMap::GetMapKey(m_mapInit.mapId), !day, fine) != m_bgmCurrent;
  }
  if (m_subLanalouta && !m_subLanalouta->Main(changes, *this)) return false;
  m_subLanalouta.reset();
  ReleaseHold();
  m_lanaloutaRunning = 0;
  m_subStep = 2;
  return true;
}

bool FieldMain::SubLanalouta::Main(bool bgmChanges, FieldMain& field) {
  FieldMap* map = field.GetMap();
  FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
  // With no environment there is no clock to move, so it reports done at once and the caller can
  // release the hold.
  if (env == nullptr) {
    done = 1;
    return true;
  }
  const float t = env->GetTime();
  switch (step) {
    case 0:
      se(kSePerformance);
      // The music fades out just when the new time calls for another track; one that stays the
      // same plays on.
      if (bgmChanges) bgmFadeOut();
      field.PerformanceMotion();
      step = 10;
      break;
    case 10:
      if (!field.PerformanceWaitDone(&count)) break;
      se(kSeTimeChange);
      // Day turns to night, night to the next morning.
      target = t < FieldEnvironment::NIGHT_START ? FieldEnvironment::NIGHT_START : kMorning;
      step = 20;
      break;
    case 20: {
      // A clock past the target runs through the end of the day.
      const float from = t > target ? t - FieldEnvironment::DAY_LENGTH : t;
      const float remaining = target - from;
      // The upper bound also ends the run when the clock has slipped past the target: the wrapped
      // value then leaves nearly a whole day, which must not be run through. It is inclusive
      // because a clock at 0 is exactly NIGHT_START away from night.
      if (remaining > 0.0f && remaining <= FieldEnvironment::NIGHT_START) {
        // Capping by the remaining time keeps the last step from overshooting: 250 left gives a
        // rate of 100, 50 left gives 50.
        env->SetTimeRate(std::min(remaining, kLanaloutaStepMax));
      } else {
        // The normal rate must be restored before finishing, or the clock would keep running fast
        // after the sequence.
        env->SetTimeRate(1.0f);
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

// Starts the weather change. Without an environment or with its weather disabled it returns early
// and leaves the player and the running flag alone.
void FieldMain::ChangeWeatherLanarion() {
  const FieldMap* map = GetMap();
  const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
  if (env == nullptr || !env->GetWeatherEnabled()) return;
  PlayerStop();
  SetSub(kSubOther, [this] { return SubLanarionWait(); });
  m_lanarionRunning = 1;
  EnterHold();
}

bool FieldMain::SubLanarionWait() {
  if (m_subStep == 0) {
    if (!IsFadeEnd(true, true)) return false;
    m_subLanarion = std::make_unique<SubLanarion>();
    EnterHold();
    m_subStep = 1;
    return false;
  }
  const FieldMap* map = GetMap();
  const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
  bool changes = false;
  if (env != nullptr && m_sound) {
    const bool day = FieldSound::IsDay(env->GetShownTime());
    const bool fine = env->GetWeatherState(env->GetWeatherEnabled(), 0) == 0;
    // Here the weather is swapped and the time of day kept, the reverse of the time change.
    changes = m_sound->ChooseBgmId(FieldMap::GetMapKey(m_mapInit.mapId), day, !fine) != m_bgmCurrent;
  }
  if (m_subLanarion && !m_subLanarion->Main(changes, *this)) return false;
  m_subLanarion.reset();
  ReleaseHold();
  m_lanarionRunning = 0;
  m_subStep = 2;
  return true;
}

// Goes from performance to white fade, weather change, fade back, then a message that waits for a
// key. Each call handles one step.
bool FieldMain::SubLanarion::Main(bool bgmChanges, FieldMain& field) {
  MessageWindow* window = field.GetMessageWindow();
  switch (step) {
    case 0:
      se(kSePerformance);
      if (bgmChanges) bgmFadeOut();
      field.PerformanceMotion();
      step = 10;
      break;
    case 10:
      if (!field.PerformanceWaitDone(&count)) break;
      se(kSeWeatherChange);
      mainFadeTo(kWhite, 15);
      step = 20;
      break;
    case 20:
      if (!mainFadeEnded()) break;
      mainFadeTo(kClearWhite, 30);
      if (FieldMap* map = field.GetMap()) {
        // Done once the screen has reached full white, so the weather does not visibly jump.
        if (FieldEnvironment* env = map->GetEnvironment()) env->ChangeWeather(1.0f, true);
      }
      step = 30;
      break;
    case 30:
      if (!mainFadeEnded()) break;
      if (window != nullptr) {
        // Any message still showing is closed first, so the window opens anew for this one.
        window->ForceClose();
        window->RequestOpenWindow(0, true);
        window->SetMessage(GetMessageStartPoint(12, 2, 7));
      }
      step = 40;
      break;
    case 40:
      // A missing or closed window skips the key wait, so the sequence can still finish.
      if (window != nullptr && window->IsOpen()) {
        if (window->KeyInputWait() == 0) break;
        // Input state 0 is the one EnvironmentFrame reads as the player being in control.
        if (field.mpInput) field.mpInput->SetInputState(0);
        window->CloseWindowWait();
      }
      field.m_msgHold = 0;
      step = 0;
      done = 1;
      break;
    default:
      break;
  }
  return done != 0;
}

void FieldMain::SetToramanaWalkOver() {
  // A spell cast inside this area was not armed by its build.
  const FieldFloorData* floor = m_floorData.get();
  // Missing floor data arms the check as well. On a floor that disables Toramana just the
  // walk-over flag is set, and ToramanaOverAble stays false unless the check was armed before.
  if (floor == nullptr || !floor->IsToramanaDisable()) m_toramanaCheck = 1;
  m_toramanaWalkOver = 1;
}

// The armed check ends the spell only once the walk used it up; armed alone it would end at the
// first quiet frame of every area entered with distance left.
bool FieldMain::ToramanaOverAble() const {
  // Stops, scripts and a zero m_naviPause just put the ending off: the flags stay set and a later
  // call tests them again.
  if (m_stopCount > 0 || scriptRuns() || m_stopMode == eSTOP_ALL || m_naviPause == 0) return false;
  if (m_toramanaCheck == 0 || m_toramanaWalkOver == 0 || inDemoOrTitleScene(*this)) return false;
  if (mpInput && mpInput->GetInputState() != 0) return false;
  return mpPlayer && mpPlayer->IsToramanaOverAble();
}

// Clears the distance and both flags before telling the player, so ToramanaOverAble stays false
// until the flags are set again.
void FieldMain::ToramanaOver() {
  SynGame_SetToramanaDist(0.0f);
  m_toramanaCheck = 0;
  m_toramanaWalkOver = 0;
  if (mpPlayer) mpPlayer->ToramanaOver();
}

void FieldMain::CheckToramanaOver() {
  if (!ToramanaOverAble()) return;
  // An open window keeps the check armed for a later frame.
  if (!mpMessageWindow || mpMessageWindow->IsOpen()) return;
  // The flags are cleared right after the message is opened, so it appears once for each ending.
  OpenMsgWindow(GetMessageStartPoint(kMsgGroup, kMsgSection, kMsgToramanaOver));
  ToramanaOver();
}

void FieldMain::UpdateSkillSubStates() {
  // A pending change's step is not replaced: the stealth waits for it to finish.
  if (IsNeedChangeStealth() && m_noSubState && m_stopMode != eSTOP_ALL && m_naviPause != 0 && m_stopCount <= 0 &&
      !scriptRuns()) {
    ChangeStealth(m_wantStealth != 0);
  }
  if (m_lanarionPending != 0) {
    ChangeWeatherLanarion();
    // Cleared even when ChangeWeatherLanarion returned early, so a request made where weather is
    // disabled is dropped, not retried on each call.
    m_lanarionPending = 0;
  }
}

// Appends to out without clearing it: place markers first, then items, gimmicks and at most one
// quest goal.
void FieldMain::naviMarkers(const FieldNaviMap& map, std::vector<FieldNaviMap::Marker>* out) const {
  const FieldMap* fieldMap = dynamic_cast<const FieldMap*>(GetTask(TASK_MAP));
  const FieldPlace* place = fieldMap != nullptr ? fieldMap->GetPlace() : nullptr;
  FieldNaviMap::CollectPlaceMarkers(FieldMap::GetMapKey(m_mapInit.mapId), place, out);
  if (const FieldObjectManager* objects = GetObjMan()) {
    for (std::size_t i = 0; i < objects->GetObjectCount(FieldObjectScene::LIST_ITEM); ++i) {
      if (const FieldObject* item = objects->GetObject(FieldObjectScene::LIST_ITEM, i))
        FieldNaviMap::CollectItemMarker(objects->GetItemType(i), item->getPos(), out);
    }
    for (std::size_t i = 0; i < objects->GetGimmickCount(); ++i) {
      const auto* gimmick = dynamic_cast<const FieldGimmick*>(objects->GetGimmick(static_cast<int>(i)));
      if (gimmick == nullptr) continue;
      const bool shown = GimmickUtil::IsGimIcon(gimmick) && GimmickUtil::IsVisibleGimIcon(gimmick);
      FieldNaviMap::CollectGimmickMarker(gimmick->GetDefinition(), shown, gimmick->getPos(), out);
    }
  }
  // The key quest's goal: the place's goal, the roaming master to beat or the boss.
  const FieldCustomKeyCalculator* calc = mpFieldKey ? mpFieldKey->GetCustomKeyCalculator_WithEndContents() : nullptr;
  // A null mpFieldKey leaves calc null, so the first test also guards the use of mpFieldKey in the
  // second.
  if (calc == nullptr || !mpFieldKey->IsCustomOrEndContentsKey() || calc->GetQuestMode() != 0) return;
  Vop::Mobile::Vector3 goal;
  switch (calc->GetMissionType()) {
    case 7: {
      float radius = 0.0f;
      // The radius is required by the call but not used for the marker.
      if (place != nullptr && place->GetKeyQuestGoal(&goal, &radius)) out->push_back({"navi_ic_goal", goal});
      break;
    }
    case 2: {
      FieldForeignMasterGenerator* masters = GetMasterGen();
      const FieldForeignMasterGenerator::MasterData* first =
          masters != nullptr && masters->GetMasterNum() > 0 ? masters->GetMasterData(0) : nullptr;
      // Just the first master is considered, and it must be created, on this map and have a point
      // of 0 or more; otherwise its position is not marked.
      if (first != nullptr && first->created != 0 && first->mapId == m_mapInit.mapId && first->point >= 0)
        out->push_back({"navi_ic_goal", first->pos});
      break;
    }
    case 0:
      if (map.GetBossPos()) out->push_back({"navi_ic_goal", *map.GetBossPos()});
      break;
    default:
      break;
  }
}

// Gathers the facts fresh on each call and changes nothing in the field. A missing input object
// counts as the player having control.
FieldEnvironment::FrameInfo FieldMain::EnvironmentFrame() const {
  FieldEnvironment::FrameInfo f;
  f.demo = mDemoFlag != 0;
  f.playerControl = !mpInput || mpInput->GetInputState() == 0;
  const int action = mpPlayer ? mpPlayer->GetState() : 0;
  f.clockHeld = action == 5 || action == 7 || action == 16 || action == 17;
  // Any single reason is enough to hold the clock, so both loops are skipped or stop as soon as
  // one is found.
  if (const FieldObjectManager* objects = GetObjMan(); objects != nullptr && !f.clockHeld) {
    for (std::size_t i = 0; i < objects->GetObjectCount(FieldObjectScene::LIST_ITEM) && !f.clockHeld; ++i) {
      const auto* item = dynamic_cast<const FieldItem*>(objects->GetObject(FieldObjectScene::LIST_ITEM, i));
      f.clockHeld = item != nullptr && item->IsRemainSymbol() && item->IsOpening();
    }
    for (std::size_t i = 0; i < objects->GetObjectCount(FieldObjectScene::LIST_FOREIGN_MASTER) && !f.clockHeld; ++i) {
      const auto* master = dynamic_cast<const FieldForeignMaster*>(objects->GetObject(FieldObjectScene::LIST_FOREIGN_MASTER, i));
      f.clockHeld = master != nullptr && master->IsAction();
    }
  }
  f.hasPlayer = mpPlayer != nullptr;
  const FieldMap* map = dynamic_cast<const FieldMap*>(GetTask(TASK_MAP));
  // The hasPlayer test must come first, since the position is read through mpPlayer.
  f.playerOnChangeable = f.hasPlayer && map != nullptr && map->IsWeatherChangableAt(mpPlayer->getPos());
  return f;
}

// Takes ownership and destroys the previous floor data. Passing null leaves none, which
// SetToramanaWalkOver treats as a floor that allows the effect.
void FieldMain::SetFloorDataForTest(std::unique_ptr<FieldFloorData> floor) { m_floorData = std::move(floor); }
