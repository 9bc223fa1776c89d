/*
 * Checks how a view maps a design resolution onto a frame of real pixels, and how the application
 * object builds on that. Each resolution policy picks a scale from the frame and design sizes,
 * from which the viewport, visible area and touch conversion follow. Display zoom then divides the
 * design size the view had at first. The application instance and its registered maker are shared
 * across the process, so the tests let go of both when they end.
 */
#include "EngineFixture.h"

namespace tovix2d::test {
namespace {

class GLViewTest : public EngineTest {};

TEST_F(GLViewTest, PoliciesFitTheDesignIntoTheFrame) {
  // Frame and viewport are in frame pixels; the design sizes, visible size and origin are in
  // design units.
  struct Case {
    const char* name;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    Size adjustedDesign;
    Size visible;
    Vec2 origin;
    Rect viewport;
  };
  // Show all takes the smaller scale: min(720/750, 1600/1624) = 0.96, so 1559.04 pixels are used
  // and 20.48 are left above and below. No border takes the larger: max(1000/500, 1000/1000) = 2,
  // so the viewport is 2000 high and starts at -500, 1000/2 = 500 units stay visible, and they
  // begin at (1000 - 500)/2 = 250. Fixed height and fixed width stretch the other side instead:
  // 1536 * 1334/2048 = 1000.5 and 2000 * 750/1000 = 1500.
  const Case cases[] = {
      {"show all letterboxes a tall frame", {720, 1600}, {750, 1624}, ResolutionPolicy::SHOW_ALL, {750, 1624},
       {750, 1624}, {0, 0}, {0, (1600 - 1624 * 0.96f) / 2, 720, 1624 * 0.96f}},
      {"fixed height widens the design", {1536, 2048}, {1000, 1334}, ResolutionPolicy::FIXED_HEIGHT,
       {1536 * 1334 / 2048.0f, 1334}, {1536 * 1334 / 2048.0f, 1334}, {0, 0}, {0, 0, 1536, 2048}},
      {"fixed width lengthens the design", {1000, 2000}, {750, 1334}, ResolutionPolicy::FIXED_WIDTH, {750, 1500},
       {750, 1500}, {0, 0}, {0, 0, 1000, 2000}},
      {"no border crops and moves the origin", {1000, 1000}, {500, 1000}, ResolutionPolicy::NO_BORDER, {500, 1000},
       {500, 500}, {0, 250}, {0, -500, 1000, 2000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<GLView> v = GLView::createWithRect("case", Rect(Vec2::ZERO, c.frame));
    v->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
    EXPECT_TRUE(v->getDesignResolutionSize().equals(c.adjustedDesign, 1e-2f));
    EXPECT_TRUE(v->getVisibleSize().equals(c.visible, 1e-2f));
    EXPECT_TRUE(v->getVisibleOrigin().equals(c.origin, 1e-2f));
    const Rect vp = v->getViewPortRect();
    EXPECT_TRUE(vp.origin.equals(c.viewport.origin, 1e-2f)) << vp.origin.x << "," << vp.origin.y;
    EXPECT_TRUE(vp.size.equals(c.viewport.size, 1e-2f));
  }
  // Pins the numeric values, so an enumerator inserted ahead of these or a change of order shows
  // up here.
  EXPECT_EQ(static_cast<int>(ResolutionPolicy::SHOW_ALL), 2);
  EXPECT_EQ(static_cast<int>(ResolutionPolicy::FIXED_HEIGHT), 3);
  EXPECT_EQ(static_cast<int>(ResolutionPolicy::FIXED_WIDTH), 4);
}

TEST_F(GLViewTest, DirectorReportsTheViewsSizes) {
  view->setDesignResolutionSize(750, 1334, ResolutionPolicy::FIXED_WIDTH);
  // The frame changes after the policy is set, so the view has to refit the design by itself: the
  // width stays 750 and the height grows from 1334 to 2400 * 750/1080, about 1666.67.
  view->setFrameSize(1080, 2400);
  EXPECT_TRUE(director->getWinSize().equals(Size(750, 2400 * 750 / 1080.0f), 1e-2f));
  EXPECT_EQ(director->getVisibleSize(), director->getWinSize());
  EXPECT_EQ(director->getVisibleOrigin(), Vec2::ZERO);
}

TEST_F(GLViewTest, FramePixelsBecomeWorldPointsThroughTheLetterbox) {
  view->setFrameSize(720, 1600);
  view->setDesignResolutionSize(750, 1624, ResolutionPolicy::SHOW_ALL);
  const float bar = (1600 - 1624 * 0.96f) / 2;
  // Frame y runs down and world y runs up, so the top edge of the picture, 20.48 pixels below the
  // frame's top, is world y 1624. In the middle, (800 - 20.48)/0.96 = 812 from the top, which is
  // also 812 from the bottom.
  EXPECT_TRUE(view->frameToWorld(0, bar).equals(Vec2(0, 1624), 1e-2f));
  EXPECT_TRUE(view->frameToWorld(720, 1600 - bar).equals(Vec2(750, 0), 1e-2f));
  EXPECT_TRUE(view->frameToWorld(360, 800).equals(Vec2(375, 812), 1e-2f));
}

TEST_F(GLViewTest, DisplayZoomDividesTheFirstVisibleSize) {
  struct App : Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
  };
  App app;
  EXPECT_EQ(Application::getInstance(), &app);
  view->setDesignResolutionSize(750, 1334, ResolutionPolicy::SHOW_ALL);
  app.applicationDisplayZoom(2.0f);
  EXPECT_EQ(view->getDesignResolutionSize(), Size(375, 667));
  EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::SHOW_ALL);
  // Zoom divides the remembered first size, not the current one: going from 2 to 1 gives 750 again
  // instead of staying at 375. A zoom of 0 is ignored, which avoids a division by zero.
  app.applicationDisplayZoom(1.0f);
  EXPECT_EQ(view->getDesignResolutionSize(), Size(750, 1334));
  app.applicationDisplayZoom(0.0f);
  EXPECT_EQ(view->getDesignResolutionSize(), Size(750, 1334));
  // One application may exist at a time; a second one throws while the first is alive.
  EXPECT_THROW(App(), std::logic_error);
}

TEST_F(GLViewTest, DisplayZoomBeforeAViewChangesNothingAndKeepsNoBase) {
  struct App : Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
  };
  App app;
  // With no view there is no size to divide, and the call must not store one either. The later
  // view then supplies its own base: 400x800 at zoom 2 gives 200x400.
  director->setOpenGLView(nullptr);
  app.applicationDisplayZoom(2.0f);
  RefPtr<GLView> later = GLView::createWithRect("later", Rect(0, 0, 400, 800));
  director->setOpenGLView(later);
  app.applicationDisplayZoom(2.0f);
  EXPECT_EQ(later->getDesignResolutionSize(), Size(200, 400));
}

TEST_F(GLViewTest, RegisteredApplicationMakerIsWhatThePlatformCreates) {
  struct Made : Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
  };
  // Registering null clears the maker, after which creating an application yields null instead of
  // failing.
  registerApplicationMaker(nullptr);
  EXPECT_FALSE(hasApplicationMaker());
  EXPECT_EQ(createApplication(), nullptr);
  registerApplicationMaker([]() -> std::unique_ptr<Application> { return std::make_unique<Made>(); });
  auto app = createApplication();
  ASSERT_NE(app, nullptr);
  EXPECT_NE(dynamic_cast<Made*>(app.get()), nullptr);
  EXPECT_TRUE(app->applicationDidFinishLaunching());
  // The maker outlives the test, so it is cleared here to keep it from leaking into others.
  registerApplicationMaker(nullptr);
}

}  // namespace
}  // namespace tovix2d::test
