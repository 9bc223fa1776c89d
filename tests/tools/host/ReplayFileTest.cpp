/*
 * Checks that a recorded run survives being written as text and read back, that damaged text is
 * refused, that folder digests notice changes, and that a replay file sets the host's options.
 * sampleRecord supplies the same record throughout, and formatReplay turns it into text whose last
 * line is a hash of the bytes before it. Tests that alter the text therefore pass it through
 * reseal when they want a particular item judged instead of the hash. The tests on disk use a
 * folder of their own, created before and deleted after each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "Replay.h"
#include "ReplayFile.h"

namespace host {
namespace {

// Builds a record that keeps the rules parseReplay checks: input in frame order, hash frames
// rising and no later than frames, areas in name order, and state combined from the areas. The
// error cases count lines in its text: 12 lines of settings, inputs on 13 to 19, hashes on 20 to
// 23, so adding an event here shifts their numbers.
ReplayRecord sampleRecord() {
  ReplayRecord r;
  r.frames = 120;
  r.windowWidth = 720;
  r.windowHeight = 1280;
  r.realTime = true;
  r.demo = false;
  r.demoSeed = 9;
  r.data = {74, 0x73181be60efcd88cULL};
  r.save = {0, 0xef46db3751d8e999ULL};
  r.clockStartMs = 1798404870853LL;
  r.gameSeed = 4294967295u;
  r.engineSeed = 0;
  r.hashEvery = 30;
  std::string error;
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to return
  // one. 0.1 and 1e-3 have no exact float, so the round trip needs enough digits to find the same
  // float again.
  EXPECT_TRUE(parseInputScript("10 down 0 270.25 480\n11 move 3 0.1 1e-3\n12 up 0 -5 480\n13 cancel 7 1 2\n"
                               "20 back\n30 background\n31 foreground\n",
                               "in", &r.input, &error))
      << error;
  // Frame 90 is left out although hashEvery is 30, so the reader must accept a gap.
  for (int f : {0, 30, 60, 120}) {
    StateHashes h;
    h.frame = f;
    // The remainder gives each of these frames its own value: 30 % 7 = 2 yields
    // 0x2222222222222222, and 120 % 7 = 1 yields 0x1111111111111111. At frame 0 save-image is
    // 0xabcdef, the value a case below searches for.
    h.areas = {{"frame-counter", 0x1111111111111111ULL * static_cast<unsigned>(f % 7)}, {"save-image", 0xabcdefULL + f}};
    h.state = Vop::StateHash::combine(h.areas);
    r.hashes.push_back(h);
  }
  return r;
}

// Puts a new check on a text changed on purpose, so that only the item itself is judged.
std::string reseal(const std::string& text) {
  // The last match is the closing line; the hash covers the bytes before it and not the word "end"
  // itself.
  const std::size_t end = text.rfind("end ");
  const std::string body = text.substr(0, end);
  return body + "end " + hex64(Vop::StateHash::hashBytes(body.data(), body.size())) + "\n";
}

std::string replaceOnce(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // The failed check above does not stop the function, and replace at npos would throw.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
  ReplayRecord r = sampleRecord();
  // Typed text rides on its own input line.
  InputEvent typed;
  typed.frame = 40;
  typed.kind = InputEvent::Kind::Type;
  typed.text = "Ivo";
  // Frame 40 follows the last sample event at 31, so appending keeps the input in frame order.
  r.input.push_back(typed);
  const std::string text = formatReplay(r);
  ReplayRecord back;
  std::string error;
  ASSERT_TRUE(parseReplay(text, "r", &back, &error)) << error;
  EXPECT_EQ(back.frames, r.frames);
  EXPECT_EQ(back.windowWidth, r.windowWidth);
  EXPECT_EQ(back.windowHeight, r.windowHeight);
  EXPECT_EQ(back.realTime, r.realTime);
  EXPECT_EQ(back.demo, r.demo);
  EXPECT_EQ(back.demoSeed, r.demoSeed);
  EXPECT_TRUE(back.data == r.data);
  EXPECT_TRUE(back.save == r.save);
  EXPECT_EQ(back.clockStartMs, r.clockStartMs);
  EXPECT_EQ(back.gameSeed, r.gameSeed);
  EXPECT_EQ(back.engineSeed, r.engineSeed);
  EXPECT_EQ(back.hashEvery, r.hashEvery);
  ASSERT_EQ(back.input.size(), r.input.size());
  for (std::size_t i = 0; i < r.input.size(); ++i) {
    EXPECT_EQ(back.input[i].frame, r.input[i].frame);
    EXPECT_EQ(back.input[i].kind, r.input[i].kind);
    EXPECT_EQ(back.input[i].finger, r.input[i].finger);
    // Bit for bit: a coordinate that moved by one step could miss a button.
    EXPECT_EQ(back.input[i].x, r.input[i].x);
    EXPECT_EQ(back.input[i].y, r.input[i].y);
    EXPECT_EQ(back.input[i].text, r.input[i].text);
  }
  ASSERT_EQ(back.hashes.size(), r.hashes.size());
  for (std::size_t i = 0; i < r.hashes.size(); ++i) {
    EXPECT_EQ(back.hashes[i].frame, r.hashes[i].frame);
    EXPECT_EQ(back.hashes[i].state, r.hashes[i].state);
    ASSERT_EQ(back.hashes[i].areas.size(), r.hashes[i].areas.size());
    EXPECT_EQ(back.hashes[i].areas[1].name, "save-image");
    EXPECT_EQ(back.hashes[i].areas[1].hash, r.hashes[i].areas[1].hash);
  }
  EXPECT_EQ(formatReplay(back), text);
  EXPECT_FALSE(back.service);
  EXPECT_EQ(text.find("service"), std::string::npos);

  // A run against the service started in the host says so right after hash-every.
  r.service = true;
  const std::string withService = formatReplay(r);
  EXPECT_NE(withService.find("hash-every 30\nservice start\ninput "), std::string::npos);
  ReplayRecord served;
  ASSERT_TRUE(parseReplay(withService, "r", &served, &error)) << error;
  EXPECT_TRUE(served.service);
  EXPECT_EQ(formatReplay(served), withService);
}

TEST(ReplayFileTest, EveryCutAndEveryChangedByteIsRefused) {
  const std::string text = formatReplay(sampleRecord());
  ReplayRecord out;
  std::string error;
  for (std::size_t n = 0; n < text.size(); ++n) {
    ASSERT_FALSE(parseReplay(text.substr(0, n), "r", &out, &error)) << "cut to " << n << " bytes";
  }
  // error holds the message of the last round, where a single byte is missing.
  EXPECT_NE(error.find("cut short"), std::string::npos) << error;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string damaged = text;
    // A '7' becomes '8' and any other byte becomes '7', so the text differs from the good one in
    // every round.
    damaged[i] = static_cast<char>(damaged[i] == '7' ? '8' : '7');
    ASSERT_FALSE(parseReplay(damaged, "r", &out, &error)) << "byte " << i;
  }
  EXPECT_FALSE(parseReplay(text + "x", "r", &out, &error));
  EXPECT_NE(error.find("more after"), std::string::npos) << error;
}

TEST(ReplayFileTest, RefusesUnsoundItemsNamingTheLine) {
  const std::string good = formatReplay(sampleRecord());
  struct Case {
    const char* from;
    const char* to;
    const char* expected;
  };
  const Case cases[] = {
      {"corvane-replay 1", "corvane-replay 2", "r:1: not a replay"},
      {"frames 120", "frames 0", "r:2: frames wants"},
      {"window 720x1280", "window 720x0", "r:3: window"},
      {"realtime on", "realtime yes", "r:4: realtime wants on or off"},
      {"demo off\n", "demo-seed 9\n", "r:5: \"demo\" expected"},
      {"data 74 73181be60efcd88c", "data 74 73181BE60EFCD88C", "r:7: data: the digest"},
      {"save 0 ef46db3751d8e999", "save 0", "r:8: \"save\" wants 2 values"},
      {"clock 1798404870853", "clock 99999999999999", "r:9: clock"},
      {"game-seed 4294967295", "game-seed 4294967296", "r:10: game-seed wants"},
      {"hash-every 30", "hash-every -1", "r:12: hash-every"},
      {"input 11 move", "input 9 move", "r:14: input out of frame order"},
      {"input 20 back", "input 20 jump", "r:17: unknown event"},
      {"input 10 down 0 270.25 480", "input 10 down 0 270.25", "r:13: down wants FINGER X Y"},
      {"hash 30 ", "hash 0 ", "r:21: hash: frames must rise"},
      {"hash 120 ", "hash 121 ", "r:23: hash: the frame"},
      {"frame-counter=", "Frame-counter=", "r:20: hash: \"Frame-counter\" is not an area name"},
      {"frame-counter=", "zz=", "r:20: hash: areas must be in name order"},
      {"save-image=0000000000abcdef", "save-image=0000000000abcdee", "r:20: hash: the state hash does not match"},
      {"input 20 back\n", "input 20 back\n\n", "r:18: an empty line"},
      {"input 20 back\n", "wait 20\n", "r:17: unknown item \"wait\""},
      {"input 31 foreground\n", "input 31 foreground # x\n", "r:19: input: '#'"},
      {"hash-every 30\n", "hash-every 30\nservice on\n", "r:13: service wants start"},
      {"input 11 move", "service start\ninput 11 move", "r:14: service belongs right after hash-every"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    ReplayRecord out;
    out.frames = -1;
    std::string error;
    EXPECT_FALSE(parseReplay(reseal(replaceOnce(good, c.from, c.to)), "r", &out, &error));
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    EXPECT_EQ(out.frames, -1);  // untouched on failure
  }
  // Input after the first hash.
  ReplayRecord out;
  std::string error;
  // The new line goes in front of the closing line and so behind the four hash lines.
  EXPECT_FALSE(parseReplay(reseal(replaceOnce(good, "end ", "input 200 back\nend ")), "r", &out, &error));
  EXPECT_NE(error.find("input after the hashes"), std::string::npos) << error;
}

// Gives each test a fresh folder holding a.bin and sub/b.txt, which root names. digest reads
// whatever root names at the moment, so a test that changes root must put it back before TearDown
// deletes the folder.
class FolderDigestTest : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/corvane-digest-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    write("a.bin", "one");
    write("sub/b.txt", "two");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void write(const std::string& rel, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(root + "/" + rel).parent_path());
    std::ofstream(root + "/" + rel, std::ios::binary) << content;
  }
  FolderDigest digest() {
    FolderDigest d;
    std::string error;
    EXPECT_TRUE(digestFolder(root, &d, &error)) << error;
    return d;
  }
  std::string root;
};

TEST_F(FolderDigestTest, ChangesWithAnyFileNameOrByte) {
  const FolderDigest first = digest();
  EXPECT_EQ(first.files, 2u);
  EXPECT_TRUE(digest() == first);

  // The length stays at three bytes and only one letter changes case, so a digest of names and
  // sizes would miss it.
  write("sub/b.txt", "twO");
  const FolderDigest changed = digest();
  EXPECT_FALSE(changed == first);
  write("sub/b.txt", "two");
  EXPECT_TRUE(digest() == first);

  std::filesystem::rename(root + "/sub/b.txt", root + "/sub/c.txt");
  EXPECT_FALSE(digest() == first);
  std::filesystem::rename(root + "/sub/c.txt", root + "/sub/b.txt");

  // However the folder is written.
  const std::string root0 = root;
  root = root0 + "/./";
  EXPECT_TRUE(digest() == first);
  root = root0;

  write("empty", "");
  // An empty file adds no content bytes, but its presence must still change both the count and the
  // digest.
  EXPECT_EQ(digest().files, 3u);
  EXPECT_FALSE(digest() == first);
}

TEST_F(FolderDigestTest, AMissingFolderIsAnError) {
  FolderDigest d;
  std::string error;
  EXPECT_FALSE(digestFolder(root + "/none", &d, &error));
  EXPECT_NE(error.find("none\" cannot be read"), std::string::npos) << error;
}

TEST_F(FolderDigestTest, SaveAndLoadGoThroughTheFile) {
  const std::string path = root + "/r.replay";
  std::string error;
  ASSERT_TRUE(saveReplay(path, sampleRecord(), &error)) << error;
  // No file with the ending .part may stay behind after a successful save.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  ReplayRecord back;
  ASSERT_TRUE(loadReplay(path, &back, &error)) << error;
  EXPECT_EQ(back.hashes.size(), 4u);
  EXPECT_FALSE(loadReplay(root + "/none.replay", &back, &error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
  EXPECT_FALSE(saveReplay(root + "/no/such/folder/r.replay", sampleRecord(), &error));
}

TEST_F(FolderDigestTest, AReplayDecidesTheOptionsUnlessReRecorded) {
  const std::string path = root + "/r.replay";
  std::string error;
  ASSERT_TRUE(saveReplay(path, sampleRecord(), &error)) << error;
  auto parse = [](std::vector<const char*> args, HostOptions* o) {
    std::string why;
    args.insert(args.begin(), "host");
    EXPECT_TRUE(parseHostOptions(static_cast<int>(args.size()), args.data(), o, &why)) << why;
  };

  HostOptions plain;
  parse({"--replay", path.c_str(), "--trace", "off"}, &plain);
  std::vector<InputEvent> input;
  std::optional<ReplayRecord> replay;
  ASSERT_TRUE(takeReplay(path, &plain, &input, &replay, &error)) << error;
  EXPECT_EQ(plain.frames, 120);
  EXPECT_EQ(plain.windowWidth, 720);
  EXPECT_TRUE(plain.realTime);
  // The seed option comes from demoSeed, which is 9, and not from gameSeed or engineSeed.
  EXPECT_EQ(plain.seed, 9u);
  EXPECT_EQ(plain.hashEvery, 30);
  EXPECT_EQ(input.size(), 7u);
  ASSERT_TRUE(replay.has_value());

  // A value given next to a plain replay is refused with a message and not silently overridden.
  for (const char* option : {"--frames", "--hash-every", "--seed"}) {
    HostOptions o;
    parse({"--replay", path.c_str(), option, "5"}, &o);
    EXPECT_FALSE(takeReplay(path, &o, &input, &replay, &error));
    EXPECT_EQ(error.rfind(std::string(option) + " comes from the replay", 0), 0u) << error;
  }

  HostOptions again;
  parse({"--replay", path.c_str(), "--record", "new.replay", "--frames", "50", "--hash-every", "5"}, &again);
  // Emptied so that the seven events counted below must come from this call.
  input.clear();
  ASSERT_TRUE(takeReplay(path, &again, &input, &replay, &error)) << error;
  // With --record the given frames and hash-every stay, while the window size still comes from the
  // replay.
  EXPECT_EQ(again.frames, 50);
  EXPECT_EQ(again.hashEvery, 5);
  EXPECT_EQ(again.windowHeight, 1280);
  EXPECT_EQ(input.size(), 7u);

  // The service the recording ran against starts again, and is no option of a plain replay.
  ReplayRecord served = sampleRecord();
  served.service = true;
  ASSERT_TRUE(saveReplay(path, served, &error)) << error;
  HostOptions withService;
  parse({"--replay", path.c_str()}, &withService);
  ASSERT_TRUE(takeReplay(path, &withService, &input, &replay, &error)) << error;
  EXPECT_EQ(withService.service, "start");
  HostOptions given;
  // Refused even though the replay holds the same value.
  parse({"--replay", path.c_str(), "--service", "start"}, &given);
  EXPECT_FALSE(takeReplay(path, &given, &input, &replay, &error));
  EXPECT_EQ(error.rfind("--service comes from the replay", 0), 0u) << error;

  HostOptions bad;
  const char* running[] = {"host", "--record", "r.replay", "--service", "https://127.0.0.1:1", "--service-certificate", "c.pem"};
  EXPECT_FALSE(parseHostOptions(7, running, &bad, &error));
  EXPECT_NE(error.find("--record takes --service start only"), std::string::npos) << error;
  const char* zero[] = {"host", "--hash-every", "0"};
  EXPECT_FALSE(parseHostOptions(3, zero, &bad, &error));
  EXPECT_NE(error.find("--hash-every wants"), std::string::npos);
}

}  // namespace
}  // namespace host
