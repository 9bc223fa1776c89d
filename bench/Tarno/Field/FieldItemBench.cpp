// The stage set-up of a world's items (the whole 672-record store, 600 points over the world's
// maps, 512 placed) against a plain read of the same two files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameData/ParamFile.h"
#include "GameData/SynGameFlag.h"
#include "Lib/VopFramework/src/Data/Xbb.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "romgen/ItemPatternWriter.h"
#include "romgen/PlacementWriter.h"
#include "romgen/XbbWriter.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// Missing parent folders are made first, because opening an output stream does not create them.
// The temporary stream closes at the end of its statement, so a reader can open the finished file
// as soon as this returns.
void write(const fs::path& path, const std::vector<unsigned char>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// A data root with the world's item archive and patterns; removed at exit.
struct Data {
  fs::path root;
  Data() {
    char pattern[] = "/tmp/corvane-itembench-XXXXXX";
    // mkdtemp rewrites the six X characters in place, which is why the pattern is a writable
    // array.
    root = mkdtemp(pattern);
    tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
    romgen::ItemPatternWriter patterns;
    // Equal minimum and maximum counts leave the total no room to vary: 8 groups of 64 give the
    // 512 placed items.
    for (int g = 0; g < 8; ++g) {
      romgen::ItemPatternRecord r;
      r.id = 1;
      r.group = g;
      r.minCount = 64;
      r.maxCount = 64;
      r.weights = {30, 20, 10, 10, 10, 0, 10, 0, 5, 5, 0, 0, 0};
      for (int s = 0; s < 13; ++s) r.contents[static_cast<std::size_t>(s)] = {{1 + s, 1, 60}, {511, 100, 40}};
      patterns.add(r);
    }
    write(root / "Param" / "ItemPattern.bin", patterns.bytes());
    const int first = FieldMap::GetMapCategoryStartIndex(FieldMap::GetMapCategoryIdByWorld(0));
    const int count = FieldMap::GetMapCategoryNum(FieldMap::GetMapCategoryIdByWorld(0));
    romgen::XbbWriter archive;
    int n = 0;
    for (int m = 0; m < count; ++m) {
      romgen::PlacementWriter w;
      // The extra one makes up for the rounded division, and the check on n stops at 600. With 7
      // maps the share is 85 + 1 = 86, so six maps take 516 points and the last takes 84. Cycling
      // n % 8 gives each first number 75 points, more than the 64 a group asks for.
      for (int k = 0; k < 600 / count + 1 && n < 600; ++k, ++n) {
        char name[32];
        std::snprintf(name, sizeof(name), "i_mgbscptukrw_%02d_%02d_00", n % 8, k % 100);
        w.add(name, static_cast<float>(n), 0.0f, static_cast<float>(k));
      }
      archive.add(std::string(FieldMap::GetMapKey(first + m)) + "_I.bin", w.bytes());
    }
    write(root / "Field" / "ItemData" / "A_I.xbb", archive.bytes());
    FieldMap::SetCurrentMapId(first);
  }
  ~Data() {
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
    std::error_code ignored;
    // The error_code overload reports failure without throwing, since an exception leaving a
    // destructor would end the program.
    fs::remove_all(root, ignored);
  }
};

Data& data() {
  // Built on the first call and shared by both benchmarks, so whichever runs first pays for the
  // files, outside its timed loop.
  static Data d;
  return d;
}

void BM_ItemStageSetUp(benchmark::State& state) {
  data();
  FieldObjectManager objects;
  FieldItemGenerator gen;
  long placed = 0;
  for (auto _ : state) {
    FieldObjectPosData points;
    FieldItemGenerator::Links links;
    links.objects = &objects;
    links.points = &points;
    gen.SetLinks(links);
    // Seeding again on every pass makes each one repeat the same draws, so the passes stay
    // comparable.
    SynGame_SetFldItemRandSeed(1234);
    gen.SetupStage();
    // Cleared on each pass, so the counter reports the last set-up and not a sum over all of them.
    placed = 0;
    for (int i = 0; i < FieldItemGenerator::FLD_ITEM_NUM; ++i) placed += gen.GetItemData(i)->symbol != -1 ? 1 : 0;
    benchmark::DoNotOptimize(placed);
  }
  state.counters["placed"] = static_cast<double>(placed);
}
BENCHMARK(BM_ItemStageSetUp)->Unit(benchmark::kMicrosecond);

// The peer: the same two files read whole and the archive opened, nothing decided.
void BM_ItemFilesPlainRead(benchmark::State& state) {
  data();
  for (auto _ : state) {
    Main::FileRPtr patterns = ParamFile::ReadWhole(u"rom:/data/Param/ItemPattern.bin");
    Main::FileRPtr points = ParamFile::ReadWhole(u"rom:/data/Field/ItemData/A_I.xbb");
    Vop::Xbb archive;
    const unsigned char* bytes = ParamFile::Bytes(points.get());
    // The null test comes first, so the buffer size is asked for only when there are bytes to
    // open.
    const bool open = bytes != nullptr && archive.SetData(bytes, points->BufSize());
    benchmark::DoNotOptimize(open);
    benchmark::DoNotOptimize(ParamFile::Bytes(patterns.get()));
    Main::FileDestroy(patterns);
    Main::FileDestroy(points);
  }
}
BENCHMARK(BM_ItemFilesPlainRead)->Unit(benchmark::kMicrosecond);

}  // namespace
