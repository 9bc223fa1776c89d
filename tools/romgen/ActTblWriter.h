#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace romgen {

// One action as the data author describes it; kind is split into its four nibbles.
struct ActRow {
  uint32_t attr = 0;
  unsigned attr2 = 0;
  int mp = 0;
  unsigned actClass = 0;
  unsigned range = 0;
  unsigned effectKind = 0;
  unsigned scope = 0;
  int efcRecite = 0;
  int efcInvoke = 0;
  int efcStatus = 0;
  int valMin = 0;
  int valMax = 0;
  int valMinEnmy = 0;
  int valMaxEnmy = 0;
  int prmLo = 0;
  int prmHi = 0;
  int valCap = 0;
  int prmKind = 0;
  unsigned toler = 0;
  unsigned toler2 = 0;
  unsigned status = 0;
  unsigned toldefType = 0;
  unsigned sort = 0;
  unsigned weaponAttr = 0;
  int oneAct = 0;
};

// Writes "ActTbl.bin": the magic "ACT", a word the reader skips, then 512 rows of 40 bytes.
class ActTblWriter {
public:
  void set(int id, const ActRow& row);
  std::vector<unsigned char> bytes() const;

private:
  std::array<ActRow, 512> m_rows{};
};

}  // namespace romgen
