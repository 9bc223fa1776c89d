#pragma once

// What the player sees of the weather: a transition between the fine look (blend 0) and the bad
// look (blend 1). The light, fog, cloud and screen-effect users read `GetBlend()`; they are not
// built yet, so only the transition itself lives here.
class FieldWeather {
public:
  FieldWeather() = default;
  FieldWeather(const FieldWeather&) = delete;
  FieldWeather& operator=(const FieldWeather&) = delete;

  // Starts a transition to `state` over `duration` frames and answers the frames already done
  // in it: a reversal continues from the same look, the same target keeps its progress.
  float ChangeWeather(int state, float duration);
  // Nothing moves when `advance` is false.
  void Update(bool advance);

  int GetTarget() const { return m_target; }
  int GetVisualState() const { return m_visualBad; }
  float GetBlend() const { return m_blend; }
  // 0 at the start of a transition, 1 once it is complete.
  float GetProgress() const { return m_duration > 0.0f ? m_elapsed / m_duration : 1.0f; }
  bool IsChanging() const {
    const float p = GetProgress();
    return p > 0.0f && p < 1.0f;
  }
  void SetUseEffect(bool on) { m_useEffect = on; }
  bool GetUseEffect() const { return m_useEffect; }
  void PauseEffect(bool pause) { m_paused = pause; }
  bool IsPaused() const { return m_paused; }

private:
  int m_target = 0;
  int m_visualBad = 0;
  float m_elapsed = 0.0f;
  float m_duration = 1.0f;
  float m_step = 1.0f;
  float m_blend = 0.0f;
  bool m_paused = false;
  bool m_useEffect = false;
};
