#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "GameData/Item.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameItem.h"
#include "OldMenu/ItemMenuAdapter.h"

namespace {

// All 1024 items owned, none of them equipment, with kind keys that repeat so that the sort
// meets equal keys.
struct FullStock {
  std::vector<ITEMTBL_STRC> rows;

  FullStock() : rows(kItemIdNum) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    for (int id = 0; id < kItemIdNum; ++id) {
      ITEMTBL_STRC& r = rows[static_cast<std::size_t>(id)];
      r.category = 2;
      r.kind_sort_id = static_cast<uint16_t>((id * 7919) % 97);
      r.weapon_sort_id = static_cast<uint16_t>((id * 31) % 101);
      unsigned char* bytes = reinterpret_cast<unsigned char*>(&r);
      bytes[40] = 99;  // stack limit
    }
    Item_SetItemTbl(rows.data(), kItemIdNum);
    for (int id = 0; id < kItemIdNum; ++id) SynGame_AddItem(id, 1);
  }
  ~FullStock() { Item_ReleaseItemTbl(); }
};

void BM_BattleAdapterInit(benchmark::State& state) {
  FullStock stock;
  BattleItemMenuAdapter adapter;
  for (auto _ : state) {
    adapter.Init();
    benchmark::DoNotOptimize(adapter.GetItemNum());
  }
}
BENCHMARK(BM_BattleAdapterInit);

void BM_BattleAdapterSortKind(benchmark::State& state) {
  FullStock stock;
  BattleItemMenuAdapter adapter;
  adapter.Init();
  for (auto _ : state) {
    // Another order first, so that each kind sort has work to do.
    adapter.SortKind(ItemMenuAdapter::SORT_WEAPON);
    adapter.SortKind(ItemMenuAdapter::SORT_KIND);
    benchmark::DoNotOptimize(adapter.GetListId(0));
  }
}
BENCHMARK(BM_BattleAdapterSortKind);

// The peer: a stable sort of the same ids by the same keys.
void BM_StableSortOfKeys(benchmark::State& state) {
  FullStock stock;
  std::vector<uint32_t> base(kItemIdNum);
  for (int id = 0; id < kItemIdNum; ++id) base[static_cast<std::size_t>(id)] = static_cast<uint32_t>(id);
  for (auto _ : state) {
    std::vector<uint32_t> ids = base;
    std::stable_sort(ids.begin(), ids.end(), [](uint32_t a, uint32_t b) {
      return ItemMenuAdapter::SortWeaponFunc(static_cast<int>(a)) <
             ItemMenuAdapter::SortWeaponFunc(static_cast<int>(b));
    });
    std::stable_sort(ids.begin(), ids.end(), [](uint32_t a, uint32_t b) {
      return ItemMenuAdapter::SortKindFunc(static_cast<int>(a)) < ItemMenuAdapter::SortKindFunc(static_cast<int>(b));
    });
    benchmark::DoNotOptimize(ids.data());
  }
}
BENCHMARK(BM_StableSortOfKeys);

}  // namespace
