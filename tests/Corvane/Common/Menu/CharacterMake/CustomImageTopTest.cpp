// The maker's 3D stage over the sample files: candidates, modes, placement and its camera table.
#include "Corvane/Common/Menu/CharacterMake/CustomImageTop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "App/StaticInstance.h"
#include "Corvane/Common/Menu/CharacterMake/CustomModel.h"
#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"
#include "Corvane/System/RunningScreenFixture.h"
#include "GameData/CustomMonsterData.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynRnd.h"
#include "Math/Random.h"
#include "Mobile/Animation/Camera.h"
#include "Resource/Manager.h"
#include "SampleData.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using Corvane::Common::Menu::CharacterMake::CustomImageTop;
using Corvane::Common::Menu::CharacterMake::CustomModel;

// Seeds both random sources together, so a sequence of draws can be repeated exactly whichever of
// the two is used.
void seed(unsigned s) {
  SynRnd_SetRandSeed(s);
  Vop::Random::Corvane::engine().seed(s);
}

// Counts the different values among the four part colours, from 1 to 4. The tests read the shuffle
// type from it: 1 means one colour throughout, 4 means all parts shuffled, and 2 or 3 means a few.
int distinctColours(const CUSTOMMONSTER_PARAM& r) {
  return static_cast<int>(std::set<int>(r.parts_color, r.parts_color + 4).size());
}

// Builds a fresh stage for each test over sample files made once for the suite. Order matters in
// SetUp: file root, resource manager and colour data come before onCreate, which needs the area
// node in place as its parent argument.
class CustomImageTopTest : public RunningScreenTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-maker-stage-", {"files", "models", "small_tables"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    RunningScreenTest::SetUp();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
    ASSERT_TRUE(CustomMonsterData::LoadColorData());
    area = tovix2d::Node::create();
    area->setContentSize(tovix2d::Size(750, 1334));
    scene->addChild(area.get());
    stage = CustomImageTop::create();
    ASSERT_TRUE(stage->onCreate(*area, 1.0f));
  }
  void TearDown() override {
    // The stage goes first, while the area and the resource manager it was created with still
    // exist.
    stage.reset();
    area->removeFromParent();
    area = nullptr;
    StaticInstance::mResourceMgr.reset();
    // The animation cache is static and would otherwise carry entries from one test to the next.
    tovix2d::Animation3D::clearCache();
    RunningScreenTest::TearDown();
  }
  // Returns the model's live record, not a copy. A test that compares before and after has to copy
  // it first.
  const CUSTOMMONSTER_PARAM& record(int i) const { return *stage->getImageModel(i)->getCustomData(); }

  static inline std::filesystem::path s_root;
  tovix2d::RefPtr<tovix2d::Node> area;
  std::shared_ptr<CustomImageTop> stage;
};

// Reads the table from text alone, so it needs no stage and runs without the fixture.
TEST(CustomCameraTableTest, RowsTheTableLacksReadAsZerosAndNothingBeyond) {
  const std::string text =
      "SingleDisp <- [1, 2,  3, 4,  5, 6,  7, 8,  9, 10,  11, 12]\n"
      "TripleDisp <- [0, 1, 2, 3, 4, 5, 6, 7, 8, 9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19]\n"
      "ZoomDisp <- [0.5]\n";
  const CustomImageTop::CameraTable t = CustomImageTop::readCameraTable(text.data(), text.size(), "camera.nut");
  // Values fill the rows in order: two per row for single and zoom, ten for triple. The twelfth
  // single value therefore lands in [5][1], and the twentieth triple value in [1][9].
  EXPECT_FLOAT_EQ(t.single[5][1], 12.0f);
  EXPECT_FLOAT_EQ(t.triple[1][9], 19.0f);
  for (int row = 2; row < CustomImageTop::kRows; ++row) {
    for (float v : t.triple[static_cast<std::size_t>(row)]) EXPECT_EQ(v, 0.0f) << row;
  }
  EXPECT_FLOAT_EQ(t.zoom[0][0], 0.5f);
  EXPECT_EQ(t.zoom[0][1], 0.0f);
  EXPECT_EQ(t.zoom[5][1], 0.0f);
  // Text that cannot be parsed gives a table of zeros instead of an error.
  const CustomImageTop::CameraTable broken = CustomImageTop::readCameraTable("{{{", 3, "camera.nut");
  EXPECT_EQ(broken.single[0][0], 0.0f);
  EXPECT_EQ(broken.triple[5][9], 0.0f);
}

TEST_F(CustomImageTopTest, TheSampleTableHoldsSixRowsAndPlacesTheTriple) {
  const CustomImageTop::CameraTable& t = stage->getCameraTable();
  // The last row of each table is checked, because a row missing from the file would read as
  // zeros.
  EXPECT_NE(t.single[5][1], 0.0f);
  EXPECT_NE(t.triple[5][5], 0.0f);
  EXPECT_NE(t.zoom[5][1], 0.0f);
  // Body type 2 is display row 5.
  const auto side = stage->getCameraTripleToPattern(2, CustomImageTop::eImageModel_1);
  // r[4] is a shared height, added to r[2] for the side models and to r[3] for the middle one. In
  // the second vector the two sides share x from r[8] but have their own y, r[6] and r[7], and the
  // middle takes x from r[9].
  const auto& r = t.triple[5];
  EXPECT_FLOAT_EQ(side.first.x, r[1]);
  EXPECT_FLOAT_EQ(side.first.y, r[4] + r[2]);
  EXPECT_FLOAT_EQ(side.second.y, r[7]);
  const auto middle = stage->getCameraTripleToPattern(2, CustomImageTop::eImageModel_2);
  EXPECT_FLOAT_EQ(middle.first.x, 0.0f);
  EXPECT_FLOAT_EQ(middle.first.y, r[4] + r[3]);
  EXPECT_FLOAT_EQ(middle.second.x, r[9]);
  const auto left = stage->getCameraTripleToPattern(2, CustomImageTop::eImageModel_0);
  EXPECT_FLOAT_EQ(left.second.x, r[8]);
  EXPECT_FLOAT_EQ(left.second.y, r[6]);
  EXPECT_FLOAT_EQ(side.second.x, r[8]);

  // The single display and the zoom put the model on their own rows, at x 0 and x 1000.
  seed(9);
  stage->setInitMode(CustomImageTop::eMode_Triple);
  stage->setSelectCursor(1);
  // The row depends on the body type drawn for the selected candidate, so it is looked up after
  // the mode and the cursor are set.
  const std::size_t row = static_cast<std::size_t>(CustomUtil::GetSelectType(stage->getCustomData()->kind));
  stage->changeExpransionCamera(CustomImageTop::eImageModel_1, *area);
  const CustomModel& zoom = *stage->getZoomModel(1);
  EXPECT_FLOAT_EQ(zoom.getTrans().x, 1000.0f);
  EXPECT_FLOAT_EQ(zoom.getTrans().y, t.zoom[row][0]);
  EXPECT_FLOAT_EQ(zoom.getTrans().z, t.zoom[row][1]);
  stage->setChangeMode(CustomImageTop::eMode_Single, false);
  const CustomModel& single = *stage->getImageModel(1);
  EXPECT_FLOAT_EQ(single.getTrans().x, 0.0f);
  EXPECT_FLOAT_EQ(single.getTrans().y, t.single[row][0]);
  EXPECT_FLOAT_EQ(single.getTrans().z, t.single[row][1]);

  float fov = 0, aspect = 0, nearPlane = 0, farPlane = 0;
  stage->getCamera()->GetCamera()->GetPerspective(&fov, &aspect, &nearPlane, &farPlane);
  // The camera reports its field of view in radians: 25 degrees is about 0.436.
  EXPECT_NEAR(fov, 25.0f * 3.14159265f / 180.0f, 1e-5f);
  EXPECT_FLOAT_EQ(nearPlane, 1.0f);
  EXPECT_FLOAT_EQ(farPlane, 10000.0f);
  stage->getZoomCamera()->GetCamera()->GetPerspective(&fov, &aspect, &nearPlane, &farPlane);
  // The zoom has its own aspect, 510 / 400 = 1.275; the call overwrites the four values read from
  // the main camera.
  EXPECT_FLOAT_EQ(aspect, 510.0f / 400.0f);
}

TEST_F(CustomImageTopTest, BaseImagesDifferInTheFirstTwoModelsAndCarryEachShuffleTypeOnce) {
  for (int image = 0; image < 3; ++image) {
    const auto kinds = CustomImageTop::imageKinds(image);
    for (unsigned s = 1; s <= 40; ++s) {
      SCOPED_TRACE(std::to_string(image) + "/" + std::to_string(s));
      seed(s);
      stage->setInitMode(CustomImageTop::eMode_Triple);
      // Replays the draws to predict the shuffle types. Three draws of two come first, one for
      // each model, and are thrown away; the next two draws of three give the types of models 0
      // and 1. A change in the order of draws inside baseImage breaks this prediction.
      seed(s);
      for (int m = 0; m < 3; ++m) SynRnd_GetRand(2);
      const int d = SynRnd_GetRand(3);
      int e = SynRnd_GetRand(3);
      // Two equal draws move the second type on by one, wrapping at three: with d = 2, e becomes
      // 0. The third model is left with the remaining type.
      if (e == d) e = (d + 1) % 3;
      // Seeded again so that baseImage sees the same sequence as the replay above.
      seed(s);
      stage->baseImage(image);
      // An image has two body types, so the first two models take one each and the third repeats
      // one of them.
      EXPECT_NE(record(0).kind, record(1).kind);
      const auto typeOf = [this](int m) {
        const int colours = distinctColours(record(m));
        return colours == 1 ? 0 : colours == 4 ? 2 : 1;
      };
      EXPECT_EQ(typeOf(0), d);
      EXPECT_EQ(typeOf(1), e);
      std::multiset<int> types;
      for (int m = 0; m < 3; ++m) {
        EXPECT_TRUE(record(m).kind == kinds[0] || record(m).kind == kinds[1]);
        EXPECT_EQ(record(m).character, 0);
        const int colours = distinctColours(record(m));
        types.insert(colours == 1 ? 0 : colours == 4 ? 2 : 1);
        // Body type 2 has no parts in the last two slots, whatever the shuffle drew.
        if (record(m).kind == 2) {
          EXPECT_EQ(record(m).no_parts[2], 1);
          EXPECT_EQ(record(m).no_parts[3], 1);
        }
      }
      EXPECT_EQ(types, (std::multiset<int>{0, 1, 2}));
    }
  }
}

TEST_F(CustomImageTopTest, AShuffleThatChangesNoVariantMovesEveryVariantOn) {
  bool wrapped = false;
  for (unsigned k = 1; k <= 60; ++k) {
    const unsigned s = k * 1000003u;  // small seeds all start with a low first draw
    seed(s);
    // Points into the model's own record, so the values written here are what SingleShuffle starts
    // from.
    CUSTOMMONSTER_PARAM* r = stage->getImageModel(0)->getCustomData();
    std::memset(r, 0, sizeof *r);
    r->kind = 4;
    for (unsigned char& p : r->parts_id) p = 6;
    seed(s);
    // Draws the variant in advance, from 0 to 6, then seeds again so that the shuffle draws the
    // same number.
    const int drawn = SynRnd_GetRand(7);
    seed(s);
    stage->SingleShuffle(CustomImageTop::eShuffleType_Same, 0);
    EXPECT_FALSE(r->parts_id[0] == 6 && r->parts_id[1] == 6 && r->parts_id[2] == 6 && r->parts_id[3] == 6) << s;
    // A draw of 6 equals what the slots already hold, so it moves on to 0; another draw is taken
    // as it is. One variant goes to all four slots in this shuffle type.
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(r->parts_id[slot], drawn == 6 ? 0 : drawn) << s << "/" << slot;
    if (r->parts_id[0] == 0 && r->parts_id[3] == 0) wrapped = true;
  }
  EXPECT_TRUE(wrapped) << "6 becomes 0 on some seed";
}

TEST_F(CustomImageTopTest, AShuffleClearsThePersonalityAndTheEmptySlotsAndPutsFewPartsAnywhere) {
  bool movedLastSlots = false;
  for (unsigned k = 1; k <= 40; ++k) {
    for (auto type : {CustomImageTop::eShuffleType_Same, CustomImageTop::eShuffleType_Few, CustomImageTop::eShuffleType_All}) {
      SCOPED_TRACE(std::to_string(k) + "/" + std::to_string(type));
      seed(k * 1000003u);
      CUSTOMMONSTER_PARAM* r = stage->getImageModel(1)->getCustomData();
      std::memset(r, 0, sizeof *r);
      r->kind = 4;  // no fixed part rule
      r->character = 5;
      r->sex = 1;
      // Marks every slot empty beforehand, so the check below shows that the shuffle fills them
      // again.
      for (unsigned char& e : r->no_parts) e = 1;
      stage->SingleShuffle(type, 1);
      EXPECT_EQ(r->character, 0);
      EXPECT_EQ(r->sex, 1);
      for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(r->no_parts[slot], 0) << slot;
      // The last two slots can differ only if the shuffle reached at least one of them. One such
      // seed is enough, so the result is gathered over the whole loop.
      if (type == CustomImageTop::eShuffleType_Few && r->parts_color[2] != r->parts_color[3]) movedLastSlots = true;
    }
  }
  EXPECT_TRUE(movedLastSlots) << "the few shuffled parts land on any of the four slots";
}

TEST_F(CustomImageTopTest, ShufflingKeptImagesChangesNothingAndNoneKeptIsABaseImage) {
  seed(7);
  stage->setInitMode(CustomImageTop::eMode_Triple);
  for (int i = 0; i < 3; ++i) stage->setKeepImage(i, true);
  // Copies of the records, used here to show that nothing moved and further down as the starting
  // point for a second draw.
  CUSTOMMONSTER_PARAM before[3];
  for (int i = 0; i < 3; ++i) before[i] = record(i);
  stage->shuffleParts();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(std::memcmp(&before[i], &record(i), sizeof before[i]), 0) << i;

  for (int i = 0; i < 3; ++i) stage->setKeepImage(i, false);
  seed(11);
  stage->shuffleParts();
  CUSTOMMONSTER_PARAM shuffled[3];
  for (int i = 0; i < 3; ++i) shuffled[i] = record(i);
  // From the same records and seed a base image draws the same.
  for (int i = 0; i < 3; ++i) stage->getImageModel(i)->setCustomData(&before[i]);
  seed(11);
  stage->baseImage(stage->getBaseImage());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(std::memcmp(&shuffled[i], &record(i), sizeof shuffled[i]), 0) << i;

  // None kept draws again from the image in use.
  stage->baseImage(2);
  for (unsigned k = 1; k <= 10; ++k) {
    seed(k);
    stage->shuffleParts();
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(record(i).kind == CustomImageTop::imageKinds(2)[0] || record(i).kind == CustomImageTop::imageKinds(2)[1])
          << k << "/" << i;
    }
  }

  // Two kept: the free one draws a body type of the image and any shuffle type.
  stage->setKeepImage(0, true);
  stage->setKeepImage(2, true);
  std::set<int> freeTypes;
  // A single seed shows one shuffle type, so the types are collected over 30 seeds and must
  // include all three.
  for (unsigned k = 1; k <= 30; ++k) {
    seed(k * 1000003u);
    stage->shuffleParts();
    const int colours = distinctColours(record(1));
    freeTypes.insert(colours == 1 ? 0 : colours == 4 ? 2 : 1);
    EXPECT_EQ(std::memcmp(stage->getZoomModel(1)->getCustomData(), &record(1), sizeof(CUSTOMMONSTER_PARAM)), 0)
        << "the zoom shows the same candidate, " << k;
  }
  EXPECT_EQ(freeTypes, (std::set<int>{0, 1, 2}));
  // Both marks are cleared before model 1 is kept, so that exactly two images are free in the last
  // part.
  stage->setKeepImage(0, false);
  stage->setKeepImage(2, false);

  stage->setKeepImage(1, true);
  const CUSTOMMONSTER_PARAM kept = record(1);
  for (unsigned k = 1; k <= 20; ++k) {
    seed(k * 1000003u);
    stage->shuffleParts();
    EXPECT_EQ(std::memcmp(&kept, &record(1), sizeof kept), 0) << k;
    // With two images free the body types are dealt out one each; with one free, as above, either
    // type may come.
    EXPECT_NE(record(0).kind, record(2).kind) << "the two free images take the two body types";
    EXPECT_EQ(distinctColours(record(0)), 1) << "the first free image shows one variant and one colour";
    EXPECT_NE(distinctColours(record(2)), 1) << "the second a few or all parts shuffled, " << k;
  }
}

TEST_F(CustomImageTopTest, LeavingTheSingleDisplayWithRestoreBringsTheSavedRecordsBack) {
  seed(3);
  stage->setInitMode(CustomImageTop::eMode_Triple);
  stage->setSelectCursor(2);
  // A copy by value: getCustomData points at the selected model's record, which is about to be
  // edited. The cursor has to be set before it.
  const CUSTOMMONSTER_PARAM original = *stage->getCustomData();
  stage->setChangeMode(CustomImageTop::eMode_Single, false);
  EXPECT_TRUE(stage->isModeChanged());
  EXPECT_TRUE(stage->isEnableInputNode());
  EXPECT_FALSE(stage->getImageModel(0)->isVisible());
  EXPECT_FLOAT_EQ(stage->getImageModel(0)->getTrans().y, -300.0f) << "out of sight below";
  EXPECT_TRUE(stage->getImageModel(2)->isVisible());
  // Adding 1 modulo 12 gives a colour that differs from the old one and stays in the range 0 to
  // 11.
  stage->getCustomData()->parts_color[1] = static_cast<unsigned char>((original.parts_color[1] + 1) % 12);
  EXPECT_TRUE(stage->isChangedFromOriginalData());
  // The second argument asks for the saved records back, so the edited colour is undone; the calls
  // with false keep the edits.
  stage->setChangeMode(CustomImageTop::eMode_Triple, true);
  EXPECT_EQ(std::memcmp(&original, stage->getCustomData(), sizeof original), 0);
  EXPECT_FALSE(stage->isEnableInputNode());

  // A fresh triple display starts on the first image with the cursor on the first model.
  stage->setInitMode(CustomImageTop::eMode_Triple);
  EXPECT_EQ(stage->getSelectCursor(), 0);
  EXPECT_EQ(stage->getBaseImage(), 0);
  stage->setSelectCursor(2);

  // Back in the triple display a model still waiting for its new parts stays hidden.
  stage->setChangeMode(CustomImageTop::eMode_Single, false);
  // Picks another variant modulo 7 and marks the slot as used, so the model really has a new part
  // to wait for. The assertion below makes sure of that before the mode changes.
  stage->getCustomData()->parts_id[0] = static_cast<unsigned char>((stage->getCustomData()->parts_id[0] + 1) % 7);
  stage->getCustomData()->no_parts[0] = 0;
  ASSERT_TRUE(stage->getImageModel(2)->mustChangeModel());
  stage->setChangeMode(CustomImageTop::eMode_Triple, false);
  EXPECT_FALSE(stage->getImageModel(2)->isVisible());

  // The background alone keeps the three models hidden in a row below the view.
  stage->setChangeMode(CustomImageTop::eMode_Bg, false);
  const float xs[3] = {-22.0f, 0.0f, 22.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(stage->getImageModel(i)->isVisible()) << i;
    EXPECT_FLOAT_EQ(stage->getImageModel(i)->getTrans().x, xs[i]) << i;
    EXPECT_FLOAT_EQ(stage->getImageModel(i)->getTrans().y, -200.0f) << i;
    EXPECT_FLOAT_EQ(stage->getImageModel(i)->getTrans().z, -15.0f) << i;
  }
}

TEST_F(CustomImageTopTest, ZoomModelsStayHiddenUntilOneIsNamed) {
  seed(5);
  stage->setInitMode(CustomImageTop::eMode_Triple);
  // Several frames are run because a zoom model might appear only in an update, not at once when
  // the mode is set.
  for (int f = 0; f < 3; ++f) {
    frame();
    stage->onUpdate();
  }
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(stage->getZoomModel(i)->isVisible()) << i;
  tovix2d::RefPtr<tovix2d::Node> zoomArea = tovix2d::Node::create();
  scene->addChild(zoomArea.get());
  stage->changeExpransionCamera(CustomImageTop::eImageModel_1, *zoomArea);
  EXPECT_TRUE(stage->getZoomModel(1)->isVisible());
  EXPECT_FALSE(stage->getZoomModel(0)->isVisible());
  EXPECT_FLOAT_EQ(stage->getZoomModel(1)->getTrans().x, CustomImageTop::kZoomOffset);
  // The mode change clears the zoom index at once, but the model itself is hidden by the following
  // onUpdate, so the frame and the update are both needed before the check.
  stage->setChangeMode(CustomImageTop::eMode_Triple, false);
  EXPECT_EQ(stage->getZoomIndex(), -1);
  frame();
  stage->onUpdate();
  EXPECT_FALSE(stage->getZoomModel(1)->isVisible()) << "hidden in the next frame";
  // Image indices run from 0 to 2, so 3 is the first one refused.
  EXPECT_THROW(stage->setTouchControllerForImage(3, {}), std::out_of_range);
  stage->resetTouchControllerForImage();
  // This node was added to the scene by the test itself, outside the fixture, so TearDown does not
  // remove it by name.
  zoomArea->removeFromParent();
}

}  // namespace
