// Layouts, scroll views, list views and page views: drags, jumps, glides, bounces,
// selections and page turns through the engine's touch dispatcher.
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "tovix2d/ui/Button.h"
#include "tovix2d/ui/Layout.h"
#include "tovix2d/ui/ListView.h"
#include "tovix2d/ui/PageView.h"
#include "tovix2d/ui/ScrollView.h"

namespace tovix2d::test {
namespace {

using ui::ScrollView;

// Shared base for the scroll, list and page tests. It builds views with known geometry and records
// their events, so that the expected positions can be worked out by hand.
class ScrollingTest : public WidgetTest {
protected:
  // A 200 x 300 view at (100, 100) over 900 points of content.
  ScrollView* placedScrollView() {
    ScrollView* v = ScrollView::create();
    v->setContentSize(Size(200, 300));
    v->setPosition(Vec2(100, 100));
    // Positions count from the bottom left, so showing the top of the content puts the container
    // at y = 300 - 900 = -600, and showing the bottom puts it at 0.
    v->setInnerContainerSize(Size(200, 900));
    // Without a glide after release the content rests where the drag left it, which the exact
    // position checks depend on. The flick test turns it on again.
    v->setInertiaScrollEnabled(false);
    v->addEventListener([this](Ref*, ScrollView::EventType t) { scrollEvents.push_back(t); });
    scene->addChild(v);
    return v;
  }
  static ui::Layout* item(const Size& size) {
    ui::Layout* l = ui::Layout::create();
    l->setContentSize(size);
    // The list and page tests start their touches on these items, so the items have to take
    // touches and pass drags on to the view around them.
    l->setTouchEnabled(true);
    return l;
  }
  // Looks through everything recorded since the test began, so it tells that an event came, not
  // when or how often.
  bool sawEvent(ScrollView::EventType t) const {
    for (auto e : scrollEvents) {
      if (e == t) return true;
    }
    return false;
  }
  std::vector<ScrollView::EventType> scrollEvents;
};

// The column is filled from the top. The first child lands at y = 200 - 50 = 150. The second has a
// top margin of 10 and a right margin of 5, giving y = 150 - 10 - 30 = 110 and x = 100 - 5 - 20 =
// 75.
TEST_F(ScrollingTest, LayoutStacksChildrenWithMarginsAndGravity) {
  ui::Layout* column = ui::Layout::create();
  column->setContentSize(Size(100, 200));
  column->setLayoutType(ui::Layout::Type::VERTICAL);
  ui::Widget* a = item(Size(40, 50));
  ui::Widget* b = item(Size(20, 30));
  auto* p = ui::LinearLayoutParameter::create();
  p->setMargin(ui::Margin(0, 10, 5, 0));
  p->setGravity(ui::LinearLayoutParameter::LinearGravity::RIGHT);
  b->setLayoutParameter(p);
  column->addChild(a);
  column->addChild(b);
  // No frame runs in this test, so the layout is carried out here before the positions are read.
  column->forceDoLayout();
  EXPECT_EQ(a->getPosition(), Vec2(0, 150));
  EXPECT_EQ(b->getPosition(), Vec2(75, 110));
}

TEST_F(ScrollingTest, DragScrollsTheContentAlongItsDirectionOnly) {
  ScrollView* v = placedScrollView();
  EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, -600));
  EXPECT_FLOAT_EQ(v->getScrolledPercentVertical(), 0.0f);
  // The finger moves 30 to the right and 100 up. The view scrolls vertically, so just the 100
  // counts: -600 + 100 = -500.
  drag(1, Vec2(200, 200), Vec2(230, 300), 5);
  EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, -500));
  EXPECT_TRUE(sawEvent(ScrollView::EventType::SCROLLING));
  // Not past the bottom edge without bounce.
  drag(2, Vec2(200, 150), Vec2(200, 1000), 5);
  EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, 0));
  EXPECT_TRUE(sawEvent(ScrollView::EventType::SCROLL_TO_BOTTOM));
  // The percentage runs from 0 at the top to 100 at the bottom, opposite to the sense of the y
  // axis.
  EXPECT_FLOAT_EQ(v->getScrolledPercentVertical(), 100.0f);
  // A touch outside the view does nothing.
  drag(3, Vec2(50, 200), Vec2(50, 100), 2);
  EXPECT_EQ(v->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(ScrollingTest, JumpsToPercentsAndEdges) {
  ScrollView* v = placedScrollView();
  v->setDirection(ScrollView::Direction::BOTH);
  // The content now exceeds the view by 400 across and 600 down, so x runs from 0 to -400 and y
  // from -600 to 0. Fifty percent of both is (-200, -300).
  v->setInnerContainerSize(Size(600, 900));
  struct Case {
    float h, vPercent;
    Vec2 position;
  };
  const Case cases[] = {
      {0, 0, Vec2(0, -600)}, {100, 100, Vec2(-400, 0)}, {50, 50, Vec2(-200, -300)},
      // Beyond the edges a jump stops there when the view has no bounce.
      {0, -99, Vec2(0, -600)}, {150, 120, Vec2(-400, 0)},
  };
  for (const Case& c : cases) {
    v->jumpToPercentBothDirection(Vec2(c.h, c.vPercent));
    EXPECT_EQ(v->getInnerContainerPosition(), c.position) << c.h << " " << c.vPercent;
  }
  v->jumpToTop();
  EXPECT_EQ(v->getInnerContainerPosition().y, -600.0f);
  v->jumpToRight();
  EXPECT_EQ(v->getInnerContainerPosition().x, -400.0f);
  v->setDirection(ScrollView::Direction::VERTICAL);
  // Horizontal jumps are ignored once the direction is vertical, so x keeps the value from
  // jumpToRight.
  v->jumpToPercentHorizontal(0);
  EXPECT_EQ(v->getInnerContainerPosition().x, -400.0f);
}

TEST_F(ScrollingTest, BouncePassesTheEdgeAtHalfSpeedAndSpringsBack) {
  ScrollView* v = placedScrollView();
  v->setBounceEnabled(true);
  // With bounce the jump may pass the edge: -50 percent of the 600 range is 300 beyond the top,
  // -600 - 300 = -900. The frames that follow bring it back to the edge.
  v->jumpToPercentVertical(-50);
  EXPECT_EQ(v->getInnerContainerPosition().y, -900.0f);
  frames(15);
  EXPECT_EQ(v->getInnerContainerPosition().y, -600.0f);
  // Pulls the content 100 down from the top edge. Movement beyond an edge is slowed, so the
  // content must end up short of -700, and it must be read before any frame lets it spring back.
  drag(1, Vec2(200, 350), Vec2(200, 250), 4);
  EXPECT_LT(v->getInnerContainerPosition().y, -600.0f);
  EXPECT_GT(v->getInnerContainerPosition().y, -700.0f);
  EXPECT_TRUE(sawEvent(ScrollView::EventType::BOUNCE_TOP));
  frames(15);
  EXPECT_EQ(v->getInnerContainerPosition().y, -600.0f);
}

// Three stages matter: the position at release, some way into the glide, and after it has ended.
// The first glide may stop short of the edge; the second is fast enough to reach it.
TEST_F(ScrollingTest, AFlickGlidesOnAndStopsAtTheEdge) {
  ScrollView* v = placedScrollView();
  v->setInertiaScrollEnabled(true);
  drag(1, Vec2(200, 150), Vec2(200, 210), 2);
  const float released = v->getInnerContainerPosition().y;
  // Release itself adds nothing: -600 + 60 = -540. The glide advances with the frames that follow.
  EXPECT_EQ(released, -540.0f);
  frames(5);
  const float gliding = v->getInnerContainerPosition().y;
  EXPECT_GT(gliding, released);
  frames(90);
  EXPECT_FALSE(v->isAutoScrolling());
  EXPECT_GT(v->getInnerContainerPosition().y, gliding);
  EXPECT_LE(v->getInnerContainerPosition().y, 0.0f);
  // The whole 250 in a single step gives a high speed. Since bounce is off, the glide has to end
  // exactly at 0.
  drag(2, Vec2(200, 150), Vec2(200, 400), 1);
  frames(90);
  EXPECT_EQ(v->getInnerContainerPosition().y, 0.0f);
}

TEST_F(ScrollingTest, ADragThatBeginsOnAButtonCancelsItsPressOnceItMoves) {
  writePng("ui/button.png", 100, 40);
  ScrollView* v = placedScrollView();
  ui::Button* b = ui::Button::create("ui/button.png");
  b->setPosition(Vec2(100, 800));  // world (200, 300) while the top is shown
  v->addChild(b);
  // A child added to the view is placed in its inner container, which is why it moves with the
  // content.
  EXPECT_EQ(b->getParent(), v->getInnerContainer());
  int clicks = 0;
  std::vector<int> events;
  b->addClickEventListener([&](Ref*) { ++clicks; });
  b->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType t) { events.push_back(static_cast<int>(t)); });
  down(1, Vec2(200, 300));
  // Three points are too little to count as a drag, so the button keeps its press and the content
  // stays still.
  move(1, Vec2(200, 303));
  EXPECT_TRUE(b->isHighlighted());
  EXPECT_EQ(v->getInnerContainerPosition().y, -600.0f);
  move(1, Vec2(200, 340));
  EXPECT_FALSE(b->isHighlighted());
  // Scrolling counts from the last position before the drag was recognised: 340 - 303 = 37, and
  // -600 + 37 = -563.
  EXPECT_EQ(v->getInnerContainerPosition().y, -563.0f);
  up(1, Vec2(200, 340));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(events.back(), static_cast<int>(ui::Widget::TouchEventType::CANCELED));
  // A tap is still a tap.
  down(2, Vec2(200, 337));
  // The button moved up along with the content, so its centre is now at y = 300 + 37 = 337.
  up(2, Vec2(200, 337));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollingTest, ItemsOutsideTheViewCannotBeTouched) {
  ScrollView* v = placedScrollView();
  ui::Layout* hidden = item(Size(200, 50));
  hidden->setPosition(Vec2(0, 0));  // at the bottom of the content, out of view
  v->addChild(hidden);
  int began = 0;
  hidden->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType t) {
    if (t == ui::Widget::TouchEventType::BEGAN) ++began;
  });
  // The item covers world y from -500 to -450, so this point does lie on it. It is the view's
  // area, y 100 to 400, that must keep the touch away.
  down(1, Vec2(200, -470));
  up(1, Vec2(200, -470));
  EXPECT_EQ(began, 0);
}

// Adds a list whose selection events are kept as text, such as "start:1", so that their order and
// index can be compared in one go.
class ListViewTest : public ScrollingTest {
protected:
  ui::ListView* placedList(int items) {
    ui::ListView* list = ui::ListView::create();
    // Lower than three items need, 3 * 50 + 2 * 10 = 170, so a list of three can scroll by 50.
    list->setContentSize(Size(200, 120));
    list->setPosition(Vec2(0, 0));
    list->setItemsMargin(10);
    list->setInertiaScrollEnabled(false);
    for (int i = 0; i < items; ++i) list->pushBackCustomItem(item(Size(200, 50)));
    list->addEventListener([this](Ref* sender, ui::ListView::EventType t) {
      // The index is read while the event is being delivered, so the list must have updated its
      // selection before it calls the listener.
      listEvents.push_back(std::string(t == ui::ListView::EventType::ON_SELECTED_ITEM_START ? "start" : "end") + ":" +
                           std::to_string(static_cast<ui::ListView*>(sender)->getCurSelectedIndex()));
    });
    scene->addChild(list);
    // Item positions and the container size are worked out here, so tests can use them without
    // running a frame.
    list->forceDoLayout();
    return list;
  }
  std::vector<std::string> listEvents;
};

// Checks positions after filling, inserting and removing; the layout is forced after each change
// before anything is measured.
TEST_F(ListViewTest, StacksItemsFromTheTopAndGrowsTheContainer) {
  ui::ListView* list = placedList(3);
  EXPECT_EQ(list->getInnerContainerSize(), Size(200, 170));
  EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 120));
  EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(0, 60));
  EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(0, 0));
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -50));
  ui::Widget* first = item(Size(200, 20));
  list->insertCustomItem(first, 0);
  list->forceDoLayout();
  EXPECT_EQ(list->getIndex(first), 0);
  // Three items of 50, one of 20 and three gaps of 10 make 200, so the new first item stands at
  // 200 - 20 = 180.
  EXPECT_EQ(list->getInnerContainerSize().height, 200.0f);
  EXPECT_EQ(first->getPosition(), Vec2(0, 180));
  list->removeItem(0);
  list->forceDoLayout();
  EXPECT_EQ(list->getItems().size(), 3u);
  // An index past the end gives null, and a widget no longer in the list gives -1.
  EXPECT_EQ(list->getItem(3), nullptr);
  EXPECT_EQ(list->getIndex(first), -1);
  // Item 2 lies at the bottom of the container, so lining up its bottom with that of the view puts
  // the container at 0.
  list->jumpToItem(2, Vec2::ANCHOR_BOTTOM_LEFT, Vec2::ANCHOR_BOTTOM_LEFT);
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));
  list->removeAllItems();
  EXPECT_TRUE(list->getInnerContainer()->getChildren().empty());
}

TEST_F(ListViewTest, ATapSelectsAnItemAndADragThatScrollsDoesNot) {
  ui::ListView* list = placedList(3);
  // Item 1 lies at inner y 60..110, shown at 10..60 while the top is in view.
  down(1, Vec2(100, 30));
  up(1, Vec2(100, 30));
  EXPECT_EQ(listEvents, (std::vector<std::string>{"start:1", "end:1"}));
  listEvents.clear();
  // This touch is at inner y 150, on item 0, which covers 120 to 170. The move of 4 is still
  // within the tap tolerance, and the next one starts the scroll, so the start event has no
  // matching end.
  down(2, Vec2(100, 100));
  move(2, Vec2(100, 104));
  move(2, Vec2(100, 140));
  up(2, Vec2(100, 140));
  EXPECT_EQ(listEvents, (std::vector<std::string>{"start:0"}));
  // Scrolling counts from y 104: 140 - 104 = 36, and -50 + 36 = -14.
  EXPECT_EQ(list->getInnerContainerPosition().y, -14.0f);
}

class PageViewTest : public ScrollingTest {
protected:
  ui::PageView* placedPages() {
    ui::PageView* pages = ui::PageView::create();
    pages->setContentSize(Size(300, 200));
    // Deliberately smaller than the view, so that a test can see the pages being resized.
    for (int i = 0; i < 3; ++i) pages->addPage(item(Size(100, 100)));
    pages->addEventListener([this](Ref*, ui::PageView::EventType) {
      turned.push_back(static_cast<int>(pagesView->getCurrentPageIndex()));
    });
    // Set before the pages join the scene and are laid out: the listener reads the index through
    // this member, which is null until then.
    pagesView = pages;
    scene->addChild(pages);
    pages->forceDoLayout();
    return pages;
  }
  ui::PageView* pagesView = nullptr;
  std::vector<int> turned;
};

TEST_F(PageViewTest, PagesTakeTheViewSizeAndStandSideBySide) {
  ui::PageView* pages = placedPages();
  EXPECT_EQ(pages->getDirection(), ScrollView::Direction::HORIZONTAL);
  EXPECT_EQ(pages->getItem(1)->getContentSize(), Size(300, 200));
  EXPECT_EQ(pages->getItem(2)->getPosition(), Vec2(600, 0));
  EXPECT_EQ(pages->getInnerContainerSize(), Size(900, 200));
  // Jumps at once, without frames, and reports a single turn. scrollToPage below moves over time
  // and needs the frames to arrive.
  pages->setCurrentPageIndex(2);
  EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-600, 0));
  EXPECT_EQ(pages->getCurrentPageIndex(), 2);
  EXPECT_EQ(turned, (std::vector<int>{2}));
  pages->scrollToPage(0);
  frames(15);
  EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(0, 0));
  EXPECT_EQ(turned, (std::vector<int>{2, 0}));
}

// The small steps keep the speed low, so distance decides. Pages are 300 wide and the turning
// point is 150: a drag of 100 falls back to page 0 without an event, while 160 goes on to page 1.
TEST_F(PageViewTest, ASlowDragSettlesOnThePageNearestTheMiddle) {
  ui::PageView* pages = placedPages();
  pages->setCurrentPageIndex(0);
  turned.clear();
  drag(1, Vec2(250, 100), Vec2(150, 100), 30);
  frames(15);
  EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(0, 0));
  EXPECT_TRUE(turned.empty());
  drag(2, Vec2(250, 100), Vec2(90, 100), 30);
  frames(15);
  EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-300, 0));
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_EQ(turned, (std::vector<int>{1}));
}

TEST_F(PageViewTest, AFastFlickTurnsOnePageInItsDirection) {
  ui::PageView* pages = placedPages();
  pages->setCurrentPageIndex(1);
  turned.clear();
  // Just 80 of the 300, which would fall back if done slowly; the two large steps make it a flick.
  // Moving left leads to the next page.
  drag(1, Vec2(200, 100), Vec2(120, 100), 2);
  frames(15);
  EXPECT_EQ(pages->getCurrentPageIndex(), 2);
  // The same flick on the last page has nowhere to go, so the index stays 2 and no event is added
  // to the list compared at the end.
  drag(2, Vec2(200, 100), Vec2(120, 100), 2);
  frames(15);
  EXPECT_EQ(pages->getCurrentPageIndex(), 2);
  drag(3, Vec2(100, 100), Vec2(180, 100), 2);
  frames(15);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(-300, 0));
  EXPECT_EQ(turned, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace tovix2d::test
