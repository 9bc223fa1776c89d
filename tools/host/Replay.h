#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "InputScript.h"
#include "ReplayFile.h"
#include "Trace.h"

namespace host {

// A seed from the system's random device, for a run that is given none.
std::uint32_t freshSeed();

// Takes a replay file in before the run: checks it, and fills the options and the input from
// it. Options the command line gives besides are refused, unless --record is given too (a
// re-recording with other options); --input then replaces the recorded input.
bool takeReplay(const std::string& path, HostOptions* options, std::vector<InputEvent>* input,
                std::optional<ReplayRecord>* replay, std::string* error);

// Every run of the game: it pins what would differ from run to run (the clock, moved one frame
// interval per frame; the time zone; the seeds of the random sources, from --seed unless a
// replay gives them; the frames in which background tasks complete) and, when the run is
// hashed (--hash-every), recorded (--record) or replayed (--replay), takes the state hashes,
// records them or compares them with the replay's.
//
// The host calls, in this order: begin() once the save folder exists, launched() after a
// launch that answered true, beforeFrame(f) right before frame f runs (after its input),
// afterFrame(f) once it ran, and finish() when the loop ends.
class ReplaySession {
public:
  ReplaySession(const HostOptions& options, std::vector<InputEvent> input, std::optional<ReplayRecord> replay,
                Trace& trace);
  ~ReplaySession();
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  // False, with the message traced as an error, when the replay cannot run here.
  bool begin();
  void launched();
  void beforeFrame(int frame);
  // False at the first frame whose state differs from the replay's.
  bool afterFrame(int frame);
  // The exit code of the run that ended with `result`: a replay that differed or ended before
  // its last hash, or a recording that cannot be written, turns a clean end into a failure.
  int finish(int framesRun, int result);

  // Whether it compares (a replay not being re-recorded).
  bool comparing() const;

private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace host
