// One frame of the battle command menu while the player chooses: the root with four allies
// and four enemies on their plates with gauges, every ally's target lines drawn, the command
// panel and the overlay running. The frame budget is 33.3 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../Menu/BenchSample.h"
#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/Main.h"
#include "Corvane/Battle/Menu/Object/Status.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "GameData/EnmyKind.h"
#include "GameData/SaveData.h"
#include "Script/SynMsg.h"
#include "android/LogSink.h"
#include "romgen/EnmyKindTblWriter.h"
#include "tovix2d/tovix2d.h"

namespace {

const std::string& sampleData() {
  static const std::string s_root = BenchSample::build("battle-menu", {"scenes", "textures", "fonts", "messages"});
  return s_root;
}

using BenchSample::writeFile;

// Fills one seat of the battle: the party entry first, then the monster record that points at it.
// The uid is unique over both sides and never 0, from 1 to 8: side 1, slot 2 gets 1 + 4 + 2 = 7.
void seat(int side, int slot) {
  BTLDLVR_PARTY* party = side == 0 ? BtlDlvr_GetPartyAllyInfo(slot) : BtlDlvr_GetPartyEnmyInfo(slot);
  party->info.kind = 1;
  party->info.uid = static_cast<uint32_t>(1 + side * 4 + slot);
  BTLMNS& m = *BtlMns_GetBtlMns(side, slot);
  // The record is cleared before any field is set; clearing it later would also wipe the info
  // pointer.
  m = BTLMNS{};
  m.info = &party->info;
  m.exist = 1;
  m.side = static_cast<uint8_t>(side);
  m.slot = static_cast<uint8_t>(slot);
  m.prm.hpmax = 100;
  // Slots 0 to 3 get 40, 50, 60 and 70 of 100, so the gauges stand at different partial fills.
  m.prm.hp = static_cast<int16_t>(40 + 10 * slot);
  m.prm.mpmax = 30;
  m.prm.mp = 12;
}

// Tables, save data and messages are put in place before the view and the menu. The steps after
// the loop undo this global state, since it outlives the function.
void BM_CommandMenuFrame(benchmark::State& state) {
  tovix2d::setAndroidLogHandler([](int, const std::string&, const std::string&) {});
  tovix2d::FileUtils::getInstance()->setRootFolder(sampleData());
  romgen::EnmyKindTblWriter kinds;
  romgen::EnmyKindRow row;
  row.modelName = "m001";
  kinds.set(1, row);
  // The sample folder gets a kind table with the single kind 1, the one seat() gives to all eight
  // monsters. It must be on disk before the read below.
  writeFile(sampleData() + "/Param/EnmyKindTbl.bin", kinds.bytes());
  if (EnmyKind_ReadEnmyKindTbl() != 1) throw std::runtime_error("kind table");
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  SynMsg_SetResident();
  auto* director = tovix2d::Director::getInstance();
  director->setAnimationInterval(1.0f / 30.0f);
  // Each frame advances the clips by one frame, as on the device.
  director->setFixedStep(true);
  director->setOpenGLView(tovix2d::GLView::createWithRect("bench", tovix2d::Rect(0, 0, 750, 1334)));
  tovix2d::Scene* scene = tovix2d::Scene::create();
  director->runWithScene(scene);
  {
    // The pack is declared before the menu, so at the end of the block the menu reference is
    // released first and the textures after it.
    Corvane::Menu::Texture::ResidentTexturePack pack;
    // All eight seats are filled before the menu is created and set up, so it finds a complete
    // battle.
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < 4; ++slot) seat(side, slot);
    }
    Btl_SetRule(0);
    BtlMain_SetCmdKind(1);
    tovix2d::RefPtr<Corvane::Battle::Menu::Main> menu = Corvane::Battle::Menu::Main::create();
    scene->addChild(menu.get());
    menu->setup();
    // Runs the opening untimed until the panel has something enabled. The cap of 300 frames, ten
    // seconds at 30 per second, keeps a menu that never opens from hanging the run.
    for (int i = 0; i < 300 && menu->commandPanel()->isAllDisabled(); ++i) {
      menu->update();
      director->mainLoop();
    }
    // The message tells how far the opening got. After SkipWithError the timed loop runs no
    // iterations, but the cleanup below it still does.
    if (menu->commandPanel()->isAllDisabled()) {
      state.SkipWithError(menu->isReadyForInput() ? "the menu did not open" : "the screen-in did not end");
    }
    for (int actor = 0; actor < 4; ++actor) {
      menu->status()->showArrowsToSide(actor, Corvane::Battle::Menu::Object::Status::Enemy, true);
    }
    for (auto _ : state) {
      // The menu is updated before the director's loop, so each timed frame draws the state of
      // that same frame.
      menu->update();
      director->mainLoop();
    }
    // The menu leaves the scene, and one more frame runs, while the texture pack is still alive.
    scene->removeAllChildren();
    director->mainLoop();
  }
  BtlMain_SetCmdKind(0);
  // The monster records are global and point into the party entries, so they are emptied rather
  // than left for whatever runs next.
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 4; ++slot) *BtlMns_GetBtlMns(side, slot) = BTLMNS{};
  }
  SynMsg_ReleaseResident();
  EnmyKind_ReleaseEnmyKindTbl();
  tovix2d::Director::destroyInstance();
  tovix2d::FileUtils::destroyInstance();
}
BENCHMARK(BM_CommandMenuFrame);

}  // namespace

// Supplies main() for the executable, which runs each benchmark registered in the files linked
// into it. A second use of the macro in another of those files would define main() twice.
BENCHMARK_MAIN();
