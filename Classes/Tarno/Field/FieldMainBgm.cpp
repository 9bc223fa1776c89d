/*
 * Keeps the field's music in step with the map, the time of day and the weather. UpdateBgm drives
 * it: it counts down a fade armed by ArrangeBgmFade, advances the range BGM steps, starts the
 * map's BGM when its id changes, and sends the product of the fade factors as the volume. InitBgm
 * sets the same state up for an area, and the play, stop and pause calls record what they asked
 * for in m_bgmCurrent, m_bgmVolume and m_bgmPaused. While m_rangeActive is set, a range BGM takes
 * the place of the map's own.
 */
#include <algorithm>

#include "App/MainSlots.h"
#include "App/SceneDemo.h"
#include "App/SceneTitle.h"
#include "App/StaticInstance.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "GameData/SynGameFlag.h"
#include "Scene/SceneManager.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldKeyProcess.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldSound.h"

namespace {

// A range BGM's id is this base plus a zero-based number: RangeBgmPlay(5) stores 4 in m_rangeBgm,
// and UpdateRangeBgm plays 0x1000004.
constexpr uint32_t kRangeBgmBase = 0x1000000u;
constexpr int32_t kBgmFadeFrames = 20;
constexpr float kDayFadeUnits = 360.0f;
constexpr float kWeatherFadeUnits = 150.0f;
constexpr int kFlagDodozWarp = 631;
constexpr int kFlagNetworkLobby = 1851;

bool inDemoOrTitle(const FieldMain& field) {
  if (field.mDemoFlag != 0) return true;
  Vop::SceneManager* scenes = ::Main::SceneManager();
  if (scenes == nullptr) return false;
  const auto* current = scenes->Current();
  return dynamic_cast<const SceneTitle*>(current) != nullptr || dynamic_cast<const SceneDemo*>(current) != nullptr;
}

bool scriptHoldsBgm() {
  const sScript* s = StaticInstance::mScript.get();
  return s != nullptr && s->m_bgm_lock[0] != 0;
}

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

// Hands the current player to m_sound before returning it, so code that plays, stops or sets the
// volume goes through here; pure lookups use m_sound directly.
FieldSound* FieldMain::Sound() const {
  if (!m_sound) return nullptr;
  m_sound->SetPlayer(::Main::SoundPlayer());
  return m_sound.get();
}

uint32_t FieldMain::GetBgmId() const {
  if (!m_sound) return 0;
  const char* key = FieldMap::GetMapKey(m_mapInit.mapId);
  float t = m_mapInit.time[0];
  int w = m_mapInit.weatherState;
  // m_mapInit holds the values the area started with. Once the map has an environment, its shown
  // time and weather replace them, so the id follows the clock.
  if (const FieldMap* map = GetMap(); map != nullptr && map->GetEnvironment() != nullptr) {
    const FieldEnvironment* env = map->GetEnvironment();
    t = env->GetShownTime();
    w = env->GetWeatherState(env->GetWeatherEnabled(), 0);
  }
  return m_sound->ChooseBgmId(key, FieldSound::IsDay(t), w == 0);
}

uint32_t FieldMain::GetBgmId(int mapId, const FieldFloorData* floor, const FieldKey* key, float time, float fixedTime,
                             int weather, int fixedWeather) const {
  if (!m_sound) return 0;
  const bool day = FieldSound::IsDay(FieldEnvironment::GetTimeEnabled(floor, key) ? time : fixedTime);
  const bool fine = (FieldEnvironment::GetWeatherEnabled(floor, key) ? weather : fixedWeather) == 0;
  return m_sound->ChooseBgmId(FieldMap::GetMapKey(mapId), day, fine);
}

uint32_t FieldMain::GetBgmId(int mapId, bool night, bool rainy) const {
  return m_sound ? m_sound->ChooseBgmId(FieldMap::GetMapKey(mapId), !night, !rainy) : 0;
}

float FieldMain::GetBgmVolume(int mapId, bool night, bool rainy) const {
  return m_sound ? m_sound->GetBgmVolume(FieldMap::GetMapKey(mapId), !night, !rainy) : 0.0f;
}

// m_sound must be set. The two fades multiply: 180 units before nightfall gives 180 / 360 = 0.5,
// and a weather wait of 75 gives 75 / 150 = 0.5, so with another BGM due on both counts the volume
// is a quarter. Where the other part of the day or the other weather plays the same BGM, that
// factor is left out.
float FieldMain::BgmVolumeAt(const char* key, float t, int weather, float weatherWait) const {
  const bool day = FieldSound::IsDay(t);
  const bool fine = weather == 0;
  float volume = m_sound->GetBgmVolume(key, day, fine);
  const uint32_t current = m_sound->ChooseBgmId(key, day, fine);
  // The music fades out before night begins and before the day ends when the other part of
  // the day plays another BGM; likewise before a weather change.
  if (m_sound->ChooseBgmId(key, !day, fine) != current) {
    volume *= clamp01(((day ? FieldEnvironment::NIGHT_START : FieldEnvironment::DAY_LENGTH) - t) / kDayFadeUnits);
  }
  if (m_sound->ChooseBgmId(key, day, !fine) != current) volume *= clamp01(weatherWait / kWeatherFadeUnits);
  return volume;
}

float FieldMain::GetBgmVolume() const {
  if (!m_sound) return 0.0f;
  const char* key = FieldMap::GetMapKey(m_mapInit.mapId);
  if (const FieldMap* map = GetMap(); map != nullptr && map->GetEnvironment() != nullptr) {
    const FieldEnvironment* env = map->GetEnvironment();
    return BgmVolumeAt(key, env->GetShownTime(), env->GetWeatherState(env->GetWeatherEnabled(), 0),
                       env->GetNextEffectiveWeatherWait());
  }
  return BgmVolumeAt(key, m_mapInit.time[0], m_mapInit.weatherState, FieldEnvironment::WEATHER_INTERVAL);
}

void FieldMain::BgmPlay() {
  if (inDemoOrTitle(*this) || m_bgmPaused != 0 || m_rangeActive != 0 || m_bgmAutoPlay == 0) return;
  const uint32_t id = GetBgmId();
  if (id != 0) BgmPlay(id);
}

void FieldMain::BgmPlay(uint32_t id) {
  if (id == 0) return;
  // A finished fade leaves the factor at 0; without this reset the new BGM would stay silent.
  m_bgmFadeFactor = 1.0f;
  const float volume = m_bgmAutoPlay != 0 ? GetBgmVolume() : 1.0f;
  if (FieldSound* sound = Sound()) {
    sound->BgmPlay(id);
    sound->SetBgmVolume(volume, 0);
  }
  // Recorded even when there is no sound, so that UpdateBgm sees the id as current and does not
  // start it again on the next call.
  m_bgmCurrent = id;
  m_bgmVolume = volume;
}

void FieldMain::BgmStop() {
  if (FieldSound* sound = Sound()) sound->BgmStop();
  m_bgmCurrent = 0;
}

void FieldMain::BgmPause(bool pause, int frames) {
  if (FieldSound* sound = Sound()) sound->BgmPause(pause, frames);
  m_bgmPaused = pause ? 1 : 0;
}

void FieldMain::RangeBgmPlay(uint32_t number) {
  // Numbers count from 1, and 0 is ignored. The request already held is ignored too; the 64-bit
  // compare turns an m_rangeBgm of -1 into 0 without mixing signed and unsigned values.
  if (number < 1 || static_cast<int64_t>(number) == static_cast<int64_t>(m_rangeBgm) + 1) return;
  m_rangeBgm = static_cast<int32_t>(number - 1);
  m_rangeActive = 1;
  // Only an idle (-1) or playing (3) machine starts a new fade. During steps 0 to 2 just the
  // target changes, and step 2 picks up whichever number is held by then.
  if (m_rangeState == 3 || m_rangeState == -1) {
    m_rangeState = 0;
    m_rangeFactor = 1.0f;
    m_rangeCount = kBgmFadeFrames;
  }
}

void FieldMain::RangeBgmStop() {
  if (m_rangeActive == 0 || m_rangeBgm < 0) return;
  if (m_rangeState == 3 || m_rangeState == -1) {
    m_rangeState = 0;
    m_rangeFactor = 1.0f;
    m_rangeCount = kBgmFadeFrames;
  }
  // The range stays active through the fade out. Step 2 reads -1 as "no successor" and clears
  // m_rangeActive, after which UpdateBgm can start the map's BGM again.
  m_rangeBgm = -1;
}

// Step 0 fades over 20 calls (19/20 after the first, 0 after the twentieth), step 1 stops the BGM,
// and step 2 starts the held number or leaves range mode. Step 3 and -1 do nothing here.
void FieldMain::UpdateRangeBgm() {
  switch (m_rangeState) {
    case 2:
      if (m_rangeBgm >= 0) {
        const uint32_t id = static_cast<uint32_t>(m_rangeBgm) + kRangeBgmBase;
        if (FieldSound* sound = Sound()) sound->BgmPlay(id);
        m_bgmCurrent = id;
        m_rangeState = 3;
      } else {
        m_rangeActive = 0;
        m_rangeState = -1;
      }
      m_rangeFactor = 1.0f;
      m_rangeCount = 0;
      break;
    case 1:
      BgmStop();
      m_rangeState = 2;
      break;
    case 0:
      if (m_rangeCount > 0) --m_rangeCount;
      if (m_rangeCount == 0) m_rangeState = 1;
      m_rangeFactor = static_cast<float>(m_rangeCount) / kBgmFadeFrames;
      break;
    default:
      break;
  }
}

// Tells whether a change to this id needs a fade: another BGM is playing, or a range BGM is active
// or pending. An id of 0 or a silent player does not ask for one by itself.
bool FieldMain::CheckBgmFade(uint32_t id) const {
  if (inDemoOrTitle(*this)) return false;
  const SoundPlayer* player = ::Main::SoundPlayer();
  const uint32_t playing = player != nullptr ? player->getBgmId() : 0;
  return (id != playing && id != 0 && playing != 0) || m_rangeActive != 0 || m_rangePending >= 0;
}

// Arms the fade without running it: UpdateBgm leaves the count alone until m_bgmFadeRunning is
// set.
void FieldMain::ArrangeBgmFade(bool stop) {
  m_bgmFadeCount = kBgmFadeFrames;
  m_bgmFadeRunning = 0;
  m_bgmStopAtFadeEnd = stop ? 1 : 0;
}

void FieldMain::UpdateBgm() {
  const FieldKeyProcess* process = GetKeyProcess();
  const bool questOver = mpFieldKey && !mpFieldKey->IsEndContentsKey() && process != nullptr && process->IsQuestFinished();
  if (inDemoOrTitle(*this) || mState != kStateRunning || m_bgmPaused != 0 || scriptHoldsBgm() || questOver) {
    // A change's fade that cannot count down ends at once: the change waits for it. The BGM
    // itself is left as it is.
    if (m_bgmFadeRunning != 0) {
      m_bgmFadeRunning = 0;
      m_bgmFadeCount = 0;
      m_bgmStopAtFadeEnd = 0;
    }
    return;
  }
  bool stopNow = false;
  if (m_bgmFadeRunning != 0) {
    // The count goes from 20 to 0 in 20 calls, so the last call sets the factor to 0 and the stop
    // below follows in that same call.
    if (m_bgmFadeCount <= 1) {
      m_bgmFadeRunning = 0;
      m_bgmFadeCount = 0;
      stopNow = m_bgmStopAtFadeEnd != 0;
    } else {
      --m_bgmFadeCount;
    }
    m_bgmFadeFactor = static_cast<float>(m_bgmFadeCount) / kBgmFadeFrames;
  }
  // Must run before the automatic choice: when step 2 leaves range mode, m_bgmCurrent is already
  // 0, so the map's BGM starts in this same call.
  UpdateRangeBgm();
  if (m_bgmAutoPlay != 0 && m_rangeActive == 0) {
    const uint32_t id = GetBgmId();
    if (id != 0 && id != m_bgmCurrent) BgmPlay(id);
  }
  float volume = m_bgmFadeFactor * (m_rangeActive != 0 ? m_rangeFactor : 1.0f);
  if (m_bgmAutoPlay != 0) volume *= GetBgmVolume();
  if (volume != m_bgmVolume) {
    if (FieldSound* sound = Sound()) sound->SetBgmVolume(volume, 0);
    m_bgmVolume = volume;
  }
  if (stopNow) {
    BgmStop();
    m_bgmStopAtFadeEnd = 0;
    // Back on at the next area build, from the map's setting.
    m_bgmAutoPlay = 0;
  }
}

void FieldMain::InitBgm() {
  m_bgmAutoPlay = m_sound && m_sound->GetAutoPlayEnabled(FieldMap::GetMapKey(m_mapInit.mapId)) ? 1 : 0;
  m_rangeActive = 0;
  m_rangeFactor = 1.0f;
  m_rangeCount = 0;
  m_rangeState = -1;
  m_rangeBgm = -1;
  if (inDemoOrTitle(*this)) return;
  if (m_bgmPaused == 0) {
    // The start record's range wins over m_rangePending. Either is used up when taken, and the BGM
    // starts in step 3 at full factor with no fade.
    int32_t range = m_mapInit.rangeBgm;
    if (range >= 0) {
      m_mapInit.rangeBgm = -1;
    } else {
      range = m_rangePending;
    }
    if (range >= 0) {
      m_rangeBgm = range;
      m_rangePending = -1;
      m_rangeActive = 1;
      const uint32_t id = static_cast<uint32_t>(range) + kRangeBgmBase;
      if (FieldSound* sound = Sound()) sound->BgmPlay(id);
      m_bgmCurrent = id;
      m_rangeFactor = 1.0f;
      m_rangeState = 3;
    }
  }
  if (m_bgmPaused != 0 || m_rangeActive != 0 || m_bgmAutoPlay == 0 || scriptHoldsBgm()) return;
  // An id of 0 in the start record asks for silence.
  if (m_mapInit.bgmId == 0) {
    BgmStop();
    return;
  }
  // A warp keeps the music that plays into the new area.
  if (SynGame_GetEvtBitFlg(kFlagDodozWarp) != 0 && SynGame_GetEvtBitFlg(kFlagNetworkLobby) == 0) return;
  const uint32_t id = GetBgmId();
  if (id == 0) return;
  m_bgmFadeFactor = 1.0f;
  const float volume = GetBgmVolume();
  if (FieldSound* sound = Sound()) {
    sound->BgmPlay(id);
    sound->SetBgmVolume(volume, 0);
  }
  m_bgmVolume = volume;
  m_bgmCurrent = id;
}

void FieldMain::ResetBgmBlock() {
  m_bgmFadeFactor = 1.0f;
  m_bgmVolume = 1.0f;
  m_bgmFadeCount = 0;
  m_bgmAutoPlay = 0;
  m_bgmPaused = 0;
  m_bgmFadeRunning = 0;
  m_bgmStopAtFadeEnd = 0;
  m_bgmRestore = 0;
  // -1 means none here, because 0 is a valid fade step and a valid range number.
  m_rangeState = -1;
  m_rangeBgm = -1;
  m_rangeActive = 0;
  m_rangePending = -1;
  m_rangeFactor = 1.0f;
  m_rangeCount = 0;
}

void FieldMain::BgmStopPush(bool stop) {
  if (stop) {
    // A nonzero m_bgmRestore tells BgmStopPop to play that id again; 0 tells it to end a pause.
    // There is one slot, so a second push before the pop overwrites the first.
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
