// The six AI table readers on arbitrary bytes, then every lookup over its whole range and
// the target-condition filter over every row. The first byte picks the table; the rest is
// given as it is (a short image must be refused) and cut or padded to the table's size.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "Battle/BtlAIDat.h"
#include "Battle/BtlAITgtFunc.h"
#include "Battle/BtlMns.h"

namespace {

volatile int sink = 0;

template <class F>
void guarded(F f) {
  try {
    f();
  } catch (const std::out_of_range&) {
  }
}

void lookups() {
  for (int a = -1; a <= 512; ++a) {
    int first = 0;
    int last = 0;
    if (BtlAIDat_GetAIActionIndex(a, &first, &last)) {
      // Walk the action's list as the scorer will, rows from the file included.
      for (int r = first; r <= last && r - first < 7000; ++r) guarded([&] { sink += BtlAIDat_GetAIActionFix(r)->cond_no; });
    }
    guarded([&] { sink += BtlAIDat_GetAIBaseInfo(a)->flag; });
    guarded([&] { sink += BtlAIDat_GetAIActConditionAttr(a, 0xFF); });
    for (int level = -1; level <= 8; ++level) guarded([&] { sink += BtlAIDat_GetAITargetFunc(0, level, a); });
  }
  int first = 0;
  int last = 0;
  BtlAIDat_GetAIChangeIndex(&first, &last);
  for (int r = first; r <= last && r - first < 100; ++r) guarded([&] { sink += BtlAIDat_GetAIChangeFix(r)->val_true; });
  for (int bit = -9; bit <= 64; ++bit) guarded([&] { sink += BtlAIDat_CheckAITgtConditionAttr(255, bit); });
}

void filter() {
  BTLAI_TGT_INFO info{BtlMns_GetBtlMns(0, 0), BtlMns_GetBtlMns(1, 0), 0};
  for (int row = 0; row < 256; ++row) {
    BtlAITgtSet set = BtlAITgtFunc_StartSet(info.tgt_prty, BtlAITgtStart::kExisting);
    BtlAITgtFunc_FilterCondition(&set, &info, row);
    sink += BtlAITgtFunc_GetSlot(set);
    sink += BtlAITgtFunc_GetFunc(static_cast<unsigned short>(row * 257))(&info);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int table = data[0] % kAITblNum;
  const uint32_t need = BtlAIDat_GetTableSize(table);
  BtlAIDat_ResetTables();
  const uint32_t given = static_cast<uint32_t>(size - 1);
  if (BtlAIDat_SetTable(table, data + 1, given) && given < need) __builtin_trap();
  std::vector<uint8_t> image(need, 0);
  std::memcpy(image.data(), data + 1, given < need ? given : need);
  if (!BtlAIDat_SetTable(table, image.data(), need)) __builtin_trap();
  lookups();
  filter();
  BtlAIDat_ResetTables();
  return 0;
}
