/*
 * Checks how an online duel trades one command record a turn with the other device and what
 * becomes of the battle when the peer errs, stalls or vanishes. Free tests pin the byte form of
 * the command record and of a player slot; fixture tests run the exchange over a loopback pair
 * whose far end the test drives by hand. A typical turn has Net::updateConnection send this side's
 * command, the test push a peer record into the pair, and a second updateConnection apply it to
 * the battle tables. Command kind, rules, item, scout target, link and hooks are shared state, so
 * the fixture and some tests set or restore them explicitly.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAppr.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/FeatBtl.h"
#include "Battle/Communication.h"
#include "BattleFixture.h"
#include "Corvane/Network/BattleExchange.h"
#include "Data/Serialize/Process.h"
#include "Battle/BattleHooks.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameMonster.h"

namespace {

namespace Net = Corvane::Network::Battle;
using Communication::BTL_TRANSCMD;

// Builds a record in which nearly every field differs from its neighbours, so that a swapped byte
// or shifted field shows up in a comparison. The uids belong to no monster in the fixture, which
// is harmless for kind 2, where the line-up is not checked.
BTL_TRANSCMD sampleCommand() {
  BTL_TRANSCMD r{};
  r.command_kind = 2;
  for (int i = 0; i < 4; ++i) {
    r.slot_tactics[i] = static_cast<uint8_t>(i);
    r.slot_actions[i] = {static_cast<uint16_t>(0x0102 + i), 1, static_cast<int8_t>(i - 1), 1, 0};
    r.party_uids[i] = 0x01020304u + static_cast<uint32_t>(i);
    r.standby_uids[i] = 0xA0B0C0D0u + static_cast<uint32_t>(i);
  }
  r.item_choice = {0x0304, 1, 2};
  r.scout_party = -1;
  return r;
}

// A duel of two monsters a side, this device on one end of a loopback pair; the test plays
// the peer on the other end.
class CommunicationTest : public BattleTest {
protected:
  // Prepares a turn that is ready to exchange: type 2 battle, kind 2 chosen and an action set for
  // both allies. The item and scout target are cleared because other tests set them. Sides 0 and 1
  // are the fighting parties and side 3 is the peer's standby, so the peer holds uids 501, 502 and
  // 503. The monsters must be placed before BtlMns_CopyDlvrToMns, which carries them into the
  // records the tests read.
  void SetUp() override {
    BattleTest::SetUp();
    BtlItem_SetInfo(BTLITEM_INFO{});
    BtlSct_SetTargetPartyNo(-1);
    Communication::BattleAllClear();
    Communication::Initialize();
    m_pair = Net::LoopbackPair::create();
    Net::setLink(&m_pair->end(0));
    Net::init();
    Btl_SetBtlType(2);
    put(0, 0, kOther, 30, 30);
    put(0, 1, kOther, 30, 30);
    put(1, 0, kOther, 30, 30).uid = 501;
    put(1, 1, kOther, 30, 30).uid = 502;
    put(3, 0, kOther, 30, 30).uid = 503;
    BtlMns_CopyDlvrToMns();
    BtlMain_SetCmdKind(2);
    // The two allies aim at crossed targets, slot 0 at enemy slot 1 and slot 1 at enemy slot 0, so
    // that a mixed-up slot or target shows in the sent record.
    BtlAI_SetBtlAiAllyTbl(0, 0, 1, 1);
    BtlAI_SetBtlAiAllyTbl(1, 0, 1, 0);
  }

  // The link is taken away first because the network layer holds a plain pointer into m_pair,
  // which is destroyed along with the fixture.
  void TearDown() override {
    Net::setLink(nullptr);
    Communication::Finalize();
    BattleTest::TearDown();
  }

  Net::Link& peer() { return m_pair->end(1); }
  // Sends the record exactly as given, without validation, so tests can deliver contents that a
  // real device would not produce. A failed assertion here leaves only this helper; the calling
  // test runs on.
  void peerSends(const BTL_TRANSCMD& r) { ASSERT_TRUE(peer().send(Communication::SerializeTransCmd(r))); }

  // Sole owner of both link ends. It has to outlive every use of the link set in SetUp, and each
  // test gets a fresh pair with nothing queued.
  std::unique_ptr<Net::LoopbackPair> m_pair;
};

TEST(TransCmdTest, SerialisedCommandIsItsLittleEndianImage) {
  const BTL_TRANSCMD r = sampleCommand();
  const std::vector<uint8_t> bytes = Communication::SerializeTransCmd(r);
  ASSERT_EQ(bytes.size(), 72u);
  // This host is little-endian, so the image is the record's memory.
  EXPECT_EQ(std::memcmp(bytes.data(), &r, sizeof r), 0);
  // Offsets follow from the field sizes: kind takes bytes 0 to 3, tactics 4 to 7, four six-byte
  // actions 8 to 31, so the item id 0x0304 starts at 32 with its low byte 0x04. Four bytes of item
  // choice and two sets of four uids then put the scout slot at 36 + 32 = 68.
  EXPECT_EQ(bytes[32], 0x04);
  EXPECT_EQ(bytes[68], 0xFF) << "scout slot -1 sign-extended";

  BTL_TRANSCMD back{};
  ASSERT_TRUE(Communication::DeserializeTransCmd(bytes.data(), bytes.size(), back));
  EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);
}

TEST(TransCmdTest, OnlyExactlyOneRecordIsRead) {
  const std::vector<uint8_t> bytes = Communication::SerializeTransCmd(sampleCommand());
  BTL_TRANSCMD out{};
  // A marker value that no refused read may overwrite. The lengths tried are 0, 71 and 73 around
  // the exact 72, then a null pointer with the right length.
  out.command_kind = 77;
  for (std::size_t n : {std::size_t{0}, std::size_t{71}}) {
    EXPECT_FALSE(Communication::DeserializeTransCmd(bytes.data(), n, out));
  }
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(Communication::DeserializeTransCmd(longer.data(), longer.size(), out));
  EXPECT_FALSE(Communication::DeserializeTransCmd(nullptr, 72, out));
  EXPECT_EQ(out.command_kind, 77u) << "a refused packet leaves the record alone";
}

TEST_F(CommunicationTest, PeerRecordIsMendedBeforeUse) {
  // Each case starts from the good sample, lets spoil bend it, and expects ValidatePeerCommand to
  // return sound. The record is repaired in place, so check looks at what the field holds
  // afterwards.
  struct Case {
    const char* what;
    void (*spoil)(BTL_TRANSCMD&);
    bool sound;
    void (*check)(const BTL_TRANSCMD&);
  };
  // A bad field falls back to a neutral value while the rest of the command stays usable: tactics
  // to 0, scout slot to -1, and the item to 0 even when only its slot is wrong. An unknown kind or
  // an impossible line-up turns into kind 2. The huge kind 0x80000005 has 5 in its low byte, so it
  // would pass as a member change if the value were narrowed before the check.
  const Case cases[] = {
      {"sound", [](BTL_TRANSCMD&) {}, true, [](const BTL_TRANSCMD& r) { EXPECT_EQ(r.command_kind, 2u); }},
      {"unknown kind", [](BTL_TRANSCMD& r) { r.command_kind = 3; }, false,
       [](const BTL_TRANSCMD& r) { EXPECT_EQ(r.command_kind, 2u); }},
      {"huge kind", [](BTL_TRANSCMD& r) { r.command_kind = 0x80000005u; }, false,
       [](const BTL_TRANSCMD& r) { EXPECT_EQ(r.command_kind, 2u); }},
      {"tactics", [](BTL_TRANSCMD& r) { r.slot_tactics[2] = 200; }, false,
       [](const BTL_TRANSCMD& r) { EXPECT_EQ(r.slot_tactics[2], 0); }},
      {"item id", [](BTL_TRANSCMD& r) { r.item_choice.item = 60000; }, false,
       [](const BTL_TRANSCMD& r) { EXPECT_EQ(r.item_choice.item, 0); }},
      {"item slot", [](BTL_TRANSCMD& r) { r.item_choice.slot = 9; }, false,
       [](const BTL_TRANSCMD& r) { EXPECT_EQ(r.item_choice.item, 0); }},
      {"scout slot", [](BTL_TRANSCMD& r) { r.scout_party = 4; }, false,
       [](const BTL_TRANSCMD& r) { EXPECT_EQ(r.scout_party, -1); }},
      {"change to held uids",
       [](BTL_TRANSCMD& r) {
         // The new line-up may mix fighters and standby: 503 comes in from standby while 502 goes
         // out. Zeros mark empty places and do not count as duplicates.
         r.command_kind = 5;
         r.party_uids[0] = 503;
         r.party_uids[1] = 501;
         r.party_uids[2] = r.party_uids[3] = 0;
         r.standby_uids[0] = 502;
         r.standby_uids[1] = r.standby_uids[2] = r.standby_uids[3] = 0;
       },
       true, [](const BTL_TRANSCMD& r) { EXPECT_EQ(r.command_kind, 5u); }},
      {"change to a foreign uid",
       [](BTL_TRANSCMD& r) {
         r.command_kind = 5;
         r.party_uids[0] = 999;
         r.party_uids[1] = r.party_uids[2] = r.party_uids[3] = 0;
         r.standby_uids[0] = r.standby_uids[1] = r.standby_uids[2] = r.standby_uids[3] = 0;
       },
       false, [](const BTL_TRANSCMD& r) { EXPECT_EQ(r.command_kind, 2u); }},
      {"change naming one monster twice",
       [](BTL_TRANSCMD& r) {
         r.command_kind = 5;
         r.party_uids[0] = 501;
         r.party_uids[1] = r.party_uids[2] = r.party_uids[3] = 0;
         r.standby_uids[0] = 501;
         r.standby_uids[1] = r.standby_uids[2] = r.standby_uids[3] = 0;
       },
       false, [](const BTL_TRANSCMD& r) { EXPECT_EQ(r.command_kind, 2u); }},
      {"change to an empty party",
       [](BTL_TRANSCMD& r) {
         r.command_kind = 5;
         for (int i = 0; i < 4; ++i) r.party_uids[i] = 0;
         r.standby_uids[0] = 501;
         r.standby_uids[1] = r.standby_uids[2] = r.standby_uids[3] = 0;
       },
       false, [](const BTL_TRANSCMD& r) { EXPECT_EQ(r.command_kind, 2u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BTL_TRANSCMD r = sampleCommand();
    c.spoil(r);
    EXPECT_EQ(Communication::ValidatePeerCommand(r), c.sound);
    c.check(r);
  }
}

TEST_F(CommunicationTest, ExchangeSendsOwnCommandAndAppliesThePeersMirrored) {
  // The first call already sends this side's command, although it returns false because the turn
  // cannot go on without the peer's.
  EXPECT_FALSE(Net::updateConnection()) << "nothing from the peer yet";
  std::vector<uint8_t> sent;
  ASSERT_TRUE(peer().receive(sent));
  BTL_TRANSCMD own{};
  ASSERT_TRUE(Communication::DeserializeTransCmd(sent.data(), sent.size(), own));
  EXPECT_EQ(own.command_kind, 2u);
  EXPECT_EQ(own.slot_actions[0].tgt_side, 1);
  EXPECT_EQ(own.slot_actions[0].tgt_pno, 1);
  EXPECT_FALSE(peer().receive(sent)) << "sent once a turn";

  BTL_TRANSCMD cmd{};
  cmd.command_kind = 2;
  cmd.scout_party = -1;
  // Slot 0 repeats the tactics the monster already has and slot 1 sends them raised by one, so
  // only the second may set the re-think flag.
  cmd.slot_tactics[0] = BtlMns_GetBtlMns(1, 0)->prm.tactics;
  cmd.slot_tactics[1] = static_cast<uint8_t>(BtlMns_GetBtlMns(1, 1)->prm.tactics + 1);
  cmd.slot_actions[0] = {0, 1, 1, 1, 0};  // the peer's enemy side is our side 0
  cmd.slot_actions[1] = {0, 0, 0, 0, 0};
  peerSends(cmd);
  EXPECT_TRUE(Net::updateConnection());
  const BTLAI_ACT* a0 = BtlAI_GetActorAction(1, 0);
  const BTLAI_ACT* a1 = BtlAI_GetActorAction(1, 1);
  // Each device counts itself as side 0, so target sides swap on arrival: a sent 1 becomes 0 and a
  // sent 0 becomes 1. The position within the party is kept as sent.
  EXPECT_EQ(a0->tgt_side, 0);
  EXPECT_EQ(a0->tgt_pno, 1);
  EXPECT_EQ(a1->tgt_side, 1);
  EXPECT_EQ(BtlMns_GetBtlMns(1, 0)->btl_flg & BTLMNS_FLG_RETHINK, 0) << "same tactics";
  EXPECT_NE(BtlMns_GetBtlMns(1, 1)->btl_flg & BTLMNS_FLG_RETHINK, 0) << "changed tactics ask for a re-think";
  EXPECT_EQ(Communication::BtlSubMenu_GetWlessCmdKind(0), 0) << "orders clear both slots";
  // The sent mark must be down again after a completed exchange, or the next turn's command would
  // not go out.
  EXPECT_FALSE(Communication::IsCommandSended());
}

// This side's command carries each present slot's tactics and action, the game record's
// line-up, the chosen item and the scouted slot; a slot without a monster is left as it was.
TEST_F(CommunicationTest, OwnCommandCarriesTacticsLineUpItemAndScouting) {
  // The uids come from the game record, not from the monsters placed in the battle, so the kept
  // monsters are created here and entered into party and standby.
  const unsigned p0 = SynGame_AddMonster(1, 0);
  const unsigned p1 = SynGame_AddMonster(1, 0);
  const unsigned s0 = SynGame_AddMonster(1, 0);
  SynGame_AddParty(p0);
  SynGame_AddParty(p1);
  SynGame_AddStandby(s0);
  BtlMns_GetBtlMns(0, 0)->prm.tactics = 3;
  BtlMns_GetBtlMns(0, 1)->prm.tactics = 5;
  BtlItem_SetInfo(BTLITEM_INFO{21, 1, 1});
  BtlSct_SetTargetPartyNo(1);
  BTL_TRANSCMD r{};
  // A marker in a slot that holds no monster, showing that WlessSub_CreateCommand skips it instead
  // of writing zero.
  r.slot_tactics[2] = 9;
  Communication::WlessSub_CreateCommand(r);
  EXPECT_EQ(r.command_kind, 2u);
  EXPECT_EQ(r.slot_tactics[0], 3);
  EXPECT_EQ(r.slot_tactics[1], 5);
  EXPECT_EQ(r.slot_tactics[2], 9) << "no monster in slot 2";
  EXPECT_EQ(r.slot_actions[1].tgt_pno, 0);
  EXPECT_EQ(r.party_uids[0], p0);
  EXPECT_EQ(r.party_uids[1], p1);
  EXPECT_EQ(r.standby_uids[0], s0);
  EXPECT_EQ(r.item_choice.item, 21);
  EXPECT_EQ(r.scout_party, 1);
  EXPECT_EQ(std::memcmp(Communication::BtlSubMenu_GetTransCmnData(0), &r, sizeof r), 0) << "kept in slot 0";

  // The menus' entries: none before the first turn, none against the AI.
  Communication::BtlSubMenu_SetWlessCleanCmdData();
  // Brings the battle to turn 1. The command kind is set again afterwards so that the result does
  // not rest on what these calls leave in it.
  Btl_Init();
  Btl_Main();
  Btl_IncTurnCnt();
  BtlMain_SetCmdKind(2);
  Communication::BtlSubMenu_CreateWlessCmdData();
  EXPECT_EQ(Communication::BtlSubMenu_GetWlessCmdKind(0), 2) << "turn 1";
  Communication::BtlSubMenu_SetWlessCleanCmdData();
  Communication::SetEnemyNpc();
  Communication::BtlSubMenu_SetWlessCmdData();
  EXPECT_EQ(Communication::BtlSubMenu_GetWlessCmdKind(0), 0) << "the AI needs no command";
  Btl_Term();
}

// The peer's command waits for this side's own; a silent peer is given up only under the
// time-up rule.
TEST_F(CommunicationTest, PeersCommandWaitsForOursAndASilentPeerForTheTimeUpRule) {
  Communication::CommandSend(true);  // as if sent, but slot 0 holds no command
  BTL_TRANSCMD cmd{};
  cmd.command_kind = 2;
  cmd.scout_party = -1;
  // Differs from the monster's present tactics by one, so an application that came too early would
  // be visible.
  cmd.slot_tactics[0] = static_cast<uint8_t>(BtlMns_GetBtlMns(1, 0)->prm.tactics + 1);
  peerSends(cmd);
  EXPECT_FALSE(Net::updateConnection());
  EXPECT_NE(BtlMns_GetBtlMns(1, 0)->prm.tactics, cmd.slot_tactics[0]) << "nothing applied";

  const auto limit = g_battleHooks.exchangeCommandTimeLimit;
  // With a limit of zero the time is up at once, which leaves the rule as the only thing that
  // decides whether the peer is given up.
  g_battleHooks.exchangeCommandTimeLimit = [] { return 0.0f; };
  Communication::BattleInit();
  BtlMain_SetCmdKind(2);
  // Rule 0 has to run first: once bit 27 lets the peer be given up, the opponent stays with the AI
  // and the waiting case could no longer be seen.
  for (uint64_t rule : {uint64_t{0}, uint64_t{1} << 27}) {
    Btl_SetRule(rule);
    EXPECT_EQ(Net::updateConnection(), rule != 0) << "rule " << rule;
    EXPECT_EQ(Communication::IsEnemyIsNpc(), rule != 0) << "rule " << rule;
  }
  // The hook table is global, so the saved function goes back for whatever test runs next.
  g_battleHooks.exchangeCommandTimeLimit = limit;
  Btl_SetRule(0);
}

TEST_F(CommunicationTest, OwnMemberChangeSendsTheChosenLineUp) {
  BtlMain_SetCmdKind(5);
  // Side 0 takes the new fighting party and side 2 the new standby. For kind 5 the record is
  // filled from this choice, not from the game record's line-up.
  BtlChg_SetNewParty(0, 12, 11, 0, 0);
  BtlChg_SetNewParty(2, 13, 0, 0, 0);
  EXPECT_FALSE(Net::updateConnection());
  std::vector<uint8_t> sent;
  ASSERT_TRUE(peer().receive(sent));
  BTL_TRANSCMD own{};
  ASSERT_TRUE(Communication::DeserializeTransCmd(sent.data(), sent.size(), own));
  EXPECT_EQ(own.command_kind, 5u);
  const uint32_t party[4] = {12, 11, 0, 0};
  const uint32_t standby[4] = {13, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(own.party_uids[i], party[i]) << i;
    EXPECT_EQ(own.standby_uids[i], standby[i]) << i;
  }
}

TEST_F(CommunicationTest, ActionNoDeviceWouldSendBecomesThePlainAttack) {
  Net::updateConnection();
  BTL_TRANSCMD cmd{};
  cmd.command_kind = 2;
  cmd.scout_party = -1;
  // Action number, side and position are all out of range. The command is still accepted and the
  // turn completes; only this action is replaced, by action 0 on our slot 0.
  cmd.slot_actions[0] = {9999, 7, 42, 1, 0};
  peerSends(cmd);
  EXPECT_TRUE(Net::updateConnection());
  const BTLAI_ACT* a = BtlAI_GetActorAction(1, 0);
  EXPECT_EQ(a->act_no, 0);
  EXPECT_EQ(a->tgt_side, 0);
  EXPECT_EQ(a->tgt_pno, 0);
}

TEST_F(CommunicationTest, PeersMemberChangeAndGivingUpSettleTheTurnsCommand) {
  Net::updateConnection();
  BTL_TRANSCMD cmd{};
  cmd.command_kind = 5;
  cmd.scout_party = -1;
  // The line-up names 503 and 501 but leaves out 502, and is still applied: a change need not list
  // each monster the peer holds.
  cmd.party_uids[0] = 503;
  cmd.standby_uids[0] = 501;
  peerSends(cmd);
  EXPECT_TRUE(Net::updateConnection());
  EXPECT_EQ(BtlMain_GetCmdKind(), 5);
  // The peer's line-up is requested for the enemy side only, exactly as it was sent.
  const BTLCHG_TBL& chg = BtlChg_GetTbl();
  // Only the enemy's bit, value 2, is set, so the player's own line-up stays untouched, as the
  // zeros below confirm.
  EXPECT_EQ(chg.flags, 2u);
  const uint32_t party[4] = {503, 0, 0, 0};
  const uint32_t standby[4] = {501, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(chg.enemy.party[i], party[i]) << i;
    EXPECT_EQ(chg.enemy.standby[i], standby[i]) << i;
    EXPECT_EQ(chg.player.party[i], 0u) << i;
  }

  // A second turn with the ranks reversed: above, the peer's change replaced our kind 2, while
  // here our kind 4 outlasts the peer's ordinary orders.
  BtlMain_SetCmdKind(4);
  EXPECT_FALSE(Net::updateConnection());
  cmd.command_kind = 2;
  peerSends(cmd);
  EXPECT_TRUE(Net::updateConnection());
  EXPECT_EQ(BtlMain_GetCmdKind(), 4) << "our giving up stands";
}

// Both ends of one duel process the sides in one order: the parent as they stand, the child
// reversed.
TEST_F(CommunicationTest, TheChildOfADuelSeesTheSidesReversed) {
  EXPECT_TRUE(Btl_IsNotReverse()) << "end 0 is the parent";
  // Only the link is swapped, so the answer must follow from which end this device holds.
  Net::setLink(&m_pair->end(1));
  EXPECT_FALSE(Btl_IsNotReverse()) << "end 1 is the child";
}

TEST_F(CommunicationTest, LostPeerHandsTheOpponentToTheAI) {
  m_pair->dropPeer(0);
  EXPECT_TRUE(Net::updateConnection());
  EXPECT_TRUE(Communication::IsEnemyIsNpc());
  EXPECT_TRUE(Net::isPeerGivenUp());
  // From now on nothing of the peer is applied, and every turn goes on at once.
  BTL_TRANSCMD cmd{};
  cmd.command_kind = 5;
  // Puts a member change into the peer's slot by hand, as if it had arrived just before the loss.
  // The wait check has to clear it and still let the turn proceed.
  Communication::CommandCopy(cmd, 1);
  EXPECT_TRUE(Communication::BtlSubMenu_CheckCmdWait());
  EXPECT_EQ(Communication::BtlSubMenu_GetWlessCmdKind(1), 0) << "a pending change of the lost peer is dropped";
}

TEST_F(CommunicationTest, SecondTimeOutTakesTheInputTimeAway) {
  // One time-out is tolerated and the second brings the limitation; a reset starts the count from
  // nothing.
  Communication::BattleCmdTimeOut();
  EXPECT_FALSE(Communication::BattleCmdTimeOutLimitation());
  Communication::BattleCmdTimeOut();
  EXPECT_TRUE(Communication::BattleCmdTimeOutLimitation());
  Communication::BattleCmdTimeOutReset();
  EXPECT_FALSE(Communication::BattleCmdTimeOutLimitation());
  Btl_SetBtlType(0);
  Communication::BattleCmdTimeOut();
  Communication::BattleCmdTimeOut();
  EXPECT_FALSE(Communication::BattleCmdTimeOutLimitation()) << "counted only in online duels";
}

TEST(PlayerDataTest, SerialisedSlotTakesItsWholeRecord) {
  Communication::PLAYER_DATA p{};
  p.in_use = true;
  p.player_no = 7;
  p.init_flag = true;
  p.player_text[0] = 'A';
  p.player_text[51] = 'Z';
  p.wireless.battle_win = 0x1234;
  Serialize::Converter converter;
  Serialize::Processor processor(converter);
  Serialize::process(processor, p);
  const std::vector<signed char>& b = converter.bytes();
  // The profile and the wireless record travel in their own forms.
  Serialize::Converter profileOnly;
  Serialize::Processor profileWriter(profileOnly);
  Serialize::process(profileWriter, p.profile);
  Serialize::Converter wirelessOnly;
  Serialize::Processor wirelessWriter(wirelessOnly);
  Serialize::process(wirelessWriter, p.wireless);
  const std::size_t wireless = wirelessOnly.bytes().size();
  // The fixed part is 55 bytes: in_use, player_no and init_flag at one byte each, then 52
  // characters of text at 3 to 54. The profile follows, and the wireless record fills the end,
  // which is why its start is found by counting back from the size.
  ASSERT_EQ(b.size(), 55 + profileOnly.bytes().size() + wireless);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1], 7);
  EXPECT_EQ(b[3], 'A');
  EXPECT_EQ(b[54], 'Z');
  // The win count leads the wireless record with its low byte first, so 0x1234 shows 0x34 here.
  EXPECT_EQ(static_cast<uint8_t>(b[b.size() - wireless]), 0x34);

  Communication::PLAYER_DATA back{};
  Serialize::Restorer restorer(b);
  Serialize::Processor reader(restorer);
  Serialize::process(reader, back);
  EXPECT_EQ(back.player_no, 7);
  EXPECT_EQ(back.wireless.battle_win, 0x1234);
}

TEST_F(CommunicationTest, PlayerSlots) {
  EXPECT_NE(Communication::GetDisablePlayerData(), nullptr);
  for (int i = 0; i < Communication::kPlayerDataNum; ++i) {
    Communication::GetPlayerData(i)->in_use = true;
    // Numbers start at 10 so that they cannot be mistaken for slot indexes: 13 is found in slot 3,
    // while looking up 3 finds nobody.
    Communication::GetPlayerData(i)->player_no = static_cast<uint8_t>(10 + i);
  }
  EXPECT_EQ(Communication::GetDisablePlayerData(), nullptr);
  EXPECT_EQ(Communication::GetPlayerDataByPlayerNo(13), Communication::GetPlayerData(3));
  EXPECT_EQ(Communication::GetPlayerDataByPlayerNo(3), nullptr);
  Communication::ResetPlayerData();
  // With every slot released, the search for a free one yields the first.
  EXPECT_EQ(Communication::GetDisablePlayerData(), Communication::GetPlayerData(0));
  EXPECT_FALSE(Communication::GetPlayerData(0)->init_flag);
}

}  // namespace
