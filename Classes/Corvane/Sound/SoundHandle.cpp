/*
 * Turns volume changes, stops and pauses of one sound into linear fades measured on the clock.
 * play() only prepares a cue; the next update() lets it start, steps the fade and then carries out
 * what the fade was for. A faded stop or a pause just starts a fade to 0 and notes an end action,
 * so nothing comes of it unless update() keeps being called. update_volume() moves the volume but
 * leaves the start and the end action waiting.
 */
#include "Corvane/Sound/SoundHandle.h"

#include <chrono>
#include <cmath>

#include "Corvane/Sound/SoundData.h"
#include "Corvane/Sound/System.h"
#include "Math/Angle.h"
#include "sound/cri_atom_ex.h"
#include "tovix2d/base/Clock.h"

namespace Corvane {
namespace Sound {

namespace {

constexpr float kFrameSeconds = 0.033333335f;
// Above 0, since a remaining time of 0 means no fade, and below kFadeEndSeconds, so that the next
// step ends the fade even when no time has passed.
constexpr float kNoDuration = 1.1920929e-7f;  // 2^-23 s: a fade that ends at the next step
constexpr float kFadeEndSeconds = 0.0005f;
constexpr float kSilence = 0.001f;
constexpr uint32_t kNoPlayback = 0xFFFFFFFFu;

enum EndAction : int { eEND_NONE = 0, eEND_STOP = 1, eEND_PAUSE = 2 };

class SoundHandleImpl : public Handle {
public:
  explicit SoundHandleImpl(int index) : m_index(index) {
    CriAtomExPlayerConfig config{};
    config.voice_allocation_method = 0;
    config.max_path_strings = 1;
    config.max_path = 0;
    config.max_aisacs = 8;
    config.updates_time = CRI_TRUE;
    config.enable_audio_synced_timer = CRI_FALSE;
    m_player = criAtomExPlayer_Create(&config, nullptr, 0);
    reset();
  }
  ~SoundHandleImpl() override { criAtomExPlayer_Destroy(m_player); }

  // play() begins with this, so a volume set before it is lost, while pitch and pan stay as set.
  // The sound is stopped before the pause is lifted, so that the resume has no old sound to
  // continue.
  void reset() override {
    m_user_volume = 1.0f;
    m_end_action = eEND_NONE;
    m_playback_id = kNoPlayback;
    m_sound_id = 0;
    criAtomExPlayer_Stop(m_player);
    m_fade_left = 0.0f;
    m_volume = 1.0f;
    m_fade_target = 1.0f;
    criAtomExPlayer_Resume(m_player, CRIATOMEX_RESUME_PAUSED_PLAYBACK);
    m_paused = false;
    m_start_pending = false;
  }

  void update() override {
    // A sound paused before its first update stays prepared; the start waits until pause(false)
    // clears m_paused.
    if (!m_paused && m_start_pending) {
      m_start_pending = false;
      criAtomExPlayer_Pause(m_player, CRI_FALSE);
    }
    fadeStep();
    // A sound that is silent already does not wait out its fade: at volume 0 a stop over 30 frames
    // ends at this update.
    if (m_end_action != eEND_NONE && m_volume <= kSilence) {
      if (m_end_action == eEND_PAUSE) {
        criAtomExPlayer_Pause(m_player, CRI_TRUE);
      } else {
        reset();
      }
      m_end_action = eEND_NONE;
    }
  }

  void update_volume() override { fadeStep(); }

  void setVolume(float volume, int frames) override {
    // A running fade-out keeps its course; a new volume could keep it from reaching silence and
    // the end action from coming due.
    if (m_end_action != eEND_NONE) return;
    m_user_volume = volume;
    if (frames > 1) {
      startFade(volume, static_cast<float>(frames) * kFrameSeconds);
      return;
    }
    m_fade_left = 0.0f;
    m_volume = volume;
    criAtomExPlayer_SetVolume(m_player, m_volume);
    criAtomExPlayer_UpdateAll(m_player);
  }

  void setPitch(float ratio) override {
    // Linear on either side of 1 and exact at the octaves: 0.5 gives -1200 cents, 2 gives 1200,
    // and 1.5 gives 600.
    const float cents = ratio < 1.0f ? (1.0f - ratio) * -2400.0f : (ratio - 1.0f) * 1200.0f;
    criAtomExPlayer_SetPitch(m_player, cents);
    criAtomExPlayer_UpdateAll(m_player);
  }

  void setPan(float pan) override {
    criAtomExPlayer_SetPan3dAngle(m_player, panToPan3DAngle(pan));
    criAtomExPlayer_UpdateAll(m_player);
  }

  uint32_t play(unsigned int id) override {
    reset();
    const Info* info = findSoundInfo(id);
    if (info == nullptr) return 0;
    System& system = System::getInstance();
    CriAtomExAcbHn acb = system.getAcbHandle(info);
    if (acb == nullptr) {
      system.loadData(info);
      acb = system.getAcbHandle(info);
    }
    // Without its sheet there is nothing to start; the next play tries the load again.
    if (acb == nullptr) return 0;
    criAtomExPlayer_SetCueId(m_player, acb, info->cue_id);
    m_volume = m_user_volume;
    criAtomExPlayer_SetVolume(m_player, m_volume);
    m_playback_id = criAtomExPlayer_Prepare(m_player);
    m_sound_id = id;
    m_start_pending = true;
    return m_playback_id;
  }

  bool isPlay() const override {
    const CriAtomExPlayerStatus status = criAtomExPlayer_GetStatus(m_player);
    return status == CRIATOMEXPLAYER_STATUS_PREP || status == CRIATOMEXPLAYER_STATUS_PLAYING;
  }

  void stop(int frames) override {
    if (!isPlay()) return;
    if (frames == 0) {
      reset();
      return;
    }
    const float d = static_cast<float>(frames) * kFrameSeconds;
    // A fade-out under way is kept if it ends no later: with 0.2 s of a pause left, stop(15) asks
    // for 0.5 s, so the pause just becomes a stop.
    if (m_end_action != eEND_NONE && !(d < m_fade_left)) {
      m_end_action = eEND_STOP;
      return;
    }
    startFade(0.0f, d);
    m_end_action = eEND_STOP;
  }

  void pause(bool on, int frames) override {
    if (!isPlay() || on == m_paused) return;
    const float d = static_cast<float>(frames) * kFrameSeconds;
    if (m_end_action != eEND_STOP) {
      if (on) {
        startFade(0.0f, d);
        m_end_action = eEND_PAUSE;
        // Set at once, though the kit pauses only when update() finds the volume silent.
        m_paused = true;
      } else {
        // Starts from the volume reached so far, so a pause taken back halfway makes no jump.
        startFade(m_user_volume, d);
        criAtomExPlayer_Resume(m_player, CRIATOMEX_RESUME_PAUSED_PLAYBACK);
        m_end_action = eEND_NONE;
        m_paused = false;
      }
      return;
    }
    if (on && d < m_fade_left) startFade(0.0f, d);
  }

  bool isPause() const override { return m_paused; }
  uint32_t getSoundId() const override { return m_sound_id; }
  int64_t getPlayTime() const override { return criAtomExPlayback_GetTime(m_playback_id); }

private:
  float elapsedSeconds() {
    const tovix2d::Clock::TimePoint now = tovix2d::Clock::now();
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - m_stamp).count();
    m_stamp = now;
    // Cut to whole microseconds. A clock that went back counts as no time, so a fade cannot run
    // backwards.
    const float seconds = static_cast<float>(ns / 1000) / 1000000.0f;
    m_step_seconds = seconds > 0.0f ? seconds : 0.0f;
    return m_step_seconds;
  }

  void startFade(float target, float duration) {
    m_fade_target = target;
    m_fade_start = m_volume;
    m_fade_left = duration > 0.0f ? duration : kNoDuration;
    m_fade_reciprocal = duration > 0.0f ? 1.0f / duration : 1.0f;
    m_stamp = tovix2d::Clock::now();
  }

  void fadeStep() {
    if (m_fade_left == 0.0f) return;
    m_fade_left -= elapsedSeconds();
    float volume;
    if (m_fade_left <= kFadeEndSeconds) {
      m_fade_left = 0.0f;
      volume = m_fade_target;
    } else {
      // The distance still to go shrinks with the time left: from 1 to 0 in 1 s, after 0.25 s,
      // this is 0 + 0.75 * (1 - 0) * 1 = 0.75.
      volume = m_fade_target + (m_fade_left * (m_fade_start - m_fade_target)) * m_fade_reciprocal;
    }
    m_volume = volume;
    criAtomExPlayer_SetVolume(m_player, m_volume);
    criAtomExPlayer_UpdateAll(m_player);
  }

  [[maybe_unused]] int m_index;
  CriAtomExPlayerHn m_player = nullptr;
  uint32_t m_playback_id = kNoPlayback;
  uint32_t m_sound_id = 0;
  float m_user_volume = 1.0f;
  int m_end_action = eEND_NONE;
  bool m_paused = false;
  float m_volume = 1.0f;
  float m_fade_target = 1.0f;
  float m_fade_start = 1.0f;
  float m_fade_left = 0.0f;
  float m_fade_reciprocal = 1.0f;
  tovix2d::Clock::TimePoint m_stamp{};
  float m_step_seconds = 0.0f;
  bool m_start_pending = false;
};

}  // namespace

std::unique_ptr<Handle> Handle::create(int index) { return std::make_unique<SoundHandleImpl>(index); }

float Handle::panToPan3DAngle(float pan) {
  // asin is only defined on -1..1; a position beyond it is the nearest end, no position none.
  if (std::isnan(pan)) pan = 0.0f;
  pan = pan < -1.0f ? -1.0f : (pan > 1.0f ? 1.0f : pan);
  // The square drops the sign, which the return puts back: 0.5 gives asin(0.25), about 14.5
  // degrees, -0.5 gives -14.5, and 1 gives 90.
  const float degrees = Vop::Rad2Deg(std::asin(pan * pan));
  return pan < 0.0f ? -degrees : degrees;
}

}  // namespace Sound
}  // namespace Corvane
