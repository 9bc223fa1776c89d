#include "Corvane/Sound/System.h"

#include "Base/CallRecorder.h"

namespace Corvane {
namespace Sound {

namespace {
float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace

System& System::getInstance() {
  static System s_system;
  return s_system;
}

void System::setMasterVolumeBGM(float volume) { m_bgm = clamp01(volume); }

void System::setMasterVolumeSE(float volume) { m_se = clamp01(volume); }

void System::onApplicationDidEnterBackground() {
  Vop::CallRecorder::record("Sound::System::onApplicationDidEnterBackground");
  m_background = true;
}

void System::onApplicationWillEnterForeground() {
  Vop::CallRecorder::record("Sound::System::onApplicationWillEnterForeground");
  m_background = false;
}

}  // namespace Sound
}  // namespace Corvane
