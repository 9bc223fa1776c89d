#include "App/AppDelegate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "App/AppMainScene.h"
#include "App/CorvaneMain.h"
#include "App/MainSlots.h"
#include "Base/CallRecorder.h"
#include "Corvane/Common/Scene/Base.h"
#include "App/SceneTitle.h"
#include "Corvane/Sound/System.h"
#include "sound/KitLog.h"
#include "FrameFixture.h"
#include "SceneFiles.h"
#include "Scene/SceneManager.h"
#include "android/LogSink.h"
#include "android/log.h"
#include "platform/android/JavaVmFixture.h"

namespace {

class FailingScene : public Corvane::Common::Scene::Base {
public:
  bool onInitialize() override { return false; }
};

class FailingDelegate : public AppDelegate {
protected:
  tovix2d::RefPtr<tovix2d::Scene> createMainScene() override {
    tovix2d::RefPtr<FailingScene> scene = tovix2d::adoptRef(new FailingScene());
    return scene->init() ? scene : nullptr;
  }
};

class AppDelegateTest : public FrameTest {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    JavaVmFixture::vm();
    tovix2d::setAndroidLogHandler([this](int priority, const std::string&, const std::string& text) {
      log.push_back(std::to_string(priority) + " " + text);
    });
    tovix2d::setMessageBoxHandler([this](const std::string& text, const std::string& title) {
      boxes.push_back(title + ": " + text);
    });
  }
  void TearDown() override {
    tovix2d::setAndroidLogHandler(nullptr);
    tovix2d::setMessageBoxHandler(nullptr);
    Vop::CallRecorder::stop();
    FrameTest::TearDown();
  }
  bool logged(const std::string& part) const {
    for (const std::string& l : log) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> log;
  std::vector<std::string> boxes;
};

TEST_F(AppDelegateTest, LaunchRunsTheMainSceneAndTheGameAtThirtyFramesPerSecond) {
  write(kTapEffectScenePath, tapEffectSceneFile());
  AppDelegate app;
  app.initGLContextAttrs();
  EXPECT_EQ(tovix2d::GLView::getGLContextAttrs().depthBits, 24);
  EXPECT_EQ(tovix2d::GLView::getGLContextAttrs().stencilBits, 8);
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  EXPECT_TRUE(director->isFixedStep());
  EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 30.0f);
  EXPECT_TRUE(director->hasMainLoopExceptionHandler());
  const std::vector<std::string> paths = tovix2d::FileUtils::getInstance()->getSearchPaths();
  // The engine keeps its root folder last.
  ASSERT_GE(paths.size(), 2u);
  EXPECT_EQ(paths[0], tovix2d::FileUtils::getInstance()->getDownloadResourcesPath());
  EXPECT_EQ(paths[1].substr(paths[1].size() - 8), "Android/");
  EXPECT_FLOAT_EQ(director->getWinSize().width, 750);
  EXPECT_TRUE(logged("save folder"));
  // The game started inside the launch; its first scene waits for the first frame.
  ASSERT_NE(Main::SceneManager(), nullptr);
  EXPECT_EQ(Main::SceneManager()->Current(), nullptr);

  frames(4);
  ASSERT_NE(dynamic_cast<AppMainScene*>(director->getRunningScene()), nullptr);
  EXPECT_TRUE(logged("scene entered: Corvane::Scene::TitleSelect"));
  // The title selection hands over to the title.
  frames(3);
  EXPECT_NE(dynamic_cast<SceneTitle*>(Main::SceneManager()->Current()), nullptr);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(AppDelegateTest, LaunchReportsAMainSceneThatCannotInitialise) {
  write(kTapEffectScenePath, tapEffectSceneFile());
  FailingDelegate app;
  EXPECT_FALSE(app.applicationDidFinishLaunching());
  EXPECT_TRUE(logged(std::to_string(ANDROID_LOG_ERROR) + " launch failed: the main scene could not initialise"));
  frames(3);
  EXPECT_EQ(director->getRunningScene(), nullptr);
}

TEST_F(AppDelegateTest, LaunchWithoutTheTapEffectSceneIsARunTimeError) {
  AppDelegate app;
  EXPECT_THROW(app.applicationDidFinishLaunching(), std::runtime_error);
  EXPECT_EQ(director->getRunningScene(), nullptr);
}

TEST_F(AppDelegateTest, BackgroundStopsTheFramesAndForegroundResumesThem) {
  write(kTapEffectScenePath, tapEffectSceneFile());
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  frames(2);
  Vop::CallRecorder::start();
  app.applicationDidEnterBackground();
  EXPECT_FALSE(director->isAnimating());
  EXPECT_TRUE(crikit::state().background);
  app.applicationWillEnterForeground();
  EXPECT_TRUE(director->isAnimating());
  EXPECT_FALSE(crikit::state().background);
  EXPECT_EQ(Vop::CallRecorder::calls(),
            (std::vector<std::string>{"Network::Battle::suspendStart", "Network::Battle::suspendEnd"}));
  EXPECT_EQ(crikit::callsOf("LibraryContext::procBackground").size(), 1u);
  EXPECT_EQ(crikit::callsOf("LibraryContext::procForeground").size(), 1u);
}

TEST_F(AppDelegateTest, AnExceptionInAFrameIsShownAndARepeatStopsTheGame) {
  write(kTapEffectScenePath, tapEffectSceneFile());
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  frame();
  struct Thrower : public tovix2d::Node {
    void update(float) override { throw std::runtime_error("broken"); }
  };
  tovix2d::RefPtr<Thrower> thrower = tovix2d::adoptRef(new Thrower());
  thrower->init();
  director->getRunningScene()->addChild(thrower.get());
  thrower->scheduleUpdate();
  frame();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("broken"), std::string::npos);
  frame();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[1].find("DETECTED REPEATING EXCEPTION"), std::string::npos) << boxes[1];
  EXPECT_FALSE(director->isAnimating());
}

}  // namespace
