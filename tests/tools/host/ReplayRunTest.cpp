// The host recording and replaying the new-game run on the sample data. Each test records its
// own run, so that it does not hang on the kept replays being up to date.
#include <algorithm>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ReplayFile.h"

namespace host {
namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream all;
  all << f.rdbuf();
  return all.str();
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class ReplayRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/corvane-replay-run-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work = pattern;
  }
  void TearDown() override { fs::remove_all(work); }

  struct Run {
    int code = -1;
    std::string out;
    std::string err;
  };

  // The host on the given data, into a fresh save folder, with the given options.
  Run host(const std::string& options, const std::string& data = CORVANE_HOST_ROM) {
    const std::string save = work + "/save" + std::to_string(++runs);
    fs::create_directories(save);
    const std::string out = work + "/out", err = work + "/err";
    const std::string command = std::string("\"") + CORVANE_HOST + "\" --data \"" + data + "\" --save \"" + save +
                                "\" --trace off " + options + " >\"" + out + "\" 2>\"" + err + "\"";
    const int status = std::system(command.c_str());
    Run r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(out);
    r.err = readFile(err);
    return r;
  }

  ReplayRecord load(const std::string& path) {
    ReplayRecord r;
    std::string error;
    EXPECT_TRUE(loadReplay(path, &r, &error)) << error;
    return r;
  }

  std::string kept(const char* name) const { return std::string(CORVANE_HOST_TESTS) + "/" + name; }

  std::string work;
  int runs = 0;
};

TEST_F(ReplayRunTest, ChangingOneInputEventChangesAHashAtOrAfterItsFrameNeverBefore) {
  // Hashes after every frame, so the first differing one is known to the frame; played back,
  // the recording gives the same hash at every one of them.
  const std::string base = work + "/base.replay";
  Run r = host("--frames 907 --input \"" + kept("newgame_input.txt") + "\" --record \"" + base + "\" --hash-every 1");
  ASSERT_EQ(r.code, 0) << r.err;
  const ReplayRecord before = load(base);
  ASSERT_EQ(before.hashes.size(), 908u);
  r = host("--replay \"" + base + "\"");
  ASSERT_EQ(r.code, 0) << r.err;

  const std::string script = readFile(kept("newgame_input.txt"));
  struct Case {
    const char* from;
    const char* to;
    int frame;  // the earlier frame of the event before and after the change
  };
  const Case cases[] = {
      {"162 up 0 270 480", "167 up 0 270 480", 162},     // the title's tap to start lifts later
      {"840 down 0 270 898", "850 down 0 270 898", 840},  // the maker is decided later
      {"841 up 0 270 898", "841 cancel 0 270 898", 841},  // the last tap is taken away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string changed = script;
    const std::size_t at = changed.find(c.from);
    ASSERT_NE(at, std::string::npos);
    changed.replace(at, std::string(c.from).size(), c.to);
    const std::string input = work + "/changed.txt", after = work + "/after.replay";
    writeFile(input, changed);
    r = host("--replay \"" + base + "\" --record \"" + after + "\" --input \"" + input + "\"");
    ASSERT_EQ(r.code, 0) << r.err;
    const ReplayRecord now = load(after);
    ASSERT_EQ(now.hashes.size(), before.hashes.size());
    int firstDiffering = -1;
    for (std::size_t i = 0; i < now.hashes.size(); ++i) {
      ASSERT_EQ(now.hashes[i].frame, before.hashes[i].frame);
      if (now.hashes[i].state != before.hashes[i].state) {
        firstDiffering = now.hashes[i].frame;
        break;
      }
    }
    EXPECT_GE(firstDiffering, c.frame) << "a hash changed before the event's frame, or none changed";
  }
}

TEST_F(ReplayRunTest, RefusesAReplayThatCannotRunHere) {
  // Other sample data: the same files, one byte more in one of them.
  const std::string otherData = work + "/rom";
  fs::copy(CORVANE_HOST_ROM, otherData, fs::copy_options::recursive);
  std::string victim;
  for (const auto& e : fs::recursive_directory_iterator(otherData)) {
    if (e.is_regular_file()) victim = e.path().string();
  }
  ASSERT_FALSE(victim.empty());
  std::ofstream(victim, std::ios::binary | std::ios::app) << '\n';

  const std::string recorded = work + "/recorded.replay";
  const Run made = host("--frames 40 --input \"" + kept("newgame_input.txt") + "\" --record \"" + recorded + "\"");
  ASSERT_EQ(made.code, 0) << made.err;
  const std::string text = readFile(recorded);
  const std::string damaged = work + "/damaged.replay", cut = work + "/cut.replay";
  std::string flipped = text;
  // A digit of the clock: every item still reads, only the check tells.
  const std::size_t clock = flipped.find("\nclock ");
  ASSERT_NE(clock, std::string::npos);
  flipped[clock + 8] = flipped[clock + 8] == '0' ? '1' : '0';
  writeFile(damaged, flipped);
  writeFile(cut, text.substr(0, text.size() / 2));

  struct Case {
    std::string options;
    std::string data;
    const char* expected;
  };
  const Case cases[] = {
      {"--replay \"" + recorded + "\"", otherData, "was recorded on other sample data"},
      {"--replay \"" + damaged + "\"", CORVANE_HOST_ROM, "the file is damaged"},
      {"--replay \"" + cut + "\"", CORVANE_HOST_ROM, "the file is cut short"},
      {"--replay \"" + work + "/none.replay\"", CORVANE_HOST_ROM, "none.replay: cannot be read"},
      {"--replay \"" + recorded + "\" --frames 10", CORVANE_HOST_ROM, "--frames comes from the replay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const Run r = host(c.options, c.data);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  }

  // A save folder that does not start as the recording's did.
  const std::string used = work + "/used";
  fs::create_directories(used);
  writeFile(used + "/savedata", "old");
  const std::string command = std::string("\"") + CORVANE_HOST + "\" --data \"" + CORVANE_HOST_ROM + "\" --save \"" +
                              used + "\" --trace off --replay \"" + recorded + "\" 2>\"" + work +
                              "/err\" >/dev/null";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  EXPECT_NE(readFile(work + "/err").find("started from another save folder"), std::string::npos);
  // Re-recorded there, it takes that folder as its start (as a continuation does when the run
  // before it changed), and replays from it.
  const std::string moved = work + "/moved.replay";
  const std::string again = std::string("\"") + CORVANE_HOST + "\" --data \"" + CORVANE_HOST_ROM + "\" --save \"" + used +
                            "\" --trace off --replay \"" + recorded + "\" --record \"" + moved + "\" --input \"" +
                            kept("newgame_input.txt") + "\" 2>\"" + work + "/err\" >/dev/null";
  const int moveStatus = std::system(again.c_str());
  EXPECT_EQ(WIFEXITED(moveStatus) ? WEXITSTATUS(moveStatus) : -1, 0) << readFile(work + "/err");
  EXPECT_FALSE(load(moved).save == load(recorded).save);
}

// Whichever area differs first (the scenes, the battle, the menus), the replay stops at that
// frame with one line naming it, and goes no further.
TEST_F(ReplayRunTest, AStateThatDiffersStopsTheReplayAtThatFrameNamingTheArea) {
  const std::string recorded = work + "/recorded.replay";
  const Run made = host("--frames 100 --input \"" + kept("newgame_input.txt") + "\" --record \"" + recorded + "\"");
  ASSERT_EQ(made.code, 0) << made.err;
  for (const char* area : {"scene-stack", "battle", "menu-stack"}) {
    SCOPED_TRACE(area);
    ReplayRecord r = load(recorded);
    ASSERT_GE(r.hashes.size(), 3u);
    StateHashes& at30 = r.hashes[1];
    ASSERT_EQ(at30.frame, 30);
    bool found = false;
    for (auto& a : at30.areas) {
      if (a.name == area) {
        a.hash ^= 1;
        found = true;
      }
    }
    ASSERT_TRUE(found);
    at30.state = Vop::StateHash::combine(at30.areas);
    // And one later, which the replay must not reach.
    r.hashes[2].areas[0].hash ^= 1;
    r.hashes[2].state = Vop::StateHash::combine(r.hashes[2].areas);
    const std::string path = work + "/differs.replay";
    std::string error;
    ASSERT_TRUE(saveReplay(path, r, &error)) << error;

    const Run run = host("--replay \"" + path + "\"");
    EXPECT_EQ(run.code, 6);
    const std::string line = std::string("the replay differs at frame 30 in ") + area + ":";
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("frame 60"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
    EXPECT_NE(run.out.find("frames run 30 "), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace host
