/*
 * Takes the application delegate through launch, background, foreground and shutdown over small
 * data files written for each test, and reads the outcome from the director, the game's static
 * instances, the log and the message boxes. The fixture collects log lines and boxes through
 * engine-wide handlers that it sets before a test and removes after it. A launch needs the tap
 * effect scene on disk, so the tests write it first unless its absence or damage is the subject.
 * The first game scene comes up in the frames stepped after the launch, not in the launch itself.
 * The delegate is a local object, so the end of its block is the application's end.
 */
#include "App/AppDelegate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "App/AppMainScene.h"
#include "App/CorvaneMain.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/System/NGWord.h"
#include "Base/Exception.h"
#include "Corvane/Common/Scene/Base.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Tarno/Field/FieldMain.h"
#include "Corvane/Network/Battle.h"
#include "App/SceneTitle.h"
#include "Corvane/Scene/TitleSelect.h"
#include "Corvane/Sound/System.h"
#include "sound/KitLog.h"
#include "FrameFixture.h"
#include "SceneFiles.h"
#include "Scene/SceneManager.h"
#include "android/LogSink.h"
#include "android/log.h"
#include "platform/android/JavaVmFixture.h"
#include "romgen/ConfigPlistWriter.h"
#include "tovix2d/2d/FontFreeType.h"
#include "tovix2d/base/Configuration.h"
#include "tovix2d/base/SteadyClock.h"
#include "tovix2d/renderer/GLProgramState.h"
#include "tovix2d/renderer/TextureCache.h"

namespace {

// Reads a file whole and unchanged. A path that cannot be opened gives an empty vector and no
// error, because the iterator of a failed stream equals the end iterator at once.
std::vector<unsigned char> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fails at its initialisation hook, which reaches the launch's failure path without damaging any
// data file.
class FailingScene : public Corvane::Common::Scene::Base {
public:
  bool onInitialize() override { return false; }
};

// Replaces just the creation of the main scene; the rest of the launch is the real delegate's.
class FailingDelegate : public AppDelegate {
protected:
  // adoptRef takes over the reference that new leaves, so a scene whose init fails is released on
  // return and the launch receives null.
  tovix2d::RefPtr<tovix2d::Scene> createMainScene() override {
    tovix2d::RefPtr<FailingScene> scene = tovix2d::adoptRef(new FailingScene());
    return scene->init() ? scene : nullptr;
  }
};

class AppDelegateTest : public FrameTest {
protected:
  void SetUp() override {
    FrameTest::SetUp();
    // Read before any launch, because the launch replaces the system font by the game's own font
    // file.
    m_systemFont = tovix2d::FontFreeType::getSystemFontFile();
    JavaVmFixture::vm();
    // Each entry is the priority, a space and the text, so a test can check level and wording in
    // one search: a warning, priority 5, is kept as "5 engine configuration ...". The tag is
    // dropped.
    tovix2d::setAndroidLogHandler([this](int priority, const std::string&, const std::string& text) {
      log.push_back(std::to_string(priority) + " " + text);
    });
    tovix2d::setMessageBoxHandler([this](const std::string& text, const std::string& title) {
      boxes.push_back(title + ": " + text);
    });
  }
  void TearDown() override {
    // Both handlers capture this fixture. Left in place, they would write into its destroyed lists
    // as soon as a later test logs something.
    tovix2d::setAndroidLogHandler(nullptr);
    tovix2d::setMessageBoxHandler(nullptr);
    // The launch sets engine-wide settings; later tests measure with the machine's font.
    tovix2d::FontFreeType::setSystemFontFile(m_systemFont);
    // Drops the values loaded from this test's configuration file, which the next launch would
    // otherwise start with.
    tovix2d::Configuration::destroyInstance();
    FrameTest::TearDown();
  }
  std::string m_systemFont;
  // Searches for the part anywhere in any line collected since set up, so neither the order nor
  // the number of the lines is checked.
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
  romgen::ConfigPlistWriter config;
  // Expected again below as an interval of 1/30 s and as the value 30 in the engine's
  // configuration.
  config.set("frames_per_second", int64_t{30});
  write("configs/config.plist", config.text());
  // The machine's font stands in under the path of the game's font, so the launch finds a readable
  // font there and logs no warning about it.
  write("2D/font/TBUDRGothicH.ttf", fileBytes(tovix2d::FontFreeType::getSystemFontFile()));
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
  // Search paths are tried in order, so a downloaded file is found before one of the same name in
  // the folder that follows.
  EXPECT_EQ(paths[0], tovix2d::FileUtils::getInstance()->getDownloadResourcesPath());
  // Compares the last eight characters, the length of "Android/", because the folders before it
  // depend on the machine.
  EXPECT_EQ(paths[1].substr(paths[1].size() - 8), "Android/");
  EXPECT_NE(tovix2d::GLProgram::getExtraDefines().find("ALPHA_TEXTURE_ENABLE;"), std::string::npos);
  EXPECT_EQ(tovix2d::TextureCache::getETC1AlphaFileSuffix(), ".alpha");
  EXPECT_FLOAT_EQ(director->getWinSize().width, 750);
  EXPECT_TRUE(logged("save folder"));
  EXPECT_EQ(tovix2d::Configuration::getInstance()->getValue("frames_per_second").asInt(), 30);
  EXPECT_EQ(tovix2d::FontFreeType::getDefaultFontName(), "TBUDRGothic-DEFAULT_HEIGHT");
  EXPECT_EQ(tovix2d::FontFreeType::getSystemFontFile(), "2D/font/TBUDRGothicH.ttf");
  EXPECT_FALSE(logged("engine configuration"));
  EXPECT_FALSE(logged("default font"));
  // The game started inside the launch; its first scene waits for the first frame.
  ASSERT_NE(Main::SceneManager(), nullptr);
  EXPECT_EQ(Main::SceneManager()->Current(), nullptr);

  frames(4);
  ASSERT_NE(dynamic_cast<AppMainScene*>(director->getRunningScene()), nullptr);
  EXPECT_TRUE(logged("scene entered: Corvane::Scene::TitleSelect"));
  // The title selection stays for its save check and logos.
  frames(3);
  EXPECT_NE(dynamic_cast<Corvane::Scene::TitleSelect*>(Main::SceneManager()->Current()), nullptr);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(AppDelegateTest, LaunchWithoutConfigurationOrFontWarnsAndRuns) {
  write(kTapEffectScenePath, tapEffectSceneFile());
  // The file exists but holds plain text, so the launch meets a damaged font rather than a missing
  // one.
  write("2D/font/TBUDRGothicH.ttf", std::string("no font"));
  // The system font stands in for it.
  const std::string system = tovix2d::FontFreeType::getSystemFontFile();
  constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // Set before the launch, so that the fallback and the path named in the warning are known
  // exactly.
  tovix2d::FontFreeType::setSystemFontFile(kSystemFont);
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  EXPECT_TRUE(logged(std::to_string(ANDROID_LOG_WARN) + " engine configuration \"configs/config.plist\" not found"));
  EXPECT_TRUE(logged(std::to_string(ANDROID_LOG_WARN) +
                     " default font \"2D/font/TBUDRGothicH.ttf\" is no font (cut short or damaged): the text is drawn with " +
                     kSystemFont));
  // A font asked for by the game's path must come back with the fallback file, not just be
  // reported in the log.
  EXPECT_EQ(tovix2d::FontFreeType::create("2D/font/TBUDRGothicH.ttf", 20)->getFontFile(), kSystemFont);
  tovix2d::FontFreeType::setSystemFontFile(system);
  frames(4);
  EXPECT_NE(dynamic_cast<AppMainScene*>(director->getRunningScene()), nullptr);
}

// The director's end and the application's end are the game's shutdown: the orderly exit
// runs then, and the delegate's end clears what the exit keeps.
TEST_F(AppDelegateTest, TheDirectorsEndRunsTheOrderlyExitAndTheDelegatesEndTheUnload) {
  write(kTapEffectScenePath, tapEffectSceneFile());
  {
    // The inner block ends the delegate's life before the last checks: those inside see what the
    // orderly exit has cleared, those after it what the delegate's destructor clears on top.
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frames(7);
    ASSERT_NE(StaticInstance::mBackupOperator, nullptr);
    ASSERT_NE(Main::SceneManager(), nullptr);
    auto* scene = dynamic_cast<AppMainScene*>(director->getRunningScene());
    ASSERT_NE(scene, nullptr);
    // The callback asks for the end; the scene is gone after the next frame, so one frame is
    // stepped before the checks.
    scene->menuCloseCallback(nullptr);
    frame();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(Main::SceneManager(), nullptr);
    EXPECT_EQ(StaticInstance::mBackupOperator, nullptr);
    EXPECT_EQ(StaticInstance::mScript, nullptr);
    EXPECT_EQ(Main::SoundPlayer(), nullptr);
    // Kept by the exit for the life of the process.
    EXPECT_NE(StaticInstance::GetGameFadeMain(), nullptr);
  }
  EXPECT_EQ(StaticInstance::GetGameFadeMain(), nullptr);
  EXPECT_EQ(StaticInstance::mSceneRenderTree, nullptr);
  EXPECT_EQ(StaticInstance::mResourceMgr, nullptr);
  EXPECT_EQ(Main::NGWord(), nullptr);
}

// A delegate that ends while its scene still runs (the host's end in another order) exits the
// game before it clears the rest.
TEST_F(AppDelegateTest, TheDelegatesEndExitsAGameStillRunning) {
  write(kTapEffectScenePath, tapEffectSceneFile());
  {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // No close is asked for here, so the destructor has to do the exit's work as well as its own.
    frames(7);
  }
  EXPECT_EQ(Main::SceneManager(), nullptr);
  EXPECT_EQ(StaticInstance::mBackupOperator, nullptr);
  EXPECT_EQ(StaticInstance::GetGameFadeMain(), nullptr);
  // The scene still runs, without its game; a frame is harmless.
  frame();
}

TEST_F(AppDelegateTest, LaunchReportsAMainSceneThatCannotInitialise) {
  write(kTapEffectScenePath, tapEffectSceneFile());
  FailingDelegate app;
  EXPECT_FALSE(app.applicationDidFinishLaunching());
  EXPECT_TRUE(logged(std::to_string(ANDROID_LOG_ERROR) + " launch failed: the main scene could not initialise"));
  // Frames after the refused launch show that no scene was left waiting to be run.
  frames(3);
  EXPECT_EQ(director->getRunningScene(), nullptr);
}

TEST_F(AppDelegateTest, LaunchWithoutTheTapEffectSceneIsARunTimeError) {
  AppDelegate app;
  EXPECT_THROW(app.applicationDidFinishLaunching(), std::runtime_error);
  EXPECT_EQ(director->getRunningScene(), nullptr);
}

// What a person who supplied the data reads: the file and why, in one line, no source places.
TEST_F(AppDelegateTest, AMissingOrDamagedTapEffectSceneIsOneLineNamingTheFile) {
  const std::vector<unsigned char> good = tapEffectSceneFile();
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;  // none: no file
    const char* reason;
  };
  // One file state per case: none at all, the first half of a good scene, and 64 equal bytes of no
  // scene format.
  const Case cases[] = {
      {"missing", {}, "not found"},
      {"cut in half", std::vector<unsigned char>(good.begin(), good.begin() + good.size() / 2), ""},
      {"not a scene file", std::vector<unsigned char>(64, 'x'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears away the file of the case before; removing a file that does not exist is no error.
    std::filesystem::remove(root / kTapEffectScenePath);
    if (!c.bytes.empty()) write(kTapEffectScenePath, c.bytes);
    // The file changes between the cases, so a lookup remembered from the last one must not answer
    // for this one.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    AppDelegate app;
    try {
      app.applicationDidFinishLaunching();
      // Does not leave the function, so the remaining cases still run. Any exception other than a
      // file error goes past the catch and fails the test.
      ADD_FAILURE() << "the launch went on";
    } catch (const Vop::FileError& e) {
      const std::string text = e.what();
      const std::string prefix = std::string(kTapEffectScenePath) + ": ";
      // Searching backwards from position 0 can match only at the start, so this checks that the
      // text begins with the path.
      EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
      EXPECT_GT(text.size(), prefix.size()) << text;
      EXPECT_EQ(text.find('\n'), std::string::npos) << text;
      EXPECT_EQ(text.find(".cpp"), std::string::npos) << text;
      EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
    EXPECT_EQ(director->getRunningScene(), nullptr);
  }
}

TEST_F(AppDelegateTest, BackgroundStopsTheFramesAndForegroundResumesThem) {
  write(kTapEffectScenePath, tapEffectSceneFile());
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  frames(2);
  // A stick held on the field's controls is let go, so the field does not walk on alone.
  ASSERT_NE(StaticInstance::mFieldMain, nullptr);
  // The menu is given to the field so that the background call can reach the stick through it, as
  // it would in play.
  tovix2d::RefPtr<Corvane::Field::Menu::Top::Main> top = Corvane::Field::Menu::Top::Main::createWithoutScene();
  StaticInstance::mFieldMain->setFieldTop(top);
  Corvane::Field::Menu::Top::ControllerStick* stick = top->getControllerStick();
  stick->setup(300.0f, 100.0f);
  stick->touchBegan(true);
  stick->touchMoved(tovix2d::Vec2(0.0f, 0.0f), tovix2d::Vec2(0.0f, 90.0f));
  ASSERT_TRUE(stick->isStickEnabled());
  // The online battle counts the time away on the engine's steady clock.
  // The 5 s played before going away are not counted: the background notes its own start.
  const tovix2d::SteadyClock::TimePoint played = tovix2d::SteadyClock::now();
  // The clock is held at chosen points to make the result exact. With the reset at 0 s, the
  // background at 5 s and the return at 8 s, the time away must be 8 - 5 = 3 s; counting from the
  // reset would give 8.
  tovix2d::SteadyClock::setNowForTesting(played);
  Corvane::Network::Battle::suspendTimeReset();
  const tovix2d::SteadyClock::TimePoint away = played + std::chrono::seconds(5);
  tovix2d::SteadyClock::setNowForTesting(away);
  app.applicationDidEnterBackground();
  EXPECT_FALSE(director->isAnimating());
  EXPECT_TRUE(crikit::state().background);
  EXPECT_FALSE(stick->isStickEnabled());
  StaticInstance::mFieldMain->setFieldTop(nullptr);
  tovix2d::SteadyClock::setNowForTesting(away + std::chrono::seconds(3));
  app.applicationWillEnterForeground();
  // Hands the clock back to real time, since the held time would otherwise outlast this test.
  tovix2d::SteadyClock::setNowForTesting(std::nullopt);
  EXPECT_TRUE(director->isAnimating());
  EXPECT_FALSE(crikit::state().background);
  EXPECT_FLOAT_EQ(Corvane::Network::Battle::getSuspendTime(), 3.0f);
  EXPECT_EQ(crikit::callsOf("LibraryContext::procBackground").size(), 1u);
  EXPECT_EQ(crikit::callsOf("LibraryContext::procForeground").size(), 1u);
}

TEST_F(AppDelegateTest, AnExceptionInAFrameIsShownAndARepeatStopsTheGame) {
  write(kTapEffectScenePath, tapEffectSceneFile());
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  frame();
  // Throws on every update, so two frames in a row raise the same error.
  struct Thrower : public tovix2d::Node {
    void update(float) override { throw std::runtime_error("broken"); }
  };
  tovix2d::RefPtr<Thrower> thrower = tovix2d::adoptRef(new Thrower());
  thrower->init();
  director->getRunningScene()->addChild(thrower.get());
  // Without scheduling, update would not be called by the frames and nothing would be thrown.
  thrower->scheduleUpdate();
  frame();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("broken"), std::string::npos);
  // The first error was shown and the game went on; the same one in the next frame is reported as
  // repeating and stops the director.
  frame();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[1].find("DETECTED REPEATING EXCEPTION"), std::string::npos) << boxes[1];
  EXPECT_FALSE(director->isAnimating());
}

}  // namespace
