/*
 * Gives each message one process() that both writes and reads it, the processor deciding the
 * direction. The order of the calls is therefore the wire format: moving a field changes what both
 * games send and expect, even where the struct declares its fields in another order. Top-level
 * messages start with the kind, so Header can read it from the front of a packet.
 */
#include "Corvane/Network/Menu/WiFi/Packet.h"

#include "GameData/WireLayouts.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Packet {

namespace {

using Scope = Serialize::Log::ScopeIndent;

// The kind travels widened to 32 bits with its sign.
void processKind(Serialize::Processor& p, int8_t& kind) {
  // This start value matters only when writing: a kind of -1 goes out as a 32-bit -1, and reading
  // narrows it back to -1.
  int32_t wide = kind;
  Serialize::process(p, wide);
  if (p.isReading()) kind = static_cast<int8_t>(wide);
}

}  // namespace

void Header::process(Serialize::Processor& p) { processKind(p, kind); }

void RandSync::process(Serialize::Processor& p) {
  Scope scope(p, "RandSync");
  processKind(p, kind);
  Serialize::process(p, value);
}

void CurrentRule::process(Serialize::Processor& p) {
  Scope scope(p, "CurrentRule");
  processKind(p, kind);
  Serialize::process(p, rule);
}

void DecideRule::process(Serialize::Processor& p) {
  Scope scope(p, "DecideRule");
  processKind(p, kind);
  Serialize::process(p, rule);
}

void Party::process(Serialize::Processor& p) {
  Scope scope(p, "Packet::Party");
  Serialize::process(p, custom);
  Serialize::process(p, party);
}

void WaitStartBattle::process(Serialize::Processor& p) {
  Scope scope(p, "WaitStartBattle");
  processKind(p, kind);
  // The nested party writes no kind, as the one above already names the message.
  party.process(p);
}

void DiscoverSync::process(Serialize::Processor& p) { processKind(p, kind); }

void BattleStartSync::process(Serialize::Processor& p) { processKind(p, kind); }

void ProfileData::process(Serialize::Processor& p) {
  Scope scope(p, "ProfileData");
  processKind(p, kind);
  Serialize::process(p, playerNumber);
  Serialize::process(p, profile);
}

void BattleCommand::process(Serialize::Processor& p) {
  Scope scope(p, "BattleCommand");
  processKind(p, kind);
  Serialize::process(p, command);
}

}  // namespace Packet
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
