// The lens flare and colour tone managers count their loads and set-ups the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Graphics/ColorToneManager.h"
#include "Graphics/LensFlareManager.h"
#include "Mobile/Animation/Camera.h"
#include "SampleData.h"
#include "tovix2d/tovix2d.h"

// The layout camera is only held by the node.
namespace Vop {
namespace Mobile {
// An empty definition is enough here, as the lens flare test only needs an object to hand to the
// node.
class LytCameraStereo {};
}  // namespace Mobile
}  // namespace Vop

namespace {

using Vop::Mobile::FileR;

// Builds the sample data once before the first test of the program and removes it after the last,
// so the tests share one folder and must not change it.
class PostEffectFiles : public ::testing::Environment {
public:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-post-", {"files"}, &root)); }
  void TearDown() override {
    std::error_code ignored;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the run.
    std::filesystem::remove_all(root, ignored);
  }
  static std::filesystem::path root;
};
std::filesystem::path PostEffectFiles::root;
// Registered during static initialization because an environment has to be added before the tests
// start. The test framework owns the object and deletes it.
const auto* const kFiles = ::testing::AddGlobalTestEnvironment(new PostEffectFiles);

// Every typed test runs once for each manager type, so both must offer the same methods and
// counts. The base class depends on the template parameter, which is why the tests reach its
// members through this.
template <class Manager>
class PostEffectManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    tovix2d::FileUtils::getInstance()->setRootFolder(PostEffectFiles::root.string());
    tovix2d::Director::getInstance()->setAnimationInterval(1.0f / 30.0f);
  }
  void TearDown() override {
    // The manager goes first, while the director, task pool and file utilities it may still use
    // exist. These are then destroyed so that the next test starts with new ones.
    manager.reset();
    tovix2d::Director::destroyInstance();
    tovix2d::AsyncTaskPool::destroyInstance();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
    tovix2d::FileUtils::destroyInstance();
  }
  // Gives -1 when the manager holds no file, so a check on the state fails cleanly instead of
  // reading through null.
  int fileState() const { return manager->GetFile() != nullptr ? manager->GetFile()->State() : -1; }

  std::unique_ptr<Manager> manager = std::make_unique<Manager>();
};

using Managers = ::testing::Types<LensFlareManager, ColorToneManager>;
TYPED_TEST_SUITE(PostEffectManagerTest, Managers);

TYPED_TEST(PostEffectManagerTest, TwoLoadsNeedTwoReleases) {
  this->manager->LoadResource();
  const FileR* file = this->manager->GetFile();
  EXPECT_EQ(this->fileState(), FileR::kFinished) << "the placeholder file is in the data";
  this->manager->LoadResource();
  EXPECT_EQ(this->manager->GetFile(), file) << "the second load reads nothing";
  this->manager->ReleaseResource();
  EXPECT_EQ(this->manager->GetFile(), file);
  EXPECT_EQ(this->manager->GetLoadCount(), 1);
  this->manager->ReleaseResource();
  EXPECT_EQ(this->manager->GetFile(), nullptr);
  EXPECT_EQ(this->manager->GetLoadCount(), 0);

  this->manager->LoadResource();
  this->manager->LoadResource();
  // Unlike the plain release above, which goes from 2 to 1 and then to 0, a forced one goes from 2
  // to 0 in one call.
  this->manager->ReleaseResource(true);
  EXPECT_EQ(this->manager->GetFile(), nullptr) << "a forced release drops every load";
  EXPECT_EQ(this->manager->GetLoadCount(), 0);
  this->manager->LoadResource();
  this->manager->LoadResource();
  this->manager->ReleaseResource(false);
  EXPECT_NE(this->manager->GetFile(), nullptr) << "unforced, one of two loads goes";
  EXPECT_EQ(this->manager->GetLoadCount(), 1);
  this->manager->ReleaseResource(false);
  EXPECT_EQ(this->manager->GetFile(), nullptr);
  EXPECT_EQ(this->manager->GetLoadCount(), 0);
}

TYPED_TEST(PostEffectManagerTest, InitializeAfterALoadReadsNothing) {
  this->manager->LoadResource();
  const FileR* file = this->manager->GetFile();
  // The first set-up takes a load of its own on top of the one already held, so the load count
  // goes from 1 to 2. The matching Finalize gives back only that one.
  this->manager->Initialize();
  EXPECT_EQ(this->manager->GetFile(), file);
  EXPECT_EQ(this->manager->GetLoadCount(), 2);
  EXPECT_EQ(this->manager->GetSetupCount(), 1);
  this->manager->Finalize();
  EXPECT_EQ(this->manager->GetFile(), file) << "the load of LoadResource stays";
  EXPECT_EQ(this->manager->GetLoadCount(), 1);
  EXPECT_EQ(this->manager->GetSetupCount(), 0);
  // An unforced finalize counts down the same way.
  this->manager->Initialize();
  // Only the first set-up takes a load: after this second one the set-up count is 2 and the load
  // count is still 2, one of them from LoadResource.
  this->manager->Initialize();
  this->manager->Finalize(false);
  EXPECT_EQ(this->manager->GetSetupCount(), 1);
  EXPECT_EQ(this->manager->GetLoadCount(), 2);
  this->manager->Finalize(false);
  EXPECT_EQ(this->manager->GetFile(), file) << "unforced, the load of LoadResource stays";
  EXPECT_EQ(this->manager->GetLoadCount(), 1);
  EXPECT_EQ(this->manager->GetSetupCount(), 0);
  // With no set-up left, Finalize still releases a load, so this extra call takes the one held by
  // LoadResource and the file goes with it. Calls to Initialize and Finalize therefore have to
  // balance.
  this->manager->Finalize(false);
  EXPECT_EQ(this->manager->GetFile(), nullptr);
  EXPECT_EQ(this->manager->GetLoadCount(), 0);
}

TYPED_TEST(PostEffectManagerTest, SetUpsAreCountedAndAForcedFinalizeReleasesAtOnce) {
  this->manager->Initialize();
  EXPECT_EQ(this->fileState(), FileR::kFinished);
  this->manager->Initialize();
  EXPECT_EQ(this->manager->GetSetupCount(), 2);
  EXPECT_EQ(this->manager->GetLoadCount(), 1);
  this->manager->Finalize();
  EXPECT_EQ(this->manager->GetSetupCount(), 1);
  EXPECT_NE(this->manager->GetFile(), nullptr);
  this->manager->Initialize();
  // The set-up count is back at 2 here, and the forced call drops both set-ups and the load
  // together.
  this->manager->Finalize(true);
  EXPECT_EQ(this->manager->GetFile(), nullptr);
  EXPECT_EQ(this->manager->GetSetupCount(), 0);
  EXPECT_EQ(this->manager->GetLoadCount(), 0);
}

TYPED_TEST(PostEffectManagerTest, WaitingOnAPendingReadReadsAtOnceInsteadOfHanging) {
  // The file object exists as soon as the read is started, and starting it already counts as a
  // load. Waiting adds none, so the count is 1 afterwards.
  this->manager->StartLoadResource();
  ASSERT_NE(this->manager->GetFile(), nullptr);
  // No frame runs here, so the background read cannot complete on the main thread.
  this->manager->WaitLoadResource();
  EXPECT_EQ(this->fileState(), FileR::kFinished);
  EXPECT_EQ(this->manager->GetLoadCount(), 1);
  this->manager->ReleaseResource();
  this->manager->StartLoadResource();
  // The started read holds one load and the first set-up adds another, which makes 2.
  this->manager->Initialize();
  EXPECT_EQ(this->fileState(), FileR::kFinished) << "Initialize waits the same way";
  EXPECT_EQ(this->manager->GetLoadCount(), 2);
}

TYPED_TEST(PostEffectManagerTest, AMissingFileFailsWithoutHanging) {
  tovix2d::FileUtils::getInstance()->setRootFolder((PostEffectFiles::root / "none").string());
  this->manager->Initialize();
  // A failed read still leaves a file object that reports the failure, and Finalize is needed to
  // drop it.
  EXPECT_EQ(this->fileState(), FileR::kFailed);
  this->manager->Finalize();
  EXPECT_EQ(this->manager->GetFile(), nullptr);
}

TEST(ColorToneManagerTest, ParametersAreLeftAsTheCallerHadThem) {
  ColorToneManager manager;
  manager.SetColorToneParameter(0.1f, 0.2f, 0.3f);
  manager.SetEnable(true);
  // Values that differ from the ones set above, so a write to any of the three would show.
  float a = 7.0f, b = 8.0f, c = 9.0f;
  manager.GetColorToneParameter(&a, &b, &c);
  EXPECT_EQ(a, 7.0f);
  EXPECT_EQ(b, 8.0f);
  EXPECT_EQ(c, 9.0f);
  EXPECT_FALSE(manager.IsEnable());
}

TEST(RenderLensFlareTest, TheScaleIsTheInverseOfTheTransferMode) {
  struct Case {
    int mode;
    float x, y;
  };
  // Mode 0 keeps full size, mode 1 halves x only, and mode 2 halves both x and y.
  const Case cases[] = {{0, 1.0f, 1.0f}, {1, 0.5f, 1.0f}, {2, 0.5f, 0.5f}};
  // The manager and cameras are declared outside the loop so that they outlive each node built
  // from them.
  LensFlareManager manager;
  Vop::Mobile::CameraStereo camera;
  Vop::Mobile::LytCameraStereo layoutCamera;
  for (const Case& c : cases) {
    RenderLensFlare node(manager, *camera.GetCamera(), layoutCamera, false, c.mode, "");
    EXPECT_FLOAT_EQ(node.GetScale().x, c.x) << "mode " << c.mode;
    EXPECT_FLOAT_EQ(node.GetScale().y, c.y) << "mode " << c.mode;
  }
  // This test has no fixture to clean up after it, so it destroys the director itself.
  tovix2d::Director::destroyInstance();
}

}  // namespace
