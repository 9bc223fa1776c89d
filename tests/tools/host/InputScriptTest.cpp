/*
 * Checks the text inputs of the host: scripts of timed events, the trace that a wait looks
 * through, script files on disk, and command line options. The parsers return true or false, fill
 * an output and write an error. Two rules recur: messages are matched by a fixed beginning or end,
 * and parseInputScript and parseHostOptions leave the output as it was when they refuse their
 * input.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "InputScript.h"
#include "Trace.h"

namespace host {
namespace {

TEST(InputScriptTest, ReadsEventsInFrameOrderKeepingFileOrderWithinAFrame) {
  std::vector<InputEvent> events;
  std::string error;
  ASSERT_TRUE(parseInputScript("# touches\n"
                               "12 up 1 5 6\n"
                               "10 down 1 1.5 2   # first finger\n"
                               "\n"
                               "12 back\n"
                               "11 background\n"
                               "13 stick -0.5 1\n"
                               "14 return\n"
                               "15 type Ivo42\n"
                               "16 wait 300 online:  top, player ID\n",
                               "in", &events, &error))
      << error;
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[7].kind, InputEvent::Kind::Wait);
  EXPECT_EQ(events[7].text, "online: top, player ID") << "words joined by one space";
  EXPECT_EQ(events[7].limit, 300);
  EXPECT_EQ(events[6].kind, InputEvent::Kind::Type);
  EXPECT_EQ(events[6].text, "Ivo42");
  EXPECT_EQ(events[5].kind, InputEvent::Kind::Return);
  EXPECT_EQ(events[4].kind, InputEvent::Kind::Stick);
  EXPECT_FLOAT_EQ(events[4].x, -0.5f);
  EXPECT_FLOAT_EQ(events[4].y, 1.0f);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::Down);
  EXPECT_EQ(events[0].frame, 10);
  EXPECT_FLOAT_EQ(events[0].x, 1.5f);
  EXPECT_EQ(events[1].kind, InputEvent::Kind::Background);
  EXPECT_EQ(events[2].kind, InputEvent::Kind::Up);
  EXPECT_EQ(events[3].kind, InputEvent::Kind::Back);
  EXPECT_EQ(events[3].line, 5);
}

// A wait sees the lines since the last mark, any of its '|' alternatives, and what a state line
// still holds however long ago it came; an emptied state holds nothing.
TEST(InputScriptTest, AWaitSeesAlternativesAndStatesThatStillHold) {
  Trace trace(false);
  trace.state("online", "online: player ID entry, recent opponents 1");
  trace.line("duel: over");
  // From here a plain line written earlier no longer counts, while the online state does, since
  // nothing has replaced it.
  trace.mark();
  trace.watch("recent opponents 1");
  EXPECT_TRUE(trace.seen()) << "the menus still show it";
  trace.watch("duel: command menu ready|duel: over");
  EXPECT_FALSE(trace.seen()) << "a plain line before the mark";
  // The watched text is only the beginning of this line, so a match needs no more than a part of
  // it.
  trace.line("duel: command menu ready, turn 2");
  EXPECT_TRUE(trace.seen());
  trace.state("duel", "duel: over");
  // The mark comes after the state line, so just the held state can satisfy the next watch.
  trace.mark();
  trace.watch("nothing|duel: over");
  EXPECT_TRUE(trace.seen()) << "the second alternative, held";
  trace.state("duel", "");
  trace.watch("duel: over");
  EXPECT_FALSE(trace.seen()) << "no longer held";
  trace.watch("|");
  EXPECT_FALSE(trace.seen()) << "empty alternatives match nothing";
}

TEST(InputScriptTest, RefusesBadLinesNamingTheLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"0 back", "in:1: frame"},
      {"x back", "in:1: frame"},
      {"\n5", "in:2: an event is missing"},
      {"5 jump", "in:1: unknown event \"jump\""},
      {"5 down 1 2", "in:1: down wants FINGER X Y"},
      {"5 down -1 2 3", "in:1: finger"},
      {"5 move 1 2 nan", "in:1: coordinates"},
      {"5 up 1 2 3y", "in:1: coordinates"},
      {"5 back now", "in:1: back takes no arguments"},
      {"5 return now", "in:1: return takes no arguments"},
      {"5 stick 1", "in:1: stick wants X Y"},
      {"5 type", "in:1: type wants one word"},
      {"5 type a b", "in:1: type wants one word"},
      {"5 type Iv-o", "in:1: type wants one word"},
      {"5 type ABCDEFGHIJKLMNOPQ", "in:1: type wants one word"},
      {"5 wait", "in:1: wait wants LIMIT (1 to 1000000 frames) and TEXT"},
      {"5 wait 30", "in:1: wait wants LIMIT"},
      {"5 wait soon online:", "in:1: wait wants LIMIT"},
      {"5 wait 0 online:", "in:1: wait wants LIMIT"},
      {"5 wait 1000001 online:", "in:1: wait wants LIMIT"},
      {"5 wait 30 \x01", "in:1: wait wants a text of 1 to 64 printable characters"},
      {"5 wait 30 aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "in:1: wait wants a text"},
      {"5 stick 0 1.5", "in:1: stick X and Y must be numbers from -1 to 1"},
      {"5 stick nan 0", "in:1: stick X and Y"},
      {"99999999999 back", "in:1: frame"},
      // A terminal never gets the script's raw control bytes.
      {"5 \x1b[2Jgone", "in:1: unknown event \"\\x1b[2Jgone\""},
      {"\x07\x7f back", "in:1: frame \"\\x07\\x7f\""},
      {"5 down \x9b" "1 2 3", "in:1: finger \"\\x9b1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // One default event goes in, so the size check below notices both a cleared list and an added
    // event.
    std::vector<InputEvent> events{InputEvent{}};
    std::string error;
    EXPECT_FALSE(parseInputScript(c.text, "in", &events, &error));
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    EXPECT_EQ(events.size(), 1u);  // untouched on failure
  }
}

TEST(InputScriptTest, LoadsOnlyRegularFilesOfBoundedSize) {
  char pattern[] = "/tmp/corvane-input-XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  const auto put = [&](const char* name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  };
  struct Case {
    std::string path;
    const char* expected;  // suffix of the error; none when the script loads
  };
  // The edge file is exactly at the limit: kMaxInputScriptBytes - 7 signs, then a newline and the
  // six characters of "3 back" make 7 more. The big file is one byte over. /dev/zero never ends,
  // so it has to be turned away by its kind and not by reading it to its end.
  const Case cases[] = {
      {put("ok.txt", "3 back\n"), nullptr},
      {put("big.txt", std::string(kMaxInputScriptBytes + 1, '#')), ": larger than 1048576 bytes"},
      {put("edge.txt", std::string(kMaxInputScriptBytes - 7, '#') + "\n3 back"), nullptr},
      {dir.string(), ": not a regular file"},
      {"/dev/zero", ": not a regular file"},
      {(dir / "missing.txt").string(), ": cannot be read"},
      {(dir / "bell\x07.txt").string(), ": cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<InputEvent> events;
    std::string error;
    const bool loaded = loadInputScript(c.path, &events, &error);
    if (c.expected == nullptr) {
      EXPECT_TRUE(loaded) << error;
      EXPECT_EQ(events.size(), 1u);
    } else {
      EXPECT_FALSE(loaded);
      const std::string suffix = c.expected;
      ASSERT_GE(error.size(), suffix.size());
      EXPECT_EQ(error.substr(error.size() - suffix.size()), suffix);
      // The file name with the bell character must not reach the message raw; unsigned char keeps
      // bytes from 0x80 up from comparing as negative.
      for (const unsigned char b : error) EXPECT_TRUE(b >= 0x20 && b < 0x7f) << error;
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(HostOptionsTest, ReadsEveryOptionAndRefusesBadValues) {
  const char* good[] = {"host", "--data", "d", "--save", "s", "--frames", "12", "--window", "720x1280",
                        "--input", "i.txt", "--trace", "off", "--realtime", "--seed", "4294967295"};
  HostOptions o;
  std::string error;
  ASSERT_TRUE(parseHostOptions(static_cast<int>(std::size(good)), good, &o, &error)) << error;
  EXPECT_EQ(o.dataRoot, "d");
  EXPECT_EQ(o.saveFolder, "s");
  EXPECT_EQ(o.frames, 12);
  EXPECT_EQ(o.windowWidth, 720);
  EXPECT_EQ(o.windowHeight, 1280);
  EXPECT_EQ(o.inputFile, "i.txt");
  EXPECT_FALSE(o.trace);
  EXPECT_TRUE(o.realTime);
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_FALSE(o.battle);
  const char* battle[] = {"host", "--battle", "--seed", "3"};
  ASSERT_TRUE(parseHostOptions(static_cast<int>(std::size(battle)), battle, &o, &error)) << error;
  EXPECT_TRUE(o.battle);
  EXPECT_FALSE(o.headless);
  // The battle scene takes taps; the engine alone does not.
  const char* battleInput[] = {"host", "--battle", "--input", "i.txt"};
  ASSERT_TRUE(parseHostOptions(static_cast<int>(std::size(battleInput)), battleInput, &o, &error)) << error;
  const char* headless[] = {"host", "--battle", "--headless"};
  // o still comes from the call before, which named an input file. --headless must be accepted all
  // the same, although the two in one command line are refused below.
  ASSERT_TRUE(parseHostOptions(static_cast<int>(std::size(headless)), headless, &o, &error)) << error;
  EXPECT_TRUE(o.battle && o.headless);

  // In the form of width and height, "0x10" is a width of 0, not a hex number. --headless is
  // refused without --battle, and --battle does not go with --demo or --record.
  const std::vector<std::vector<const char*>> bad = {
      {"host", "--frames", "0"}, {"host", "--frames", "ten"}, {"host", "--window", "720"},
      {"host", "--window", "0x10"}, {"host", "--trace", "maybe"}, {"host", "--seed", "-1"},
      {"host", "--data"},         {"host", "--bogus"},       {"host", "--battle", "--demo"},
      {"host", "--battle", "--record", "r.replay"}, {"host", "--headless"},
      {"host", "--battle", "--headless", "--input", "i.txt"}};
  for (const auto& args : bad) {
    SCOPED_TRACE(args.back());
    HostOptions kept;
    // 77 stands for the caller's own value: a refused command line must not leave half-read
    // options behind.
    kept.frames = 77;
    EXPECT_FALSE(parseHostOptions(static_cast<int>(args.size()), args.data(), &kept, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(kept.frames, 77);
  }

  // A number past the range names the range, not only its lower end.
  const char* tooMany[] = {"host", "--frames", "2147483648"};
  EXPECT_FALSE(parseHostOptions(3, tooMany, &o, &error));
  EXPECT_EQ(error, "--frames wants a whole number from 1 to 2147483647, not \"2147483648\"");
}

}  // namespace
}  // namespace host
