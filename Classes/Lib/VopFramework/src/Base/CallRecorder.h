#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Vop {

// The record that the stand-ins of services still to be built write to, so a test can read in
// which order the game called them. It records nothing until started. Main thread only.
class CallRecorder {
public:
  static void start() {
    state().calls.clear();
    state().on = true;
  }
  static void stop() { state().on = false; }
  static bool isRecording() { return state().on; }
  static void record(std::string call) {
    if (state().on) state().calls.push_back(std::move(call));
  }
  // Many calls are on every frame: a name not recorded is not made into a string.
  static void record(const char* call) {
    if (state().on) state().calls.emplace_back(call);
  }
  static const std::vector<std::string>& calls() { return state().calls; }
  static void clear() { state().calls.clear(); }

private:
  struct State {
    bool on = false;
    std::vector<std::string> calls;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace Vop
