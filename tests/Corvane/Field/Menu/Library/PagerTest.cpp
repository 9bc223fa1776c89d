/*
 * Checks how the library's pager turns touches into steps: a sideways drag, a tap on an arrow, or
 * a tap outside the window, which asks the menu to go back. A counting subclass stands in for a
 * real page and gives the window size and place that decide what is outside. Tests send a touch
 * and run a frame after each part of it, then compare the step counts, the number of page-feed
 * sounds and the menu's proc. Blocking is checked both by its effect and by the listeners' disable
 * bits, where zero means not blocked.
 */
#include "Corvane/Field/Menu/Library/Pager.h"

#include "LibraryPageFixture.h"

namespace {

using Corvane::Field::Menu::Library::eLibraryPager;
using Corvane::Field::Menu::Library::Pager;

// Counts the steps it is asked for; its window is 200 x 200 at `position` from the screen's centre.
class CountingPager : public Pager {
public:
  // The type is set from inside setup, so kind must hold its final value before setup is called;
  // open assigns it first for that reason.
  void setupCallback() override { setType(kind); }
  void scrollPrevPage() override { ++prev; }
  void scrollNextPage() override { ++next; }
  // A side of 200 puts the edges 100 points from the centre, which is why the tap cases use 95 for
  // inside and 105 for outside.
  tovix2d::Size getChildNodeSize() override { return tovix2d::Size(200, 200); }
  tovix2d::Vec2 getChildNodePosition() override { return position; }

  tovix2d::Vec2 position;
  eLibraryPager kind = Corvane::Field::Menu::Library::PagerSkill;
  int prev = 0;
  int next = 0;
};

class PagerTest : public LibraryPageTest {
protected:
  // Each call makes a new pager with its counts at zero. The pager member keeps only the latest
  // one, so a loop removes its pager from the scene before opening the next.
  CountingPager& open(eLibraryPager kind, const tovix2d::Vec2& window = tovix2d::Vec2(0, 0)) {
    pager = Tovix2dEx::createNode<CountingPager>();
    pager->kind = kind;
    pager->position = window;
    scene->addChild(pager.get());
    pager->setup();
    pager->enable(true);
    frame();
    return *pager;
  }
  void TearDown() override {
    if (pager != nullptr) pager->removeFromParent();
    pager = nullptr;
    LibraryPageTest::TearDown();
  }
  tovix2d::Vec2 centre() { return Tovix2dEx::child(*pager, "node_root").convertToWorldSpace(tovix2d::Vec2(0, 0)); }
  // Press and move are given a frame each, so that they are handled as separate steps. With
  // release set to false finger 2 stays down, and the caller has to lift it.
  void drag(const tovix2d::Vec2& by, bool release = true) {
    down(2, centre());
    frame();
    move(2, centre() + by);
    frame();
    if (!release) return;
    up(2, centre() + by);
    frame();
  }
  void tapAt(const tovix2d::Vec2& p) {
    down(3, p);
    frame();
    up(3, p);
    frame();
  }

  tovix2d::RefPtr<CountingPager> pager;
};

TEST_F(PagerTest, ADragTurnsOnlyWhenItGoesFurtherThanFiftyPoints) {
  struct Case {
    float dx;
    float dy;
    int prev;
    int next;
  };
  // The limit itself does not count: 50 points do nothing and 51 turn one page. A drag to the
  // right goes to the previous page and one to the left to the next. Height is ignored, so (30,
  // 300) turns nothing although the finger travels far.
  const Case cases[] = {
      {50, 0, 0, 0}, {-50, 0, 0, 0}, {51, 0, 1, 0}, {-51, 0, 0, 1}, {30, 300, 0, 0}, {-120, 40, 0, 1},
  };
  for (const Case& c : cases) {
    CountingPager& p = open(Corvane::Field::Menu::Library::PagerSkill);
    // The sound count keeps running between cases, so the difference is compared and not the
    // total.
    const int feeds = pageFeeds();
    drag(tovix2d::Vec2(c.dx, c.dy));
    EXPECT_EQ(p.prev, c.prev) << c.dx << ", " << c.dy;
    EXPECT_EQ(p.next, c.next) << c.dx << ", " << c.dy;
    EXPECT_EQ(pageFeeds() - feeds, c.prev + c.next) << "one page-feed sound a step";
    EXPECT_EQ(p.getProc(), Corvane::Menu::Base::Start) << "a drag from inside the window is no tap outside";
    pager->removeFromParent();
  }
}

TEST_F(PagerTest, TheSwipingFlagIsSetAboveFortyNinePointsAndClearedWhenTheTouchEnds) {
  struct Case {
    float dx;
    bool swiping;
  };
  // The flag and the page turn have different limits. At 50 points the pager already counts as
  // swiping, yet letting go there still turns no page.
  for (const Case& c : {Case{49, false}, Case{50, true}, Case{-50, true}}) {
    CountingPager& p = open(Corvane::Field::Menu::Library::PagerSkill);
    drag(tovix2d::Vec2(c.dx, 0), false);
    EXPECT_EQ(p.isSwiping(), c.swiping) << c.dx;
    up(2, centre() + tovix2d::Vec2(c.dx, 0));
    frame();
    EXPECT_FALSE(p.isSwiping()) << c.dx;
    EXPECT_EQ(p.prev + p.next, 0) << c.dx;
    pager->removeFromParent();
  }
}

TEST_F(PagerTest, ATapInsideTheWindowStaysAndJustOutsideGoesBackWhileEnabled) {
  struct Case {
    tovix2d::Vec2 at;
    bool enabled;
    int32_t proc;
    tovix2d::Vec2 window = tovix2d::Vec2(0, 0);
    // Disabled, with the outside listener let through: the tap still tests the enabled flag.
    bool unblocked = false;
  };
  const Case cases[] = {
      {tovix2d::Vec2(0, 0), true, Corvane::Menu::Base::Start},
      {tovix2d::Vec2(95, 95), true, Corvane::Menu::Base::Start},
      {tovix2d::Vec2(105, 0), true, Corvane::Menu::Base::Back},
      {tovix2d::Vec2(0, -105), true, Corvane::Menu::Base::Back},
      {tovix2d::Vec2(105, 0), false, Corvane::Menu::Base::Start},
      {tovix2d::Vec2(105, 0), false, Corvane::Menu::Base::Start, tovix2d::Vec2(0, 0), true},
      {tovix2d::Vec2(200, 0), true, Corvane::Menu::Base::Start, tovix2d::Vec2(150, 0)},
      {tovix2d::Vec2(0, 0), true, Corvane::Menu::Base::Back, tovix2d::Vec2(150, 0)},
  };
  for (const Case& c : cases) {
    CountingPager& p = open(Corvane::Field::Menu::Library::PagerSkill, c.window);
    p.enable(c.enabled);
    // Clearing the listener's block by hand lets the touch reach the handler although the pager is
    // disabled, so the handler's own test of the flag is what must stop it.
    if (c.unblocked) p.outsideListener()->setDisable(false, -1);
    tapAt(centre() + c.at);
    EXPECT_EQ(p.getProc(), c.proc) << c.at.x << ", " << c.at.y << (c.enabled ? "" : " disabled");
    pager->removeFromParent();
  }
}

TEST_F(PagerTest, TheArrowsOfTheSkillFrameStepOnceWithOneSoundAndGoBlockedWithThePager) {
  CountingPager& p = open(Corvane::Field::Menu::Library::PagerSkill);
  EXPECT_TRUE(shown(p, "node_win_skill"));
  for (const char* other : {"node_win_monster", "node_win_characteristic_sp", "node_win_door"}) EXPECT_FALSE(shown(p, other));
  tovix2d::Node& frameNode = Tovix2dEx::child(p, "node_win_skill");
  const int feeds = pageFeeds();
  tapNode(Tovix2dEx::child(frameNode, "spr_btn_pager_l"));
  EXPECT_EQ(p.prev, 1);
  tapNode(Tovix2dEx::child(frameNode, "spr_btn_pager_r"));
  EXPECT_EQ(p.next, 1);
  EXPECT_EQ(pageFeeds() - feeds, 2);
  EXPECT_EQ(p.getProc(), Corvane::Menu::Base::Start) << "an arrow tap does not reach the outside area";

  p.enable(false);
  // Neither the arrow nor a drag well past 50 points may count while the pager is disabled, so
  // next stays at 1 from the earlier tap.
  tapNode(Tovix2dEx::child(frameNode, "spr_btn_pager_r"));
  drag(tovix2d::Vec2(-120, 0));
  EXPECT_EQ(p.next, 1);
  for (auto* l : {p.leftListener(), p.rightListener(), p.outsideListener(), p.swipeListener()}) {
    ASSERT_NE(l, nullptr);
    EXPECT_NE(l->disableBits(), 0);
  }
  p.enable(true);
  drag(tovix2d::Vec2(-120, 0));
  EXPECT_EQ(p.next, 2);
  // Blocking the swipe is separate from enable: the same drag that counted just before is now
  // ignored, while the right arrow's listener stays open.
  p.enableSwipe(false);
  drag(tovix2d::Vec2(-120, 0));
  EXPECT_EQ(p.next, 2);
  EXPECT_EQ(p.rightListener()->disableBits(), 0) << "only the swipe is blocked";
  // The arrows do not wait for the one unique touch: a finger held outside does not stop them.
  down(5, centre() + tovix2d::Vec2(150, 0));
  frame();
  tapNode(Tovix2dEx::child(frameNode, "spr_btn_pager_l"));
  EXPECT_EQ(p.prev, 2);
  up(5, centre() + tovix2d::Vec2(150, 0));
  frame();
}

TEST_F(PagerTest, TypeZeroMakesNoFrameAndNoArrowsAndEnableBlocksTheOtherTwo) {
  CountingPager& p = open(Corvane::Field::Menu::Library::PagerNone);
  for (const char* name : {"node_win_monster", "node_win_skill", "node_win_characteristic_sp", "node_win_door"}) {
    EXPECT_FALSE(shown(p, name)) << name;
  }
  EXPECT_EQ(p.leftListener(), nullptr);
  EXPECT_EQ(p.rightListener(), nullptr);
  // With no arrows made, both arrow listeners are null, so enable has to cope with that and still
  // block and release the swipe and outside listeners.
  p.enable(false);
  EXPECT_NE(p.swipeListener()->disableBits(), 0);
  EXPECT_NE(p.outsideListener()->disableBits(), 0);
  p.enable(true);
  EXPECT_EQ(p.swipeListener()->disableBits(), 0);
  EXPECT_EQ(p.outsideListener()->disableBits(), 0);
  EXPECT_THROW(p.setType(static_cast<eLibraryPager>(5)), std::out_of_range);
}

TEST_F(PagerTest, AMenuOverThePageBlocksItUntilItReturns) {
  CountingPager& p = open(Corvane::Field::Menu::Library::PagerSkill);
  // The disabled state stands for a page with another menu on top. returnSetup must enable the
  // pager by itself, and the drag proves that touches count again and not just that the flag is
  // set.
  p.enable(false);
  p.returnSetup();
  EXPECT_TRUE(p.isEnable());
  drag(tovix2d::Vec2(-120, 0));
  EXPECT_EQ(p.next, 1);
}

}  // namespace
