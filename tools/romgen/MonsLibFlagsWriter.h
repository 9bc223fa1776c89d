#pragma once

#include <vector>

namespace romgen {

// Writes "MonsLibFlags.bin": "FLAG", four zero bytes, then the spoiler and the delivery bits
// of monster kinds 0-2047, 64 little-endian words each.
class MonsLibFlagsWriter {
public:
  static std::vector<unsigned char> bytes(const std::vector<unsigned>& spoilerKinds,
                                          const std::vector<unsigned>& deliveryKinds);
};

}  // namespace romgen
