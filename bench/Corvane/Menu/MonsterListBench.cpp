// The monster widgets' heavier steps: replacing the list of a monster grid with 1000 kept
// monsters (a family condition, the rank order and the refresh of the shown page), and one
// frame of a formation window while a plate is dragged over a full party row (preview of both
// rows and the highlight). The frame budget is 33.3 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSample.h"
#include "Battle/BtlStsTbl.h"
#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/MonsterList.h"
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

// The data is built on the first call and the folder is then reused by each later Screen in the
// process. If the build throws, the static stays unset and the next call tries again.
const std::string& sampleData() {
  static const std::string s_root = BenchSample::build("list", {"scenes", "textures"});
  return s_root;
}

using BenchSample::writeFile;

// A running screen holding the plates.
class Screen {
public:
  // Sets things up in order of need: root folder, tables, view, running scene, then the texture
  // pack. Throws when the kind table can't be read back, so that no benchmark runs on missing
  // kinds.
  Screen() {
    tovix2d::setAndroidLogHandler([](int, const std::string&, const std::string&) {});
    tovix2d::FileUtils::getInstance()->setRootFolder(sampleData());
    romgen::EnmyKindTblWriter kinds;
    for (int kind = 1; kind <= 8; ++kind) {
      romgen::EnmyKindRow row;
      // Kinds 1 to 7 get ranks 2 to 8 and kind 8 gets rank 1; odd kinds fall in family 2 and even
      // ones in family 1, so rank order differs from kind order and a family condition can split
      // the list.
      row.rank = static_cast<unsigned>(1 + kind % 8);
      row.family = static_cast<unsigned>(1 + kind % 2);
      row.libraryNo = static_cast<unsigned>(kind);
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
    // The bytes go into a member because the table is handed over as a bare pointer; they stay
    // valid until the destructor has reset the status tables.
    m_status_bytes = statuses.bytes();
    BtlDat_SetStatusTbl(m_status_bytes.data(), static_cast<uint32_t>(m_status_bytes.size()));
    auto* director = tovix2d::Director::getInstance();
    director->setAnimationInterval(1.0f / 30.0f);
    director->setOpenGLView(tovix2d::GLView::createWithRect("bench", tovix2d::Rect(0, 0, 750, 1334)));
    scene = tovix2d::Scene::create();
    director->runWithScene(scene);
    m_pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }
  // Undoes the constructor. The extra frame runs after the nodes are detached but while textures
  // and tables still exist, so work left over from the removal still finds them. The director and
  // file singletons go last, which lets the next benchmark build a new Screen.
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
  // Sends one finger's touch: phase 0 begins, 1 moves, 2 ends, and other values do nothing. The id
  // stays 1 so the calls form one gesture. Points have y upwards while the view takes y downwards,
  // hence the flip on the 1334 high view: y = 827 is sent as 507.
  void touch(int phase, const tovix2d::Vec2& p) {
    std::intptr_t id = 1;
    float x = p.x, y = 1334.0f - p.y;
    tovix2d::GLView* view = tovix2d::Director::getInstance()->getOpenGLView();
    if (phase == 0) view->handleTouchesBegin(1, &id, &x, &y);
    if (phase == 1) view->handleTouchesMove(1, &id, &x, &y);
    if (phase == 2) view->handleTouchesEnd(1, &id, &x, &y);
  }

  tovix2d::Scene* scene = nullptr;

private:
  std::vector<unsigned char> m_status_bytes;
  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> m_pack;
};

void BM_SetMonsterList1000(benchmark::State& state) {
  Screen screen;
  // Sized once, since the list below holds pointers into this vector and growing it would leave
  // them dangling.
  std::vector<MONSTER_INFO> records(1000);
  std::vector<const MONSTER_INFO*> list;
  for (size_t i = 0; i < records.size(); ++i) {
    records[i] = MONSTER_INFO{};
    records[i].uid = static_cast<uint32_t>(i + 1);
    records[i].kind = static_cast<int16_t>(1 + i % 8);
    records[i].couple_plus = static_cast<uint8_t>(i % 50);
    list.push_back(&records[i]);
  }
  auto grid = Corvane::Menu::MonsterList::create({});
  grid->setPosition(375, 667);
  screen.scene->addChild(grid.get());
  screen.frame();
  // Order and condition are set once ahead of the loop, so the timing covers applying them to a
  // replaced list, not choosing them.
  grid->setSortOrderList({2});
  grid->setSearchCondition(Corvane::Menu::MonsterSearchCondition::Result{1, 2}, true);
  for (auto _ : state) {
    grid->setMonsterList(list);
    benchmark::DoNotOptimize(grid->pageCount());
  }
}
BENCHMARK(BM_SetMonsterList1000)->Unit(benchmark::kMicrosecond);

void BM_FormationDragFrame(benchmark::State& state) {
  Screen screen;
  std::vector<MONSTER_INFO> records(5);
  std::vector<Corvane::Menu::MonsterPlateInfo> party, standby;
  for (size_t i = 0; i < records.size(); ++i) {
    records[i] = MONSTER_INFO{};
    records[i].uid = static_cast<uint32_t>(i + 1);
    // The first four records fill the party and the fifth is the one standby monster, the plate
    // that gets dragged.
    records[i].kind = static_cast<int16_t>(1 + i % 4);
    (i < 4 ? party : standby).emplace_back(records[i], nullptr);
  }
  auto window = Corvane::Menu::Formation::Window::create(party, standby, true, false);
  window->setPosition(375, 667);
  screen.scene->addChild(window.get());
  screen.frame();
  tovix2d::Node& plate = window->rowPlates(1).at(0)->touchNode();
  const tovix2d::Size s = plate.getContentSize();
  // The touch starts at the plate's centre, converted to world space because touch() takes world
  // points. The frame above has already run with the window in the scene.
  const tovix2d::Vec2 from = plate.convertToWorldSpace(tovix2d::Vec2(s.width / 2, s.height / 2));
  screen.touch(0, from);
  screen.frame();
  // Two points, (295, 827) and (455, 827), either side of the window's centre line. Alternating
  // between them makes the finger move in each timed frame; a finger at rest would leave less to
  // update.
  const tovix2d::Vec2 over[2] = {tovix2d::Vec2(375 - 80, 667 + 160), tovix2d::Vec2(375 + 80, 667 + 160)};
  int k = 0;
  for (auto _ : state) {
    screen.touch(1, over[k++ % 2]);
    screen.frame();
  }
  // Lets go far outside the 750 x 1334 view, and runs one more frame so the gesture is over before
  // the screen is torn down.
  screen.touch(2, tovix2d::Vec2(-1000, -1000));
  screen.frame();
}
BENCHMARK(BM_FormationDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
