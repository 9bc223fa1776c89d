#pragma once

#include <cstdint>

#include "Corvane/Sound/Main.h"

// The game's sound front: 17 handles with fixed roles and the rules between them. SE take
// handles 0-7 (streams 8-11) in rotation and are held back while a musical effect (ME) is
// asked for or plays; the BGM (12) fades out before an ME (13) and back in after it, and a BGM
// asked for meanwhile starts then. 14 is the loop SE, 15 the sub BGM, 16 the player's SE.
// Main thread only.
class SoundPlayer : public Corvane::Sound::Main {
public:
  static constexpr int kHandleCount = 17;
  static constexpr int kBgmHandle = 12;
  static constexpr int kMeHandle = 13;
  static constexpr int kLoopSeHandle = 14;
  static constexpr int kBgmSubHandle = 15;
  static constexpr int kPlayerSeHandle = 16;
  // "No handle" in the answers of getPlaySameHandle.
  static constexpr int kNoHandle = 18;

  SoundPlayer();
  ~SoundPlayer() override;

  void initialize() {}
  void update();
  void load();
  void loadOne(unsigned int id);
  void releaseNonresident();

  // Each answers the handle it used (or, held back, would have used).
  int play(int handle, unsigned int id);
  int sePlay(unsigned int id);
  int bgmPlay(unsigned int id);
  int bgmSubPlay(unsigned int id);
  int mePlay(unsigned int id);
  int mePlay(unsigned int id, int extraFrames);
  int loopSePlay(unsigned int id);
  int playerSePlay(unsigned int id);

  // Frames are fade frames of 1/30 s; 0 is at once.
  void seStop(int frames);
  void seStopHandle(int handle, int frames);
  void seStopId(unsigned int id, int frames);
  void seStopExceptId(unsigned int id, int frames);
  void bgmStop(int frames);
  void bgmSubStop(int frames);
  void bgmPause(bool on, int frames);
  void meStop(int frames);
  void loopSeStop(int frames);
  void playerSeStop(int frames);
  void setVolume(int handle, float volume, int frames);
  void silent(bool on);
  void setValidMeResume(bool valid) { m_me_resume_valid = valid; }

  bool checkPlayBgm() const { return isPlay(kBgmHandle); }
  bool checkPlayBgmSub() const { return isPlay(kBgmSubHandle); }
  bool checkPlayMe() const { return m_me_active || isPlay(kMeHandle); }
  uint32_t getBgmId() const { return m_bgm_id; }
  uint32_t getBgmSubId() const { return m_bgm_sub_id; }
  int getPlaySameHandle(unsigned int id) const;
  bool checkPlaySame(unsigned int id) const { return getPlaySameHandle(id) != kNoHandle; }

  using Main::isPlay;
  using Main::setVolume;

private:
  int getUsableHandle(unsigned int id);
  int getSerachHandle(int& cursor, int first, int last);
  void start(int handle, unsigned int id);
  // The BGM back after an ME: the one asked for meanwhile, or the paused one.
  void resumeBgm(int frames);

  int m_se_cursor = 0;
  int m_stream_cursor = 8;
  int m_resident_level = 0;
  uint32_t m_bgm_id = 0;
  uint32_t m_bgm_pending_id = 0;
  uint32_t m_bgm_sub_id = 0;
  uint32_t m_me_id = 0;
  int m_me_count = 0;
  bool m_me_active = false;
  bool m_me_resume_valid = true;
};
