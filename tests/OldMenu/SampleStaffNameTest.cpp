// The staff roll on the sample game's data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../SampleData.h"
#include "OldMenu/MenuStaffrollData.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// There is no fixture here, so the test restores the root folder itself. The colour types are
// checked at the first, second and last of the ten entries, giving 0, 1 and 2.
TEST(SampleStaffNameTest, TheSampleStaffRollReadsAsNameAndColourPairs) {
  std::filesystem::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-staffroll-", {"files"}, &out));
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());
  // Drops lookups cached under an earlier root, so the read goes to the new folder.
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  MenuStaffrollData staff;
  staff.ReadStuffNameFile();
  EXPECT_EQ(staff.GetNameNum(), 10);
  EXPECT_EQ(staff.GetNameColorType(0), 0);
  EXPECT_EQ(staff.GetNameColorType(1), 1);
  EXPECT_EQ(staff.GetNameColorType(9), 2);
  for (int i = 0; i < staff.GetNameNum(); ++i) EXPECT_NE(std::string(staff.GetStaffName(i)), "") << i;
  // The root is moved away before its folder is deleted.
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::filesystem::remove_all(out);
}

}  // namespace
