/*
 * Checks how the page view helper adds pages, jumps, scrolls and wraps, through the page indices
 * it reports and the page sounds it starts. A parent of 300 by 200 sets the size of the view, and
 * the test pages have the same size. Reports arrive while frames run, so each test runs a few
 * frames after a jump and 30 or more after a scroll before it reads the list.
 */
#include "Corvane/Menu/PageViewHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Corvane/Menu/Se.h"
#include "MenuWidgetFixture.h"

namespace {

using Corvane::Menu::PageViewHelper;
namespace Se = Corvane::Menu::Se;

class PageViewHelperTest : public MenuWidgetTest {
protected:
  void SetUp() override {
    // The base comes first, because the scene that takes the parent is set up there.
    MenuWidgetTest::SetUp();
    parent = tovix2d::Node::create();
    parent->setContentSize(tovix2d::Size(300, 200));
    scene->addChild(parent);
  }
  PageViewHelper& make(bool loop, bool soundOnScrollOnly) {
    helper = PageViewHelper::create(parent, loop, soundOnScrollOnly);
    // Each report is checked for its fixed kind and its null node, so the tests need to compare
    // only the index.
    helper->setIndicatorCallback([this](Corvane::Ui::TouchCallBackInfo* info) {
      EXPECT_EQ(info->kind, 3);
      EXPECT_EQ(info->node, nullptr);
      reported.push_back(info->index);
    });
    return *helper;
  }
  std::vector<tovix2d::Node*> pages(int n) {
    std::vector<tovix2d::Node*> out;
    for (int i = 0; i < n; ++i) {
      tovix2d::Node* page = tovix2d::Node::create();
      page->setContentSize(tovix2d::Size(300, 200));
      out.push_back(page);
    }
    return out;
  }
  // Counts the page sound alone, so other sounds do not disturb the result.
  int pageSounds() const {
    const std::vector<uint32_t> ids = soundkit::startedIds();
    return static_cast<int>(std::count(ids.begin(), ids.end(), Se::getSeId(Se::PageFeed)));
  }

  tovix2d::Node* parent = nullptr;
  tovix2d::RefPtr<PageViewHelper> helper;
  std::vector<int> reported;
};

// Even without pages the view exists, has the size of the parent and hangs under it; only the
// reports are missing.
TEST_F(PageViewHelperTest, WithoutPagesItDoesNothing) {
  make(true, false);
  frames(5);
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(helper->getPageView()->getContentSize(), tovix2d::Size(300, 200));
  EXPECT_EQ(helper->getPageView()->getParent(), parent);
}

TEST_F(PageViewHelperTest, JumpsAreSilentAndLaterChangesSound) {
  make(false, false).addPage(pages(3));
  frames(2);
  EXPECT_EQ(reported, std::vector<int>{0});
  // A jump is reported but makes no sound. The scroll back to page 1 afterwards gives the single
  // sound.
  helper->setCurrentPageIndex(2);
  frames(2);
  EXPECT_EQ(reported, (std::vector<int>{0, 2}));
  EXPECT_EQ(pageSounds(), 0);
  helper->scrollPrevPage();
  frames(30);
  EXPECT_EQ(reported, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(helper->getIndex(), 1);
  EXPECT_EQ(pageSounds(), 1);
  EXPECT_TRUE(helper->getPageView()->isTouchEnabled());
}

TEST_F(PageViewHelperTest, WithoutLoopTheEndsStopScrolling) {
  make(false, false).addPage(pages(2));
  frames(2);
  helper->scrollPrevPage();
  // Touch goes off while a scroll runs, so finding it still on right after the call shows that no
  // scroll began at the end.
  EXPECT_TRUE(helper->getPageView()->isTouchEnabled());
  frames(30);
  EXPECT_EQ(helper->getIndex(), 0);
  helper->setCurrentPageIndex(1);
  frames(2);
  helper->scrollNextPage();
  EXPECT_TRUE(helper->getPageView()->isTouchEnabled());
  frames(30);
  EXPECT_EQ(reported, (std::vector<int>{0, 1}));
}

TEST_F(PageViewHelperTest, LoopAddsCopiesAndWrapsFromLastToFirst) {
  make(true, false).addPage(pages(3));
  // Three pages and two copies make five items, but the reported indices count the real pages
  // only, from 0 to 2.
  EXPECT_EQ(helper->getPageView()->getItems().size(), 5u);
  frames(2);
  EXPECT_EQ(reported, std::vector<int>{0});
  helper->setCurrentPageIndex(2);
  frames(2);
  reported.clear();
  helper->scrollNextPage();
  // Touch stays off during the wrap, so that no drag can get in before the view is back on a real
  // page.
  EXPECT_FALSE(helper->getPageView()->isTouchEnabled());
  frames(40);
  EXPECT_EQ(reported, std::vector<int>{0});
  EXPECT_EQ(helper->getIndex(), 0);
  EXPECT_TRUE(helper->getPageView()->isTouchEnabled());
  EXPECT_EQ(pageSounds(), 1);
  // Back over the start lands on the last real page.
  reported.clear();
  helper->scrollPrevPage();
  frames(40);
  EXPECT_EQ(reported, std::vector<int>{2});
}

TEST_F(PageViewHelperTest, SoundOnScrollOnlyIgnoresOtherChanges) {
  make(false, true).addPage(pages(3));
  frames(2);
  helper->setCurrentPageIndex(1);
  frames(2);
  // Goes past the helper and straight to its page view. The change is still reported, but like the
  // helper's own jump it stays silent in this mode.
  helper->getPageView()->setCurrentPageIndex(2);
  frames(2);
  EXPECT_EQ(reported, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(pageSounds(), 0);
  helper->scrollToPage(0);
  frames(30);
  EXPECT_EQ(helper->getIndex(), 0);
  EXPECT_EQ(pageSounds(), 1);
}

TEST_F(PageViewHelperTest, PagesOutOfViewAreHidden) {
  make(false, false).addPage(pages(3));
  frames(2);
  const auto& items = helper->getPageView()->getItems();
  EXPECT_TRUE(items[0]->isVisible());
  EXPECT_FALSE(items[2]->isVisible());
  helper->setCurrentPageIndex(2);
  frames(2);
  EXPECT_FALSE(items[0]->isVisible());
  EXPECT_TRUE(items[2]->isVisible());
}

TEST_F(PageViewHelperTest, EveryPageFillsItsLayoutWhateverItsAnchor) {
  const tovix2d::Vec2 anchors[] = {tovix2d::Vec2(0, 0), tovix2d::Vec2(0.5f, 0.5f), tovix2d::Vec2(1, 0)};
  for (const tovix2d::Vec2& anchor : anchors) {
    SCOPED_TRACE(testing::Message() << "anchor " << anchor.x << "," << anchor.y);
    std::vector<tovix2d::Node*> given = pages(3);
    for (tovix2d::Node* page : given) page->setAnchorPoint(anchor);
    make(true, false).addPage(given);
    frames(2);
    const auto& items = helper->getPageView()->getItems();
    ASSERT_EQ(items.size(), 5u) << "with the two copies";
    // The copies are checked too, since they come into view during a wrap.
    for (const auto& item : items) {
      ASSERT_EQ(item->getChildren().size(), 1u);
      EXPECT_EQ(item->getChildren()[0]->getBoundingBox(), tovix2d::Rect(0, 0, 300, 200));
    }
    // The boxes inside the items do not tell which item is on screen, so the first page is also
    // compared with the view in scene coordinates.
    EXPECT_EQ(worldBox(*given[0]), worldBox(*helper->getPageView())) << "the first page is the one in view";
    helper->getPageView()->removeFromParent();
    helper = nullptr;
  }
}

TEST_F(PageViewHelperTest, RemoveAllPagesResetsAndDisableKeepsTouchOff) {
  make(false, false).addPage(pages(2));
  frames(2);
  helper->removeAllPages();
  EXPECT_EQ(helper->getPageCount(), 0);
  // An empty helper has no current page, which the index shows as -1.
  EXPECT_EQ(helper->getIndex(), -1);
  helper->addPage(pages(2));
  // Disabled before the frames run, so the start on the new first page, reported as the second 0,
  // must not switch touch on again.
  helper->enable(false);
  frames(2);
  EXPECT_EQ(reported, (std::vector<int>{0, 0}));
  EXPECT_FALSE(helper->getPageView()->isTouchEnabled());
  EXPECT_FALSE(helper->getPageView()->isEnabled());
}

}  // namespace
