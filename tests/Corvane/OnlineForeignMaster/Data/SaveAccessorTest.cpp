/*
 * Tests the accessors to the online master data in the save: finding a master by number, fame
 * ranks and titles, dan ranking, battle results, party power and the setting up of the own
 * profile. The accessors work straight on the global save, which the fixture zeroes before each
 * test, so a test writes raw fields, calls an accessor and reads the save again. Steps inside a
 * test often build on each other, as with the battle counters. FameTitleTest adds a message file
 * of its own for the titles.
 */
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "Battle/BattleHooks.h"
#include "Corvane/OnlineForeignMaster/EventFlag.h"
#include "GameData/MonsterPower.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameTally.h"
#include "GameData/TableFiles.h"
#include "GameData/WiFiDanStage.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/SynMsg.h"
#include "romgen/MessageCompiler.h"
#include "romgen/MessageFileWriter.h"

namespace {

using Corvane::OnlineForeignMaster::EventFlag;
namespace Data = Corvane::OnlineForeignMaster::Data;
namespace Accessor = Data::SaveAccessor;

class SaveAccessorTest : public ::testing::Test {
protected:
  void SetUp() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
  // A reference into the global save, so what a test writes here is what the accessors see.
  static Data::Save& save() { return SynGame_GetGameData()->online_foreign_master; }
};

TEST_F(SaveAccessorTest, EventNumbersNameTheMasters) {
  struct Case {
    int event, master;
  };
  // 30 and 40 name themselves, every other number loses 10: 12 gives 2 and 31 gives 21. The range
  // is not checked, so 0 gives -10, and it is left to the lookup to refuse such a number.
  for (const Case& c : {Case{10, 0}, Case{19, 9}, Case{20, 10}, Case{30, 30}, Case{40, 40}, Case{0, -10}, Case{31, 21}}) {
    EXPECT_EQ(EventFlag::numToMasterNo(c.event), c.master) << c.event;
  }
  EXPECT_EQ(EventFlag::officialNpcMasterNo(), 30);
  EXPECT_EQ(EventFlag::invitationMasterNo(), 40);

  const Accessor::Root root;
  // Addresses are compared, not contents: a lookup that returned a copy, or another zeroed slot,
  // would fail.
  EXPECT_EQ(&root.otherPlayer(0), &save().other_players[0]);
  EXPECT_EQ(&root.otherPlayer(9), &save().other_players[9]);
  EXPECT_EQ(&root.otherPlayer(30), &save().official_npc.other_player);
  EXPECT_EQ(&root.otherPlayer(40), &save().invitation_master);
  EXPECT_EQ(&root.otherPlayerProfileByEventNum(12), &save().other_players[2].profile);
  EXPECT_EQ(&root.otherPlayerPartyByEventNum(30), &save().official_npc.other_player.profile.party);
  // The neighbours of the valid numbers 0 to 9, 30 and 40. For these applyBattleResult throws,
  // while findOtherPlayer answers nullptr.
  for (int bad : {10, -1, 29, 31, 39, 41}) {
    SCOPED_TRACE(bad);
    try {
      root.applyBattleResult(bad, true);
      ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "array::at");
    }
    EXPECT_EQ(root.findOtherPlayer(bad), nullptr);
  }
  // Six calls reported a win and none was counted, so the master must be looked up before the
  // record is written.
  EXPECT_EQ(save().player.record.number_of_battle, 0u) << "nothing changed before the throws";
  EXPECT_TRUE(root.isOfficialNpc(30));
  EXPECT_TRUE(root.isInvitationMaster(40));
  EXPECT_FALSE(root.isOfficialNpc(40));
}

TEST_F(SaveAccessorTest, TheBattleFindsTheSameMastersThroughItsHook) {
  ASSERT_NE(g_battleHooks.foreignMaster, nullptr);
  const Accessor::Root root;
  for (int number : {0, 4, 9, 30, 40, 10, -1, 29, 41}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(g_battleHooks.foreignMaster(number), root.findOtherPlayer(number));
  }
  // The loop only shows that both ways agree; this ties one number to its actual slot.
  EXPECT_EQ(g_battleHooks.foreignMaster(4), &save().other_players[4]);
}

TEST_F(SaveAccessorTest, FameRanksFollowTheThresholds) {
  struct Case {
    unsigned points;
    int rank;
  };
  // A rank begins at its threshold itself: 9 points are rank 0 and 10 are rank 1. 4000000000 does
  // not fit a signed 32-bit number, so the points must be compared as unsigned to reach the top
  // rank.
  for (const Case& c : {Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{49, 1}, Case{50, 2}, Case{300, 7}, Case{400, 8},
                        Case{1000, 14}, Case{6000, 19}, Case{9999, 19}, Case{10000, 20}, Case{90000, 40},
                        Case{99999, 40}, Case{100000, 41}, Case{999998, 130}, Case{999999, 131},
                        Case{4000000000u, 131}}) {
    EXPECT_EQ(Accessor::Profile::fameRank(c.points), c.rank) << c.points;
  }
  EXPECT_EQ(Accessor::Profile::fameRankMax(), 131);
  struct At {
    int rank;
    unsigned points;
  };
  // Ranks outside the table read its nearest bound instead of memory beside it.
  for (const At& a : {At{0, 0}, At{3, 100}, At{20, 10000}, At{41, 100000}, At{130, 990000}, At{131, 999999},
                      At{-5, 0}, At{132, 999999}, At{100000, 999999}}) {
    EXPECT_EQ(Accessor::Profile::famePointAtRank(a.rank), a.points) << a.rank;
  }
}

TEST_F(SaveAccessorTest, FamePointsStayWithinTheirRange) {
  struct Case {
    uint32_t held;
    int added;
    uint32_t after;
  };
  // The sum is held between 0 and 999999: 3 - 5 stops at 0 instead of wrapping to a huge value,
  // and a held value already over the top comes down to it.
  for (const Case& c : {Case{999997, 5, 999999}, Case{100, 50, 150}, Case{0, 999999, 999999}, Case{100, -30, 70},
                        Case{3, -5, 0}, Case{4000000000u, 1, 999999}}) {
    Data::Profile p{};
    p.fame_point = c.held;
    Accessor::Profile(p).addFamePoint(c.added);
    EXPECT_EQ(p.fame_point, c.after) << c.held << " + " << c.added;
  }
}

TEST_F(SaveAccessorTest, DanRankingKeepsTheBestOfTheOwnProfile) {
  Data::Profile other{};  // the accessor is bound here: the own profile changes all the same
  Data::Profile& own = save().player.profile;
  struct Step {
    int ranking;
    uint32_t best, current;
  };
  // A lower ranking is better: 300 leaves the best at 120, then 50 replaces it. A best of 0 means
  // none yet, so after the 0 step the next ranking, 7, becomes the best although it is higher.
  const Step steps[] = {{120, 120, 120}, {300, 120, 300}, {50, 50, 50}, {49, 49, 49}, {49, 49, 49}, {0, 0, 0}, {7, 7, 7}};
  for (const Step& s : steps) {
    Accessor::Profile(other).updateDanRanking(s.ranking);
    EXPECT_EQ(own.highest_ranking, s.best) << s.ranking;
    EXPECT_EQ(own.ranking, s.current) << s.ranking;
  }
  EXPECT_EQ(other.ranking, 0u);
  EXPECT_EQ(other.highest_ranking, 0u);
}

TEST_F(SaveAccessorTest, BattleResultsMarkTheMasterAndCountForTheSlots) {
  const Accessor::Root root;
  // One record serves the whole test and its counts carry on: 2 battles after masters 3 and 4,
  // still 2 after masters 40 and 30, and 3 after slot 0.
  Data::Record& rec = save().player.record;
  // Without a result the master is marked as battled, but neither as won nor in the counters.
  root.applyBattleResult(3, std::nullopt);
  EXPECT_EQ(save().other_players[3].is_battled, 1);
  EXPECT_EQ(save().other_players[3].is_won, 0);
  EXPECT_EQ(rec.number_of_battle, 0u) << "no result counts nothing";

  root.applyBattleResult(3, true);
  root.applyBattleResult(4, false);
  EXPECT_EQ(save().other_players[3].is_won, 1);
  EXPECT_EQ(save().other_players[4].is_won, 0);
  EXPECT_EQ(rec.number_of_battle, 2u);
  EXPECT_EQ(rec.number_of_won, 1u);

  root.applyBattleResult(40, true);
  EXPECT_EQ(save().invitation_master.is_battled, 1);
  EXPECT_EQ(save().invitation_master.is_won, 1);
  EXPECT_EQ(rec.number_of_battle, 2u) << "the invited master leaves the record";
  EXPECT_EQ(rec.number_of_won, 1u);

  save().official_npc.unique_id = 77;
  // Two entries share the official master's id and one between them differs, so an update that
  // stopped at the first match or ignored the id would show.
  rec.official_npc_historys[2].unique_id = 77;
  rec.official_npc_historys[5].unique_id = 78;
  rec.official_npc_historys[9].unique_id = 77;
  // A loss comes first, to show that it does not mark the entries as won.
  root.applyBattleResult(30, false);
  EXPECT_EQ(rec.official_npc_historys[2].is_won, 0);
  root.applyBattleResult(30, true);
  EXPECT_EQ(rec.official_npc_historys[2].is_won, 1);
  EXPECT_EQ(rec.official_npc_historys[5].is_won, 0);
  EXPECT_EQ(rec.official_npc_historys[9].is_won, 1) << "every entry of that master";
  EXPECT_EQ(rec.number_of_battle, 2u);

  root.applyBattleResult(0, false);
  EXPECT_EQ(rec.number_of_battle, 3u) << "slot 0 counts as the others";
  EXPECT_EQ(rec.number_of_won, 1u);

  // Set to the highest value, where one more would wrap to 0.
  rec.number_of_battle = rec.number_of_won = UINT32_MAX;
  root.applyBattleResult(0, true);
  EXPECT_EQ(rec.number_of_battle, UINT32_MAX) << "the counters saturate";
  EXPECT_EQ(rec.number_of_won, UINT32_MAX);
}

TEST_F(SaveAccessorTest, OnlyThePartyRowMakesAPartyOrAMasterToList) {
  const Accessor::Root root;
  Data::Party& party = save().other_players[6].profile.party;
  // A complete monster, but in the standby row: the party stays invalid, with power and rank 0.
  party.standby_monster_infos[1].uid = 5;
  party.standby_monster_infos[1].kind = 1;
  party.standby_monster_infos[1].prm.level = 10;
  EXPECT_FALSE(Accessor::Party(party).isValid());
  EXPECT_EQ(Accessor::Party(party).power(), 0);
  EXPECT_EQ(Accessor::Party(party).rank(), 0);
  EXPECT_FALSE(root.hasOtherPlayer());

  // Only the uid is set here, with kind and level left at 0: a filled slot is known by its uid
  // alone.
  save().invitation_master.profile.party.party_monster_infos[0].uid = 9;
  EXPECT_FALSE(root.hasOtherPlayer()) << "the invited master is not listed";
  save().official_npc.other_player.profile.party.party_monster_infos[2].uid = 9;
  EXPECT_TRUE(root.hasOtherPlayer());
  // Freed again, so that the next check rests on slot 6 alone.
  save().official_npc.other_player.profile.party.party_monster_infos[2].uid = 0;
  party.party_monster_infos[3].uid = 1;
  EXPECT_TRUE(Accessor::Party(party).isValid());
  EXPECT_TRUE(root.hasOtherPlayer());
  party.party_monster_infos[3].uid = 0;

  for (int slot : {0, 9}) {
    SCOPED_TRACE(slot);
    save().other_players[slot].profile.party.party_monster_infos[0].uid = 3;
    EXPECT_TRUE(root.hasOtherPlayer()) << "the first and the last slot are listed too";
    save().other_players[slot].profile.party.party_monster_infos[0].uid = 0;
  }
}

// The uid is left to the caller, as uid 0 makes a record with full parameters that still counts as
// a free slot.
MONSTER_INFO strongMonster(uint32_t uid, int16_t stats) {
  MONSTER_INFO m{};
  m.uid = uid;
  m.kind = 1;
  m.prm.level = 50;
  m.prm.hpmax = m.prm.mpmax = m.prm.attack = m.prm.defense = m.prm.quick = m.prm.wise = stats;
  return m;
}

TEST_F(SaveAccessorTest, PartyPowerSumsTheFilledPartyRowOnly) {
  Data::Party party;
  party.party_monster_infos[0] = strongMonster(11, 300);
  party.party_monster_infos[1] = strongMonster(0, 500);  // a left-over record in a free slot
  party.party_monster_infos[2] = strongMonster(12, 700);
  party.standby_monster_infos[0] = strongMonster(13, 900);
  const int first = GetMonsterPower(&party.party_monster_infos[0], nullptr, nullptr, nullptr);
  const int third = GetMonsterPower(&party.party_monster_infos[2], nullptr, nullptr, nullptr);
  ASSERT_GT(first, 0);
  // The two left out must have a power of their own; at 0 they could be added to the sum without
  // this test noticing.
  ASSERT_GT(GetMonsterPower(&party.party_monster_infos[1], nullptr, nullptr, nullptr), 0);
  ASSERT_GT(GetMonsterPower(&party.standby_monster_infos[0], nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(Accessor::Party(party).power(), first + third);
  EXPECT_EQ(Accessor::Party(party).rank(), GetPowerStar(first + third));
  ASSERT_GT(GetPowerStar(first + third), 0) << "a rank above the floor";
}

TEST_F(SaveAccessorTest, DanStageOfTheOwnAndOfTheBoundProfile) {
  Data::Profile& own = save().player.profile;
  // The own and the other profile have their points and wins set the other way round. Reading the
  // wins instead of the points, or the own profile instead of the bound one, would give a
  // different stage.
  own.stage_point = 5000;
  own.danbattle_of_won = 0;
  Data::Profile other{};
  other.stage_point = 100;
  other.danbattle_of_won = 5000;
  const int ownStage = WiFiDanStage::calcDanStageFromPoint(5000);
  // The stages must differ for these values, or the comparisons below would hold for the wrong
  // field as well.
  ASSERT_NE(ownStage, WiFiDanStage::calcDanStageFromPoint(100));
  ASSERT_NE(ownStage, WiFiDanStage::calcDanStageFromPoint(0));
  EXPECT_EQ(Accessor::Root().getDanStage(), ownStage);
  EXPECT_EQ(Accessor::Profile(own).danStage(), ownStage);
  EXPECT_EQ(Accessor::Profile(other).danStage(), WiFiDanStage::calcDanStageFromPoint(100));
}

TEST_F(SaveAccessorTest, OwnMasterIsSetUpFromTheSaveWithoutWritingIt) {
  SAVEDATA& sd = *SynGame_GetSaveData();
  Data::Profile& own = save().player.profile;
  own.fame_point = 5;
  own.party.party_monster_infos[0].uid = 77;
  own.custom_param.kind = 3;
  own.key_info.uid = 9;  // a key no longer held
  std::memcpy(own.name, "Old name", 8);
  save().player.record.number_of_won = 12;
  SynGame_GetGameData()->system.play_time = 3600;
  // The two marks lie in separate parts of the save and are joined bit by bit in the profile: 0x10
  // and 0x01 give 0x11.
  SynGame_GetGameData()->monster_record.nakama[1] = 0x10;
  SynGame_GetExtraData()->neo_nakama_recored[1] = 0x01;
  sd.profile_data.playersPersonalData.clothes = 6;
  SynGame_GetGameData()->player.playerType = 1;
  const std::vector<unsigned char> name = romgen::compileMessage("Ada");
  std::memcpy(SynGame_GetGameData()->player.name, name.data(), name.size());
  sd.monster[3].uid = 500;
  // Kind 705 in the party makes the custom monster data count as in use. Further down the kind
  // becomes 1, and then no custom monster is in use.
  sd.monster[3].kind = 705;
  sd.monster[4].uid = 501;
  SynGame_GetGameData()->player.party[0] = 500;
  SynGame_GetGameData()->player.standby[0] = 501;
  *SynGame_GetCustomMonsterData(0) = CUSTOMMONSTER_PARAM{{1, 2, 3, 4}, {}, {}, 5, 2, 1, 0};
  // The whole online part is kept for a byte comparison, since setupProfile must write its result
  // to out only.
  const Data::Save before = save();

  Data::Profile out{};
  Accessor::DataSet::setupProfile(out, false, false, true);
  EXPECT_EQ(std::memcmp(&before, &save(), sizeof before), 0) << "the save stays as it was";
  EXPECT_EQ(out.fame_point, 5u);
  EXPECT_EQ(out.play_sec, 3600u);
  EXPECT_EQ(out.monster_nakama[1], 0x11u);
  EXPECT_EQ(out.master_of_won, 12u);
  EXPECT_STREQ(out.name, "Ada") << "the old name is cleared first";
  EXPECT_EQ(out.clothes_id, 6);
  EXPECT_EQ(out.avatar_type, 1);
  EXPECT_EQ(out.key_info.uid, 0u) << "a key no longer held is cleared";
  EXPECT_EQ(out.party.party_monster_infos[0].uid, 77u) << "without the flags the saved rows stay";
  EXPECT_EQ(out.custom_param.kind, 3);

  // Type 1 went into the profile as it was; type 5 comes out as 255.
  SynGame_GetGameData()->player.playerType = 5;
  // Either of the first two flags alone must bring in both the current party and the custom
  // monster's data.
  for (const bool party : {true, false}) {
    Accessor::DataSet::setupProfile(out, party, !party, false);
    EXPECT_EQ(out.party.party_monster_infos[0].uid, 500u);
    EXPECT_EQ(out.party.standby_monster_infos[0].uid, 501u);
    EXPECT_EQ(out.custom_param.kind, 2) << "the custom monster in the party";
    EXPECT_EQ(out.custom_param.parts_id[3], 4);
    EXPECT_EQ(out.avatar_type, 255);
  }

  // The rows are cleared before the current party goes in; a key still held stays; without a
  // custom monster in the party the saved one stays.
  own.party.party_monster_infos[1].uid = 78;
  own.party.standby_monster_infos[2].uid = 79;
  // Now a key that is really held, unlike uid 9 above, so the profile keeps it together with its
  // material.
  own.key_info.uid = SynGame_AddKey(4, 2);
  ASSERT_NE(own.key_info.uid, 0u);
  own.key_info.material = 2;
  sd.monster[3].kind = 1;
  ASSERT_EQ(SynGame_GetUseCustomMonsterNo(), -1);
  // A new copy is needed, because the lines above changed the save themselves and the first one no
  // longer matches.
  const Data::Save unchanged = save();
  Accessor::DataSet::setupProfile(out, true, true, false);
  EXPECT_EQ(std::memcmp(&unchanged, &save(), sizeof unchanged), 0) << "the save stays as it was";
  EXPECT_EQ(out.party.party_monster_infos[0].uid, 500u);
  EXPECT_EQ(out.party.party_monster_infos[1].uid, 0u);
  EXPECT_EQ(out.party.standby_monster_infos[2].uid, 0u);
  EXPECT_EQ(out.key_info.uid, own.key_info.uid) << "a held key is offered";
  EXPECT_EQ(out.key_info.material, 2);
  EXPECT_EQ(out.custom_param.kind, 3) << "no custom monster in the party";
}

// The titles of message group 4, file 74: 54 + rank below 20, then 74 or 75 with the rank's
// step in macro text 0.
class FameTitleTest : public SaveAccessorTest {
protected:
  void SetUp() override {
    SaveAccessorTest::SetUp();
    // 75 sections make the last one number 74, the file the titles are read from; those before it
    // stay empty and only hold the count.
    std::vector<std::vector<romgen::MessageFileWriter::Message>> sections(75);
    // 54 empty messages come first, so that rank 0 gets number 54 and rank 19 number 73; the two
    // titles with a step follow as 74 and 75.
    for (int n = 0; n < 54; ++n) sections[74].push_back(romgen::compileMessage(""));
    for (int rank = 0; rank < 20; ++rank) sections[74].push_back(romgen::compileMessage("Rank" + std::to_string(rank)));
    sections[74].push_back(romgen::compileMessage("Master{text 0}"));
    sections[74].push_back(romgen::compileMessage("Grand{text 0}"));
    romgen::MessageFileWriter w;
    for (auto& section : sections) w.addSection(section);
    m_files.write("../Message/msg_menu.binJ", w.bytes());
    // The file must be written before this, as the resident messages are loaded here.
    ASSERT_EQ(SynMsg_SetResident(), 1);
    ClearMcrMesBuf();
  }
  void TearDown() override {
    // Lets go of this test's messages and macro text, which are shared by the whole program.
    SynMsg_ReleaseResident();
    ClearMcrMesBuf();
  }
  TableFiles m_files;
};

TEST_F(FameTitleTest, TitlesCarryTheirStep) {
  struct Case {
    int rank;
    unsigned short message;
    std::u16string step;  // empty: no macro set
    std::string utf8;
  };
  // From 20 on the step is the rank less 20, from 31 on the rank less 31: 25 gives +5, 41 gives
  // +10 and 130 gives +99. The first rank of each title has a wide space instead of +0, its last a
  // star. Ranks outside the table read as its nearest end, so -3 is rank 0 and 200 is rank 131.
  const Case cases[] = {
      {0, 54, u"", "Rank0"},          {-3, 54, u"", "Rank0"},
      {19, 73, u"", "Rank19"},        {20, 74, u"\u3000", "Master\u3000"},
      {25, 74, u"+5", "Master+5"},    {30, 74, u"+\u2605", "Master+\u2605"},
      {31, 75, u"\u3000", "Grand\u3000"}, {41, 75, u"+10", "Grand+10"},
      {52, 75, u"+21", "Grand+21"},       {130, 75, u"+99", "Grand+99"},
      {131, 75, u"+\u2605", "Grand+\u2605"}, {200, 75, u"+\u2605", "Grand+\u2605"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    // Ranks below 20 set no macro, which only shows if the text of the case before is gone.
    ClearMcrMesBuf();
    // Must run before the next check, as this call puts the step into the macro buffer. The title
    // itself comes back with the macro still in it, while the UTF-8 form has the step filled in.
    EXPECT_EQ(Accessor::Profile::fameRankMessageForTarno(c.rank), GetMessageStartPoint(4, 74, c.message));
    EXPECT_EQ(std::u16string(GetMcrMesBuf16()), c.step);
    EXPECT_EQ(Accessor::Profile::fameRankMessageForUTF8(c.rank), c.utf8);
  }
}

}  // namespace
