/*
 * Runs the coupling demo frame by frame over a sample data folder and checks its scene, camera
 * viewport, state changes, end conditions and clean-up. The fixtures build the data once per
 * suite, load the tables each demo needs, and keep every demo made through them referenced until
 * it is dropped at the end of a test. A demo gets its monster first, then its setup, and after
 * that one update per rendered frame; finishing is a separate sequence that also spans several
 * frames. The plain tests at the end need no scene and check the viewport, character id, path and
 * camera table calculations by themselves.
 */
#include "Corvane/Coupling/Demo/Coupling3DAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../../SampleData.h"
#include "../../../SoundKit.h"
#include "../../System/RunningScreenFixture.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Sound/System.h"
#include "Battle/BtlMns.h"
#include "Corvane/Coupling/Demo/CameraTable.h"
#include "Corvane/Coupling/Demo/PlacementTable.h"
#include "Corvane/System/Screen.h"
#include "GameData/EnmyKind.h"
#include "GameData/SynGameMonster.h"
#include "Graphics/BlurManager.h"
#include "Graphics/EffectManager.h"
#include "Graphics/EffectParam.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/ModelBasic.h"
#include "Mobile/RenderNodeMobile.h"
#include "Resource/Manager.h"
#include "Tovix2dEx/RenderTextureHistory.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/platform/GLView.h"
#include "android/LogSink.h"
#include "android/log.h"

namespace {

using Corvane::Coupling::Demo::CameraTable;
using Corvane::Coupling::Demo::Coupling3DAnimation;

// The demo over the sample game's effects, placement tables, camera files and battle stage.
class Coupling3DAnimationTest : public RunningScreenTest {
protected:
  // GoogleTest calls this once for each suite, the derived sound suite included. The suites share
  // the one static folder path, which works because one suite is torn down before the next is set
  // up.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-breeding-demo-", {"files", "models", "param"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  // The file root is set before the tables are read, so that lookups through FileUtils go to the
  // sample folder.
  void SetUp() override {
    RunningScreenTest::SetUp();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    std::ifstream f(s_root / "Param" / "EffectParam.xbb.gz_kiv", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    ASSERT_TRUE(EffectParam::SetArchive(bytes.data(), bytes.size()));
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  }
  void TearDown() override {
    // The demos go first, while the tables, the resource manager and the screen they were set up
    // with still exist.
    for (tovix2d::RefPtr<Coupling3DAnimation>& d : m_demos) d = nullptr;
    EnmyKind_ReleaseEnmyKindTbl();
    EffectParam::Release();
    StaticInstance::mResourceMgr.reset();
    // The cache is static and would otherwise carry animations from one test into the next.
    tovix2d::Animation3D::clearCache();
    RunningScreenTest::TearDown();
  }

  // The stored reference keeps the demo alive until TearDown, so the returned reference stays
  // valid even when the vector grows. Because the function returns a value, it can use EXPECT but
  // not a fatal ASSERT.
  Coupling3DAnimation& make(tovix2d::RefPtr<Coupling3DAnimation> demo, int kind = 1) {
    m_demos.push_back(demo);
    demo->setMonster(kind, nullptr, nullptr);
    EXPECT_TRUE(demo->setup());
    return *demo;
  }
  // The frame runs before the update, so an update sees effects already advanced by that frame.
  void step(Coupling3DAnimation& demo) {
    frame();
    demo.update();
  }
  // Frames until the demo sets its end flag; -1 when it never does within the limit.
  int framesToEnd(Coupling3DAnimation& demo, int limit = 1000) {
    // Counting starts at 1, so the frame on which the flag appears is included in the result.
    for (int i = 1; i <= limit; ++i) {
      step(demo);
      if (demo.isEnd()) return i;
    }
    return -1;
  }

  static std::filesystem::path s_root;
  std::vector<tovix2d::RefPtr<Coupling3DAnimation>> m_demos;
};

std::filesystem::path Coupling3DAnimationTest::s_root;

TEST_F(Coupling3DAnimationTest, SetupBuildsTheSceneOnTheFront3DLayer) {
  Coupling3DAnimation& demo = make(Coupling3DAnimation::createMix());
  Vop::Mobile::RenderNodeMobile* render = demo.renderNode();
  ASSERT_NE(render, nullptr);
  EXPECT_EQ(render->getParent(),
            StaticInstance::mSceneRenderTree->getLayer(Corvane::System::SceneRenderTree::eLAYER_FRONT_3D));
  ASSERT_NE(demo.camera(), nullptr);
  EXPECT_EQ(demo.camera()->GetEngineCamera()->getCameraFlag(), tovix2d::CameraFlag::USER7);
  // 128 is 1 << 7, a single bit. The render node's mask has to contain the flag of the demo's
  // camera, or that camera would not draw it.
  EXPECT_EQ(render->getCameraMask(), 128);
  EXPECT_TRUE(demo.hasEnvironment()) << "the lights of battle stage 0";
  ASSERT_NE(demo.backgroundPlane(), nullptr);
  EXPECT_EQ(demo.backgroundPlane()->getParent(), render);
}

// The camera of a demo with a viewport draws into that viewport, so the picture keeps the shape
// its projection was made for; the altar's ritual draws into its texture over the whole of it.
TEST_F(Coupling3DAnimationTest, TheCameraDrawsIntoTheDemosOwnViewport) {
  const tovix2d::Rect gl = tovix2d::Director::getInstance()->getOpenGLView()->getViewPortRect();
  ASSERT_GT(gl.size.width, 0.0f);
  const tovix2d::Rect r = Coupling3DAnimation::viewportOf(gl, Corvane::Screen::get3DViewHeightRate(), Corvane::Screen::get3DViewAspect());
  for (tovix2d::RefPtr<Coupling3DAnimation> made : {Coupling3DAnimation::createMix(), Coupling3DAnimation::createCrest(1)}) {
    Coupling3DAnimation& demo = make(made);
    const tovix2d::Vec4 v = demo.camera()->GetEngineCamera()->getViewport();
    // The camera holds its viewport as fractions of the GL view, so the pixel rectangle is moved
    // to the view's origin and divided by its size.
    EXPECT_FLOAT_EQ(v.x, (r.origin.x - gl.origin.x) / gl.size.width);
    EXPECT_FLOAT_EQ(v.y, (r.origin.y - gl.origin.y) / gl.size.height);
    // The fractions are turned back into pixels before the division, as v.z / v.w alone equals the
    // aspect only when the GL view is square.
    EXPECT_FLOAT_EQ(v.z * gl.size.width / (v.w * gl.size.height), Corvane::Screen::get3DViewAspect()) << "the projection's shape";
    EXPECT_LT(v.w, 1.0f);
  }
  const tovix2d::Vec4 whole = make(Coupling3DAnimation::createRitual()).camera()->GetEngineCamera()->getViewport();
  EXPECT_EQ(whole, tovix2d::Vec4(0.0f, 0.0f, 1.0f, 1.0f));
}

// The spot-light table cut short: the demo still sets up, and says so once, naming the file.
TEST_F(Coupling3DAnimationTest, ADamagedPlacementTableIsSaidNamingIt) {
  const std::filesystem::path table = s_root / "Field" / "Table" / "coupling_spot_light.csv";
  std::string whole;
  {
    std::ifstream in(table, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Makes sure that keeping ten bytes really shortens the table.
  ASSERT_GT(whole.size(), 10u);
  std::ofstream(table, std::ios::binary | std::ios::trunc) << whole.substr(0, 10);
  // Drops remembered file lookups so the next read meets the changed file; the same is needed
  // after the table is put back.
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  std::vector<std::string> lines;
  tovix2d::setAndroidLogHandler([&](int priority, const std::string&, const std::string& text) {
    // Filters by priority and table name, so unrelated log lines do not affect the count.
    if (priority == ANDROID_LOG_WARN && text.find("coupling_spot_light") != std::string::npos) lines.push_back(text);
  });
  make(Coupling3DAnimation::createMix());
  // The handler holds a reference to the local vector and must be removed before that vector goes
  // out of scope.
  tovix2d::setAndroidLogHandler(nullptr);
  // The folder serves the whole suite, so the full table has to be restored for the tests that
  // follow.
  std::ofstream(table, std::ios::binary | std::ios::trunc) << whole;
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  ASSERT_EQ(lines.size(), 1u);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // check.
  EXPECT_EQ(lines[0].rfind("Field/Table/coupling_spot_light.csv: is no placement table (", 0), 0u) << lines[0];
}

TEST_F(Coupling3DAnimationTest, MixShowsTheMonsterAtTheCameraEffectsCueAndEndsThirtyFramesAfterIt) {
  // A model effect of 60 frames as the camera effect, so its frames can be followed.
  Coupling3DAnimation& demo = make(Coupling3DAnimation::createMix());
  demo.setCameraEffectId(946);
  // Three steps are the most allowed to reach state 3; the assertion below stops the test if they
  // were not enough.
  for (int i = 0; i < 3 && demo.state() < 3; ++i) step(demo);
  ASSERT_EQ(demo.state(), 3) << "fade (absent here), camera effect, sound";
  EffectManager& effects = *demo.effectManager();
  const int camera = demo.effectHandle(0);
  ASSERT_GT(camera, 0);
  EXPECT_EQ(effects.getEffectId(camera), 946);
  EXPECT_GT(demo.effectHandle(1), 0) << "the spot effect waits hidden";
  int frameWhenShown = -1;
  for (int i = 0; i < 200 && !demo.monsterShown(); ++i) {
    // Read before the step because the frame advances the effect before the demo looks at it. The
    // value can therefore lag behind the cue, and 48 to 50 is accepted.
    const int before = effects.getEffectFrame(camera);
    step(demo);
    if (demo.monsterShown()) frameWhenShown = before;
  }
  EXPECT_GE(frameWhenShown, 50 - 2) << "shown once the camera effect is at frame 50";
  EXPECT_LE(frameWhenShown, 50);
  int framesAfterEffect = 0;
  // Follows the camera effect to its own end, so that the frames counted afterwards are just the
  // demo's closing wait. The limit of 200 prevents an endless loop.
  while (!effects.isEffectEnd(camera) && framesAfterEffect < 200) {
    step(demo);
    ++framesAfterEffect;
  }
  EXPECT_FALSE(demo.isEnd());
  const int rest = framesToEnd(demo);
  // The upper bound leaves two frames of slack for the step on which the demo notices that the
  // effect has ended.
  EXPECT_GE(rest, 30);
  EXPECT_LE(rest, 32);
  EXPECT_EQ(demo.state(), 7);
}

// The same demo with the game's sound player over the sample sound data.
class Coupling3DAnimationSoundTest : public Coupling3DAnimationTest {
protected:
  // The sound data is loaded before the player is created, and the recorded calls are cleared last
  // so that start-up calls are not counted as the demo's. TearDown goes the opposite way and
  // removes the player before its data.
  void SetUp() override {
    Coupling3DAnimationTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
    Corvane::Sound::System::getInstance().init(Corvane::Sound::System::kUserSoundSet);
    Main::SetSoundPlayer(std::make_unique<SoundPlayer>());
    crikit::clearCalls();
  }
  void TearDown() override {
    Main::SetSoundPlayer(nullptr);
    Corvane::Sound::System::getInstance().removeData(Corvane::Sound::System::kUserSoundSet);
    Coupling3DAnimationTest::TearDown();
  }
  // As a member, the clock is in place before SetUp and lasts until after TearDown.
  soundkit::PinnedClock clock;
};

TEST_F(Coupling3DAnimationSoundTest, MixPlaysItsSoundWithTheCameraEffect) {
  Coupling3DAnimation& demo = make(Coupling3DAnimation::createMix());
  for (int i = 0; i < 3 && demo.state() < 3; ++i) step(demo);
  ASSERT_EQ(demo.state(), 3);
  const std::vector<uint32_t> started = soundkit::startedIds();
  // Counts one id instead of comparing the whole list, so other cues may start without failing the
  // test.
  EXPECT_EQ(std::count(started.begin(), started.end(), Coupling3DAnimation::kMixSe), 1);
}

// The monster normally appears at frame 50 of the camera effect. An effect that ends at 45 or
// never starts cannot reach that cue, yet the monster must still appear and the demo must still
// end.
TEST_F(Coupling3DAnimationTest, AnEffectThatNeverReachesItsCueDoesNotHoldTheDemo) {
  struct Case {
    int effect;
  };
  // 508 ends at frame 45; 9999 has no resources and does not start.
  for (const Case c : {Case{508}, Case{9999}}) {
    SCOPED_TRACE(c.effect);
    Coupling3DAnimation& demo = make(Coupling3DAnimation::createMix());
    demo.setCameraEffectId(c.effect);
    // A demo that never ends returns -1, so the one comparison covers both a missing end and one
    // that comes too early.
    EXPECT_GT(framesToEnd(demo, 400), 30);
    EXPECT_TRUE(demo.monsterShown());
  }
}

TEST_F(Coupling3DAnimationTest, MixWithTheDefaultCameraEffectEnds) {
  Coupling3DAnimation& demo = make(Coupling3DAnimation::createMix());
  EXPECT_EQ(demo.cameraEffectId(), Coupling3DAnimation::kDefaultCameraEffect);
  EXPECT_GT(framesToEnd(demo, 2000), 30);
  // The handle stays positive after the effect is over, so it tells that the effect was started,
  // not that it is still running.
  EXPECT_GT(demo.effectHandle(0), 0) << "started, then ended";
}

TEST_F(Coupling3DAnimationTest, VariantsEndByTheirOwnRule) {
  Coupling3DAnimation& book = make(Coupling3DAnimation::createSecretBook());
  // The sum is 92, and a change of one frame in the fade or the wait fails the test.
  EXPECT_EQ(framesToEnd(book), 1 + 1 + 90) << "90 frames after the fade";
  EXPECT_TRUE(book.monsterShown());

  Coupling3DAnimation& crest = make(Coupling3DAnimation::createCrest(4));
  const int crestFrames = framesToEnd(crest);
  EXPECT_GT(crestFrames, 10) << "ends with the crest effect";
  EXPECT_EQ(crest.crestEffectId(), 950);
  EXPECT_GT(crest.effectHandle(2), 0);
  EXPECT_EQ(crest.state(), 10);

  Coupling3DAnimation& ritual = make(Coupling3DAnimation::createRitual());
  EXPECT_EQ(ritual.camera()->GetEngineCamera()->getCameraFlag(), tovix2d::CameraFlag::USER8);
  // Here -1 is the wanted result: 300 updates pass without the end flag being set.
  EXPECT_EQ(framesToEnd(ritual, 300), -1) << "the ritual waits for finish";
  EXPECT_EQ(ritual.state(), 8);
  // Starts at 1 to count the call that finally returns true. Two calls return false and raise it
  // to 3, and the third ends the loop.
  int steps = 1;
  while (!ritual.finish() && steps < 10) {
    frame();
    ++steps;
  }
  EXPECT_EQ(steps, 3) << "fade, hide, release";
  // After the last finish step the render node is out of the scene tree and the model is released,
  // although the test still holds the demo.
  EXPECT_EQ(ritual.renderNode()->getParent(), nullptr);
  EXPECT_EQ(ritual.monsterModel(), nullptr);
}

// The monster is scaled by the battle scale of its size units, and the background plane stands
// behind it by its spot-light placement: at (s x, y, s z - 400 s), 64 s large.
TEST_F(Coupling3DAnimationTest, TheMonsterAndThePlaneTakeTheirSizeAndPlacement) {
  const std::filesystem::path path = s_root / "Field" / "Table" / "coupling_spot_light.csv";
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Corvane::Coupling::Demo::PlacementTable table;
  ASSERT_TRUE(table.read(bytes.data(), bytes.size()));
  // Size units by size rank 0-11.
  const int units[12] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  std::vector<int> ranks;
  // Looks for one kind of each size rank among kinds 1 to 63, skipping invalid kinds and ranks
  // already covered, and stops once it has twelve.
  for (int kind = 1; kind < 64 && ranks.size() < 12; ++kind) {
    if (!EnmyKind_CheckValid(kind)) continue;
    const int rank = SynGame_GetMonsterSize(kind, nullptr);
    if (rank < 0 || rank >= 12 || std::find(ranks.begin(), ranks.end(), rank) != ranks.end()) continue;
    ranks.push_back(rank);
    SCOPED_TRACE("kind " + std::to_string(kind) + ", rank " + std::to_string(rank));
    Coupling3DAnimation& demo = make(Coupling3DAnimation::createMix(), kind);
    // A kind without a loaded model skips the scale check, but its background plane is still
    // checked.
    if (demo.monsterModel() != nullptr) {
      EXPECT_FLOAT_EQ(demo.monsterModel()->getScaleX(), BtlMns_GetBtlScaleSize(kind, units[rank], nullptr));
    }
    const Corvane::Coupling::Demo::SizePlacement p = table.lookup(kind, rank);
    ASSERT_NE(demo.backgroundPlane(), nullptr);
    const tovix2d::Vec3 at = demo.backgroundPlane()->getPosition3D();
    // Scale applies to x and z but not to y. With scale 2 and a placement of (10, 3, 5), the plane
    // stands at (20, 3, 10 - 800 = -790) and is 128 large.
    EXPECT_FLOAT_EQ(at.x, p.scale * p.x);
    EXPECT_FLOAT_EQ(at.y, p.y);
    EXPECT_FLOAT_EQ(at.z, p.scale * p.z - 400.0f * p.scale);
    EXPECT_FLOAT_EQ(demo.backgroundPlane()->getScaleX(), 64.0f * p.scale);
  }
  // Without this check, ranks that no kind has would go untested and the test would still pass.
  EXPECT_EQ(ranks.size(), 12u) << "a kind of every size rank";
}

TEST_F(Coupling3DAnimationTest, RitualShowsItsViewInsideTheAltarNode) {
  Coupling3DAnimation& ritual = make(Coupling3DAnimation::createRitual());
  tovix2d::RefPtr<tovix2d::Node> owner = tovix2d::Node::create();
  tovix2d::Node* altar = tovix2d::Node::create();
  // The demo finds the altar by this name among the nodes of the tree it is given, so the name
  // must match exactly.
  altar->setName("node_taizyu_all");
  altar->setContentSize(tovix2d::Size(200, 100));
  owner->addChild(altar);
  ritual.attachRenderTexture(owner);
  ASSERT_EQ(altar->getChildrenCount(), 1u);
  const tovix2d::Node* view = altar->getChildren().at(0);
  // The view sits at the centre of the altar's content, half of 200 by 100.
  EXPECT_FLOAT_EQ(view->getPositionX(), 100.0f);
  EXPECT_FLOAT_EQ(view->getPositionY(), 50.0f);
  tovix2d::RefPtr<tovix2d::Node> bare = tovix2d::Node::create();
  EXPECT_ANY_THROW(ritual.attachRenderTexture(bare)) << "a missing altar node is a run-time error";
}

TEST_F(Coupling3DAnimationTest, FinishPutsTheScreenBackAsItWas) {
  std::unique_ptr<Vop::Mobile::Base::CameraBase> fieldCamera(
      Vop::Mobile::Base::CameraBase::Create(30.0f, 0.5f, 1.0f, 100.0f));
  StaticInstance::mBlurManager = std::make_unique<BlurManager>();
  StaticInstance::mBlurManager->Initialize(*fieldCamera);
  Tovix2dEx::RenderTextureHistory* blur = StaticInstance::mBlurManager->GetRenderTextureHistory();
  ASSERT_NE(blur, nullptr);
  // The two sprites start with different visibility, so a finish that simply showed both again
  // would fail.
  blur->sprite(0)->setVisible(true);
  blur->sprite(1)->setVisible(false);
  auto* layer0 = StaticInstance::mSceneRenderTree->getLayer(Corvane::System::SceneRenderTree::eLAYER_3D);
  Coupling3DAnimation& demo = make(Coupling3DAnimation::createSecretBook());
  step(demo);
  EXPECT_FALSE(layer0->isVisible());
  EXPECT_FALSE(blur->sprite(0)->isVisible());
  while (!demo.finish()) frame();
  EXPECT_TRUE(layer0->isVisible());
  EXPECT_TRUE(blur->sprite(0)->isVisible()) << "each blur sprite gets its own visibility back";
  EXPECT_FALSE(blur->sprite(1)->isVisible());
  // The demos are dropped before the blur manager whose sprites they hid and restored is
  // finalized.
  m_demos.clear();
  StaticInstance::mBlurManager->Finalize();
  StaticInstance::mBlurManager.reset();
}

TEST(Coupling3DAnimationRules, ViewportTakesTheLowerPartAtTheAspect) {
  // Half of 960 leaves a height of 480, which at 16:9 would need a width of about 853. Only 540 is
  // available, so the width is kept and the height falls to 540 * 9 / 16 = 303.75.
  const tovix2d::Rect r = Coupling3DAnimation::viewportOf(tovix2d::Rect(0, 0, 540, 960), 0.5f, 16.0f / 9.0f);
  EXPECT_FLOAT_EQ(r.origin.x, 0.0f);
  EXPECT_FLOAT_EQ(r.origin.y, 480.0f);
  EXPECT_FLOAT_EQ(r.size.width, 540.0f);
  EXPECT_FLOAT_EQ(r.size.height, 303.75f);
  // Half of 400 gives a height of 200 and, at aspect 1, a width of 200. The 800 left over is split
  // into 400 on each side, added to the view's own origin of 10.
  const tovix2d::Rect narrow = Coupling3DAnimation::viewportOf(tovix2d::Rect(10, 0, 1000, 400), 0.5f, 1.0f);
  EXPECT_FLOAT_EQ(narrow.origin.x, 10.0f + 400.0f) << "narrower than the width: centred, not scaled";
  EXPECT_FLOAT_EQ(narrow.size.width, 200.0f);
}

TEST(Coupling3DAnimationRules, KindsBelowOneUseTheFirstCharacter) {
  struct Case {
    int kind;
    int id;
  };
  // Kinds from 1 up map to kind + 136, so 11 gives 147; 0 and -3 are treated as kind 1.
  for (const Case c : {Case{-3, 137}, Case{0, 137}, Case{1, 137}, Case{11, 147}}) {
    EXPECT_EQ(Coupling3DAnimation::characterIdOfKind(c.kind), c.id) << c.kind;
  }
}

TEST(Coupling3DAnimationRules, AnEnvironmentPathThatDoesNotFitLoadsNothing) {
  char path[Coupling3DAnimation::kEnvPathSize];
  ASSERT_TRUE(Coupling3DAnimation::environmentPath("AWA01", "bf_AWA011a", path));
  EXPECT_STREQ(path, "3D/map/battle/AWA01/bf_AWA011a/bf_AWA011a_L.json");
  // The name appears twice in the path, as folder and as file: 20 + 20 + 1 + 20 + 7 makes 68
  // characters, more than the 63 that fit.
  const std::string longName(20, 'x');
  EXPECT_FALSE(Coupling3DAnimation::environmentPath("AWA01", longName.c_str(), path))
      << "a path cut at 63 bytes would name another file";
  // The failed call also clears the buffer, so the path from the successful call above cannot be
  // used by mistake.
  EXPECT_STREQ(path, "");
}

TEST(CameraTableTest, RowsOfTheKindReplaceTheDefault) {
  // Each row has 13 numbers: a kind followed by four x, y, z offsets. Row 0 is the default.
  const std::string script =
      "camera_offset_table <- [\n"
      "  9, 1,1,1, 2,2,2, 3,3,3, 4,4,4,\n"
      "  5, 10,0,0, 20,0,0, 30,0,0, 40,0,0,\n"
      "  0, 0,5,0, 0,6,0, 0,7,0, 0,8,0,\n"
      "  5, 99,0,0, 99,0,0, 99,0,0, 99,0,0,\n"
      "]\n";
  struct Case {
    unsigned kind;
    float x0, y0, x3;
  };
  // Kind 5 takes row 1 and ignores its second row with the 99s, kind 0 matches a row of its own,
  // and kind 7 has no row and falls back to the default.
  for (const Case c : {Case{5, 10, 0, 40}, Case{0, 0, 5, 0}, Case{7, 1, 1, 4}, Case{9, 1, 1, 4}}) {
    SCOPED_TRACE(c.kind);
    const CameraTable::Offsets o = CameraTable::offsetsFromScript(script.data(), script.size(), c.kind);
    EXPECT_FLOAT_EQ(o[0].x, c.x0) << "row 0's kind is not compared; the first matching row wins";
    EXPECT_FLOAT_EQ(o[0].y, c.y0);
    EXPECT_FLOAT_EQ(o[3].x, c.x3);
  }
}

TEST(CameraTableTest, ShortOrBrokenScriptsLeaveTheOffsetsZero) {
  struct Case {
    const char* script;
    float x0;
  };
  // One row needs 13 numbers. The first script has three, the second does not compile and the
  // third never defines the table, so the offsets stay zero. The last has 16 numbers, enough for
  // row 0 but not for a second row.
  const Case cases[] = {
      {"camera_offset_table <- [1, 2, 3]", 0.0f},
      {"camera_offset_table <- [", 0.0f},
      {"other <- 1", 0.0f},
      // Fewer than two rows: only the default is read.
      {"camera_offset_table <- [5, 7,0,0, 0,0,0, 0,0,0, 0,0,0, 5, 9,9]", 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string s = c.script;
    const CameraTable::Offsets o = CameraTable::offsetsFromScript(s.data(), s.size(), 5);
    EXPECT_FLOAT_EQ(o[0].x, c.x0);
    EXPECT_FLOAT_EQ(o[1].x, 0.0f);
  }
}

}  // namespace
