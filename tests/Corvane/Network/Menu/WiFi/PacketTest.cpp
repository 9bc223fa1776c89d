/*
 * Checks the bytes of the battle packets and how the connection hands queued packets to the reads
 * for each kind. Packets are serialized here, put in with queueReceivedPacket and taken out again
 * by the receive calls, so no transport is needed. A read looks past packets of other kinds and
 * leaves them queued, but a damaged one it reaches is removed and ends that read with false.
 */
#include "Corvane/Network/Menu/WiFi/Packet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../../OnlineForeignMaster/SampleMasters.h"
#include "Battle/BtlDlvr.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "GameData/FieldText.h"

namespace {

namespace Packet = Corvane::Network::Menu::WiFi::Packet;
using Corvane::Network::Menu::WiFi::Battle::QenBattleBasic;
using Rule = Corvane::Battle::Menu::Rule::RuleTable;

// Values are narrowed to signed char, so -1 stands for the byte 0xFF in the lists below.
Packet::Bytes bytes(std::initializer_list<int> values) {
  Packet::Bytes b;
  for (int v : values) b.push_back(static_cast<signed char>(v));
  return b;
}

// Puts four bytes together with the lowest first: EF BE AD DE gives 0xDEADBEEF. Each byte passes
// through unsigned char, since a negative signed char would otherwise spread its sign over the
// higher bytes. The caller must make sure that at + 3 lies inside the packet.
int32_t i32At(const Packet::Bytes& b, std::size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
                              static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
                              static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
                              static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

// The same rule goes out as either of the two rule kinds. The value in entry 0 lets a test tell
// which packet a read returned.
Packet::Bytes rulePacket(bool decided, int first) {
  Rule rule{};
  rule[0] = first;
  rule[2] = 25;
  rule[7] = 1;
  if (decided) {
    Packet::DecideRule p;
    p.rule = rule;
    return Packet::serialize(p);
  }
  Packet::CurrentRule p;
  p.rule = rule;
  return Packet::serialize(p);
}

Packet::Bytes commandPacket(uint32_t kind) {
  Packet::BattleCommand p;
  p.command.command_kind = kind;
  return Packet::serialize(p);
}

class PacketTest : public SampleMastersTest {
protected:
  // The fixture is built anew for each test, so no packet left in a queue reaches the next one.
  std::unique_ptr<QenBattleBasic> m_connection = QenBattleBasic::create();
};

TEST_F(PacketTest, WireLayoutOfEachKind) {
  Packet::RandSync rand;
  rand.value = 0xDEADBEEF;
  const Packet::Bytes r = Packet::serialize(rand);
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(i32At(r, 0), 0) << "the kind as a 32-bit 0";
  EXPECT_EQ(static_cast<uint32_t>(i32At(r, 4)), 0xDEADBEEFu);
  // Four bytes of kind and 32 of rule, which is entries 0 to 7 at four bytes each.
  EXPECT_EQ(rulePacket(false, 23).size(), 36u);
  EXPECT_EQ(i32At(rulePacket(true, 23), 0), 2);
  EXPECT_EQ(i32At(rulePacket(true, 23), 4), 23);
  EXPECT_EQ(Packet::serialize(Packet::DiscoverSync()), bytes({5, 0, 0, 0}));
  EXPECT_EQ(Packet::serialize(Packet::BattleStartSync()), bytes({6, 0, 0, 0}));
  EXPECT_EQ(commandPacket(2).size(), 4u + 72u);

  Packet::ProfileData profile;
  profile.playerNumber = 123456789;
  profile.profile.fame_point = 77;
  const Packet::Bytes p = Packet::serialize(profile);
  ASSERT_EQ(p.size(), 8u + 3492u);
  EXPECT_EQ(Packet::Bytes(p.begin(), p.begin() + 4), bytes({7, 0, 0, 0}));
  EXPECT_EQ(i32At(p, 4), 123456789) << "the player number before the profile";
  // The kind and the player number take the first 8 bytes, so the field at 52 inside the profile
  // is found at 60.
  EXPECT_EQ(i32At(p, 8 + 52), 77);

  Packet::WaitStartBattle wait;
  wait.party.custom.kind = 3;
  wait.party.party.party_monster_infos[0].uid = 0x01020304;
  const Packet::Bytes w = Packet::serialize(wait);
  // Kind, custom monster and party follow each other without padding: 4 + 15 + 2848. The party
  // therefore starts at 19, and the first monster's uid lies 28 bytes into it.
  ASSERT_EQ(w.size(), 4u + 15u + 2848u);
  EXPECT_EQ(w[4 + 13], 3) << "the custom monster before the party";
  EXPECT_EQ(i32At(w, 4 + 15 + 28), 0x01020304);
}

TEST_F(PacketTest, KindsAreTakenApartInArrivalOrder) {
  QenBattleBasic& c = *m_connection;
  c.queueReceivedPacket(rulePacket(false, 22));
  c.queueReceivedPacket(commandPacket(2));
  c.queueReceivedPacket(rulePacket(true, 23));
  c.queueReceivedPacket(commandPacket(5));
  Rule rule{};
  // The current rule is at the head of the queue, so this read has to pass over it and over a
  // command to reach the decided one.
  ASSERT_TRUE(c.receiveRule(rule, true)) << "the decided rule behind an older current one";
  EXPECT_EQ(rule[0], 23);
  EXPECT_FALSE(c.receiveRule(rule, true));
  ASSERT_TRUE(c.receiveRule(rule, false)) << "the current rule stayed";
  EXPECT_EQ(rule[0], 22);
  Communication::BTL_TRANSCMD command{};
  ASSERT_TRUE(c.receiveBattleCommand(command));
  EXPECT_EQ(command.command_kind, 2u);
  ASSERT_TRUE(c.receiveBattleCommand(command));
  EXPECT_EQ(command.command_kind, 5u);
  EXPECT_FALSE(c.receiveBattleCommand(command));
  // Four packets went in and four successful reads took them; the failed reads removed nothing.
  EXPECT_EQ(c.receivedPackets().size(), 0u);
  EXPECT_NE(c.getLastReceivedPacketName().find("BattleCommand"), std::string::npos);
}

TEST_F(PacketTest, ACutPacketIsDroppedByTheFirstReadReachingIt) {
  QenBattleBasic& c = *m_connection;
  c.queueReceivedPacket(Packet::serialize(Packet::DiscoverSync()));
  // Three bytes cannot hold the 32-bit kind, yet the packet must not block the queue: the command
  // read that comes upon it removes it.
  c.queueReceivedPacket(bytes({9, 0, 0}));
  Packet::Bytes cutCommand = commandPacket(4);
  cutCommand.pop_back();
  c.queueReceivedPacket(cutCommand);
  c.queueReceivedPacket(commandPacket(2));
  c.queueReceivedPacket(bytes({-1, -1, -1, -1}));  // kind 0xFF: nobody takes it
  Communication::BTL_TRANSCMD command{};
  // One call drops at most one damaged packet and then gives up, even with a whole command further
  // back. The queue goes from 5 to 4 here, the next call drops the cut command, and the third gets
  // command 2.
  EXPECT_FALSE(c.receiveBattleCommand(command)) << "the 3-byte packet";
  EXPECT_EQ(c.receivedPackets().size(), 4u);
  EXPECT_FALSE(c.receiveBattleCommand(command)) << "the command one byte short";
  // The cut command left the caller's struct at its zero start value.
  EXPECT_EQ(command.command_kind, 0u);
  ASSERT_TRUE(c.receiveBattleCommand(command));
  EXPECT_EQ(command.command_kind, 2u);
  EXPECT_TRUE(c.receiveDiscoverSync()) << "packets of other kinds stay";
  EXPECT_FALSE(c.receiveBattleStartSync());
  uint32_t value = 0;
  EXPECT_FALSE(c.receiveRandSync(value));
  EXPECT_EQ(c.receivedPackets().size(), 1u) << "the 0xFF packet waits";

  // The header alone can still be read from an unknown kind; the cast compares its low byte.
  Packet::Header header;
  Serialize::Restorer restorer(bytes({-1, -1, -1, -1}));
  Serialize::Processor processor(restorer);
  header.process(processor);
  EXPECT_EQ(static_cast<uint8_t>(header.kind), 0xFF);
}

TEST_F(PacketTest, APeerProfileOrPartyFailingTheCheckIsDroppedLikeACutOne) {
  QenBattleBasic& c = *m_connection;
  Packet::ProfileData good;
  good.playerNumber = 42;
  good.profile.key_info.type = 4;
  std::memcpy(good.profile.name, "Peer", 4);
  good.profile.party.party_monster_infos[0].uid = 1;
  good.profile.party.party_monster_infos[0].kind = 2;
  good.profile.party.party_monster_infos[0].prm.level = 3;
  // The two packets differ in one monster kind and in the player number. With 7 in the bad one, a
  // profile taken over too early would show up as a peer number other than 0.
  Packet::ProfileData bad = good;
  bad.profile.party.party_monster_infos[0].kind = 1999;
  bad.playerNumber = 7;
  c.queueReceivedPacket(Packet::serialize(bad));
  c.queueReceivedPacket(Packet::serialize(good));
  // The capture covers just the failing read, so the reason found in it belongs to that packet.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(c.receiveProfileData());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ProfileData dropped: monster kind 1999"), std::string::npos);
  EXPECT_EQ(c.peerPlayerNumber(), 0u) << "nothing of it reached the peer's profile";
  ASSERT_TRUE(c.receiveProfileData());
  EXPECT_EQ(c.peerPlayerNumber(), 42u);
  EXPECT_EQ(FieldText::View(c.peerProfile().name), "Peer");

  Packet::WaitStartBattle wait;
  wait.party.party = good.profile.party;
  wait.party.custom.kind = 6;  // no such body type
  c.queueReceivedPacket(Packet::serialize(wait));
  wait.party.custom.kind = 2;
  wait.party.custom.parts_id[0] = 4;
  wait.party.party.standby_monster_infos[1] = good.profile.party.party_monster_infos[0];
  c.queueReceivedPacket(Packet::serialize(wait));
  Packet::WaitStartBattle taken;
  // Zeroes the battle's enemy custom monster first, so the part 4 and kind 2 checked below must
  // come from the accepted packet.
  BtlDlvr_SetEnmyCustomMonster(0, 0, 0, 0, 0);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(c.receiveWaitStartBattle(taken));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("custom body type 6"), std::string::npos);
  ASSERT_TRUE(c.receiveWaitStartBattle(taken));
  EXPECT_EQ(taken.party.custom.parts_id[0], 4);
  EXPECT_EQ(c.peerProfile().custom_param.kind, 2);
  EXPECT_EQ(BtlDlvr_GetEnmyCustomMonster()->parts_id[0], 4) << "the battle gets the peer's custom monster";
  EXPECT_EQ(BtlDlvr_GetEnmyCustomMonster()->kind, 2);
  EXPECT_EQ(c.peerProfile().party.standby_monster_infos[1].kind, 2);
  EXPECT_EQ(FieldText::View(c.peerProfile().name), "Peer") << "the rest of the peer's profile stays";
}

// What the last opponent sent and nobody took is gone when a new matching starts.
TEST_F(PacketTest, ANewMatchingForgetsTheLastOpponentsPackets) {
  QenBattleBasic& c = *m_connection;
  // Two different kinds are queued, to show that the reset is not limited to one of them.
  c.queueReceivedPacket(Packet::serialize(Packet::DiscoverSync()));
  c.queueReceivedPacket(rulePacket(true, 23));
  c.startMatching(0, 0, 0, "", 30, false);
  EXPECT_EQ(c.receivedPackets().size(), 0u);
  EXPECT_FALSE(c.receiveDiscoverSync());
  Rule rule{};
  EXPECT_FALSE(c.receiveRule(rule, true));
}

TEST_F(PacketTest, NothingLeavesWithoutATransport) {
  QenBattleBasic& c = *m_connection;
  EXPECT_FALSE(c.sendBattleCommand(Communication::BTL_TRANSCMD{}));
  // The name of the packet is noted although the send reported false, and nothing sent comes back
  // into the received queue.
  EXPECT_NE(c.getLastSentPacketName().find("BattleCommand"), std::string::npos);
  c.sendRule(Rule{}, true);
  EXPECT_NE(c.getLastSentPacketName().find("DecideRule"), std::string::npos);
  c.sendRule(Rule{}, false);
  EXPECT_NE(c.getLastSentPacketName().find("CurrentRule"), std::string::npos);
  EXPECT_EQ(c.receivedPackets().size(), 0u);
}

}  // namespace
