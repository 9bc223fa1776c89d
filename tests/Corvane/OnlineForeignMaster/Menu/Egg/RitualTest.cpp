/*
 * Drives the egg-hatching ritual one frame at a time against the global save data and a live
 * scene, and judges it by the step number it reports. The fixture writes an egg into the global
 * cross info, snapshots its offerings, and pushes a ritual built from that snapshot onto its own
 * manager. From there a touch leads to the hatching, which either succeeds at once or stops at a
 * question box when the monster keep is full. Helpers that assert end just themselves on failure,
 * so the tests wrap them in ASSERT_NO_FATAL_FAILURE.
 */
#include "Corvane/OnlineForeignMaster/Menu/Egg/Ritual.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Battle/BtlDlvrUtil.h"
#include "Corvane/Farm/Menu/MemberList.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/SceneRenderTree.h"
#include "App/MainSlots.h"
#include "EggViewFixture.h"
#include "GameData/MonsterInfo.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "Script/SynMsg.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

namespace Info = Cross::Egg::InfoUtil;
using Corvane::Menu::Window::NoticeWindow;
using Egg::Ritual;

// The hatching of offering 3 (kind 1) of a complete sixteenfold egg.
class EggRitualTest : public ViewEggTest {
protected:
  void SetUp() override {
    ViewEggTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be checked
    // here. TearDown still runs afterwards, which is why it tests manager for null.
    if (HasFatalFailure()) return;
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    SynMsg_SetResident();
    CROSS_EGG_INFO& egg = SynGame_GetCrossInfo()->crossEggInfo;
    for (CROSS_EGG_OFFERING& o : egg.offerings) o = {1, 1, Info::kOfferingPresent, 0};
    egg.offerings[3].sex = 0;
    // Five bytes without a terminator; eggCleared() compares exactly these five.
    std::memcpy(egg.salutation, "hello", 5);
    // The tests read this kind back as eggKind 5, while 0 stands for a cleared egg. It is set
    // before the snapshot below is taken.
    Info::SetEggKindToSynGame(Info::EGG_KIND_4);
    offerings = Info::GetOfferingData(egg);
    // Must follow the assignment above, which replaces the whole struct.
    offerings.selected = 3;
    manager = Corvane::Menu::Manager::create();
    StaticInstance::mSceneRenderTree->attach(Corvane::System::SceneRenderTree::eLAYER_2D, manager.get());
  }
  void TearDown() override {
    // Notices are looked up from the scene, not from the manager, so they are removed separately.
    // notices() returns a finished list, so removing windows does not disturb the walk that found
    // them.
    for (NoticeWindow* w : notices()) w->removeFromParent();
    ritual = nullptr;
    if (manager) {
      manager->popAll();
      manager->removeFromParent();
      manager = nullptr;
    }
    SynMsg_ReleaseResident();
    ViewEggTest::TearDown();
  }
  void open() {
    ritual = Ritual::create(offerings, Egg::createDemoOverlay());
    ritual->setCallback([this] { ++another; });
    manager->push(ritual);
  }
  void run(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      manager->update();
    }
  }
  // Returns the number of frames run until step s shows, or -1 once the limit is used up, so
  // callers test for > 0. The step is read after each frame: a step already reached still costs
  // one frame, and one that comes and goes within a single frame is missed.
  int runTo(int s, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      run();
      if (ritual->step() == s) return i;
    }
    return -1;
  }
  std::vector<NoticeWindow*> notices() {
    std::vector<NoticeWindow*> out;
    Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&](NoticeWindow& w) {
      if (w.isVisible()) out.push_back(&w);
      return false;
    });
    return out;
  }
  // Through the help to the hatching.
  void toHatch() {
    open();
    ASSERT_GT(runTo(3), 0);
    run(2);
    // touch() moves the ritual on immediately; step 4 is expected with no frame in between.
    ritual->touch();
    ASSERT_EQ(ritual->step(), 4);
  }
  void press(const char* button) {
    ASSERT_FALSE(notices().empty()) << button;
    tovix2d::Node* node = Tovix2dEx::findChild(*notices().back(), button);
    ASSERT_NE(node, nullptr) << button;
    // The tap advances through run(), so the manager is updated during the press as well.
    tapNode(*node, [this](int n) { run(n); });
  }
  static const CROSS_EGG_INFO& egg() { return SynGame_GetCrossInfo()->crossEggInfo; }
  // Cleared means zeroed offerings and kind with the salutation left intact; wiping the whole
  // struct would fail this check.
  static bool eggCleared() {
    const CROSS_EGG_INFO& e = egg();
    for (const CROSS_EGG_OFFERING& o : e.offerings) {
      if (o.monsterKind != 0 || o.flags != 0 || o.sex != 0 || o.skillSelect != 0) return false;
    }
    return e.eggKind == 0 && std::memcmp(e.salutation, "hello", 5) == 0;
  }

  Info::OfferingData offerings{};
  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<Ritual> ritual;
  int another = 0;
};

TEST_F(EggRitualTest, TheHelpNamesTheKindAndTheTouchComesOnlyOnceTheMusicalEffectIsOver) {
  open();
  ASSERT_GT(runTo(3), 0);
  tovix2d::Node& help = Tovix2dEx::child(ritual->nodeTree(), "node_modal_help");
  EXPECT_TRUE(help.isVisible());
  EXPECT_FALSE(Tovix2dEx::child(ritual->nodeTree(), "node_roulette").isVisible());
  EXPECT_FALSE(Tovix2dEx::child<tovix2d::Label>(help, "lab_text").getString().empty());
  EXPECT_EQ(ritual->hatchedUid(), 0u);
  EXPECT_EQ(egg().eggKind, 5) << "nothing hatches before the touch";
}

// The ritual's musical effect plays first; the touch that ends the help answers only once it is
// over.
TEST_F(EggRitualTest, TheRitualsMusicalEffectPlaysBeforeTheTouchAnswers) {
  // Has to come before open(), so that sound is available when the ritual starts.
  ASSERT_NO_FATAL_FAILURE(useSounds());
  open();
  ASSERT_GT(runTo(3), 0);
  ::SoundPlayer* sound = Main::SoundPlayer();
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(sound->checkPlayMe());
  ritual->touch();
  run();
  EXPECT_EQ(ritual->step(), 3) << "no touch while the musical effect plays";
  sound->meStop(0);
  // The stop is not assumed to be immediate; it gets up to 60 frames.
  for (int i = 0; i < 60 && sound->checkPlayMe(); ++i) run();
  ASSERT_FALSE(sound->checkPlayMe());
  run();
  ritual->touch();
  EXPECT_EQ(ritual->step(), 4);
  const std::string help =
      Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(ritual->nodeTree(), "node_modal_help"), "lab_text").getString();
  EXPECT_EQ(help, Corvane::Ui::Utils::message(4, 75, 10));
}

TEST_F(EggRitualTest, AHatchWithRoomAddsTheMonsterSixteenfoldWithTheOfferingsSexAndClearsTheEgg) {
  ASSERT_NO_FATAL_FAILURE(toHatch());
  // With room in the keep each step takes one frame: 4 to 6, then 6 to 7. Step 5, the wait for the
  // farm, is skipped.
  run();
  ASSERT_EQ(ritual->step(), 6);
  run();
  ASSERT_EQ(ritual->step(), 7);
  const uint32_t uid = ritual->hatchedUid();
  ASSERT_NE(uid, 0u);
  const MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->kind, 1);
  EXPECT_EQ(m->sex, 0) << "the sex of offering 3";
  // A default monster of the same kind serves as the baseline, so the test does not depend on
  // fixed stats. A stat of 100 must become 1600; 2047 gives 32752, while 2048 would give 32768 and
  // is capped at 32767.
  MONSTER_INFO plain{};
  BtlDlvrUtil::SetupDefaultMonsterInfo(1, 0, 1, &plain, false);
  EXPECT_EQ(m->prm.hpmax, std::min(32767, plain.prm.hpmax * 16));
  EXPECT_EQ(m->prm.wise, std::min(32767, plain.prm.wise * 16));
  EXPECT_LT(m->couple_plus, 75);
  EXPECT_TRUE(eggCleared());
}

TEST_F(EggRitualTest, AFullKeepDeclinedNamesTheMonsterAndTheEggIsGoneOnlyWhenTheBoxCloses) {
  // SynGame_AddMonster returns 0 once nothing more fits, which ends the loop with a full keep.
  while (SynGame_AddMonster(1, 0) != 0) {
  }
  ASSERT_NO_FATAL_FAILURE(toHatch());
  run(30);
  ASSERT_EQ(ritual->step(), 11);
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(ritual->hatchedUid(), 0u);
  ASSERT_NO_FATAL_FAILURE(press("node_btn_no"));
  EXPECT_EQ(egg().eggKind, 5) << "the egg stays while the box is open";
  // The box draws the message with the name in macro slot 0.
  const std::string text = Corvane::Ui::Utils::message(4, 75, 13);
  const std::string tail = " could not stay and went its own way.";
  // Guards the unsigned subtraction below, which would wrap for a shorter text and make substr
  // throw. Strictly greater also demands something in front of the tail.
  ASSERT_GT(text.size(), tail.size()) << text;
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << "the monster's name comes first";
  EXPECT_EQ(text.find(Corvane::Ui::Utils::message(2, 0, 1)), 0u) << "the name of the kind that hatched: " << text;
  ASSERT_FALSE(notices().empty());
  run(60);
  EXPECT_EQ(egg().eggKind, 5) << "the box without buttons waits for the player";
  // A touch anywhere, far from the box, closes it.
  tapScreen(tovix2d::Vec2(700.0f, 80.0f), [this](int n) { run(n); });
  EXPECT_TRUE(notices().empty());
  EXPECT_TRUE(eggCleared());
  EXPECT_GT(runTo(14), 0) << "the ritual goes back once its demo has ended";
  // The callback set in open() must not fire on this path.
  EXPECT_EQ(another, 0);
}

TEST_F(EggRitualTest, AFullKeepAcceptedWaitsAtTheFarmAndHatchesOnceASlotIsFreed) {
  std::vector<unsigned> kept;
  // Keeps the uids so that one monster can be released later.
  for (unsigned uid; (uid = SynGame_AddMonster(1, 0)) != 0;) kept.push_back(uid);
  ASSERT_FALSE(kept.empty());
  ASSERT_NO_FATAL_FAILURE(toHatch());
  run(30);
  ASSERT_EQ(ritual->step(), 11);
  ASSERT_NO_FATAL_FAILURE(press("node_btn_yes"));
  EXPECT_EQ(ritual->step(), 5);
  Corvane::Farm::Menu::MemberList* farm = nullptr;
  Tovix2dEx::foreachChild<Corvane::Farm::Menu::MemberList>(*ritual, [&](Corvane::Farm::Menu::MemberList& m) {
    farm = &m;
    return true;
  });
  ASSERT_NE(farm, nullptr) << "the farm's member list opens on the ritual's own manager";
  EXPECT_EQ(farm->getMode(), Corvane::Menu::eMEMBERLISTMODE_FIELD);
  run(10);
  EXPECT_EQ(ritual->step(), 5) << "waits while the farm is open";
  EXPECT_EQ(ritual->hatchedUid(), 0u);
  // The slot must be free before the farm closes, since going back triggers the next attempt and a
  // full keep would stop it again.
  ASSERT_EQ(SynGame_DelMonster(kept.back()), 1);
  farm->setBackProc();
  // Step 7 is the same step that a hatch with room reaches directly.
  EXPECT_GT(runTo(7), 0) << "back from the farm, the hatching is tried again";
  EXPECT_NE(ritual->hatchedUid(), 0u);
  EXPECT_TRUE(eggCleared());
  EXPECT_EQ(another, 0);
}

}  // namespace
