// A large menu layout (50 panels of 40 nodes: plain nodes, sprites, labels, buttons with
// titles, with clips on every panel): trees built straight from a loaded reader, builds of
// one file through the shared reader as node bases make them, and a fresh load per build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/CreatorReader.h"
#include "Tovix2dEx/creator/CreatorReader.h"
#include "romgen/SceneFileWriter.h"
#include "tovix2d/tovix2d.h"
#include "BenchTempFolder.h"

namespace {

constexpr int kPanels = 50;
constexpr int kNodesPerPanel = 40;
constexpr const char* kFile = "2D/scene/bench/kz_large.ccreator";

// Writes one panel as JSON text with bare, unquoted keys, which fromJson has to accept. Names
// carry the panel and the child index, so child 5 of panel 3 is "n3_5" and no two children in the
// file share a name.
std::string panel(int p) {
  const std::string id = std::to_string(p);
  std::string children;
  for (int i = 0; i < kNodesPerPanel; ++i) {
    const std::string n = id + "_" + std::to_string(i);
    // Common part of the sprite, label and button entries, which nest their name and position
    // under "node"; a plain Node holds its name directly and does not use this.
    const std::string node = "node: { name: \"n" + n + "\", position: { x: " + std::to_string(i) + ", y: 3 } }";
    if (!children.empty()) children += ",";
    // The kind follows i % 4, so 40 children give ten each of nodes, sprites, labels and buttons.
    // Each button adds one title label below it, which is the kNodesPerPanel / 4 term of
    // kNodesPerTree; a change to this mix must be carried over there.
    switch (i % 4) {
      case 0: children += "{ object_type: \"Node\", object: { name: \"n" + n + "\" }, children: [] }"; break;
      case 1: children += "{ object_type: \"Sprite\", object: { " + node + ", spriteFrameName: \"f.png\" }, children: [] }"; break;
      case 2:
        children += "{ object_type: \"Label\", object: { " + node + ", labelText: \"label " + n +
                    "\", fontName: \"Arial\", fontSize: 20 }, children: [] }";
        break;
      default:
        children += "{ object_type: \"Button\", object: { " + node + ", transition: 3, zoomScale: 1.1 }, children: [ "
                    "{ object_type: \"Label\", object: { node: { name: \"t" + n +
                    "\" }, labelText: \"ok\", fontName: \"Arial\" }, children: [] } ] }";
        break;
    }
  }
  // The clip raises opacity from 0 to 255 in 0.3 seconds. The defaultClip entry must match the
  // clip's name for playOnLoad to have a clip to start.
  return "{ object_type: \"Node\", object: { name: \"panel" + id +
         "\", contentSize: { width: 300, height: 200 }, anchorPoint: { x: 0.5, y: 0.5 }, animations: { playOnLoad: true, "
         "defaultClip: \"open\", clips: [ { name: \"open\", duration: 0.3, curves: [ { properties: { opacity: [ "
         "{ frame: 0, value: 0 }, { frame: 0.3, value: 255 } ] } } ] } ] } }, children: [ " +
         children + " ] }";
}

// The engine and the large file in a folder of their own, made once for the process.
struct Fixture {
  Fixture() {
    root = BenchTemp::makeFolder("creator-reader");
    std::filesystem::create_directories(root / "2D/scene/bench");
    std::string panels;
    // Commas go between panels only: the first panel gets an empty prefix.
    for (int p = 0; p < kPanels; ++p) panels += (p ? "," : "") + panel(p);
    const std::vector<unsigned char> bytes = romgen::SceneFileWriter::fromJson(
        "{ version: \"bench\", root: { object_type: \"Node\", object: { name: \"root\" }, children: [ " + panels + " ] } }");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any reader can open it. Binary mode keeps the bytes unchanged.
    std::ofstream(root / kFile, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
    tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
    tovix2d::Director::getInstance()->setOpenGLView(tovix2d::GLView::createWithRect("bench", tovix2d::Rect(0, 0, 1136, 640)));
  }
  ~Fixture() { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

// The fixture is built on the first call and destroyed at process exit. Each benchmark calls this
// before it touches kFile, so any one of them can be run alone.
const Fixture& fixture() {
  static const Fixture s_fixture;
  return s_fixture;
}

// The root, and per panel the panel, its nodes and the title of every fourth (a button).
constexpr std::int64_t kNodesPerTree = 1 + kPanels * (1 + kNodesPerPanel + kNodesPerPanel / 4);

void BM_BuildLargeTreeFromALoadedReader(benchmark::State& state) {
  fixture();
  // Catches what loading and setup autorelease and stays until the function ends, while the pool
  // inside the loop is emptied in each pass.
  tovix2d::AutoreleasePool keep;
  tovix2d::RefPtr<creator::CreatorReader> reader(creator::CreatorReader::createWithFilename(kFile));
  reader->setup();
  for (auto _ : state) {
    tovix2d::AutoreleasePool pool;
    // Declared after the pool, so this reference is dropped first and the pool empties afterwards.
    // Both happen inside the loop, so tearing down is part of the measured time.
    tovix2d::RefPtr<creator::AnimationManager> manager = creator::AnimationManager::create();
    benchmark::DoNotOptimize(reader->createTree(manager.get()));
  }
  // Items are nodes: 1 + 50 * (1 + 40 + 10) = 2551 for each pass. All three benchmarks use this
  // count, so their item rates compare directly.
  state.SetItemsProcessed(state.iterations() * kNodesPerTree);
}
BENCHMARK(BM_BuildLargeTreeFromALoadedReader)->Unit(benchmark::kMillisecond);

void BM_RepeatedBuildThroughTheSharedReader(benchmark::State& state) {
  fixture();
  tovix2d::AutoreleasePool keep;
  // A node base alive elsewhere keeps the reader and the file's bytes cached.
  std::shared_ptr<Tovix2dEx::CreatorReader> held = Tovix2dEx::CreatorReader::sharedOrNew(kFile);
  for (auto _ : state) {
    tovix2d::AutoreleasePool pool;
    tovix2d::RefPtr<creator::AnimationManager> manager = creator::AnimationManager::create();
    // The lookup by file name is inside the timed part, unlike in the benchmark above. The shared
    // pointer it returns lives to the end of this statement, long enough for the build.
    benchmark::DoNotOptimize(&Tovix2dEx::CreatorReader::sharedOrNew(kFile)->createTree(*manager));
  }
  state.SetItemsProcessed(state.iterations() * kNodesPerTree);
}
BENCHMARK(BM_RepeatedBuildThroughTheSharedReader)->Unit(benchmark::kMillisecond);

// Nothing is kept between passes: the reader is created, set up and used under the pool of a
// single pass, so the difference from the first benchmark is the cost of loading and setup.
void BM_LoadCheckAndBuildEachTime(benchmark::State& state) {
  fixture();
  for (auto _ : state) {
    tovix2d::AutoreleasePool pool;
    creator::CreatorReader* reader = creator::CreatorReader::createWithFilename(kFile);
    reader->setup();
    tovix2d::RefPtr<creator::AnimationManager> manager = creator::AnimationManager::create();
    benchmark::DoNotOptimize(reader->createTree(manager.get()));
  }
  state.SetItemsProcessed(state.iterations() * kNodesPerTree);
}
BENCHMARK(BM_LoadCheckAndBuildEachTime)->Unit(benchmark::kMillisecond);

}  // namespace
