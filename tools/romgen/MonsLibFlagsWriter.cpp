/*
 * Builds a fixed block of 520 bytes in which each listed monster kind sets one bit, first for the
 * spoiler list and then for the delivery list.
 */
#include "romgen/MonsLibFlagsWriter.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "romgen/ParamBytes.h"

namespace romgen {
namespace {

void setBits(std::vector<unsigned char>& b, std::size_t words, const std::vector<unsigned>& kinds) {
  for (unsigned kind : kinds) {
    if (kind >= 2048) throw std::runtime_error("flag of monster kind " + std::to_string(kind) + " above 2047");
    // Kind 45 gives word 1, byte 1 within it and bit 5, so byte 5 of the block; a repeated kind
    // sets the same bit again.
    const std::size_t at = words + (kind / 32) * 4 + (kind % 32) / 8;
    b.at(at) = static_cast<unsigned char>(b.at(at) | (1u << (kind % 8)));
  }
}

}  // namespace

std::vector<unsigned char> MonsLibFlagsWriter::bytes(const std::vector<unsigned>& spoilerKinds,
                                                     const std::vector<unsigned>& deliveryKinds) {
  std::vector<unsigned char> b(8 + 2 * 256, 0);
  std::memcpy(b.data(), "FLAG", 4);
  setBits(b, 8, spoilerKinds);
  setBits(b, 8 + 256, deliveryKinds);
  return b;
}

}  // namespace romgen
