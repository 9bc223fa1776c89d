/*
 * Checks which items and equipment pieces the menu adapters list, and in what order. The fixture
 * gives a few items a category and sort keys; a test then puts them in stock or in a store table,
 * picks a tab with setType(), builds the list with Init() and compares the rows. A row's list id
 * is the item id for items and the uid for equipment pieces. A built list is a snapshot: it stays
 * as it is until the next Init(), apart from SortKind(), which reorders it.
 */
#include "OldMenu/ItemMenuAdapter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "GameData/StoreParam.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "MenuDataFixture.h"
#include "romgen/StoreTblWriter.h"

namespace {

// Items of each list kind (by first category), and two weapons.
enum : int {
  kRecovery = 1,  // kind 0
  kTonic = 2,     // kind 1
  kBomb = 3,      // kind 2
  kBait = 4,      // kind 3
  kSeed = 5,      // kind 5
  kOnline = 6,    // kind 7
  kSword = 10,    // weapon class 0
  kWand = 11,     // weapon class 6
};

class ItemMenuAdapterTest : public MenuDataTest {
protected:
  // The kind keys run against the ids on purpose: bait 10, bomb 20, tonic 30, recovery 40, seed
  // 50, online 60. A list sorted by key therefore starts with bait and cannot be mistaken for one
  // in id order.
  void SetUp() override {
    MenuDataTest::SetUp();
    define(kRecovery, 2, 40);
    // The bits stand for the occasions that the older Init() asks for: bit 0 for occasion 0, bit 1
    // for occasion 1. Recovery suits both, the tonic only the second.
    item(kRecovery).item_flag = 1 | 2;
    define(kTonic, 5, 30);
    item(kTonic).item_flag = 2;
    define(kBomb, 9, 20);
    define(kBait, 11, 10);
    define(kSeed, 0, 50);
    define(kOnline, 16, 60);
    define(kSword, 7, 5);
    define(kWand, 7, 5);
    // This is the weapon class that the weapon tabs filter by. The sword keeps class 0.
    item(kWand).category1 = 6;
    item(kSword).equip_attack = 20;
    item(kWand).equip_attack = 20;
    // The wand goes before the sword here although both share kind key and attack, so only
    // SORT_WEAPON puts it in front.
    item(kWand).weapon_sort_id = 1;
    item(kSword).weapon_sort_id = 2;
  }
  // Clears a store table object that a test may leave behind when it stops early, before the base
  // fixture takes the data away.
  void TearDown() override {
    StoreParam::destroy();
    MenuDataTest::TearDown();
  }
  void define(int id, uint8_t category, uint16_t kindKey) {
    item(id).category = category;
    item(id).kind_sort_id = kindKey;
    stackable(id);
  }
  void own(std::initializer_list<int> ids) {
    // An item that failed to go into stock would look like one that the adapter filtered out, so
    // this is checked on the spot.
    for (int id : ids) ASSERT_GT(SynGame_AddItem(id, 1), 0) << id;
  }
  static std::vector<unsigned> ids(ItemMenuAdapter& a) {
    std::vector<unsigned> out;
    for (int r = 0; r < a.GetItemNum(); ++r) out.push_back(a.GetListId(r));
    return out;
  }
};

TEST_F(ItemMenuAdapterTest, ItemListsKeepTheirTabsAndNeverHoldEquipment) {
  own({kRecovery, kTonic, kBomb, kBait, kSeed, kOnline, kSword, kWand});
  BattleItemMenuAdapter battle;
  FieldItemMenuAdapter field;
  SellItemMenuAdapter sell;
  struct Case {
    const char* what;
    ItemMenuAdapterEx* adapter;
    std::function<void(int)> setType;
    int select;
    std::vector<unsigned> want;  // in kind key order
  };
  // The select number is a tab position, not a list kind, and the adapters order their tabs
  // differently: kind 5 is tab 6 in battle and when selling, but tab 8 in the field. Tab 0 shows
  // all kinds. The sword and the wand are in stock throughout and must not turn up in any row.
  const Case cases[] = {
      {"battle all", &battle, [&](int t) { battle.setType(t); }, 0, {kBait, kBomb, kTonic, kRecovery, kSeed, kOnline}},
      {"battle kind 3", &battle, [&](int t) { battle.setType(t); }, 3, {kBait}},
      {"battle kind 4", &battle, [&](int t) { battle.setType(t); }, 5, {}},
      {"battle kind 5", &battle, [&](int t) { battle.setType(t); }, 6, {kSeed}},
      {"battle past the tabs", &battle, [&](int t) { battle.setType(t); }, 7, {}},
      {"field kind 4", &field, [&](int t) { field.setType(t); }, 5, {}},
      {"field kind 7", &field, [&](int t) { field.setType(t); }, 6, {kOnline}},
      {"field kind 5", &field, [&](int t) { field.setType(t); }, 8, {kSeed}},
      {"sell kind 2", &sell, [&](int t) { sell.setType(t); }, 3, {kBomb}},
      {"sell kind 7", &sell, [&](int t) { sell.setType(t); }, 5, {kOnline}},
      {"sell kind 5", &sell, [&](int t) { sell.setType(t); }, 6, {kSeed}},
      {"field kind 0", &field, [&](int t) { field.setType(t); }, 1, {kRecovery}},
      {"field kind 1", &field, [&](int t) { field.setType(t); }, 2, {kTonic}},
      {"field kind 3", &field, [&](int t) { field.setType(t); }, 3, {kBait}},
      {"field kind 2", &field, [&](int t) { field.setType(t); }, 4, {kBomb}},
      {"battle kind 0", &battle, [&](int t) { battle.setType(t); }, 1, {kRecovery}},
      {"battle kind 2", &battle, [&](int t) { battle.setType(t); }, 4, {kBomb}},
  };
  for (const Case& c : cases) {
    // The adapters are held by their base type, so each row brings a lambda that calls setType()
    // on the concrete one.
    c.setType(c.select);
    c.adapter->Init();
    EXPECT_EQ(ids(*c.adapter), c.want) << c.what;
  }
  EXPECT_EQ(field.getListItemKind(), 0);
  EXPECT_EQ(sell.getListItemKind(), 3);
}

TEST_F(ItemMenuAdapterTest, EmptyStockGivesEmptyLists) {
  BattleItemMenuAdapter battle;
  battle.Init();
  EXPECT_EQ(battle.GetItemNum(), 0);
  FieldItemMenuAdapter field;
  field.setType(FieldItemMenuAdapter::kKeyTab);
  field.Init();
  EXPECT_EQ(field.GetItemNum(), 0);
  // The key tab reports its own list kind, 8, where the field adapter's item tabs report 0.
  EXPECT_EQ(field.getListItemKind(), 8);
}

TEST_F(ItemMenuAdapterTest, ExchangeSortNeverSwapsEqualKeys) {
  // Keys 5, 3, 3, 1 in ascending id order: the exchanges leave the equal pair reversed.
  define(kRecovery, 2, 5);
  define(kTonic, 2, 3);
  define(kBomb, 2, 3);
  define(kBait, 2, 1);
  // Swapping each place with any later smaller key takes the keys 5 3 3 1 through 3 5 3 1, 1 5 3 3
  // and 1 3 5 3 to 1 3 3 5. The bomb reaches second place first and the tonic stays behind it. A
  // stable sort would give the tonic first.
  own({kRecovery, kTonic, kBomb, kBait});
  BattleItemMenuAdapter battle;
  battle.Init();
  EXPECT_EQ(ids(battle), (std::vector<unsigned>{kBait, kBomb, kTonic, kRecovery}));
  // Name keys all 0: nothing moves.
  battle.SortKind(ItemMenuAdapter::SORT_NAME);
  EXPECT_EQ(ids(battle), (std::vector<unsigned>{kBait, kBomb, kTonic, kRecovery}));
}

TEST_F(ItemMenuAdapterTest, OlderInitTakesItemsOfTheOccasion) {
  own({kRecovery, kTonic, kBomb});
  ItemMenuAdapter a;
  a.Init(nullptr, 0, false);
  EXPECT_EQ(ids(a), (std::vector<unsigned>{kRecovery}));
  a.Init(nullptr, 1, false);
  EXPECT_EQ(ids(a), (std::vector<unsigned>{kTonic, kRecovery}));
  // No item has a bit for occasion 2, so the list is emptied and does not keep the rows of the
  // call before.
  a.Init(nullptr, 2, false);
  EXPECT_EQ(a.GetItemNum(), 0);
}

TEST_F(ItemMenuAdapterTest, CrestsAndEggsByTheirIds) {
  // The key falls as the id rises, 399 for 601 and 380 for 620, so the lists come out from the
  // highest id down. Ids just outside are in stock as well: 600 and 621 beside the crests, 263 and
  // 268 beside the eggs.
  for (int id : {600, 601, 610, 620, 621, 263, 264, 267, 268}) define(id, 2, static_cast<uint16_t>(1000 - id));
  own({600, 601, 610, 620, 621, 263, 264, 267, 268});
  CrestUseAdapter crest;
  crest.Init();
  EXPECT_EQ(ids(crest), (std::vector<unsigned>{620, 610, 601}));
  EggMenuAdapter egg;
  egg.Init();
  EXPECT_EQ(ids(egg), (std::vector<unsigned>{267, 264}));
}

TEST_F(ItemMenuAdapterTest, EquipmentListsHoldPiecesNewestFirst) {
  // Two equal swords, a wand of the same attack, a better-grade sword.
  const unsigned oldSword = SynGame_AddEquip(kSword, 0, false);
  const unsigned wand = SynGame_AddEquip(kWand, 0, false);
  const unsigned newSword = SynGame_AddEquip(kSword, 0, false);
  const unsigned fineSword = SynGame_AddEquip(kSword, 2, false);
  // A uid of 0 means that the piece was not added.
  ASSERT_TRUE(oldSword && wand && newSword && fineSword);
  SellEquipMenuAdapter equip;
  equip.Init();
  ASSERT_EQ(equip.GetItemNum(), 4);
  EXPECT_EQ(equip.GetItemId(0), kSword);
  EXPECT_EQ(equip.getListItemKind(), 1);
  struct Case {
    ItemMenuAdapter::SORT_MODE mode;
    std::vector<unsigned> want;
  };
  // Kind key and name key are equal for all four, so the better grade leads and then the newest
  // piece, which puts the wand between the two plain swords. SORT_WEAPON looks at weapon_sort_id
  // first: the wand with 1 leads, and the swords with 2 keep their order.
  const Case cases[] = {
      {ItemMenuAdapter::SORT_KIND, {fineSword, newSword, wand, oldSword}},
      {ItemMenuAdapter::SORT_NAME, {fineSword, newSword, wand, oldSword}},
      {ItemMenuAdapter::SORT_WEAPON, {wand, fineSword, newSword, oldSword}},
      // The fine sword hits harder; the rest keep the kind order.
      {ItemMenuAdapter::SORT_ATTACK, {fineSword, newSword, wand, oldSword}},
  };
  for (const Case& c : cases) {
    equip.SortKind(c.mode);
    EXPECT_EQ(ids(equip), c.want) << c.mode;
  }
  equip.setType(5);  // class 6
  equip.Init();
  EXPECT_EQ(ids(equip), (std::vector<unsigned>{wand}));
  // This constructor takes the list number and builds the list itself, without a call to Init().
  EquipMenuAdapter atOnce(7);
  EXPECT_EQ(atOnce.GetItemNum(), 4);
  DeleteEquipMenuAdapter del;
  del.Init();
  ASSERT_NE(del.GetEquipInfo(0), nullptr);
  EXPECT_EQ(del.GetEquipInfo(0)->uid, fineSword);
  BattleItemMenuAdapter battle;
  battle.Init();
  EXPECT_EQ(battle.GetItemNum(), 0) << "pieces are not battle items";
}

TEST_F(ItemMenuAdapterTest, ShopListsAtTheStoresRankAndItsNewItems) {
  // Book shop at rank 2, last seen at rank 1.
  romgen::StoreTblWriter w(64);
  // Bit n of the mask means sold at rank n. 0b0110 covers ranks 1 and 2, so recovery was already
  // on sale at the last visit; 0b0001 covers rank 0 only, so the bomb is gone at rank 2.
  w.set(kRecovery, 0b0110);
  w.set(kTonic, 0b0100);  // new at rank 2
  w.set(kBomb, 0b0001);   // no longer sold
  w.set(kSword, 0b0100);
  writeFile("Param/StoreTbl_BOOK_MAA.bin", w.bytes());
  SynGame_SetEvtNumFlg(StoreParam::GetStoreRankEvtNo(SHOP_TYPE_BOOK_MAA), 2);
  SynGame_SetEvtNumFlg(StoreParam::GetStoreOpenEvtNo(SHOP_TYPE_BOOK_MAA), 1);

  ShopItemMenuAdapter shop;
  shop.Init();
  EXPECT_EQ(ids(shop), (std::vector<unsigned>{kSword, kTonic, kRecovery}));
  shop.setType(5);  // kind 5: none sold
  shop.Init();
  EXPECT_EQ(shop.GetItemNum(), 0);
  shop.setType(0);
  shop.Init();
  // New means sold at the present rank but not at the rank last seen. The tonic has bit 2 without
  // bit 1; recovery has both.
  EXPECT_TRUE(shop.isNewItemId(kTonic));
  EXPECT_FALSE(shop.isNewItemId(kRecovery));
  // The table object was made for the call and is gone; the adapter does not reach it.
  EXPECT_EQ(StoreParam::get(), nullptr);
  EXPECT_EQ(shop.GetTblNum(), 0);
  EXPECT_FALSE(shop.Check(kTonic));
  EXPECT_EQ(shop.GetItemNum(), 3);

  // A table object that a screen holds stays.
  StoreParam::create();
  ShopWeaponMenuAdapter weapons(SHOP_TYPE_BOOK_MAA);
  // The tab filters weapons only: the sword of class 0 drops out, while the tonic and the recovery
  // item have no class to fail on and stay.
  weapons.setType(5);  // class 6: the sword is not on this tab, other goods always are
  weapons.Init();
  EXPECT_EQ(ids(weapons), (std::vector<unsigned>{kTonic, kRecovery}));
  EXPECT_NE(StoreParam::get(), nullptr);
  EXPECT_EQ(weapons.GetTblNum(), 64);
  EXPECT_EQ(weapons.getListItemKind(), 4);
  // The screen drops the table object: the adapter no longer reaches it.
  StoreParam::destroy();
  EXPECT_EQ(weapons.GetTblNum(), 0);
  EXPECT_FALSE(weapons.Check(kTonic));
  EXPECT_EQ(weapons.GetItemNum(), 2) << "the list stays until the next Init";
}

// The item shop's tabs by list kind, everything sold at the store's rank.
TEST_F(ItemMenuAdapterTest, ItemShopTabsByKind) {
  romgen::StoreTblWriter w(64);
  for (int id : {kRecovery, kTonic, kBomb, kBait, kSeed, kOnline}) w.set(id, 0b0001);
  writeFile("Param/StoreTbl_BOOK_MAA.bin", w.bytes());
  SynGame_SetEvtNumFlg(StoreParam::GetStoreRankEvtNo(SHOP_TYPE_BOOK_MAA), 0);
  struct Case {
    int select;
    std::vector<unsigned> want;
  };
  // Tabs 1 to 4 show kinds 0 to 3, and tab 5 jumps to kind 5. The online item is on sale too, yet
  // no tab lists it alone and tab 6 stays empty.
  const Case cases[] = {{1, {kRecovery}}, {2, {kTonic}}, {3, {kBomb}}, {4, {kBait}}, {5, {kSeed}}, {6, {}}};
  ShopItemMenuAdapter shop;
  for (const Case& c : cases) {
    shop.setType(c.select);
    shop.Init();
    EXPECT_EQ(ids(shop), c.want) << "tab " << c.select;
  }
}

// Of two pieces of one grade the one with more filled effect slots comes first, however old.
TEST_F(ItemMenuAdapterTest, EquipmentWithMoreEffectsComesFirst) {
  const unsigned older = SynGame_AddEquip(kSword, 1, false);
  const unsigned newer = SynGame_AddEquip(kSword, 1, false);
  ASSERT_TRUE(older && newer);
  // 0 marks an empty effect slot. The newer piece would lead by age, so the older one in front
  // shows that filled slots are compared first.
  SynGame_GetEquipInfo(older)->effect[0] = 3;
  SynGame_GetEquipInfo(newer)->effect[0] = 0;
  SellEquipMenuAdapter equip;
  equip.Init();
  EXPECT_EQ(ids(equip), (std::vector<unsigned>{older, newer}));
}

// A battle item on one target: no item for a whole party, and no bait while scouting is barred.
TEST_F(ItemMenuAdapterTest, ItemOnOneTargetInBattle) {
  item(kBait).effect_kind = 1;
  item(kRecovery).effect_kind = 1;
  item(kRecovery).range = 1;
  auto info = std::make_unique<BTLMNSINFO>();
  info->kind = 1;
  auto target = std::make_unique<BTLMNS>();
  target->info = info.get();
  // The target is hurt, 10 of 50 HP, so full health cannot be the reason when the recovery item is
  // refused below; its range is.
  target->prm.hpmax = 50;
  target->prm.hp = 10;
  EXPECT_TRUE(ItemMenuAdapter::IsEnableItem(kBait, target.get(), false));
  EXPECT_FALSE(ItemMenuAdapter::IsEnableItem(kBait, target.get(), true)) << "scouting barred";
  EXPECT_FALSE(ItemMenuAdapter::IsEnableItem(kRecovery, target.get(), false)) << "a whole-party item";
}

TEST_F(ItemMenuAdapterTest, OnlineShopHidesKindSevenUntilItsEvent) {
  // All slots but one hold the same item, and the list still shows it once.
  for (uint32_t& id : SynGame_GetGameData()->shop_info.item_list) id = kRecovery;
  SynGame_GetGameData()->shop_info.item_list[1] = kOnline;
  ShopWiFiMenuAdapter shop;
  for (int select : {0, 5}) {
    shop.setType(select);
    shop.Init();
    for (unsigned id : ids(shop)) EXPECT_NE(id, static_cast<unsigned>(kOnline)) << select;
  }
  // The event flag opens kind 7, but the list changes only with the Init() calls that follow.
  SynGame_SetEvtBitFlg(1270, 1);
  shop.setType(0);
  shop.Init();
  EXPECT_EQ(ids(shop), (std::vector<unsigned>{kRecovery, kOnline}));
  shop.setType(5);
  shop.Init();
  EXPECT_EQ(ids(shop), (std::vector<unsigned>{kOnline}));
}

TEST_F(ItemMenuAdapterTest, RowsOutsideTheListAnswerNothing) {
  own({kRecovery});
  BattleItemMenuAdapter battle;
  battle.Init();
  EXPECT_EQ(battle.GetItemId(1), 0);
  // Rows before the start and past the end answer 0, which is no valid item id or uid, so callers
  // can test for it.
  EXPECT_EQ(battle.GetListId(-1), 0u);
  char16_t name[ItemMenuAdapter::kNameUnits];
  EXPECT_EQ(battle.GetData(0, name), 1);
  // An id past the item table and a missing target are both answered with false.
  EXPECT_FALSE(ItemMenuAdapter::IsEnableItem(5000, false));
  EXPECT_FALSE(ItemMenuAdapter::IsEnableItem(kRecovery, nullptr, false));
}

}  // namespace
