/*
 * Checks the rules for using items from the field menu by calling the static Accessor functions
 * directly, with no menu open. The fixture clears the save data and loads small item, monster kind
 * and floor tables; each test then fills monster records, party slots and the bag, and reads the
 * outcome back from the same save data. checkUseItemAll answers for a row of the list and
 * checkUseItem for one target, while useItemAll and useItemToMonster carry the use out and remove
 * what was consumed. Tests on field items have to call openField first, since the counters and the
 * floor data belong to the field object.
 */
#include "Corvane/Field/Menu/Item/Accessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "../../../../GameData/TableFiles.h"
#include "../../../../SoundKit.h"
#include "App/StaticInstance.h"
#include "Battle/ItemTbl.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Sound/System.h"
#include "GameData/EnmyKind.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynRnd.h"
#include "GameData/MessageHooks.h"
#include "Script/MsgText.h"
#include "Script/MsgMacro.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "tovix2d/platform/FileUtils.h"
#include "romgen/FloorTableWriter.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/ItemTblWriter.h"

using Corvane::Field::Menu::Item::Accessor;

namespace {

enum : int {
  kHerb = 1,       // heals 30 HP
  kAllHerb = 2,    // heals 30 HP of the whole party
  kNeverAll = 3,   // whole-party kind 20
  kBattleOnly = 4, // category 14, kind 9
  kBook = 5,       // teaches skill set 7
  kNoField = 6,    // a healer without the field flag
  kAttackSeed = 22,
  kMagazine = 30,
  kMagazineOff = 31,
  kLastMagazine = 32,
  kOtherMagazine = 33,
  kNoEffect = 44,
  kLevel = 263,
  kDungeon = 268,
  kWalk = 269,
  kPlainField = 270,
  kFine = 410,
  kKeyItem = 484,
};

// Save data, tables, field and map id are all global. SetUp therefore starts from cleared save
// data and no current map, and TearDown drops the field, the map id and the item and kind tables.
class ItemAccessorTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Zeroing the whole save removes monsters, party slots, items and keys that an earlier test
    // left behind.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    romgen::ItemTblWriter items(500);
    // Stores the row at once and also returns it, so a variant can change a few fields and be set
    // again under the same id. The defaults give a row that is usable in the field (itemFlag 1)
    // and used up at each use (breakRate 100).
    auto item = [&](int id, unsigned kind, unsigned lo, unsigned hi, unsigned category = 2, unsigned range = 0) {
      romgen::ItemRow r;
      r.effectKind = kind;
      r.valueMin = lo;
      r.valueMax = hi;
      r.category = category;
      r.range = range;
      r.itemFlag = 1;
      r.breakRate = 100;
      r.stackLimit = 99;
      items.set(id, r);
      return r;
    };
    item(kHerb, 1, 30, 30);
    // The last argument is the range: 1 makes the healer reach the whole party instead of one
    // target.
    item(kAllHerb, 1, 30, 30, 2, 1);
    item(kNeverAll, 20, 0, 0, 2, 1);
    item(kBattleOnly, 9, 0, 0, 14);
    romgen::ItemRow book = item(kBook, 26, 0, 0, 14);
    // For a book this field holds the skill set it teaches, so the 7 here turns up as the skill id
    // in the book tests.
    book.equipAttack = 7;
    book.breakRate = 0;  // the book rule consumes nothing by itself
    items.set(kBook, book);
    romgen::ItemRow noField = item(kNoField, 1, 30, 30);
    noField.itemFlag = 0;
    items.set(kNoField, noField);
    // Equal lower and upper values leave nothing to chance: each seed raises attack by exactly 3.
    item(kAttackSeed, 15, 3, 3, 5);
    // For magazines the lower value is what ends up in magazine_flg: 2 for item 30 and 3 for item
    // 32. Item 31 carries 0 and is refused.
    item(kMagazine, 24, 2, 0, 14, 1);
    item(kMagazineOff, 24, 0, 0, 14, 1);
    item(kOtherMagazine, 24, 1, 0, 14, 1);
    item(kLastMagazine, 24, 3, 0, 14, 1);
    // These five rows are identical, so where the tests expect different results for them, the
    // difference comes from the item id and not from the table.
    for (int id : {kNoEffect, kDungeon, kWalk, kPlainField, kFine}) item(id, 43, 0, 0, 14, 1);
    item(kLevel, 48, 0, 0, 5);
    // Kind 20 with range 1 is the same pairing that makes kNeverAll unusable, so a usable 484
    // shows that its id goes before its row.
    item(kKeyItem, 20, 0, 0, 14, 1);
    m_files.write("ItemTbl.bin", items.bytes());
    ASSERT_TRUE(Item_ReadItemTbl(0));

    romgen::EnmyKindTblWriter kinds;
    romgen::EnmyKindRow kind;
    kind.rank = 2;
    kind.sizeClass = 1;  // three skill slots
    // The third value belongs to attack. With this row attack tops out at 100, which the seed
    // tests count on.
    kind.baseMax = {999, 999, 100, 999, 999, 999};
    kinds.set(1, kind);
    m_files.write("EnmyKindTbl.bin", kinds.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    // Two floors: one whose switch C allows the walking item, one whose does not.
    romgen::CommonMapInfoWriter floors;
    romgen::CommonMapInfoWriter::Map walk;
    walk.name = "WALKY";
    walk.switchC = 1;
    floors.add(walk);
    walk.name = "WALKN";
    walk.switchC = 0;
    floors.add(walk);
    m_files.write("CommonMapInfo.bin", floors.bytes());
    FieldMap::SetCurrentMapId(-1);
  }
  void TearDown() override {
    StaticInstance::mFieldMain.reset();
    FieldMap::SetCurrentMapId(-1);
    Item_ReleaseTbl();
    EnmyKind_ReleaseEnmyKindTbl();
  }

  // Writes a monster straight into the given record and returns a reference into the save data, so
  // later changes are seen without another lookup. The monster is in no party yet: a test has to
  // put its uid into a party or standby slot. HP is full unless given, and attack 50 leaves room
  // up to 100.
  static MONSTER_INFO& monster(int record, unsigned uid, int hp = 100) {
    MONSTER_INFO& m = SynGame_GetAllMonsterInfo()[record];
    std::memset(static_cast<void*>(&m), 0, sizeof(m));
    m.uid = uid;
    m.kind = 1;
    m.prm.hpmax = 100;
    m.prm.hp = static_cast<int16_t>(hp);
    m.prm.mpmax = 10;
    m.prm.mp = 10;
    m.prm.attack = 50;
    m.prm.level = 10;
    return m;
  }
  // A field whose top menu was open at the build has a navigation map.
  static void openField(bool naviMap) {
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    // Must come before Update(), which builds the field; opened afterwards, the menu would be too
    // late for the navigation map.
    if (naviMap) StaticInstance::mFieldMain->OpenTopMenu();
    StaticInstance::mFieldMain->Update();
    // Each new field starts on the floor that allows the walking item, so a test has to forbid it
    // explicitly.
    floorAllowsWalk(true);
  }
  static void floorAllowsWalk(bool allows) {
    // The floor data exists only after the field has been built, hence the check before it is
    // used.
    ASSERT_NE(StaticInstance::mFieldMain->GetFloorData(), nullptr);
    StaticInstance::mFieldMain->GetFloorData()->InitCommonMapInfo(allows ? "WALKY" : "WALKN");
  }

  TableFiles m_files;
};

TEST_F(ItemAccessorTest, WhichRowsOfTheListCanBeUsed) {
  MONSTER_INFO& a = monster(0, 11, 100);
  SynGame_GetPlayerInfo()->party[0] = a.uid;
  // The herb is the only item in the bag, yet the book and the seed are expected to be usable
  // below. The answer depends on the row and the monsters, not on the number held.
  SynGame_AddItem(kHerb, 1);
  openField(true);
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("ADA01"));
  struct Case {
    int item;
    bool expected;
    const char* why;
  };
  const Case fullHp[] = {
      {kHerb, false, "every monster at full HP"},
      {kAllHerb, false, "whole-party healer greyed at full HP"},
      {kNeverAll, false, "whole-party kind 20"},
      {kBattleOnly, false, "category 14 of another kind"},
      {kBook, true, "a book is read by anyone alive"},
      {kNoField, false, "no field flag"},
      {kAttackSeed, true, "attack below its maximum"},
      {kDungeon, true, "map key with D second"},
      {kWalk, true, "the floor allows it"},
      {kPlainField, true, "other field item"},
      {kKeyItem, false, "no key held"},
  };
  for (const Case& c : fullHp) EXPECT_EQ(Accessor::checkUseItemAll(c.item), c.expected) << c.item << ": " << c.why;

  // One party member at 40 of 100 HP is enough to enable both the single and the whole-party
  // healer.
  a.prm.hp = 40;
  EXPECT_TRUE(Accessor::checkUseItemAll(kHerb));
  EXPECT_TRUE(Accessor::checkUseItemAll(kAllHerb));
  a.prm.hp = 100;
  MONSTER_INFO& b = monster(1, 12, 20);
  SynGame_GetPlayerInfo()->standby[3] = b.uid;
  EXPECT_TRUE(Accessor::checkUseItemAll(kAllHerb)) << "the standby row counts";
  // The second monster keeps its 20 HP but now sits in no slot, and the herb is refused again: a
  // hurt monster outside the party does not count.
  SynGame_GetPlayerInfo()->standby[3] = 0;
  EXPECT_FALSE(Accessor::checkUseItemAll(kHerb));
  SynGame_GetPlayerInfo()->party[3] = b.uid;
  EXPECT_TRUE(Accessor::checkUseItemAll(kHerb)) << "the party's last slot counts";
  EXPECT_TRUE(Accessor::checkUseItemAll(kAllHerb)) << "the party's last slot counts";
  SynGame_GetPlayerInfo()->party[3] = 0;

  // AddKey returns 0 when no key was added, and the check on 484 would then say nothing.
  ASSERT_NE(SynGame_AddKey(1, 0), 0u);
  EXPECT_TRUE(Accessor::checkUseItemAll(kKeyItem)) << "484 while a key is held, whatever its row";

  // ADA01 allowed the item above. AWA01 and FTA01 have another second letter, and both refuse it.
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("AWA01"));
  EXPECT_FALSE(Accessor::checkUseItemAll(kDungeon));
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("FTA01"));
  EXPECT_FALSE(Accessor::checkUseItemAll(kDungeon)) << "only D second";
  floorAllowsWalk(false);
  EXPECT_FALSE(Accessor::checkUseItemAll(kWalk)) << "the floor's switch C is not set";
  floorAllowsWalk(true);
  EXPECT_TRUE(Accessor::checkUseItemAll(kWalk));

  // Replaces the field by one without a navigation map; the plain field item 270 was usable before
  // and is now refused along with 44 and 410.
  openField(false);
  for (int id : {kNoEffect, kPlainField, kFine}) EXPECT_FALSE(Accessor::checkUseItemAll(id)) << id << " without navigation map";
}

// The monsters are in no party slot, so this also shows that a target is found by its uid among
// the stored records. Uid 99 belongs to nobody and is refused.
TEST_F(ItemAccessorTest, TargetsOfAnItem) {
  MONSTER_INFO& full = monster(0, 11, 100);
  MONSTER_INFO& hurt = monster(1, 12, 10);
  MONSTER_INFO& dead = monster(2, 13, 0);
  dead.prm.death = 1;
  MONSTER_INFO& knows = monster(3, 14, 50);
  // Skill set 7 is the one the book teaches, so this monster has nothing to learn from it.
  knows.skill[0] = {7, 3};
  struct Case {
    unsigned uid;
    int item;
    bool expected;
  };
  const Case cases[] = {
      {11, kHerb, false}, {12, kHerb, true}, {13, kHerb, false},  {99, kHerb, false},
      {11, kBook, true},  {13, kBook, false}, {14, kBook, false}, {11, kAttackSeed, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Accessor::checkUseItem(c.uid, c.item), c.expected) << c.uid << " " << c.item;
  // The same monster took the seed in the table above at attack 50; at 100 there is nothing left
  // to raise.
  full.prm.attack = 100;
  EXPECT_FALSE(Accessor::checkUseItem(11, kAttackSeed)) << "attack at its maximum";
  (void)hurt;
}

TEST_F(ItemAccessorTest, FieldItemsByIdWithTheirMessages) {
  SynGame_AddItem(kFine, 5);
  SynGame_AddItem(kWalk, 5);
  SynGame_AddItem(kNoEffect, 5);
  openField(true);
  uint16_t message = 0;
  struct Case {
    int item;
    bool ok;
    uint16_t message;
    int left;
  };
  // A count above 0 means that the effect of item 410 is still running, while distance 0 leaves
  // item 269 free to start.
  StaticInstance::mFieldMain->SetFineCount(3);
  SynGame_SetToramanaDist(0.0f);
  // The order matters. The first walk succeeds and takes one of five; the second is refused
  // because the first is still working, so 4 remain.
  const Case cases[] = {
      {kFine, false, Accessor::kMessageStillActive, 5},
      {kWalk, true, Accessor::kMessageWalk, 4},
      {kWalk, false, Accessor::kMessageStillActive, 4},
      {kNoEffect, false, Accessor::kMessageNoEffect, 5},
      {0, false, Accessor::kMessageNone, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Accessor::useItemAll(c.item, message), c.ok) << c.item;
    EXPECT_EQ(message, c.message) << c.item;
    // Id 0 is no item, so there is no number held to compare.
    if (c.item != 0) {
      EXPECT_EQ(SynGame_GetItemNum(c.item), c.left) << c.item;
    }
  }
  // Set by the use that worked; the refused second use left it alone.
  EXPECT_EQ(SynGame_GetToramanaDist(), 4000.0f);

  StaticInstance::mFieldMain->SetFineCount(0);
  EXPECT_TRUE(Accessor::useItemAll(kFine, message));
  EXPECT_EQ(message, Accessor::kMessageFine);
  EXPECT_EQ(StaticInstance::mFieldMain->GetFineCount(), 10);
  EXPECT_EQ(SynGame_GetItemNum(kFine), 4) << "one use-up roll: one item";

  openField(false);
  EXPECT_FALSE(Accessor::useItemAll(kFine, message)) << "no navigation map: silent";
  // The variable still held the message of the successful use, so this shows that a silent refusal
  // resets it.
  EXPECT_EQ(message, Accessor::kMessageNone);
  EXPECT_EQ(SynGame_GetItemNum(kFine), 4);
}

TEST_F(ItemAccessorTest, ARefusalNamesTheItemFirstInItsMessage) {
  SynGame_AddItem(kFine, 2);
  SynGame_AddItem(kWalk, 2);
  SynGame_AddItem(kMagazineOff, 2);
  openField(true);
  std::filesystem::path names;
  // A fatal failure inside a helper only returns from that helper; the wrapper passes it on and
  // ends this test.
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-item-names-", {"messages"}, &names));
  tovix2d::FileUtils::getInstance()->setRootFolder(names.string());
  ConnectMessageHooks();
  SynMsg_SetResident();
  // Both effects are made to run already, while the magazine needs no preparation because its
  // value 0 is refused anyway. Three different reasons thus lead to the same message.
  StaticInstance::mFieldMain->SetFineCount(1);
  SynGame_SetToramanaDist(10.0f);
  for (int item : {kFine, kWalk, kMagazineOff}) {
    SCOPED_TRACE(item);
    // Without this, a name left by the previous item could still be in the buffer.
    ClearMcrMesBuf();
    uint16_t message = 0;
    EXPECT_FALSE(Accessor::useItemAll(item, message));
    EXPECT_EQ(message, Accessor::kMessageStillActive);
    const unsigned char* name = GameData_Message(3, 0, static_cast<unsigned short>(item));
    ASSERT_NE(name, nullptr);
    // With an empty name the comparison below would cover zero bytes and pass for any buffer.
    ASSERT_GT(MsgLen(name), 0u);
    // Compares just the length of the name, since the point is what the buffer starts with.
    EXPECT_EQ(std::memcmp(GetMcrMesBuf(), name, MsgLen(name)), 0);
  }
  // The resident texts are released before their folder is removed.
  SynMsg_ReleaseResident();
  std::filesystem::remove_all(names);
}

// No field is opened here: magazines work on the save data alone.
TEST_F(ItemAccessorTest, MagazinesSetTheFlagOrRefuse) {
  for (int id : {kMagazine, kMagazineOff, kLastMagazine, kOtherMagazine}) SynGame_AddItem(id, 2);
  uint16_t message = 0;
  EXPECT_TRUE(Accessor::useItemAll(kMagazine, message));
  EXPECT_EQ(message, Accessor::kMessageMagazine);
  EXPECT_EQ(SynGame_GetGameData()->player.magazine_flg, 2);
  EXPECT_EQ(SynGame_GetItemNum(kMagazine), 1);
  EXPECT_EQ(GetMcrMesBuf()[0], 0xE2) << "the magazine's icon goes to the message";
  // The second byte follows from the item id: 30 + 9 = 39.
  EXPECT_EQ(GetMcrMesBuf()[1], kMagazine + 9);
  EXPECT_FALSE(Accessor::useItemAll(kMagazineOff, message));
  EXPECT_EQ(message, Accessor::kMessageStillActive);
  EXPECT_EQ(SynGame_GetItemNum(kMagazineOff), 2);
  EXPECT_TRUE(Accessor::useItemAll(kLastMagazine, message)) << "the last of 30 to 32";
  EXPECT_EQ(message, Accessor::kMessageMagazine);
  EXPECT_EQ(SynGame_GetGameData()->player.magazine_flg, 3);
  EXPECT_EQ(SynGame_GetItemNum(kLastMagazine), 1);
  // Item 33 has the same effect kind as the others and a value of 1, so only its id can be the
  // reason for the refusal. Unlike item 31 it gives no message.
  EXPECT_FALSE(Accessor::useItemAll(kOtherMagazine, message)) << "not one of 30 to 32";
  EXPECT_EQ(message, Accessor::kMessageNone);
  EXPECT_EQ(SynGame_GetItemNum(kOtherMagazine), 2);
}

TEST_F(ItemAccessorTest, SeedsAreUsedUpAllAtOnceOrNotAtAll) {
  MONSTER_INFO& m = monster(0, 11);
  // Three seeds of 3 points lift 91 to exactly 100, so every one of them has an effect.
  m.prm.attack = 91;
  SynGame_AddItem(kAttackSeed, 5);
  // Starts at a wrong value on purpose: a result of 9 shows that the amount is overwritten, as
  // adding to it would give 4.
  int amount = -5;
  EXPECT_TRUE(Accessor::useItemToMonster(amount, 11, kAttackSeed, 3));
  EXPECT_EQ(amount, 9);
  EXPECT_EQ(m.prm.attack, 100);
  EXPECT_EQ(SynGame_GetItemNum(kAttackSeed), 2) << "three removed in one step";
  EXPECT_FALSE(Accessor::useItemToMonster(amount, 11, kAttackSeed, 2)) << "at its maximum: no effect";
  EXPECT_EQ(amount, 0);
  EXPECT_EQ(SynGame_GetItemNum(kAttackSeed), 2) << "a use with no effect consumes nothing";
  EXPECT_FALSE(Accessor::useItemToMonster(amount, 99, kAttackSeed, 1));
  EXPECT_EQ(SynGame_GetItemNum(kAttackSeed), 2);
}

TEST_F(ItemAccessorTest, SeedsPastTheMaximumCountOnlyTheUsesThatWorked) {
  MONSTER_INFO& m = monster(0, 11);
  // The first seed reaches 97 + 3 = 100, and the two after it have no effect. The amount is what
  // was really gained, 3 and not 9.
  m.prm.attack = 97;
  SynGame_AddItem(kAttackSeed, 5);
  int amount = 0;
  EXPECT_TRUE(Accessor::useItemToMonster(amount, 11, kAttackSeed, 3));
  EXPECT_EQ(amount, 3) << "the later uses found nothing to raise";
  EXPECT_EQ(m.prm.attack, 100);
}

TEST_F(ItemAccessorTest, WholePartyHealerReachesThePartyAndTheStandbyRow) {
  MONSTER_INFO& a = monster(0, 11, 50);
  MONSTER_INFO& b = monster(1, 12, 100);
  MONSTER_INFO& c = monster(2, 13, 80);
  // This one gets a record but no slot, unlike the three below, which are spread over the party
  // and the standby row with gaps between them.
  MONSTER_INFO& outside = monster(3, 14, 10);
  SynGame_GetPlayerInfo()->party[0] = a.uid;
  SynGame_GetPlayerInfo()->party[3] = b.uid;
  SynGame_GetPlayerInfo()->standby[1] = c.uid;
  SynGame_AddItem(kAllHerb, 3);
  int amount = 0;
  EXPECT_TRUE(Accessor::useItemToMonster(amount, 11, kAllHerb, 1));
  // The amount is the 30 HP gained by the first monster, not the sum over the party: the third
  // gained 20 more, from 80 up to its limit of 100.
  EXPECT_EQ(amount, 30);
  EXPECT_EQ(a.prm.hp, 80);
  EXPECT_EQ(b.prm.hp, 100);
  EXPECT_EQ(c.prm.hp, 100);
  EXPECT_EQ(outside.prm.hp, 10) << "monsters kept outside the party are not reached";
  // One herb pays for the whole group, however many it healed.
  EXPECT_EQ(SynGame_GetItemNum(kAllHerb), 2);

  uint16_t message = 0;
  // The same item through the call without a target. The first monster goes from 80 to its limit
  // of 100, and the menu is given no message to show.
  EXPECT_TRUE(Accessor::useItemAll(kAllHerb, message));
  EXPECT_EQ(message, Accessor::kMessageNone);
  EXPECT_EQ(a.prm.hp, 100);
  EXPECT_EQ(SynGame_GetItemNum(kAllHerb), 1);
}

TEST_F(ItemAccessorTest, SkillBookFillsTheNextFreeSlot) {
  MONSTER_INFO& m = monster(0, 11);
  m.skill[0] = {2, 5};
  // A level of 0 does not make a slot free; the id does. The book must therefore go to slot 2, the
  // last of the three this kind has.
  m.skill[1] = {3, 0};
  SynGame_AddItem(kBook, 2);
  int amount = 0;
  EXPECT_TRUE(Accessor::useItemToMonster(amount, 11, kBook, 1));
  EXPECT_EQ(amount, 1);
  EXPECT_EQ(m.skill[2].id, 7);
  EXPECT_EQ(m.skill[2].value, 0);
  EXPECT_EQ(SynGame_GetItemNum(kBook), 2) << "its use-up chance is 0";
  // The book is still in the bag, so the refusal comes from set 7 being known since the first use.
  EXPECT_FALSE(Accessor::useItemToMonster(amount, 11, kBook, 1)) << "already known";

  MONSTER_INFO& full = monster(1, 12);
  full.skill[0] = {2, 5};
  full.skill[1] = {3, 0};
  full.skill[2] = {4, 1};
  // Calls the effect directly to see its failure value; 26 is the effect kind of the book's row.
  EXPECT_EQ(Accessor::checkEffect(&full, 12, kBook, 1, 26), -1) << "all three slots in use";
  // The array has room beyond the three slots that this kind may use, and a full monster must not
  // spill into it.
  EXPECT_EQ(full.skill[3].id, 0);
  EXPECT_TRUE(Accessor::checkUseItem(12, kBook)) << "still offered: the forgetting window takes over";
}

TEST_F(ItemAccessorTest, LevelItemLevelsUpOncePerCount) {
  MONSTER_INFO& m = monster(0, 11);
  SynGame_AddItem(kLevel, 3);
  int amount = 0;
  // The amount counts levels here: two uses take level 10 to 12 and leave one of the three items.
  EXPECT_TRUE(Accessor::useItemToMonster(amount, 11, kLevel, 2));
  EXPECT_EQ(amount, 2);
  EXPECT_EQ(m.prm.level, 12);
  EXPECT_EQ(SynGame_GetItemNum(kLevel), 1);
}

TEST_F(ItemAccessorTest, AUseOfSeveralPlaysTheUseSoundOnce) {
  ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
  // The player needs the user sound set, so it is loaded first and removed again at the end of the
  // test.
  Corvane::Sound::System::getInstance().init(Corvane::Sound::System::kUserSoundSet);
  soundkit::freshSoundPlayer();
  MONSTER_INFO& m = monster(0, 11);
  // Leaves room for all three seeds, so each use in the batch takes effect and could have played a
  // sound of its own.
  m.prm.attack = 91;
  SynGame_AddItem(kAttackSeed, 5);
  SynGame_AddItem(kLevel, 3);
  struct Case {
    int item;
    int count;
  };
  const uint32_t useSound = Corvane::Menu::Se::getSeId(Corvane::Menu::Se::UseItem);
  for (const Case c : {Case{kAttackSeed, 3}, Case{kLevel, 2}}) {
    SCOPED_TRACE(c.item);
    // Drops the calls of the previous item, so that each pass counts its own sounds.
    crikit::clearCalls();
    int amount = 0;
    EXPECT_TRUE(Accessor::useItemToMonster(amount, 11, c.item, c.count));
    // The started sounds are read after the player has been updated.
    Main::SoundPlayer()->update();
    const std::vector<uint32_t> ids = soundkit::startedIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), useSound), 1);
  }
  Main::SetSoundPlayer(nullptr);
  Corvane::Sound::System::getInstance().removeData(Corvane::Sound::System::kUserSoundSet);
}

}  // namespace
