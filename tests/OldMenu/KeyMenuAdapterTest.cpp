/*
 * Checks how the key menu lists, orders and counts the keys held in the game data. The tests add
 * keys through the SynGame calls, let an adapter build its rows from them and compare the uids row
 * by row. Keys are added before Init or InitDoor runs, because the rows are read right after that
 * call. Which key is in use comes from the static field main instead, so the fixture has to drop
 * that object after each test.
 */
#include "OldMenu/KeyMenuAdapter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "App/StaticInstance.h"
#include "GameData/KeyRecords.h"
#include "GameData/SynGameKey.h"
#include "MenuDataFixture.h"
#include "Tarno/Field/FieldMain.h"

namespace {

class KeyMenuAdapterTest : public MenuDataTest {
protected:
  // The field main is static and would outlive the test, so it goes first; a field left behind
  // would make the "no field" check in UseKeyIsTheFieldsKey fail.
  void TearDown() override {
    StaticInstance::mFieldMain.reset();
    MenuDataTest::TearDown();
  }
  // Adds a key of type 1 and then fills its scenario record. The fields other than the world stay
  // zero, and the world is narrowed to a byte, so callers pass 0 to 255.
  static unsigned scenario(int world) {
    const unsigned uid = SynGame_AddKey(1, 0);
    SCENARIO_KEY_DATA d = {};
    d.world_id = static_cast<uint8_t>(world);
    SynGame_SetScenarioKey(uid, &d);
    return uid;
  }
  static unsigned special(int id) {
    const unsigned uid = SynGame_AddKey(2, 0);
    SPECIAL_KEY_DATA d = {};
    d.special_key_id = static_cast<uint8_t>(id);
    SynGame_SetSpecialKey(uid, &d);
    return uid;
  }
  static std::vector<unsigned> rows(KeyMenuAdapter& a) {
    std::vector<unsigned> out;
    for (int r = 0; r < a.GetItemNum(); ++r) out.push_back(a.GetKeyId(r));
    return out;
  }
};

TEST_F(KeyMenuAdapterTest, NoKeysNoRows) {
  KeyMenuAdapter a;
  a.Init(0);
  EXPECT_EQ(a.GetItemNum(), 0);
  EXPECT_EQ(a.GetScenarioKeyNum(), 0);
  EXPECT_EQ(a.GetQuestKeyNum(), 0);
  // A row outside the list answers 0, the value the tests also treat as a failed add.
  EXPECT_EQ(a.GetKeyId(0), 0u);
}

TEST_F(KeyMenuAdapterTest, DoorLeavesOutScenarioKeysOfWorldZero) {
  // World 0 is the case under test: its key has rank 0, just like the end contents key, so it also
  // serves for the tie below.
  const unsigned home = scenario(0);
  const unsigned far = scenario(4);
  const unsigned specialKey = special(1);
  const unsigned ending = SynGame_AddKey(5, 0);
  ASSERT_TRUE(home && far && specialKey && ending);
  KeyMenuAdapter a;
  a.InitDoor(KeyMenuAdapter::SORT_RANK);
  // Rank keys: end contents 0, world 4, special 1 + 8.
  EXPECT_EQ(rows(a), (std::vector<unsigned>{ending, far, specialKey}));
  // Init keeps the world 0 key that InitDoor dropped. It ties with the end contents key at rank 0
  // and comes first because it was added first. The counts split the four rows into two scenario
  // keys and two others.
  a.Init(KeyMenuAdapter::SORT_RANK);
  EXPECT_EQ(rows(a), (std::vector<unsigned>{home, ending, far, specialKey})) << "equal keys keep their places";
  EXPECT_EQ(a.GetScenarioKeyNum(), 2);
  EXPECT_EQ(a.GetQuestKeyNum(), 2);
}

TEST_F(KeyMenuAdapterTest, ChangeSortAlternatesAndAnswersTheGuide) {
  // The special key is added first but ranks 5 + 8 = 13 against 2 for the scenario key, so rank
  // order and order of adding are opposite and a sort that did nothing would show.
  const unsigned first = special(5);
  const unsigned second = scenario(2);
  KeyMenuAdapter a;
  a.Init(KeyMenuAdapter::SORT_RANK);
  EXPECT_EQ(a.GetSortGuide(), 3);
  EXPECT_EQ(rows(a), (std::vector<unsigned>{second, first}));
  // Guide 3 goes with rank order and 6 with the other one. Three changes starting from rank end on
  // 6, where the rows stand in the order of adding.
  EXPECT_EQ(a.ChangeSort(), 6);
  EXPECT_EQ(a.ChangeSort(), 3);
  EXPECT_EQ(a.ChangeSort(), 6);
  EXPECT_EQ(rows(a), (std::vector<unsigned>{first, second}));
  a.SortKind(KeyMenuAdapter::SORT_RANK);
  EXPECT_EQ(rows(a), (std::vector<unsigned>{second, first}));
}

TEST_F(KeyMenuAdapterTest, SortKeysByType) {
  const unsigned world = scenario(3);
  const unsigned specialKey = special(2);
  const unsigned ending = SynGame_AddKey(5, 0);
  EXPECT_EQ(KeyMenuAdapter::SortRankFunc(world), 3);
  EXPECT_EQ(KeyMenuAdapter::SortRankFunc(specialKey), 10);
  EXPECT_EQ(KeyMenuAdapter::SortRankFunc(ending), 0);
  EXPECT_EQ(KeyMenuAdapter::SortSubFunc(world), 3);
  EXPECT_EQ(KeyMenuAdapter::SortSubFunc(specialKey), 16);
  EXPECT_EQ(KeyMenuAdapter::SortSubFunc(ending), 10000);
  // The time key is the uid itself, which is why sorting by time gives the order of adding here.
  EXPECT_EQ(KeyMenuAdapter::SortTimeFunc(ending), static_cast<int>(ending));
  EXPECT_EQ(KeyMenuAdapter::SortRankFunc(9999), 0) << "no such key";

  // Network keys by level (Vivedudiz keys by their type), custom keys by material and level.
  const unsigned network = SynGame_AddKey(3, 0);
  // The records are changed in place through the pointer from SynGame_GetKeyInfo, so the sort
  // functions, which take a uid, see the new values without any further call.
  SynGame_GetKeyInfo(network)->network.level = 7;
  SynGame_GetKeyInfo(network)->network.network_key_id = 3;
  const unsigned vivedudiz = SynGame_AddKey(3, 0);
  SynGame_GetKeyInfo(vivedudiz)->network.vivedudiz_type = 2;
  const unsigned custom = SynGame_AddKey(4, 2);
  SynGame_GetKeyInfo(custom)->material = 2;
  SynGame_GetKeyInfo(custom)->custom.level = 5;
  EXPECT_EQ(KeyMenuAdapter::SortRankFunc(network), 431);
  EXPECT_EQ(KeyMenuAdapter::SortRankFunc(vivedudiz), 422);
  EXPECT_EQ(KeyMenuAdapter::SortRankFunc(custom), 225);
  EXPECT_EQ(KeyMenuAdapter::SortSubFunc(network), 11);
  EXPECT_EQ(KeyMenuAdapter::SortSubFunc(custom), 10000);
}

TEST_F(KeyMenuAdapterTest, UseKeyIsTheFieldsKey) {
  const unsigned uid = scenario(3);
  EXPECT_FALSE(KeyMenuAdapter::IsUseKey(static_cast<int>(uid))) << "no field";
  StaticInstance::mFieldMain = std::make_unique<FieldMain>();
  EXPECT_FALSE(KeyMenuAdapter::IsUseKey(static_cast<int>(uid))) << "no key world";
  // The field gets its key from the record of the same uid. The next uid must then answer false,
  // which shows that the uid is compared and not merely the presence of a key.
  StaticInstance::mFieldMain->mpFieldKey = std::make_unique<FieldKey>(*SynGame_GetKeyInfo(uid));
  EXPECT_TRUE(KeyMenuAdapter::IsUseKey(static_cast<int>(uid)));
  EXPECT_FALSE(KeyMenuAdapter::IsUseKey(static_cast<int>(uid) + 1));
}

}  // namespace

namespace {

TEST_F(KeyMenuAdapterTest, FieldItemKeyTabListsEveryKeyInDoorOrder) {
  // The end contents key is added first, so its place at the end of the door order cannot come
  // from the order of adding. Under SORT_NAME the rows fall back to exactly that order.
  const unsigned ending = SynGame_AddKey(5, 0);
  const unsigned home = scenario(0);
  const unsigned specialKey = special(1);
  FieldItemMenuAdapter field;
  field.setType(FieldItemMenuAdapter::kKeyTab);
  field.Init();
  // The door ranks end-contents keys last.
  ASSERT_EQ(field.GetItemNum(), 3);
  EXPECT_EQ((std::vector<unsigned>{field.GetListId(0), field.GetListId(1), field.GetListId(2)}),
            (std::vector<unsigned>{home, specialKey, ending}));
  field.SortKind(ItemMenuAdapter::SORT_NAME);
  EXPECT_EQ((std::vector<unsigned>{field.GetListId(0), field.GetListId(1), field.GetListId(2)}),
            (std::vector<unsigned>{ending, home, specialKey}));
}

}  // namespace
