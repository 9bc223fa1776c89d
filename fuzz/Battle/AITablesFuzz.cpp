// The six AI table readers on arbitrary bytes, then every lookup over its whole range, the
// target-condition filter over every row, a run of the target functions and the AI's choices
// on the damaged table; the first bytes also go in as an online peer's action record. The
// first byte picks the table (and the run); the rest is given as it is (a short image must be
// refused) and cut or padded to the table's size.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "Battle/BtlAI.h"
#include "Battle/BtlAIDat.h"
#include "Battle/BtlAITgtFunc.h"
#include "Battle/BtlMns.h"

namespace {

volatile unsigned sink = 0;

template <class F>
void guarded(F f) {
  try {
    f();
  } catch (const std::out_of_range&) {
  }
}

// f over the rows from 0 up to the first it refuses (at most `limit`); rows() also over the
// rows just outside, -1 and `limit`, on some inputs. A refusal is an exception, which costs as
// much as a thousand reads: the rows past the first refused one (refused too) are not asked.
template <class F>
void inside(int limit, F f) {
  for (int i = 0; i < limit; ++i) {
    try {
      f(i);
    } catch (const std::out_of_range&) {
      break;
    }
  }
}

// Whether this input also asks the rows just outside each table (one input in eight).
bool g_edges = false;
// The AI level whose every target row this input reads, -1 to 8.
int g_level = 0;

template <class F>
void rows(int limit, F f) {
  if (g_edges) guarded([&] { f(-1); });
  inside(limit, f);
  if (g_edges) guarded([&] { f(limit); });
}

// The lookups of the table the input gave; the other five hold zeros on every input and
// answer the same each time (reading them was a sixth of an input's time).
void lookups(int table) {
  switch (table) {
    case 0: rows(513, [](int a) { sink += BtlAIDat_GetAIBaseInfo(a)->flag; }); break;
    case 1:
      for (int a = -1; a <= 512; ++a) {
        int first = 0;
        int last = 0;
        if (BtlAIDat_GetAIActionIndex(a, &first, &last)) {
          // The ends of the action's list where the file gives rows of the table; the rows
          // between are all read below (walking every list again was a tenth of an input's
          // time), and a refused row costs a throw (the refusals are asked at the table's ends).
          for (int r : {first, last}) {
            if (r < kAIActionFixNum) sink += BtlAIDat_GetAIActionFix(r)->cond_no;
          }
        }
      }
      rows(7000, [](int r) { sink += BtlAIDat_GetAIActionFix(r)->cond_no; });
      break;
    case 2: rows(513, [](int a) { sink += BtlAIDat_GetAIActConditionAttr(a, 0xFF); }); break;
    case 3:
      // Every row at one level an input, picked by it; the other levels at the table's ends
      // only (a level is a column: the rows read alike at every level).
      for (int level = -1; level <= 8; ++level) {
        if (level == g_level) {
          rows(513, [level](int a) { sink += BtlAIDat_GetAITargetFunc(0, level, a); });
        } else {
          for (int a : {0, 512}) guarded([&] { sink += BtlAIDat_GetAITargetFunc(0, level, a); });
        }
      }
      break;
    case 4: rows(65, [](int bit) { sink += BtlAIDat_CheckAITgtConditionAttr(255, bit); }); break;
    default: {
      int first = 0;
      int last = 0;
      BtlAIDat_GetAIChangeIndex(&first, &last);
      const int changes = last - first + 1 < 100 ? last - first + 1 : 100;
      rows(changes, [&](int r) { sink += BtlAIDat_GetAIChangeFix(first + r)->val_true; });
    }
  }
}

int firstOfRun(const uint8_t* data) { return data[0] / kAITblNum % 8 * 32; }

// The target function of any number is found; a run of 64 condition rows filters targets
// (each row costs as much as a table lookup of 64 bits: all 256 on every input were a fifth
// of its time), and the functions of its first 32 are called.
void filter(int run) {
  BTLAI_TGT_INFO info{BtlMns_GetBtlMns(0, 0), BtlMns_GetBtlMns(1, 0), 0};
  for (int row = 0; row < 256; ++row) {
    const auto f = BtlAITgtFunc_GetFunc(static_cast<unsigned short>(row * 257));
    if (f == nullptr) __builtin_trap();
    if (row < run || row >= run + 64) continue;
    BtlAITgtSet set = BtlAITgtFunc_StartSet(info.tgt_prty, BtlAITgtStart::kExisting);
    BtlAITgtFunc_FilterCondition(&set, &info, row);
    sink += BtlAITgtFunc_GetSlot(set);
    if (row >= run && row < run + 32) sink += f(&info);
  }
}

// Four monsters a side, present and able to act, the enemies on the encounter AI.
void arrange() {
  static BTLMNSINFO infos[8];
  for (int i = 0; i < 8; ++i) {
    BTLMNS* m = BtlMns_GetBtlMns(i / 4, i % 4);
    *m = BTLMNS{};
    infos[i] = BTLMNSINFO{};
    m->info = &infos[i];
    m->exist = 1;
    m->side = static_cast<uint8_t>(i / 4);
    m->slot = static_cast<uint8_t>(i % 4);
    m->prm.hp = m->prm.hpmax = 50;
    m->prm.wise = static_cast<int16_t>(300 * i);
    m->prm.tactics = static_cast<uint8_t>(i % 4);
    m->ai_kind = i < 4 ? 0 : 1;
    infos[i].ai_type = static_cast<uint8_t>(i);
    infos[i].intel_level = static_cast<uint8_t>(i % 3);
    for (int k = 0; k < 16; ++k) infos[i].act_flg[k] = 0x01FF00FFu * static_cast<uint32_t>(k + i);
    for (int a = 0; a < 8; ++a) m->act_list[m->act_num++] = static_cast<uint16_t>(a * 67 % 512);
  }
  // A living standby, so the enemy tamer's change rows are read.
  BTLMNS* standby = BtlMns_GetBtlMns(3, 0);
  *standby = BTLMNS{};
  standby->info = &infos[4];
  standby->exist = 1;
  standby->side = 3;
}

void decide(const uint8_t* data, size_t size) {
  arrange();
  BTLAI_TGT_INFO info{BtlMns_GetBtlMns(0, 1), BtlMns_GetBtlMns(1, 0), 0};
  // A run of 32 of the 256 target functions, picked by the first byte: each scores damage
  // over both parties, and all of them on every input cost eight times as much.
  const int run = firstOfRun(data);
  for (int no = run; no < run + 32; ++no) {
    info.act_no = no * 2;
    sink += BtlAITgtFunc_GetFunc(static_cast<unsigned short>(no))(&info);
  }
  BtlAi_InitStaticVariable();
  sink += BtlAI_SetDefaultAI();
  for (int i = 0; i < 8; ++i) BtlAI_SecondCheck(i / 4, i % 4);
  sink += BtlAI_ComChange() ? 1 : 0;
  if (size >= 7) {
    BTLAI_ACT peer{};
    std::memcpy(&peer.act_no, data + 1, 2);
    peer.tgt_side = data[3];
    peer.tgt_pno = static_cast<int8_t>(data[4]);
    peer.fixed = data[5];
    peer.overlap = data[6];
    BtlAI_SetBtlAiPeerTbl(data[0] % 4, peer);
    const BTLAI_ACT* a = BtlAI_GetActorAction(1, data[0] % 4);
    if (a->tgt_side > 1 || a->tgt_pno < -1 || a->tgt_pno > 3 || a->fixed > 1) __builtin_trap();
  }
  for (int i = 0; i < 8; ++i) *BtlMns_GetBtlMns(i / 4, i % 4) = BTLMNS{};
  *BtlMns_GetBtlMns(3, 0) = BTLMNS{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int table = data[0] % kAITblNum;
  g_edges = size % 8 == 0;
  g_level = static_cast<int>(size % 10) - 1;
  const uint32_t need = BtlAIDat_GetTableSize(table);
  BtlAIDat_ResetTables();
  const uint32_t given = static_cast<uint32_t>(size - 1);
  if (BtlAIDat_SetTable(table, data + 1, given) && given < need) __builtin_trap();
  std::vector<uint8_t> image(need, 0);
  std::memcpy(image.data(), data + 1, given < need ? given : need);
  if (!BtlAIDat_SetTable(table, image.data(), need)) __builtin_trap();
  lookups(table);
  filter(firstOfRun(data));
  decide(data, size);
  BtlAIDat_ResetTables();
  return 0;
}
