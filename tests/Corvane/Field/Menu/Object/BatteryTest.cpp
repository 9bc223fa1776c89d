/*
 * Checks the battery gauge's level, colours, segments, charge icon and visibility. Most tests feed
 * a Battery from a Device, whose fields they change between calls to update. The constructor reads
 * the source at once, and update reads it again when half a second has gathered. The last test
 * uses the default source, which asks the Java activity.
 */
#include "Corvane/Field/Menu/Object/Battery.h"

#include <gtest/gtest.h>

#include <string>

#include "android/JniGlue.h"
#include "platform/android/JavaVmFixture.h"

namespace {

using Corvane::Field::Menu::Object::Battery;

struct Device {
  int level = 100;
  bool charging = false;
  // Both functions hold a pointer to this Device, so later changes to its fields are seen at the
  // next read. The Device must outlive the Battery, hence it is declared first in the tests.
  Battery::Source source() {
    return {[this] { return level; }, [this] { return charging; }};
  }
};

TEST(BatteryTest, LowIsTwentyOrLess) {
  struct Case {
    int level;
    bool low;
  };
  for (const Case c : {Case{20, true}, Case{21, false}, Case{0, true}, Case{100, false}}) {
    Device dev;
    dev.level = c.level;
    Battery battery(dev.source());
    EXPECT_EQ(battery.isLow(), c.low) << c.level;
    EXPECT_EQ(battery.gaugeColour(), c.low ? Battery::kRed : Battery::kGaugeNormal);
    EXPECT_EQ(battery.labelColour(), c.low ? Battery::kRed : Battery::kLabelNormal);
    EXPECT_EQ(battery.segmentColour(), c.low ? Battery::kRed : Battery::kSegmentNormal);
    EXPECT_EQ(std::string(battery.getLabel()), std::to_string(c.level) + "%");
  }
}

TEST(BatteryTest, SegmentsFollowFivePercentSteps) {
  struct Case {
    int level;
    int shown;
  };
  // The count is level / 5 + 1, at most 20: 94 gives 18 + 1 = 19, while 100 would give 21 and is
  // held at 20. An empty battery still shows one segment.
  for (const Case c : {Case{0, 1}, Case{4, 1}, Case{5, 2}, Case{50, 11}, Case{94, 19}, Case{95, 20}, Case{100, 20}}) {
    Device dev;
    dev.level = c.level;
    Battery battery(dev.source());
    int shown = 0;
    for (int n = 1; n <= Battery::kSegments; ++n) shown += battery.isSegmentShown(n) ? 1 : 0;
    EXPECT_EQ(shown, c.shown) << c.level;
    EXPECT_FALSE(battery.isSegmentShown(0));
    EXPECT_FALSE(battery.isSegmentShown(21));
    // The scale follows the exact level and not the five percent steps: 94 gives 0.94.
    EXPECT_FLOAT_EQ(battery.getGaugeScale(), static_cast<float>(c.level) / 100.0f);
  }
}

TEST(BatteryTest, RecoloursOnlyAcrossTheThreshold) {
  struct Case {
    int from, to;
    bool recolour;
  };
  for (const Case c : {Case{21, 20, true}, Case{20, 21, true}, Case{30, 25, false}, Case{10, 5, false}}) {
    Device dev;
    dev.level = c.from;
    Battery battery(dev.source());
    // Colouring done during construction must not count, so the test compares against the number
    // at this point.
    const int before = battery.getRecolourCount();
    dev.level = c.to;
    battery.update(0.5f, false);
    EXPECT_EQ(battery.getLevel(), c.to);
    EXPECT_EQ(battery.getRecolourCount() - before, c.recolour ? 1 : 0) << c.from << "->" << c.to;
    EXPECT_EQ(battery.isLow(), c.to <= 20);
  }
}

TEST(BatteryTest, AsksTwiceASecondAndHidesByTheSetting) {
  Device dev;
  Battery battery(dev.source());
  dev.level = 50;
  dev.charging = true;
  // 0.3 seconds are too few for a new read, so the values from construction remain; the next 0.3
  // make 0.6 and bring the new ones.
  battery.update(0.3f, false);
  EXPECT_EQ(battery.getLevel(), 100);
  EXPECT_FALSE(battery.isChargeIconShown());
  battery.update(0.3f, true);
  EXPECT_EQ(battery.getLevel(), 50);
  EXPECT_TRUE(battery.isChargeIconShown());
  EXPECT_FALSE(battery.isVisible());
  // The setting applies on each update, even with no time passed and no new read.
  battery.update(0.0f, false);
  EXPECT_TRUE(battery.isVisible());
}

TEST(BatteryTest, ReadsTheJavaActivity) {
  JavaVmFixture::vm();
  const char* activity = "org/tovix2dx/cpp/AppActivity";
  // The activity keeps its battery values between calls, so they are reset before the test and
  // again after it.
  tovix2d::JniGlue::callStaticVoidMethod(activity, "reset");
  tovix2d::JniGlue::callStaticVoidMethod(activity, "setBattery", 17, true);
  EXPECT_EQ(Battery::batteryLevel(), 17);
  EXPECT_TRUE(Battery::isBatteryCharging());
  Battery battery;
  EXPECT_EQ(battery.getLevel(), 17);
  EXPECT_TRUE(battery.isLow());
  tovix2d::JniGlue::callStaticVoidMethod(activity, "reset");
}

}  // namespace
