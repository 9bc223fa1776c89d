/*
 * Feeds touches and frames through the fixture to MenuListView and ScrollViewController and reads
 * back callbacks, positions and visibility. The list tests use a 300 by 300 view with rows 100
 * high, so three rows fit and distances can be given in rows. The controller tests drive a bare
 * ScrollView and watch its inner container's y, which rises as the finger moves up. Each simulated
 * move is followed by a frame before anything is measured.
 */
#include "Corvane/Menu/View/MenuListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "Corvane/Menu/View/ScrollViewController.h"
#include "tovix2d/ui/ScrollView.h"

namespace {

using Corvane::Menu::View::MenuListView;
using Corvane::Menu::View::ScrollViewController;

constexpr float kRow = 100.0f;

class MenuListViewTest : public MenuWidgetTest {
protected:
  // The parent covers x 100 to 400 and y 400 to 700 in the scene, so a touch at y 650 lands in the
  // top row and one at y 550 in the second.
  void SetUp() override {
    MenuWidgetTest::SetUp();
    parent = tovix2d::Node::create();
    parent->setContentSize(tovix2d::Size(300, 300));
    parent->setPosition(100, 400);
    scene->addChild(parent);
  }
  void TearDown() override {
    list = nullptr;
    parent->removeFromParent();
    MenuWidgetTest::TearDown();
  }
  // New rows need the refreshList that follows addRows. The jumpToTop after it gives callers the
  // same start, with row 0 at the top edge.
  void makeList(int rows) {
    list = MenuListView::create(parent);
    list->setSelectedCallback([this](Corvane::Ui::TouchCallBackInfo* info) { reports.push_back({info->kind, info->index}); });
    list->setCanceledCallback([this] { ++cancels; });
    list->enable(true);
    addRows(rows);
    list->refreshList();
    list->jumpToTop();
  }
  void addRows(int rows) {
    for (int i = 0; i < rows; ++i) {
      tovix2d::Node* row = tovix2d::Node::create();
      row->setContentSize(tovix2d::Size(300, kRow));
      list->addListItem(row, true);
    }
  }
  // Scrolled down by that many rows from the top.
  void scrollRows(float rows) {
    // The inner container's y is negative at the top and grows as the list scrolls down. With ten
    // rows top is 300 - 1000 = -700, so two rows down is -500; a negative count pulls the content
    // past the top.
    tovix2d::ui::ListView* v = list->getListView();
    const float top = v->getContentSize().height - v->getInnerContainerSize().height;
    v->setInnerContainerPosition(tovix2d::Vec2(0, top + rows * kRow));
  }

  struct Report {
    int kind;
    int index;
    bool operator==(const Report& o) const { return kind == o.kind && index == o.index; }
  };
  tovix2d::Node* parent = nullptr;
  tovix2d::RefPtr<MenuListView> list;
  std::vector<Report> reports;
  int cancels = 0;
};

TEST_F(MenuListViewTest, ADragThatScrollsCancelsTheTouchOnce) {
  makeList(10);
  list->setTouchCallbackFlag(true);
  down(1, tovix2d::Vec2(250, 650));
  frame();
  // Six moves of 15 carry the finger 90 points up. The whole drag may cancel only once, and its
  // report has index -1 instead of a row.
  for (int i = 1; i <= 6; ++i) {
    move(1, tovix2d::Vec2(250, 650 + 15.0f * i));
    frame();
  }
  up(1, tovix2d::Vec2(250, 740));
  frames(3);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(reports, (std::vector<Report>{{3, -1}}));
}

TEST_F(MenuListViewTest, ATapReportsItsItemOnlyWithTheTouchCallbackFlag) {
  makeList(10);
  down(1, tovix2d::Vec2(250, 650));
  frame();
  up(1, tovix2d::Vec2(250, 650));
  frame();
  EXPECT_TRUE(reports.empty());
  list->setTouchCallbackFlag(true);
  down(1, tovix2d::Vec2(250, 550));
  frame();
  up(1, tovix2d::Vec2(250, 550));
  frame();
  EXPECT_EQ(reports, (std::vector<Report>{{2, 1}})) << "the second row from the top";
  EXPECT_EQ(cancels, 0);
  list->enable(false);
  down(1, tovix2d::Vec2(250, 550));
  frame();
  up(1, tovix2d::Vec2(250, 550));
  frame();
  EXPECT_EQ(reports.size(), 1u) << "a disabled list takes no tap";
}

TEST_F(MenuListViewTest, TheTopItemCountsARowGoneOnceATenthOfItHasScrolledOut) {
  makeList(10);
  struct Case {
    float rows;
    int column;
  };
  // Offsets are in rows: at 0.08 row 0 still counts as the top, at 0.15 it is row 1, and 1.2 gives
  // row 2. An overscroll of -0.5 stays at 0 instead of going negative.
  const Case cases[] = {{0, 0}, {0.05f, 0}, {0.08f, 0}, {0.15f, 1}, {0.2f, 1}, {1.05f, 1}, {1.2f, 2}, {-0.5f, 0}};
  for (const Case& c : cases) {
    scrollRows(c.rows);
    EXPECT_EQ(list->getListColumn(), c.column) << c.rows;
  }
}

TEST_F(MenuListViewTest, RefreshKeepsTheDistanceFromTheTopAndJumpsPutAnItemAtTheTop) {
  makeList(10);
  scrollRows(2);
  // Five more rows grow the content from 1000 to 1500 and move the top from y -700 to -1200.
  // Keeping y at -500 would show row 7, so refreshList has to keep the two rows' distance from the
  // top instead.
  addRows(5);
  list->refreshList();
  EXPECT_EQ(list->getListColumn(), 2);
  list->jumpToItem(4);
  EXPECT_EQ(list->getListColumn(), 4);
  // Three of the fifteen rows fill the view, so row 12 is the last that can stand at the top.
  list->jumpToItem(14);
  EXPECT_EQ(list->getListColumn(), 12) << "clamped at the bottom";
  list->jumpToTop();
  EXPECT_EQ(list->getListColumn(), 0);
}

TEST_F(MenuListViewTest, ShortAndEmptyListsStayAtTheTop) {
  makeList(0);
  EXPECT_TRUE(list->getListView()->isBounceEnabled());
  EXPECT_FALSE(list->getListView()->isScrollBarAutoHideEnabled()) << "the bar stays, also without a marker";
  EXPECT_EQ(list->getListColumn(), 0);
  list->jumpToItem(3);
  EXPECT_EQ(list->getListView()->getScrolledPercentVertical(), 0.0f);
  addRows(2);
  list->refreshList();
  // Two rows take 200 of the 300 points, so there is nothing to scroll and row 1 cannot reach the
  // top.
  list->jumpToItem(1);
  EXPECT_EQ(list->getListColumn(), 0);
  EXPECT_EQ(list->getListItem(2), nullptr);
}

TEST_F(MenuListViewTest, ItemsOutOfSightAreHidden) {
  makeList(10);
  const auto& items = list->getListItems();
  ASSERT_EQ(items.size(), 10u);
  // Half a row down, the view spans rows 0.5 to 3.5, so rows 0 to 3 show at least in part. At 5.5
  // it spans 5.5 to 8.5 and rows 5 to 8 show.
  scrollRows(0.5f);
  frames(2);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(items[static_cast<size_t>(i)]->isVisible(), i < 4) << i;
  scrollRows(5.5f);
  frames(2);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(items[static_cast<size_t>(i)]->isVisible(), i >= 5 && i < 9) << i;
}

TEST_F(MenuListViewTest, TheScrollBarMarkerPlacesTheBarAndASwallowingStrip) {
  tovix2d::Node* marker = tovix2d::Node::create();
  marker->setName("node_scrollbar");
  marker->setContentSize(tovix2d::Size(12, 280));
  marker->setPosition(290, 150);
  parent->addChild(marker);
  makeList(10);
  EXPECT_FLOAT_EQ(list->getListView()->getScrollBarWidth(), 12);
  EXPECT_EQ(list->getListView()->getScrollBarPositionFromCornerForVertical(), tovix2d::Vec2(10, 5));
  EXPECT_EQ(list->getListView()->getScrollBarOpacity(), 255);
  EXPECT_EQ(list->getListView()->getScrollBarColor(), tovix2d::Color3B::WHITE);
  list->setTouchCallbackFlag(true);
  // x 390 lies inside the top row, which reaches to 400, so without the strip this tap would
  // report row 0.
  down(1, tovix2d::Vec2(100 + 290, 650));
  frame();
  up(1, tovix2d::Vec2(100 + 290, 650));
  frame();
  EXPECT_TRUE(reports.empty()) << "the strip takes the touch";
}

class ScrollViewControllerTest : public MenuWidgetTest {
protected:
  void SetUp() override {
    MenuWidgetTest::SetUp();
    controller = ScrollViewController::create();
    scene->addChild(controller.get());
    view = tovix2d::ui::ScrollView::create();
    view->setContentSize(tovix2d::Size(400, 400));
    view->setPosition(tovix2d::Vec2(100, 400));
    // Content ten times as high as the view lets y run from 400 - 4000 = -3600 to 0, which leaves
    // room for a glide to die out before an edge.
    view->setInnerContainerSize(tovix2d::Size(400, 4000));
    view->setBounceEnabled(false);
    controller->addChild(view);
    controller->setTarget(view);
  }
  void TearDown() override {
    controller->removeFromParent();
    controller = nullptr;
    MenuWidgetTest::TearDown();
  }
  float y() const { return view->getInnerContainerPosition().y; }
  // An upward flick of `step` points a frame over ten frames.
  void flick(float step) {
    float at = 500;
    down(1, tovix2d::Vec2(300, at));
    frame();
    for (int i = 0; i < 10; ++i) {
      at += step;
      move(1, tovix2d::Vec2(300, at));
      frame();
    }
    up(1, tovix2d::Vec2(300, at));
  }

  tovix2d::RefPtr<ScrollViewController> controller;
  tovix2d::ui::ScrollView* view = nullptr;
};

TEST_F(ScrollViewControllerTest, AFlickGlidesOnSlowingByAFifthEachFrameThenStops) {
  EXPECT_FALSE(view->isInertiaScrollEnabled());
  flick(20);
  frame();
  std::vector<float> positions{y()};
  for (int i = 0; i < 80; ++i) {
    frame();
    positions.push_back(y());
  }
  const float first = positions[1] - positions[0];
  ASSERT_GT(first, 5.0f);
  for (size_t i = 2; i < 6; ++i) {
    EXPECT_NEAR((positions[i] - positions[i - 1]) / (positions[i - 1] - positions[i - 2]), 0.8f, 0.01f) << i;
  }
  EXPECT_EQ(positions[79], positions[80]) << "stopped once the speed fell below 0.1";
  float smallest = first;
  for (size_t i = 1; i < positions.size(); ++i) {
    const float step = positions[i] - positions[i - 1];
    // The last step has to be below 0.125: a step of 0.125 would be followed by one of 0.8 * 0.125
    // = 0.1, which is not yet below the stopping speed.
    if (step > 0.0f) smallest = std::min(smallest, step);
  }
  EXPECT_LT(smallest, 0.125f) << "it glides on until a step would fall below 0.1";
  EXPECT_FALSE(controller->isTouching());
}

// The glide starts at the average movement of the drag's last ten frames.
TEST_F(ScrollViewControllerTest, TheGlideTakesTheAverageOfTheLastTenFrames) {
  float at = 500;
  down(1, tovix2d::Vec2(300, at));
  frame();
  // The steps grow from 2 to 30. The last ten, 12 to 30, average 21, while all fifteen would
  // average 16, so the result tells the two apart.
  for (int i = 1; i <= 15; ++i) {
    at += 2.0f * static_cast<float>(i);
    move(1, tovix2d::Vec2(300, at));
    frame();
  }
  up(1, tovix2d::Vec2(300, at));
  const float before = y();
  frame();
  EXPECT_NEAR(y() - before, 21.0f, 0.3f) << "steps 12 to 30 of the last ten frames";
}

TEST_F(ScrollViewControllerTest, ADisabledViewStopsGliding) {
  flick(20);
  frame();
  controller->setEnabled(false);
  const float before = y();
  frames(3);
  EXPECT_EQ(y(), before);
}

TEST_F(ScrollViewControllerTest, AFlickAgainstTheEdgeStopsAtTheEdge) {
  view->setInnerContainerPosition(tovix2d::Vec2(0, -100));
  // The drag alone asks for 200 points where 100 are left, so y must end at 0 with speed to spare.
  flick(20);
  frames(40);
  EXPECT_FLOAT_EQ(y(), 0.0f);
}

TEST_F(ScrollViewControllerTest, ALimitHoldsTheContentWhileDraggedAndGliding) {
  // The content starts at -60, outside the limit's y range of -50 to 0, and the drag pulls it
  // further down, so the first check already requires it to be brought back.
  view->setInnerContainerPosition(tovix2d::Vec2(0, -60));
  controller->setLimit(tovix2d::Vec2(-100, -50), tovix2d::Vec2(0, 0));
  float at = 500;
  down(1, tovix2d::Vec2(300, at));
  frame();
  for (int i = 0; i < 10; ++i) {
    at -= 30;
    move(1, tovix2d::Vec2(300, at));
    frame();
    EXPECT_GE(y(), -50.0f);
    EXPECT_LE(y(), 0.0f);
  }
  up(1, tovix2d::Vec2(300, at));
  for (int i = 0; i < 20; ++i) {
    frame();
    EXPECT_GE(y(), -50.0f);
    EXPECT_LE(y(), 0.0f);
  }
  controller->resetLimit();
  flick(-30);
  frames(30);
  EXPECT_LT(y(), -50.0f) << "free again";
}

TEST_F(ScrollViewControllerTest, TurningTouchOffMidDragEndsTheDrag) {
  float at = 500;
  down(1, tovix2d::Vec2(300, at));
  frame();
  for (int i = 0; i < 5; ++i) {
    at += 20;
    move(1, tovix2d::Vec2(300, at));
    frame();
  }
  EXPECT_TRUE(controller->isTouching());
  // The finger is still down here. It is lifted only after the checks, so no release can start a
  // glide.
  controller->setTouchEnabled(false);
  EXPECT_FALSE(controller->isTouching());
  const float before = y();
  frame();
  frame();
  EXPECT_EQ(y(), before) << "the velocity was zeroed when the drag began and never measured";
  up(1, tovix2d::Vec2(300, at));
}

}  // namespace
