// The banned-word list that the data builder makes from data/sample/ngword/words.txt: it
// reads back through the filter with the star forms its source gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestPaths.h"
#include "Corvane/System/NGWord.h"
#include "tovix2d/platform/FileUtils.h"
#include "TempFolder.h"

namespace {

// Runs the real romgen tool on the sample data, then loads its output through the filter, so a
// disagreement between writer and reader shows up here.
TEST(SampleWordListTest, BuiltListBansTheSampleWords) {
  const char* source = testpaths::sourceDir();
  const char* binary = testpaths::binaryDir();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(binary, nullptr);
  const std::filesystem::path out = corvane_test::makeTempFolder("ngword-sample");
  const std::string command = std::string(binary) + "/tools/romgen/romgen --only ngword --source " + source +
                              "/data/sample --out " + out.string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The root folder must be switched before create(), which reads the list from there.
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());

  auto filter = Corvane::NGWord::create();
  struct Case {
    const char* text;
    bool banned;
  } cases[] = {
      {"バカ", true},       {"baka", true},  {"ばかもの", false}, {"xbadwordx", true}, {"noobie", true},
      {"super loser", true}, {"losers", false}, {"ぴよまる", false},  {"", false},
  };
  // "losers" passes while "super loser" is banned, so that word carries no trailing star. The
  // empty text passing also shows that a list was loaded.
  for (const Case& c : cases) EXPECT_EQ(filter->isNG(c.text), c.banned) << c.text;

  // FileUtils is shared by the whole process, so its root is set back before the temporary folder
  // is deleted.
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::filesystem::remove_all(out);
}

}  // namespace
