// An 8-character name against a list of 5,000 banned words: the check made for every name a
// player types, and the filter that runs over every received name.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "Corvane/System/NGWord.h"
#include "romgen/NGWordListWriter.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

constexpr int kWords = 5000;

// Words of 2 to 6 hiragana and Latin letters, with all four star forms.
class WordList {
public:
  // The list file is complete before its folder becomes the root, so code that reads through
  // FileUtils afterwards finds the whole list.
  WordList() {
    char pattern[] = "/tmp/corvane-ngword-bench-XXXXXX";
    m_root = mkdtemp(pattern);
    // The fixed seed yields the same words on every run, which keeps timings comparable.
    std::mt19937 random(20240611);
    romgen::NGWordListWriter writer;
    for (int i = 0; i < kWords; ++i) {
      std::u16string word;
      const int length = 2 + static_cast<int>(random() % 5);
      for (int j = 0; j < length; ++j) {
        // About one letter in three is a to z; the rest run from 0x3042 to 0x3091, as random() %
        // 80 adds at most 79.
        word.push_back(random() % 3 == 0 ? static_cast<char16_t>(u'a' + random() % 26)
                                         : static_cast<char16_t>(0x3042 + random() % 80));
      }
      // The two low bits of i set the flags, so four words in a row cover all four pairs: word 5
      // gets true and false, word 6 false and true.
      writer.add(word, (i & 1) != 0, (i & 2) != 0);
    }
    std::filesystem::create_directories(m_root / "Test");
    const std::vector<unsigned char> bytes = writer.bytes();
    std::ofstream(m_root / "Test" / "data.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root.string());
  }
  ~WordList() { std::filesystem::remove_all(m_root); }

private:
  std::filesystem::path m_root;
};

// Both statics are built on the first call and shared by the benchmarks. The list comes first
// because create() takes no argument and depends on the root folder set there.
Corvane::NGWord& filter() {
  static WordList list;
  static const std::unique_ptr<Corvane::NGWord> f = Corvane::NGWord::create();
  return *f;
}

void BM_IsNGEightCharacterName(benchmark::State& state) {
  Corvane::NGWord& f = filter();
  const std::string name = "ゆうしゃﾘｭｳ1";
  for (auto _ : state) benchmark::DoNotOptimize(f.isNG(name));
}
BENCHMARK(BM_IsNGEightCharacterName);

void BM_FilterEightCharacterName(benchmark::State& state) {
  Corvane::NGWord& f = filter();
  for (auto _ : state) {
    // filter() gets a writable pointer, so each pass starts from a new copy, whose cost is timed
    // too.
    std::u16string name = u"ゆうしゃﾘｭｳ1";
    benchmark::DoNotOptimize(f.filter(name.data()));
  }
}
BENCHMARK(BM_FilterEightCharacterName);

void BM_CreateFromFiveThousandWords(benchmark::State& state) {
  // Called only so that the word list is in place before the first timed create().
  filter();
  for (auto _ : state) benchmark::DoNotOptimize(Corvane::NGWord::create());
}
BENCHMARK(BM_CreateFromFiveThousandWords)->Unit(benchmark::kMillisecond);

}  // namespace
