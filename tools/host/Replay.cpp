#include "Replay.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <random>

#include "Base/StateHash.h"
#include "HostLoop.h"
#include "Math/Random.h"
#include "tovix2d/base/AsyncTaskPool.h"
#include "tovix2d/base/Clock.h"
#include "tovix2d/base/SteadyClock.h"
#include "tovix2d/base/Director.h"

namespace host {

namespace {

bool given(const HostOptions& o, const char* option) {
  for (const std::string& g : o.given) {
    if (g == option) return true;
  }
  return false;
}

std::string describe(const FolderDigest& d) {
  return std::to_string(d.files) + (d.files == 1 ? " file" : " files") + ", digest " + hex64(d.digest);
}

std::string describe(const StateHashes& h) {
  std::string s = hex64(h.state) + " (";
  for (std::size_t i = 0; i < h.areas.size(); ++i) {
    s += (i ? ", " : "") + h.areas[i].name + " " + hex64(h.areas[i].hash);
  }
  return s + ")";
}

// The areas whose hashes differ, or that only one side has, in name order.
std::string differingAreas(const StateHashes& recorded, const StateHashes& now) {
  std::string out;
  auto note = [&](const std::string& name, const char* why) { out += (out.empty() ? "" : ", ") + name + why; };
  std::size_t i = 0, k = 0;
  while (i < recorded.areas.size() || k < now.areas.size()) {
    if (k == now.areas.size() || (i < recorded.areas.size() && recorded.areas[i].name < now.areas[k].name)) {
      note(recorded.areas[i++].name, " (missing now)");
    } else if (i == recorded.areas.size() || now.areas[k].name < recorded.areas[i].name) {
      note(now.areas[k++].name, " (not in the replay)");
    } else {
      if (recorded.areas[i].hash != now.areas[k].hash) note(now.areas[k].name, "");
      ++i, ++k;
    }
  }
  return out;
}

// Where the clock of a run that is not recorded starts (2026-01-01 12:00 UTC): the same input
// and seed then draw the same pictures, the status bar's time included.
constexpr std::int64_t kUnrecordedClockStartMs = 1767268800000;

// The clock a run on the save folder left (kClockNoteFile), or nothing when none did.
std::optional<std::int64_t> readClockNote(const std::string& folder, Trace& trace) {
  const std::string path = folder + "/" + kClockNoteFile;
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::string text;
  std::getline(in, text);
  std::int64_t ms = 0;
  bool digits = !text.empty() && text.size() <= 13;
  for (char c : text) {
    if (c < '0' || c > '9') digits = false;
    if (digits) ms = ms * 10 + (c - '0');
  }
  if (!digits) {
    trace.warning("the clock file \"" + path + "\" holds no time; the run starts at its own clock");
    return std::nullopt;
  }
  return ms;
}

// Written beside and moved over, so a stop mid-write leaves the last whole one.
void writeClockNote(const std::string& folder, std::int64_t ms) {
  const std::string path = folder + "/" + kClockNoteFile;
  const std::string next = path + ".next";
  {
    std::ofstream out(next, std::ios::trunc);
    out << ms << "\n";
    if (!out.flush()) {
      std::remove(next.c_str());
      return;
    }
  }
  if (std::rename(next.c_str(), path.c_str()) != 0) std::remove(next.c_str());
}

}  // namespace

std::uint32_t freshSeed() {
  std::random_device device;
  return device();
}

bool takeReplay(const std::string& path, HostOptions* options, std::vector<InputEvent>* input,
                std::optional<ReplayRecord>* replay, std::string* error) {
  ReplayRecord r;
  if (!loadReplay(path, &r, error)) return false;
  const char* const decided[] = {"--frames", "--window", "--realtime", "--seed",
                                 "--demo",   "--hash-every", "--input", "--service"};
  if (options->recordFile.empty()) {
    for (const char* option : decided) {
      if (given(*options, option)) {
        *error = std::string(option) + " comes from the replay; give --record FILE too to re-record with other options";
        return false;
      }
    }
  }
  if (!given(*options, "--frames")) options->frames = r.frames;
  if (!given(*options, "--window")) {
    options->windowWidth = r.windowWidth;
    options->windowHeight = r.windowHeight;
  }
  if (!given(*options, "--realtime")) options->realTime = r.realTime;
  if (!given(*options, "--seed")) options->seed = r.demoSeed;
  if (!given(*options, "--demo")) options->demo = r.demo;
  if (!given(*options, "--hash-every")) options->hashEvery = r.hashEvery;
  if (!given(*options, "--input")) *input = r.input;
  // The service the run played against is started again here (its settings may be given).
  if (!given(*options, "--service") && r.service) options->service = "start";
  *replay = std::move(r);
  return true;
}

class ReplaySession::Impl {
public:
  Impl(const HostOptions& o, std::vector<InputEvent> in, std::optional<ReplayRecord> r, Trace& t)
      : options(o), input(std::move(in)), replay(std::move(r)), trace(t) {
    comparing = replay.has_value() && options.recordFile.empty();
    hashing = replay.has_value() || !options.recordFile.empty() || options.hashEvery > 0;
    hashEvery = options.hashEvery > 0 ? options.hashEvery : 30;
    // Hashes are printed when asked for, or as part of the trace.
    print = hashing && (trace.enabled() || given(options, "--hash-every"));
  }

  ~Impl() {
    tovix2d::Clock::setNowForTesting(std::nullopt);
    tovix2d::SteadyClock::setNowForTesting(std::nullopt);
  }

  void say(const std::string& text) {
    if (trace.enabled()) {
      trace.line(text);
    } else if (print) {
      std::printf("[frame %d] %s\n", frame, text.c_str());
      std::fflush(stdout);
    }
  }

  void take(int f) {
    frame = f;
    StateHashes h;
    h.frame = f;
    h.areas = Vop::StateHash::hashAreas();
    h.state = Vop::StateHash::combine(h.areas);
    lastHashed = f;
    if (print) say("state hash " + describe(h));
    if (!comparing) {
      taken.push_back(std::move(h));
      return;
    }
    const StateHashes& want = replay->hashes[next++];
    if (want.state == h.state) return;
    differs = true;
    trace.error("the replay differs at frame " + std::to_string(f) + " in " + differingAreas(want, h) +
                ": recorded " + describe(want) + ", now " + describe(h));
  }

  bool due(int f) const {
    if (!hashing) return false;
    if (comparing) return next < replay->hashes.size() && replay->hashes[next].frame == f;
    return f % hashEvery == 0 || f == options.frames;
  }

  void setClock(int f) {
    tovix2d::Clock::setNowForTesting(tovix2d::Clock::TimePoint(std::chrono::duration_cast<tovix2d::Clock::TimePoint::duration>(
        std::chrono::milliseconds(clockStartMs) + std::chrono::nanoseconds(intervalNs * f))));
    // Steady time counts frames from the run's start, so measured waits repeat exactly.
    tovix2d::SteadyClock::setNowForTesting(tovix2d::SteadyClock::TimePoint(
        std::chrono::duration_cast<tovix2d::SteadyClock::TimePoint::duration>(std::chrono::nanoseconds(intervalNs * f))));
  }

  HostOptions options;
  std::vector<InputEvent> input;
  std::optional<ReplayRecord> replay;
  Trace& trace;
  bool comparing = false;
  bool hashing = false;
  bool print = false;
  bool differs = false;
  int hashEvery = 30;
  int frame = 0;
  int lastHashed = -1;
  std::size_t next = 0;
  std::int64_t clockStartMs = 0;
  std::int64_t intervalNs = 0;
  std::uint32_t gameSeed = 0;
  std::uint32_t engineSeed = 0;
  FolderDigest data;
  FolderDigest save;
  std::vector<StateHashes> taken;
};

ReplaySession::ReplaySession(const HostOptions& options, std::vector<InputEvent> input,
                             std::optional<ReplayRecord> replay, Trace& trace)
    : m_impl(std::make_unique<Impl>(options, std::move(input), std::move(replay), trace)) {}

ReplaySession::~ReplaySession() = default;

bool ReplaySession::comparing() const { return m_impl->comparing; }

bool ReplaySession::begin() {
  Impl& d = *m_impl;
  std::string error;
  if (d.hashing &&
      (!digestFolder(d.options.dataRoot, &d.data, &error) || !digestFolder(d.options.saveFolder, &d.save, &error))) {
    d.trace.error(error);
    return false;
  }
  if (d.replay) {
    const std::string name = "the replay \"" + d.options.replayFile + "\"";
    // A re-recording is how a replay moves to new sample data, and a continuation to the new save
    // its first part writes; only a comparing replay needs the old ones.
    if (d.comparing && !(d.data == d.replay->data)) {
      d.trace.error(name + " was recorded on other sample data (" + describe(d.replay->data) + "); \"" +
                    d.options.dataRoot + "\" holds " + describe(d.data));
      return false;
    }
    if (d.comparing && !(d.save == d.replay->save)) {
      d.trace.error(name + " started from another save folder (" + describe(d.replay->save) + "); \"" +
                    d.options.saveFolder + "\" holds " + describe(d.save) + ": give it an empty folder");
      return false;
    }
    d.clockStartMs = d.replay->clockStartMs;
    d.gameSeed = d.replay->gameSeed;
    d.engineSeed = d.replay->engineSeed;
  } else if (!d.options.recordFile.empty()) {
    d.clockStartMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  } else {
    d.clockStartMs = kUnrecordedClockStartMs;
  }
  // A run that goes on from an earlier one's save starts where that one's clock stood, or the
  // save's times would lie ahead of it (a used key resting for longer than it should).
  if (!d.replay) {
    const std::optional<std::int64_t> left = readClockNote(d.options.saveFolder, d.trace);
    if (left && *left > d.clockStartMs) d.clockStartMs = *left;
  }
  // The run's seed (given, or drawn and printed by the host) reaches every random source.
  if (!d.replay || given(d.options, "--seed")) {
    d.gameSeed = d.options.seed;
    d.engineSeed = d.options.seed;
  }
  // Local dates would follow the machine's zone.
  setenv("TZ", "UTC", 1);
  tzset();
  d.setClock(0);
  Vop::Random::Corvane::engine().seed(d.engineSeed);
  std::srand(d.engineSeed);  // the C library's generator too (a message box's character icon)
  const std::string pinned = "clock " + std::to_string(d.clockStartMs) + ", game seed " + std::to_string(d.gameSeed) +
                             ", engine seed " + std::to_string(d.engineSeed);
  if (d.hashing) {
    d.trace.line("replay: " + pinned + ", data " + describe(d.data) + (d.comparing ? ", comparing" : ""));
  } else {
    d.trace.line("host: " + pinned);
  }
  return true;
}

void ReplaySession::launched() {
  Impl& d = *m_impl;
  const double interval = tovix2d::Director::getInstance()->getAnimationInterval();
  d.intervalNs = static_cast<std::int64_t>(std::llround(interval * 1e9));
  // The game seeds its numbers from the clock while it launches; the run's own seed takes over.
  Vop::Random::SetSeed(d.gameSeed);
  if (d.due(0)) d.take(0);
}

void ReplaySession::beforeFrame(int frame) {
  Impl& d = *m_impl;
  d.frame = frame;
  d.setClock(frame);
  tovix2d::AsyncTaskPool::getInstance()->settle();
}

bool ReplaySession::afterFrame(int frame) {
  Impl& d = *m_impl;
  if (d.due(frame)) d.take(frame);
  return !d.differs;
}

int ReplaySession::finish(int framesRun, int result) {
  Impl& d = *m_impl;
  d.frame = framesRun;
  if (framesRun > 0 && d.intervalNs > 0) {
    writeClockNote(d.options.saveFolder, d.clockStartMs + d.intervalNs * framesRun / 1000000);
  }
  if (d.comparing) {
    if (d.differs) return result == kExitOk ? kExitReplayDiffers : result;
    if (d.next < d.replay->hashes.size()) {
      d.trace.error("the run ended at frame " + std::to_string(framesRun) + "; the replay goes on to a hash at frame " +
                    std::to_string(d.replay->hashes[d.next].frame));
      return result == kExitOk ? kExitReplayDiffers : result;
    }
    d.trace.line("replay: the state matched at all " + std::to_string(d.next) + " hashes");
    return result;
  }
  // The last frame that ran whole: a frame that threw left its state half done.
  if (d.hashing && d.lastHashed != framesRun && (result == kExitOk || result == kExitHalted)) d.take(framesRun);
  if (d.options.recordFile.empty()) return result;
  ReplayRecord r;
  r.frames = d.options.frames;
  r.windowWidth = d.options.windowWidth;
  r.windowHeight = d.options.windowHeight;
  r.realTime = d.options.realTime;
  r.demo = d.options.demo;
  r.demoSeed = d.options.seed;
  r.data = d.data;
  r.save = d.save;
  r.clockStartMs = d.clockStartMs;
  r.gameSeed = d.gameSeed;
  r.engineSeed = d.engineSeed;
  r.hashEvery = d.hashEvery;
  r.service = d.options.service == "start";
  r.input = d.input;
  r.hashes = std::move(d.taken);
  std::string error;
  if (!saveReplay(d.options.recordFile, r, &error)) {
    d.trace.error(error);
    return result == kExitOk ? kExitUsage : result;
  }
  d.trace.line("replay recorded: " + d.options.recordFile + " (" + std::to_string(r.hashes.size()) + " hashes)");
  return result;
}

}  // namespace host
