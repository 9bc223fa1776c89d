/*
 * Packs monster kind rows into a buffer that the constructor sizes and zeroes once, behind header
 * bytes that stay zero. set() checks the kind and the name length, clears the row and writes its
 * fields, so kinds can be set in any order.
 */
#include "romgen/EnmyKindTblWriter.h"

#include <algorithm>
#include <stdexcept>

#include "romgen/ParamBytes.h"

namespace romgen {

namespace {
constexpr std::size_t kRowSize = 150;
// Start bit of each slot's 4-bit grade, counted from row offset 70. The entries for slots 1 to 30
// are distinct multiples of 4 from 0 to 116, so no grades overlap or straddle a byte, and together
// they fill 15 bytes.
const int kSlotBit[31] = {-1, 0,  24, 4,  8,  12, 32, 16, 20,  28,  36,  40,  44,  52,  56, 88,
                          84, 92, 96, 48, 60, 116, 64, 68, 72, 76, 80, 100, 104, 108, 112};
}  // namespace

EnmyKindTblWriter::EnmyKindTblWriter(int rows) : m_bytes(8 + rows * kRowSize, 0), m_rows(rows) {}

int EnmyKindTblWriter::tolerBit(int slot) { return slot >= 1 && slot <= 30 ? kSlotBit[slot] : -1; }

void EnmyKindTblWriter::set(int kind, const EnmyKindRow& r) {
  if (kind < 0 || kind >= m_rows) throw std::runtime_error("kind " + std::to_string(kind) + " outside the table");
  // The name field has 8 bytes, so 7 characters leave a terminating zero.
  if (r.modelName.size() > 7) throw std::runtime_error("model name too long: " + r.modelName);
  std::vector<unsigned char>& b = m_bytes;
  const std::size_t o = 8 + static_cast<std::size_t>(kind) * kRowSize;
  // The grades below are ORed in, so without this clearing a second set() would mix old and new
  // bits.
  std::fill(b.begin() + static_cast<std::ptrdiff_t>(o), b.begin() + static_cast<std::ptrdiff_t>(o + kRowSize), 0);
  for (int i = 0; i < 5; ++i) put16(b, o + 2 + 2 * i, r.battleScale[i]);
  put16(b, o + 12, r.sexRatio);
  put8(b, o + 14, (r.rank & 0x0F) | ((r.family & 0x0F) << 4));
  put8(b, o + 15, (r.sizeClass & 0x0F) | (r.holyBeast ? 0x20 : 0) | (r.eggKind ? 0x40 : 0) | (r.ritualKind ? 0x80 : 0));
  // Low 13 bits and high 3 bits share the word: libraryNo 100 with giantCamera 2 gives 0x4064.
  put16(b, o + 16, (r.libraryNo & 0x1FFF) | ((r.giantCamera & 7) << 13));
  put16(b, o + 18, r.scoutKind);
  put16(b, o + 20, r.sizeChangeOffset);
  put8(b, o + 22, r.largeNo);
  put8(b, o + 23, r.farmPos);
  for (int i = 0; i < 4; ++i) {
    put8(b, o + 24 + i, r.camera[i]);
    put16(b, o + 28 + 2 * i, r.zOffset[i]);
    put16(b, o + 36 + 2 * i, r.motionScale[i]);
  }
  put8(b, o + 44, r.forceCamera);
  for (int i = 0; i < 6; ++i) {
    put16(b, o + 46 + 2 * i, r.baseMax[i]);
    put16(b, o + 58 + 2 * i, static_cast<unsigned>(r.defParam[i]) & 0xFFFF);
  }
  for (int slot = 1; slot <= 30; ++slot) {
    const int bit = kSlotBit[slot];
    // Slot 2 starts at bit 24, the low half of byte 73; slot 3 at bit 4, the high half of byte 70.
    b.at(o + 70 + bit / 8) |= static_cast<unsigned char>((r.toler[slot] & 0x0F) << (bit % 8));
  }
  put8(b, o + 85, r.weaponTypes);
  for (int i = 0; i < 8; ++i) put16(b, o + 86 + 2 * i, r.feat[i]);
  put8(b, o + 102, r.expType);
  for (int s = 0; s < 6; ++s) {
    for (int band = 0; band < 4; ++band) put8(b, o + 106 + 4 * s + band, r.grow[s][band]);
  }
  put16(b, o + 130, r.skill);
  put8(b, o + 132, r.footSe);
  put16(b, o + 134, r.dropItem1);
  put16(b, o + 136, r.dropValue1);
  put16(b, o + 138, r.dropItem2);
  put16(b, o + 140, r.dropValue2);
  for (std::size_t i = 0; i < r.modelName.size(); ++i) put8(b, o + 142 + i, static_cast<unsigned char>(r.modelName[i]));
}

}  // namespace romgen
