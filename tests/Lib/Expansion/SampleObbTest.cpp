/*
 * Builds the sample expansion file and checks that obb::ObbFile finds its entries by their path
 * below obb_main/.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Expansion/ObbFile.h"
#include "SampleData.h"

namespace {

// The data builder packs data/sample/xbb/obb_main/ into the expansion file main.obb.
TEST(SampleObbTest, TheBuiltExpansionFileHoldsTheFolderByFullPath) {
  std::filesystem::path out;
  // A fatal failure inside a helper only leaves the helper; the macro also ends this test, before
  // out is used.
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-sample-obb-", {"xbb"}, &out));
  obb::ObbFile obb;
  ASSERT_TRUE(obb.setting((out / "main.obb").string()));
  for (const char* name : {"3D/chara/m_box/m_box.json", "3D/chara/m_box/m_box_glow.json",
                           "3D/chara/m_obb/m_obb.json", "readme.txt"}) {
    SCOPED_TRACE(name);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(obb.readFile(name, bytes));
    // Compares sizes with the source files, not contents.
    EXPECT_EQ(bytes.size(), std::filesystem::file_size(std::filesystem::path(std::getenv("CORVANE_SOURCE_DIR")) /
                                                       "data/sample/xbb/obb_main" / name));
  }
  EXPECT_FALSE(obb.isFileExist("xbb.txt"));
  std::filesystem::remove_all(out);
}

}  // namespace
