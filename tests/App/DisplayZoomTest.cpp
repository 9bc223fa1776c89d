/*
 * Drives the renderer's display zoom from the Java side and checks the design size it leaves on
 * the view. The fixture binds the native function to its Java class, and each zoom then travels
 * through a static Java call into that native, which changes the view held by the Director. The
 * Director is destroyed before and after each test, so a test starts with neither engine nor view.
 */
#include <gtest/gtest.h>

#include <memory>

#include "android/JniGlue.h"
#include "platform/android/JavaVmFixture.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/platform/Application.h"
#include "tovix2d/platform/GLView.h"

// Declared here so that its address can be registered. C linkage carries no parameter types, so a
// signature that differs from the definition would still link.
extern "C" void Java_org_tovix2dx_lib_Tovix2dxRenderer_nativeDisplayZoom(JNIEnv*, jclass, jfloat);

namespace {

using tovix2d::Director;
using tovix2d::GLView;
using tovix2d::ResolutionPolicy;

class ZoomedApplication : public tovix2d::Application {
public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

class DisplayZoomTest : public ::testing::Test {
protected:
  void SetUp() override {
    JNIEnv& env = JavaVmFixture::env();
    // The renderer's native, bound as the VM binds it by name when the library is loaded.
    jclass renderer = env.FindClass("org/tovix2dx/lib/Tovix2dxRenderer");
    ASSERT_NE(renderer, nullptr);
    JNINativeMethod native{const_cast<char*>("nativeDisplayZoom"), const_cast<char*>("(F)V"),
                           reinterpret_cast<void*>(&Java_org_tovix2dx_lib_Tovix2dxRenderer_nativeDisplayZoom)};
    // A failed assertion in SetUp keeps the test body from running, so no zoom is sent to an
    // unbound native.
    ASSERT_EQ(env.RegisterNatives(renderer, &native, 1), JNI_OK);
    env.DeleteLocalRef(renderer);
    Director::destroyInstance();
  }
  void TearDown() override { Director::destroyInstance(); }

  static void zoomFromJava(float zoom) {
    tovix2d::JniGlue::callStaticVoidMethod("org/tovix2dx/lib/Tovix2dxRenderer", "displayZoom", zoom);
  }
  // The design size is set before the Director gets the view, so a zoom can only find a view that
  // already has its base size.
  static GLView* makeView(float width, float height, float designWidth, float designHeight,
                          ResolutionPolicy policy) {
    GLView* view = GLView::createWithRect("zoom", tovix2d::Rect(0, 0, width, height));
    view->setDesignResolutionSize(designWidth, designHeight, policy);
    Director::getInstance()->setOpenGLView(view);
    return view;
  }

  ZoomedApplication application;
};

TEST_F(DisplayZoomTest, ZoomsAreComputedFromTheFirstBaseSize) {
  GLView* view = makeView(1000, 2000, 750, 1500, ResolutionPolicy::FIXED_WIDTH);
  struct Step {
    float zoom;
    float width;
    float height;
  };
  // Zoom 1 after zoom 2 must return to 750 x 1500. Dividing the current size instead of the base
  // would leave it at 375 x 750.
  const Step steps[] = {{2.0f, 375.0f, 750.0f}, {1.0f, 750.0f, 1500.0f}, {4.0f, 187.5f, 375.0f}};
  for (const Step& s : steps) {
    zoomFromJava(s.zoom);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, s.width) << s.zoom;
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, s.height) << s.zoom;
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::FIXED_WIDTH) << s.zoom;
  }
}

TEST_F(DisplayZoomTest, ZoomBeforeTheViewChangesNothingAndFixesNoBase) {
  zoomFromJava(2.0f);
  // The first zoom arrives with no Director, the second with a Director that has no view.
  Director::getInstance();
  zoomFromJava(3.0f);
  GLView* view = makeView(750, 1334, 750, 1334, ResolutionPolicy::FIXED_HEIGHT);
  zoomFromJava(2.0f);
  // Only the last zoom counts: 750 / 2 = 375 and 1334 / 2 = 667.
  EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 375.0f);
  EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 667.0f);
}

}  // namespace
