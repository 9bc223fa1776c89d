/*
 * Checks when a monster icon is a question mark and how a monster record is prepared for display.
 * The fixture writes a flag file that marks kind 300 and clears the global save data before and
 * after each test, so that no encounter or joined record reaches the next one.
 */
#include "Corvane/Field/Menu/Library/Helper.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../../../../GameData/TableFiles.h"
#include "GameData/LibParam.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameLibrary.h"
#include "romgen/MonsLibFlagsWriter.h"

namespace {

namespace Helper = Corvane::Field::Menu::Library::Helper;

class LibraryHelperTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    // The first list holds the spoiler kinds, the second the delivery kinds.
    m_files.write("MonsLibFlags.bin", romgen::MonsLibFlagsWriter::bytes({300}, {}));
    ASSERT_TRUE(LibParam::ReadLibFlags());
  }
  void TearDown() override {
    LibParam::ReleaseLibFlags();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }
  TableFiles m_files;
};

// A met spoiler kind stays a question mark until it joins; any other kind clears once met.
TEST_F(LibraryHelperTest, ASpoilerKindIsAQuestionMarkUntilItJoins) {
  EXPECT_TRUE(Helper::isNetabareMonster(300));
  EXPECT_FALSE(Helper::isNetabareMonster(301));
  EXPECT_FALSE(Helper::isNetabareMonster(-1));
  // Each kind is checked before its encounter is recorded, so the loop leaves both met and neither
  // joined.
  for (int kind : {300, 301}) {
    EXPECT_TRUE(Helper::isQuestionIcon(kind)) << kind;
    SynGame_SetMonsterEncountRecord(kind);
  }
  EXPECT_TRUE(Helper::isQuestionIcon(300));
  EXPECT_FALSE(Helper::isQuestionIcon(301));
  SynGame_SetMonsterNakamaRecord(300, 0);
  EXPECT_FALSE(Helper::isQuestionIcon(300));
  EXPECT_FALSE(Helper::isLibraryAllFree());
}

TEST_F(LibraryHelperTest, InitMonsterInfoSetsKindAndShownUidOnly) {
  MONSTER_INFO info{};
  // A level set beforehand shows that the call does not wipe the rest of the record.
  info.prm.level = 12;
  MONSTER_INFO& same = Helper::init_monsterInfo(77, info);
  EXPECT_EQ(&same, &info);
  EXPECT_EQ(info.kind, 77);
  // The uid is unsigned, so -2 is held as 4294967294.
  EXPECT_EQ(info.uid, static_cast<uint32_t>(-2));
  EXPECT_EQ(info.prm.level, 12);
}

}  // namespace
