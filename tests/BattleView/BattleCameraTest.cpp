/*
 * Checks the path from camera files on disk to a moving eye: an id names a camera set,
 * BattleCameraResManager reads the set's numbered JSON files into slots, and
 * BattleAnimCameraManager builds cameras from those slots and steps them. The fixture writes small
 * tables and camera files for each test, while the sample tests build a data folder and point the
 * data root at it. The root, the resource names and the file look-ups outlive a single manager, so
 * names are reloaded once the root or the table has changed, and look-ups are purged when a file
 * is added. The lens tests at the end of the first half need no files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Battle/Btl.h"
#include "BattleView/BattleAnimCamera.h"
#include "BattleView/BattleCamera.h"
#include "BattleView/BattleCameraResID.h"
#include "BattleView/BattleCameraResManager.h"
#include "BattleView/BattleMap.h"
#include "Mobile/Animation/Camera.h"
#include "GameData/AccessFixture.h"
#include "SampleData.h"
#include "romgen/BtlPosGTblWriter.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// A camera move of 90 frames: the eye runs from x 0 to 9, the target's y from 1 to 4.
std::string cameraFile(const std::string& name) {
  // Both curves are linear, so a frame is worth 0.1 in x: frame 30 puts the eye at x 3 and the
  // target at y 2. The name is pasted in unescaped and must hold no quotes or backslashes.
  return R"({"Name": ")" + name + R"(", "Translate": [{"X": 0, "Y": 6, "Z": 18}],
  "AimTargetPosition": [{"X": 0, "Y": 1, "Z": 0}],
  "CameraAnimations": [{"ViewUpdater.TargetPosition": [{"CamName": "c", "FloatCurve": "Y", "StartFrame": 0,
      "EndFrame": 90, "Frames": [{"Frame": 0, "Value": 1, "Type": "Linear"}, {"Frame": 90, "Value": 4, "Type": "Linear"}]}],
    "Transform": [{"CamName": "c", "FloatCurve": "X", "StartFrame": 0, "EndFrame": 90,
      "Frames": [{"Frame": 0, "Value": 0, "Type": "Linear"}, {"Frame": 90, "Value": 9, "Type": "Linear"}]}]}]})";
}

// The data root of the tables plus camera files under Battle/Camera.
class BattleCameraTest : public AccessTest {
protected:
  // The order matters: the base prepares the data root, the arrangement table must be written
  // before the names are reloaded from it, and m_root must be set before camera() builds a path
  // from it.
  void SetUp() override {
    AccessTest::SetUp();
    romgen::BtlPosGTblWriter arrangements;
    // Arrangements take the ids after the three fixed ones, so four of them make 0 to 6 the valid
    // ids, with bc_g01 at 3.
    for (const char* name : {"bc_g01", "bc_g02", "bc_g03", "bc_g04"}) arrangements.add({name});
    m_files.write("BtlPosGTbl.bin", arrangements.bytes());
    BattleCameraResID::ReloadNames();
    m_root = tovix2d::FileUtils::getInstance()->getRootFolder();
    camera("bc_a", 0, cameraFile("first"));
    // File 1 is left out on purpose for the tests: it is the gap between two files that must stay
    // an empty slot.
    camera("bc_a", 2, cameraFile("third"));
    // This file parses but has no CameraAnimations, which is a different case from a file that is
    // missing.
    camera("bc_b", 0, R"({"Name": "no moves"})");
    m_res.Init(4);
  }
  // The names are held statically, so they are reloaded here lest the next test see this fixture's
  // arrangements.
  void TearDown() override {
    BattleCameraResID::ReloadNames();
    AccessTest::TearDown();
  }

  // Writes one numbered file of a set, such as bc_a_02.json for index 2, and then purges the
  // look-ups. Without the purge a file that was asked for earlier and not found would stay
  // missing.
  void camera(const std::string& name, int index, const std::string& text) const {
    char file[64];
    std::snprintf(file, sizeof file, "%s_%02d.json", name.c_str(), index);
    const std::filesystem::path dir = std::filesystem::path(m_root) / "Battle" / "Camera" / name;
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything can look the file up.
    std::ofstream(dir / file) << text;
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }

  std::string m_root;
  BattleCameraResManager m_res;
};

TEST_F(BattleCameraTest, ResourceIdsFollowTheArrangements) {
  EXPECT_EQ(BattleCameraResID::ResName(0), "bc_a");
  EXPECT_EQ(BattleCameraResID::ResName(2), "bc_common");
  EXPECT_EQ(BattleCameraResID::ResName(3), "bc_g01");
  EXPECT_TRUE(BattleCameraResID::IsValid(6));
  EXPECT_FALSE(BattleCameraResID::IsValid(7));
  EXPECT_FALSE(BattleCameraResID::IsValid(-1));
  EXPECT_EQ(BattleCameraResID::ResName(7), "");
  // A large set's id is 3 plus its number, here 3 + 5 = 8. The sum is returned although IsValid
  // ends at 6 for this table, so the range has to be checked separately.
  EXPECT_EQ(BattleCameraResID::LargeResId(5), 8);
}

// Size classes 0 and 3 lead to the fixed sets 0 and 1. Classes 6 and 9 lead to an arrangement, 3
// plus the kind's camera number: 5 gives id 8 and 1 gives id 4.
TEST_F(BattleCameraTest, KindsPickTheirCameraSetBySize) {
  struct Case {
    unsigned sizeClass;
    unsigned largeNo;  // the kind's camera number of its size band
    int id;
  };
  const Case cases[] = {{0, 0, 0}, {3, 0, 1}, {6, 5, 8}, {9, 1, 4}};
  std::map<int, romgen::EnmyKindRow> rows;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    romgen::EnmyKindRow r = kind(1, cases[i].sizeClass);
    // All size bands get the same number, so the result does not depend on which band the look-up
    // reads.
    r.camera.fill(cases[i].largeNo);
    // Kinds are numbered from 1 here, so case i is stored, and later asked for, as kind i + 1.
    rows[static_cast<int>(i) + 1] = r;
  }
  loadKinds(rows);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(BattleCameraResID::KindToResId(static_cast<int>(i) + 1, nullptr, nullptr), cases[i].id) << i;
  }
}

TEST_F(BattleCameraTest, ReadLoadsTheFilesThatExistAndOnlyThoseStillEmpty) {
  EXPECT_FALSE(m_res.Read(7)) << "3 fixed ids and 4 arrangements";
  EXPECT_FALSE(m_res.Read(-1));
  ASSERT_TRUE(m_res.Read(0));
  // The pointer is used again after the second Read, which fills the empty slots of the same set
  // in place.
  const BattleCameraResManager::Slots* slots = m_res.Get(0);
  ASSERT_NE(slots, nullptr);
  ASSERT_NE((*slots)[0], nullptr);
  EXPECT_EQ((*slots)[0]->cameraName, "first");
  EXPECT_EQ((*slots)[1], nullptr) << "no file";
  // Kept as an address: comparing the name alone could not tell a kept record from one read again
  // out of the same file.
  const auto* first = (*slots)[0].get();
  camera("bc_a", 1, cameraFile("second"));
  ASSERT_TRUE(m_res.Read(0));
  EXPECT_EQ((*slots)[0].get(), first) << "a loaded slot is not read again";
  ASSERT_NE((*slots)[1], nullptr);
  // Release empties the slots but the id stays held, so Get(0) still returns a set and only its
  // entries are null.
  EXPECT_TRUE(m_res.Release(0));
  EXPECT_EQ((*m_res.Get(0))[0], nullptr);
  EXPECT_FALSE(m_res.Release(9));
}

// The battles of a run share what the first read: a second battle's resources hold the very
// same records, and a file changed behind the engine is read again only once the file
// look-ups are forgotten.
TEST_F(BattleCameraTest, FilesAreReadOncePerRunAndAgainOnlyAfterLookUpsAreForgotten) {
  ASSERT_TRUE(m_res.Read(0));
  BattleCameraResManager next;
  next.Init(4);
  ASSERT_TRUE(next.Read(0));
  ASSERT_NE((*next.Get(0))[0], nullptr);
  EXPECT_EQ((*next.Get(0))[0].get(), (*m_res.Get(0))[0].get()) << "the second battle reads nothing";
  EXPECT_EQ((*next.Get(0))[1], nullptr);

  const char* file = "Battle/Camera/bc_a/bc_a_01.json";
  // Written directly and not through camera(), which would purge the look-ups and so hide that the
  // missing file is remembered.
  std::ofstream(std::filesystem::path(m_root) / file) << cameraFile("second");
  // A new manager starts with empty slots, so a null entry here comes from the remembered look-up
  // and not from a slot kept by an earlier manager.
  BattleCameraResManager unaware;
  unaware.Init(4);
  ASSERT_TRUE(unaware.Read(0));
  EXPECT_EQ((*unaware.Get(0))[1], nullptr) << "a missing file is remembered missing";

  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  BattleCameraResManager fresh;
  fresh.Init(4);
  ASSERT_TRUE(fresh.Read(0));
  ASSERT_NE((*fresh.Get(0))[1], nullptr);
  EXPECT_EQ((*fresh.Get(0))[1]->cameraName, "second");
  // m_res still holds the old record, so its address cannot have been reused and a different
  // address means a second read.
  EXPECT_NE((*fresh.Get(0))[0].get(), (*m_res.Get(0))[0].get()) << "read again";
}

// A camera is never built from a slot whose file was missing, nor for an id not held.
TEST_F(BattleCameraTest, CamerasAreBuiltOnlyFromLoadedFiles) {
  // The arguments of create are the camera's slot, the resource id and the file number in that
  // set. A build that fails also clears the slot, so a caller must not keep the pointer it got
  // from that slot before.
  BattleAnimCameraManager cameras(&m_res);
  ASSERT_NE(cameras.create(4, 0, 0), nullptr);
  EXPECT_EQ(cameras.create(4, 0, 1), nullptr) << "file 1 is missing";
  EXPECT_EQ(cameras.Get(4), nullptr) << "the old camera went";
  EXPECT_EQ(cameras.create(5, 9, 0), nullptr) << "id not held";
  // Id 0 and file 0 are good, so the refusal comes from the slot: 84 is the last one.
  EXPECT_EQ(cameras.create(85, 0, 0), nullptr);
  BattleAnimCamera* c = cameras.create(6, 0, -3);
  ASSERT_NE(c, nullptr) << "a negative index is file 0";
  EXPECT_EQ(c->GetName(), "first");
  BattleAnimCamera* empty = cameras.create(7, 1, 0);
  ASSERT_NE(empty, nullptr) << "a file without moves is kept empty";
  // The file does have a name, "no moves", but a camera without a move does not take it over.
  EXPECT_EQ(empty->GetName(), "");
  cameras.Exit();
  EXPECT_EQ(cameras.Get(6), nullptr);
}

TEST_F(BattleCameraTest, ActivationShowsTheFirstFrameOnce) {
  BattleAnimCameraManager cameras(&m_res);
  BattleAnimCamera* c = cameras.create(0, 0, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->GetEye().z, 18.0f);
  EXPECT_FLOAT_EQ(c->GetTarget().y, 1.0f);
  cameras.Update(1.0f);
  EXPECT_FLOAT_EQ(c->GetEye().x, 0.0f) << "inactive cameras do not move";
  c->SetActive(true);
  // Thirty steps of 1/30 second advance about 30 frames, and 30 times 0.1 is 3. The tolerance of
  // 0.2 leaves room for two frames, such as the extra one shown on activation.
  for (int i = 0; i < 30; ++i) cameras.Update(1.0f / 30.0f);
  const float moved = c->GetEye().x;
  EXPECT_NEAR(moved, 3.0f, 0.2f);
  c->SetActive(true);
  EXPECT_FLOAT_EQ(c->GetEye().x, moved) << "a second activation resets nothing";
  // Deactivating rewinds, unlike a repeated activation, which leaves the eye where it was.
  c->SetActive(false);
  // Back at the start: the animation steps by 0, which the animation runs as its first frame.
  EXPECT_NEAR(c->GetEye().x, 0.1f, 1e-4f);
  cameras.Update(1.0f);
  EXPECT_NEAR(c->GetEye().x, 0.1f, 1e-4f) << "no longer updated";
  EXPECT_FALSE(c->CheckAnimEnd());
}

// The manager moves the active camera of every held slot, the first and the last slot among
// them, and none once its slot was emptied, replaced by a failed build or cleared by the exit.
TEST_F(BattleCameraTest, UpdateMovesTheCamerasOfHeldSlotsOnly) {
  BattleAnimCameraManager cameras(&m_res);
  // The slots cover both ends, 0 and 84, and the neighbours 63 and 64 on either side of a multiple
  // of 64.
  const int slots[] = {0, 40, 63, 64, 84};
  for (int slot : slots) {
    BattleAnimCamera* c = cameras.create(slot, 0, 0);
    ASSERT_NE(c, nullptr);
    c->SetActive(true);
  }
  cameras.Update(1.0f);
  // A first frame alone gives x 0.1, so more than 0.15 shows that the update itself moved the
  // camera.
  for (int slot : slots) EXPECT_GT(cameras.Get(slot)->GetEye().x, 0.15f) << "slot " << slot;
  // Held elsewhere, so a freed camera would still be read.
  std::vector<float> before;
  for (int slot : slots) before.push_back(cameras.Get(slot)->GetEye().x);
  cameras.Delete(40);
  EXPECT_EQ(cameras.create(63, 0, 1), nullptr) << "file 1 is missing";
  cameras.Update(1.0f);
  EXPECT_EQ(cameras.Get(40), nullptr);
  EXPECT_EQ(cameras.Get(63), nullptr);
  // These are the indices of slots 0, 64 and 84, the ones still filled after slot 40 was deleted
  // and the build in slot 63 failed.
  for (std::size_t i : {0u, 3u, 4u}) {
    EXPECT_GT(cameras.Get(slots[i])->GetEye().x, before[i] + 0.05f) << "slot " << slots[i];
  }
  BattleAnimCamera* again = cameras.create(40, 0, 0);
  ASSERT_NE(again, nullptr);
  again->SetActive(true);
  // Taken after the activation, so the first frame it shows is not counted as movement by the
  // update.
  const float start = again->GetEye().x;
  cameras.Update(1.0f);
  EXPECT_GT(again->GetEye().x, start + 0.05f) << "a slot filled again moves again";
  cameras.Exit();
  // Exit has freed the cameras, so this update must find no slot left to step.
  cameras.Update(1.0f);
  for (int slot : slots) EXPECT_EQ(cameras.Get(slot), nullptr);
}

TEST_F(BattleCameraTest, TheBattleSpeedMultipliesTheCamerasStep) {
  BattleAnimCameraManager cameras(&m_res);
  BattleAnimCamera* c = cameras.create(0, 0, 0);
  ASSERT_NE(c, nullptr);
  c->SetActive(true);
  Btl_SetQuickLevel(0, false);
  float at = c->GetEye().x;
  cameras.Update(1.0f / 30.0f);
  const float plain = c->GetEye().x - at;
  // A camera standing still would also satisfy the later comparison, since three times 0 is 0.
  ASSERT_GT(plain, 0.0f);
  // Fastest speed: three frames of the camera per frame of the view.
  Btl_SetQuickLevel(2, false);
  at = c->GetEye().x;
  cameras.Update(1.0f / 30.0f);
  // The curve is linear, so steps from different positions can be compared: about 0.1 at the plain
  // speed and 0.3 at the fastest.
  EXPECT_NEAR(c->GetEye().x - at, 3.0f * plain, 1e-4f);
  // The level is global and would otherwise speed up the cameras of the tests that follow.
  Btl_SetQuickLevel(0, false);
}

}  // namespace

namespace {

TEST(BattleCameraLens, TheViewAngleNarrowsWithTheViewsAspect) {
  for (const float aspect : {1.0f, 1.25f, 2.0f}) {
    const BattleCamera camera(aspect);
    EXPECT_FLOAT_EQ(camera.GetFov(), 50.0f / aspect * 3.14159265f / 180.0f) << aspect;
    EXPECT_FLOAT_EQ(camera.GetNear(), 1.0f);
    EXPECT_FLOAT_EQ(camera.GetFar(), 6000.0f);
  }
}

TEST(BattleCameraLens, InitSetsThePerspectiveAndTheStereoDepth) {
  BattleCamera camera(1.25f);
  ASSERT_EQ(camera.Init(), 1);
  float fov = 0.0f, aspect = 0.0f, nearPlane = 0.0f, farPlane = 0.0f;
  camera.GetCurrentCamera()->GetPerspective(&fov, &aspect, &nearPlane, &farPlane);
  EXPECT_FLOAT_EQ(fov, camera.GetFov());
  EXPECT_FLOAT_EQ(aspect, 1.25f);
  EXPECT_FLOAT_EQ(nearPlane, 1.0f);
  EXPECT_FLOAT_EQ(farPlane, 6000.0f);
  EXPECT_FLOAT_EQ(camera.GetStereo()->DepthLevel(), 100.0f);
  EXPECT_FLOAT_EQ(camera.GetStereo()->DepthRange(), 0.4f);
  // The current camera exists from Init to Exit, so a pointer taken from GetCurrentCamera must not
  // be used past this call.
  camera.Exit();
  EXPECT_EQ(camera.GetCurrentCamera(), nullptr);
}

TEST(BattleCameraSampleData, FixedSetsAndTheFirstArrangementHaveCameras) {
  std::filesystem::path sample;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-battlecamera-", {"files", "battleview"}, &sample));
  // There is no fixture here to restore the global root, so the test sets it back to "." itself
  // and reloads the names on both occasions.
  tovix2d::FileUtils::getInstance()->setRootFolder(sample.string());
  BattleCameraResID::ReloadNames();
  BattleCameraResManager res;
  res.Init(2);
  std::vector<std::string> names;
  for (int id = 0; id < 4; ++id) {
    ASSERT_TRUE(res.Read(id)) << id;
    const auto& slot = (*res.Get(id))[0];
    // An empty slot becomes "-" so that the list keeps one entry per id and the comparison shows
    // which set lacked its camera.
    names.push_back(slot != nullptr ? slot->cameraName : "-");
    EXPECT_NE(slot == nullptr ? 0u : slot->animSettings.size(), 0u) << id;
  }
  BattleCameraResID::ReloadNames();
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::error_code ignored;
  std::filesystem::remove_all(sample, ignored);
  EXPECT_EQ(names, (std::vector<std::string>{"bc_a", "bc_b", "bc_common", "bc_g01"}));
}

}  // namespace

namespace {

// The camera files the battle's slots and its appearance load, by set, read back through the
// camera resources: each holds a move and is named after its file.
TEST(BattleCameraSampleData, EveryAnimationTheSlotsLoadHasAFile) {
  std::filesystem::path sample;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-battlecamera-slots-", {"files", "battleview"}, &sample));
  tovix2d::FileUtils::getInstance()->setRootFolder(sample.string());
  BattleCameraResID::ReloadNames();
  BattleCameraResManager res;
  // Two arrangements after the three fixed ids allow ids 0 to 4, just what the cases below use.
  res.Init(2);
  struct Case {
    int id;
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {0, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 13, 16}},
      {1, {1, 2, 3, 4, 5, 6, 8, 9, 12, 13, 18}},
      {2, {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}},
      {3, {1, 2, 3, 4, 5, 6, 8, 9, 12, 13, 14, 15, 17}},
      {4, {0, 1, 2, 3, 6, 8, 9, 13, 14, 15, 17}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(res.Read(c.id)) << c.id;
    for (int n : c.numbers) {
      const auto& file = (*res.Get(c.id))[static_cast<std::size_t>(n)];
      ASSERT_NE(file, nullptr) << BattleCameraResID::ResName(c.id) << " " << n;
      EXPECT_FALSE(file->animSettings.empty()) << BattleCameraResID::ResName(c.id) << " " << n;
      // File 0 is checked for a move but not for its name. The others must carry their file's
      // name, for example bc_a_01 for number 1 of id 0.
      if (n != 0) {
        char name[32];
        std::snprintf(name, sizeof name, "%s_%02d", BattleCameraResID::ResName(c.id).c_str(), n);
        EXPECT_EQ(file->cameraName, name);
      }
    }
  }
  BattleCameraResID::ReloadNames();
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::error_code ignored;
  std::filesystem::remove_all(sample, ignored);
}

}  // namespace

namespace {

// While the commands are given an online duel's views take turns at each side (slot 9 with
// bc_common 25 or 26 at side 0, slot 10 with 30 or 31 at side 1): all along its path each view
// sees every small monster's place of its side near the middle of the picture.
TEST(BattleCameraSampleData, TheOnlineWaitViewsSeeTheirSideAllAlong) {
  std::filesystem::path sample;
  ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-battlecamera-online-", {"files", "battleview"}, &sample));
  tovix2d::FileUtils::getInstance()->setRootFolder(sample.string());
  BattleCameraResID::ReloadNames();
  std::ifstream in(sample / "Param" / "BtlPosTbl.bin", std::ios::binary);
  const std::vector<unsigned char> table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  BattleMap::StandPoint points[BattleMap::kStandPointNum];
  BattleMap::ParseStandPoints(table.data(), table.size(), points);
  ASSERT_NE(points[0].z, 0) << "no stand points in the sample";
  BattleCameraResManager res;
  res.Init(2);
  ASSERT_TRUE(res.Read(2));
  // The camera manager works on a pointer to res, which is declared first and therefore destroyed
  // last.
  BattleAnimCameraManager cameras(&res);
  struct Case {
    int number;
    int side;
  };
  const Case cases[] = {{25, 0}, {26, 0}, {30, 1}, {31, 1}};
  // Within this angle of the line of sight a place is well inside the picture.
  const float kMaxDegrees = 20.0f;
  for (const Case& c : cases) {
    // All four cases go through slot 9, each create replacing the camera of the case before.
    BattleAnimCamera* camera = cameras.create(9, 2, c.number);
    ASSERT_NE(camera, nullptr) << c.number;
    camera->SetActive(true);
    float worst = 0.0f;
    // Eleven samples, one at every 30th frame from 0 to 300, with 30 single-frame updates after
    // each. The widest angle over all samples and places decides.
    for (int frame = 0; frame <= 300; frame += 30) {
      const Vop::Mobile::Vector3 eye = camera->GetEye();
      const Vop::Mobile::Vector3 sight = camera->GetTarget() - eye;
      // The four places of a party and the pair's two, each the side's own way round.
      for (int n = 0; n < 6; ++n) {
        // The table holds the places as side 0 has them; side 1 stands opposite, with z negated
        // and x unchanged.
        const float z = c.side == 1 ? -points[n].z : points[n].z;
        const Vop::Mobile::Vector3 to = Vop::Mobile::Vector3(points[n].x, 0.0f, z) - eye;
        const float cosine = (to.x * sight.x + to.y * sight.y + to.z * sight.z) / (to.length() * sight.length());
        // Rounding can lift the cosine just above 1, where acos gives NaN, and std::max would then
        // drop the value unnoticed.
        worst = std::max(worst, std::acos(std::min(1.0f, cosine)) * 180.0f / 3.14159265f);
      }
      for (int step = 0; step < 30; ++step) cameras.Update(1.0f / 30.0f);
    }
    EXPECT_LT(worst, kMaxDegrees) << "bc_common_" << c.number << " of side " << c.side;
  }
  cameras.Exit();
  BattleCameraResID::ReloadNames();
  tovix2d::FileUtils::getInstance()->setRootFolder(".");
  std::error_code ignored;
  std::filesystem::remove_all(sample, ignored);
}

}  // namespace
