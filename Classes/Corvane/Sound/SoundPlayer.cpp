/*
 * Turns the game's sound calls into plays and stops on fixed handles, with the musical effect (ME)
 * ruling the others. mePlay() only notes the id, sets a countdown and raises m_me_active; update()
 * starts the ME when the countdown reaches 0, notices its end and, if resuming is allowed, brings
 * the BGM back after a second countdown. Waits count calls of update(), while fades are given in
 * frames of 1/30 s.
 */
#include "Corvane/Sound/SoundPlayer.h"

namespace {

constexpr int kFirstSe = 0;
constexpr int kLastSe = 7;
constexpr int kFirstStream = 8;
constexpr int kLastStream = 11;
constexpr int kMeSeFadeFrames = 4;
constexpr int kMeBgmFadeFrames = 18;
// Longer than the BGM's fade: 18 frames are 0.6 s, 24 updates at 30 a second are 0.8 s, so the ME
// starts after the BGM has faded.
constexpr int kMeBgmWait = 24;
constexpr int kMeResumeWait = 15;
constexpr int kBgmResumeFrames = 15;
constexpr int kSilentFadeFrames = 4;
constexpr unsigned int kLoadKeyFirst = 0x6000000;
constexpr unsigned int kLoadKeyIds = 171;

}  // namespace

SoundPlayer::SoundPlayer() { init("SoundPlayer", 0, kHandleCount); }

SoundPlayer::~SoundPlayer() { exit(); }

void SoundPlayer::update() {
  Main::update();
  // Rests at -1. After mePlay() with no BGM the count runs 1, 0 (the ME starts), -1, so the end
  // test below first looks one update after the start.
  if (m_me_count >= 0) {
    --m_me_count;
    if (m_me_count == 0) {
      if (m_me_id != 0) {
        start(kMeHandle, m_me_id);
      } else if (m_me_resume_valid) {
        m_me_active = false;
        resumeBgm(kBgmResumeFrames);
      }
    }
  }
  if (m_me_count < 0 && m_me_id != 0 && !isPlay(kMeHandle)) {
    // Clearing the id makes the same countdown mean the BGM's return instead of an ME's start.
    if (m_me_resume_valid) {
      m_me_id = 0;
      m_me_count = kMeResumeWait;
    } else {
      m_me_active = false;
    }
  }
}

void SoundPlayer::resumeBgm(int frames) {
  // The caller must have cleared m_me_active, or bgmPlay() would only note the id again and the
  // line after it would drop it.
  if (m_bgm_pending_id != 0) {
    bgmPlay(m_bgm_pending_id);
    m_bgm_pending_id = 0;
    pause(kBgmHandle, true, 0);
    pause(kBgmHandle, false, frames);
  } else if (m_bgm_id != 0) {
    pause(kBgmHandle, false, frames);
  }
}

void SoundPlayer::load() {
  loadState(0);
  for (unsigned int i = 0; i < kLoadKeyIds; ++i) loadData(kLoadKeyFirst + i);
  // The level releaseNonresident() goes back to, so it is taken after the last resident load.
  m_resident_level = saveState();
}

void SoundPlayer::loadOne(unsigned int id) { loadData(id); }

void SoundPlayer::releaseNonresident() {
  if (getCurrentLevel() > 0) loadState(m_resident_level);
}

void SoundPlayer::start(int handle, unsigned int id) {
  const unsigned int h = static_cast<unsigned int>(handle);
  // The handle may have served another sound; its volume, pitch and pan must not carry over.
  if (isPlay(h)) Main::setVolume(h, 1.0f, 0);
  setPitch(h, 1.0f);
  setPan(h, 0.0f);
  Main::play(h, id);
}

int SoundPlayer::play(int handle, unsigned int id) {
  start(handle, id);
  return handle;
}

int SoundPlayer::sePlay(unsigned int id) {
  // Picked before the test, so a held-back SE still moves the cursor; the SE itself is dropped,
  // not played later.
  const int handle = getUsableHandle(id);
  if (isPlay(kMeHandle) || m_me_active) return handle;
  start(handle, id);
  return handle;
}

int SoundPlayer::bgmPlay(unsigned int id) {
  // m_bgm_id stays set until bgmStop(), so asking again for the same BGM does not restart it.
  if (id == m_bgm_id) return kBgmHandle;
  if (m_me_active) {
    m_bgm_pending_id = id;
    return kBgmHandle;
  }
  start(kBgmHandle, id);
  m_bgm_id = id;
  m_bgm_pending_id = 0;
  return kBgmHandle;
}

int SoundPlayer::bgmSubPlay(unsigned int id) {
  // Unlike a BGM, a sub BGM asked for during an ME is dropped.
  if (id == m_bgm_sub_id || m_me_active) return kBgmSubHandle;
  start(kBgmSubHandle, id);
  m_bgm_sub_id = id;
  return kBgmSubHandle;
}

int SoundPlayer::mePlay(unsigned int id) { return mePlay(id, 0); }

int SoundPlayer::mePlay(unsigned int id, int extraFrames) {
  seStop(kMeSeFadeFrames);
  int wait = 1;
  if (m_me_resume_valid && isPlay(kBgmHandle)) {
    pause(kBgmHandle, true, kMeBgmFadeFrames);
    wait = kMeBgmWait;
  }
  m_me_id = id;
  m_me_count = wait + extraFrames;
  // Raised before the ME sounds, so SE and BGM requests are held back during the wait too.
  m_me_active = true;
  return kMeHandle;
}

int SoundPlayer::loopSePlay(unsigned int id) {
  if (!isPlay(kMeHandle) && !m_me_active) start(kLoopSeHandle, id);
  return kLoopSeHandle;
}

int SoundPlayer::playerSePlay(unsigned int id) {
  if (!isPlay(kMeHandle) && !m_me_active) start(kPlayerSeHandle, id);
  return kPlayerSeHandle;
}

void SoundPlayer::seStop(int frames) {
  for (int h = kFirstSe; h <= kLastStream; ++h) stop(static_cast<unsigned int>(h), frames);
  m_se_cursor = kFirstSe;
  m_stream_cursor = kFirstStream;
}

void SoundPlayer::seStopHandle(int handle, int frames) { stop(static_cast<unsigned int>(handle), frames); }

void SoundPlayer::seStopId(unsigned int id, int frames) {
  for (unsigned int h = 0; h < kHandleCount; ++h) {
    if (isPlay(h) && getSoundId(h) == id) {
      stop(h, frames);
      return;
    }
  }
}

void SoundPlayer::seStopExceptId(unsigned int id, int frames) {
  for (unsigned int h = kFirstSe; h <= kLastStream; ++h) {
    if (getSoundId(h) != id) stop(h, frames);
  }
}

void SoundPlayer::bgmStop(int frames) {
  stop(kBgmHandle, frames);
  m_bgm_id = 0;
}

void SoundPlayer::bgmSubStop(int frames) {
  stop(kBgmSubHandle, frames);
  m_bgm_sub_id = 0;
}

void SoundPlayer::bgmPause(bool on, int frames) {
  // The end of the ME lifts this pause itself; lifting it here would let the BGM sound under the
  // ME.
  if (!on && m_me_active && m_me_resume_valid) return;
  pause(kBgmHandle, on, frames);
}

// Stopping an ME that is still under way brings back what it interrupted, as its end would.
void SoundPlayer::meStop(int frames) {
  stop(kMeHandle, frames);
  m_me_active = false;
  m_me_id = 0;
  // The next update() takes it to -1 before testing for 0, so nothing starts.
  m_me_count = 0;
  if (m_me_resume_valid || m_bgm_pending_id != 0) resumeBgm(frames);
}

void SoundPlayer::loopSeStop(int frames) { stop(kLoopSeHandle, frames); }

void SoundPlayer::playerSeStop(int frames) { stop(kPlayerSeHandle, frames); }

void SoundPlayer::setVolume(int handle, float volume, int frames) {
  const unsigned int h = static_cast<unsigned int>(handle);
  if (isPlay(h)) Main::setVolume(h, volume, frames);
}

void SoundPlayer::silent(bool on) {
  const float volume = on ? 0.5f : 1.0f;
  for (unsigned int h : {kBgmHandle, kBgmSubHandle, kLoopSeHandle}) {
    if (isPlay(h)) Main::setVolume(h, volume, kSilentFadeFrames);
  }
  for (unsigned int h : {kMeHandle, kPlayerSeHandle}) pause(h, on, 0);
  for (unsigned int h = kFirstSe; h <= kLastStream; ++h) pause(h, on, 0);
}

int SoundPlayer::getPlaySameHandle(unsigned int id) const {
  for (unsigned int h = 0; h < kHandleCount; ++h) {
    if (isPlay(h) && getSoundId(h) == id) return static_cast<int>(h);
  }
  return kNoHandle;
}

int SoundPlayer::getUsableHandle(unsigned int id) {
  if (getSoundType(id) == 1) return getSerachHandle(m_stream_cursor, kFirstStream, kLastStream);
  return getSerachHandle(m_se_cursor, kFirstSe, kLastSe);
}

int SoundPlayer::getSerachHandle(int& cursor, int first, int last) {
  int candidate = cursor;
  // With every tested handle busy the loop ends on the one before the cursor, whose sound is cut.
  for (int i = 0; i < last - first; ++i) {
    if (!isPlay(static_cast<unsigned int>(candidate))) break;
    candidate = candidate == last ? first : candidate + 1;
  }
  // With the cursor at 6 and handles 6 and 7 busy, 0 is answered if it is free and the cursor
  // moves to 1.
  cursor = candidate == last ? first : candidate + 1;
  return candidate;
}
