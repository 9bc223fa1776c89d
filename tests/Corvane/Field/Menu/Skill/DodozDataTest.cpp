/*
 * Checks the teleport lists through static calls on DodozData, which take no object and answer
 * from global state: the event flags, the current map and the field key. The fixture rebuilds that
 * state before each test, and enterWorld and enterKeyWorld then move the player by changing just
 * the map or just the key. A bool argument picks the list, true for the rows of the current area
 * and false for the list of worlds. Flag and text numbers are written out here, so a change to the
 * tables has to be made in both places.
 */
#include "Corvane/Field/Menu/Skill/DodozData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "../../../../SampleData.h"
#include "App/StaticInstance.h"
#include "GameData/KeyRecords.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "Script/SynMsg.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using Corvane::Field::Menu::Skill::DodozData;

// A field whose current map lies in the world asked for; world -1 is no current map.
class DodozDataTest : public testing::Test {
protected:
  // The sample files are built once for the whole suite and shared through s_root, so a test must
  // not change them.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-dodoz-", {"messages"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  // The root folder moves to the sample data before the resident messages are set up, and
  // mFieldMain has to exist before enterKeyWorld can hang a key on it.
  void SetUp() override {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    SynMsg_SetResident();
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    FieldMap::ClearMaps();
    const char* hubs[] = {"AWA01", "BWA01", "CWA01", "DWA01", "EDA01", "FWA01", "GDA01", "MAA24"};
    // The index in hubs is the world number. The world list runs one row later, so CWA01 is world
    // 2 but row 3, while MAA24, world 7, takes row 0.
    for (int w = 0; w < 8; ++w) FieldMap::RegisterWorld(hubs[w], w);
  }
  // The maps, the field and the root folder are global, so they are put back for whatever suite
  // runs next in the same process.
  void TearDown() override {
    FieldMap::ClearMaps();
    StaticInstance::mFieldMain.reset();
    SynMsg_ReleaseResident();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  // Makes a map "W<world>" with id 900 + world, ties it to the world and stands on it: world 12
  // gives "W12" with id 912. Calling it again for the same world registers the map anew, which the
  // category test relies on to change the category. A key set earlier stays in force.
  static void enterWorld(int world, int category = 0) {
    if (world == -1) {
      FieldMap::SetCurrentMapId(-1);
      return;
    }
    const std::string name = "W" + std::to_string(world);
    FieldMap::RegisterMap(name, 900 + world, category);
    FieldMap::RegisterWorld(name, world);
    FieldMap::SetCurrentMapId(900 + world);
  }
  // Puts a key of the given type on the field and leaves the current map alone. The key stays
  // until mpFieldKey is reset, so loops over cases have to clear it themselves.
  static void enterKeyWorld(uint8_t type) {
    KEY_INFO key{};
    key.uid = 5;
    key.type = type;
    StaticInstance::mFieldMain->mpFieldKey = std::make_unique<FieldKey>(key);
  }
  static void set(int bit) { SynGame_SetEvtBitFlg(bit, 1); }
  static bool on(int bit) { return SynGame_GetEvtBitFlg(bit) != 0; }

  static inline std::filesystem::path s_root;
};

// Key types 2 to 5 override the world and give display type 8 with a single row in both lists,
// whereas type 1 leaves world 1 with its own 9 rows. No current map counts as world 0, and worlds
// 8 and 12 share display type 9.
TEST_F(DodozDataTest, RegularRowCountsFollowTheDisplayType) {
  struct Case {
    int world;
    uint8_t keyType;  // 0 none
    int dispType;
    int rows;
  };
  const Case cases[] = {
      {-1, 0, 0, 6}, {0, 0, 0, 6}, {1, 0, 1, 9},  {2, 0, 2, 11}, {3, 0, 3, 9}, {4, 0, 4, 1}, {5, 0, 5, 4},
      {6, 0, 6, 1},  {7, 0, 7, 8}, {8, 0, 9, 1},  {12, 0, 9, 1}, {1, 2, 8, 1}, {1, 3, 8, 1}, {1, 4, 8, 1},
      {1, 5, 8, 1},  {1, 1, 1, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "world " << c.world << " key type " << int(c.keyType));
    // Without this the key of the case before would still decide the display type.
    StaticInstance::mFieldMain->mpFieldKey.reset();
    if (c.keyType != 0) enterKeyWorld(c.keyType);
    enterWorld(c.world);
    EXPECT_EQ(DodozData::GetDispType(), c.dispType);
    EXPECT_EQ(DodozData::getDodozDataNum(true), c.rows);
    EXPECT_EQ(DodozData::getDodozDataNum(false), c.keyType >= 2 ? 1 : 8);
  }
}

// The rows whose menu place does not follow their point or flag numbers.
TEST_F(DodozDataTest, RowsOutOfNumberOrderKeepTheirPlace) {
  struct Case {
    int world;  // 8: the world list of world 1
    int row;
    const char* map;
    int32_t point;
    uint32_t name, release, newFlag;
  };
  const Case cases[] = {
      {1, 3, "BDB01", 0, 52, 569, 589},  {1, 8, "BWA01", 9, 56, 573, 593},  {2, 5, "CWA01", 6, 38, 519, 550},
      {2, 6, "CWA01", 5, 39, 520, 551},  {3, 3, "DWA01", 8, 67, 584, 604},  {3, 4, "DWA01", 3, 44, 525, 556},
      {5, 2, "FWA04", 0, 70, 651, 652},  {7, 1, "MAA21", 0, 68, 499, 562},  {7, 4, "MAA04", 0, 25, 506, 537},
      {8, 0, "MAA24", 0, 71, 530, 561},  {8, 7, "GDA01", 99, 78, 486, 496},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "world " << c.world << " row " << c.row);
    // World 8 is just a mark in this table for the world list. That list is read while standing in
    // world 1, so no key world replaces it.
    const bool area = c.world != 8;
    enterWorld(area ? c.world : 1);
    const auto& p = (area ? DodozData::getDodozData() : DodozData::getWorldDodozData())[c.row];
    EXPECT_STREQ(p.mapKey, c.map);
    EXPECT_EQ(p.point, c.point);
    EXPECT_EQ(p.name, c.name);
    EXPECT_EQ(p.releaseFlag, c.release);
    EXPECT_EQ(p.newFlag, c.newFlag);
  }
}

// Worlds 6 and 12 have one row each, and it stays closed although flag 478 is set. World 1 is the
// contrast: its row 0 ignores 478 and opens with its own flag, 510.
TEST_F(DodozDataTest, PlaceholderRowsAreNeverOfferedEvenWithTheirFlag) {
  set(478);
  for (int world : {6, 12}) {
    SCOPED_TRACE(world);
    enterWorld(world);
    EXPECT_FALSE(DodozData::isReleased(0, true));
  }
  enterWorld(1);
  EXPECT_FALSE(DodozData::isReleased(0, true));
  set(510);
  EXPECT_TRUE(DodozData::isReleased(0, true));
}

TEST_F(DodozDataTest, WorldListHidesTheCurrentWorldAndTheClosedWorld) {
  // Every row of the world list gets its release flag here, for example 486 for row 7 and 530 for
  // row 0, so a row that is still hidden below is hidden for another reason.
  for (int bit = 480; bit <= 486; ++bit) set(bit);
  set(530);
  enterWorld(7);
  EXPECT_FALSE(DodozData::isReleased(0, false)) << "the hub lies in the current world";
  for (int row = 1; row < 8; ++row) EXPECT_TRUE(DodozData::isReleased(row, false)) << row;
  // Both checks take the release flag of a row, not its index: 484 belongs to row 5, EDA01. The
  // answer -1 means there is nothing to tell.
  EXPECT_EQ(DodozData::CheckTellDisable(484), -1);
  EXPECT_TRUE(DodozData::CheckActive(484));
  set(64);
  EXPECT_FALSE(DodozData::isReleased(5, false)) << "EDA01 is closed while flag 64 is set";
  EXPECT_EQ(DodozData::CheckTellDisable(484), 82);
  EXPECT_FALSE(DodozData::CheckActive(484));
  // Flag 64 is still set. Leaving world 7 brings row 0 back, and the hidden place moves to the row
  // of world 2.
  enterWorld(2);
  EXPECT_TRUE(DodozData::isReleased(0, false));
  EXPECT_FALSE(DodozData::isReleased(3, false)) << "CWA01 is the current world";
}

// The key outranks world 3, and both lists then hold the same row. It is MAA24 again but under
// name 80, where the ordinary world list uses 71, and it is not new even though select was never
// called.
TEST_F(DodozDataTest, KeyWorldListsAreTheOneHubRowThatIsNeverNew) {
  enterWorld(3);
  enterKeyWorld(4);
  DodozData::setDefaultRelease();
  for (bool area : {true, false}) {
    SCOPED_TRACE(area);
    const auto& p = area ? *DodozData::getDodozData() : *DodozData::getWorldDodozData();
    EXPECT_STREQ(p.mapKey, "MAA24");
    EXPECT_EQ(p.point, 0);
    EXPECT_EQ(p.name, 80u);
    EXPECT_TRUE(DodozData::isReleased(0, area));
    EXPECT_FALSE(DodozData::isDodozNewPoint(0, area));
  }
}

// Starts from a zero save, so the three flags can only come from setDefaultRelease. Row 1 staying
// closed shows that it does not open the whole list.
TEST_F(DodozDataTest, DefaultReleaseOpensTheHubRows) {
  enterWorld(7);
  DodozData::setDefaultRelease();
  EXPECT_TRUE(on(498));
  EXPECT_TRUE(on(505)) << "the hub point of the hub world's list";
  EXPECT_TRUE(on(530)) << "the hub row of the world list";
  EXPECT_TRUE(DodozData::isReleased(0, true));
  EXPECT_FALSE(DodozData::isReleased(1, true));
}

// A point counts as new while its flag is unset, and select sets that flag. setAfterSelect is the
// separate step that raises flag 610, in these cases for row 0 of the world list and not for row 0
// of world 7's own list.
TEST_F(DodozDataTest, SelectingClearsNewAndHubRowsChangeTheWorld) {
  struct Case {
    int world;
    uint8_t keyType;
    bool area;
    int row;
    bool worldChange;
  };
  const Case cases[] = {{1, 0, false, 0, true}, {1, 4, false, 0, true}, {7, 0, true, 0, false}, {1, 0, false, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "world " << c.world << " row " << c.row << " area " << c.area);
    // Cases that expect 610 come before cases that do not, so it has to be cleared each round or
    // an earlier case would leak into a later one.
    SynGame_SetEvtBitFlg(610, 0);
    StaticInstance::mFieldMain->mpFieldKey.reset();
    if (c.keyType != 0) enterKeyWorld(c.keyType);
    enterWorld(c.world);
    DodozData::select(c.row, c.area);
    EXPECT_FALSE(DodozData::isDodozNewPoint(c.row, c.area));
    DodozData::setAfterSelect(c.row, c.area);
    EXPECT_EQ(on(610), c.worldChange);
  }
  // The last case left no key, so this reads the list of world 0, where nothing was selected:
  // select marks the chosen row, not all of them.
  enterWorld(0);
  EXPECT_TRUE(DodozData::isDodozNewPoint(1, true));
}

// Tests both sides of each end of the range: -1 and 10 are refused, 0 and 9 pass.
TEST_F(DodozDataTest, TeleportWorksOnlyOnMapCategoriesZeroToNine) {
  struct Case {
    int category;
    bool usable;
  };
  for (const Case c : {Case{-1, false}, Case{0, true}, Case{9, true}, Case{10, false}}) {
    SCOPED_TRACE(c.category);
    enterWorld(1, c.category);
    EXPECT_EQ(DodozData::isUsableDodozMap(), c.usable);
  }
}

// The expected strings are texts of the sample messages, one from the area list and one from the
// world list.
TEST_F(DodozDataTest, NamesComeFromTheTeleportTexts) {
  enterWorld(7);
  EXPECT_EQ(DodozData::getDispName(0, true), "Hub plaza");
  EXPECT_EQ(DodozData::getDispName(1, false), "The first world");
}

}  // namespace
