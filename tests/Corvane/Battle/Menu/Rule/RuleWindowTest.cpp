/*
 * Runs the rule selection and custom windows on a menu manager and checks that taps, shown texts,
 * sounds and the shared Delivery agree. A window is created over a Delivery, pushed and stepped
 * until it is open; a choice then changes nowCursor and the labels at once, and a decision keeps
 * the result. Labels are compared with looked-up messages, not with fixed wording. Small
 * subclasses add a speed row and a frame that holds a window of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Corvane/Battle/Menu/Rule/CustomButtonList.h"
#include "Corvane/Battle/Menu/Rule/CustomWindow.h"
#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Battle/Menu/Rule/SelectBase.h"
#include "Corvane/Battle/Menu/Rule/SelectWindow.h"
#include "Corvane/Battle/Menu/Rule/SelectWindowImpl.h"
#include "Corvane/Battle/Menu/Rule/Utils.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "SoundKit.h"
#include "Corvane/Ui/Utils.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

using namespace Corvane::Battle::Menu::Rule;

// The choice texts sit at a fixed base plus the choice: round from 19, strategy from 22, swap from
// 24, family from 27 and time from 31. Swap 1 is thus rule(25).
std::string rule(int n) { return Corvane::Ui::Utils::message(4, 25, static_cast<unsigned short>(n)); }

// The rule windows over the sample scenes and messages, on a menu manager of their own.
class RuleWindowTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-battle-rule-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    // The messages are made resident before a window can ask for its texts, and the manager needs
    // the scene that the base set-up provides.
    SynMsg_SetResident();
    manager = Corvane::Menu::Manager::create();
    scene->addChild(manager.get());
  }
  void TearDown() override {
    // The order mirrors SetUp: menus leave the manager first, while the messages and the scene are
    // still there, and the base class comes last.
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }
  // One step is a menu update followed by one frame, so a change made in the update is in place
  // for that frame.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      manager->update();
      frame();
    }
  }
  CustomWindow& openCustom() {
    window = CustomWindow::create(delivery);
    manager->push(window);
    // Forty steps outlast the opening, so the rows take taps when this returns.
    step(40);
    return *window;
  }
  // Reads from the window set by openCustom, so tests that push another menu look their labels up
  // themselves.
  std::string shown(const char* label) const {
    return Tovix2dEx::child<tovix2d::Label>(window->nodeTree(), label).getString();
  }
  tovix2d::Node& button(const char* row, const char* name) const {
    // The button names repeat from row to row, so the row is found first and the button inside it.
    return Tovix2dEx::child(Tovix2dEx::child(window->nodeTree(), row), name);
  }

  // The windows work on this very object and not on a copy, which is how edits can be read back.
  // Declared before the manager and the window, it is destroyed after them.
  Delivery delivery;
  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<CustomWindow> window;
};

TEST_F(RuleWindowTest, AButtonListSelectsOneAndADisabledListIgnoresSelect) {
  tovix2d::RefPtr<tovix2d::Node> row(tovix2d::Node::create());
  scene->addChild(row.get());
  CustomButtonList list;
  std::vector<int> picked;
  list.setSelectCallback([&](int i) { picked.push_back(i); });
  for (int i = 0; i < 3; ++i) {
    tovix2d::Node* b = tovix2d::Node::create();
    b->setContentSize(tovix2d::Size(100, 50));
    b->setPosition(tovix2d::Vec2(100.0f + 150.0f * static_cast<float>(i), 300.0f));
    row->addChild(b);
    // The third button is added as unavailable, which differs from a missing one: select(2) is
    // ignored below, while select(3) throws.
    list.add(b, i != 2);
  }
  list.select(1, true);
  EXPECT_EQ(list.getSelectIndex(), 1);
  list.select(1, false);
  EXPECT_EQ(picked, (std::vector<int>{1})) << "the chosen one again only sounds";
  list.select(2, false);
  EXPECT_EQ(list.getSelectIndex(), 1) << "an unavailable button is not chosen";
  EXPECT_THROW(list.select(3, false), std::out_of_range);

  list.setEnable(false);
  EXPECT_FALSE(list.isEnable());
  list.select(0, true);
  EXPECT_EQ(list.getSelectIndex(), 1) << "a disabled list ignores select";
  EXPECT_EQ(picked.size(), 1u);
  // Enabling runs the callback again for button 1, the choice that outlived the ignored calls, so
  // a callback must bear being repeated with the same index.
  list.setEnable(true);
  EXPECT_EQ(picked, (std::vector<int>{1, 1})) << "enabling selects the chosen button again";
  row->removeFromParent();
}

TEST_F(RuleWindowTest, CustomEditsShowAtOnceAndAreKeptOnlyOnSave) {
  Cursor saved;
  saved.round = 1;
  saved.strategy = 0;
  saved.swap = 2;
  saved.family = 1;
  saved.time = 2;
  delivery.ruleItem = Custom;
  delivery.customCursor = saved;
  delivery.nowCursor = saved;
  CustomWindow& w = openCustom();
  EXPECT_EQ(shown("lab_crete"), rule(13));
  EXPECT_EQ(shown("lab_round01"), rule(3));
  EXPECT_EQ(shown("lab_round_name"), rule(20));
  EXPECT_EQ(shown("lab_time_name"), rule(33));
  EXPECT_EQ(w.buttonList(0)->getSelectIndex(), 1) << "rows start at the saved choices";
  EXPECT_EQ(w.buttonList(4)->getSelectIndex(), 2);
  EXPECT_EQ(w.buttonList(5), nullptr) << "the speed has no row";

  // Button names count from 1 and choices from 0: node_btn03 sets round 2, whose text is rule(19 +
  // 2).
  tapNode(button("node_list_round", "node_btn03"));
  tapNode(button("node_list_family", "node_btn01"));
  EXPECT_EQ(shown("lab_round_name"), rule(21));
  EXPECT_EQ(shown("lab_family_name"), rule(27));
  EXPECT_EQ(delivery.nowCursor.round, 2);
  EXPECT_EQ(delivery.nowCursor.family, 0);
  EXPECT_EQ(delivery.customCursor, saved) << "not kept before the save";
  // Each row writes its own choice.
  tapNode(button("node_list_swap", "node_btn01"));
  tapNode(button("node_list_strategy", "node_btn02"));
  EXPECT_EQ(delivery.nowCursor.swap, 0);
  EXPECT_EQ(delivery.nowCursor.strategy, 1);
  EXPECT_EQ(delivery.nowCursor.family, 0);
  EXPECT_EQ(shown("lab_swap_name"), rule(24));
  EXPECT_EQ(shown("lab_strategy_name"), rule(23));
  // Only the chosen button of a row is lit.
  for (const char* b : {"node_btn01", "node_btn02", "node_btn03"}) {
    const bool chosen = std::string(b) == "node_btn03";
    // Gray marks the buttons that are not chosen, so with round 2 the first two must be gray and
    // the third must not.
    EXPECT_EQ(button("node_list_round", b).getDisplayedColor() == Corvane::Menu::Utils::kColorGray, !chosen) << b;
  }

  // A fresh player empties the list of started sounds, so the earlier taps do not count.
  soundkit::freshSoundPlayer();
  tapNode(Tovix2dEx::child(w.nodeTree(), "node_btn_decision"));
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{0x10002CDu}) << "the decide sound";
  EXPECT_EQ(delivery.customCursor, delivery.nowCursor);
  EXPECT_EQ(delivery.customCursor.round, 2);
  // The expected table is worked out on copies, so the delivery under test stays untouched. Round
  // 2, strategy 1, swap 0, family 0 and time 2 give 22, 24, 36, 0 and 28 at their places.
  RuleTable expected{};
  Cursor c = delivery.nowCursor;
  Cursor cc = delivery.customCursor;
  setCustomRuleTable(expected.data(), c, cc, false);
  EXPECT_EQ(delivery.nowRuleTable, expected);
  EXPECT_EQ(w.getProc(), Corvane::Menu::Base::Back);
}

TEST_F(RuleWindowTest, EveryRowShowsItsTitleAndChoiceAndTheHeaderItsName) {
  // None of the choices is 0, so a row that showed its first choice regardless would fail.
  Cursor c;
  c.round = 2;
  c.strategy = 1;
  c.swap = 1;
  c.family = 2;
  c.time = 1;
  delivery.ruleItem = Custom;
  delivery.customCursor = c;
  delivery.nowCursor = c;
  openCustom();
  const struct {
    const char* title;
    int titleNo;
    const char* value;
    int valueNo;
  } rows[] = {
      {"lab_round01", 3, "lab_round_name", 21},   {"lab_strategy01", 4, "lab_strategy_name", 23},
      {"lab_swap01", 5, "lab_swap_name", 25},     {"lab_family01", 6, "lab_family_name", 29},
      {"lab_time01", 7, "lab_time_name", 32},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(shown(r.title), rule(r.titleNo)) << r.title;
    EXPECT_EQ(shown(r.value), rule(r.valueNo)) << r.value;
  }
  tovix2d::Node& header = Tovix2dEx::child(window->nodeTree(), "prefab_header");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(header, "lab_index01").getString(), Corvane::Ui::Utils::message(4, 43, 5));
}

// A selection that binds all six rows, as the online windows do: the speed row shows too.
class SixRowSelect final : public SelectWindowImpl {
public:
  explicit SixRowSelect(Delivery& d) : SelectWindowImpl(d) {}
  // The value is a bound on the row indexes: 6 takes in index 5, the speed, which CustomWindow
  // leaves unbound.
  int getRuleItemMax() override { return 6; }
};

TEST_F(RuleWindowTest, ASixRowWindowShowsTheSpeedRow) {
  delivery.ruleItem = Official;
  delivery.nowCursor = getHarviCursor();
  tovix2d::RefPtr<SixRowSelect> select = Tovix2dEx::createNode<SixRowSelect>(delivery);
  window = nullptr;
  manager->push(select);
  step(40);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(select->nodeTree(), "lab_speed01").getString(), rule(38));
  // The speed texts start at 39; the official rule set has speed 1, so the label reads rule(40).
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(select->nodeTree(), "lab_speed_name").getString(),
            rule(39 + delivery.nowCursor.speed));
}

TEST_F(RuleWindowTest, TheSpeedRowIsNeverBoundAndRowSixIsOutOfRange) {
  CustomWindow& w = openCustom();
  const std::string before = shown("lab_speed_name");
  w.setStringToRuleItemCurrent(WindowBase::Speed, "fast");
  w.setStringToRuleItemTitle(WindowBase::Speed, "fast");
  EXPECT_EQ(shown("lab_speed_name"), before);
  EXPECT_NE(shown("lab_speed01"), "fast");
  // Time is bound, so the same call does change its label. Index 5 is dropped quietly, while 6 is
  // refused with an exception.
  w.setStringToRuleItemCurrent(WindowBase::Time, "soon");
  EXPECT_EQ(shown("lab_time_name"), "soon");
  EXPECT_THROW(w.setStringToRuleItemCurrent(static_cast<WindowBase::eCursorType>(6), "x"), std::out_of_range);
  EXPECT_THROW(w.setStringToRuleItemTitle(static_cast<WindowBase::eCursorType>(6), "x"), std::out_of_range);
}

// A frame with the custom window as its rule window.
class CustomFrame final : public SelectBase {
public:
  tovix2d::RefPtr<WindowBase> createRuleWindow() override {
    // The frame passes its own Delivery, and the pointer is kept so that a test can close the
    // window from outside.
    window = CustomWindow::create(delivery());
    return window;
  }
  tovix2d::RefPtr<CustomWindow> window;
};

TEST_F(RuleWindowTest, ASelectFrameLeavesOnceItsWindowHasClosed) {
  tovix2d::RefPtr<CustomFrame> frameMenu = Tovix2dEx::createNode<CustomFrame>();
  frameMenu->delivery().ruleItem = Standard;
  manager->push(frameMenu);
  // Two steps are enough for the frame to create its window, which must exist before the test uses
  // its pointer.
  step(2);
  ASSERT_TRUE(frameMenu->window);
  EXPECT_EQ(frameMenu->delivery().nowCursor, getStandardCursor()) << "set up from its rule set";
  int leftAfter = -1;
  // The frame is updated by hand because the returned value is what counts. The window is told to
  // go back at step 40, and the limit of 80 ends the loop if the frame stays, leaving -1 to fail
  // the check.
  for (int i = 0; i < 80 && leftAfter < 0; ++i) {
    if (i == 40) frameMenu->window->setBackProc();
    if (frameMenu->update() == Corvane::Menu::Base::Back) leftAfter = i;
    frame();
  }
  EXPECT_GE(leftAfter, 40) << "the frame stays while its window is open";
  EXPECT_EQ(frameMenu->menuManager()->getMenuCount(), 0);
}

TEST_F(RuleWindowTest, TheAnyOpponentRuleSetSelectsNoRow) {
  // This fills the rule set and both cursors from one table, with round 1, so the round label
  // below reads rule(20).
  setDeliveryFromRuleTable(delivery, getAnybodyRuleTable());
  ASSERT_EQ(delivery.ruleItem, Anybody);
  tovix2d::RefPtr<SelectWindow> select = SelectWindow::create(delivery);
  window = nullptr;
  manager->push(select);
  step(40);
  // The list has rows for the standard, official and custom rule sets; -1 says that none of them
  // is chosen.
  EXPECT_EQ(select->selectedRow(), -1);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(select->nodeTree(), "lab_crete").getString(), rule(14));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(select->nodeTree(), "lab_round_name").getString(),
            rule(19 + delivery.nowCursor.round));
}

TEST_F(RuleWindowTest, DecidingKeepsTheShownTableAndBackingOutRestoresTheEntryRuleSet) {
  delivery.ruleItem = Standard;
  tovix2d::RefPtr<SelectWindow> select = SelectWindow::create(delivery);
  std::vector<int> changes;
  int decided = 0;
  select->setChangeRuleCallback([&](eRuleItem i) { changes.push_back(i); });
  select->setDecideRuleCallback([&] { ++decided; });
  manager->push(select);
  step(40);
  EXPECT_EQ(select->selectedRow(), 0);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(select->nodeTree(), "lab_crete").getString(), rule(11));

  // This is the switch itself, without a tap: it changes the rule set, the shown choices and the
  // title label together.
  select->changeRuleCommonProc(Official);
  EXPECT_EQ(delivery.ruleItem, Official);
  EXPECT_EQ(delivery.nowCursor, getHarviCursor());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(select->nodeTree(), "lab_crete").getString(), rule(12));
  soundkit::freshSoundPlayer();
  tapNode(Tovix2dEx::child(select->nodeTree(), "node_default"));
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{0x10002CDu}) << "the decide sound";
  EXPECT_EQ(decided, 1);
  EXPECT_EQ(delivery.decideRuleTable, delivery.nowRuleTable);
  EXPECT_EQ(select->getProc(), Corvane::Menu::Base::Close);

  // The first window is taken off before the Delivery it works on is replaced for the second.
  manager->popAll();
  step();
  delivery = Delivery{};
  delivery.ruleItem = Custom;
  tovix2d::RefPtr<SelectWindow> again = SelectWindow::create(delivery);
  manager->push(again);
  step(40);
  // The switch away from Custom gives backing out something to undo; without it the check on
  // ruleItem would hold by itself.
  again->changeRuleCommonProc(Standard);
  again->setBackProc();
  step(40);
  EXPECT_EQ(manager->getMenuCount(), 0);
  EXPECT_EQ(delivery.ruleItem, Custom) << "back restores the entry rule set";
  EXPECT_EQ(delivery.nowCursor, getStandardCursor()) << "the shown choices stay";
}

// The player's taps on the rule set rows: a pick switches the rule set and tells the caller; a
// second tap on a fixed rule set decides nothing and so sounds nothing; the custom row's change
// button opens the custom window over a disabled selection, whose return tells the caller.
TEST_F(RuleWindowTest, TappedRowsSwitchTheRuleSetAndTheCustomRowOpensItsWindow) {
  delivery.ruleItem = Standard;
  tovix2d::RefPtr<SelectWindow> select = SelectWindow::create(delivery);
  std::vector<int> changes;
  int customDecided = 0;
  select->setChangeRuleCallback([&](eRuleItem i) { changes.push_back(i); });
  select->setCustomDecideCallback([&] { ++customDecided; });
  window = nullptr;
  manager->push(select);
  step(40);
  auto* impl = dynamic_cast<SelectWindowImpl*>(select.get());
  ASSERT_NE(impl, nullptr);
  const auto& rows = impl->ruleSetList()->getItems();
  ASSERT_EQ(rows.size(), 3u);
  changes.clear();  // the set-up's own selection of the entry row

  tapNode(*rows[1]->getRootNode());
  step();
  EXPECT_EQ(changes, std::vector<int>{Official});
  EXPECT_EQ(delivery.ruleItem, Official);
  EXPECT_EQ(select->selectedRow(), 1);
  EXPECT_EQ(delivery.nowCursor, getHarviCursor());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(select->nodeTree(), "lab_crete").getString(), rule(12));
  const size_t soundsBefore = soundkit::startedIds().size();
  tapNode(*rows[1]->getRootNode());
  step();
  EXPECT_EQ(soundkit::startedIds().size(), soundsBefore) << "a fixed rule set has no decide sound";
  EXPECT_EQ(manager->getMenuCount(), 1);

  // Casting to a reference throws if the third row is of another type, which ends the test before
  // its button is used.
  auto& custom = dynamic_cast<Corvane::Menu::Choice::Item::TwoTap&>(*rows[2]);
  tapNode(*rows[2]->getRootNode());
  step();
  EXPECT_EQ(delivery.ruleItem, Custom);
  // The first tap picks the row, and its change button takes a tap of its own to open the window.
  const tovix2d::Node* change = custom.getButtonInfo(Corvane::Menu::Choice::Item::TwoTap::Decision).button->getRoot();
  ASSERT_NE(change, nullptr);
  tapNode(*change);
  step(40);
  EXPECT_EQ(manager->getMenuCount(), 2) << "the custom window is pushed";
  EXPECT_FALSE(select->isEnable()) << "under it the selection takes no input";
  EXPECT_EQ(customDecided, 0);
  // With two menus the newest has index 1, and it must differ from the selection before it is sent
  // back.
  Corvane::Menu::Base* top = manager->getMenu(manager->getMenuCount() - 1);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(top, select.get());
  top->setBackProc();
  step(40);
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_TRUE(select->isEnable());
  EXPECT_EQ(customDecided, 1) << "the return tells the caller";
  // Two entries show that the second tap on the official row and the return from the custom window
  // report no further change.
  EXPECT_EQ(changes, (std::vector<int>{Official, Custom}));
}

// The refusal boxes of the party check and of a banned name: one button, the monster's name
// or the shared family in the text.
TEST_F(RuleWindowTest, RefusalBoxesNameTheMonsterOrTheSharedFamily) {
  using namespace Utils;
  const uint32_t kOpenWindow = Corvane::Menu::Se::getSeId(Corvane::Menu::Se::OpenWindow);
  // The box's text, as set or as drawn letter by letter (a message with its control codes),
  // without spaces.
  auto text = [](NoticeWindow& box) {
    // The text may sit in the label or in one label per letter under a drawing node, so both are
    // joined; children that are not labels are passed over.
    auto& label = Tovix2dEx::child<tovix2d::Label>(box, "lab_text");
    std::string out = label.getString();
    if (tovix2d::Node* drawn = label.getChildByName("node_MenuUtilsGameMessage")) {
      for (tovix2d::Node* c : drawn->getChildren()) {
        if (auto* letter = dynamic_cast<tovix2d::Label*>(c)) out += letter->getString();
      }
    }
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
  };
  auto plain = [](std::string t) {
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    return t;
  };
  struct Case {
    eWarningType type;
    uint32_t kind;
    uint8_t family;
    unsigned short message;
    bool named;
  };
  // For a shared family the message number is 32 plus the family: 1 gives 33 and 6 gives 38.
  // Number 32 itself is the same-kind text, the one that carries the monster's name.
  const Case cases[] = {
      {eWarningType_SameKind, 3, 0, 32, true},
      {eWarningType_SameFamily, 0, 1, 33, false},
      {eWarningType_SameFamily, 0, 6, 38, false},
  };
  for (const Case& c : cases) {
    tovix2d::RefPtr<NoticeWindow> box = createWarningCheckModal(c.kind, c.type, c.family);
    ASSERT_NE(box, nullptr) << c.message;
    const std::string shown = text(*box);
    EXPECT_EQ(shown, plain(Corvane::Ui::Utils::message(4, 77, c.message)));
    EXPECT_FALSE(shown.empty());
    if (c.named) {
      EXPECT_NE(shown.find(plain(Corvane::Ui::Utils::getMonsterName(static_cast<int>(c.kind)))), std::string::npos) << shown;
    }
    box->removeFromParent();
  }
  // A type that has no box gives null, so a caller has to check the result before using it.
  EXPECT_EQ(createWarningCheckModal(3, static_cast<eWarningType>(2), 0), nullptr);

  soundkit::freshSoundPlayer();
  crikit::clearCalls();
  tovix2d::RefPtr<NoticeWindow> banned = createWarningOnlyNGWordModal(4);
  ASSERT_NE(banned, nullptr);
  EXPECT_EQ(text(*banned), plain(Corvane::Ui::Utils::message(4, 77, 43)));
  EXPECT_NE(text(*banned).find(plain(Corvane::Ui::Utils::getMonsterName(4))), std::string::npos) << text(*banned);
  // Its own sound, and the box's.
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{kOpenWindow, kOpenWindow}));
  banned->removeFromParent();

  soundkit::freshSoundPlayer();
  crikit::clearCalls();
  tovix2d::RefPtr<NoticeWindow> replaced = createReplaceNGWordModal();
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(text(*replaced), plain(Corvane::Ui::Utils::message(4, 77, 31)));
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{kOpenWindow});
  replaced->removeFromParent();
}

}  // namespace
