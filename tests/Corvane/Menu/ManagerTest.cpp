#include "Corvane/Menu/Manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Input/NameEditMonster.h"
#include "Corvane/Menu/SaveLoad/AutoSaveMenu.h"
#include "Lib/Tovix2dEx/Touch/TouchFixture.h"
#include "Tovix2dEx/Touch/InvalidateTouchLayer.h"
#include "Tovix2dEx/Utility.h"

namespace {

using Corvane::Menu::Base;
using Corvane::Menu::Manager;
using tovix2d::RefPtr;
using tovix2d::Vec2;

// A menu whose scene is one root of that name; it records the manager's calls.
class TestMenu : public Base {
public:
  // The root name is assigned in the body, so initializationParameter must run after construction;
  // createNode builds the menu first. The log is a raw pointer that the menu doesn't own, and null
  // turns the recording off.
  explicit TestMenu(std::string rootName, std::vector<std::string>* log = nullptr, bool calc = true)
      : m_log(log), m_calc(calc) {
    m_rootName = std::move(rootName);
  }
  InitializationParameter initializationParameter() override {
    InitializationParameter param = Base::initializationParameter();
    // An empty name adds no root at all, which gives the case where getRootNode is null and
    // getRootSize is zero.
    if (!m_rootName.empty()) {
      tovix2d::Node* root = tovix2d::Node::create();
      root->setName(m_rootName);
      root->setContentSize({100, 100});
      root->setAnchorPoint({0.5f, 0.5f});
      // An arbitrary spot that no placement rule yields, so a test can tell a root that was left
      // where the scene had it from one that was moved.
      root->setPosition({12, 34});
      param.node->addChild(root);
    }
    return param;
  }
  bool isCalcRootPosition() const override { return m_calc; }
  // These overrides replace the base versions without calling them, so the log holds the bare
  // order of calls.
  void setup() override { note("setup"); }
  void start() override { note("start"); }
  void returnSetup() override { note("returnSetup"); }
  void addBackButton() override { note("addBackButton"); }

private:
  void note(const char* what) {
    if (m_log != nullptr) m_log->push_back(what);
  }
  std::string m_rootName;
  std::vector<std::string>* m_log;
  bool m_calc;
};

// The two menus the manager lays no block layer for, on a bare centre root.
template <class Menu>
class BareMenu : public Menu {
public:
  // Derives from the real menu class so that its type stays intact, but asks Base for the
  // parameter and skips the scene of the class in between.
  typename Menu::InitializationParameter initializationParameter() override {
    typename Menu::InitializationParameter param = Base::initializationParameter();
    tovix2d::Node* root = tovix2d::Node::create();
    root->setName("node_root");
    root->setContentSize({100, 100});
    param.node->addChild(root);
    return param;
  }
  // Empty because the scene has nothing but a bare root for the menu's own code to work on.
  void initializeCallback() override {}
  void setup() override {}
  void start() override {}
  // Goes straight to Base, so just the process state decides what is reported and no logic of the
  // derived menu runs.
  int32_t update() override { return Base::update(); }
};
using TestNameEntry = BareMenu<Corvane::Menu::Input::NameEditMonster>;
using TestAutoSave = BareMenu<Corvane::Menu::SaveLoad::AutoSaveMenu>;

RefPtr<TestMenu> menu(const std::string& root = "node_root", std::vector<std::string>* log = nullptr) {
  return Tovix2dEx::createNode<TestMenu>(root, log);
}

class MenuManagerTest : public Tovix2dEx::test::TouchTest {
protected:
  void SetUp() override {
    TouchTest::SetUp();
    manager = Manager::create();
    scene->addChild(manager.get());
  }
  void TearDown() override {
    // The manager leaves the scene and loses the fixture's reference before the base tear-down,
    // the reverse of the order in SetUp.
    manager->removeFromParent();
    manager = nullptr;
    TouchTest::TearDown();
  }
  // One frame of the engine and then of the manager, as a screen runs it.
  int32_t step() {
    // The frame comes first, so a slide or fade that ends in it is already seen as done by the
    // update of the same step.
    frame();
    return manager->update();
  }
  int32_t stepUntilRunning() {
    int32_t r = 0;
    // Does nothing and returns 0 if the state is already 7, so after setBackProc or setCloseProc a
    // plain step must come first. The cap of 60 makes a manager that gets stuck fail the test
    // instead of hanging it.
    for (int i = 0; i < 60 && manager->getState() != 7; ++i) r = step();
    return r;
  }

  RefPtr<Manager> manager;
};

TEST_F(MenuManagerTest, ProcessStatesDecideWhatUpdateReports) {
  RefPtr<TestMenu> m = menu();
  EXPECT_EQ(m->getProc(), -100);
  struct Case {
    int32_t proc;
    int32_t reported;
  };
  // No manager is involved: the menu's own update turns Back and Close into the two codes. The 5
  // shows that another state is not passed through but reported as 0.
  for (const Case c : {Case{Base::Back, -200}, Case{Base::Close, -300}, Case{5, 0}, Case{Base::Start, 0}}) {
    m->setProc(c.proc);
    EXPECT_EQ(m->update(), c.reported) << c.proc;
  }
}

TEST_F(MenuManagerTest, RootIsFoundInSearchOrderAndPlacedInTheSafeArea) {
  RefPtr<TestMenu> m = menu("node_root_u");
  tovix2d::Node* second = tovix2d::Node::create();
  second->setName("node_root_dl");
  // Added after the menu was built and behind the first root, yet it is the one found: the search
  // goes by the order of names, not of children, and isn't settled once at creation.
  m->nodeTree().addChild(second);
  EXPECT_EQ(m->getRootNode(), second) << "down-left comes before up";
  RefPtr<TestMenu> up = menu("node_root_u");
  const tovix2d::Size win = tovix2d::Director::getInstance()->getWinSize();
  EXPECT_FLOAT_EQ(up->getRootNode()->getPositionX(), win.width / 2);
  // The root is 100 high and placed by its centre, so adding 50 gives its top edge.
  EXPECT_LE(up->getRootNode()->getPositionY() + 50, win.height + 0.01f);
  up->actionRoot(true);
  EXPECT_TRUE(up->actionRootIsDone()) << "only centre and down-left roots slide";
  RefPtr<TestMenu> none = menu("");
  EXPECT_EQ(none->getRootNode(), nullptr);
  EXPECT_EQ(none->getRootSize(), tovix2d::Size(0, 0));
}

// A 100 x 100 root of each name touches the edges of the base aspect's safe area, on a window
// wider and on one taller than it.
TEST_F(MenuManagerTest, EachRootNameIsPlacedAtItsEdgeOfTheSafeArea) {
  struct Case {
    const char* name;
    Vec2 wide;  // on 1000 x 1334: the safe area is 750 wide, centred
    Vec2 tall;  // on 750 x 1624: the safe area is 1334 high, centred
  };
  // On the wide window the safe area runs from x = 125 to 875, so a root 100 wide has its centre
  // at 175 on the left and 825 on the right. On the tall one it runs from y = 145 to 1479, which
  // gives 195 at the bottom and 1429 at the top.
  const Case cases[] = {
      {"node_root", {500, 667}, {375, 812}},     {"node_root_u", {500, 1284}, {375, 1429}},
      {"node_root_d", {500, 50}, {375, 195}},     {"node_root_r", {825, 667}, {700, 812}},
      {"node_root_l", {175, 667}, {50, 812}},     {"node_root_ur", {825, 1284}, {700, 1429}},
      {"node_root_ul", {175, 1284}, {50, 1429}},  {"node_root_dr", {825, 50}, {700, 195}},
      {"node_root_dl", {175, 50}, {50, 195}},
  };
  for (const bool wide : {true, false}) {
    // Set before the menus are made, as a root gets its place while its menu is built.
    view->setDesignResolutionSize(wide ? 1000 : 750, wide ? 1334 : 1624, tovix2d::ResolutionPolicy::EXACT_FIT);
    for (const Case& c : cases) {
      RefPtr<TestMenu> m = menu(c.name);
      const Vec2 want = wide ? c.wide : c.tall;
      EXPECT_NEAR(m->getRootNode()->getPositionX(), want.x, 1e-3) << c.name << (wide ? " wide" : " tall");
      EXPECT_NEAR(m->getRootNode()->getPositionY(), want.y, 1e-3) << c.name << (wide ? " wide" : " tall");
    }
  }
  view->setDesignResolutionSize(750, 1334, tovix2d::ResolutionPolicy::EXACT_FIT);
  // With the calculation off the position stays at 12, 34, but the anchor still changes: the scene
  // gave the root 0.5, 0.5 and it is expected at zero.
  RefPtr<TestMenu> kept = Tovix2dEx::createNode<TestMenu>("node_root_dl", nullptr, false);
  EXPECT_EQ(kept->getRootNode()->getPosition(), Vec2(12, 34)) << "the scene's own position";
  EXPECT_EQ(kept->getRootNode()->getAnchorPoint(), Vec2::ZERO);
}

// A centre root comes in from the right, a down-left one from below; both end at their place
// plus the offset.
TEST_F(MenuManagerTest, SlideInStartsOneVisibleWidthToTheRight) {
  const tovix2d::Size visible = tovix2d::Director::getInstance()->getVisibleSize();
  struct Case {
    const char* name;
    Vec2 start;  // from home
  };
  // A tenth of a second into the 0.3 s slide: ease-out rate 3 has come (1/3)^(1/3) of the way
  // in, ease-in rate 3 only (1/3)^3 of the way out.
  const float inPart = std::cbrt(1.0f / 3.0f), outPart = 1.0f / 27.0f;
  for (const Case c : {Case{"node_root", {visible.width, 0}}, Case{"node_root_dl", {0, -visible.height}}}) {
    RefPtr<TestMenu> m = menu(c.name);
    m->setOffset({10, 20});
    // Home is worked out from the root's name rule plus the offset, not read from the node,
    // because the slide moves the node away at once.
    const Vec2 home = Base::getRootAnchorPosition(*m->getRootNode()) + Vec2(10, 20);
    // There is no manager in this test, so the menu goes into the scene itself for the frames to
    // drive its slide.
    scene->addChild(m.get());
    m->actionRoot(true);
    EXPECT_FLOAT_EQ(m->getRootNode()->getPositionX(), home.x + c.start.x) << c.name;
    EXPECT_FLOAT_EQ(m->getRootNode()->getPositionY(), home.y + c.start.y) << c.name;
    EXPECT_FALSE(m->actionRootIsDone());
    frames(3);
    // The cube root of 1/3 is about 0.693, so some 0.307 of the way is left: about 230 of a width
    // of 750.
    EXPECT_NEAR(m->getRootNode()->getPositionX(), home.x + c.start.x * (1 - inPart), 2.0f) << c.name << " eases out";
    EXPECT_NEAR(m->getRootNode()->getPositionY(), home.y + c.start.y * (1 - inPart), 2.0f) << c.name << " eases out";
    // Three and seven make ten frames, one more than the nine that 0.3 s takes at 30 frames a
    // second.
    frames(7);
    EXPECT_TRUE(m->actionRootIsDone());
    EXPECT_NEAR(m->getRootNode()->getPositionX(), home.x, 1e-3) << c.name;
    EXPECT_NEAR(m->getRootNode()->getPositionY(), home.y, 1e-3) << c.name;
    m->actionRoot(false);
    frames(3);
    // The way out starts slowly: after the same three frames it has covered 1/27, about 28 of a
    // width of 750.
    EXPECT_NEAR(m->getRootNode()->getPositionX(), home.x + c.start.x * outPart, 2.0f) << c.name << " eases in";
    EXPECT_NEAR(m->getRootNode()->getPositionY(), home.y + c.start.y * outPart, 2.0f) << c.name << " eases in";
    frames(7);
    EXPECT_NEAR(m->getRootNode()->getPositionX(), home.x + c.start.x, 1e-3) << c.name << " leaves the way it came";
    EXPECT_NEAR(m->getRootNode()->getPositionY(), home.y + c.start.y, 1e-3) << c.name << " leaves the way it came";
  }
}

TEST_F(MenuManagerTest, FadeLayerDarkensTo178InFifteenHundredths) {
  RefPtr<TestMenu> m = menu();
  // A menu without a fade layer counts as done, so waiting for the fade never holds up a menu that
  // has none.
  EXPECT_TRUE(m->fadeIsDone()) << "no layer";
  // Must come before createFade, since the layer becomes a child of the manager and not of the
  // menu.
  m->setMenuManager(manager.get());
  m->createFade(true);
  ASSERT_NE(m->getFadeLayer(), nullptr);
  EXPECT_EQ(m->getFadeLayer()->getParent(), manager.get());
  EXPECT_EQ(m->getFadeLayer()->getOpacity(), 0);
  m->fadeOut(0.15f);
  // Four frames are 0.133 s, short of 0.15 s; the fifth reaches 0.167 s and ends the fade.
  frames(4);
  EXPECT_FALSE(m->fadeIsDone());
  frames(1);
  EXPECT_TRUE(m->fadeIsDone());
  EXPECT_EQ(m->getFadeLayer()->getOpacity(), 178);
  m->fadeIn(0.2f);
  // Here 0.2 s is exactly six frames, so five are not enough.
  frames(5);
  EXPECT_FALSE(m->fadeIsDone());
  frames(1);
  EXPECT_TRUE(m->fadeIsDone());
  EXPECT_EQ(m->getFadeLayer()->getOpacity(), 0) << "clear again";
  // A finished fadeIn leaves the layer in place at opacity 0; it takes this call to drop it.
  m->removeFade();
  EXPECT_EQ(m->getFadeLayer(), nullptr);
}

TEST_F(MenuManagerTest, FirstMenuRunsStepsNoughtToTwoInTheFirstFrame) {
  std::vector<std::string> log;
  RefPtr<TestMenu> m = menu("node_root", &log);
  manager->push(m);
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_NE(manager->getBlockLayer(), nullptr);
  // A bare update without an engine frame: the opening gets to state 3 in one call, with the menu
  // already shown but not yet enabled.
  EXPECT_EQ(manager->update(), 0);
  EXPECT_EQ(manager->getState(), 3);
  EXPECT_EQ(log, std::vector<std::string>{"setup"}) << "a single menu gets no back button";
  EXPECT_TRUE(m->isVisible());
  EXPECT_FALSE(m->isEnable());
  stepUntilRunning();
  EXPECT_TRUE(m->isEnable());
  EXPECT_EQ(log.back(), "start");
  // Reaching state 7 doesn't remove the block layer; the next update does.
  step();
  EXPECT_EQ(manager->getBlockLayer(), nullptr) << "gone once the top runs";
}

TEST_F(MenuManagerTest, OnlyAFullScreenMenuOverAnotherGetsTheAutomaticBackButton) {
  struct Case {
    const char* what;
    bool overAnother;
    bool keepLowerVisible;
    bool force;
    bool backButton;
  };
  // The button is expected when it is forced, or when the menu lies over another and doesn't keep
  // that one visible.
  const Case cases[] = {
      {"the first menu", false, false, false, false},
      {"the first menu, forced", false, false, true, true},
      {"a full-screen menu over another", true, false, false, true},
      {"a window over a menu", true, true, false, false},
      {"a window over a menu, forced", true, true, true, true},
  };
  for (const Case& c : cases) {
    // Empties the stack, so the cases without a lower menu really push a first menu.
    manager->popAll();
    if (c.overAnother) {
      manager->push(menu());
      stepUntilRunning();
    }
    std::vector<std::string> log;
    RefPtr<TestMenu> top = menu("node_root", &log);
    top->m_keepLowerVisible = c.keepLowerVisible;
    top->m_forceBackButton = c.force;
    manager->push(top);
    stepUntilRunning();
    // Makes sure the menu was opened and isn't still queued, as a count of zero would otherwise
    // prove nothing.
    EXPECT_EQ(manager->getMenu(manager->getMenuCount() - 1), top.get()) << c.what;
    EXPECT_EQ(std::count(log.begin(), log.end(), "addBackButton"), c.backButton ? 1 : 0) << c.what;
  }
}

TEST_F(MenuManagerTest, LastMenuGoingBackReportsOnce) {
  manager->push(menu());
  stepUntilRunning();
  manager->getMenu(0)->setBackProc();
  std::vector<int32_t> results;
  // Twenty steps run well past the removal, so a code repeated by the emptied manager would be
  // counted too.
  for (int i = 0; i < 20; ++i) results.push_back(step());
  EXPECT_EQ(std::count(results.begin(), results.end(), -200), 1);
  EXPECT_EQ(manager->getMenuCount(), 0);
  EXPECT_EQ(manager->getBlockLayer(), nullptr);
}

TEST_F(MenuManagerTest, CloseRemovesDownToTheTargetAndTheNewTopReturns) {
  std::vector<std::string> log;
  RefPtr<TestMenu> bottom = menu("node_root", &log);
  // The id marks the menu at which the close is to stop; the middle menu gets none and is removed
  // along with the top.
  bottom->m_menuId = 1;
  manager->push(bottom);
  stepUntilRunning();
  RefPtr<TestMenu> middle = menu();
  manager->push(middle);
  stepUntilRunning();
  EXPECT_FALSE(bottom->isVisible()) << "a full-screen menu hides the one below";
  RefPtr<TestMenu> top = menu();
  top->m_keepLowerVisible = true;
  manager->push(top);
  stepUntilRunning();
  EXPECT_TRUE(middle->isVisible()) << "a window keeps the lower menu shown";
  EXPECT_FALSE(middle->isEnable());
  // Drops the calls of the first opening, so the front entry is the first call of the return.
  log.clear();
  top->setCloseProc();
  // While a menu is left, the manager deals with the close itself and reports 0 to its caller.
  for (int i = 0; i < 30 && manager->getMenuCount() > 1; ++i) EXPECT_EQ(step(), 0);
  EXPECT_EQ(manager->getMenuCount(), 1);
  ASSERT_FALSE(log.empty());
  // A menu that comes back gets returnSetup in place of setup, and start again at the end.
  EXPECT_EQ(log.front(), "returnSetup");
  stepUntilRunning();
  EXPECT_TRUE(bottom->isVisible());
  EXPECT_TRUE(bottom->isEnable());
  EXPECT_EQ(log.back(), "start");
}

TEST_F(MenuManagerTest, ClosingOntoItselfRemovesNothing) {
  std::vector<std::string> log;
  RefPtr<TestMenu> m = menu("node_root", &log);
  m->m_menuId = 1;
  manager->push(m);
  stepUntilRunning();
  m->setCloseProc();
  // The state is still 7 from the opening, so without this step stepUntilRunning would return at
  // once.
  step();
  stepUntilRunning();
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_NE(std::find(log.begin(), log.end(), "returnSetup"), log.end());
}

TEST_F(MenuManagerTest, PushesDuringATransitionOpenInOrder) {
  manager->push(menu());
  RefPtr<TestMenu> a = menu();
  RefPtr<TestMenu> b = menu();
  manager->push(a);
  manager->push(b);
  EXPECT_EQ(manager->getMenuCount(), 1) << "queued while the first opens";
  stepUntilRunning();
  // The next queued menu is taken up in the update after state 7 is reached, not in the one that
  // reaches it.
  step();
  EXPECT_EQ(manager->getMenu(1), a.get());
  stepUntilRunning();
  step();
  EXPECT_EQ(manager->getMenu(2), b.get());
  EXPECT_EQ(manager->findMenu(42), nullptr);
  // Ids need not be unique; the search goes up from the bottom and stops at the first match.
  a->m_menuId = 7;
  b->m_menuId = 7;
  EXPECT_EQ(manager->findMenu(7), a.get()) << "the first from the bottom";
  EXPECT_EQ(manager->getMenu(-1), nullptr);
  EXPECT_EQ(manager->getMenu(3), nullptr);
}

// A window that fades over a menu: dark in 0.15 s when it opens, clear in 0.2 s when it goes.
TEST_F(MenuManagerTest, AFadingWindowDarkensInFifteenHundredthsAndClearsInTwoTenths) {
  manager->push(menu());
  stepUntilRunning();
  RefPtr<TestMenu> window = menu();
  window->m_keepLowerVisible = true;
  window->m_openEffect = 2;
  window->m_closeEffect = 2;
  manager->push(window);
  // Update alone, with no frame in between, creates the fade layer while its opacity is still 0,
  // so the count below starts from the first frame.
  manager->update();
  ASSERT_NE(window->getFadeLayer(), nullptr);
  EXPECT_EQ(window->getFadeLayer()->getOpacity(), 0);
  int opening = 0;
  while (window->getFadeLayer()->getOpacity() < 178 && opening < 60) {
    step();
    ++opening;
  }
  EXPECT_EQ(opening, 5) << "0.15 s of frames";
  stepUntilRunning();
  step();
  window->setBackProc();
  // The manager picks up the back request and leaves state 7 here; this step is not part of the
  // count of 8, which is one close step, six frames of fade and one removal.
  step();
  int closing = 0;
  while (manager->getMenuCount() > 1 && closing < 60) {
    step();
    ++closing;
  }
  EXPECT_EQ(closing, 8) << "the close step, 0.2 s of frames, the removal";
}

// The one-shot start-disabled flag, and the touch block of a menu's own.
TEST_F(MenuManagerTest, StartDisabledLeavesTheMenuOffOnceAndAnOwnBlockLiesUnderIt) {
  manager->push(menu());
  stepUntilRunning();
  // Lets the shared block layer go, so the child count taken below is that of a settled manager.
  step();
  RefPtr<TestMenu> window = menu();
  window->m_keepLowerVisible = true;
  window->m_startDisabled = true;
  window->m_ownTouchBlock = true;
  const size_t before = manager->getChildren().size();
  manager->push(window);
  stepUntilRunning();
  step();
  // State 7 doesn't imply an enabled menu: the flag suppresses the enabling once and is then
  // cleared.
  EXPECT_FALSE(window->isEnable()) << "left disabled when the opening ended";
  EXPECT_FALSE(window->m_startDisabled) << "cleared";
  EXPECT_EQ(manager->getChildren().size(), before + 2) << "the window and its own block; the shared one is gone";
  const auto& children = manager->getChildren();
  const auto at = std::find(children.begin(), children.end(), window.get());
  // Guards the step back to the preceding child, which would be invalid if the window were the
  // first.
  ASSERT_NE(at, children.begin());
  EXPECT_NE(dynamic_cast<Tovix2dEx::InvalidateTouchLayer*>(*(at - 1)), nullptr) << "directly under it";
  window->setBackProc();
  for (int i = 0; i < 30 && manager->getMenuCount() > 1; ++i) step();
  stepUntilRunning();
  step();
  EXPECT_EQ(manager->getChildren().size(), before) << "its block goes with it";
}

// A preset menu is built, hidden and disabled ahead of its push; the push does not build it
// again but starts it afresh, and its removal leaves it hidden and disabled for its owner.
TEST_F(MenuManagerTest, APresetMenuIsBuiltOnceAndLeftHiddenForItsOwner) {
  std::vector<std::string> log;
  RefPtr<TestMenu> m = menu("node_root", &log);
  // Offset, process state and enabling are set to values that preset must undo, so the checks
  // below can't pass by default.
  m->setOffset({5, 6});
  m->setProc(3);
  m->enable(true);
  m->preset(true);
  EXPECT_EQ(log, std::vector<std::string>{"setup"});
  EXPECT_FALSE(m->isVisible());
  EXPECT_FALSE(m->isEnable());
  EXPECT_EQ(m->getProc(), Base::Start);
  EXPECT_EQ(m->getOffset(), Vec2::ZERO);
  // The flag tells the push that the menu is already built; preset was called by hand and the test
  // sets the flag itself.
  m->m_isPreset = true;
  m->setProc(4);
  manager->push(m);
  stepUntilRunning();
  EXPECT_EQ(std::count(log.begin(), log.end(), "setup"), 1) << "not built again on push";
  EXPECT_EQ(m->getProc(), Base::Start) << "preset again on push";
  EXPECT_TRUE(m->isVisible());
  m->setBackProc();
  for (int i = 0; i < 30 && manager->getMenuCount() > 0; ++i) step();
  ASSERT_EQ(manager->getMenuCount(), 0);
  // The test's own reference keeps the menu alive after the manager has dropped it, so it can
  // still be examined and pushed again by its owner.
  EXPECT_FALSE(m->isVisible());
  EXPECT_FALSE(m->isEnable());
}

// A full-screen push hides the lower menu once its own slide-out has ended; without a slide,
// one frame after it was disabled.
TEST_F(MenuManagerTest, TheLowerMenuIsHiddenAfterItsSlideOut) {
  struct Case {
    int32_t closeEffect;
    int updates;  // manager updates after the push until the lower menu is hidden
  };
  // The 11 updates include the nine frames of the 0.3 s slide. Effect 2 needs no longer than 0: a
  // fade of 0.2 s would take six frames and not fit into three, so it isn't waited for here.
  for (const Case c : {Case{1, 11}, Case{2, 3}, Case{0, 3}}) {
    manager->popAll();
    RefPtr<TestMenu> lower = menu();
    lower->m_closeEffect = c.closeEffect;
    manager->push(lower);
    stepUntilRunning();
    step();
    manager->push(menu());
    int n = 0;
    while (lower->isVisible() && n < 60) {
      step();
      ++n;
    }
    EXPECT_EQ(n, c.updates) << c.closeEffect;
    EXPECT_FALSE(lower->isEnable()) << c.closeEffect;
  }
}

// A menu that stayed in place under a window does not slide in again when the window goes.
TEST_F(MenuManagerTest, AMenuLeftInPlaceUnderAWindowDoesNotSlideBackIn) {
  RefPtr<TestMenu> lower = menu();
  manager->push(lower);
  stepUntilRunning();
  step();
  const Vec2 home = lower->getRootNode()->getPosition();
  RefPtr<TestMenu> window = menu();
  window->m_keepLowerVisible = true;
  manager->push(window);
  stepUntilRunning();
  window->setBackProc();
  for (int i = 0; i < 30 && manager->getMenuCount() > 1; ++i) step();
  ASSERT_EQ(manager->getMenuCount(), 1);
  step();
  // A slide would start one visible width to the right, so even its first frame would show up as a
  // different position.
  EXPECT_EQ(lower->getRootNode()->getPosition(), home);
  step();
  EXPECT_EQ(manager->getState(), 7) << "running again at once";
}

// A name entry for monsters takes the keyboard at once: no block layer over it; a background
// save's icon leaves without raising one.
TEST_F(MenuManagerTest, NameEntryOpensAndAutoSaveClosesWithoutTheBlockLayer) {
  manager->push(menu());
  stepUntilRunning();
  step();
  ASSERT_EQ(manager->getBlockLayer(), nullptr);
  RefPtr<TestNameEntry> entry = Tovix2dEx::createNode<TestNameEntry>();
  manager->push(entry);
  // Shows that the entry was added at once and not queued, so the missing block layer below
  // belongs to its opening.
  EXPECT_EQ(manager->getMenu(1), entry.get());
  EXPECT_EQ(manager->getBlockLayer(), nullptr) << "on push";
  step();
  EXPECT_EQ(manager->getBlockLayer(), nullptr) << "while it opens";
  manager->popAll();

  RefPtr<TestAutoSave> icon = Tovix2dEx::createNode<TestAutoSave>();
  manager->push(icon);
  EXPECT_NE(manager->getBlockLayer(), nullptr) << "its opening is blocked as any other";
  stepUntilRunning();
  step();
  ASSERT_EQ(manager->getBlockLayer(), nullptr);
  // The block layer of the opening has been seen to go just before, so one found after the close
  // step could only come from the close.
  icon->setCloseProc();
  step();
  EXPECT_EQ(manager->getState(), 4);
  EXPECT_EQ(manager->getBlockLayer(), nullptr) << "its close raises none";
  // The counter-check: the same steps with an ordinary menu do raise the layer, so the result
  // above depends on the type of menu.
  RefPtr<TestMenu> other = menu();
  manager->popAll();
  manager->push(other);
  stepUntilRunning();
  step();
  other->setBackProc();
  step();
  EXPECT_NE(manager->getBlockLayer(), nullptr) << "any other menu's close raises it";
}

TEST_F(MenuManagerTest, PopOfAMenuNotYetAddedIsSafe) {
  // The stack's reference is the menu's only one.
  manager->push(menu());
  stepUntilRunning();
  // The temporary reference ends with this statement, and pop follows before any update, so the
  // manager drops the last reference to a menu whose opening has not been stepped.
  manager->push(menu("node_root_u"));
  manager->pop();
  manager->popAll();
  EXPECT_EQ(manager->getMenuCount(), 0);
  // With an empty stack, update has nothing to do and reports 0, not the code for going back.
  EXPECT_EQ(manager->update(), 0);
}

}  // namespace
