/*
 * Checks how the setting reader base treats bad text and unexpected JSON values. A counting
 * subclass shows whether a text got past the parser, and the static helpers are called on small
 * documents parsed in place. The common rule is that a missing or mistyped member yields a default
 * and not an error.
 */
#include "Mobile/Base/SettingAnalysis.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Vop::Mobile::Base::SettingAnalysis;

// Counts the documents it is handed.
class Counting : public SettingAnalysis {
public:
  using SettingAnalysis::analysisFromJson;
  // Counts the call, then hands on to the base so that the result is still the real one.
  bool analysisFromJson(const rapidjson::Document& document) override {
    ++calls;
    return SettingAnalysis::analysisFromJson(document);
  }
  int calls = 0;
};

rapidjson::Document parse(const char* text) {
  rapidjson::Document d;
  d.Parse(text);
  return d;
}

TEST(SettingAnalysisTest, OnlyWellFormedDocumentsReachTheReader) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"", false}, {"{\"a\": [1, 2", false}, {"{\"a\": 1,}", false}, {"// c\n{}", false},
      {"{}", true}, {"[1, 2]", true},        {"\"text\"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Counting reader;
    EXPECT_EQ(reader.analysisFromString(c.text), c.ok);
    // Checked before the second overload runs, since that call would raise the count again for
    // good input.
    EXPECT_EQ(reader.calls, c.ok ? 1 : 0);
    std::string s = c.text;
    EXPECT_EQ(reader.analysisFromString(s), c.ok);
  }
  Counting reader;
  EXPECT_FALSE(reader.analysisFromString(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(reader.folderName.empty());
}

TEST(SettingAnalysisTest, BoolStringsAreExactlyTheTextTrue) {
  const rapidjson::Document d = parse(
      R"({"a": "true", "b": "True", "c": "TRUE", "d": "1", "e": true, "f": "false", "g": "true ", "h": 1})");
  struct Case {
    const char* key;
    bool expected;
  } cases[] = {{"a", true},  {"b", false}, {"c", false}, {"d", false}, {"e", false},
               {"f", false}, {"g", false}, {"h", false}, {"missing", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(SettingAnalysis::isJsonBoolString(d, c.key), c.expected);
  }
  // An array root has no members to search, so the helper has to check for an object before
  // looking up the key.
  const rapidjson::Document notObject = parse("[\"true\"]");
  EXPECT_FALSE(SettingAnalysis::isJsonBoolString(notObject, "a"));
}

TEST(SettingAnalysisTest, ColourComponentsMissingReadZero) {
  const rapidjson::Document d = parse(R"({"C": {"R": 0.5, "A": 1}, "N": 3})");
  // The nines make a component that was left unwritten show up as a failure.
  Vop::Mobile::Base::SettingVector4 c{9, 9, 9, 9};
  EXPECT_TRUE(SettingAnalysis::analysisColor(c, d, "C"));
  EXPECT_FLOAT_EQ(c.x, 0.5f);
  EXPECT_EQ(c.y, 0.0f);
  EXPECT_EQ(c.z, 0.0f);
  EXPECT_FLOAT_EQ(c.w, 1.0f);
  // The members stand in reverse order here, so reading by position would swap the components.
  const rapidjson::Document full = parse(R"({"C": {"A": 0.4, "B": 0.3, "G": 0.2, "R": 0.1}})");
  EXPECT_TRUE(SettingAnalysis::analysisColor(c, full, "C"));
  EXPECT_FLOAT_EQ(c.x, 0.1f);
  EXPECT_FLOAT_EQ(c.y, 0.2f);
  EXPECT_FLOAT_EQ(c.z, 0.3f);
  EXPECT_FLOAT_EQ(c.w, 0.4f);
  // "N" is a number and not an object. Like the absent key, it still returns true and overwrites
  // the nines with zeros.
  for (const char* key : {"N", "missing"}) {
    c = {9, 9, 9, 9};
    EXPECT_TRUE(SettingAnalysis::analysisColor(c, d, key));
    EXPECT_EQ(c.x + c.y + c.z + c.w, 0.0f);
  }
}

// Numbers out of range or of the wrong type give defaults or held values, never a trap.
TEST(SettingAnalysisTest, MembersOfOtherTypesGiveTheDefault) {
  namespace Json = Vop::Mobile::Base::Json;
  const rapidjson::Document d =
      parse(R"({"i": 7, "f": 2.75, "big": 1e300, "neg": -1e300, "s": "x", "a": [1], "o": {}})");
  EXPECT_EQ(Json::integer(d, "i"), 7);
  // The fraction is cut off, not rounded: 2.75 gives 2.
  EXPECT_EQ(Json::integer(d, "f"), 2);
  // 1e300 does not fit an int, and converting it unchecked would be undefined, so it is held at
  // the largest int.
  EXPECT_EQ(Json::integer(d, "big"), 2147483647);
  EXPECT_EQ(Json::integer(d, "neg"), -2147483647 - 1);
  EXPECT_EQ(Json::integer(d, "s", 5), 5);
  EXPECT_FLOAT_EQ(Json::number(d, "f"), 2.75f);
  EXPECT_GT(Json::number(d, "big"), 3e38f);
  EXPECT_EQ(Json::number(d, "o", 1.5f), 1.5f);
  EXPECT_EQ(Json::string(d, "i", "none"), "none");
  EXPECT_EQ(Json::count(d, "a"), 1);
  EXPECT_EQ(Json::count(d, "o"), 0);
  // The value asked here is the array itself, which has no members, so the count is 0 and not its
  // length of 1.
  EXPECT_EQ(Json::count(d["a"], "a"), 0);
}

}  // namespace
