/*
 * Times the merging of a full set of downloaded notices into the save data's records when an
 * earlier merge has already stored them. The download is built once, the records are cleared and
 * filled outside the timing, and each timed pass merges the same download again. A plain copy of
 * as many records gives a figure to compare with.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Corvane/Title/Menu/OperatorInformation/Utility.h"
#include "GameData/SaveData.h"

namespace {

using namespace Corvane::Title::Menu::OperatorInformation;

// 50 notices with full titles and bodies, all already stored: the common download.
std::vector<DownloadedNotice> fullDownload() {
  std::vector<DownloadedNotice> out;
  for (int i = 0; i < kSavedNum; ++i) {
    DownloadedNotice n;
    // Starts lie an hour apart and each notice lasts a day: notice 2 runs from 1700007200 to
    // 1700093600.
    n.beginDateTime = 1700000000u + static_cast<uint64_t>(i) * 3600u;
    n.endDateTime = n.beginDateTime + 86400u;
    n.title = std::string(203, static_cast<char>('a' + i % 26));
    n.body = std::string(20003, static_cast<char>('A' + i % 26));
    n.category = static_cast<uint8_t>(i % 10);
    out.push_back(n);
  }
  return out;
}

void BM_MergeFullDownload(benchmark::State& state) {
  const std::vector<DownloadedNotice> download = fullDownload();
  // A reference to the array, not a pointer, so that sizeof records below covers all the records.
  OperatorInformationData(&records)[kSavedNum] = SynGame_GetGameData()->operator_information_data;
  std::memset(static_cast<void*>(records), 0, sizeof records);
  mergeNotices(records, download);
  for (auto _ : state) {
    benchmark::DoNotOptimize(mergeNotices(records, download));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MergeFullDownload);

// The floor: copying the 50 records once.
void BM_CopyFiftyRecords(benchmark::State& state) {
  std::vector<OperatorInformationData> from(kSavedNum);
  std::vector<OperatorInformationData> to(kSavedNum);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), sizeof(OperatorInformationData) * kSavedNum);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyFiftyRecords);

}  // namespace
