/*
 * Feeds scripted readings to Hid::Device and checks the states it derives from them: button edges
 * and repeat pulses, scaled analog values, axes with a dead zone, and touches followed by their
 * id. A test adds mechanisms, sets raw readings, calls update with the elapsed time and then reads
 * a state by index. Indexes count separately for each kind of mechanism. State carries over from
 * one update to the next, so the number and order of the updates decide the expected values.
 */
#include "Math/HidDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

// A back-end whose readings the test sets before each update.
class ScriptedDevice : public Hid::Device {
public:
  // The overrides read these maps with operator[], so an index the test never set reads as
  // released, zero or without touches.
  std::map<int, bool> buttons;
  std::map<int, float> analog;
  std::map<int, std::array<float, 2>> two;
  std::map<int, std::array<float, 3>> three;
  std::map<int, Hid::MechanismStatus::Touches> touchLists;

protected:
  bool digitalButtonMechanismStatus(int i) override { return buttons[i]; }
  float analogButtonMechanismStatus(int i) override { return analog[i]; }
  std::array<float, 2> twoAxisMechanismStatus(int i) override { return two[i]; }
  std::array<float, 3> threeAxisMechanismStatus(int i) override { return three[i]; }
  void touchMechanismStatus(Hid::MechanismStatus::Touches& raw, int group) override { raw = touchLists[group]; }
};

TEST(HidDevice, ButtonRepeatsAtTheDelayThenEveryInterval) {
  struct Case {
    float delay, interval;
    std::vector<int> repeatUpdates;  // updates (1 = the press) with a repeat pulse, of the first 10
  };
  // The press pulses at hold time 0, in update 1. With delay 3 the hold time reaches 3 in update
  // 4, and interval 2 then gives 6, 8 and 10.
  const Case cases[] = {
      {3, 2, {1, 4, 6, 8, 10}},
      {3, 1, {1, 4, 5, 6, 7, 8, 9, 10}},
      {3, 0, {1, 4, 5, 6, 7, 8, 9, 10}},  // no interval: every update from the delay on
      {4, 3, {1, 5, 8}},
  };
  for (const Case& c : cases) {
    ScriptedDevice d;
    d.addMechanism(Hid::Config::DigitalButton{c.delay, c.interval});
    d.buttons[0] = true;
    std::vector<int> got;
    for (int u = 1; u <= 10; ++u) {
      d.update(1.0f);
      if (d.digitalButton(0).repeat) got.push_back(u);
    }
    EXPECT_EQ(got, c.repeatUpdates) << c.delay << "/" << c.interval;
  }
}

TEST(HidDevice, ButtonEdgesAndHoldTime) {
  ScriptedDevice d;
  EXPECT_EQ(d.addMechanism(Hid::Config::DigitalButton{10, 5}), 0);
  d.update(1.0f);
  EXPECT_FALSE(d.digitalButton(0).pressed);
  EXPECT_EQ(d.digitalButton(0).time, 1.0f);  // time runs while released too
  d.buttons[0] = true;
  d.update(1.0f);
  EXPECT_TRUE(d.digitalButton(0).triggered);
  EXPECT_TRUE(d.digitalButton(0).repeat);
  // A change of state restarts the time at 0 and the step of that update is not added, so the next
  // update of 0.5 gives 0.5.
  EXPECT_EQ(d.digitalButton(0).time, 0.0f);
  d.update(0.5f);
  EXPECT_FALSE(d.digitalButton(0).triggered);
  EXPECT_EQ(d.digitalButton(0).time, 0.5f);
  d.buttons[0] = false;
  d.update(1.0f);
  EXPECT_TRUE(d.digitalButton(0).released);
  EXPECT_FALSE(d.digitalButton(0).repeat);
  EXPECT_FALSE(d.digitalButton(0).pressed);
}

TEST(HidDevice, AnalogButtonNormalisesBeforeTheThreshold) {
  struct Case {
    float raw, value;
    bool pressed;
  };
  // The raw value is scaled from the range 0.2 to 1.0 onto 0 to 1 and clamped, and only then
  // compared with the threshold of 0.5. Raw 0.6 gives 0.4 / 0.8 = 0.5 and presses; raw 0.5 gives
  // 0.375 and does not, though it equals the threshold before scaling.
  const Case cases[] = {{-5, 0, false}, {0.2f, 0.0f, false}, {0.6f, 0.5f, true}, {0.5f, 0.375f, false}, {9, 1, true}};
  for (const Case& c : cases) {
    // A new device for each case keeps the button state of one from reaching the next.
    ScriptedDevice d;
    d.addMechanism(Hid::Config::AnalogButton{2, 1, 0.5f, 0.2f, 1.0f});
    d.analog[0] = c.raw;
    d.update(1.0f);
    EXPECT_NEAR(d.analogButton(0).value, c.value, 1e-6f) << c.raw;
    EXPECT_EQ(d.analogButton(0).button.pressed, c.pressed) << c.raw;
  }
  // A value exactly at the threshold presses the button.
  ScriptedDevice d;
  d.addMechanism(Hid::Config::AnalogButton{2, 1, 0.5f, 0.0f, 1.0f});
  d.analog[0] = 0.5f;
  d.update(1.0f);
  EXPECT_EQ(d.analogButton(0).value, 0.5f);
  EXPECT_TRUE(d.analogButton(0).button.pressed);
}

TEST(HidDevice, AxesHaveADeadZoneAndSaturate) {
  ScriptedDevice d;
  d.addMechanism(Hid::Config::TwoAxis{0.2f, 0.8f});
  d.addMechanism(Hid::Config::ThreeAxis{0.0f, 1.0f});
  d.two[0] = {0.5f, 0.0f};
  d.three[0] = {0.0f, 0.0f, 3.0f};
  d.update(1.0f);
  d.update(1.0f);
  // Length 0.5 between the bounds 0.2 and 0.8 becomes 0.3 / 0.6 = 0.5.
  EXPECT_NEAR(d.twoAxis(0).x, 0.5f, 1e-6f);
  // Both updates count, the first one too, unlike a button's time, which is 0 in the update of the
  // press.
  EXPECT_EQ(d.twoAxis(0).time, 2.0f);
  EXPECT_NEAR(d.threeAxis(0).z, 1.0f, 1e-6f);

  // Length 5 saturates to 1 while the direction is kept, so x becomes 3 / 5 = 0.6.
  d.two[0] = {3.0f, 4.0f};
  d.update(1.0f);
  EXPECT_NEAR(std::hypot(d.twoAxis(0).x, d.twoAxis(0).y), 1.0f, 1e-6f);
  EXPECT_NEAR(d.twoAxis(0).x, 0.6f, 1e-6f);

  // The length is about 0.14, inside the dead zone of 0.2, which zeroes both axes and restarts the
  // time.
  d.two[0] = {0.1f, 0.1f};
  d.three[0] = {0.0f, 0.0f, 0.0f};
  d.update(1.0f);
  EXPECT_EQ(d.twoAxis(0).x, 0.0f);
  EXPECT_EQ(d.twoAxis(0).y, 0.0f);
  EXPECT_EQ(d.twoAxis(0).time, 0.0f);
  EXPECT_EQ(d.threeAxis(0).z, 0.0f);
  EXPECT_EQ(d.threeAxis(0).time, 0.0f);
}

TEST(HidDevice, TouchMovesPastTheThresholdOnly) {
  ScriptedDevice d;
  d.addMechanism(Hid::Config::Touch{2, 5.0f, 10, 10});
  d.touchLists[0] = {{7, 100, 100, false}};
  d.update(1.0f);
  const Hid::Touch* t = d.touch(0, 7);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->began);
  EXPECT_TRUE(t->repeat);

  // The step of 3 and 4 is a distance of 5, and only more than 5 counts as a move. The touch
  // therefore keeps its old position, and the next reading is measured from there.
  d.touchLists[0] = {{7, 103, 104, false}};  // exactly the threshold
  d.update(1.0f);
  t = d.touch(0, 7);
  EXPECT_FALSE(t->began);
  EXPECT_FALSE(t->moved);
  EXPECT_EQ(t->dx, 0.0f);
  EXPECT_EQ(t->x, 100.0f);

  d.touchLists[0] = {{7, 106, 100, false}};
  d.update(1.0f);
  t = d.touch(0, 7);
  EXPECT_TRUE(t->moved);
  // Measured from the kept 100, not from the ignored reading at 103, so small drifts add up until
  // they pass the threshold.
  EXPECT_EQ(t->dx, 6.0f);
  EXPECT_EQ(t->x, 106.0f);
  EXPECT_EQ(t->startX, 100.0f);
  EXPECT_EQ(t->time, 2.0f);
}

TEST(HidDevice, HeldTouchRepeatsAtTheDelayThenEveryInterval) {
  ScriptedDevice d;
  // Same timing as for a button: a pulse when the touch begins, then at times 3, 5, 7 and 9, which
  // are updates 4, 6, 8 and 10.
  d.addMechanism(Hid::Config::Touch{1, 1.0f, 3, 2});
  d.touchLists[0] = {{1, 50, 50, false}};
  std::vector<int> got;
  for (int u = 1; u <= 10; ++u) {
    d.update(1.0f);
    if (d.touch(0, 1)->repeat) got.push_back(u);
  }
  EXPECT_EQ(got, (std::vector<int>{1, 4, 6, 8, 10}));
}

TEST(HidDevice, LostTouchIsReportedOnceThenRemoved) {
  ScriptedDevice d;
  d.addMechanism(Hid::Config::Touch{2, 1.0f, 10, 10});
  d.touchLists[0] = {{1, 0, 0, false}, {2, 5, 5, true}};  // 2 arrives already ending
  d.update(1.0f);
  EXPECT_NE(d.touch(0, 1), nullptr);
  // A touch first seen when it is already ending is never added, and an unknown id in an existing
  // group gives null.
  EXPECT_EQ(d.touch(0, 2), nullptr);

  // Touch 1 vanishes without an ending reading. It stays for one more update, marked both ended
  // and lost, so that a caller can still react to it.
  d.touchLists[0] = {};
  d.update(1.0f);
  const Hid::Touch* t = d.touch(0, 1);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->ended);
  EXPECT_TRUE(t->lost);
  EXPECT_FALSE(t->repeat);  // it had the pulse of its beginning
  d.update(1.0f);
  EXPECT_EQ(d.touch(0, 1), nullptr);
}

TEST(HidDevice, EndingTouchIsKeptForOneUpdate) {
  ScriptedDevice d;
  d.addMechanism(Hid::Config::Touch{1, 1.0f, 10, 10});
  d.touchLists[0] = {{4, 0, 0, false}};
  d.update(1.0f);
  // Here the device reports the end itself, so the touch is ended but not lost; it too is gone
  // after the next update.
  d.touchLists[0] = {{4, 0, 0, true}};
  d.update(1.0f);
  ASSERT_NE(d.touch(0, 4), nullptr);
  EXPECT_TRUE(d.touch(0, 4)->ended);
  EXPECT_FALSE(d.touch(0, 4)->lost);
  d.touchLists[0] = {};
  d.update(1.0f);
  EXPECT_EQ(d.touch(0, 4), nullptr);
}

TEST(HidDevice, BaseDeviceReportsNothingAndIndexesAreChecked) {
  // The base class can be used by itself: its own readings are released buttons and empty touch
  // lists.
  Hid::Device d;
  d.addMechanism(Hid::Config::DigitalButton{});
  d.addMechanism(Hid::Config::Touch{-3, 0, 0, 0});  // a negative maximum reserves nothing
  d.update(1.0f);
  EXPECT_FALSE(d.digitalButton(0).pressed);
  EXPECT_TRUE(d.touches(0).touches.empty());
  EXPECT_THROW(d.digitalButton(1), std::out_of_range);
  // A negative index is rejected like one past the end.
  EXPECT_THROW(d.digitalButton(-1), std::out_of_range);
  EXPECT_THROW(d.analogButton(0), std::out_of_range);
  EXPECT_THROW(d.setConfig(2, Hid::Config::TwoAxis{}), std::out_of_range);
  // A group that was never added throws, in contrast to an unknown id, which returns null.
  EXPECT_THROW(d.touch(1, 0), std::out_of_range);
  d.setConfig(0, Hid::Config::DigitalButton{5, 5});
  EXPECT_EQ(d.digitalButton(0).config.repeatDelay, 5.0f);
  // An analog button's new repeat timing reaches its button state too.
  d.addMechanism(Hid::Config::AnalogButton{2, 1, 0.5f, 0.0f, 1.0f});
  d.setConfig(0, Hid::Config::AnalogButton{7, 3, 0.5f, 0.0f, 1.0f});
  EXPECT_EQ(d.analogButton(0).button.config.repeatDelay, 7.0f);
  EXPECT_EQ(d.analogButton(0).button.config.repeatInterval, 3.0f);
}

}  // namespace
