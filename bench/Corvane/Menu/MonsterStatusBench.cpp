// The status window's setup, which a formation plate runs every frame while it is held: the
// field window over two monsters in turn (five sections, six skills on three skill pages)
// against the battle window of the same monsters. The frame budget is 33.3 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSample.h"
#include "Battle/BtlMns.h"
#include "Corvane/Menu/MonsterStatus/MainPageBase.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "GameData/Skill.h"
#include "android/LogSink.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/SkillTblWriter.h"
#include "tovix2d/tovix2d.h"

namespace {

// Built on first use and kept for the whole process; the field and battle runs read the same
// folder.
const std::string& sampleData() {
  static const std::string s_root = BenchSample::build("status", {"scenes", "fonts"});
  return s_root;
}

using BenchSample::writeFile;

// A running screen with two kinds (one with every tolerance varied) and six ten-entry skills.
class Screen {
public:
  // Writes and loads the kind table, installs the skill table, then starts the view and scene that
  // the pages are added to. Throws if the kind table can't be read.
  Screen() {
    tovix2d::setAndroidLogHandler([](int, const std::string&, const std::string&) {});
    tovix2d::FileUtils::getInstance()->setRootFolder(sampleData());
    romgen::EnmyKindTblWriter kinds;
    for (int kind = 1; kind <= 2; ++kind) {
      romgen::EnmyKindRow row;
      row.rank = 3;
      row.feat = {130, 131, 132, 133, 134, 135, 136, 137};
      // Kind 1 runs through 0 to 7 over entries 1 to 30 (entry 8 is 0, entry 30 is 6), while kind
      // 2 has 1 throughout. Switching between the two monsters thus changes most of these values.
      for (int a = 1; a <= 30; ++a) row.toler[a] = kind == 1 ? static_cast<unsigned>(a % 8) : 1;
      kinds.set(kind, row);
    }
    writeFile(sampleData() + "/Param/EnmyKindTbl.bin", kinds.bytes());
    if (EnmyKind_ReadEnmyKindTbl() != 1) throw std::runtime_error("kind table");
    romgen::SkillTblWriter skills(8);
    for (int s = 1; s <= 6; ++s) {
      romgen::SkillRow row;
      // Even and odd entries fill different fields, so both forms occur in each skill: k = 3 gives
      // {20, 0, {}, 143} and k = 4 gives {25, 24, {}, 0}.
      for (unsigned k = 0; k < 10; ++k) row.level[k] = {5 * (k + 1), k % 2 == 0 ? 20 + k : 0, {}, k % 2 == 0 ? 0 : 140 + k};
      skills.set(s, row);
    }
    m_skills = skills.bytes();
    // Only a pointer is passed, without a length, so m_skills must neither change nor go away
    // while the table is installed. The destructor sets it back to null before the member is
    // freed.
    Skill_SetSkillTbl(m_skills.data());
    auto* director = tovix2d::Director::getInstance();
    director->setAnimationInterval(1.0f / 30.0f);
    director->setOpenGLView(tovix2d::GLView::createWithRect("bench", tovix2d::Rect(0, 0, 750, 1334)));
    scene = tovix2d::Scene::create();
    director->runWithScene(scene);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }
  ~Screen() {
    scene->removeAllChildren();
    frame();
    Skill_SetSkillTbl(nullptr);
    EnmyKind_ReleaseEnmyKindTbl();
    tovix2d::Director::destroyInstance();
    tovix2d::FileUtils::destroyInstance();
  }
  void frame() { tovix2d::Director::getInstance()->mainLoop(); }

  tovix2d::Scene* scene = nullptr;

private:
  std::vector<unsigned char> m_skills;
};

// Makes the two monsters shown in turn, of kinds 1 and 2. Their skill ids 1 to 6 match the rows
// the Screen fills, and the second skill value rises from 0 to 50 in steps of ten.
std::vector<MONSTER_INFO> monsters() {
  std::vector<MONSTER_INFO> list(2);
  for (int i = 0; i < 2; ++i) {
    std::memset(static_cast<void*>(&list[i]), 0, sizeof(MONSTER_INFO));
    list[i].uid = static_cast<uint32_t>(i + 1);
    list[i].kind = static_cast<int16_t>(i + 1);
    list[i].couple_plus = 99;
    for (int s = 0; s < 6; ++s) list[i].skill[s] = MONSTER_SKILL{static_cast<uint16_t>(s + 1), static_cast<uint16_t>(10 * s)};
  }
  return list;
}

// Page needs a static create() whose result converts to a pointer to MainPageBase. The battle flag
// is separate from Page and picks the second argument of setup, so a caller has to choose the two
// together. No frame runs in the loop: setup alone is timed.
template <class Page>
void setupLoop(benchmark::State& state, bool battle) {
  Screen screen;
  std::unique_ptr<Corvane::Menu::MonsterStatus::MainPageBase> page = Page::create();
  screen.scene->addChild(page->getRootNode());
  const std::vector<MONSTER_INFO> shown = monsters();
  BTLMNS btl{};
  std::memset(static_cast<void*>(&btl.sts), 0, sizeof(btl.sts));
  size_t i = 0;
  for (auto _ : state) {
    if (battle) {
      page->setup(shown[i], btl);
    } else {
      page->setup(shown[i], boost::none);
    }
    // Flips between 0 and 1, so each setup gets a different monster from the one before and can't
    // gain from an unchanged one.
    i ^= 1;
  }
  // The page is freed before the screen, so its root leaves the scene first.
  page->getRootNode()->removeFromParent();
}

void BM_FieldStatusSetup(benchmark::State& state) { setupLoop<Corvane::Menu::MonsterStatus::MainPage>(state, false); }
BENCHMARK(BM_FieldStatusSetup);

void BM_BattleStatusSetup(benchmark::State& state) {
  setupLoop<Corvane::Menu::MonsterStatus::BattleMainPage>(state, true);
}
BENCHMARK(BM_BattleStatusSetup);

}  // namespace
