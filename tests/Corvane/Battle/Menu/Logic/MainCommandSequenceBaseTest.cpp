/*
 * Checks the order in which the shared step runner calls its hooks, moves the back button and
 * hands on its result. A small subclass writes each hook call to a log as text, and tests compare
 * that log after starting, changing step, pressing back or finishing. Results go to the fixture's
 * list through the callback given at setup, which must come before the first start.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Corvane/Battle/Menu/Logic/MainCommandSequenceBase.h"
#include "Corvane/Menu/MenuWidgetFixture.h"

namespace {

using Corvane::Battle::Menu::Logic::MainCommandSequenceBase;
using Corvane::Battle::Menu::Logic::Objects;

constexpr uint32_t kCancelSound = 16777934;

// The log shows steps by their number, so Pick reads as 0 and Target as 1.
enum class Step { Pick, Target, Confirm };

struct Result {
  int chosen = -1;
};

// A runner that records its hooks.
class RecordingSequence final : public MainCommandSequenceBase<Step, Result> {
public:
  // What onStart hands back as the opening step; a test empties it to start a run without one.
  std::optional<Step> first = Step::Pick;
  std::vector<std::string> log;

  using MainCommandSequenceBase::changeSequence;

protected:
  void onSetup(tovix2d::Node*) override { log.push_back("setup"); }
  std::optional<Step> onStart() override {
    log.push_back("start");
    return first;
  }
  void onFinish(bool decided) override { log.push_back(decided ? "finish decided" : "finish"); }
  void onBegin(Step s) override { log.push_back("begin " + std::to_string(static_cast<int>(s))); }
  void onEnd(Step s) override { log.push_back("end " + std::to_string(static_cast<int>(s))); }
};

// The runner is a plain member, so each test gets a new one whose log begins with "setup".
class MainCommandSequenceBaseTest : public MenuWidgetTest {
protected:
  void SetUp() override {
    MenuWidgetTest::SetUp();
    objects.backButton = Corvane::Menu::Button::Back::create();
    scene->addChild(objects.backButton.get());
    seq.setup(scene, [this](bool decided, const Result& r) { results.emplace_back(decided, r.chosen); }, objects);
  }
  void TearDown() override {
    objects.backButton->removeFromParent();
    objects = Objects{};
    MenuWidgetTest::TearDown();
  }
  Corvane::Menu::Button::Back& back() { return *objects.backButton; }

  Objects objects;
  RecordingSequence seq;
  std::vector<std::pair<bool, int>> results;
};

TEST_F(MainCommandSequenceBaseTest, ARunStartedWhileAStepIsCurrentEndsItFirst) {
  seq.start();
  seq.changeSequence(Step::Target);
  seq.start();
  // The second start asks onStart for its first step while Target is still current; only then does
  // Target end and Pick begin, hence "start" before "end 1".
  EXPECT_EQ(seq.log, (std::vector<std::string>{"setup", "start", "begin 0", "end 0", "begin 1", "start", "end 1",
                                               "begin 0"}));
  EXPECT_TRUE(back().isVisible());
}

TEST_F(MainCommandSequenceBaseTest, AStartWithoutAFirstStepLeavesNoCurrentStep) {
  seq.first.reset();
  seq.start();
  EXPECT_FALSE(seq.currentSequence().has_value());
  EXPECT_EQ(seq.log.back(), "start");
}

TEST_F(MainCommandSequenceBaseTest, TheBackButtonToTheCurrentStepEndsAndBeginsItAgain) {
  seq.start();
  seq.setBackButtonSequence(Step::Pick);
  const size_t sounds = soundkit::startedIds().size();
  back().callCancel();
  // Going back to the step already current is not skipped: it ends and begins like any other
  // change, which lets a step rebuild itself.
  EXPECT_EQ(seq.log, (std::vector<std::string>{"setup", "start", "begin 0", "end 0", "begin 0"}));
  EXPECT_EQ(seq.currentSequence(), Step::Pick);
  ASSERT_EQ(soundkit::startedIds().size(), sounds + 1);
  EXPECT_EQ(soundkit::startedIds().back(), kCancelSound);
  EXPECT_TRUE(results.empty());
}

TEST_F(MainCommandSequenceBaseTest, FinishingByTheBackButtonHandsItsDecisionAndTheResultAsItStands) {
  // Each pass stores a different value, 2 for false and 3 for true, so a result left over from the
  // first pass would show in the second.
  for (bool decided : {false, true}) {
    results.clear();
    seq.start();
    seq.result().chosen = decided ? 3 : 2;
    seq.setBackButtonCallbackFinish(decided);
    // Starting a run may play sounds of its own, so only the increase across the press is
    // compared.
    const size_t sounds = soundkit::startedIds().size();
    back().callCancel();
    EXPECT_EQ(soundkit::startedIds().size(), sounds + 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::make_pair(decided, decided ? 3 : 2));
    EXPECT_FALSE(seq.currentSequence().has_value());
    EXPECT_EQ(seq.log.back(), decided ? "finish decided" : "finish");
    // The step ends before the finish hook runs, so onFinish no longer has a step to close.
    EXPECT_EQ(seq.log[seq.log.size() - 2], "end 0");
    EXPECT_FALSE(back().isVisible());
    // The result is kept until the runner resets it.
    EXPECT_EQ(seq.result().chosen, decided ? 3 : 2);
  }
}

// The runner tidies up (onFinish) before the root reads the result, and the back button is
// off by then.
TEST_F(MainCommandSequenceBaseTest, FinishingTidiesUpBeforeTheResultIsHandedOn) {
  // A second runner is used because its callback has to write into the runner's own log; that
  // places the handover among the hook calls, which the fixture's callback does not do.
  RecordingSequence other;
  other.setup(
      scene,
      [this, &other](bool decided, const Result&) {
        other.log.push_back(decided ? "result decided" : "result");
        other.log.push_back(back().isVisible() ? "back shown" : "back hidden");
      },
      objects);
  other.start();
  other.finish(true);
  EXPECT_EQ(other.log, (std::vector<std::string>{"setup", "start", "begin 0", "end 0", "finish decided",
                                                 "result decided", "back hidden"}));
}

}  // namespace
