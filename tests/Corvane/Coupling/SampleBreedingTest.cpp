// The sample data that the data builder makes: a sample pair has several children.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <string>

#include "../../SampleData.h"
#include "Corvane/Coupling/MenuCouplingBornChildList.h"
#include "GameData/EnmyKind.h"
#include "GameData/SaveData.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

TEST(SampleBreedingTest, PuddlewigAndEmberkitHaveSeveralChildren) {
  std::filesystem::path out;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-breed-sample-", {"param", "coupling"}, &out));
  // The kind table is read from the sample folder, so the root folder has to point there first.
  tovix2d::FileUtils::getInstance()->setRootFolder(out.string());
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  {
    // The inner block ends the list's life before the kind table is released.
    MenuCouplingBornChildList list;
    MONSTER_INFO a = {};
    MONSTER_INFO b = {};
    a.kind = 1;   // family 1
    b.kind = 11;  // family 2
    a.prm.level = b.prm.level = 20;
    list.SetFatherInfo(&a, 1);
    list.SetMotherInfo(&b, 2);
    list.UpdateShopCplChildCand();
    // The candidates fill the list from the front; kind 0 ends them, and kCandNum bounds the
    // search when the list is full.
    int n = 0;
    while (n < MenuCouplingBornChildList::kCandNum && list.GetChildKind(n).kind != 0) ++n;
    EXPECT_GE(n, 4);
    // The parents' own kinds come first, the father's before the mother's.
    EXPECT_EQ(list.GetChildKind(0).kind, 1);
    EXPECT_EQ(list.GetChildKind(1).kind, 11);
  }
  EnmyKind_ReleaseEnmyKindTbl();
  // Set back before the folder is deleted, so no later test looks for files in it.
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::error_code ignored;
  std::filesystem::remove_all(out, ignored);
}

}  // namespace
