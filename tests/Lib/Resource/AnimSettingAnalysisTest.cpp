/*
 * Feeds JSON text to the animation curve readers and checks the records they produce. Key frames
 * are tested through the static setFrames on a bare curve, then material and visibility curves
 * through whole documents. A reader owns its curves in animSettings, so the tests reach each one
 * through its base pointer and a dynamic_cast to the concrete type. Most times are compared
 * exactly with frame times 0.033333335f, which pins the single-precision arithmetic as well as the
 * result.
 */
#include "Resource/AnimSettingAnalysis.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Resource;

// Wraps the array text in an object under "Frames", because setFrames looks that member up itself.
// The check inside means setFrames must report success for every input used here, including an
// empty array and a plain number. The keys are returned by value, so they outlive the document and
// the curve.
std::vector<AnimKeyFrame> keysOf(const char* frames) {
  rapidjson::Document d;
  d.Parse((std::string("{\"Frames\": ") + frames + "}").c_str());
  AnimSettingBase curve;
  EXPECT_TRUE(AnimSettingAnalysisBase::setFrames(curve, d));
  return curve.keys;
}

TEST(AnimSettingAnalysisTest, KeysAreSortedAndTimedInSeconds) {
  // The frames arrive as 30, 0, 15 and must come out as 0, 15, 30, with each value still attached
  // to its own frame.
  const auto keys = keysOf(R"([{"Frame": 30, "Value": 3, "Type": "Step"}, {"Frame": 0, "Value": 1, "Type": "Step"},
                               {"Frame": 15, "Value": 2, "Type": "Step"}])");
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].time, 0.0f);
  // An exact comparison: dividing by 30 instead of multiplying by this constant could differ in
  // the last bit and fail here.
  EXPECT_EQ(keys[1].time, 15.0f * 0.033333335f);
  EXPECT_EQ(keys[2].time, 30.0f * 0.033333335f);
  EXPECT_FLOAT_EQ(keys[2].time, 1.0f);
  EXPECT_EQ(keys[0].value, 1.0f);
  EXPECT_EQ(keys[2].value, 3.0f);
  EXPECT_TRUE(keysOf("[]").empty());
  // A "Frames" value that is no array counts as no keys, not as a failure.
  EXPECT_TRUE(keysOf("7").empty());
}

TEST(AnimSettingAnalysisTest, TypesAndSlopesCarryOverFromEarlierKeys) {
  const auto keys = keysOf(R"([
    {"Frame": 0, "Type": "Hermite", "InSlope": 1, "OutSlope": 2},
    {"Frame": 1, "Type": "Linear", "InSlope": 9, "OutSlope": 9},
    {"Frame": 2, "Type": "Hermite", "InSlope": 5, "OutSlope": 6},
    {"Frame": 3, "Type": "Cubic"},
    {"Frame": 4, "Type": "Linear"},
    {"Frame": 5, "Type": "linear"},
    {"Frame": 6, "Type": "Step"}])");
  ASSERT_EQ(keys.size(), 7u);
  // An unknown type keeps the interpolation of the key before it: "Cubic" after Hermite stays 2,
  // "linear" after Linear stays 1. Slopes are taken from Hermite keys only, so the 9s on the
  // Linear key are ignored and 1 and 2 carry on until frame 2 sets 5 and 6.
  struct Expect {
    int interpolation;
    float in, out;
  } expected[] = {{2, 1, 2}, {1, 1, 2}, {2, 5, 6}, {2, 5, 6}, {1, 5, 6}, {1, 5, 6}, {0, 5, 6}};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(keys[i].interpolation, expected[i].interpolation);
    EXPECT_EQ(keys[i].inSlope, expected[i].in);
    EXPECT_EQ(keys[i].outSlope, expected[i].out);
  }
  // A first key of unknown type has nothing to inherit and falls back to 0, the value "Step"
  // gives.
  EXPECT_EQ(keysOf(R"([{"Frame": 0, "Type": "Other"}])")[0].interpolation, 0);
}

TEST(AnimSettingAnalysisTest, MaterialCurveTypesMapToRecords) {
  MaterialAnimSettingAnalysis reader;
  ASSERT_TRUE(reader.analysisFromString(R"({"MaterialAnimations": [
    {"Type": "UVScroll", "FloatCurve": "Y", "Pram": 1, "Name": "scroll", "StartFrame": 0, "EndFrame": 60},
    {"Type": "UVScroll", "FloatCurve": "Z", "Name": "s2"},
    {"Type": "UVRotate", "FloatCurve": "X", "Pram": 2, "Name": "rot"},
    {"Type": "UVMatrix", "SRT": "Rotate", "Name": "m"},
    {"Type": "UVMatrix", "SRT": "X", "Name": "m2"},
    {"Type": "UVMatrix", "SRT": "Y", "Name": "m3"},
    {"Type": "UVMatrix", "SRT": "Scale", "Name": "m4"},
    {"Type": "MaterialColor", "FloatCurve": "G", "Pram": "Constant1", "Name": "c",
     "Frames": [{"Frame": 3, "Value": 0.5, "Type": "Linear"}]},
    {"Type": "MaterialColor", "FloatCurve": "RG", "Pram": "Specular", "Name": "c2"}]})"));
  ASSERT_EQ(reader.animSettings.size(), 9u);
  // How subType is chosen depends on the type. UVScroll takes it from the curve letter, so Y gives
  // 1 and Z gives 2, while UVRotate gives 2 even with "X". For UVMatrix both "Rotate" and "Scale"
  // give 2. In a colour curve G is 1, and "RG", which is no single channel, gives 3. "Pram" is a
  // number in the UV curves but a word in the colour curves, and reads 0 when absent.
  struct Expect {
    int kind, subType, param;
    const char* name;
  } expected[] = {{1, 1, 1, "scroll"}, {1, 2, 0, "s2"}, {1, 2, 2, "rot"}, {1, 2, 0, "m"},
                  {1, 0, 0, "m2"},     {1, 1, 0, "m3"}, {1, 2, 0, "m4"}, {2, 1, 2, "c"}, {2, 3, 0, "c2"}};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const auto* curve = dynamic_cast<const MaterialAnimSettingBase*>(reader.animSettings[i].get());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->materialAnimKind, expected[i].kind);
    EXPECT_EQ(curve->getSubType(), expected[i].subType);
    EXPECT_EQ(curve->getParam(), expected[i].param);
    EXPECT_EQ(curve->name, expected[i].name);
    EXPECT_EQ(curve->classType, 0);
    // Kind 2 and the colour class must go together, so that code may choose its cast by the kind.
    EXPECT_EQ(dynamic_cast<const MaterialColorAnimSetting*>(curve) != nullptr, expected[i].kind == 2);
  }
  EXPECT_EQ(reader.animSettings[0]->startTime, 0.0f);
  EXPECT_EQ(reader.animSettings[0]->endTime, 60.0f * 0.033333335f);
  ASSERT_EQ(reader.animSettings[7]->keys.size(), 1u);
  EXPECT_EQ(reader.animSettings[7]->keys[0].value, 0.5f);
}

TEST(AnimSettingAnalysisTest, UnknownMaterialTypeFailsKeepingEarlierCurves) {
  MaterialAnimSettingAnalysis reader;
  // The unknown type ends the reading with false but leaves "a" in the list, so a caller can't
  // take false to mean an empty list.
  EXPECT_FALSE(reader.analysisFromString(
      R"({"MaterialAnimations": [{"Type": "UVScroll", "Name": "a"}, {"Type": "UVShear", "Name": "b"}]})"));
  ASSERT_EQ(reader.animSettings.size(), 1u);
  EXPECT_EQ(reader.animSettings[0]->name, "a");
  // A missing list, an empty one and one that is no array all fail. Each text gets a new reader,
  // so no result leaks into the next.
  for (const char* text : {"{}", R"({"MaterialAnimations": []})", R"({"MaterialAnimations": {}})"}) {
    SCOPED_TRACE(text);
    MaterialAnimSettingAnalysis empty;
    EXPECT_FALSE(empty.analysisFromString(text));
  }
}

TEST(AnimSettingAnalysisTest, VisibilityCurves) {
  VisibilityAnimSettingAnalysis reader;
  ASSERT_TRUE(reader.analysisFromString(R"({"VisibilityAnimations": [
    {"Name": "wing", "StartFrame": 10, "EndFrame": 20,
     "Frames": [{"Frame": 20, "Value": 0, "Type": "Step"}, {"Frame": 10, "Value": 1, "Type": "Step"}]}]})"));
  ASSERT_EQ(reader.animSettings.size(), 1u);
  const auto* curve = dynamic_cast<const VisibilityAnimSetting*>(reader.animSettings[0].get());
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->name, "wing");
  EXPECT_EQ(curve->startTime, 10.0f * 0.033333335f);
  ASSERT_EQ(curve->keys.size(), 2u);
  // Frame 10 is listed second but sorts first, so its value 1 leads.
  EXPECT_EQ(curve->keys[0].value, 1.0f);
  VisibilityAnimSettingAnalysis empty;
  EXPECT_FALSE(empty.analysisFromString(R"({"VisibilityAnimations": []})"));
  reader.clearAnimSetting();
  EXPECT_TRUE(reader.animSettings.empty());
}

}  // namespace
