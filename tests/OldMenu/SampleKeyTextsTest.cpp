// The key texts and shop lists on the sample game's data.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../SampleData.h"
#include "Battle/ItemTbl.h"
#include "GameData/KeyRecords.h"
#include "GameData/KeyTable.h"
#include "GameData/SaveData.h"
#include "GameData/StoreParam.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameKey.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "OldMenu/KeyStatusUtil.h"
#include "Script/MsgAnalysis.h"
#include "Script/SynMsg.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// The sample data is built once for the suite, because each builder runs as an external program.
// The tables are loaded and the save is zeroed again for each test.
class SampleKeyTextsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-oldmenu-", {"messages", "keys", "param", "small_tables"}, &s_out));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_out); }
  // The root folder has to be set first, since the messages, keys and items are then read from the
  // built data.
  void SetUp() override {
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    SynMsg_SetResident();
    Key::ReadAllData();
    ASSERT_TRUE(Item_ReadItemTbl(0));
  }
  // What SetUp loaded is released in reverse order. The root goes back to "." so that later tests
  // in the same process do not look in the suite's folder, which is deleted at the end.
  void TearDown() override {
    StoreParam::destroy();
    Item_ReleaseTbl();
    Key::ClearAllData();
    SynMsg_ReleaseResident();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  static std::filesystem::path s_out;
};
std::filesystem::path SampleKeyTextsTest::s_out;

TEST_F(SampleKeyTextsTest, KeysOfEveryTypeHaveAStatusLine) {
  const unsigned scenario = SynGame_AddKey(1, 0);
  // The fields other than world_id stay zero. The exact sentence compared further down is the one
  // for this key.
  SCENARIO_KEY_DATA world = {};
  world.world_id = 1;
  SynGame_SetScenarioKey(scenario, &world);
  const unsigned special = SynGame_AddKey(2, 0);
  const unsigned network = SynGame_AddKey(3, 0);
  const unsigned custom = SynGame_AddKey(4, 0);
  const unsigned ending = SynGame_AddKey(5, 0);
  for (unsigned uid : {scenario, special, network, custom, ending}) {
    ASSERT_NE(uid, 0u);
    // A fresh zeroed buffer for each key, so text left by the key before cannot pass for this
    // one's.
    std::vector<char16_t> out(kAnalysisBufferUnits, 0);
    const char16_t* text = KeyStatusUtil::MakeStatusExplain(SynGame_GetKeyInfo(uid), out.data());
    ASSERT_NE(text, nullptr) << "type " << int(SynGame_GetKeyInfo(uid)->type);
    EXPECT_NE(std::u16string(text), u"") << "type " << int(SynGame_GetKeyInfo(uid)->type);
  }
  std::vector<char16_t> out(kAnalysisBufferUnits, 0);
  EXPECT_EQ(std::u16string(KeyStatusUtil::MakeStatusExplain(SynGame_GetKeyInfo(scenario), out.data())),
            u"A world of green meadows.");
  EXPECT_NE(KeyStatusUtil::MakeFieldExplain(SynGame_GetKeyInfo(ending), out.data()), nullptr);
}

TEST_F(SampleKeyTextsTest, ItemShopMarksWhatIsNewAtRankTwo) {
  // Rank and open number go into the event flags before Init, so the adapter is filled with the
  // shop already open at rank 2. Item 8 is then listed and new, item 1 is not new, and item 3 is
  // absent from the list.
  SynGame_SetEvtNumFlg(StoreParam::GetStoreRankEvtNo(SHOP_TYPE_ITEM_MAA), 2);
  SynGame_SetEvtNumFlg(StoreParam::GetStoreOpenEvtNo(SHOP_TYPE_ITEM_MAA), 1);
  ShopItemMenuAdapter shop(SHOP_TYPE_ITEM_MAA);
  shop.Init();
  std::vector<int> listed;
  for (int r = 0; r < shop.GetItemNum(); ++r) listed.push_back(shop.GetItemId(r));
  EXPECT_NE(std::find(listed.begin(), listed.end(), 8), listed.end());
  EXPECT_EQ(std::find(listed.begin(), listed.end(), 3), listed.end()) << "rank 3 only";
  EXPECT_TRUE(shop.isNewItemId(8));
  EXPECT_FALSE(shop.isNewItemId(1));
}

}  // namespace
