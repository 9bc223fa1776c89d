#pragma once

// The sample tables and default masters that the data builder makes, loaded once per suite:
// the check of outside records reads the kind, skill, trait and item tables.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "../../SampleData.h"
#include "Battle/FeatTbl.h"
#include "Battle/ItemTbl.h"
#include "GameData/EnmyKind.h"
#include "GameData/SaveData.h"
#include "GameData/Skill.h"
#include "tovix2d/platform/FileUtils.h"

class SampleMastersTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-masters-", {"param", "masters", "service_seeds"}, &s_out));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    ASSERT_TRUE(Skill_ReadSkillTblData());
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
    ASSERT_TRUE(Item_ReadItemTbl(0));
  }
  static void TearDownTestSuite() {
    Item_ReleaseTbl();
    Feat_ReleaseFeatTbl();
    Skill_ReleaseSkillTblData();
    EnmyKind_ReleaseEnmyKindTbl();
    std::filesystem::remove_all(s_out);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  void SetUp() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
  static std::filesystem::path root() { return s_out; }

  static inline std::filesystem::path s_out;
};
