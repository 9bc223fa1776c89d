/*
 * Advances the field's day clock and a fine-or-bad weather state, and drives the sky, the weather
 * look and one ambient camera effect from them. InitMap restores the stored values first;
 * CreateGraphicsEnv then builds the environment and sky that InitArea hands to the weather look.
 * Update moves the clock before the weather, so twilight is judged by the new time. The logical
 * weather switches when its timer runs out, while the shown weather follows separately, because it
 * also depends on whether the player stands where weather may change.
 */
#include "Tarno/Field/FieldEnvironment.h"

#include <cmath>
#include <cstring>

#include "GameData/SynGameFlag.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldGraphicsEnv.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldSky.h"
#include "Mobile/RenderNodeMobile.h"

namespace {

constexpr float kTwilightHalf = 900.0f;
constexpr float kTwilightLength = 1800.0f;
constexpr int kWeatherVisualsRunFlag = 377;
constexpr int kKeyWorldEnvEffect = 545;
constexpr int kFwa05EnvEffect = 546;
// The sky model's bad-weather cloud material.
const char* const kCloudMaterials[] = {"cloud_nasty"};

// A negative number means no such flag and reads as unset, so a world outside a flag table never
// counts as stopped or cleared.
bool FlagSet(int flag) { return flag >= 0 && SynGame_GetEvtBitFlg(flag) != 0; }

bool KeyAllows(const FieldKey* key) { return key == nullptr || key->IsScenarioKey(); }

// Takes off one day at most, so the argument must stay below two days: 21700 becomes 100.
float WrapDay(float t) { return t >= FieldEnvironment::DAY_LENGTH ? t - FieldEnvironment::DAY_LENGTH : t; }

}  // namespace

int FieldEnvironment::DrawWeighted(const float* weights, int count) {
  // One number is drawn even without weights, so that the sequence after it does not depend on
  // the table.
  float r = Vop::Random::RandFloat();
  if (count <= 0 || weights == nullptr) return 0;
  float sum = 0.0f;
  for (int i = 0; i < count; ++i) sum += weights[i];
  r *= sum;
  // The scaled draw is used up weight by weight. With weights 0.25 and 0.75 and a draw of 0.4, the
  // first is passed, 0.15 remains and index 1 is returned. If all weights are zero, no comparison
  // succeeds and the fallback is 0.
  for (int i = 0; i < count; ++i) {
    if (r < weights[i]) return i;
    r -= weights[i];
  }
  return 0;
}

bool FieldEnvironment::GetTimeEnabled(const FieldFloorData* floor, const FieldKey* key) {
  return floor != nullptr && floor->GetTimeEnabled() && KeyAllows(key);
}

bool FieldEnvironment::GetWeatherEnabled(const FieldFloorData* floor, const FieldKey* key) {
  return floor != nullptr && floor->GetWeatherEnabled() && KeyAllows(key);
}

int FieldEnvironment::GetTimeStopFlag(int world) { return world >= 0 && world <= 5 ? 70 + world : -1; }
int FieldEnvironment::GetWeatherStopFlag(int world) { return world >= 0 && world <= 5 ? 370 + world : -1; }
int FieldEnvironment::GetScenarioClearFlag(int world) { return world >= 0 && world <= 5 ? 471 + world : -1; }
int FieldEnvironment::GetStartBadFlag(int world) { return world >= 0 && world <= 3 ? 77 + world : -1; }

bool FieldEnvironment::CheckInitChangeTime(int world) {
  // World 4's scenario flag does not open the night start.
  return world != 4 && FlagSet(GetScenarioClearFlag(world));
}

float FieldEnvironment::GetStartTime(int world) {
  if (world == 7) return 1600.0f;
  if (CheckInitChangeTime(world)) return Vop::Random::RandInt(2) == 0 ? 7560.0f : NIGHT_START;
  return 7560.0f;
}

float FieldEnvironment::GetStartFixedTime(const FieldFloorData* floor, const FieldKey* key, int world, float time) {
  return GetTimeEnabled(floor, key) ? time : GetStartTime(world);
}

bool FieldEnvironment::CheckInitChangeWeather(int world) { return FlagSet(GetStartBadFlag(world)); }

int FieldEnvironment::GetStartWeatherState(const FieldFloorData* floor, int world) {
  if (!CheckInitChangeWeather(world)) return WEATHER_FINE;
  const float fine = floor != nullptr ? floor->GetWeatherProbability() : 1.0f;
  // The drawn index is used directly as the WeatherState, so the fine weight must come first.
  // Without a floor the weights are 1 and 0, which gives fine weather.
  const float weights[2] = {fine, 1.0f - fine};
  return DrawWeighted(weights, 2);
}

int FieldEnvironment::NextWeatherState(const FieldFloorData* floor, int state) {
  float rates[2] = {0.0f, 0.0f};
  if (floor != nullptr) floor->GetWeatherRate(rates);
  return NextWeatherState(rates, state);
}

int FieldEnvironment::NextWeatherState(const float (&rates)[2], int state) {
  // Each row holds the weights for fine and bad in that order. With rates 0.2 and 0.7, fine
  // weather stays with weight 0.8 and bad weather clears with weight 0.7.
  const float fineWeights[2] = {1.0f - rates[0], rates[0]};
  const float badWeights[2] = {rates[1], 1.0f - rates[1]};
  return DrawWeighted(state == WEATHER_FINE ? fineWeights : badWeights, 2);
}

bool FieldEnvironment::IsTwilight(float time) {
  // Adding half the window turns the span around the day's end into one range from 0. The windows
  // are 20700 up to 900 across the wrap, and 14220 up to 16020 around nightfall: 15000 becomes
  // 15900, which is 780 past 15120, so it is twilight.
  const float u = WrapDay(time + kTwilightHalf);
  return (u >= 0.0f && u < kTwilightLength) || (u - NIGHT_START >= 0.0f && u - NIGHT_START < kTwilightLength);
}

float FieldEnvironment::EffectiveWait(float duration, float elapsed, int state) {
  // Bad weather counts after about 80 percent of the transition and fine after about 20 percent:
  // 900 frames with nothing elapsed give 720 or 180. Waits under one frame become -1, so a
  // one-frame transition has no wait.
  const float k = state == WEATHER_BAD ? 0.8f : 0.19999999f;
  const float x = k * duration;
  const float wait = x < elapsed ? elapsed - x : x;
  return wait < 1.0f ? -1.0f : wait;
}

FieldEnvironment::FieldEnvironment() = default;
FieldEnvironment::~FieldEnvironment() {
  DeleteEnvEffect();
  m_weather.reset();
}

void FieldEnvironment::InitMap(const Stored& stored, const FieldFloorData* floor, const FieldKey* key, int world) {
  m_time = stored.time;
  m_fixedTime = stored.fixedTime;
  m_weatherTimer = stored.weatherTimer;
  m_weatherState = stored.weatherState;
  m_nextWeatherState = stored.nextWeatherState;
  m_timeEnabled = GetTimeEnabled(floor, key);
  m_weatherEnabled = GetWeatherEnabled(floor, key);
  // The current rates are filled in first, so a missing floor leaves them as they were.
  float rates[2] = {m_rateFineToBad, m_rateBadToFine};
  if (floor != nullptr) floor->GetWeatherRate(rates);
  m_rateFineToBad = rates[0];
  m_rateBadToFine = rates[1];
  m_worldId = world;
  m_keyWorld = key != nullptr && key->IsCustomOrEndContentsKey();
  // Both calls read m_worldId, so they must follow its assignment.
  Setup_TimeUpdateFlag();
  Setup_WeatherChangeFlag();
}

void FieldEnvironment::Setup_TimeUpdateFlag() { m_timeStopFlag = GetTimeStopFlag(m_worldId); }
void FieldEnvironment::Setup_WeatherChangeFlag() { m_weatherStopFlag = GetWeatherStopFlag(m_worldId); }

void FieldEnvironment::InitArea(const FieldFloorData* floor, const FrameInfo& frame) {
  m_weather = std::make_unique<FieldWeather>(m_worldId, m_effects);
  m_weather->SetUseEffect(floor != nullptr && floor->GetCommonInfo().weatherEffect);
  if (m_sky != nullptr) m_weather->SetSkyModel(m_sky->GetModel(), kCloudMaterials, 1);
  m_weather->SetEnv(m_graphicsEnv.get());
  m_changeableHere = frame.hasPlayer && m_weatherEnabled && frame.playerOnChangeable;
  m_shownChangeable = m_changeableHere;
  // Bad weather is shown only where the player stands on a changeable place; elsewhere the look is
  // fine though the logical state stays bad.
  const int shown = m_weatherState == WEATHER_BAD ? (m_changeableHere ? 1 : 0) : m_weatherState;
  m_weather->ChangeWeather(shown, 1.0f);
  m_weather->Update(true);
  CreateEnvEffect(floor);
}

void FieldEnvironment::CreateEnvEffect(const FieldFloorData* floor) {
  DeleteEnvEffect();
  const char* key = FieldMap::GetMapKey(FieldMap::GetCurrentMapId());
  int kind = 0;
  if (m_keyWorld) {
    kind = kKeyWorldEnvEffect;
  } else if (key != nullptr && std::strcmp(key, "FWA05") == 0) {
    kind = kFwa05EnvEffect;
  } else if (floor != nullptr && floor->GetEffectId() > 0) {
    kind = floor->GetEffectId();
  }
  if (kind <= 0 || m_effects == nullptr) return;
  m_effects->LoadRes(kind);
  m_envEffectKind = kind;
  m_envEffect = m_effects->SetCameraEffect(kind, &m_envEffectOffset);
}

void FieldEnvironment::DeleteEnvEffect() {
  // The effect is deleted before the resource it was created from is released. The values -1 and 0
  // then mark nothing held, so a repeated call releases nothing twice.
  if (m_effects != nullptr && m_envEffect != -1) m_effects->DeleteEffect(m_envEffect);
  if (m_effects != nullptr && m_envEffectKind > 0) m_effects->ReleaseRes(m_envEffectKind);
  m_envEffect = -1;
  m_envEffectKind = 0;
}

FieldEnvironment::Stored FieldEnvironment::GetStored() const {
  Stored s;
  s.time = m_time;
  s.fixedTime = m_fixedTime;
  s.weatherTimer = m_weatherTimer;
  s.weatherState = GetWeatherState(true, 0);
  s.nextWeatherState = m_nextWeatherState;
  return s;
}

void FieldEnvironment::CreateGraphicsEnv(ResGraphicsManager* res, Vop::Mobile::RenderNodeMobile* root,
                                         unsigned short cameraMask, Vop::Mobile::Base::CameraBase* camera) {
  m_camera = camera;
  m_graphicsEnv = std::make_unique<FieldGraphicsEnv>(root, cameraMask);
  m_graphicsEnv->CreateEnv(res, GetShownTime() >= NIGHT_START);
  m_sky = std::make_unique<FieldSky>();
  m_sky->InitArea(res, root, m_graphicsEnv.get());
}

void FieldEnvironment::ExitArea() {
  // The weather look was given the sky model and the environment, and the sky was given the
  // environment, so the environment goes last.
  DeleteEnvEffect();
  m_weather.reset();
  m_sky.reset();
  m_graphicsEnv.reset();
}

void FieldEnvironment::Pause(bool pause) {
  if (m_effects != nullptr && m_envEffect != -1) m_effects->PauseEffect(m_envEffect, pause);
  if (m_weather) m_weather->PauseEffect(pause);
  if (m_sky) m_sky->Pause(pause);
}

bool FieldEnvironment::IsTimeUpdate(const FrameInfo& frame) const {
  return m_timeEnabled && !FlagSet(m_timeStopFlag) && !frame.clockHeld && m_timeRunning;
}

bool FieldEnvironment::IsUpdateWeather(const FrameInfo& frame) const {
  // The weather depends on the clock: on a map with a fixed time its timer does not advance, even
  // if weather is enabled there.
  return IsTimeUpdate(frame) && m_weatherEnabled && !FlagSet(m_weatherStopFlag);
}

void FieldEnvironment::UpdateSky(float step) {
  if (step != 0.0f) m_time = WrapDay(m_time + step);
}

void FieldEnvironment::Update(const FrameInfo& frame) {
  const bool stopped = frame.demo || !frame.playerControl;
  float clockStep = 0.0f;
  float weatherStep = 0.0f;
  if (!stopped && IsTimeUpdate(frame)) {
    clockStep = m_timeRate;
    weatherStep = m_weatherRate;
  }
  if (!m_weatherEnabled || FlagSet(m_weatherStopFlag)) weatherStep = 0.0f;
  UpdateSky(clockStep);
  // This runs even with a step of zero, because the player may cross into or out of a changeable
  // place while the timers stand still.
  UpdateWeather(weatherStep, frame);
  if (m_weather) m_weather->Update(frame.demo || weatherStep != 0.0f || FlagSet(kWeatherVisualsRunFlag));
  if (m_sky)
    m_sky->Update(GetShownTime(), m_graphicsEnv != nullptr ? m_graphicsEnv->GetMainFogUpdater() : nullptr, m_camera);
}

void FieldEnvironment::UpdateWeather(float step, const FrameInfo& frame) {
  if (frame.hasPlayer) m_changeableHere = m_weatherEnabled && frame.playerOnChangeable;
  if (m_weatherStep == 1) {
    UpdateWeather_Work(step);
    return;
  }
  UpdateWeather_Quick();
}

// Applies a requested change once, then hands over to UpdateWeather_Work from the next frame. The
// requested duration serves this one transition and falls back to 900 afterwards.
void FieldEnvironment::UpdateWeather_Quick() {
  m_shownChangeable = m_changeableHere;
  const int shown = m_changeableHere ? m_weatherState : WEATHER_FINE;
  const float elapsed = m_weather ? m_weather->ChangeWeather(shown, m_changeDuration) : 0.0f;
  m_effectiveWait = EffectiveWait(m_changeDuration, elapsed, shown);
  m_changeDuration = DEFAULT_CHANGE;
  m_weatherStep = 1;
}

void FieldEnvironment::UpdateWeather_Work(float step) {
  if (m_weatherEnabled) {
    m_weatherTimer -= step;
    // Dropping below zero ends the wait, which lets UpdateEffectiveWeather act again once the look
    // has stopped changing.
    if (m_effectiveWait >= 0.0f) m_effectiveWait -= step;
  }
  UpdateEffectiveWeather();
  if (m_weatherTimer > 0.0f) return;
  // The timer is rearmed before the twilight test, so a switch due at twilight is put off by a
  // full 3600 and the state already drawn is kept for it.
  m_weatherTimer = WEATHER_INTERVAL;
  if (IsTwilight(GetShownTime())) return;
  m_weatherState = m_nextWeatherState;
  const float rates[2] = {m_rateFineToBad, m_rateBadToFine};
  m_nextWeatherState = NextWeatherState(rates, m_weatherState);
}

float FieldEnvironment::GetNextWeatherWait() const {
  // Equal states mean the coming expiry changes nothing, so the answer is the one after it: 600
  // left gives 4200.
  if (m_nextWeatherState == m_weatherState) return m_weatherTimer + WEATHER_INTERVAL;
  if (m_weatherRate == 0.0f) return m_weatherTimer;
  // Counts the frames until expiry to find the clock time at that moment. With 1000 left, both
  // rates 1 and the time at 14000, expiry falls at 15000, inside twilight, so the result is 4600.
  const float steps = std::ceil(m_weatherTimer / m_weatherRate);
  float moment = m_fixedTime;
  if (m_timeEnabled) {
    const float advance = m_timeRate * steps;
    moment = m_time + advance;
    if (moment >= DAY_LENGTH && advance > 0.0f) moment -= DAY_LENGTH;
  }
  return IsTwilight(moment) ? m_weatherTimer + WEATHER_INTERVAL : m_weatherTimer;
}

void FieldEnvironment::UpdateEffectiveWeather() {
  if (!m_weather || IsChangeEffectiveWeather()) return;
  if (!m_changeableHere && m_shownChangeable) {
    if (m_weather->GetTarget() != WEATHER_FINE) {
      // Leaving a changeable place clears the look faster: 900 frames become 270, with a wait of
      // about 54.
      const float d = 0.3f * m_changeDuration;
      const float e = m_weather->ChangeWeather(WEATHER_FINE, d);
      m_changeDuration = DEFAULT_CHANGE;
      m_shownChangeable = false;
      m_effectiveWait = EffectiveWait(d, e, WEATHER_FINE);
    }
    return;
  }
  if (m_changeableHere && !m_shownChangeable) {
    const float d = 0.3f * m_changeDuration;
    const int before = m_weather->GetTarget();
    const float e = m_weather->ChangeWeather(m_weatherState, d);
    if (before != m_weather->GetTarget()) m_effectiveWait = EffectiveWait(d, e, m_weatherState);
    m_changeDuration = DEFAULT_CHANGE;
    m_shownChangeable = true;
    return;
  }
  if (!m_changeableHere) return;
  // Once the look already heads for the next state, this keeps it from being restarted before the
  // switch.
  if (m_nextWeatherState == m_weatherState || m_weather->GetTarget() == m_nextWeatherState) return;
  // The look starts turning half a transition before the logical switch (the states differ
  // here, so the wait is the switch's own).
  if (GetNextWeatherWait() <= 0.5f * m_changeDuration) {
    // With 900 frames this starts at 450 left or less. GetNextWeatherWait already adds an interval
    // for a switch due at twilight, so the look does not run ahead of it.
    const float e = m_weather->ChangeWeather(m_nextWeatherState, m_changeDuration);
    m_effectiveWait = EffectiveWait(m_changeDuration, e, m_nextWeatherState);
    m_changeDuration = DEFAULT_CHANGE;
  }
}

bool FieldEnvironment::IsChangeEffectiveWeather() const {
  return (m_weather && m_weather->IsChanging()) || m_effectiveWait >= 0.0f;
}

int FieldEnvironment::GetWeatherState(bool enabled, GETWEATHER_TIMING timing) const {
  if (!enabled) return WEATHER_FINE;
  if (timing != 0 && m_weather) return m_weather->GetVisualState();
  return m_weatherState;
}

void FieldEnvironment::ChangeWeather(float duration, bool resetTimer) {
  ChangeWeather(m_weatherState == WEATHER_FINE ? WEATHER_BAD : WEATHER_FINE, duration, resetTimer);
}

void FieldEnvironment::ChangeWeather(int state, float duration, bool resetTimer) {
  m_weatherState = state;
  m_changeDuration = duration;
  if (resetTimer) m_weatherTimer = WEATHER_INTERVAL;
  // Sends the next Update through UpdateWeather_Quick. The next state drawn earlier is kept, so
  // the following switch still goes to it.
  m_weatherStep = 0;
}

int FieldEnvironment::GetScheduleTime_Min() const { return static_cast<int>(std::floor(GetShownTime() / 1800.0f)); }

int FieldEnvironment::GetScheduleTime_Sec() const {
  return static_cast<int>(std::floor(GetShownTime() / 30.0f)) % 60;
}

// Pairs of the day's twelve 1800-frame units give points 1 to 6: 7560 is unit 4 and so point 3,
// and 15120 is unit 8 and so point 5.
int FieldEnvironment::GetScheduleTime_Point() const { return GetScheduleTime_Min() / 2 + 1; }

void FieldEnvironment::DetachSky() {
  if (m_sky) m_sky->Detach();
}

float FieldEnvironment::SetFogDensity(float density) {
  return m_graphicsEnv != nullptr ? m_graphicsEnv->SetFogDensity(density) : 0.0f;
}

float FieldEnvironment::SetFogMaxDepth(float depth) {
  return m_graphicsEnv != nullptr ? m_graphicsEnv->SetFogMaxDepth(depth) : 0.0f;
}
