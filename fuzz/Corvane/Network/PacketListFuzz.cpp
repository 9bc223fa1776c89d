// The reader of the packet lists that message bodies carry, on any bytes: a list it accepts
// writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Corvane/Network/QenBattle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<int8_t> bytes(reinterpret_cast<const int8_t*>(data), reinterpret_cast<const int8_t*>(data) + size);
  std::vector<Corvane::Network::QenBattle::Packet> packets;
  if (!Corvane::Network::readPacketList(bytes, packets)) return 0;
  if (Corvane::Network::writePacketList(packets) != bytes) std::abort();
  return 0;
}
