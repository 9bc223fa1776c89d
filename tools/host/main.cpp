#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HostBattle.h"
#include "HostKeys.h"
#include "HostLoop.h"
#include "HostOptions.h"
#include "HostService.h"
#include "InputScript.h"
#include "Replay.h"
#include "Trace.h"

// The Java VM keeps its allocations (its own, and those of its jar reading through zlib) in
// memory the leak checker does not scan; SDL, whose video start failed on a display it could
// not reach, leaves the D-Bus connection it opened.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjli.so\nleak:libzip.so\nleak:libz.so\nleak:libdbus-1.so\n";
}

// Those expected leaks are not worth a table on the error stream, which holds the host's own
// one-line errors; a real leak is still reported.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace {

int runHost(int argc, char** argv) {
  host::HostOptions options;
  std::string error;
  if (!host::parseHostOptions(argc, argv, &options, &error)) {
    // One line: the whole usage would bury the error that matters.
    std::fprintf(stderr, "corvane_host: %s (see --help)\n", error.c_str());
    return host::kExitUsage;
  }
  if (options.help) {
    std::fputs(host::hostUsage(), stdout);
    return host::kExitOk;
  }
  std::vector<host::InputEvent> input;
  if (!options.inputFile.empty() && !host::loadInputScript(options.inputFile, &input, &error)) {
    std::fprintf(stderr, "corvane_host: %s\n", error.c_str());
    return host::kExitUsage;
  }
  // A wait's frames follow another program's pace: such a run is not repeatable.
  const bool waits = std::any_of(input.begin(), input.end(),
                                 [](const host::InputEvent& e) { return e.kind == host::InputEvent::Kind::Wait; });
  if (waits && (!options.recordFile.empty() || !options.replayFile.empty())) {
    std::fprintf(stderr, "corvane_host: %s: a script with wait events cannot be recorded or replayed\n",
                 options.inputFile.c_str());
    return host::kExitUsage;
  }
  std::optional<host::ReplayRecord> replay;
  if (!options.replayFile.empty() && (!host::takeReplay(options.replayFile, &options, &input, &replay, &error) ||
                                       !host::checkDrawOptions(options.draw, options.frames, &error))) {
    std::fprintf(stderr, "corvane_host: %s\n", error.c_str());
    return host::kExitUsage;
  }
  // Without --seed (and without a replay, which brings its own) the run draws one and says it,
  // so that --seed repeats the run.
  const bool seedGiven = std::find(options.given.begin(), options.given.end(), "--seed") != options.given.end();
  const bool seedDrawn = !seedGiven && !replay;
  if (seedDrawn) options.seed = host::freshSeed();
  host::Trace trace(options.trace);
  trace.line("host: data " + options.dataRoot + ", save " + options.saveFolder + ", window " +
             std::to_string(options.windowWidth) + "x" + std::to_string(options.windowHeight) + ", " +
             std::to_string(options.frames) + " frames" + (options.realTime ? " in real time" : "") + ", seed " +
             std::to_string(options.seed) + (seedDrawn ? " (drawn: --seed " + std::to_string(options.seed) + " repeats the run)" : ""));
  // Taken before the service makes its folder, which its close removes.
  host::takeStopSignals();
  host::HostService service;
  if (!service.open(options, trace, &error)) {
    std::fprintf(stderr, "corvane_host: %s\n", error.c_str());
    return host::kExitUsage;
  }
  std::unique_ptr<host::ReplaySession> session;
  const bool headlessBattle = options.battle && options.headless;
  if (!headlessBattle && !options.keys) {
    session = std::make_unique<host::ReplaySession>(options, input, std::move(replay), trace);
  }
  int result = host::kExitOk;
  if (headlessBattle) {
    result = host::runHostBattle(options, trace);
  } else if (options.keys) {
    result = host::runHostKeys(options, trace);
  } else {
    host::HostLoop loop(options, std::move(input), trace);
    loop.setReplay(session.get());
    result = loop.run();
  }
  // A run whose trace was lost (standard output full or closed) did not do what was asked.
  if (trace.failed()) {
    std::fprintf(stderr, "corvane_host: the trace cannot be written to standard output: %s\n",
                 trace.failure() != 0 ? std::strerror(trace.failure()) : "write error");
    return result != host::kExitOk ? result : host::kExitTrace;
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const int result = runHost(argc, argv);
  // Everything is closed by now: the signal's own end tells the shell the run was stopped.
  if (const int signal = host::stopSignal(); signal != 0) host::endBySignal(signal);
  return result;
}
