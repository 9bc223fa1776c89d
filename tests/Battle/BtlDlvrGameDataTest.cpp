/*
 * Checks how monsters, gold and tamers pass from the game state into the battle hand-over record
 * and back. A test usually prepares the game state, sets the battle type, calls BtlDlvr_Init,
 * fills a side and reads the slots; the write-back tests then change a slot and return it. The
 * battle type has to be set before a fill, because it decides whether the arguments count as ids,
 * kinds or a master number, or are ignored.
 */
#include "Battle/BtlDlvr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Battle/BattleHooks.h"
#include "Battle/Btl.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "DlvrFixture.h"
#include "GameData/MnsPrm.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameProfile.h"

namespace {

class BtlDlvrGameDataTest : public DlvrTest {
 protected:
  static std::vector<int> actList(const BTLMNSINFO& info) {
    return std::vector<int>(info.act_list, info.act_list + 64);
  }
  // Entries of an action list that hold no action are -1, so a short expected list is filled up to
  // 64 with that value.
  static std::vector<int> padded(std::vector<int> head) {
    head.resize(64, -1);
    return head;
  }
};

TEST_F(BtlDlvrGameDataTest, InitPresetsTheRecord) {
  // The pattern makes sure that a zero found afterwards was written by BtlDlvr_Init and was not
  // there from the start.
  std::memset(BtlDlvr_GetBtlDlvr(), 0x5A, sizeof(BTLDLVR));
  BtlDlvr_Init();
  const BTLDLVR& d = *BtlDlvr_GetBtlDlvr();
  for (float f : d.enmy_offset_hp) EXPECT_EQ(f, 1.0f);
  EXPECT_TRUE(BtlDlvr_IsDropItemFlag());
  EXPECT_TRUE(BtlDlvr_IsGetupFlag());
  EXPECT_EQ(d.ally_human.model, 3) << "player type 0";
  EXPECT_EQ(d.gold, 0);
  EXPECT_EQ(d.enmy_party[2].info.uid, 0u);
  EXPECT_EQ(d.team_name[1][0], 0);
  EXPECT_EQ(d.figure_info[0].data[0], 0);
}

// A kept monster copied into the hand-over and back keeps everything but the parameter block,
// which the battle may have changed, and its favourites, which read "none" once never set.
TEST_F(BtlDlvrGameDataTest, KeptMonsterGoesInAndComesBackUnchangedButForItsParameters) {
  // Points at the kept record in the game state, so the write-back can be seen through it later.
  MONSTER_INFO* m = keep(kSmall);
  m->skill[0] = {1, 10};
  m->prm.hpmax = 90;
  m->prm.hp = 90;
  m->prm.level = 7;
  m->family.kind_mama = 4;
  m->name[0] = 0x30;
  SynGame_AddParty(m->uid);
  SynGame_SetGold(1200);
  // Taken before the hand-over, because filling the slot already resets the favourites in the kept
  // record.
  MONSTER_INFO before = *m;
  for (int16_t& a : before.favorite_act) a = -1;

  Btl_SetBtlType(0);
  BtlDlvr_Init();
  BtlDlvr_SetAllyParty();
  BTLMNSINFO& info = BtlDlvr_GetPartyAllyInfo(0)->info;
  EXPECT_EQ(info.uid, m->uid);
  EXPECT_EQ(info.kind, kSmall);
  EXPECT_EQ(info.skill_num, 1);
  EXPECT_EQ(info.kind_num, 1);
  EXPECT_EQ(info.prm.level, 7);
  EXPECT_EQ(info.name[0], 0x30);
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(1)->info.kind, -1) << "no second party monster";
  EXPECT_EQ(BtlDlvr_GetGold(), 1200);

  info.prm.hp = 12;
  info.prm.exp = 345;
  BtlDlvr_SetGold(1500);
  BtlDlvr_ReturnToGameData();
  MONSTER_INFO expected = before;
  expected.prm.hp = 12;
  expected.prm.exp = 345;
  // Compares the whole record byte by byte, so a change to anything but hp and exp fails here.
  EXPECT_EQ(std::memcmp(m, &expected, sizeof(expected)), 0);
  EXPECT_EQ(SynGame_GetGold(), 1500);

  // Once per battle: a second write-back passes gold and flag only.
  info.prm.hp = 1;
  BtlDlvr_SetGold(20);
  SynGame_SetMagazineFlg(1);
  BtlDlvr_ReturnToGameData();
  // The slot's hp of 1 does not arrive; the 12 of the first write-back stays.
  EXPECT_EQ(m->prm.hp, 12);
  EXPECT_EQ(SynGame_GetGold(), 20);
  // The flag was 1 in the game state just before, so the second write-back did overwrite it.
  EXPECT_EQ(SynGame_GetMagazineFlg(), 0);
}

TEST_F(BtlDlvrGameDataTest, SlotFillKeepsTheFieldsItDoesNotName) {
  MONSTER_INFO m = record(kSmall, 0);
  std::memset(m.name, 0x41, sizeof(m.name));
  BTLDLVR_PARTY slot;
  std::memset(&slot, 0, sizeof(slot));
  // Marks fields that the fill has to leave alone. The slot starts from zero, so a stray write
  // shows up against these values.
  slot.info.gold_extra = 77;
  slot.info.name[26] = 0x11;
  slot.info.drop[1].item = 9;
  slot.param_id = 4;
  EXPECT_EQ(BtlDlvr_CopyDlvrPartyFromMonsterInfo(&slot, &m), 1);
  EXPECT_EQ(slot.info.gold_extra, 77);
  EXPECT_EQ(slot.info.drop[1].item, 9);
  EXPECT_EQ(slot.param_id, 4);
  EXPECT_EQ(slot.info.name[25], 0x41);
  EXPECT_EQ(slot.info.name[26], 0x11) << "26 bytes of the name";
  // A null source answers 0 and marks the slot empty through kind -1, yet the remaining marks are
  // not wiped.
  EXPECT_EQ(BtlDlvr_CopyDlvrPartyFromMonsterInfo(&slot, nullptr), 0);
  EXPECT_EQ(slot.info.kind, -1);
  EXPECT_EQ(slot.info.gold_extra, 77);
}

TEST_F(BtlDlvrGameDataTest, ActionListWithoutFavouritesHoldsTheStandardActions) {
  MONSTER_INFO* m = keep(kSmall);
  m->skill[0] = {1, 10};  // standard actions 0, 1, 2 and 5
  BTLDLVR_PARTY slot = {};
  BtlDlvr_CopyDlvrPartyFromMonsterInfo(&slot, m);
  // Skill 1 brings four actions, and the other 60 entries stay -1.
  EXPECT_EQ(actList(slot.info), padded({5, 2, 1, 0})) << "by their display order";
  for (int16_t a : m->favorite_act) EXPECT_EQ(a, -1) << "reset to none in the game state";

  // A record that is not kept and never had favourites reads as having none.
  MONSTER_INFO stranger = record(kSmall, 999);
  stranger.skill[0] = {1, 10};
  BtlDlvr_CopyDlvrPartyFromMonsterInfo(&slot, &stranger);
  EXPECT_EQ(actList(slot.info), padded({5, 2, 1, 0}));
}

TEST_F(BtlDlvrGameDataTest, FiftySixFavouritesAndEightStandardActionsFillTheList) {
  MONSTER_INFO* m = keep(kSmall);
  m->skill[0] = {1, 10};
  m->skill[1] = {5, 0};  // 3, 4, 6, 7
  // None of 100 to 155 coincides with the standard actions 0 to 7, so 56 + 8 different numbers
  // fill the 64 entries exactly.
  for (int i = 0; i < 56; ++i) m->favorite_act[i] = static_cast<int16_t>(100 + i);
  BTLDLVR_PARTY slot = {};
  BtlDlvr_CopyDlvrPartyFromMonsterInfo(&slot, m);
  for (int i = 0; i < 64; ++i) EXPECT_NE(slot.info.act_list[i], -1) << i;
  EXPECT_EQ(slot.info.act_list[0], 100) << "rows 100-155 sort as 0";

  // Favourites 0 to 2 still count, while 4 to 55 are lost behind the invalid one although they are
  // valid themselves. With the 8 standard actions that leaves 11.
  m->favorite_act[3] = 512;  // the list ends at the first invalid action
  BtlDlvr_CopyDlvrPartyFromMonsterInfo(&slot, m);
  int filled = 0;
  for (int16_t a : slot.info.act_list) filled += a != -1 ? 1 : 0;
  EXPECT_EQ(filled, 8 + 3);
}

TEST_F(BtlDlvrGameDataTest, MonsterOutsidePartyAndStandbyIsRestoredAndUnequipped) {
  // Only a monster that stands neither in the party nor in the standby is healed and unequipped.
  enum Place { kNowhere, kInParty, kInStandby };
  // Each pass keeps a further monster, and BtlDlvr_Init gives it a fresh hand-over record.
  for (Place place : {kNowhere, kInParty, kInStandby}) {
    MONSTER_INFO* kept = keep(kSmall);
    kept->prm.hpmax = 80;
    if (place == kInParty) SynGame_AddParty(kept->uid);
    if (place == kInStandby) SynGame_AddStandby(kept->uid);
    makeWeapon(1);
    const unsigned equip = SynGame_AddEquip(1, 0, false);
    SynGame_SetEquip(kept->uid, equip);
    BtlDlvr_Init();
    // The slot is standby 3 in all three passes, so the outcome depends on the party and standby
    // lists of the game state and not on the place in the hand-over.
    BtlDlvr_CopyDlvrPartyFromMonsterInfo(BtlDlvr_GetStnbyAllyInfo(3), kept);
    // Damage is put into the slot only. A monster in party or standby takes over hp 3 and death 1;
    // the one outside ends at its hpmax of 80 and alive.
    BtlDlvr_GetStnbyAllyInfo(3)->info.prm.hp = 3;
    BtlDlvr_GetStnbyAllyInfo(3)->info.prm.death = 1;
    BtlDlvr_ReturnToGameDataMonster();
    // Uid 0 stands for no equipment, so a failed SynGame_AddEquip would make the unequipped case
    // pass by itself.
    ASSERT_NE(equip, 0u);
    const bool restored = place == kNowhere;
    EXPECT_EQ(kept->prm.hp, restored ? 80 : 3) << place;
    EXPECT_EQ(kept->prm.death, restored ? 0 : 1) << place;
    // Holds in both directions: the equipment is gone exactly when the monster was restored.
    EXPECT_EQ(kept->prm.equip_info.uid == 0u, restored) << place;
  }
}

// While an online battle connection exists the kept monsters keep their own parameters; one
// outside party and standby is still healed and unequipped.
TEST_F(BtlDlvrGameDataTest, OnlineBattleLeavesTheKeptParameters) {
  MONSTER_INFO* inParty = keep(kSmall);
  inParty->prm.hp = 40;
  SynGame_AddParty(inParty->uid);
  MONSTER_INFO* outside = keep(kOther);
  outside->prm.hpmax = 80;
  outside->prm.hp = 5;
  makeWeapon(1);
  const unsigned equip = SynGame_AddEquip(1, 0, false);
  ASSERT_NE(equip, 0u);
  SynGame_SetEquip(outside->uid, equip);
  // Set after the last ASSERT and cleared before the checks, so the test cannot return early with
  // the hook still connected.
  g_battleHooks.onlineConnected = [] { return true; };
  BtlDlvr_Init();
  BtlDlvr_CopyDlvrPartyFromMonsterInfo(BtlDlvr_GetPartyAllyInfo(0), inParty);
  BtlDlvr_CopyDlvrPartyFromMonsterInfo(BtlDlvr_GetStnbyAllyInfo(1), outside);
  BtlDlvr_GetPartyAllyInfo(0)->info.prm.hp = 7;
  // Neither this 2 nor the record's own 5 may survive for the outside monster, which ends at hpmax
  // 80. The party monster keeps its 40 against the slot's 7.
  BtlDlvr_GetStnbyAllyInfo(1)->info.prm.hp = 2;
  BtlDlvr_ReturnToGameDataMonster();
  g_battleHooks.onlineConnected = nullptr;
  EXPECT_EQ(inParty->prm.hp, 40);
  EXPECT_EQ(outside->prm.hp, 80) << "healed";
  EXPECT_EQ(outside->prm.equip_info.uid, 0u) << "unequipped";
}

TEST_F(BtlDlvrGameDataTest, FirstMeetOnlyInEncounters) {
  for (int type : {0, 1, 3, 9}) {
    Btl_SetBtlType(type);
    BtlDlvr_Init();
    // One flag per enemy slot. The third is 0, so slot 2 stays unset even in type 0.
    BtlDlvr_SetEnmyFirstMeet(1, 1, 0, 1);
    const int expected = type == 0 ? 1 : 0;
    EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(0)->info.first_meet, expected) << type;
    EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(3)->info.first_meet, expected) << type;
    EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(2)->info.first_meet, 0);
  }
}

TEST_F(BtlDlvrGameDataTest, EnemySidesByBattleType) {
  Btl_SetBtlType(0);
  BtlDlvr_Init();
  BtlDlvr_SetEnemyThink(1);
  BtlDlvr_SetEnmyParty(5, 70000, -1, 0);
  // Filling the enemy party drops the think value set just before.
  EXPECT_EQ(BtlDlvr_GetEnemyThink(), 0);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyId(0), 5);
  // 70000 does not fit into 16 bits and wraps to 70000 - 65536 = 4464.
  EXPECT_EQ(BtlDlvr_GetPartyEnmyId(1), static_cast<int16_t>(70000)) << "taken as 16 bits";
  EXPECT_EQ(BtlDlvr_GetPartyEnmyId(2), -1);
  // A leftover kind that the standby fill has to clear, since type 0 writes ids and no kinds.
  BtlDlvr_GetStnbyEnmyInfo(1)->info.kind = 33;
  BtlDlvr_SetEnmyStandby(6, 7, 8, 9);
  EXPECT_EQ(BtlDlvr_GetStnbyEnmyInfo(3)->param_id, 9);
  EXPECT_EQ(BtlDlvr_GetStnbyEnmyInfo(1)->info.kind, 0) << "cleared first";

  Btl_SetBtlType(9);
  // In this type the same arguments are monster kinds and land in info.kind instead of the id.
  BtlDlvr_SetEnmyParty(kSmall, kGiant, 0, 0);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(1)->info.kind, kGiant);
  // The types that name the enemies by id or kind name the standby row the same way; the online
  // duel's starter fills its standby row itself.
  struct StandbyCase {
    int type;
    int paramId, kind;  // of standby slot 2 after (6, 7, 8, 9)
  };
  // The third argument, 8, shows where the row went: into param_id for types 0, 4, 5 and 10, into
  // kind for 9 and 11. Types 2 and 3 leave both at 0, and type 8 marks the slot empty with -1.
  const StandbyCase standby[] = {{0, 8, 0}, {4, 8, 0}, {5, 8, 0}, {10, 8, 0}, {9, 0, 8},
                                 {11, 0, 8}, {2, 0, 0}, {3, 0, 0}, {8, 0, -1}};
  for (const StandbyCase& c : standby) {
    Btl_SetBtlType(c.type);
    BtlDlvr_SetEnmyStandby(6, 7, 8, 9);
    EXPECT_EQ(BtlDlvr_GetStnbyEnmyInfo(2)->param_id, c.paramId) << c.type;
    EXPECT_EQ(BtlDlvr_GetStnbyEnmyInfo(2)->info.kind, c.kind) << c.type;
  }
  Btl_SetBtlType(11);
  BtlDlvr_SetEnmyParty(kGiant, kSmall, 0, 0);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(0)->info.kind, kGiant);
  Btl_SetBtlType(5);
  BtlDlvr_SetEnmyParty(1, 2, 3, 4);
  // Type 5 leaves this party slot empty despite the 2 passed for it, although its standby row does
  // take ids.
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(1)->info.kind, -1);
  Btl_SetBtlType(12);
  BtlDlvr_GetStnbyEnmyInfo(0)->info.kind = 33;
  BtlDlvr_SetEnmyStandby(1, 2, 3, 4);
  EXPECT_EQ(BtlDlvr_GetStnbyEnmyInfo(0)->info.kind, 0) << "other types still clear the standby row";
  EXPECT_EQ(BtlDlvr_GetStnbyEnmyInfo(0)->param_id, 0);
}

TEST_F(BtlDlvrGameDataTest, MasterPartiesFillFromTheFrontAtFullHealth) {
  WIFI_MASTER_PARTY* party = SynGame_GetWiFiMasterPatry(2);
  ASSERT_NE(party, nullptr);
  // Only positions 1 and 3 get a monster. The gaps are closed on the way in, so these two arrive
  // in enemy slots 0 and 1.
  party->monster[1] = record(kSmall, 41);
  party->monster[1].prm.hpmax = 70;
  party->monster[1].prm.hp = 1;
  party->monster[1].prm.mpmax = 30;
  party->monster[1].prm.mp = 2;
  party->monster[3] = record(kOther, 42);
  Btl_SetBtlType(8);
  BtlDlvr_Init();
  BtlDlvr_SetEnmyParty(2, 0, 0, 0);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyId(0), 2) << "the master number";
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(0)->info.uid, 41u) << "the monster with uid 0 is skipped";
  // The stored hp of 1 and mp of 2 are replaced by the maxima 70 and 30.
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(0)->info.prm.hp, 70);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(0)->info.prm.mp, 30);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(1)->info.uid, 42u);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(2)->info.kind, -1);
  // A master battle ignores these four numbers and leaves the standby slot empty.
  BtlDlvr_SetEnmyStandby(1, 2, 3, 4);
  EXPECT_EQ(BtlDlvr_GetStnbyEnmyInfo(2)->info.kind, -1);
  BtlDlvr_SetEnmyParty(9, 0, 0, 0);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(0)->info.kind, -1) << "no such master: an empty party";

  // The save's masters, as the product's foreign-master data fills the hook.
  g_battleHooks.foreignMaster = [](int n) -> const Corvane::OnlineForeignMaster::Data::OtherPlayer* {
    return Corvane::OnlineForeignMaster::Data::SaveAccessor::Root().findOtherPlayer(n);
  };
  Btl_SetBtlType(3);
  auto& other = SynGame_GetGameData()->online_foreign_master.other_players[4].profile;
  other.party.party_monster_infos[0] = record(kSmall, 51);
  other.custom_param.parts_id[0] = 7;
  BtlDlvr_SetEnmyParty(4, 0, 0, 0);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(0)->info.uid, 51u);
  EXPECT_EQ(BtlDlvr_GetEnmyCustomMonster()->parts_id[0], 7);
  // The monster with uid 51 from the call before must not stay behind when number 10 yields no
  // party.
  BtlDlvr_SetEnmyParty(10, 0, 0, 0);
  EXPECT_EQ(BtlDlvr_GetPartyEnmyInfo(0)->info.kind, -1);
}

TEST_F(BtlDlvrGameDataTest, AllySideByBattleType) {
  MONSTER_INFO* m = keep(kSmall);
  SynGame_AddParty(m->uid);
  SynGame_AddStandby(keep(kSmall)->uid);
  SynGame_SetGold(300);
  Btl_SetBtlType(5);
  BtlDlvr_Init();
  // The 9 is a marker: afterwards 0 means the gold was cleared, 300 that it came from the game
  // state, and 9 that it was not touched.
  BtlDlvr_SetGold(9);
  BtlDlvr_SetAllyParty();
  BtlDlvr_SetAllyStandby();
  EXPECT_EQ(BtlDlvr_GetGold(), 0);
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(0)->info.kind, -1);
  EXPECT_EQ(BtlDlvr_GetStnbyAllyInfo(0)->info.kind, -1);
  Btl_SetBtlType(2);
  // Runs without a new BtlDlvr_Init, so the -1 checked next is what type 5 left in the slot.
  BtlDlvr_SetAllyParty();
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(0)->info.kind, -1) << "the online starter fills its own slots";
  Btl_SetBtlType(7);
  BtlDlvr_SetAllyParty();
  BtlDlvr_SetAllyStandby();
  EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(0)->info.uid, m->uid);
  EXPECT_EQ(BtlDlvr_GetStnbyAllyInfo(0)->info.kind, kSmall);
  EXPECT_EQ(BtlDlvr_GetGold(), 300);
  // Every type but 2, 5 and those from 12 takes the player's party, standby and gold.
  for (int type = 0; type <= 13; ++type) {
    Btl_SetBtlType(type);
    BtlDlvr_Init();
    BtlDlvr_SetGold(9);
    BtlDlvr_SetAllyParty();
    BtlDlvr_SetAllyStandby();
    // The party, standby and gold checks below share this one condition; a type that changes its
    // source has to be changed here.
    const bool fromGame = type != 2 && type != 5 && type < 12;
    EXPECT_EQ(BtlDlvr_GetPartyAllyInfo(0)->info.uid, fromGame ? m->uid : 0u) << type;
    // An unfilled standby slot reads 0 after BtlDlvr_Init, while type 5 actively marks it empty
    // with -1.
    EXPECT_EQ(BtlDlvr_GetStnbyAllyInfo(0)->info.kind, fromGame ? kSmall : type == 5 ? -1 : 0) << type;
    EXPECT_EQ(BtlDlvr_GetGold(), fromGame ? 300 : type == 5 ? 0 : 9) << type;
  }
}

TEST_F(BtlDlvrGameDataTest, ProfileBattleTamers) {
  SynGame_GetProfileData()->playersPersonalData.avatarKind = 2;
  SynGame_GetProfileData()->playersPersonalData.clothes = 4;
  SynGame_GetProfileData()->figData_player.data[0] = 11;
  Corvane::ChangeCode::DummyFigStoreData theirs = {};
  theirs.data[0] = 22;
  BtlDlvr_Init();
  // The opponent is given as avatar kind and clothes, with the figure data apart; the player's
  // side comes from the profile set above.
  BtlDlvr_SettingProfileBtlHuman(2, 5, &theirs);
  EXPECT_EQ(BtlDlvr_GetAllyHuman(0)->model, 0);
  EXPECT_EQ(BtlDlvr_GetAllyHuman(0)->outfit, 4);
  EXPECT_EQ(BtlDlvr_GetEnmyHuman(0)->outfit, 5);
  EXPECT_EQ(BtlDlvr_GetFigureInfo(0)->data[0], 11);
  // Figure slot 0 is the player's and slot 1 the opponent's.
  EXPECT_EQ(BtlDlvr_GetFigureInfo(1)->data[0], 22);
  PROFILE_PERSONAL_DATA opponent = {};
  opponent.avatarKind = 4;
  opponent.clothes = 1;
  // This overload takes kind and clothes from a profile record: kind 4 becomes model 54. The
  // figure data may be null.
  BtlDlvr_SettingProfileBtlHuman(&opponent, nullptr);
  EXPECT_EQ(BtlDlvr_GetEnmyHuman(0)->model, 54);
  EXPECT_EQ(BtlDlvr_GetEnmyHuman(0)->outfit, 1);

  // Rule bit 34 takes the sides as they are: the player's tamer and figure stay on side 0.
  Btl_SetRule(1ull << 34);
  SynGame_GetProfileData()->playersPersonalData.avatarKind = 3;
  BtlDlvr_Init();
  BtlDlvr_SettingProfileBtlHuman(1, 6, &theirs);
  // Set back before the checks, so the calls further down run without the rule.
  Btl_SetRule(0);
  EXPECT_EQ(BtlDlvr_GetAllyHuman(0)->model, 53);
  EXPECT_EQ(BtlDlvr_GetAllyHuman(0)->outfit, 4);
  EXPECT_EQ(BtlDlvr_GetEnmyHuman(0)->model, 2);
  EXPECT_EQ(BtlDlvr_GetEnmyHuman(0)->outfit, 6);

  BtlDlvr_SettingCommunicationBtlHuman();
  // Both tamers set by the call before are overwritten with 0.
  EXPECT_EQ(BtlDlvr_GetAllyHuman(0)->model, 0) << "slot not in use";
  EXPECT_EQ(BtlDlvr_GetEnmyHuman(0)->outfit, 0);

  // Each avatar kind's tamer model, for the opponent of a profile battle and for an online
  // master party.
  const int models[] = {3, 2, 0, 53, 54, 1, 55, 0};
  for (int kind = 0; kind < 8; ++kind) {
    // The cast goes to the field's own type, so the loop does not depend on how wide either record
    // stores the avatar kind.
    opponent.avatarKind = static_cast<decltype(opponent.avatarKind)>(kind);
    BtlDlvr_SettingProfileBtlHuman(&opponent, nullptr);
    EXPECT_EQ(BtlDlvr_GetEnmyHuman(0)->model, models[kind]) << kind;
    WIFI_MASTER_PARTY party = {};
    party.header.avatar_id = static_cast<decltype(party.header.avatar_id)>(kind);
    BtlDlvr_SettingWifiMasterEnmyHuman(&party);
    EXPECT_EQ(BtlDlvr_GetEnmyHuman(0)->model, models[kind]) << kind;
  }
}

}  // namespace
