/*
 * Runs the tap ripple against a real director and view, with a temporary folder as the game's data
 * root. SetUp writes the ripple's scene file before any scene exists, runBase brings a scene up
 * and runs one frame, and tap sends screen points through the view, so the effect is reached by
 * touch handling and not by a direct call. The tests read the outcome from the effect's node tree
 * and from the static tappedPosition, whose flag lasts until the next frame.
 */
#include "Corvane/Common/TapEffect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "App/SceneFiles.h"
#include "Corvane/Common/Scene/Base.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/PngWriter.h"
#include "romgen/SpriteSheetWriter.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/tovix2d.h"

namespace {

using Corvane::Common::TapEffect;

// Opts out through the virtual that the base scene consults, so its init must add no TapEffect
// child.
class PlainScene : public Corvane::Common::Scene::Base {
public:
  bool isValidTapEffect() const override { return false; }
};

class TapEffectTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/corvane-tap-XXXXXX";
    root = mkdtemp(pattern);
    write(kTapEffectScenePath, tapEffectSceneFile());
    tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
    director = tovix2d::Director::getInstance();
    director->setAnimationInterval(1.0f / 30.0f);
    director->setFixedStep(true);
    view = tovix2d::GLView::createWithRect("test", tovix2d::Rect(0, 0, 750, 1334));
    director->setOpenGLView(view);
  }
  void TearDown() override {
    // The director goes first, while the caches and files its scenes may use still exist; the
    // folder goes last. Dropping the singletons keeps cached frames and paths out of the next
    // test.
    tovix2d::Director::destroyInstance();
    tovix2d::SpriteFrameCache::destroyInstance();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
    tovix2d::FileUtils::destroyInstance();
    std::filesystem::remove_all(root);
  }
  void write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    std::filesystem::create_directories((root / name).parent_path());
    std::ofstream out(root / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A scene with the ripple over it, running.
  tovix2d::RefPtr<Corvane::Common::Scene::Base> runBase() {
    tovix2d::RefPtr<Corvane::Common::Scene::Base> scene = tovix2d::adoptRef(new Corvane::Common::Scene::Base());
    // EXPECT and not ASSERT: a fatal gtest assertion returns without a value, which a function
    // returning a scene cannot do.
    EXPECT_TRUE(scene->init());
    director->runWithScene(scene.get());
    director->mainLoop();
    return scene;
  }
  // Begin and end arrive with no frame between them, so even the shortest tap must register.
  // Coordinates are the view's, not world ones.
  void tap(std::intptr_t id, float x, float y) {
    view->handleTouchesBegin(1, &id, &x, &y);
    view->handleTouchesEnd(1, &id, &x, &y);
  }
  std::filesystem::path root;
  tovix2d::Director* director = nullptr;
  tovix2d::GLView* view = nullptr;
};

// Looks at direct children only and gives null when none is a TapEffect.
TapEffect* findEffect(tovix2d::Node& scene) {
  for (tovix2d::Node* c : scene.getChildren()) {
    if (auto* e = dynamic_cast<TapEffect*>(c)) return e;
  }
  return nullptr;
}

TEST_F(TapEffectTest, SceneBaseLaysTheRippleOverEverything) {
  auto scene = runBase();
  TapEffect* effect = findEffect(*scene);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->getLocalZOrder(), 2000);
  EXPECT_FALSE(Tovix2dEx::child(effect->nodeTree(), "node_root").isVisible());
}

TEST_F(TapEffectTest, SceneWithoutTapEffectHasNoRipple) {
  tovix2d::RefPtr<PlainScene> scene = tovix2d::adoptRef(new PlainScene());
  ASSERT_TRUE(scene->init());
  EXPECT_EQ(findEffect(*scene), nullptr);
}

TEST_F(TapEffectTest, TapShowsTheRippleAndIsRememberedForItsFrame) {
  auto scene = runBase();
  TapEffect* effect = findEffect(*scene);
  ASSERT_NE(effect, nullptr);
  tovix2d::Node& ripple = Tovix2dEx::child(effect->nodeTree(), "node_root");
  tap(1, 100, 200);
  const tovix2d::Vec2 first = view->frameToWorld(100, 200);
  // No frame runs between the two taps, so the second must replace the first within the same
  // frame.
  tap(2, 300, 400);
  const tovix2d::Vec2 second = view->frameToWorld(300, 400);
  EXPECT_TRUE(TapEffect::tappedPosition().tapped);
  EXPECT_FLOAT_EQ(TapEffect::tappedPosition().position.x, second.x);
  EXPECT_FLOAT_EQ(TapEffect::tappedPosition().position.y, second.y);
  // Proves that the two points differ in world x; otherwise matching the second would not rule out
  // the first.
  EXPECT_NE(first.x, second.x);
  EXPECT_TRUE(ripple.isVisible());
  EXPECT_FLOAT_EQ(ripple.getPosition().x, second.x);
  ASSERT_NE(effect->animationManager(), nullptr);
  EXPECT_TRUE(effect->animationManager()->hasAnimationClip(&ripple, "d_screen_tap"));

  director->mainLoop();
  EXPECT_FALSE(TapEffect::tappedPosition().tapped);
  // Only the flag is cleared by the frame; the position stays readable.
  EXPECT_FLOAT_EQ(TapEffect::tappedPosition().position.x, second.x);
}

TEST_F(TapEffectTest, MissingSceneFileIsARunTimeError) {
  std::filesystem::remove(root / kTapEffectScenePath);
  // Without the purge, a file lookup remembered earlier could hide the removal.
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  EXPECT_THROW(TapEffect::create(), std::runtime_error);
}

TEST_F(TapEffectTest, StartupSpriteSheetIsLoaded) {
  romgen::SpriteSheetWriter sheet("startup_ui_0.png");
  sheet.setTextureSize(64, 64);
  romgen::SpriteSheetWriter::Frame f;
  f.name = "startup_frame.png";
  f.width = 64;
  f.height = 64;
  sheet.add(f);
  const std::string text = sheet.text();
  // The plist and its texture share a base name and must both be on disk before runBase creates
  // the scene that loads them.
  write("2D/texture_pack/startup_ui_0.plist", std::vector<unsigned char>(text.begin(), text.end()));
  write("2D/texture_pack/startup_ui_0.png", romgen::writePng(64, 64));
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  runBase();
  EXPECT_TRUE(tovix2d::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(
      Corvane::Common::Scene::Base::kStartupSpriteSheet));
  EXPECT_NE(tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("startup_frame.png"), nullptr);
}

}  // namespace
