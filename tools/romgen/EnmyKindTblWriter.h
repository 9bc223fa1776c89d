#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace romgen {

// One monster kind as the data author describes it.
struct EnmyKindRow {
  unsigned sexRatio = 50;
  unsigned rank = 0;  // 0: kind not in use
  unsigned family = 0;
  unsigned sizeClass = 1;
  bool holyBeast = false;
  bool eggKind = false;
  bool ritualKind = false;
  unsigned libraryNo = 0;
  unsigned giantCamera = 0;
  unsigned scoutKind = 0;
  unsigned sizeChangeOffset = 0;
  unsigned largeNo = 0;
  unsigned farmPos = 0;
  std::array<unsigned, 4> camera{};
  std::array<unsigned, 4> zOffset{};
  std::array<unsigned, 4> motionScale{100, 100, 100, 100};
  // The model's scale in battle by size band 0-4, in hundredths.
  std::array<unsigned, 5> battleScale{100, 100, 100, 100, 100};
  unsigned forceCamera = 0;
  std::array<unsigned, 6> baseMax{};
  std::array<int, 6> defParam{};
  std::array<unsigned, 31> toler{};  // grade 0-15 of slots 1-30 (entry 0 unused)
  unsigned weaponTypes = 0;          // bit n: weapon type n
  std::array<unsigned, 8> feat{};
  unsigned expType = 0;
  std::array<std::array<unsigned, 4>, 6> grow{};
  unsigned skill = 0;
  unsigned footSe = 0;
  unsigned dropItem1 = 0;
  unsigned dropValue1 = 0;
  unsigned dropItem2 = 0;
  unsigned dropValue2 = 0;
  std::string modelName;  // at most 7 characters
};

// Writes "EnmyKindTbl.bin": an 8-byte header, then 150-byte rows; every kind not set is empty.
class EnmyKindTblWriter {
public:
  explicit EnmyKindTblWriter(int rows = 2048);
  void set(int kind, const EnmyKindRow& row);
  std::vector<unsigned char> bytes() const { return m_bytes; }

  // The bit at which the packed grade of tolerance slot 1-30 starts.
  static int tolerBit(int slot);

private:
  std::vector<unsigned char> m_bytes;
  int m_rows;
};

}  // namespace romgen
