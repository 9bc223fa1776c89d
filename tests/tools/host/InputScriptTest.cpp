#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostOptions.h"
#include "InputScript.h"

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
                               "11 background\n",
                               "in", &events, &error))
      << error;
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::Down);
  EXPECT_EQ(events[0].frame, 10);
  EXPECT_FLOAT_EQ(events[0].x, 1.5f);
  EXPECT_EQ(events[1].kind, InputEvent::Kind::Background);
  EXPECT_EQ(events[2].kind, InputEvent::Kind::Up);
  EXPECT_EQ(events[3].kind, InputEvent::Kind::Back);
  EXPECT_EQ(events[3].line, 5);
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
      {"99999999999 back", "in:1: frame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<InputEvent> events{InputEvent{}};
    std::string error;
    EXPECT_FALSE(parseInputScript(c.text, "in", &events, &error));
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    EXPECT_EQ(events.size(), 1u);  // untouched on failure
  }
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

  const std::vector<std::vector<const char*>> bad = {
      {"host", "--frames", "0"}, {"host", "--frames", "ten"}, {"host", "--window", "720"},
      {"host", "--window", "0x10"}, {"host", "--trace", "maybe"}, {"host", "--seed", "-1"},
      {"host", "--data"},         {"host", "--bogus"}};
  for (const auto& args : bad) {
    SCOPED_TRACE(args.back());
    HostOptions kept;
    kept.frames = 77;
    EXPECT_FALSE(parseHostOptions(static_cast<int>(args.size()), args.data(), &kept, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(kept.frames, 77);
  }
}

}  // namespace
}  // namespace host
