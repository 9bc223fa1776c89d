#pragma once

// What the audio kit stand-in was asked and what it holds, for tests, the host's trace and
// benchmarks. Main thread only, like the kit's calls.
#include <cstdint>
#include <string>
#include <vector>

#include "sound/cri_atom_ex.h"

namespace crikit {

struct Call {
  const char* fn;      // the kit function, e.g. "criAtomExPlayer_SetVolume"
  int player;          // serial of the player it was about (1, 2, ... in creation order), 0 for none
  std::string args;    // its arguments as text, e.g. "0.5" or "SE_SYS 68"
  std::string error;   // why the kit refused the call, empty when it did not
  std::string text() const;  // "fn player args [error]" on one line
};

// Every call since the last clear, in order; status and time queries too. Past 262144 calls
// the older half is dropped.
const std::vector<Call>& calls();
// The calls of one function.
std::vector<Call> callsOf(const char* fn);
void clearCalls();
// Off stops the log from growing (for benchmarks); on by default.
void setLogging(bool on);

struct PlayerView {
  int serial = 0;
  CriAtomExPlayerConfig config{};
  CriAtomExPlayerStatus status = CRIATOMEXPLAYER_STATUS_STOP;
  // Of the current playback (the last started), as last applied to it; the cue is -1 and the
  // sheet empty without one.
  std::string sheet;
  int cue = -1;
  float volume = 1.0f;
  // The player's volume times its cue's category volume: what is heard.
  float effective_volume = 1.0f;
  float pitch = 0.0f;  // cents
  float pan = 0.0f;    // degrees
  bool paused = false;
  bool prepared = false;  // started and still held for release
  std::int64_t time_ms = -1;
};

// The live players in creation order.
std::vector<PlayerView> players();

struct KitView {
  bool up = false;
  bool background = false;
  bool acf_registered = false;
  int voice_pools = 0;
  int pool_voices = 0;  // voices of every pool together
  std::vector<std::string> sheets;  // loaded cue sheets by name, in load order
};
KitView state();
// Volume of a configuration category, 1.0 until set.
float categoryVolume(std::uint32_t id);

}  // namespace crikit
