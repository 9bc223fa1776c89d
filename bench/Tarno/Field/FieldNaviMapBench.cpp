// One navigation map frame on the giant monster's map: with the map scene open (the giant's
// animated icon, twelve marker icons, the panes and the clouds) against the task without a
// scene, as the field runs it while the map is closed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchFloor.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "romgen/PngWriter.h"
#include "romgen/SceneFileWriter.h"
#include "romgen/SpriteSheetWriter.h"
#include "tovix2d/platform/FileUtils.h"
#include "BenchTempFolder.h"

namespace {

using Vop::Mobile::Vector3;

// Creates the parent folders first, as the stream will not. The stream closes on return, so the
// file is complete before anything loads it.
void writeFile(const std::filesystem::path& p, const std::vector<unsigned char>& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void BM_NaviMapFrame(benchmark::State& state) {
  const bool open = state.range(0) != 0;
  FieldFloorData floor;
  // The floor comes first because its loader switches the root folder and puts the old one back.
  // Run after the switch below, it would still work from its own folder, but here it is finished
  // before this scene's files matter.
  BenchFloor::load(&floor, "corvane_navi_bench_floor");
  auto* files = tovix2d::FileUtils::getInstance();
  // Kept so that the shared file settings can be put back for the benchmarks that run afterwards.
  const std::string old = files->getRootFolder();
  const std::filesystem::path root = BenchTemp::makeFolder("navi-map");
  writeFile(root / "2D/scene/map/A_00.ccreator", romgen::SceneFileWriter::fromJson(R"({ version: "1.0", root: {
    object_type: "Node", object: { name: "navi" }, children: [
      { object_type: "Node", object: { name: "Null_Map" }, children: [
        { object_type: "Node", object: { name: "AWA01", position: { x: 100, y: 50 } }, children: [] } ] },
      { object_type: "Node", object: { name: "navi_BG", contentSize: { width: 1200, height: 800 } }, children: [] },
      { object_type: "Node", object: { name: "Null_Player" }, children: [] },
      { object_type: "Node", object: { name: "Null_Icon" }, children: [] },
      { object_type: "Node", object: { name: "RootPane" }, children: [] },
      { object_type: "Sprite", object: { node: { name: "cloud", contentSize: { width: 640, height: 640 } } }, children: [] } ] } })"));
  // The clip sits on the innermost node and takes scaleX from 1 at frame 0 to 2 at frame 1, so the
  // open map has an animation to advance.
  writeFile(root / FieldNaviMap::Orihalgon::kScene, romgen::SceneFileWriter::fromJson(R"({ version: "1.0", root: {
    object_type: "Node", object: { name: "icon" }, children: [
      { object_type: "Node", object: { name: "DEDAZADUZI" }, children: [
        { object_type: "Node", object: { name: "O_ICON_dwn" }, children: [
          { object_type: "Node", object: { name: "DEDAZADUZI01_01", animations: { clips: [
            { name: "dedazaduzi_map_icon", duration: 1, sample: 30, speed: 1, wrapMode: 2,
              curves: [ { path: "", properties: { scaleX: [ { frame: 0, value: 1 }, { frame: 1, value: 2 } ] } } ] } ] } },
            children: [] } ] },
        { object_type: "Node", object: { name: "O_ICON_up" }, children: [] } ] } ] } })"));
  // The map category's packs (the first holds the arrow), as the map scene loads them.
  for (const std::string pack : {"map_A_0", "map_A_1"}) {
    romgen::SpriteSheetWriter sheet(pack + ".png");
    sheet.setTextureSize(64.0f, 64.0f);
    romgen::SpriteSheetWriter::Frame frame;
    frame.name = pack == "map_A_0" ? "icon_map_arrow.png" : "navi_bg_A_00.png";
    frame.width = frame.height = 32.0f;
    sheet.add(frame);
    // Held in a variable because begin and end must come from one string; two calls to text()
    // could give iterators into different ones.
    const std::string text = sheet.text();
    writeFile(root / ("2D/texture_pack/map/" + pack + ".plist"), std::vector<unsigned char>(text.begin(), text.end()));
    writeFile(root / ("2D/texture_pack/map/" + pack + ".png"), romgen::writePng(64, 64));
  }
  files->setRootFolder(root.string());
  // The purge follows the root change so that paths remembered under the old folder are not used
  // for the new one.
  files->purgeCachedEntries();

  // Declared before the map object, which holds a callback that refers to it, so it is destroyed
  // after that object.
  Vector3 giant(0.0f, 0.0f, 0.0f);
  FieldNaviMap::Links l;
  l.floor = &floor;
  l.mapIndex = [] { return FieldMap::GetMapId("AWA01"); };
  l.teraMap = [](const char*) { return true; };
  l.teraNaviPos = [&giant] { return giant; };
  l.markers = [](const FieldNaviMap&, std::vector<FieldNaviMap::Marker>* out) {
    // Two icon names alternate, six markers each, along a line from (0, 0, 0) to (440, 0, -330).
    for (int i = 0; i < 12; ++i) out->push_back({i % 2 == 0 ? "navi_ic_ladde" : "navi_ic_ex_ma", Vector3(i * 40.0f, 0.0f, -i * 30.0f)});
  };
  FieldNaviMap navi(std::move(l));
  // Only the open run loads the scene, while InitArea runs in both, so the two arguments differ by
  // the scene alone.
  if (open) navi.LoadArea();
  navi.InitArea();
  // Without this check a scene that failed to load would be timed as if it were open. There is no
  // early return, so the clean-up at the end still runs.
  if (open && (navi.GetMapScene() == nullptr || navi.GetTeraIcon() == nullptr || navi.GetIcons().size() != 12)) {
    state.SkipWithError("the map scene did not load");  // the loop below then runs no step
  }
  int frame = 0;
  for (auto _ : state) {
    // The giant moves one unit a frame from 0 to 399 and then starts again at 0, so its icon has a
    // new position on every frame.
    giant.x = static_cast<float>(frame % 400);
    navi.SetTeraPos(FieldMap::GetMapId("AWA01"), giant);
    navi.Update();
    ++frame;
  }
  // The map is unloaded while its folder still exists; then the old root returns, the remembered
  // paths are dropped, and the folder is deleted last.
  navi.Unload();
  files->setRootFolder(old);
  files->purgeCachedEntries();
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_NaviMapFrame)->Arg(0)->Arg(1);

}  // namespace
