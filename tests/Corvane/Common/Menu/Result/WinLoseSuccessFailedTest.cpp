// The result banner over its sample scene and hero models, with a banner table of its own.
#include "Corvane/Common/Menu/Result/WinLoseSuccessFailed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <stdexcept>
#include <utility>

#include "App/StaticInstance.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Corvane/Network/Menu/BattleCommon/ScreenPicture.h"
#include "Graphics/GfxRenderRoot.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/ModelBasic.h"
#include "Resource/Manager.h"
#include "Resource/ModelSettingAnalysis.h"
#include "Tovix2dEx/Animate3D.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

namespace Result = Corvane::Common::Menu::Result;
using Result::WinLoseSuccessFailed;

// Every number differs, so a value read from the wrong element or key shows.
constexpr const char* kTable = R"(
win_camera_eye <- [1.0, 2.0, 3.0]
win_camera_target <- [4.0, 5.0, 6.0]
win_model_param <- [11, 12, 13, 14, 15, 16, 17,  21, 22, 23, 24, 25, 26, 27]
lose_camera_eye <- [31.0, 32.0, 33.0]
lose_camera_target <- [34.0, 35.0, 36.0]
lose_model_param <- [5, 0, 0, 0, 0, 0, 0,  6, 0, 0, 0, 0, 0, 0]
mission_success_camera_eye <- [0.0, 9.0, 30.0]
mission_success_camera_target <- [0.0, 7.0, 0.0]
mission_success_model_param <- [7, 0, 0, 0, 0, 0, 0,  8, 0, 0, 0, 0, 0, 0]
mission_failure_camera_eye <- [0.0, 9.0, 30.0]
mission_failure_camera_target <- [0.0, 7.0, 0.0]
mission_failure_model_param <- [9, 0, 0, 0, 0, 0, 0,  10, 0, 0, 0, 0, 0, 0]
draw_camera_eye <- [0.0, 10.0, 32.0]
draw_camera_target <- [0.0, 7.0, 0.0]
draw_model_param <- [3.5, 0, 0, 0, 0, 0, 0,  4.5, 0, 0, 0, 0, 0, 0]
)";

// The sample folder is built and patched once for the suite, while the banner table is written
// afresh before each test. A test may therefore overwrite the table freely, but a change to the
// hero files would be seen by the tests that run after it.
class ResultBannerTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-result-banner-", {"scenes", "fonts", "files", "models"}, &s_banner));
    // The sample's own table has to be read here, because SetUp writes kTable over the same path
    // before the first test. The clip tests put this text back with writeTable.
    std::ifstream sample(s_banner / Result::OnResultPlayer::kTablePath, std::ios::binary);
    s_sampleTable.assign(std::istreambuf_iterator<char>(sample), std::istreambuf_iterator<char>());
    // The sample hero plays one clip for the three result motions: here each has its own, so
    // a figure playing another type's motion shows.
    const std::filesystem::path folder = s_banner / "3D/chara/player/eyo";
    // plays tells clips apart by their action objects, so a motion needs a clip file of its own
    // even when the content is the same.
    std::filesystem::copy_file(folder / "eyo00_once.c3b", folder / "eyo00_draw.c3b");
    const std::filesystem::path hero = folder / "eyo00.json";
    std::ifstream in(hero, std::ios::binary);
    std::string setting((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The first match is replaced. If the text is not found, ASSERT_NE leaves the lambda and not
    // SetUpTestSuite, so the failure is reported and setting stays as it was.
    const auto replaceOnce = [&setting](const std::string& from, const std::string& to) {
      const std::size_t at = setting.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      setting.replace(at, from.size(), to);
    };
    // The new entry goes to the front of the array, and its closing comma joins it to the entries
    // already there.
    replaceOnce("\"SkeletalAnime\": [",
                "\"SkeletalAnime\": [{\"AnimeName\": \"eyo_draw\", \"AnimeFile\": \"eyo00_draw\", \"StartFrame\": 0, "
                "\"EndFrame\": 30, \"LoopMode\": \"false\"},");
    // Motion entries name a clip by its AnimeFile, here eyo00_draw, and not by its AnimeName,
    // eyo_draw. The win motion is not listed, since it keeps eyo00_once.
    const std::pair<const char*, const char*> own[] = {{"eyo_menu_39", "eyo00_stand"}, {"eyo_52", "eyo00_draw"}};
    for (const auto& [name, clip] : own) {
      // The line break and the three spaces are part of the searched text, so a sample hero laid
      // out differently fails in replaceOnce.
      const std::string entry = std::string("\"Name\": \"") + name + "\",\n   \"SkeltalAnime\": \"";
      replaceOnce(entry + "eyo00_once\"", entry + clip + "\"");
    }
    std::ofstream(hero, std::ios::binary | std::ios::trunc) << setting;
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_banner); }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_banner.string());
    writeTable(kTable);
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
  }
  // A test stopped by an ASSERT leaves its banner in the scene, so it is taken out here. The
  // banner goes before the resource manager and the animation cache do, so that it does not
  // outlive what it was built with.
  void TearDown() override {
    if (banner) banner->removeFromParent();
    banner = nullptr;
    StaticInstance::mResourceMgr.reset();
    tovix2d::Animation3D::clearCache();
    MenuWidgetTest::TearDown();
  }
  // The old content is truncated, so nothing of a longer table remains. The tests call this before
  // open, since the figure is posed from the table when the banner is made.
  static void writeTable(const char* text) {
    std::ofstream(s_banner / Result::OnResultPlayer::kTablePath, std::ios::binary | std::ios::trunc) << text;
  }
  // The fixture's pointer and the scene both hold the banner, and the returned reference is good
  // while one of them does. A loop must remove the banner and clear the pointer before it opens
  // the next.
  WinLoseSuccessFailed& open(Result::eDispType type, Corvane::Common::Menu::ViewPlayer::AVATARID hero) {
    banner = WinLoseSuccessFailed::create(type, hero, 0);
    scene->addChild(banner.get());
    return *banner;
  }
  // The motion number is an index into the model's list, which gives a clip name, and the name
  // gives the action. For motion 52 of hero 0 the name is eyo00_draw, and the result is true if
  // the interpolator's current action is that very object. An index past the list throws.
  static bool plays(const Vop::Mobile::ModelBasic& m, int motion) {
    if (m.getInterpolator() == nullptr) return false;
    const std::string name = m.settings()->animList.lists.at(static_cast<std::size_t>(motion)).skeletalAnimName;
    const auto it = m.skeletalAnims().find(name);
    return it != m.skeletalAnims().end() && m.getInterpolator()->current() == it->second.action.get();
  }

  static inline std::filesystem::path s_banner;
  static inline std::string s_sampleTable;
  tovix2d::RefPtr<WinLoseSuccessFailed> banner;
};

TEST_F(ResultBannerTest, EachTypeShowsOnlyItsNodeWithTheFigurePosedForIt) {
  struct Case {
    Result::eDispType type;
    const char* root;
    const char* parent;
    int motion;
    float heldFrame;
  };
  // The held frame is element 0 of the type's model_param, as hero 0 is shown: 11 for the win, 3.5
  // for the draw. Win and success share motion 37, lose and failure share 39, so the frames are
  // what tell those pairs apart.
  const Case cases[] = {
      {Result::Win, "node_img_win", "node_img_anime01", 37, 11.0f},
      {Result::Lose, "node_img_lose", "node_img_anime02", 39, 5.0f},
      {Result::MissionSuccess, "node_img_success", "node_amine", 37, 7.0f},
      {Result::MissionFailure, "node_img_failed", "node_amine", 39, 9.0f},
      {Result::Draw, "node_img_draw", "node_anime", 52, 3.5f},
  };
  const char* roots[] = {"node_img_win", "node_img_lose", "node_img_success", "node_img_failed", "node_img_draw"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    WinLoseSuccessFailed& b = open(c.type, 0);
    for (const char* r : roots) {
      EXPECT_EQ(Tovix2dEx::child(b.nodeTree(), r).isVisible(), std::string(r) == c.root) << r;
    }
    Result::OnResultPlayer* figure = b.getFigure();
    ASSERT_NE(figure, nullptr);
    // The whole path is needed, because node_amine occurs under both the success and the failed
    // node.
    tovix2d::Node& chara = Tovix2dEx::child(b.nodeTree(), c.root, c.parent, "node_chara");
    EXPECT_EQ(figure->getParent(), &chara);
    EXPECT_FLOAT_EQ(figure->getContentSize().width, chara.getContentSize().width) << "the figure fills its node";
    EXPECT_FLOAT_EQ(figure->getContentSize().height, chara.getContentSize().height);
    ASSERT_NE(figure->getModel(), nullptr);
    EXPECT_EQ(figure->getModel()->settings()->modelID, "eyo00");
    frame();
    EXPECT_TRUE(plays(*figure->getModel(), c.motion));
    // The pose takes the whole part of the table's number: 3.5 for the draw is held at frame 3,
    // while heldFrame below still gives 3.5.
    EXPECT_FLOAT_EQ(figure->getCurrentAnimationFrame(), static_cast<float>(static_cast<int>(c.heldFrame)))
        << "the pose is held at the table's frame";
    EXPECT_FLOAT_EQ(Result::OnResultPlayer::heldFrame(), c.heldFrame);
    banner->removeFromParent();
    banner = nullptr;
  }
}

TEST_F(ResultBannerTest, TheSecondHeroReadsItsNumbersFromElementSeven) {
  struct Case {
    int hero;
    float frame, rotX, rotY, x, y, z;
    const char* model;
  };
  // Each hero has seven numbers in a row: frame, two rotations, three coordinates and one more
  // that is not checked here. Hero 1 starts at 1 * 7 = 7, so its frame is 21 and its position 24,
  // 25, 26.
  const Case cases[] = {{0, 11, 12, 13, 14, 15, 16, "eyo00"}, {1, 21, 22, 23, 24, 25, 26, "vuse00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    WinLoseSuccessFailed& b = open(Result::Win, c.hero);
    Result::OnResultPlayer* figure = b.getFigure();
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->getModel(), nullptr);
    EXPECT_EQ(figure->getModel()->settings()->modelID, c.model);
    const Vop::Mobile::Vector3 p = figure->getModel()->getPosition3D();
    const Vop::Mobile::Vector3 r = figure->getModel()->getRotation3D();
    EXPECT_FLOAT_EQ(p.x, c.x);
    EXPECT_FLOAT_EQ(p.y, c.y);
    EXPECT_FLOAT_EQ(p.z, c.z);
    EXPECT_NEAR(r.x, c.rotX, 1e-4f);
    EXPECT_NEAR(r.y, c.rotY, 1e-4f);
    EXPECT_FLOAT_EQ(r.z, 0.0f) << "the table gives no z rotation";
    // heldFrame is static and takes no figure, so it is read before the next banner is opened.
    EXPECT_FLOAT_EQ(Result::OnResultPlayer::heldFrame(), c.frame);
    const Vop::Mobile::Base::CameraBase* camera = figure->getCamera()->GetCamera();
    // One number from each camera list is enough to show that eye and target are not swapped: 2 is
    // the middle of the eye, 6 the end of the target.
    EXPECT_FLOAT_EQ(camera->GetPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(camera->GetTarget().z, 6.0f);
    EXPECT_EQ(figure->getModel()->getCameraMask(), 128);
    float fov = 0, aspect = 0, nearPlane = 0, farPlane = 0;
    camera->GetPerspective(&fov, &aspect, &nearPlane, &farPlane);
    EXPECT_NEAR(fov, 45.0f * 3.14159265f / 180.0f, 1e-5f);
    EXPECT_FLOAT_EQ(nearPlane, 0.1f);
    EXPECT_FLOAT_EQ(farPlane, 5000.0f);
    EXPECT_FLOAT_EQ(figure->getCamera()->DepthLevel(), 20.0f);
    EXPECT_FLOAT_EQ(figure->getCamera()->DepthRange(), 0.1f);
    banner->removeFromParent();
    banner = nullptr;
  }
  // The table has numbers for heroes 0 and 1. Hero 2 throws out of create itself, so no banner is
  // left to remove.
  EXPECT_THROW(WinLoseSuccessFailed::create(Result::Win, 2, 0), std::out_of_range);
}

TEST_F(ResultBannerTest, TheClipRunsOnlyAfterPlayAndEndsWithItsLength) {
  ScreenPicture picture;
  writeTable(s_sampleTable.c_str());
  WinLoseSuccessFailed& b = open(Result::Win, 1);
  frame();
  // False also means "not started", so a caller cannot take it as a sign that the clip is running.
  EXPECT_FALSE(b.isAnimationEnd()) << "before play";
  EXPECT_FLOAT_EQ(b.getAnimationTime(), 0.0f);
  b.play();
  int frames = 0;
  // The limit of 200 frames ends the loop when the clip never finishes, and the check after it
  // then fails instead of the test hanging.
  while (!b.isAnimationEnd() && frames < 200) {
    frame();
    ++frames;
  }
  EXPECT_TRUE(b.isAnimationEnd());
  EXPECT_NEAR(frames, 45, 1) << "1.5 s at 30 frames a second";
  // The tolerance of 0.05 s is one and a half frames of 1/30 s, so the clock may stop a frame off
  // the clip's length.
  EXPECT_NEAR(b.getAnimationTime(), 1.5f, 0.05f);
  picture.write("result-banner-win");
}

// Each type starts the clip that its own figure parent holds.
TEST_F(ResultBannerTest, EachTypePlaysItsOwnClip) {
  writeTable(s_sampleTable.c_str());
  for (Result::eDispType type :
       {Result::Win, Result::Lose, Result::MissionSuccess, Result::MissionFailure, Result::Draw}) {
    SCOPED_TRACE(WinLoseSuccessFailed::clipOf(type));
    WinLoseSuccessFailed& b = open(type, 0);
    b.play();
    frame();
    EXPECT_GT(b.getAnimationTime(), 0.0f) << "a clip runs";
    // One frame has already run since play, so the count starts at 1 and still comes to 1.5 * 30 =
    // 45.
    int frames = 1;
    while (!b.isAnimationEnd() && frames < 200) {
      frame();
      ++frames;
    }
    EXPECT_NEAR(frames, 45, 1);
    banner->removeFromParent();
    banner = nullptr;
  }
}

TEST_F(ResultBannerTest, ABannerWithoutItsFigureParentOrTableStillStands) {
  // This text does not parse as a table, so the banner gets no camera, frame or position from it
  // and must still be built.
  writeTable("not a table {");
  WinLoseSuccessFailed& b = open(Result::Lose, 0);
  Result::OnResultPlayer* figure = b.getFigure();
  ASSERT_NE(figure, nullptr) << "a missing table leaves the figure at the origin";
  EXPECT_FLOAT_EQ(figure->getModel()->getPosition3D().x, 0.0f);
  // This node holds both the figure and the clip of the lose type. With it gone, play finds
  // nothing to start: the time stays 0 and no end is ever reported, so waiting for the end would
  // not return. The figure pointer is not used after this.
  Tovix2dEx::child(b.nodeTree(), "node_img_lose", "node_img_anime02").removeFromParent();
  b.play();
  frame();
  EXPECT_FALSE(b.isAnimationEnd());
  EXPECT_FLOAT_EQ(b.getAnimationTime(), 0.0f);
}

}  // namespace
