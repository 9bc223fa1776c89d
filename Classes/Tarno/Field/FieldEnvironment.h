#pragma once

#include <memory>

#include "Mobile/MathType.h"
#include "Tarno/Field/FieldWeather.h"

class FieldFloorData;
class FieldGraphicsEnv;
class FieldKey;
class FieldSky;
class ResGraphicsManager;
namespace tovix2d {
class Node;
}
namespace Vop::Mobile {
class RenderNodeMobile;
namespace Base {
class CameraBase;
}
}  // namespace Vop::Mobile

// The field's clock and weather: one per loaded map. Time is counted in field frames, a day is
// 21600 of them (night from 15120); the weather may switch every 3600.
class FieldEnvironment {
public:
  static constexpr float DAY_LENGTH = 21600.0f;
  static constexpr float NIGHT_START = 15120.0f;
  static constexpr float WEATHER_INTERVAL = 3600.0f;
  static constexpr float DEFAULT_CHANGE = 900.0f;

  enum WeatherState { WEATHER_FINE = 0, WEATHER_BAD = 1 };
  // 0 asks for the logical weather, anything else for what is shown.
  using GETWEATHER_TIMING = int;

  // The values the field core keeps across battles and map changes.
  struct Stored {
    float time = 7560.0f;
    float fixedTime = 0.0f;
    float weatherTimer = WEATHER_INTERVAL;
    int weatherState = 0;
    int nextWeatherState = 0;
  };

  // What the rest of the field says about this frame. The object manager, the player and the
  // field input are not part of this class; the frame driver fills these in.
  struct FrameInfo {
    bool demo = false;
    bool playerControl = true;
    // An item being opened, a roaming master acting or a player action that holds the clock.
    bool clockHeld = false;
    bool hasPlayer = false;
    bool playerOnChangeable = false;
  };

  // The field core's weighted draw: one random number, the first index whose weight it falls
  // in; 0 when none does or there are no weights.
  static int DrawWeighted(const float* weights, int count);
  static bool GetTimeEnabled(const FieldFloorData* floor, const FieldKey* key);
  static bool GetWeatherEnabled(const FieldFloorData* floor, const FieldKey* key);
  static float GetStartTime(int world);
  static float GetStartFixedTime(const FieldFloorData* floor, const FieldKey* key, int world, float time);
  static bool CheckInitChangeTime(int world);
  static int GetStartWeatherState(const FieldFloorData* floor, int world);
  static bool CheckInitChangeWeather(int world);
  static int NextWeatherState(const FieldFloorData* floor, int state);
  static int NextWeatherState(const float (&rates)[2], int state);
  static bool IsTwilight(float time);
  // Frames until a transition of `duration` counts as effective for `state`; -1 for none.
  static float EffectiveWait(float duration, float elapsed, int state);
  // Event flags of a world, -1 for a world without them.
  static int GetTimeStopFlag(int world);
  static int GetWeatherStopFlag(int world);
  static int GetScenarioClearFlag(int world);
  static int GetStartBadFlag(int world);

  FieldEnvironment();
  ~FieldEnvironment();
  FieldEnvironment(const FieldEnvironment&) = delete;
  FieldEnvironment& operator=(const FieldEnvironment&) = delete;

  void InitMap(const Stored& stored, const FieldFloorData* floor, const FieldKey* key, int world);
  // The camera effects of the weather and of the ambient effect; null sets none.
  void SetEffectPlayer(FieldWeather::EffectPlayer* effects) { m_effects = effects; }
  void Setup_TimeUpdateFlag();
  void Setup_WeatherChangeFlag();
  // Creates the weather look over the area's lights, fog and sky (when CreateGraphicsEnv made
  // them first), applies the weather at once and sets the ambient camera effect.
  void InitArea(const FieldFloorData* floor, const FrameInfo& frame);
  // The area's lights and fog from the map's environment resources and its sky model, under
  // the 3D root node; each frame's Update then turns the sky.
  void CreateGraphicsEnv(ResGraphicsManager* res, Vop::Mobile::RenderNodeMobile* root, unsigned short cameraMask,
                         Vop::Mobile::Base::CameraBase* camera);
  // Also drops the area's lights and fog.
  void ExitArea();
  void ExitMap() {}
  void Update(const FrameInfo& frame);
  void Pause(bool pause);
  // 545 for a custom or end-contents key, 546 on "FWA05", else the floor's own (none at 0).
  void CreateEnvEffect(const FieldFloorData* floor);
  void DeleteEnvEffect();
  int GetEnvEffect() const { return m_envEffect; }
  int GetEnvEffectKind() const { return m_envEffectKind; }

  bool IsTimeUpdate(const FrameInfo& frame) const;
  bool IsUpdateWeather(const FrameInfo& frame) const;
  void UpdateSky(float step);

  int GetWeatherState(bool enabled, GETWEATHER_TIMING timing) const;
  void ChangeWeather(float duration, bool resetTimer);
  void ChangeWeather(int state, float duration, bool resetTimer);
  float GetNextWeatherWait() const;
  float GetNextEffectiveWeatherWait() const { return m_effectiveWait < 0.0f ? WEATHER_INTERVAL : m_effectiveWait; }
  void SetEffectiveWeatherWait(float duration, float elapsed, int state) {
    m_effectiveWait = EffectiveWait(duration, elapsed, state);
  }
  bool IsChangeEffectiveWeather() const;
  void UpdateWeather_Quick();
  void DebugForceChangeWeather() {}

  int GetScheduleTime_Min() const;
  int GetScheduleTime_Sec() const;
  int GetScheduleTime_Point() const;

  float GetShownTime() const { return m_timeEnabled ? m_time : m_fixedTime; }
  float GetTime() const { return m_time; }
  float GetFixedTime() const { return m_fixedTime; }
  float GetWeatherTimer() const { return m_weatherTimer; }
  int GetNextWeatherState() const { return m_nextWeatherState; }
  bool GetTimeEnabled() const { return m_timeEnabled; }
  bool GetWeatherEnabled() const { return m_weatherEnabled; }
  // Weather is on and the player stands where it may change.
  bool GetWeatherEnabled(const FrameInfo& frame) const { return m_weatherEnabled && frame.hasPlayer && frame.playerOnChangeable; }
  void SetTimeRunning(bool on) { m_timeRunning = on; }
  // Both the running and the fixed time.
  void SetTime(float time) {
    m_time = time;
    m_fixedTime = time;
  }
  void DetachSky();
  void SetTimeRate(float rate) { m_timeRate = rate; }
  float GetTimeRate() const { return m_timeRate; }
  void SetWeatherRate(float rate) { m_weatherRate = rate; }
  int GetWorldId() const { return m_worldId; }
  const FieldWeather* GetWeather() const { return m_weather.get(); }
  // The values the field core stores before a battle or a scene change.
  Stored GetStored() const;
  FieldGraphicsEnv* GetGraphicsEnv() const { return m_graphicsEnv.get(); }
  // Script fog requests, passed to the area's first fog; each answers the value before.
  float SetFogDensity(float density);
  float SetFogMaxDepth(float depth);
  FieldSky* GetSky() const { return m_sky.get(); }

private:
  void UpdateWeather(float step, const FrameInfo& frame);
  void UpdateWeather_Work(float step);
  void UpdateEffectiveWeather();

  std::unique_ptr<FieldWeather> m_weather;
  std::unique_ptr<FieldGraphicsEnv> m_graphicsEnv;
  std::unique_ptr<FieldSky> m_sky;
  Vop::Mobile::Base::CameraBase* m_camera = nullptr;
  FieldWeather::EffectPlayer* m_effects = nullptr;
  bool m_keyWorld = false;
  int m_envEffectKind = 0;
  Vop::Mobile::Vector3 m_envEffectOffset;
  bool m_timeEnabled = false;
  float m_timeRate = 1.0f;
  float m_time = 7560.0f;
  float m_fixedTime = 0.0f;
  float m_changeDuration = 1.0f;
  bool m_timeRunning = true;
  bool m_weatherEnabled = false;
  bool m_shownChangeable = false;
  bool m_changeableHere = false;
  float m_weatherRate = 1.0f;
  float m_weatherTimer = 0.0f;
  float m_rateFineToBad = 1.0f;
  float m_rateBadToFine = 0.0f;
  int m_weatherState = 0;
  int m_nextWeatherState = 0;
  int m_weatherStep = 0;
  float m_effectiveWait = -1.0f;
  int m_envEffect = -1;
  int m_worldId = -1;
  int m_timeStopFlag = -1;
  int m_weatherStopFlag = -1;
};
