/*
 * Steps the field camera frame by frame and checks where eye, target and direction end up. The
 * fixture's links read its own members, so a test moves the player or pauses the field by setting
 * a variable. Two places have to be kept apart: m_eye and m_target are the goals, while
 * GetCameraBase holds the placed camera, which Update puts on the goal at once or brings closer by
 * damped steps.
 */
#include "Tarno/Field/FieldCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Math/Angle.h"
#include "Tarno/Field/FieldObject.h"

namespace {

using Vop::Mobile::Vector3;

// A talk partner whose camera values are fixed.
class Partner : public FieldObject {
public:
  Partner() : FieldObject(OBJECT_TYPE_NPC) {}
  void init(int) override {}
  void exit() override {}
  float getCameraDir() const override { return 0.0f; }
  Vector3 getCameraTarget() const override { return Vector3(0, 0, 0); }
  Vector3 getCameraOfsEye() const override { return Vector3(0, 20, -40); }
  Vector3 getCameraOfsTarget() const override { return Vector3(0, 10, 0); }
};

class FieldCameraTest : public ::testing::Test {
protected:
  FieldCameraTest() {
    FieldCamera::Links& links = camera.GetLinks();
    links.running = [this] { return running; };
    links.player = [this] { return player; };
    links.mapCameraAngle = [this] { return mapAngle; };
    player.exists = true;
  }
  Vector3 eye() const { return camera.GetCameraBase()->GetPosition(); }
  // Frames until the camera's eye stands on its goal.
  int framesToArrive() {
    // The limit turns a camera that does not arrive into -1 instead of an endless loop. The
    // distance is compared with exactly zero, so the last damped step has to land on the goal
    // itself.
    for (int frame = 1; frame <= 200; ++frame) {
      camera.Update();
      if ((eye() - camera.m_eye).length() == 0.0f) return frame;
    }
    return -1;
  }

  FieldCamera camera;
  FieldCamera::PlayerView player;
  bool running = true;
  float mapAngle = 0.0f;
};

TEST_F(FieldCameraTest, ATimedTurnTakesTheShortWayThroughAHalfTurn) {
  camera.SetDir(Vop::Deg2Rad(170.0f));
  // From 170 to -170 the short way is 20 degrees through the half turn, so four frames take 5
  // degrees each.
  camera.SetDirFrame(Vop::Deg2Rad(-170.0f), 4);
  const float expected[] = {175.0f, 180.0f, -175.0f, -170.0f};
  for (float degrees : expected) {
    camera.Update();
    float got = Vop::Rad2Deg(camera.GetDir());
    // 180 and -180 are the same direction and rounding decides which one comes out, so the sign is
    // dropped at that step.
    if (degrees == 180.0f && got < 0.0f) got = -got;
    EXPECT_NEAR(got, degrees, 1e-3f);
  }
  EXPECT_EQ(camera.GetTurnFrames(), 0);
}

TEST_F(FieldCameraTest, TheDampedMoveSpeedsUpWithDistanceAndIsHeldAtTen) {
  struct Case {
    float distance, moved;
  };
  // Short distances such as 0.5 and 0.7 are covered in one step. At 2.0 a step covers about 0.727,
  // and at 100 it is cut to 10.
  for (const Case& c : {Case{0.5f, 0.5f}, Case{0.7f, 0.7f}, Case{2.0f, 0.72704f}, Case{100.0f, 10.0f}}) {
    Vector3 out;
    FieldCamera::LimitMove(Vector3(0, 0, 0), Vector3(c.distance, 0, 0), &out, 1.0f);
    EXPECT_NEAR(out.x, c.moved, 1e-4f) << c.distance;
  }
  struct Frames {
    float distance;
    int frames;
  };
  // At ten a frame, 100 would take 10 frames; it takes 20 because the steps shrink again close to
  // the goal.
  for (const Frames& c : {Frames{30.0f, 13}, Frames{100.0f, 20}}) {
    camera.ResetFixCamera(Vector3(0, 0, 0), Vector3(0, 0, 10));
    camera.SetFixCamera(Vector3(0, 0, 0), Vector3(0, 0, 10 + c.distance));
    EXPECT_EQ(framesToArrive(), c.frames) << c.distance;
  }
  camera.ResetFixCamera(Vector3(0, 0, 0), Vector3(0, 0, 10));
  camera.SetFixCamera(Vector3(0, 0, 0), Vector3(0, 0, 110));
  camera.MoveDirect();
  EXPECT_EQ(eye(), Vector3(0, 0, 110)) << "100 away arrives at once";
  camera.ResetFixCamera(Vector3(0, 0, 0), Vector3(0, 0, 10));
  camera.SetFixCamera(Vector3(0, 0, 0), Vector3(0, 0, 1010));
  camera.MoveDirect();
  // MoveDirect has a reach as well: of the 1000 to go it covers 480 and leaves 520.
  EXPECT_NEAR((camera.m_eye - eye()).length(), 520.0f, 1e-2f);
}

TEST_F(FieldCameraTest, TheNormalCameraStandsBehindThePlayerAndTalksPushOrShrinkTheEye) {
  player.pos = Vector3(10, 0, 10);
  player.dir = 0.0f;
  camera.InitArea();
  // The player's place (10, 0, 10) plus the normal offset (0, 20, -40); the target adds (0, 15, 0)
  // in the same way.
  EXPECT_EQ(eye(), Vector3(10, 20, -30));
  EXPECT_EQ(camera.GetCameraBase()->GetTarget(), Vector3(10, 15, 10));

  Partner partner;
  player.actionState = 9;
  player.talkPartner = &partner;
  struct Case {
    int kind;
    Vector3 eye;
  };
  // Kind 3: 2.5 times out around the target height 10; kind 1: the player's offsets times 0.6.
  const Case cases[] = {{3, {0, 35, -100}}, {0, {0, 20, -40}}, {1, {10, 12, -14}}, {4, {10, 20, -30}}};
  // Kind 3 scales the partner's eye about its target: (0, 10, -40) * 2.5 is (0, 25, -100), and
  // adding the height 10 back gives (0, 35, -100). Kind 1 adds (0, 12, -24) to the player's place.
  // Kind 0 takes the partner's offsets as they are, and kind 4 is the normal camera.
  for (const Case& c : cases) {
    player.talkKind = c.kind;
    float dir = 0.0f;
    Vector3 e, t;
    camera.CalcNormalCamera(&dir, &e, &t);
    EXPECT_NEAR((e - c.eye).length(), 0.0f, 1e-4f) << c.kind;
  }
}

TEST_F(FieldCameraTest, AreaEntryTurnsByTheMapAngleAndAreaExitResets) {
  player.dir = 1.0f;
  mapAngle = 0.5f;
  camera.SetCameraType(FieldCamera::TYPE_HIGH);
  camera.InitArea();
  EXPECT_FLOAT_EQ(camera.GetDir(), 1.5f);
  // Type, direction, shake and hit check are all moved off their resting values first, so the
  // checks below show that ExitArea puts them back.
  camera.StartEarthQuake(30, 4, 2.0f, false);
  camera.m_hitCheck = false;
  camera.ExitArea();
  EXPECT_EQ(camera.GetCameraMode(), 0);
  EXPECT_EQ(camera.GetCameraType(), 0);
  EXPECT_EQ(camera.GetDir(), 0.0f);
  EXPECT_EQ(camera.GetQuake().mFrames, 0);
  EXPECT_TRUE(camera.m_hitCheck);
  EXPECT_NE(camera.GetCameraStereo(), nullptr);
}

TEST_F(FieldCameraTest, ModeSevenFreezesFollowAndShakeButResetsStillMove) {
  camera.ResetDir(0.0f);
  const Vector3 before = eye();
  camera.SetCameraMode(FieldCamera::MODE_FREE);
  camera.StartEarthQuake(30, 4, 5.0f, false);
  player.pos = Vector3(100, 0, 0);
  // The player is 100 away and a shake is running, so either one would move the eye if this mode
  // let it through.
  for (int i = 0; i < 5; ++i) camera.Update();
  EXPECT_EQ(eye(), before);
  camera.ResetEye(1, 2, 3);
  camera.ResetTarget(4, 5, 6);
  EXPECT_EQ(eye(), Vector3(1, 2, 3));
  EXPECT_EQ(camera.GetCameraBase()->GetTarget(), Vector3(4, 5, 6));
}

TEST_F(FieldCameraTest, WhilePausedNothingFollowsButTheViewIsUpdated) {
  camera.ResetDir(0.0f);
  running = false;
  player.pos = Vector3(100, 0, 0);
  camera.ResetEye(0, 0, 50);
  camera.Update();
  EXPECT_EQ(eye(), Vector3(0, 0, 50));
  // A view matrix takes its own eye to the origin. The result would be off zero if the matrix
  // still belonged to the old eye.
  const tovix2d::Vec3 viewed = camera.GetCameraBase()->GetViewMatrix().transformPoint(tovix2d::Vec3(0, 0, 50));
  EXPECT_NEAR(viewed.length(), 0.0f, 1e-3f) << "the view follows the new eye";
}

TEST_F(FieldCameraTest, StraightMovesArriveAfterTheirFramesAndStay) {
  camera.ResetEye(0, 0, 0);
  // Zero frames place the eye at once but still switch the mode to the straight move.
  camera.SetLinearCameraEye(Vector3(10, 0, 0), 0);
  EXPECT_EQ(eye(), Vector3(10, 0, 0));
  EXPECT_EQ(camera.GetCameraMode(), FieldCamera::MODE_LINEAR);
  camera.SetLinearCameraEye(Vector3(20, 0, 0), 10);
  // Ten units in ten frames is one a frame, so nine updates reach 19. The next one arrives at 20,
  // and the four after it must not carry the eye further.
  for (int i = 0; i < 9; ++i) camera.Update();
  EXPECT_NEAR(eye().x, 19.0f, 1e-4f);
  for (int i = 0; i < 5; ++i) camera.Update();
  EXPECT_NEAR(eye().x, 20.0f, 1e-4f);
}

TEST_F(FieldCameraTest, AFixedCameraKeepsTheLastPlaceOfAnObjectThatWentAway) {
  auto object = std::make_unique<Vector3>(5, 0, 5);
  bool alive = true;
  camera.ResetFixCamera(Vector3(0, 0, 0), Vector3(0, 10, 20));
  // Returning false says that the object is gone and leaves the output untouched. The test for
  // alive has to come before the read, because object is empty by then.
  camera.SetDefTargetObject([&](Vector3* at) {
    if (!alive) return false;
    *at = *object;
    return true;
  });
  object->x = 7;
  camera.MoveDirect();
  EXPECT_EQ(camera.GetCameraBase()->GetTarget(), Vector3(7, 0, 5));
  alive = false;
  object.reset();
  camera.MoveDirect();
  EXPECT_EQ(camera.GetCameraBase()->GetTarget(), Vector3(7, 0, 5));
}

TEST_F(FieldCameraTest, TheFrustumTestLivesFromFloorInitToFloorExit) {
  EXPECT_TRUE(camera.IsVisibleSphere(Vector3(0, 0, 1e6f), 1.0f)) << "without a test everything is visible";
  EXPECT_TRUE(camera.IsVisible(nullptr));
  camera.InitFloor();
  ASSERT_NE(camera.GetCulling(), nullptr);
  camera.ResetFixCamera(Vector3(0, 0, 0), Vector3(0, 0, 50));
  // The frustum is tested after an update with the new view: the eye is at z 50 looking towards
  // the origin, so the sphere at z 100 lies behind it.
  camera.Update();
  EXPECT_TRUE(camera.IsVisibleSphere(Vector3(0, 0, 0), 1.0f));
  EXPECT_FALSE(camera.IsVisibleSphere(Vector3(0, 0, 100), 1.0f));
  camera.SetCameraFov(Vop::Deg2Rad(30.0f));
  float fov = 0.0f;
  camera.GetCameraBase()->GetPerspective(&fov, nullptr, nullptr, nullptr);
  EXPECT_NEAR(fov, Vop::Deg2Rad(30.0f), 1e-4f);
  camera.ExitFloor();
  EXPECT_EQ(camera.GetCulling(), nullptr);
  EXPECT_EQ(FieldCamera::GetOfsEye(9), FieldCamera::GetOfsEye(0)) << "a type out of range reads row 0";
}

// The six camera types' offsets, which the field objects also take as their default camera.
TEST_F(FieldCameraTest, EachCameraTypeHasItsEyeAndTargetOffsets) {
  struct Case {
    Vector3 eye, target;
  };
  const Case cases[] = {{{0, 20, -40}, {0, 15, 0}}, {{0, 5, -65}, {0, 28, 0}}, {{0, 40, -60}, {0, 20, 0}},
                        {{0, 5, -30}, {0, 10, 0}},  {{0, 20, -30}, {0, 12, 0}}, {{0, 7, -44}, {0, -3, 0}}};
  // The goals worked out in other tests rest on rows 0 and 2 of this table.
  for (int type = 0; type < 6; ++type) {
    EXPECT_EQ(*FieldCamera::GetOfsEye(type), cases[type].eye) << type;
    EXPECT_EQ(*FieldCamera::GetOfsTarget(type), cases[type].target) << type;
  }
}

// The turn back behind the player takes eight frames and leaves the camera's type normal.
TEST_F(FieldCameraTest, AResetWithThePlayersDirectionTurnsInEightFrames) {
  camera.SetCameraType(FieldCamera::eCAMERA_TYPE(3));
  camera.resetPositionWithPlayerDir(Vop::Deg2Rad(90.0f));
  EXPECT_EQ(camera.GetTurnFrames(), 8);
  int frames = 0;
  // The second condition ends the loop if the turn does not count down, so the test fails instead
  // of hanging.
  while (camera.GetTurnFrames() > 0 && frames < 20) {
    camera.Update();
    ++frames;
  }
  EXPECT_EQ(frames, 8);
  EXPECT_NEAR(camera.GetDir(), Vop::Deg2Rad(90.0f), 1e-4f);
}

// One follow step of each mode from a camera far off: the goal it takes and whether it is placed
// there at once. Type 2 (eye (0, 40, -60)), the player at height 7 facing +x, the camera facing +z.
TEST_F(FieldCameraTest, EachModeTakesItsGoalAndPlacesAtOnceOrDamped) {
  struct Case {
    int mode;
    int turnFrames;
    Vector3 goal;
    bool atOnce;
    float dir;
  };
  const float quarter = Vop::Deg2Rad(90.0f);
  // Offset (0, 40, -60) on a player at height 7 gives (0, 47, -60) along the camera's own
  // direction. Modes 3 and 4 take the player's quarter turn instead, which gives (-60, 47, 0).
  // Mode 0 is damped, but is placed at once while a timed turn runs; mode 9 stays where it was
  // put.
  const Case cases[] = {
      {0, 0, {0, 47, -60}, false, 0.0f},          {0, 3, {0, 47, -60}, true, 0.0f},
      {3, 0, {-60, 47, 0}, false, quarter},       {4, 0, {-60, 47, 0}, false, quarter},
      {5, 0, {0, 27, -60}, true, 0.0f},           {6, 0, {0, 47, -60}, true, 0.0f},
      {8, 0, {0, 67, -25}, false, 0.0f},          {9, 0, {0, 0, 500}, true, 0.0f},
  };
  for (const Case& c : cases) {
    player.pos = Vector3(0, 7, 0);
    player.dir = quarter;
    camera.SetCameraType(FieldCamera::TYPE_HIGH);
    camera.SetCameraMode(FieldCamera::eCAMERA_MODE(c.mode));
    camera.SetDir(0.0f);
    camera.SetDirFrame(0.0f, c.turnFrames);
    // Starting 500 away keeps a damped step from reaching the goal in one update, so the exact
    // comparison below can tell damped modes from those placed at once.
    camera.ResetEye(0, 0, 500);
    camera.ResetTarget(0, 0, 500);
    camera.Update();
    EXPECT_NEAR((camera.m_eye - c.goal).length(), 0.0f, 1e-3f) << "mode " << c.mode << " turn " << c.turnFrames;
    EXPECT_EQ(eye() == camera.m_eye, c.atOnce) << "mode " << c.mode << " turn " << c.turnFrames;
    EXPECT_NEAR(camera.GetDir(), c.dir, 1e-4f) << "mode " << c.mode;
  }
  // The shake lifts the camera itself, not its goals.
  camera.SetCameraMode(FieldCamera::MODE_DIRECT);
  camera.StartEarthQuake(30, 4, 5.0f, false);
  float lift = 0.0f;
  // The offset may be zero in some frames, so up to four are tried. With no lift, the two checks
  // at the end would prove nothing.
  for (int frame = 0; frame < 4 && lift == 0.0f; ++frame) {
    camera.Update();
    lift = camera.GetQuake().mOffset;
  }
  ASSERT_NE(lift, 0.0f);
  EXPECT_NEAR((eye() - (camera.m_eye + Vector3(0, lift, 0))).length(), 0.0f, 1e-4f);
  EXPECT_NEAR((camera.GetCameraBase()->GetTarget() - (camera.m_target + Vector3(0, lift, 0))).length(), 0.0f, 1e-4f);
}

// The orbit keeps the eye's height and swings the direction from the target by the angle, at the
// orbit radius times the direction's level part.
TEST_F(FieldCameraTest, AnOrbitSwingsTheEyeAboutTheTargetAtOnce) {
  camera.ResetFixCamera(Vector3(0, 0, 0), Vector3(0, 30, 10));
  camera.m_rotRadius = 20.0f;
  camera.CalcRotCamera(Vop::Deg2Rad(90.0f));
  // The direction (0, 30, 10) has length sqrt(1000), about 31.6, so its level part is about 0.316.
  // Times the radius 20, that puts the eye about 6.3 along +x after a quarter turn, still at
  // height 30.
  const Vector3 expected(20.0f * 10.0f / std::sqrt(1000.0f), 30.0f, 0.0f);
  EXPECT_NEAR((camera.m_eye - expected).length(), 0.0f, 1e-4f);
  EXPECT_EQ(eye(), camera.m_eye);
  EXPECT_EQ(camera.m_target, Vector3(0, 0, 0));
  EXPECT_NEAR(camera.GetDir(), Vop::Deg2Rad(90.0f), 1e-5f);
}

}  // namespace
