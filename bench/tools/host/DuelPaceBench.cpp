// A duel's pace beside an offline battle's, in one run: the sample duel of the host tests
// (two hosts through one loopback service, tests/tools/host/online_duel.sh) and an offline
// battle of the same party sizes, three a side: the battle replay's way into the tall grass on
// save/battle, on a copy of the sample data whose wild party there holds three monsters
// (duel_pace_offline_input.txt taps Fight every round). The sample battle replay's own battle,
// three against one, is run too and its figures kept as the older peer's (offline_one_*). Each
// host runs under this program as a watcher that stamps every trace line with the host's
// processor time (all its threads, and its main thread alone, from the kernel), so a battle's
// figure is the time from its scene's entry to its end over the frames between. The duel's
// hosts sleep in the frames they wait in (10 ms each once the players have met), the offline
// peer runs flat out, and a frame after a sleep costs several times one straight after another
// (its caches went cold meanwhile): the same offline battle is run once more paced at the
// game's own frame interval, as a phone runs it (offline_paced_*, duel_over_offline_paced).
// A duel turn is told from the own Fight tap to the next command menu (or the battle's end);
// its exchange wait is the part up to both commands being known; an offline turn is told the
// same way, from the Fight tap to the next command menu. The goals: a duel frame within 3x an
// offline battle frame (duel_over_offline), and a duel turn within the offline turn plus two of
// the service's message poll intervals (2 s each, 60 frames at the game's 30 a second):
// turn_frames against turn_goal_frames.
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
  double mainMs = 0;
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

// The main thread's run time in nanoseconds, the first field of its schedstat.
double mainMsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
  double ns = 0;
  return in >> ns ? ns / 1e6 : 0;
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
    if (keep != nullptr) std::fprintf(keep, "%.3f %.3f %s", cpuMsOf(pid), mainMsOf(pid), line);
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
    const std::size_t second = space == std::string::npos ? space : line.find(' ', space + 1);
    if (second == std::string::npos) continue;
    s.cpuMs = std::atof(line.substr(0, space).c_str());
    s.mainMs = std::atof(line.substr(space + 1, second - space - 1).c_str());
    s.text = line.substr(second + 1);
    if (s.text.rfind("[frame ", 0) == 0) s.frame = std::atol(s.text.c_str() + 7);
    lines.push_back(std::move(s));
  }
  return lines;
}

bool has(const Stamped& s, const char* what) { return s.text.find(what) != std::string::npos; }

struct FrameMs {
  double all = 0;
  double main = 0;
};

// Processor milliseconds per frame, of all threads and of the main one, from the battle scene's
// entry to the first line after it holding END.
std::optional<FrameMs> battleFrameMs(const std::vector<Stamped>& lines, const char* end) {
  const Stamped* from = nullptr;
  for (const Stamped& s : lines) {
    if (from == nullptr && has(s, "] corvane: scene entered: SceneBattle")) from = &s;
    if (from != nullptr && &s != from && has(s, end) && s.frame > from->frame) {
      const double frames = static_cast<double>(s.frame - from->frame);
      return FrameMs{(s.cpuMs - from->cpuMs) / frames, (s.mainMs - from->mainMs) / frames};
    }
  }
  return std::nullopt;
}

struct Turns {
  double frames = 0;
  double wait = 0;
  int count = 0;
};

// Each turn from the own Fight tap to the next command menu; the battle's last turn, which ends
// in the result instead, is left out. Offline nothing is waited for.
Turns battleTurns(const std::vector<Stamped>& lines, bool offline) {
  Turns t;
  long tap = -1;
  long decided = -1;
  bool menu = false;
  for (const Stamped& s : lines) {
    if (has(s, "] duel: command menu ready") || (offline && has(s, "] battle menu: menus 1, command 0") &&
                                                 !has(s, "waiting"))) {
      if (tap >= 0 && decided >= 0) {
        t.frames += static_cast<double>(s.frame - tap);
        t.wait += static_cast<double>(decided - tap);
        ++t.count;
      }
      tap = decided = -1;
      menu = true;
    } else if (menu && has(s, "] input: down 0 (454,794)")) {
      tap = s.frame;
      if (offline) decided = tap;
      menu = false;
    } else if (tap >= 0 && decided < 0 && has(s, "] duel: commands ")) {
      decided = s.frame;
    } else if (has(s, "] duel: over") || (offline && has(s, "] battle menu: menus 2"))) {
      break;
    }
  }
  return t;
}

std::string run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
  return command;
}

// One offline battle on DATA from a copy of save/battle, its trace stamped into OUT; PACED at
// the game's frame interval (--realtime) instead of flat out.
void runOffline(const std::string& watcher, const std::string& root, const std::string& data, int frames,
                const std::string& input, const std::string& out, bool paced = false) {
  run("rm -rf \"" + root + "/offline\" && mkdir -p \"" + root + "/offline\" && cp \"" + data +
      "/save/battle/savedata\" \"" + root + "/offline/\" && \"" + watcher + "\" --data \"" + data + "\" --save \"" +
      root + "/offline\" --frames " + std::to_string(frames) + " --seed 7 " + (paced ? "--realtime " : "") +
      "--input \"" + input + "\" >/dev/null");
  run("mv \"" + root + "\"/stamps.* \"" + out + "\"");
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
  // The offline peer's data: the tall grass's wild party 1 with three members instead of one.
  const std::string parties = root + "/sample3/param/enemy_parties.json";
  run("cp -r \"" + src + "/data/sample\" \"" + root + "/sample3\" && sed -i "
      "'s/{\"party\": 1, \"members\": \\[1\\],/{\"party\": 1, \"members\": [1, 3, 5],/' \"" + parties +
      "\" && grep -q '{\"party\": 1, \"members\": \\[1, 3, 5\\],' \"" + parties + "\" && \"" CORVANE_ROMGEN
      "\" --source \"" + root + "/sample3\" --out \"" + root + "/rom3\" >/dev/null");
  const std::string watcher = root + "/host.sh";
  std::ofstream(watcher) << "#!/bin/sh\nDUEL_PACE_WATCH=1 exec \"" << self << "\" \"$@\"\n";
  run("chmod +x \"" + watcher + "\"");
  for (auto _ : state) {
    run("rm -f \"" + root + "\"/stamps.*");
    setenv("DUEL_PACE_STAMPS", (root + "/stamps").c_str(), 1);
    runOffline(watcher, root, root + "/rom", 1850, src + "/tests/tools/host/battle_input.txt",
               root + "/offline1.stamps");
    runOffline(watcher, root, root + "/rom3", 2300, src + "/bench/tools/host/duel_pace_offline_input.txt",
               root + "/offline3.stamps");
    runOffline(watcher, root, root + "/rom3", 2170, src + "/bench/tools/host/duel_pace_offline_input.txt",
               root + "/paced3.stamps", true);
    run("sh \"" + src + "/tests/tools/host/online_duel.sh\" \"" + watcher + "\" \"" CORVANE_SERVICE "\" \"" + root +
        "/rom\" \"" + root + "/duel\" \"" + src + "/tests/tools/host\" \"" + src +
        "/data/service/development.conf\" duel >/dev/null");
    std::vector<std::vector<Stamped>> sides;
    // The duel runs of both sides: the two longest traces (the first runs only go online once).
    run("ls -S \"" + root + "\"/stamps.* | head -n 2 >\"" + root + "/sides\"");
    std::ifstream list(root + "/sides");
    for (std::string f; std::getline(list, f);) sides.push_back(readStamps(f));
    const std::vector<Stamped> offline3Trace = readStamps(root + "/offline3.stamps");
    const auto offline1 = battleFrameMs(readStamps(root + "/offline1.stamps"), "] corvane: scene entered:");
    const auto offline3 = battleFrameMs(offline3Trace, "] corvane: scene entered:");
    const auto paced3 = battleFrameMs(readStamps(root + "/paced3.stamps"), "] corvane: scene entered:");
    const Turns offlineTurns = battleTurns(offline3Trace, true);
    if (!offline1 || !offline3 || !paced3 || offlineTurns.count == 0 || sides.size() != 2) {
      state.SkipWithError("a run left no battle to measure");
      break;
    }
    FrameMs duel;
    Turns turns;
    for (const auto& side : sides) {
      const auto ms = battleFrameMs(side, "] duel: over");
      if (!ms) {
        state.SkipWithError("a duel side left no battle to measure");
        return;
      }
      duel.all = std::max(duel.all, ms->all);
      duel.main = std::max(duel.main, ms->main);
      const Turns t = battleTurns(side, false);
      turns.frames += t.frames;
      turns.wait += t.wait;
      turns.count += t.count;
    }
    state.counters["offline_frame_ms"] = offline3->all;
    state.counters["offline_main_ms"] = offline3->main;
    state.counters["offline_one_frame_ms"] = offline1->all;
    state.counters["offline_paced_frame_ms"] = paced3->all;
    state.counters["offline_paced_main_ms"] = paced3->main;
    state.counters["duel_frame_ms"] = duel.all;
    state.counters["duel_main_ms"] = duel.main;
    state.counters["duel_over_offline"] = duel.all / std::max(offline3->all, 1e-6);
    state.counters["duel_over_offline_one"] = duel.all / std::max(offline1->all, 1e-6);
    state.counters["duel_over_offline_paced"] = duel.all / std::max(paced3->all, 1e-6);
    state.counters["offline_turn_frames"] = offlineTurns.frames / offlineTurns.count;
    if (turns.count > 0) {
      state.counters["turn_frames"] = turns.frames / turns.count;
      state.counters["turn_wait_frames"] = turns.wait / turns.count;
      state.counters["turn_own_frames"] = (turns.frames - turns.wait) / turns.count;
      state.counters["turn_goal_frames"] = offlineTurns.frames / offlineTurns.count + 2 * kPollFrames;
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
