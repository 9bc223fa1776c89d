/*
 * Checks that a rule table from the other player is taken only if each item holds a known value.
 * The first test calls the check directly; the second feeds tables through the connection's
 * receive queue, where a refused table must vanish without holding up the next.
 */
#include "Corvane/Network/Menu/BattleCommon/RuleTableCheck.h"

#include <gtest/gtest.h>

#include <memory>

#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Packet.h"

namespace {

namespace Packet = Corvane::Network::Menu::WiFi::Packet;
using Corvane::Battle::Menu::Rule::RuleTable;
using Corvane::Network::Menu::BattleCommon::isRuleTableFromPeerValid;
using Corvane::Network::Menu::WiFi::Battle::QenBattleBasic;

constexpr RuleTable kStandard = {23, 0, 25, 1, 0, 28, 0, 1};

TEST(RuleTableCheck, EveryItemIsCheckedAgainstItsValues) {
  EXPECT_TRUE(isRuleTableFromPeerValid(kStandard));
  EXPECT_TRUE(isRuleTableFromPeerValid({23, 0, 26, 1, 0, 28, 3, 1})) << "any opponent";
  EXPECT_TRUE(isRuleTableFromPeerValid({22, 24, 36, 2, 0, 0, 2, 0})) << "the other ends of each item";
  struct Case {
    size_t item;
    int value;
  };
  // Each case spoils one item of a table that passes, so only that item can cause the refusal:
  // Case{0, 24} turns the leading 23 into 24 and keeps the rest.
  for (const Case& c : {Case{0, 1}, Case{0, 24}, Case{1, 1}, Case{2, 0}, Case{2, 27}, Case{3, 3}, Case{3, -1},
                        Case{4, 1}, Case{5, 26}, Case{6, 4}, Case{6, -1}, Case{7, 2}}) {
    RuleTable t = kStandard;
    t[c.item] = c.value;
    EXPECT_FALSE(isRuleTableFromPeerValid(t)) << "item " << c.item << " = " << c.value;
  }
}

TEST(RuleTableCheck, AnUnknownTableFromThePeerIsDroppedAndTheNextIsTaken) {
  std::unique_ptr<QenBattleBasic> connection = QenBattleBasic::create();
  RuleTable bad = kStandard;
  // Item 6 passes with 0, 2 and 3 in the test above and fails with 4, so 9 is out of range.
  bad[6] = 9;
  for (bool decided : {true, false}) {
    auto packet = [decided](const RuleTable& rule) {
      if (decided) {
        Packet::DecideRule p;
        p.rule = rule;
        return Packet::serialize(p);
      }
      Packet::CurrentRule p;
      p.rule = rule;
      return Packet::serialize(p);
    };
    connection->queueReceivedPacket(packet(bad));
    RuleTable got{};
    EXPECT_FALSE(connection->receiveRule(got, decided)) << decided;
    EXPECT_EQ(got, RuleTable{}) << "nothing written from a dropped table";
    connection->queueReceivedPacket(packet(kStandard));
    ASSERT_TRUE(connection->receiveRule(got, decided)) << decided;
    EXPECT_EQ(got, kStandard);
  }
  // Both passes share one connection, so an empty queue shows that the refused tables were
  // consumed too.
  EXPECT_EQ(connection->receivedPackets().size(), 0u);
}

}  // namespace
