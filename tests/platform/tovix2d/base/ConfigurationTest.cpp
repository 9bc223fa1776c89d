/*
 * Writes property lists into a temporary data root and checks what the configuration singleton
 * makes of them. Good files come from the plist writer, bad ones are cut short or spelled out by
 * hand, and both go through the same load call. The singleton and the file utilities are shared
 * state, so the fixture resets the first around each test and points the second at its own folder.
 * A file has to be written and the path cache purged before it is loaded.
 */
#include "tovix2d/base/Configuration.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "romgen/ConfigPlistWriter.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using tovix2d::Configuration;
using tovix2d::Value;

// A data root of the test's own holding "configs/config.plist".
class ConfigurationTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/corvane-config-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
    std::filesystem::create_directories(m_root / "configs");
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root.string());
    Configuration::destroyInstance();
  }
  void TearDown() override {
    Configuration::destroyInstance();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
    // The overload with an error code does not throw on a file system error, so a failed cleanup
    // cannot fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
  }
  void write(const std::string& text) {
    std::ofstream(m_root / "configs" / "config.plist", std::ios::trunc) << text;
    // The file's presence or content has just changed, so anything remembered about the path from
    // an earlier lookup is dropped.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  static std::string sample() {
    romgen::ConfigPlistWriter w;
    w.set("frames_per_second", int64_t{30});
    w.set("display_stats", true);
    w.set("scale", 0.5);
    // Angle brackets are markup in XML, so this value comes back whole only if the writer escapes
    // them and the reader undoes it.
    w.set("suffix", std::string("<.alpha>"));
    return w.text();
  }
  std::filesystem::path m_root;
};

TEST_F(ConfigurationTest, WrittenFileGivesItsSettings) {
  write(sample());
  Configuration* c = Configuration::getInstance();
  std::string why;
  ASSERT_TRUE(c->loadConfigFile("configs/config.plist", &why)) << why;
  EXPECT_EQ(c->getValue("frames_per_second").asInt(), 30);
  EXPECT_TRUE(c->getValue("display_stats").asBool());
  EXPECT_FLOAT_EQ(c->getValue("scale").asFloat(), 0.5f);
  EXPECT_EQ(c->getValue("suffix").asString(), "<.alpha>");
  EXPECT_TRUE(c->getValue("metadata").isNull()) << "only the data dictionary holds settings";
  EXPECT_EQ(c->getValue("absent", Value(7)).asInt(), 7);
}

TEST_F(ConfigurationTest, FilesThatAreNoConfigurationAreRefusedAndChangeNothing) {
  const std::string good = sample();
  struct Case {
    std::string text;  // empty: no file
    std::string reason;
  };
  const Case cases[] = {
      {"", "not found"},
      {good.substr(0, good.size() / 2), "no readable property list"},
      {"<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>", "no dictionary at its root"},
      {"<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>x</key><integer>1</integer></dict></plist>",
       "no \"data\" dictionary"},
      {"<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>metadata</key><dict><key>format</key>"
       "<integer>2</integer></dict><key>data</key><dict><key>frames_per_second</key><integer>5</integer></dict>"
       "</dict></plist>",
       "format 2"},
  };
  Configuration* c = Configuration::getInstance();
  // Set by hand before the bad files are tried. The format 2 file carries 5 for the same key, so a
  // loader that stored values before checking the format would show 5 instead of 60.
  c->setValue("frames_per_second", Value(60));
  for (const Case& k : cases) {
    // Removes the previous case's file, so the case without text really finds none; the purge
    // below is needed for that case, which skips write and its own purge.
    std::filesystem::remove(m_root / "configs" / "config.plist");
    if (!k.text.empty()) write(k.text);
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    std::string why;
    EXPECT_FALSE(c->loadConfigFile("configs/config.plist", &why)) << k.reason;
    EXPECT_NE(why.find("\"configs/config.plist\""), std::string::npos) << why;
    EXPECT_NE(why.find(k.reason), std::string::npos) << why;
    EXPECT_EQ(c->getValue("frames_per_second").asInt(), 60) << k.reason;
  }
}

TEST_F(ConfigurationTest, ASecondFileReplacesEqualKeysAndKeepsTheRest) {
  write(sample());
  Configuration* c = Configuration::getInstance();
  ASSERT_TRUE(c->loadConfigFile("configs/config.plist"));
  romgen::ConfigPlistWriter w;
  w.set("frames_per_second", int64_t{60});
  write(w.text());
  ASSERT_TRUE(c->loadConfigFile("configs/config.plist"));
  EXPECT_EQ(c->getValue("frames_per_second").asInt(), 60);
  // The second file holds just the frame rate, so this setting can only have survived from the
  // first.
  EXPECT_TRUE(c->getValue("display_stats").asBool());
}

}  // namespace
