// A duel's pace beside an offline battle's, in one run: the sample duel of the host tests
// (two hosts through one loopback service, tests/tools/host/online_duel.sh) and the sample
// battle replay's input on save/battle. Each host runs under this program as a watcher that
// stamps every trace line with the host's processor time (all its threads, from /proc), so a
// battle's figure is the time from its scene's entry to its end over the frames between.
// A duel turn is told from the own Fight tap to the next command menu (or the battle's end);
// its exchange wait is the part up to both commands being known. The goals: a duel frame
// within 3x an offline battle frame, and a turn within the battle's own frames plus two of the
// service's message poll intervals (2 s each, 60 frames at the game's 30 a second).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchTempFolder.h"

namespace {

constexpr double kPollFrames = 2 * 30.0;

// One trace line and the host's processor milliseconds when it came.
struct Stamped {
  double cpuMs = 0;
  long frame = -1;
  std::string text;
};

// The kernel's own count in nanoseconds, of every thread the host ran, ended ones too: the
// clock ticks of /proc (10 ms each) are too coarse for an offline battle of a few of them.
double cpuMsOf(pid_t pid) {
  clockid_t clock;
  timespec t{};
  if (clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &t) == 0) {
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
  }
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  double user = 0, system = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) user = std::atof(field.c_str());
    if (i == 15) system = std::atof(field.c_str());
  }
  return (user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// As the watcher: runs the host with this process's arguments, passes its output on and keeps
// the stamped lines in the file DUEL_PACE_STAMPS names (one per host, by its pid).
int watch(int argc, char** argv) {
  int out[2];
  if (pipe(out) != 0) return 70;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[0]);
    close(out[1]);
    argv[0] = const_cast<char*>(CORVANE_HOST);
    execv(CORVANE_HOST, argv);
    _exit(127);
  }
  close(out[1]);
  (void)argc;
  const std::string stamps = std::string(std::getenv("DUEL_PACE_STAMPS")) + "." + std::to_string(pid);
  std::FILE* keep = std::fopen(stamps.c_str(), "w");
  std::FILE* in = fdopen(out[0], "r");
  char line[4096];
  while (in != nullptr && std::fgets(line, sizeof line, in) != nullptr) {
    std::fputs(line, stdout);
    std::fflush(stdout);
    if (keep != nullptr) std::fprintf(keep, "%.3f %s", cpuMsOf(pid), line);
  }
  if (keep != nullptr) std::fclose(keep);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

std::vector<Stamped> readStamps(const std::string& file) {
  std::vector<Stamped> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    Stamped s;
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    s.cpuMs = std::atof(line.substr(0, space).c_str());
    s.text = line.substr(space + 1);
    if (s.text.rfind("[frame ", 0) == 0) s.frame = std::atol(s.text.c_str() + 7);
    lines.push_back(std::move(s));
  }
  return lines;
}

bool has(const Stamped& s, const char* what) { return s.text.find(what) != std::string::npos; }

// Processor milliseconds per frame from the battle scene's entry to the first line after it
// holding END.
std::optional<double> battleFrameMs(const std::vector<Stamped>& lines, const char* end) {
  const Stamped* from = nullptr;
  for (const Stamped& s : lines) {
    if (from == nullptr && has(s, "] corvane: scene entered: SceneBattle")) from = &s;
    if (from != nullptr && &s != from && has(s, end) && s.frame > from->frame) {
      return (s.cpuMs - from->cpuMs) / static_cast<double>(s.frame - from->frame);
    }
  }
  return std::nullopt;
}

struct Turns {
  double frames = 0;
  double wait = 0;
  int count = 0;
};

// Each turn from the own Fight tap to the next command menu or the battle's end.
Turns duelTurns(const std::vector<Stamped>& lines) {
  Turns t;
  long tap = -1;
  long decided = -1;
  bool menu = false;
  for (const Stamped& s : lines) {
    if (has(s, "] duel: command menu ready")) {
      if (tap >= 0 && decided >= 0) {
        t.frames += static_cast<double>(s.frame - tap);
        t.wait += static_cast<double>(decided - tap);
        ++t.count;
      }
      tap = decided = -1;
      menu = true;
    } else if (menu && has(s, "] input: down 0 (454,794)")) {
      tap = s.frame;
      menu = false;
    } else if (tap >= 0 && decided < 0 && has(s, "] duel: commands ")) {
      decided = s.frame;
    } else if (has(s, "] duel: over")) {
      break;
    }
  }
  return t;
}

std::string run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
  return command;
}

void BM_DuelBesideOfflineBattle(benchmark::State& state) {
  const std::string root = BenchTemp::makeFolder("duelpace");
  const std::string self = [] {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return std::string(path, n > 0 ? static_cast<std::size_t>(n) : 0);
  }();
  const std::string src = CORVANE_SOURCE_DIR;
  run("\"" CORVANE_ROMGEN "\" --source \"" + src + "/data/sample\" --out \"" + root + "/rom\" >/dev/null");
  const std::string watcher = root + "/host.sh";
  std::ofstream(watcher) << "#!/bin/sh\nDUEL_PACE_WATCH=1 exec \"" << self << "\" \"$@\"\n";
  run("chmod +x \"" + watcher + "\"");
  for (auto _ : state) {
    run("rm -f \"" + root + "\"/stamps.*");
    setenv("DUEL_PACE_STAMPS", (root + "/stamps").c_str(), 1);
    run("mkdir -p \"" + root + "/offline\" && cp \"" + root + "/rom/save/battle/savedata\" \"" + root +
        "/offline/\" && \"" + watcher + "\" --data \"" + root + "/rom\" --save \"" + root +
        "/offline\" --frames 1850 --seed 7 --input \"" + src + "/tests/tools/host/battle_input.txt\" >/dev/null");
    run("mv \"" + root + "\"/stamps.* \"" + root + "/offline.stamps\"");
    run("sh \"" + src + "/tests/tools/host/online_duel.sh\" \"" + watcher + "\" \"" CORVANE_SERVICE "\" \"" + root +
        "/rom\" \"" + root + "/duel\" \"" + src + "/tests/tools/host\" \"" + src +
        "/data/service/development.conf\" duel >/dev/null");
    std::vector<std::vector<Stamped>> sides;
    // The duel runs of both sides: the two longest traces (the first runs only go online once).
    run("ls -S \"" + root + "\"/stamps.* | head -n 2 >\"" + root + "/sides\"");
    std::ifstream list(root + "/sides");
    for (std::string f; std::getline(list, f);) sides.push_back(readStamps(f));
    const auto offline = battleFrameMs(readStamps(root + "/offline.stamps"), "] corvane: scene entered:");
    if (!offline || sides.size() != 2) {
      state.SkipWithError("a run left no battle to measure");
      break;
    }
    double duel = 0;
    Turns turns;
    for (const auto& side : sides) {
      const auto ms = battleFrameMs(side, "] duel: over");
      if (!ms) {
        state.SkipWithError("a duel side left no battle to measure");
        return;
      }
      duel = std::max(duel, *ms);
      const Turns t = duelTurns(side);
      turns.frames += t.frames;
      turns.wait += t.wait;
      turns.count += t.count;
    }
    state.counters["offline_frame_ms"] = *offline;
    state.counters["duel_frame_ms"] = duel;
    state.counters["duel_over_offline"] = duel / std::max(*offline, 1e-6);
    if (turns.count > 0) {
      state.counters["turn_frames"] = turns.frames / turns.count;
      state.counters["turn_wait_frames"] = turns.wait / turns.count;
      state.counters["turn_own_frames"] = (turns.frames - turns.wait) / turns.count;
      state.counters["poll_frames_x2"] = 2 * kPollFrames;
    }
  }

}
BENCHMARK(BM_DuelBesideOfflineBattle)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// The watcher mode runs before the benchmark library sees the arguments.
int main(int argc, char** argv) {
  if (std::getenv("DUEL_PACE_WATCH") != nullptr) return watch(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
