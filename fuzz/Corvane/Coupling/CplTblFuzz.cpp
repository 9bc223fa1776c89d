// Any bytes as one of the five breeding tables: rows are read up to their end, lookups and row
// walks stay inside the table.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "Corvane/Coupling/CplTbl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static CplTbl* tbl = new CplTbl();  // files are absent: every table starts empty
  const unsigned char* bytes = data + 1;
  const size_t n = size - 1;
  switch (data[0] % 5) {
    case 0: tbl->SetKindTbl(bytes, n); break;
    case 1: tbl->SetKindTypeTbl(bytes, n); break;
    case 2: tbl->Set4GTbl(bytes, n); break;
    case 3: tbl->SetNotRankTbl(bytes, n); break;
    default: tbl->SetRankTopMonsTbl(bytes, n); break;
  }
  unsigned sum = 0;
  for (int r = 0; tbl->GetKindTbl(r)->parent1 != CouplingTbl::kEnd; ++r) sum += tbl->FindKind(CouplingTbl::pairKey(tbl->GetKindTbl(r)->parent1, tbl->GetKindTbl(r)->parent2));
  for (int r = 0; tbl->GetKindTypeTbl(r)->kind != CouplingTbl::kEnd; ++r) sum += tbl->IsKindTypeParent(tbl->GetKindTypeTbl(r)->kind);
  for (int r = 0; tbl->Get4GTbl(r)->grand[0] != CouplingTbl::kEnd; ++r) sum += tbl->FindFourGrand(CouplingTbl::fourKey(tbl->Get4GTbl(r)->grand));
  for (int f = -1; f < 12; ++f) sum += static_cast<unsigned>(tbl->CheckRankTopMons(f));
  for (int k = -2; k < 2050; k += 7) sum += tbl->CheckNotRank(k) + tbl->IsKindParent(k) + tbl->IsFourGrandChild(k);
  try {
    tbl->GetKindTbl(tbl->GetKindTblNum() + 1);
    __builtin_trap();  // past the end row must be refused
  } catch (const std::out_of_range&) {
  }
  return static_cast<int>(sum & 0);
}
