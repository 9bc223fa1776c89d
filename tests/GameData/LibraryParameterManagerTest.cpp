/*
 * Tests the library's parameter tables for monsters, skills, traits and actions, and the habitat
 * and progress queries built on them. A test writes a table with a romgen writer, loads it through
 * the manager and reads rows through free functions such as GetMonsterLibParam, which find the
 * manager themselves. The habitat answer also draws on registered maps, habitat names and event
 * flags, all of them state outside the manager. The fixture sets up that surrounding state and
 * takes it down again, in reverse order.
 */
#include "GameData/LibraryParameterManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccessFixture.h"
#include "GameData/MenuLibraryUtil.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "Tarno/Field/FieldGameDataHooks.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMapDefs.h"
#include "romgen/ActLibTblWriter.h"
#include "romgen/MonsLibTblWriter.h"
#include "romgen/SkillLibTblWriter.h"
#include "romgen/TraitLibTblWriter.h"

namespace {

// The event flag registered as the "entered" mark of area 10. Setting or clearing it is how a test
// enters or leaves that area's unvisited state.
constexpr int kAreaFlag = 700;

class LibraryParameterManagerTest : public AccessTest {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    // The library asks the map table through the game data's hooks, as the application fills them.
    ConnectFieldGameDataHooks();
    m_mgr = CreateLibParamMgr();
  }
  // The map and habitat name registrations are not owned by the manager, so destroying it does not
  // remove them. They are cleared here, or a later test would find "F0101" already known.
  void TearDown() override {
    DestroyLibParamMgr();
    FieldMap::ClearMaps();
    FieldMapDefs::ClearHabitatNames();
    AccessTest::TearDown();
  }

  void writeMonsters(const std::vector<romgen::MonsLibRow>& rows) {
    m_files.write("MonsLibTbl.bin", romgen::MonsLibTblWriter::bytes(rows));
  }
  // Kind 3 lives in "F0101", habitat name 4, in the area of map 10.
  void habitatOfKindThree() {
    // Rows are indexed by kind, so four rows are the least that include kind 3.
    std::vector<romgen::MonsLibRow> rows(4);
    rows[3].habitatMap = "F0101";
    rows[3].habitatNum = 1;
    writeMonsters(rows);
    ASSERT_TRUE(m_mgr->LoadMonsterParameter());
    FieldMap::RegisterMap("F0101", 10, 1);
    FieldMap::RegisterAreaEnteredFlg(10, kAreaFlag);
    FieldMapDefs::RegisterHabitatName("F0101", 4);
  }

  LibraryParameterManager* m_mgr = nullptr;
};

TEST_F(LibraryParameterManagerTest, MonsterRowsKeepRecipesSortKeyAndHabitat) {
  std::vector<romgen::MonsLibRow> rows(4);
  // 0xFFFF in parent1 is not a parent's number but a mark: it makes MonsterLibHasFourGrandparents
  // true for this row, while the zero row gives false.
  rows[1].parent1 = 0xFFFF;
  rows[2].parent1 = 7;
  rows[2].parent2 = 9;
  rows[2].moreRecipes = true;
  rows[2].sortKey = 1;
  rows[3].habitatMap = "F0201";
  rows[3].habitatNum = 2;
  writeMonsters(rows);
  ASSERT_TRUE(m_mgr->LoadMonsterParameter());

  const MONSTER_LIB_PARAM none = GetMonsterLibParam(0);
  EXPECT_EQ(none.parent1, 0);
  EXPECT_EQ(none.parent2, 0);
  EXPECT_FALSE(MonsterLibHasFourGrandparents(none));
  EXPECT_TRUE(MonsterLibHasFourGrandparents(GetMonsterLibParam(1)));

  const MONSTER_LIB_PARAM bred = GetMonsterLibParam(2);
  // The sort word packs two values: the recipe mark in bit 0 and the sort key above it. Key 1 with
  // the mark set gives (1 << 1) | 1 = 3.
  EXPECT_EQ(bred.sort, 0x0003);
  EXPECT_TRUE(MonsterLibHasMoreRecipes(bred));
  EXPECT_EQ(MonsterLibSortKey(bred), 1u);
  EXPECT_EQ(bred.parent1, 7);
  EXPECT_EQ(bred.parent2, 9);

  EXPECT_EQ(std::string(GetMonsterLibParam(3).habitat_map), "F0201");
  EXPECT_EQ(m_mgr->GetMonsterHabitatNum(3), 2);
  EXPECT_EQ(m_mgr->MonsterNum(), 4);
}

TEST_F(LibraryParameterManagerTest, ASecondLoadKeepsTheFirstCopy) {
  std::vector<romgen::SkillLibRow> first(512);
  first[5].sort2 = 11;
  m_files.write("SkillLibTbl.bin", romgen::SkillLibTblWriter::bytes(first));
  ASSERT_TRUE(m_mgr->LoadSkillParameter());
  std::vector<romgen::SkillLibRow> second(512);
  second[5].sort2 = 22;
  m_files.write("SkillLibTbl.bin", romgen::SkillLibTblWriter::bytes(second));
  // True here means that a table is loaded, not that the file was read: row 5 still gives 11
  // although the file now holds 22.
  EXPECT_TRUE(m_mgr->LoadSkillParameter());
  EXPECT_EQ(GetSkillLibParam(5).sort2, 11);

  // Releasing is what lets a changed file in. Until the next load the lookups fall back to the
  // zero row.
  m_mgr->ReleaseSkillParameter();
  EXPECT_EQ(GetSkillLibParam(5).sort2, 0);
  EXPECT_TRUE(m_mgr->LoadSkillParameter());
  EXPECT_EQ(GetSkillLibParam(5).sort2, 22);
}

// Every refused file leaves its table unloaded and every lookup on the zero row.
TEST_F(LibraryParameterManagerTest, BadFilesGiveTheZeroRow) {
  std::vector<romgen::MonsLibRow> rows(3);
  rows[2].sortKey = 9;
  // The image starts with four magic bytes and a 4-byte row count, low byte first, and the rows
  // follow. Seven bytes are thus one short of the header, and byte 7 is the top byte of the count,
  // where 0xFF makes it negative.
  const std::vector<unsigned char> good = romgen::MonsLibTblWriter::bytes(rows);
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"shorter than its header", std::vector<unsigned char>(good.begin(), good.begin() + 7)});
  std::vector<unsigned char> magic = good;
  magic[0] = 'X';
  cases.push_back({"another magic", magic});
  cases.push_back({"shorter than its rows", std::vector<unsigned char>(good.begin(), good.end() - 1)});
  std::vector<unsigned char> negative = good;
  negative[7] = 0xFF;
  cases.push_back({"a negative count", negative});
  std::vector<unsigned char> skill = good;
  skill[0] = 'S', skill[1] = 'K', skill[2] = 'L', skill[3] = 'L';
  cases.push_back({"the magic of another table", skill});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_files.write("MonsLibTbl.bin", c.bytes);
    // The manager keeps a loaded table on a second load, so this loop relies on each refusal
    // leaving the table unloaded. Otherwise the next case would not be read at all.
    EXPECT_FALSE(m_mgr->LoadMonsterParameter());
    EXPECT_EQ(GetMonsterLibParam(2).sort, 0);
  }
  m_files.remove("MonsLibTbl.bin");
  EXPECT_FALSE(m_mgr->LoadMonsterParameter());
  m_files.write("MonsLibTbl.bin", good);
  // Earlier refusals are not remembered: the same manager loads a good file afterwards.
  EXPECT_TRUE(m_mgr->LoadMonsterParameter());
  EXPECT_EQ(MonsterLibSortKey(GetMonsterLibParam(2)), 9u);
}

TEST_F(LibraryParameterManagerTest, NumbersPastTheRowCountReadTheZeroRow) {
  std::vector<romgen::TraitLibRow> traits(3, romgen::TraitLibRow{});
  for (auto& t : traits) t.sort2 = 5;
  m_files.write("TraitLibTbl.bin", romgen::TraitLibTblWriter::bytes(traits));
  std::vector<romgen::ActLibRow> acts(2, romgen::ActLibRow{1, 2});
  m_files.write("ActLibTbl.bin", romgen::ActLibTblWriter::bytes(acts));
  ASSERT_TRUE(m_mgr->LoadFeatureParameter());
  ASSERT_TRUE(m_mgr->LoadActionParameter());
  // Three rows make 0 to 2 the valid numbers. 3 is the first one past the end and 0xFFFF the
  // largest 16-bit number.
  EXPECT_EQ(GetFeatureLibParam(2).sort2, 5);
  EXPECT_EQ(GetFeatureLibParam(3).sort2, 0);
  EXPECT_EQ(GetFeatureLibParam(0xFFFF).sort2, 0);
  EXPECT_EQ(GetActionLibParam(1).sort2, 2);
  EXPECT_EQ(GetActionLibParam(2).sort2, 0);
}

TEST_F(LibraryParameterManagerTest, NoManagerAndNoFilesGiveZeroRows) {
  EXPECT_FALSE(m_mgr->LoadMonsterParameter());
  EXPECT_FALSE(m_mgr->LoadSkillParameter());
  // GetMonster returns a usable pointer even with nothing loaded, so its callers can dereference
  // it without a check.
  EXPECT_EQ(m_mgr->GetMonster(5)->habitat_num, 0);
  EXPECT_EQ(m_mgr->GetMonsterHabitatID(5), 0);
  // TearDown calls this again, so it has to accept that the manager is already gone. The free
  // lookups below must cope with that too.
  DestroyLibParamMgr();
  EXPECT_EQ(GetLibParamMgr(), nullptr);
  EXPECT_EQ(GetMonsterLibParam(5).sort, 0);
  EXPECT_EQ(GetSkillLibParam(5).category, 0);
}

TEST_F(LibraryParameterManagerTest, CheckMagicNamesTheFourTables) {
  struct Case {
    const char* image;
    int expected;
  };
  // The answer is the table's index, or -1 for magic bytes that belong to none of the four.
  const Case cases[] = {{"MNSL\x02\0\0\0", 0}, {"SKLL\0\0\0\0", 1}, {"TRTL\0\0\0\0", 2}, {"ACTL\0\0\0\0", 3}, {"FLAG\0\0\0\0", -1}};
  for (const Case& c : cases) EXPECT_EQ(m_mgr->CheckMagic(c.image), c.expected) << c.image;
  EXPECT_EQ(m_mgr->GetDataNum("MNSL\x02\0\0\0"), 2);
  // The count is read as a signed 32-bit number, so a caller must be ready for a negative one.
  EXPECT_EQ(m_mgr->GetDataNum("MNSL\xFF\xFF\xFF\xFF"), -1);
}

TEST_F(LibraryParameterManagerTest, HabitatShowsNamePlusOneAndMarksAnUnenteredArea) {
  habitatOfKindThree();
  // Habitat name 4 is shown as 4 + 1 = 5, which keeps 0 free for "nothing to show". Bit 0x8000
  // marks an area not yet entered, giving 0x8005.
  EXPECT_EQ(m_mgr->GetMonsterHabitatID(3), 0x8005);
  EXPECT_FALSE(MenuLibraryUtil::IsEnteredMap("F0101"));
  SynGame_SetEvtBitFlg(kAreaFlag, 1);
  EXPECT_EQ(m_mgr->GetMonsterHabitatID(3), 5);
  EXPECT_TRUE(MenuLibraryUtil::IsEnteredMap("F0101"));
  // The habitat object holds no state of the lookup.
  m_mgr->CreateHabitatData();
  EXPECT_NE(m_mgr->HabitatData(), nullptr);
  EXPECT_EQ(LibraryMonsterHabitat::GetMonsterHabitatID(3), 5);
  m_mgr->ReleaseHabitatData();
  EXPECT_EQ(m_mgr->HabitatData(), nullptr);
  // A map code the field does not know has nothing to show, entered or not.
  FieldMapDefs::ClearHabitatNames();
  // The result is a plain 0 in both states of the flag. The mark 0x8000 is not put on an empty
  // answer.
  EXPECT_EQ(m_mgr->GetMonsterHabitatID(3), 0);
  SynGame_SetEvtBitFlg(kAreaFlag, 0);
  EXPECT_EQ(m_mgr->GetMonsterHabitatID(3), 0);
}

TEST_F(LibraryParameterManagerTest, SomeKindsAndTraitsHideTheHabitat) {
  std::vector<romgen::MonsLibRow> rows(700);
  // All 700 kinds get the same known habitat, so a 0 below can come only from the kind itself.
  // Kind 201 is the counter-check.
  for (auto& r : rows) r.habitatMap = "F0101";
  writeMonsters(rows);
  ASSERT_TRUE(m_mgr->LoadMonsterParameter());
  FieldMapDefs::RegisterHabitatName("F0101", 4);
  for (unsigned short kind : {200, 212, 564, 639, 658}) EXPECT_EQ(m_mgr->GetMonsterHabitatID(kind), 0) << kind;
  EXPECT_NE(m_mgr->GetMonsterHabitatID(201), 0);

  // A kind of the smallest size looks at its first two traits only.
  struct Case {
    int slot;
    unsigned trait;
    bool hidden;
  };
  // Trait 122 hides the habitat in slot 1 but not in slot 2, which this size does not look at.
  // Trait 121 shows that a trait in slot 0 does not hide it by merely being there.
  const Case cases[] = {{0, 2, true}, {1, 122, true}, {1, 283, true}, {2, 122, false}, {0, 121, false}};
  for (const Case& c : cases) {
    romgen::EnmyKindRow row = kind();
    row.feat[static_cast<size_t>(c.slot)] = c.trait;
    // Replaces the kind rows only. The library table loaded above stays, so kind 20 keeps its
    // habitat and the trait decides the outcome.
    loadKinds({{20, row}});
    EXPECT_EQ(m_mgr->GetMonsterHabitatID(20) == 0, c.hidden) << "trait " << c.trait << " in slot " << c.slot;
  }
}

TEST_F(LibraryParameterManagerTest, ProgressQueries) {
  EXPECT_EQ(MenuLibraryUtil::GetMaxStep(), 1);
  SynGame_SetEvtBitFlg(1250, 1);
  EXPECT_EQ(MenuLibraryUtil::GetMaxStep(), 2);
  EXPECT_FALSE(MenuLibraryUtil::IsEncountMonster(9));
  SynGame_SetMonsterEncountRecord(9);
  EXPECT_TRUE(MenuLibraryUtil::IsEncountMonster(9));
  EXPECT_FALSE(MenuLibraryUtil::IsClearStage(0));
  EXPECT_FALSE(MenuLibraryUtil::IsEnteredMap("NONE0"));
}

}  // namespace
