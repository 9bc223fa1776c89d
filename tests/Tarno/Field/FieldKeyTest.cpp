#include "Tarno/Field/FieldKey.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Corvane/Field/EndContentsKeyCalculator.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameInit.h"
#include "Tarno/Field/FieldMap.h"

namespace {

class FieldKeyTest : public ::testing::Test {
protected:
  void SetUp() override {
    SynGame_Init();
    FieldMap::ClearMaps();
    int id = 10;
    for (const char* name : {"MAA01", "AWA01", "GDA01", "KAA01", "KAA02", "KAA05", "MAA43", "KAA06", "KAA03", "KAA04"}) {
      FieldMap::RegisterMap(name, id++, 1);
    }
  }
  void TearDown() override { FieldMap::ClearMaps(); }
  static KEY_INFO key(uint8_t type, uint8_t id) {
    KEY_INFO k;
    std::memset(&k, 0, sizeof(k));
    k.type = type;
    k.uid = 7;
    // The first byte of every kind's data names its world or special key.
    k.scenario.world_id = id;
    return k;
  }
};

TEST_F(FieldKeyTest, EachKindOfKeyStartsOnItsOwnMap) {
  struct Case {
    uint8_t type, id;
    const char* map;  // null: no map
  };
  const Case cases[] = {
      {1, 0, "MAA01"}, {1, 1, "AWA01"}, {1, 7, "GDA01"}, {1, 8, nullptr},  {2, 0, "KAA01"}, {2, 1, "KAA02"},
      {2, 2, "KAA05"}, {2, 9, "KAA05"}, {2, 10, "MAA43"}, {2, 11, "KAA06"}, {2, 12, nullptr}, {3, 0, "KAA04"},
      {4, 0, nullptr}, {5, 0, nullptr}, {9, 0, nullptr},
  };
  for (const Case& c : cases) {
    const FieldKey field(key(c.type, c.id));
    EXPECT_EQ(field.GetUseMapId(), c.map != nullptr ? FieldMap::GetMapId(c.map) : -1) << int{c.type} << "/" << int{c.id};
  }
}

TEST_F(FieldKeyTest, APostGameStageIsWrittenIntoTheKeysOwnCopy) {
  SynGame_GetGameData()->end_contents_dungeon.stage_num = 5;
  const KEY_INFO saved = key(5, 0);
  FieldKey field(saved);
  EXPECT_EQ(field.GetEndContentsKeyCalculator(), nullptr) << "none until made";
  field.UpdateEndContentsKey(2, 1);
  EXPECT_EQ(field.GetUseKeyInfo()->endcontents.kind, 0) << "without a calculator nothing is written";
  field.CreateEndContentsKeyCalculator();
  ASSERT_NE(field.GetEndContentsKeyCalculator(), nullptr);
  EXPECT_EQ(field.GetCustomKeyCalculator_WithEndContents(), field.GetEndContentsKeyCalculator());
  struct Case {
    int state, map;
  };
  for (const Case& c : {Case{1, 233}, Case{2, 178}, Case{3, 172}}) {
    field.UpdateEndContentsKey(2, c.state);
    EXPECT_EQ(field.GetUseKeyInfo()->endcontents.kind, c.state);
    EXPECT_EQ(field.GetUseMapId(), c.map) << c.state;
  }
  EXPECT_EQ(saved.endcontents.kind, 0) << "the save's record is untouched";

  FieldKey scenario(key(1, 0));
  scenario.CreateEndContentsKeyCalculator();
  EXPECT_EQ(scenario.GetEndContentsKeyCalculator(), nullptr) << "only an end-contents key has one";
}

}  // namespace
