#include <cstddef>
#include <cstdint>
#include <memory>

#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"

namespace {

using Corvane::Network::Menu::WiFi::Battle::QenBattleBasic;
namespace Packet = Corvane::Network::Menu::WiFi::Packet;

constexpr int kMaxPackets = 16;

}  // namespace

// The input is a run of up to 16 received packets, each a length byte and then that many
// bytes; an input longer than 256 bytes also arrives whole as one more packet (profiles and
// parties are that long). The takers then run in turn while they take or drop something; nothing is ever added
// to the list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<QenBattleBasic> connection = QenBattleBasic::create();
  QenBattleBasic& c = *connection;
  c.clearReceivedPackets();
  // At most 16 packets: the takers are asked again after each packet taken, so an input costs
  // the square of its packets, and a longer list reaches nothing a shorter one does not.
  std::size_t at = 0;
  int packets = 0;
  while (at < size && packets++ < kMaxPackets) {
    const std::size_t n = data[at++];
    const std::size_t take = n < size - at ? n : size - at;
    c.queueReceivedPacket(Packet::Bytes(data + at, data + at + take));
    at += take;
  }
  // Profiles are far longer than a length byte: a long tail also makes one packet.
  if (size > 256) c.queueReceivedPacket(Packet::Bytes(data, data + size));
  const std::size_t queued = c.receivedPackets().size();
  // A round that takes and drops nothing leaves nothing for the next.
  while (c.receivedPackets().size() != 0) {
    const std::size_t before = c.receivedPackets().size();
    Corvane::Battle::Menu::Rule::RuleTable rule{};
    Packet::WaitStartBattle wait;
    Communication::BTL_TRANSCMD command{};
    uint32_t value = 0;
    bool taken = c.receiveRule(rule, true);
    taken |= c.receiveRule(rule, false);
    taken |= c.receiveWaitStartBattle(wait);
    taken |= c.receiveDiscoverSync();
    taken |= c.receiveBattleStartSync();
    taken |= c.receiveBattleCommand(command);
    taken |= c.receiveRandSync(value);
    taken |= c.receiveProfileData();
    if (!taken && c.receivedPackets().size() == before) break;
  }
  if (c.receivedPackets().size() > queued) __builtin_trap();
  return 0;
}
