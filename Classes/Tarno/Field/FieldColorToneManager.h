#pragma once

// Tints the field camera by the ground under the player: each mesh carries two colour triples,
// and a change first moves to the first triple, then on to the second.
class FieldColorToneManager {
public:
  // The first colour triple (r, g, b) and the second.
  struct ColorRate {
    float v[6] = {0, 0, 0, 0, 0, 0};
    bool operator==(const ColorRate& o) const;
    bool operator!=(const ColorRate& o) const { return !(*this == o); }
    bool TriplesDiffer() const;
  };

  // What the field says this frame: whether there is a camera, the rates of the mesh under the
  // player, and whether the floor's tone is switched off now (see IsToneOff).
  struct Frame {
    bool hasCamera = true;
    ColorRate ground;
    bool toneOff = false;
  };

  static constexpr int CHANGE_FRAMES = 30;

  // The floor turns the tone off in bad weather (when it shows bad) or at night.
  static bool IsToneOff(bool offByWeather, int visualWeather, bool offByTime, float time);

  FieldColorToneManager() = default;
  FieldColorToneManager(const FieldColorToneManager&) = delete;
  FieldColorToneManager& operator=(const FieldColorToneManager&) = delete;

  void Init();
  void Update(const Frame& frame);
  // The tone stays forced until the manager is made again (the next map).
  void ForceChangeColorTone(float r, float g, float b, int frames);

  // The camera's colour-tone vector.
  const float* GetCameraTone() const { return m_camera; }
  int GetState() const { return m_state; }
  bool IsForced() const { return m_forced; }

private:
  void Startup(int phase, int frames, const float* from, const float* to);
  // True once the change has reached its end colour.
  bool UpdateChange();
  void SetCamera(const float* c);

  int m_state = 0;
  int m_counter = -1;
  int m_changeFrames = 0;
  int m_secondPhase = 0;
  ColorRate m_targetRate;
  ColorRate m_currentRate;
  bool m_forced = false;
  ColorRate m_forcedRate;
  int m_forcedFrames = 0;
  float m_from[3] = {0, 0, 0};
  float m_to[3] = {0, 0, 0};
  float m_camera[3] = {0, 0, 0};
};
