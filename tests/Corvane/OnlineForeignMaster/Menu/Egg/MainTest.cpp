/*
 * Plays the egg ritual as a player would, from a hub menu through the egg list, the confirmation,
 * the roulette, the hatching and the naming, and back. The save data decides the path, so a test
 * sets items, egg kind and offerings before open(). After that run() advances frame and hub
 * together, runTo() waits for a state, and press() and tapScreen() deliver touches. The
 * controller's process tells where it stands: 3 egg list, 5 egg-set message, 7 confirmation, 9
 * roulette, 11 hatching, 16 finished.
 */
#include "Corvane/OnlineForeignMaster/Menu/Egg/Main.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "Corvane/Menu/Input/NameEditBox.h"
#include "Corvane/Menu/Input/NameEditMonster.h"
#include "Corvane/Menu/Input/SingleTextInput.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MemberOrganizeOfMonsterJoin.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/CompleteAndRoulette.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/Ritual.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/DemoUi/DemoUi.h"
#include "EggViewFixture.h"
#include "Battle/ItemTbl.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Touch/InvalidateTouchLayer.h"
#include "Tovix2dEx/Utility.h"
#include "Corvane/Ui/Utils.h"
#include "tovix2d/2d/Label.h"

namespace {

namespace Info = Cross::Egg::InfoUtil;
using Corvane::Menu::Window::NoticeWindow;
using Egg::Main;

// A point of the design screen outside every message box.
const tovix2d::Vec2 kCorner(700.0f, 80.0f);

// The ritual opened from a hub's manager.
class EggMainTest : public ViewEggTest {
protected:
  void SetUp() override {
    ViewEggTest::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so this one has to stop by
    // itself.
    if (HasFatalFailure()) return;
    // A zeroed save has no egg, no offerings and no items, so each test adds exactly what its path
    // needs.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    SynMsg_SetResident();
    ASSERT_TRUE(Item_ReadItemTbl(0));
    hub = Corvane::Menu::Manager::create();
    StaticInstance::mSceneRenderTree->attach(Corvane::System::SceneRenderTree::eLAYER_2D, hub.get());
  }
  void TearDown() override {
    // notices() returns its own vector, so removing the windows does not disturb a walk over the
    // scene's children.
    for (NoticeWindow* w : notices()) w->removeFromParent();
    main = nullptr;
    // hub is still null when SetUp stopped early, since TearDown runs even then.
    if (hub) {
      hub->popAll();
      hub->removeFromParent();
      hub = nullptr;
    }
    SynMsg_ReleaseResident();
    Item_ReleaseItemTbl();
    ViewEggTest::TearDown();
  }
  void open() {
    main = Main::create();
    hub->push(main);
  }
  // Stops at the first frame on which the hub reports something, so n is an upper limit and the
  // result is not overwritten by later frames.
  int32_t run(int n = 1) {
    int32_t r = 0;
    for (int i = 0; i < n; ++i) {
      frame();
      r = hub->update();
      if (r != 0) return r;
    }
    return r;
  }
  // Frames until the hub reports the ritual went back; -1 past the limit.
  int runToBack(int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      // The frames of a tap go through run() with its result dropped, so Back may have been
      // reported already. Process 16 with an empty hub is what remains to be seen then.
      if (run() == Corvane::Menu::Base::Back || (main->process() == 16 && hub->getMenuCount() == 0)) return i;
    }
    return -1;
  }
  // The condition is tested before each frame, so one that already holds costs no frame, and once
  // more after the last frame.
  bool runTo(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      run();
    }
    return done();
  }
  std::vector<NoticeWindow*> notices() {
    std::vector<NoticeWindow*> out;
    Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&](NoticeWindow& w) {
      if (w.isVisible()) out.push_back(&w);
      // Returning false carries the walk on to the next window; findMenu() returns true to stop at
      // its first match.
      return false;
    });
    return out;
  }
  void press(const char* button) {
    std::vector<NoticeWindow*> open = notices();
    ASSERT_FALSE(open.empty()) << button;
    // The last window found is taken as the top one, and the button is looked up by node name
    // inside it alone.
    tovix2d::Node* node = Tovix2dEx::findChild(*open.back(), button);
    ASSERT_NE(node, nullptr) << button;
    tapNode(*node, [this](int n) { run(n); });
  }
  template <class T>
  T* findMenu() {
    T* found = nullptr;
    Tovix2dEx::foreachChild<T>(*scene, [&](T& m) {
      found = &m;
      return true;
    });
    return found;
  }
  // The open roulette started and stopped as soon as its buttons allow.
  void spinAndStop() {
    // The roulette must be the last menu on the ritual's own manager, not the hub's. The
    // assertions here end only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    auto* roulette = dynamic_cast<Egg::CompleteAndRoulette*>(main->manager().getMenu(main->manager().getMenuCount() - 1));
    ASSERT_NE(roulette, nullptr);
    ASSERT_TRUE(runTo([&] { return roulette->step() == 2; }));
    roulette->pressStart();
    // The stop button appears some time after the start, so its visibility is awaited and no fixed
    // number of frames.
    ASSERT_TRUE(runTo([&] { return Tovix2dEx::child(roulette->nodeTree(), "node_btn_stop").isVisible(); }));
    roulette->pressStop();
  }
  // A reference into the live save: tests prepare the egg through it and later read what the
  // ritual stored.
  static CROSS_EGG_INFO& egg() { return SynGame_GetCrossInfo()->crossEggInfo; }
  // The ritual comes back through a parameter because a function that uses ASSERT macros has to
  // return void.
  void hatchAndName(Egg::Ritual*& ritual);

  tovix2d::RefPtr<Corvane::Menu::Manager> hub;
  tovix2d::RefPtr<Main> main;
};

// What the top message box shows: its index line and its text, which it writes out one label a
// letter.
std::string noticeText(NoticeWindow& box);

// The zeroed save from SetUp is the whole setup here: no egg is set and no egg item is held.
TEST_F(EggMainTest, WithNoEggAndNoEggItemTheChoiceExplainsAndTheRitualReturns) {
  open();
  ASSERT_TRUE(runTo([&] { return !notices().empty(); }));
  EXPECT_EQ(main->process(), 3) << "the egg list is open";
  EXPECT_NE(noticeText(*notices().back()).find(Corvane::Ui::Utils::message(4, 75, 4)), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(press("node_btn_decision"));
  EXPECT_GT(runToBack(), 0);
  EXPECT_EQ(egg().eggKind, 0);
}

// What a player sees of the egg list: the labels shown, by name, with their text and where
// their middle stands on the design screen.
struct ShownLabel {
  std::string name, text;
  tovix2d::Vec2 at;
  bool grey;  // drawn darker than its own colour
};
void collectShown(tovix2d::Node& node, std::vector<ShownLabel>& out) {
  // Leaving here skips the whole subtree, so a visible label under a hidden parent is not
  // collected.
  if (!node.isVisible()) return;
  if (auto* label = dynamic_cast<tovix2d::Label*>(&node)) {
    const tovix2d::Size& size = label->getContentSize();
    // The middle is computed in the label's own space and then converted, so it does not depend on
    // the anchor. Any displayed red below 255 counts as grey, which fits labels whose own colour
    // has full red.
    out.push_back({label->getName(), label->getString(),
                   label->convertToWorldSpace(tovix2d::Vec2(size.width / 2, size.height / 2)),
                   label->getDisplayedColor().r < 255});
  }
  for (tovix2d::Node* child : node.getChildren()) collectShown(*child, out);
}
// Joins the labels in the order of the walk, parents before children and siblings in turn, which
// puts the letters of a message back in sequence.
std::string noticeText(NoticeWindow& box) {
  std::vector<ShownLabel> shown;
  collectShown(box, shown);
  std::string text;
  for (const ShownLabel& l : shown) text += l.text;
  return text;
}

// Each row holds the egg's name and, beside its button, its count; an egg the bag lacks is
// greyed, and stays greyed once the list takes input.
TEST_F(EggMainTest, TheEggListShowsItsTitleAndEveryEggWithItsCountGreyingTheLackingOnes) {
  // Item 266 belongs to egg kind 2 and item 600 to kind 4, so the counts expected below are 2 in
  // the third row and 1 in the fifth.
  SynGame_AddItem(266, 2);
  SynGame_AddItem(600, 1);
  open();
  // The process number alone is not enough: the list must also be on the ritual's manager before
  // getMenu(0) can be used.
  ASSERT_TRUE(runTo([&] { return main->process() == 3 && main->manager().getMenuCount() == 1; }));
  run(20);
  auto* select = dynamic_cast<Egg::Select*>(main->manager().getMenu(0));
  ASSERT_NE(select, nullptr);
  std::vector<ShownLabel> shown;
  collectShown(*select, shown);
  // Only labels whose middle lies inside the 750 by 1334 design screen count as seen by the
  // player.
  const auto onScreen = [](const ShownLabel& l) { return l.at.x > 0 && l.at.x < 750 && l.at.y > 0 && l.at.y < 1334; };
  const std::string title = Corvane::Ui::Utils::message(4, 75, 0);
  int titles = 0;
  std::vector<std::string> names, counts;
  std::vector<bool> greyNames, greyCounts;
  for (const ShownLabel& l : shown) {
    if (l.text == title) {
      ++titles;
      EXPECT_TRUE(onScreen(l)) << "the title at " << l.at.x << "," << l.at.y;
      EXPECT_GT(l.at.y, 1100) << "the title heads the screen";
    }
    if (l.name == "lab_list_details_02" && onScreen(l)) {
      names.push_back(l.text);
      greyNames.push_back(l.grey);
    }
    if (l.name == "lab_list_details_03" && onScreen(l)) {
      counts.push_back(l.text);
      greyCounts.push_back(l.grey);
    }
  }
  EXPECT_EQ(titles, 1);
  ASSERT_EQ(names.size(), 5u) << "a name for each egg";
  for (int i = 0; i < 5; ++i) {
    // The names were gathered in tree order, so this also requires that the rows follow the order
    // of the egg kinds.
    EXPECT_EQ(names[i], Corvane::Ui::Utils::message(3, 0, Info::GetEggParam(static_cast<Info::EGG_KIND>(i))->nameMessage));
  }
  // A count of one digit is padded with a space in front.
  EXPECT_EQ(counts, (std::vector<std::string>{" 0", " 0", " 2", " 0", " 1"}));
  const std::vector<bool> lacking{true, true, false, true, false};
  EXPECT_EQ(greyNames, lacking);
  EXPECT_EQ(greyCounts, lacking);
}

TEST_F(EggMainTest, SettingAnEggSpendsOneItemShowsTheMessageSavesTheKindAndReturns) {
  SynGame_AddItem(266, 2);
  for (CROSS_EGG_OFFERING& o : egg().offerings) o = {1, 1, Info::kOfferingPresent, 86};
  // With all ten offerings present the egg would be complete and lead to the roulette. Clearing
  // the last one makes the ritual return to the hub after the egg is set.
  egg().offerings[9] = {};
  open();
  ASSERT_TRUE(runTo([&] { return main->process() == 3 && main->manager().getMenuCount() == 1; }));
  run(20);
  Egg::Select* select = dynamic_cast<Egg::Select*>(main->manager().getMenu(main->manager().getMenuCount() - 1));
  ASSERT_NE(select, nullptr);
  select->choose(0);
  run(5);
  EXPECT_TRUE(notices().empty()) << "no item of that egg: nothing opens";
  select->choose(2);
  ASSERT_TRUE(runTo([&] { return !notices().empty(); }));
  {
    const std::string question = noticeText(*notices().back());
    EXPECT_NE(question.find(Corvane::Ui::Utils::message(4, 75, 1)), std::string::npos) << question;
    const std::string name = Corvane::Ui::Utils::message(3, 0, 266);
    EXPECT_NE(question.find(name), std::string::npos) << "the egg's name in the question: " << question;
  }
  ASSERT_NO_FATAL_FAILURE(press("node_btn_yes"));
  // The item is gone as soon as yes is pressed, while the save's egg kind changes only after the
  // message has been closed.
  EXPECT_EQ(SynGame_GetItemNum(266), 1) << "exactly one item spent";
  EXPECT_EQ(main->currentKind(), Info::EGG_KIND_2);
  ASSERT_TRUE(runTo([&] { return main->process() == 5 && !notices().empty(); }));
  // runTo() stops on the first frame that shows the box, so the opacity is still low. Ten frames
  // later the fade is under way and after twenty it has finished.
  EXPECT_LT(notices().back()->getOpacity(), 128) << "the egg-set message fades in";
  run(10);
  EXPECT_LT(notices().back()->getOpacity(), 255) << "over half a second";
  run(10);
  EXPECT_EQ(notices().back()->getOpacity(), 255);
  // The box breaks its lines where the plain text has spaces: its first words suffice.
  EXPECT_NE(noticeText(*notices().back()).find(Corvane::Ui::Utils::message(4, 75, 3).substr(0, 20)), std::string::npos)
      << noticeText(*notices().back());
  EXPECT_EQ(egg().eggKind, 0) << "stored once the message closes";
  // Sixty idle frames show that the message does not close by itself.
  run(60);
  EXPECT_EQ(notices().size(), 1u) << "the box without buttons waits for the player";
  // A touch anywhere, far from the box, is its press.
  tapScreen(kCorner, [this](int n) { run(n); });
  EXPECT_TRUE(notices().empty());
  EXPECT_GT(runToBack(), 0);
  EXPECT_EQ(Info::GetEggKindFromSynGame(), Info::EGG_KIND_2);
  EXPECT_EQ(egg().offerings[0].monsterKind, 1) << "the offerings stay as the save held them";
  EXPECT_EQ(main->offerings().offerings[0].monsterKind, 1);
}

TEST_F(EggMainTest, ASetEggNotCompleteBringsTheCloudAndOpensTheConfirmation) {
  // The egg is set but the zeroed save holds no offerings, so it is not complete and the
  // confirmation follows, not the roulette.
  Info::SetEggKindToSynGame(Info::EGG_KIND_1);
  open();
  ASSERT_TRUE(runTo([&] { return main->process() == 7; }));
  auto* confirmation = dynamic_cast<Egg::Confirmation*>(main->manager().getMenu(main->manager().getMenuCount() - 1));
  ASSERT_NE(confirmation, nullptr);
  EXPECT_EQ(main->view().eye(), Vop::Mobile::Vector3(0, 15, 57)) << "the cloud came in with the camera raised";
  // The altar in 3D stands where the confirmation rings it with the offerings' plates.
  const auto middle = [](const tovix2d::Node& n) {
    return n.convertToWorldSpace(tovix2d::Vec2(n.getContentSize().width / 2, n.getContentSize().height / 2));
  };
  ASSERT_NE(main->view().getSprite(), nullptr);
  // The sprite showing the 3D view and the confirmation's 2D node belong to different trees, so
  // both middles are compared in world space, with 4 units of tolerance on each axis.
  const tovix2d::Vec2 altar = middle(*main->view().getSprite());
  const tovix2d::Vec2 ring = middle(Tovix2dEx::child(confirmation->nodeTree(), "node_taizyu"));
  EXPECT_NEAR(altar.x, ring.x, 4.0f);
  EXPECT_NEAR(altar.y, ring.y, 4.0f);
  ASSERT_TRUE(runTo([&] { return confirmation->step() == 2; })) << "the help waits for a touch";
  tovix2d::Node& help = Tovix2dEx::child(confirmation->nodeTree(), "node_modal_help");
  EXPECT_TRUE(help.isVisible());
  const std::string helpText = Tovix2dEx::child<tovix2d::Label>(help, "lab_text").getString();
  EXPECT_EQ(helpText, Corvane::Ui::Utils::message(4, 75, 6));
  // Position 0, not merely found: the help text has to begin with the egg's name.
  EXPECT_EQ(helpText.find(Corvane::Ui::Utils::message(3, 0, 265)), 0u) << "the set egg's name: " << helpText;
  confirmation->touch();
  run(3);
  // With no egg item in the bag the touch goes straight to step 9, without the question about
  // changing the egg.
  EXPECT_EQ(confirmation->step(), 9) << "no egg item: no change offered";
  EXPECT_GT(runToBack(), 0);
  EXPECT_EQ(main->view().eye(), Vop::Mobile::Vector3(0, 12, 38)) << "the cloud left with the camera back";
  EXPECT_EQ(Info::GetEggKindFromSynGame(), Info::EGG_KIND_1);
}

}  // namespace

namespace {

TEST_F(EggMainTest, ACompleteEggRunsTheRouletteAndTheHatchingAndLeavesNoEgg) {
  Info::SetEggKindToSynGame(Info::EGG_KIND_0);
  // All ten offerings are filled, which makes the egg complete and sends the ritual to the
  // roulette.
  for (CROSS_EGG_OFFERING& o : egg().offerings) o = {1, 1, Info::kOfferingPresent, 86};
  open();
  ASSERT_TRUE(runTo([&] { return main->process() == 9; })) << "the roulette follows the cloud's arrival";
  ASSERT_NO_FATAL_FAILURE(spinAndStop());
  // Given 900 frames in place of the usual 600, as the roulette has to run out after the stop is
  // pressed.
  ASSERT_TRUE(runTo([&] { return main->process() == 11; }, 900)) << "the hatching follows the roulette";
  // The roulette's result is an index into the ten offerings.
  EXPECT_LT(main->offerings().selected, 10u);
  auto* ritual = dynamic_cast<Egg::Ritual*>(main->manager().getMenu(main->manager().getMenuCount() - 1));
  ASSERT_NE(ritual, nullptr);
  ASSERT_TRUE(runTo([&] { return ritual->step() == 3; }));
  run(2);
  ritual->touch();
  ASSERT_TRUE(runTo([&] { return ritual->step() == 7; }));
  EXPECT_NE(ritual->hatchedUid(), 0u);
  // The egg is already cleared from the save at step 7, with the hatched monster's uid known by
  // then.
  EXPECT_FALSE(Info::EggIsSetToSynGame());
  EXPECT_FALSE(Info::EggIsDream());
}

TEST_F(EggMainTest, ChangingTheEggSpendsAnotherItemAndKeepsTheOfferings) {
  // One item for kind 1, the egg changed to. It is used up below, and the egg of kind 0 that it
  // replaces is not given back as an item in any way this test relies on.
  SynGame_AddItem(265, 1);
  Info::SetEggKindToSynGame(Info::EGG_KIND_0);
  for (CROSS_EGG_OFFERING& o : egg().offerings) o = {1, 1, Info::kOfferingPresent, 86};
  egg().offerings[9] = {};
  open();
  ASSERT_TRUE(runTo([&] { return main->process() == 7; }));
  auto* confirmation = dynamic_cast<Egg::Confirmation*>(main->manager().getMenu(main->manager().getMenuCount() - 1));
  ASSERT_NE(confirmation, nullptr);
  ASSERT_TRUE(runTo([&] { return confirmation->step() == 2; }));
  confirmation->touch();
  ASSERT_TRUE(runTo([&] { return !notices().empty(); }));
  ASSERT_NO_FATAL_FAILURE(press("node_btn_yes"));
  // Two questions come in a row: one about changing the egg and one about using up the present
  // one.
  ASSERT_TRUE(runTo([&] { return !notices().empty(); }));
  ASSERT_NO_FATAL_FAILURE(press("node_btn_yes"));
  ASSERT_TRUE(runTo([&] {
    return main->process() == 3 &&
           dynamic_cast<Egg::Select*>(main->manager().getMenu(main->manager().getMenuCount() - 1)) != nullptr;
  })) << "the egg list again";
  auto* select = dynamic_cast<Egg::Select*>(main->manager().getMenu(main->manager().getMenuCount() - 1));
  run(20);
  select->choose(1);
  ASSERT_TRUE(runTo([&] { return !notices().empty(); }));
  ASSERT_NO_FATAL_FAILURE(press("node_btn_yes"));
  EXPECT_EQ(SynGame_GetItemNum(265), 0);
  ASSERT_TRUE(runTo([&] { return main->process() == 5 && !notices().empty(); }));
  tapScreen(kCorner, [this](int n) { run(n); });
  EXPECT_GT(runToBack(), 0);
  EXPECT_EQ(Info::GetEggKindFromSynGame(), Info::EGG_KIND_1);
  // Only the nine filled offerings are compared; the tenth was emptied to keep the egg incomplete.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(egg().offerings[i].monsterKind, 1) << i;
}

// Saying no to either question of the confirmation leaves the egg and the egg items as they were.
TEST_F(EggMainTest, DecliningAChangeOfEggKeepsTheEggAndTheItemAndReturns) {
  struct Case {
    const char* name;
    std::vector<std::pair<uint16_t, const char*>> boxes;  // message shown, button pressed
  };
  const Case cases[] = {
      {"no to the change", {{7, "node_btn_no"}}},
      {"no to using the egg up", {{7, "node_btn_yes"}, {8, "node_btn_no"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Info::SetEggKindToSynGame(Info::EGG_KIND_0);
    // Declining spends nothing, so the item from the first case is still there for the second.
    // Adding one regardless would make the count 2 and fail the check for 1 at the end.
    if (SynGame_GetItemNum(265) < 1) SynGame_AddItem(265, 1);
    open();
    ASSERT_TRUE(runTo([&] { return main->process() == 7; }));
    auto* confirmation = dynamic_cast<Egg::Confirmation*>(main->manager().getMenu(main->manager().getMenuCount() - 1));
    ASSERT_NE(confirmation, nullptr);
    ASSERT_TRUE(runTo([&] { return confirmation->step() == 2; }));
    confirmation->touch();
    for (const auto& [message, button] : c.boxes) {
      ASSERT_TRUE(runTo([&] { return !notices().empty(); }));
      const std::string text = noticeText(*notices().back());
      // The box breaks its lines where the plain text has spaces, so only the first 12 bytes are
      // compared.
      EXPECT_NE(text.find(Corvane::Ui::Utils::message(4, 75, message).substr(0, 12)), std::string::npos)
          << message << ": " << text;
      ASSERT_NO_FATAL_FAILURE(press(button));
    }
    EXPECT_GT(runToBack(), 0) << "back to the hub, without the egg list";
    EXPECT_EQ(Info::GetEggKindFromSynGame(), Info::EGG_KIND_0);
    EXPECT_EQ(SynGame_GetItemNum(265), 1);
    // The next case opens a new ritual on the same hub, so the old one is let go and the hub
    // emptied first.
    main = nullptr;
    hub->popAll();
  }
}

// The egg list closing (its close button) closes the ritual, and with it the hub; the list going
// back (its back button) returns to the hub.
TEST_F(EggMainTest, TheEggListClosingClosesTheRitualAndGoingBackReturns) {
  struct Case {
    const char* name;
    bool close;
    int32_t reported;
  };
  const Case cases[] = {{"close", true, Corvane::Menu::Base::Close}, {"back", false, Corvane::Menu::Base::Back}};
  // With an egg item in the bag the list opens without the notice that there are none.
  SynGame_AddItem(264, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    ASSERT_TRUE(runTo([&] { return main->process() == 3 && main->manager().getMenuCount() == 1; }));
    run(20);
    auto* select = dynamic_cast<Egg::Select*>(main->manager().getMenu(0));
    ASSERT_NE(select, nullptr);
    if (c.close) {
      select->setCloseProc();
    } else {
      select->setBackProc();
    }
    // The controller's own process: the hub's manager drops it once it went back or closed.
    tovix2d::RefPtr<Main> ritual = main;
    ASSERT_TRUE(runTo([&] { return ritual->process() == 16; })) << ritual->process();
    // Both cases end in process 16; only the reported value tells closing from going back.
    EXPECT_EQ(ritual->getProc(), c.reported);
    EXPECT_FALSE(Info::EggIsSetToSynGame());
    EXPECT_EQ(SynGame_GetItemNum(264), 1);
    main = nullptr;
    hub->popAll();
  }
}

// A complete egg hatched through the roulette and the help, up to the new monster's name entry;
// the name is typed and the entry's decision tapped.
void EggMainTest::hatchAndName(Egg::Ritual*& ritual) {
  Info::SetEggKindToSynGame(Info::EGG_KIND_0);
  for (CROSS_EGG_OFFERING& o : egg().offerings) o = {1, 1, Info::kOfferingPresent, 86};
  open();
  ASSERT_TRUE(runTo([&] { return main->process() == 9; }));
  ASSERT_NO_FATAL_FAILURE(spinAndStop());
  ASSERT_TRUE(runTo([&] { return main->process() == 11; }, 900));
  ritual = dynamic_cast<Egg::Ritual*>(main->manager().getMenu(main->manager().getMenuCount() - 1));
  ASSERT_NE(ritual, nullptr);
  ASSERT_TRUE(runTo([&] { return ritual->step() == 3; }));
  run(2);
  ritual->touch();
  // The touch at step 3 closes the help, after which the hatching runs on until the name entry is
  // open.
  ASSERT_TRUE(runTo([&] { return findMenu<Corvane::Menu::Input::NameEditMonster>() != nullptr; }));
  run(30);
  auto* entry = findMenu<Corvane::Menu::Input::NameEditMonster>();
  Corvane::Menu::Input::NameEditBox& box = *entry->getTextInput()->getEditBox();
  // Empties the suggested name one character at a time. The limit of 32 ends the loop even if the
  // box never became empty.
  for (int i = 0; i < 32 && !box.getText().empty(); ++i) box.deleteBackward();
  box.insertText("Ova");
  box.closeKeyboard();
  // One frame passes between closing the keyboard and the tap on the decision button.
  run();
  tapNode(Tovix2dEx::child(*entry, "node_win_name_input", "node_btn_decision_center"), [this](int n) { run(n); });
  ASSERT_TRUE(runTo([&] { return findMenu<Corvane::Menu::MemberOrganizeOfMonsterJoin>() != nullptr; }))
      << "the name entry took its tap";
}

// The ritual lies on the demo overlay, whose clear layer swallows the touches meant for what is
// below it; the name entry, on the ritual's manager, lies above that layer and takes its taps.
TEST_F(EggMainTest, TheNameEntryTakesItsTapsAboveTheDemoOverlaysTouchLayer) {
  Egg::Ritual* ritual = nullptr;
  ASSERT_NO_FATAL_FAILURE(hatchAndName(ritual));
  Corvane::Ui::DemoUi* overlay = nullptr;
  // Looks at direct children only, so an overlay nested deeper would not count.
  for (tovix2d::Node* child : main->getChildren()) {
    if (auto* o = dynamic_cast<Corvane::Ui::DemoUi*>(child)) overlay = o;
  }
  ASSERT_NE(overlay, nullptr) << "the demo overlay is a child of the ritual's controller";
  // A negative order places the overlay behind siblings of order 0 and above.
  EXPECT_EQ(overlay->getLocalZOrder(), -1);
  EXPECT_TRUE(overlay->isVisible());
  int swallowing = 0;
  Tovix2dEx::foreachChild<Tovix2dEx::InvalidateTouchLayer>(*overlay, [&](Tovix2dEx::InvalidateTouchLayer& l) {
    if (l.isVisible()) ++swallowing;
    return false;
  });
  // Exactly one: the walk goes through the whole overlay and counts only the visible layers.
  EXPECT_EQ(swallowing, 1) << "its touch-swallowing layer is shown";
  EXPECT_NE(Tovix2dEx::findChild(*overlay, "node_taizyu_all"), nullptr) << "it holds the altar frame";
}

// With egg items left, yes to "another ritual?" brings the egg list back inside the same ritual.
TEST_F(EggMainTest, YesToAnotherRitualShowsTheEggListAgainWithoutLeaving) {
  // This item is what makes the ritual ask for another round at step 11; hatching the complete egg
  // does not use it.
  SynGame_AddItem(264, 1);
  Egg::Ritual* ritual = nullptr;
  ASSERT_NO_FATAL_FAILURE(hatchAndName(ritual));
  // The organisation menu's own decision; its button's tap is the formation tests' concern.
  findMenu<Corvane::Menu::MemberOrganizeOfMonsterJoin>()->decide();
  ASSERT_TRUE(runTo([&] { return ritual->step() == 11 && !notices().empty(); })) << "the question of another ritual";
  EXPECT_NE(SynGame_GetMonsterInfo(ritual->hatchedUid()), nullptr);
  ASSERT_NO_FATAL_FAILURE(press("node_btn_yes"));
  ASSERT_TRUE(runTo([&] {
    return main->process() == 3 &&
           dynamic_cast<Egg::Select*>(main->manager().getMenu(main->manager().getMenuCount() - 1)) != nullptr;
  })) << "the egg list again";
  // The count of 1 is the ritual itself, still on the hub, while its own manager is back to
  // holding the list alone.
  EXPECT_EQ(hub->getMenuCount(), 1) << "the ritual did not go back to the hub";
  EXPECT_EQ(main->manager().getMenuCount(), 1) << "the hatching's menus are gone";
  EXPECT_FALSE(Info::EggIsSetToSynGame());
}

// With egg items left, no to "another ritual?" returns to the hub.
TEST_F(EggMainTest, NoToAnotherRitualGoesBackToTheHub) {
  SynGame_AddItem(264, 1);
  Egg::Ritual* ritual = nullptr;
  ASSERT_NO_FATAL_FAILURE(hatchAndName(ritual));
  findMenu<Corvane::Menu::MemberOrganizeOfMonsterJoin>()->decide();
  ASSERT_TRUE(runTo([&] { return ritual->step() == 11 && !notices().empty(); })) << "the question of another ritual";
  // Only the beginning of the question is compared, since the box may break the line further on.
  EXPECT_NE(noticeText(*notices().back()).find(Corvane::Ui::Utils::message(4, 75, 11).substr(0, 10)), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(press("node_btn_no"));
  EXPECT_GT(runToBack(), 0);
  EXPECT_EQ(hub->getMenuCount(), 0);
  EXPECT_EQ(SynGame_GetItemNum(264), 1) << "no egg spent";
}

TEST_F(EggMainTest, WithNoEggItemLeftTheHatchingSaysSoAndGoesBackToTheHub) {
  Egg::Ritual* ritual = nullptr;
  ASSERT_NO_FATAL_FAILURE(hatchAndName(ritual));
  findMenu<Corvane::Menu::MemberOrganizeOfMonsterJoin>()->decide();
  // The same step 11 as with items left, so the text of the box has to tell the two cases apart.
  ASSERT_TRUE(runTo([&] { return ritual->step() == 11 && !notices().empty(); }));
  // The box writes its text out one label a letter.
  std::vector<ShownLabel> shown;
  // The text of every visible box is joined, so the check that no question is asked covers them
  // all.
  for (NoticeWindow* w : notices()) collectShown(*w, shown);
  std::string text;
  for (const ShownLabel& l : shown) text += l.text;
  EXPECT_NE(text.find(Corvane::Ui::Utils::message(4, 75, 4)), std::string::npos) << text;
  EXPECT_EQ(text.find(Corvane::Ui::Utils::message(4, 75, 11)), std::string::npos) << "no question of another ritual";
  // Read while the hatching menu is still open, because the ritual is a plain pointer and may not
  // be used once its menu has gone.
  const uint32_t hatched = ritual->hatchedUid();
  run(60);
  EXPECT_EQ(ritual->step(), 11) << "the box without buttons waits for the player";
  tapScreen(kCorner, [this](int n) { run(n); });
  EXPECT_GT(runToBack(), 0);
  // The new monster is still in the save after the ritual has returned.
  EXPECT_NE(SynGame_GetMonsterInfo(hatched), nullptr);
}

}  // namespace
