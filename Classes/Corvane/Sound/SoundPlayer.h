#pragma once

#include <cstdint>
#include <map>
#include <vector>

// The game's sound front. This form has no audio: it records what it was asked, and a
// musical effect lasts until the next frame step.
class SoundPlayer {
public:
  enum class Kind { kSe, kMe, kBgmStop, kSeStopExceptId };
  struct Request {
    Kind kind;
    uint32_t id;  // 0 for kBgmStop
    int fadeFrames;  // kBgmStop and kSeStopExceptId only
  };

  SoundPlayer() = default;
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  void initialize() {}
  // The per-frame step: ends a musical effect.
  void update() { m_mePlaying = false; }

  void sePlay(uint32_t id) { m_requests.push_back({Kind::kSe, id, 0}); }
  // Plays a musical effect, pausing the BGM.
  void mePlay(uint32_t id) {
    m_requests.push_back({Kind::kMe, id, 0});
    m_mePlaying = true;
  }
  bool checkPlayMe() const { return m_mePlaying; }
  void bgmStop(int fadeFrames) { m_requests.push_back({Kind::kBgmStop, 0, fadeFrames}); }
  void seStopExceptId(uint32_t id, int fadeFrames) { m_requests.push_back({Kind::kSeStopExceptId, id, fadeFrames}); }
  // The id of the sound on a handle; 0 while nothing plays there, and nothing plays unless
  // put there with setSoundId.
  uint32_t getSoundId(int handle) const {
    const auto found = m_handleIds.find(handle);
    return found != m_handleIds.end() ? found->second : 0;
  }
  void setSoundId(int handle, uint32_t id) { m_handleIds[handle] = id; }

  const std::vector<Request>& requests() const { return m_requests; }

private:
  std::vector<Request> m_requests;
  bool m_mePlaying = false;
  std::map<int, uint32_t> m_handleIds;
};
