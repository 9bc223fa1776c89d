// One frame of monster plates on a running screen: 8 battle plates with several conditions
// (the status rotation walks every status kind each frame) against a 4 x 3 grid of kept
// plates (one byte compared each). The frame budget is 33.3 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSample.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlStsTbl.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameMonster.h"
#include "android/LogSink.h"
#include "romgen/BtlStsTblWriter.h"
#include "romgen/EnmyKindTblWriter.h"
#include "tovix2d/tovix2d.h"

namespace {

// A function static, so the costly build runs once although both benchmarks make their own Screen.
const std::string& sampleData() {
  static const std::string s_root = BenchSample::build("plates", {"scenes", "textures"});
  return s_root;
}

using BenchSample::writeFile;

// A running screen holding the plates.
class Screen {
public:
  // Readies the files and tables first, then the view and scene, and the texture pack once the
  // view exists. The kind table is written again for each Screen, over the same path, and a failed
  // read ends the run.
  Screen() {
    tovix2d::setAndroidLogHandler([](int, const std::string&, const std::string&) {});
    tovix2d::FileUtils::getInstance()->setRootFolder(sampleData());
    romgen::EnmyKindTblWriter kinds;
    for (int kind = 1; kind <= 4; ++kind) {
      romgen::EnmyKindRow row;
      // Spreads the four kinds over size classes 0, 3, 6 and 9.
      row.sizeClass = static_cast<unsigned>((kind - 1) * 3);
      row.modelName = "m001";
      kinds.set(kind, row);
    }
    writeFile(sampleData() + "/Param/EnmyKindTbl.bin", kinds.bytes());
    if (EnmyKind_ReadEnmyKindTbl() != 1) throw std::runtime_error("kind table");
    romgen::BtlStsTblWriter statuses;
    for (int id = 0; id < 8; ++id) {
      romgen::StatusRow row;
      row.efcPlus = 205 + id % 4;
      statuses.set(id, row);
    }
    // Held in a member since only a pointer and a length are passed on; the storage has to outlast
    // the use of the tables, which the destructor resets.
    m_status_bytes = statuses.bytes();
    BtlDat_SetStatusTbl(m_status_bytes.data(), static_cast<uint32_t>(m_status_bytes.size()));
    auto* director = tovix2d::Director::getInstance();
    director->setAnimationInterval(1.0f / 30.0f);
    director->setOpenGLView(tovix2d::GLView::createWithRect("bench", tovix2d::Rect(0, 0, 750, 1334)));
    scene = tovix2d::Scene::create();
    director->runWithScene(scene);
    m_pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    // Save data is global and outlives a Screen, so it is cleared here to keep an earlier
    // benchmark's kept monsters out of this one.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }
  // Detaches the plates and runs a frame while the pack and the tables are still there, then
  // releases those, and only then destroys the singletons they were set up with.
  ~Screen() {
    scene->removeAllChildren();
    frame();
    m_pack.reset();
    BtlDat_ResetStatusTables();
    EnmyKind_ReleaseEnmyKindTbl();
    tovix2d::Director::destroyInstance();
    tovix2d::FileUtils::destroyInstance();
  }
  void frame() { tovix2d::Director::getInstance()->mainLoop(); }

  tovix2d::Scene* scene = nullptr;

private:
  std::vector<unsigned char> m_status_bytes;
  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> m_pack;
};

void BM_BattlePlatesFrame(benchmark::State& state) {
  Screen screen;
  std::vector<MONSTER_INFO> records(8);
  // Both vectors get their full size up front: each plate is given the address of its battle
  // record, which must not move while frames run.
  std::vector<BTLMNS> monsters(8);
  for (int i = 0; i < 8; ++i) {
    records[i] = MONSTER_INFO{};
    records[i].uid = static_cast<uint32_t>(i + 1);
    records[i].kind = static_cast<int16_t>(1 + i % 4);
    monsters[i].side = static_cast<uint8_t>(i < 4 ? 0 : 1);
    monsters[i].exist = 1;
    // The step changes with i to vary the load: plate 0 has all eight conditions, plate 1 has ids
    // 0, 2, 4 and 6, plate 2 has 0, 3 and 6, and then the pattern repeats.
    for (int id = 0; id < 8; id += 1 + i % 3) monsters[i].sts.level[id] = 1;
    auto plate = Corvane::Menu::MonsterPlate::create(Corvane::Menu::MonsterPlateInfo(records[i], &monsters[i]));
    plate->setVisibleStatusIcon(true);
    // Four plates to a row, with i / 4 as a whole-number row: i = 5 lands at (250, 600).
    plate->setPosition(100.0f + 150.0f * static_cast<float>(i % 4), 300.0f + 300.0f * static_cast<float>(i / 4));
    screen.scene->addChild(plate.get());
  }
  for (auto _ : state) screen.frame();
}
BENCHMARK(BM_BattlePlatesFrame);

void BM_KeptPlateGridFrame(benchmark::State& state) {
  Screen screen;
  // Works directly on the save data's own records, so this has to come after the Screen, whose
  // constructor zeroes them.
  MONSTER_INFO* kept = SynGame_GetAllMonsterInfo();
  for (int i = 0; i < 12; ++i) {
    kept[i].uid = static_cast<uint32_t>(i + 1);
    kept[i].kind = static_cast<int16_t>(1 + i % 4);
    // Values 0 to 4 in turn, so neighbouring plates differ in the status they show.
    kept[i].prm.field_status = static_cast<int8_t>(i % 5);
    // The null battle record is what sets these plates apart from the battle plates above.
    auto plate = Corvane::Menu::MonsterPlate::create(Corvane::Menu::MonsterPlateInfo(kept[i], nullptr));
    plate->setVisibleStatusIcon(true);
    plate->setVisiblePartyStandbyIcon(true);
    plate->setPosition(100.0f + 180.0f * static_cast<float>(i % 4), 300.0f + 250.0f * static_cast<float>(i / 4));
    screen.scene->addChild(plate.get());
  }
  // Plates are made before the loop, so only running frames is timed and not their creation.
  for (auto _ : state) screen.frame();
}
BENCHMARK(BM_KeptPlateGridFrame);

}  // namespace

BENCHMARK_MAIN();
