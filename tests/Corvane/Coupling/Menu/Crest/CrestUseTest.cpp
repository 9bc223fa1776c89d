/*
 * Tests the second half of using a crest, from the confirmation through the fade and the demo to
 * the menu it returns to. confirm() pushes the confirmation over two blank menus, tapDecide()
 * applies the crest and starts the fade, and the demo then moves from playing to the result
 * message, the question and its end. A recorder stands in for the auto-save, so a test can hold
 * the save busy and see what waits for it. Frames advance by step(), and the tests read the demo's
 * state to know when to tap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../Coupling/BreedingScreenFixture.h"
#include "Battle/FeatTbl.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Coupling/Demo/Coupling3DAnimation.h"
#include "Corvane/Coupling/Menu/Crest/Confirm.h"
#include "Corvane/Coupling/Menu/Crest/Rules.h"
#include "Corvane/Coupling/Menu/Crest/SelectMonsterFeatWindow.h"
#include "Corvane/Coupling/Menu/Crest/UseDemo.h"
#include "Corvane/Menu/Blank.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Corvane/System/FadeManager.h"
#include "Battle/ItemTbl.h"
#include "GameData/Item.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgText.h"
#include "tovix2d/2d/Label.h"
#include "Corvane/Menu/DrawnMessage.h"

namespace {

namespace Crest = Corvane::Coupling::Menu::Crest;

// Records the save requests and stays busy while told to; no save menu runs.
class RecordingAutoSave : public Corvane::Menu::SaveLoad::AutoSave {
public:
  void run(bool noWrite, float seconds, bool force, bool exportField) override {
    ++runs;
    // The display time is kept as whether it is zero, so that the four arguments fit one list of
    // flags: a written, unforced save with no display time and with the field gives {false, true,
    // false, true}.
    lastArgs = {noWrite, seconds == 0.0f, force, exportField};
  }
  bool isRunAutoSave() const override { return busy; }
  int runs = 0;
  std::vector<bool> lastArgs;  // no write, no display time, forced, with the field
  // While true, callers are told that a save is running. The default lets the tests that do not
  // care about saving pass straight on to the question.
  bool busy = false;
};

// A crest menu below the confirmation: the crest choice (mark 2) over the menu that opened
// it, as the crest stack has them.
class CrestUseTest : public BreedingScreenTest {
protected:
  void SetUp() override {
    BreedingScreenTest::SetUp();
    ASSERT_TRUE(Item_ReadItemTbl(0));
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
    StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
    auto save = std::make_unique<RecordingAutoSave>();
    // Taken before the move, which leaves save empty. The global owns the recorder, so m_save is
    // good until TearDown resets it.
    m_save = save.get();
    StaticInstance::s_auto_save = std::move(save);
    m_manager = hudManager();
    m_opener = Corvane::Menu::Blank::create();
    m_opener->m_menuId = 5;
    m_choice = Corvane::Menu::Blank::create();
    m_choice->m_menuId = 2;
    m_manager->push(m_opener);
    step(3);
    m_manager->push(m_choice);
    step(3);
  }
  void TearDown() override {
    // The menus go while the fade manager and the auto-save still exist, as a demo left on the
    // stack may need them.
    m_manager->popAll();
    m_manager->removeFromParent();
    m_manager = nullptr;
    StaticInstance::m_fade_manager.reset();
    StaticInstance::s_auto_save.reset();
    Feat_ReleaseFeatTbl();
    Item_ReleaseTbl();
    BreedingScreenTest::TearDown();
  }

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      StaticInstance::m_fade_manager->update(1);
      frame();
      m_lastResult = m_manager->update();
    }
  }
  Corvane::Menu::Base* top() const {
    const int32_t n = m_manager->getMenuCount();
    return n > 0 ? m_manager->getMenu(n - 1) : nullptr;
  }
  // Frames until the top menu is of that type, at most limit.
  template <class T>
  T* waitFor(int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (auto* t = dynamic_cast<T*>(top()); t != nullptr && t->isEnable()) return t;
      step();
    }
    // Out of frames, a top menu of type T is still returned even if it is not enabled; null means
    // that another menu, or none, is on top.
    return dynamic_cast<T*>(top());
  }
  static MONSTER_INFO& kept() {
    // This is the game's own record and no copy, so what the crest changes can be read through the
    // returned reference.
    MONSTER_INFO& m = *SynGame_GetMonsterInfo(SynGame_AddMonster(1, 0));
    m.prm.hpmax = 100;
    m.prm.hp = 50;
    return m;
  }
  // Opens the confirmation directly, without the crest and monster screens before it. chosen holds
  // the ids of the traits to strengthen and may be empty.
  Crest::Confirm& confirm(const MONSTER_INFO& m, unsigned crest, std::vector<int> chosen) {
    m_manager->push(Crest::Confirm::create(m, crest, std::move(chosen)));
    Crest::Confirm* c = waitFor<Crest::Confirm>();
    EXPECT_NE(c, nullptr);
    // Past the opening slide, whose touch block covers the screen.
    step(30);
    return *c;
  }
  // Does not step, so a test can tap several times within one frame or check the effect at once.
  void tapDecide(Crest::Confirm& c) { tapNode(Tovix2dEx::child(c, "node_win_btn_strengthen", "node_btn_decision")); }
  // The box's text as the game message draws it, piece by piece, without the spaces.
  std::string boxText() {
    return corvane_test::drawnLetters(Tovix2dEx::child<tovix2d::Label>(*notices().back(), "lab_text"));
  }
  static std::string letters(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n'; }), s.end());
    return s;
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  tovix2d::RefPtr<Corvane::Menu::Blank> m_opener;
  tovix2d::RefPtr<Corvane::Menu::Blank> m_choice;
  int32_t m_lastResult = 0;
  RecordingAutoSave* m_save = nullptr;
};

// The texts of the confirmation's monster rows shown in the SP style, and in the normal one.
struct DetailRows {
  std::vector<std::string> sp;
  std::vector<std::string> normal;
};
// Finds the monster window inside the confirmation and reads its rows by node name, so row 3 is
// node_list_characteristic_03. A row has one label for each style, and a hidden label is skipped
// because its text is not on display. Without the window both lists come back empty.
DetailRows detailRows(Crest::Confirm& c) {
  DetailRows out;
  Crest::SelectMonsterFeatWindow* detail = nullptr;
  Tovix2dEx::foreachChild<Crest::SelectMonsterFeatWindow>(c, [&](Crest::SelectMonsterFeatWindow& w) {
    detail = &w;
    return true;
  });
  if (detail == nullptr) return out;
  for (int i = 1; i <= Crest::SelectMonsterFeatWindow::kRowNum; ++i) {
    // A two-digit row makes a name of 27 characters plus the terminator, which fits.
    char place[40];
    std::snprintf(place, sizeof(place), "node_list_characteristic_%02d", i);
    tovix2d::Node& row = Tovix2dEx::child(*detail, place);
    auto& sp = Tovix2dEx::child<tovix2d::Label>(row, "lab_sp_name");
    auto& normal = Tovix2dEx::child<tovix2d::Label>(row, "lab_characteristic_name");
    if (sp.isVisible()) out.sp.push_back(sp.getString());
    if (normal.isVisible()) out.normal.push_back(normal.getString());
  }
  return out;
}

TEST_F(CrestUseTest, DecidingAppliesTheCrestOnceAndTheDemoWaitsForTheFade) {
  MONSTER_INFO& m = kept();
  SynGame_AddItem(601, 3);
  // Compared as a difference, so the test does not depend on the count starting at 0.
  const int usesBefore = SynGame_GetCrestUseCount();
  Crest::Confirm& c = confirm(m, 601, {});

  // The decide button's handler, twice in one frame and once after it: one crest goes.
  // A tap, and two more while the screen fades: one crest goes.
  tapDecide(c);
  tapDecide(c);
  tapDecide(c);
  // One use takes 3 crests to 2; if all three taps counted, none would be left and the use count
  // would be up by three.
  EXPECT_EQ(SynGame_GetItemNum(601), 2);
  EXPECT_EQ(SynGame_GetCrestUseCount(), usesBefore + 1);
  EXPECT_EQ(m.optional_feat.crest_id, 601);

  // The frames are counted here because the length of the fade is what is tested: the demo may
  // come up within two frames of getFadeFrame(), neither earlier nor later. The cap of 100 ends
  // the loop if it does not come.
  int fading = 0;
  while (dynamic_cast<Crest::UseDemo*>(top()) == nullptr && fading < 100) {
    step();
    ++fading;
  }
  ASSERT_NE(dynamic_cast<Crest::UseDemo*>(top()), nullptr);
  EXPECT_GE(fading, Corvane::Menu::Manager::getFadeFrame() - 2) << "the demo opens once the screen is dark";
  EXPECT_LE(fading, Corvane::Menu::Manager::getFadeFrame() + 2);
  EXPECT_TRUE(StaticInstance::GetGameFadeMain()->isEnd());
  EXPECT_EQ(StaticInstance::GetGameFadeMain()->getColor() & 0xFFu, 0xFFu) << "the screen is dark";
  EXPECT_EQ(SynGame_GetItemNum(601), 2);
}

// The detail shows the monster as the crest leaves it: the chosen trait in its SP form, the
// bonus added.
TEST_F(CrestUseTest, TheConfirmationShowsTheStrengthenedTraitsAndTheBonus) {
  MONSTER_INFO& m = kept();
  SynGame_AddItem(601, 1);
  const std::vector<int> own = Crest::getSelectMonsterListNoSpFeat(m);
  ASSERT_FALSE(own.empty());
  const int chosen = own.front();
  Crest::Confirm& c = confirm(m, 601, {chosen});
  EXPECT_EQ(c.getStrengthened(), std::vector<int>({chosen}));
  const DetailRows rows = detailRows(c);
  // The SP form of a trait has an id 500 higher, so trait 20 would be looked up as 520.
  const std::string sp = Corvane::Ui::Utils::getTokuseiName(chosen + 500);
  const std::string base = Corvane::Ui::Utils::getTokuseiName(chosen);
  // One trait was chosen, so exactly one SP row is expected. Its base name must be gone from the
  // normal rows, which shows that the trait was replaced and not listed beside its SP form.
  EXPECT_EQ(rows.sp, std::vector<std::string>({sp}));
  EXPECT_EQ(std::count(rows.normal.begin(), rows.normal.end(), base), 0);
  EXPECT_EQ(std::count(rows.normal.begin(), rows.normal.end(), Corvane::Ui::Utils::getTokuseiName(149)), 1)
      << "the bonus of the crest";
}

// The result message starts the auto-save; the question waits until it has run.
TEST_F(CrestUseTest, TheQuestionWaitsForTheAutoSaveTheResultStarts) {
  MONSTER_INFO& m = kept();
  SynGame_AddItem(604, 1);
  tapDecide(confirm(m, 604, {}));
  Crest::UseDemo* demo = waitFor<Crest::UseDemo>();
  ASSERT_NE(demo, nullptr);
  // The demo leaves its parent after the answer; this reference keeps it alive so that the last
  // loop can still ask for that parent.
  tovix2d::RefPtr<Crest::UseDemo> keep(demo);
  for (int i = 0; i < 300 && demo->getState() == Crest::UseDemo::ePlayDemo; ++i) step();
  step(2);
  ASSERT_EQ(demo->getState(), Crest::UseDemo::eUpgradeMessage);
  EXPECT_EQ(m_save->runs, 0) << "nothing is saved before the result is read";
  // Set before the tap, so that the save started by it already counts as running when the demo
  // looks.
  m_save->busy = true;
  tapNode(*scene);
  step(10);
  EXPECT_EQ(m_save->runs, 1);
  EXPECT_EQ(m_save->lastArgs, std::vector<bool>({false, true, false, true}));
  // The state has moved on although no box is open: the demo waits for the save within the
  // question state.
  EXPECT_EQ(demo->getState(), Crest::UseDemo::eContinueQuestion);
  EXPECT_TRUE(notices().empty()) << "no question while the save runs";
  m_save->busy = false;
  step(3);
  ASSERT_EQ(notices().size(), 1u);
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_no"));
  for (int i = 0; i < 30 && demo->getParent() != nullptr; ++i) step();
  // Still one: answering the question starts no second save.
  EXPECT_EQ(m_save->runs, 1);
}

TEST_F(CrestUseTest, ConfirmationWithoutStrengthenedTraitsStillApplies) {
  MONSTER_INFO& m = kept();
  SynGame_AddItem(606, 1);
  // With no trait chosen, the crest itself still goes onto the monster and the bag goes from 1 to
  // 0.
  Crest::Confirm& c = confirm(m, 606, {});
  EXPECT_TRUE(c.getStrengthened().empty());
  tapDecide(c);
  EXPECT_EQ(m.optional_feat.crest_id, 606);
  EXPECT_EQ(SynGame_GetItemNum(606), 0);
}

// The demo's end: the result names the monster; button 1 unwinds to the crest choice, button 2
// past every crest screen.
TEST_F(CrestUseTest, TheDemoHidesTheFieldDisplayAndTheBreedingTopUntilItEnds) {
  // Beneath the crest menus, which take the touches.
  tovix2d::RefPtr<Corvane::Menu::Manager> fieldMenus = hudManager();
  fieldMenus->setLocalZOrder(-1);
  const FieldDisplay field = fieldDisplay(*fieldMenus);
  // step() updates m_manager and not this stack, so it is run by hand until the display is up.
  for (int i = 0; i < 30; ++i) fieldMenus->update();
  ASSERT_TRUE(field.shown());
  MONSTER_INFO& m = kept();
  SynGame_AddItem(604, 1);
  tapDecide(confirm(m, 604, {}));
  Crest::UseDemo* demo = waitFor<Crest::UseDemo>();
  ASSERT_NE(demo, nullptr);
  tovix2d::RefPtr<Crest::UseDemo> keep(demo);
  EXPECT_TRUE(field.hidden());
  for (int i = 0; i < 300 && demo->getState() == Crest::UseDemo::ePlayDemo; ++i) step();
  step(2);
  tapNode(*scene);
  step(3);
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_TRUE(field.hidden()) << "still hidden while the question runs";
  tapNode(Tovix2dEx::child(*notices().back(), "node_btn_yes"));
  // Waits for the end state and not for the demo's removal, as the field display has to be back by
  // then.
  for (int i = 0; i < 30 && demo->getState() != Crest::UseDemo::eEnd; ++i) step();
  EXPECT_TRUE(field.shown());
  // The screen brightens over some frames after the end, so the fade is checked 12 steps later.
  step(12);
  EXPECT_TRUE(StaticInstance::GetGameFadeMain()->isClear()) << "the screen is light again";
  // TearDown clears m_manager alone, so this second stack is taken down here.
  fieldMenus->popAll();
  fieldMenus->removeFromParent();
}

TEST_F(CrestUseTest, TheAnswerDecidesWhereTheDemoReturns) {
  struct Case {
    const char* button;
    int answer;
    Corvane::Menu::Base* expectedTop;  // null: the crest menu is left
  };
  // Yes leaves both blank menus as SetUp built them, ready for the next round; no empties the
  // stack.
  for (const Case& k : {Case{"node_btn_yes", 0, m_choice.get()}, Case{"node_btn_no", 1, nullptr}}) {
    SCOPED_TRACE(k.button);
    MONSTER_INFO& m = kept();
    // A different name in each round shows that the message names this round's monster. Neither
    // name has a space, since boxText() drops spaces and the search below would then miss the
    // name.
    const std::vector<unsigned char> named = Corvane::Ui::Utils::utf8toMes(k.answer == 0 ? "Brisk" : "Moss");
    // Strictly smaller, so the copy stays inside the name field.
    ASSERT_LT(named.size(), sizeof(m.name));
    std::memcpy(m.name, named.data(), named.size());
    SynGame_AddItem(604, 1);
    Crest::Confirm& c = confirm(m, 604, {});
    tapDecide(c);
    Crest::UseDemo* demo = waitFor<Crest::UseDemo>();
    ASSERT_NE(demo, nullptr);
    tovix2d::RefPtr<Crest::UseDemo> keep(demo);
    EXPECT_TRUE(demo->isDemoMode());
    EXPECT_TRUE(notices().empty());
    int crests = 0;
    Tovix2dEx::foreachChild<Corvane::Coupling::Demo::Coupling3DAnimation>(*demo, [&](Corvane::Coupling::Demo::Coupling3DAnimation& a) {
      EXPECT_EQ(a.type(), Corvane::Coupling::Demo::Coupling3DAnimation::Crest);
      // The effect follows from the crest's first category: a category of 3 would give 949.
      EXPECT_EQ(a.crestEffectId(), 946 + Item_GetCategory1(604)) << "the breeding demo's crest variant of the stone";
      EXPECT_EQ(a.shownKind(), m.kind);
      ++crests;
      return false;
    });
    // Without an animation in the demo the checks above would not run at all, so their number is
    // checked too.
    EXPECT_EQ(crests, 1);

    for (int i = 0; i < 300 && demo->getState() == Crest::UseDemo::ePlayDemo; ++i) step();
    step(2);
    ASSERT_EQ(demo->getState(), Crest::UseDemo::eUpgradeMessage);
    ASSERT_EQ(notices().size(), 1u);
    const std::string name = Corvane::Ui::Utils::mesToUtf8(m.name);
    ASSERT_FALSE(name.empty());
    EXPECT_NE(boxText().find(name), std::string::npos) << boxText();
    EXPECT_EQ(boxText(), letters(Corvane::Ui::Utils::message(4, 13, 205))) << "the result message";
    tapNode(*scene);
    step(3);
    EXPECT_EQ(demo->getState(), Crest::UseDemo::eContinueQuestion);
    ASSERT_EQ(notices().size(), 1u);
    tapNode(Tovix2dEx::child(*notices().back(), k.button));
    for (int i = 0; i < 30 && demo->getParent() != nullptr; ++i) step();
    // Yes counts as 0 and no as 1. The demo has left the stack by now and is readable through
    // keep.
    EXPECT_EQ(demo->getAnswer(), k.answer);
    EXPECT_FALSE(demo->isDemoMode());
    EXPECT_EQ(demo->getParent(), nullptr) << "the demo is gone";
    if (k.expectedTop != nullptr) {
      EXPECT_EQ(top(), k.expectedTop);
    } else {
      EXPECT_EQ(m_manager->getMenuCount(), 0);
      // Leave the stack as the next case expects it.
      m_manager->push(m_opener);
      step(3);
      m_manager->push(m_choice);
      step(3);
    }
  }
}

}  // namespace
