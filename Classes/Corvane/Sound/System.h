#pragma once

namespace Corvane {
namespace Sound {

// The sound system over the audio kit: one per process, made on first use and kept until the
// library is unloaded. Without the kit it keeps the master volumes and the background state.
class System {
public:
  static System& getInstance();

  virtual ~System() = default;
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  // 0.0 to 1.0; values outside are clamped.
  void setMasterVolumeBGM(float volume);
  void setMasterVolumeSE(float volume);
  float getMasterVolumeBGM() const { return m_bgm; }
  float getMasterVolumeSE() const { return m_se; }
  void onApplicationDidEnterBackground();
  void onApplicationWillEnterForeground();
  bool isInBackground() const { return m_background; }

private:
  System() = default;

  float m_bgm = 1.0f;
  float m_se = 1.0f;
  bool m_background = false;
};

}  // namespace Sound
}  // namespace Corvane
