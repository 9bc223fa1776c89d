/*
 * Builds Vop cameras, drives their setters, and checks both the values they compute and those they
 * pass on to the engine camera they wrap. A camera gets its eye either from an orbit (target,
 * rotation, distance) or from an explicit position, and Update turns that state into position,
 * direction and the engine camera's transform. The later tests feed curves into a
 * CameraAnimManager, whose public eye and target are the input as well as the result. Engine
 * objects go through the shared autorelease pool, which the fixture empties after each test.
 */
#include "Mobile/Animation/Camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include "Mobile/Animation/CameraAnim.h"
#include "Mobile/Animation/CurveFixture.h"
#include "Resource/EnvSettingAnalysis.h"
#include "tovix2d/base/AutoreleasePool.h"

namespace {

using Vop::Mobile::Vector3;
using Vop::Mobile::Base::CameraBase;

// The tolerance absorbs single-precision sine and cosine. The label tells which vector failed,
// since several calls share one loop.
void expectNear(const tovix2d::Vec3& v, float x, float y, float z, const char* what) {
  EXPECT_NEAR(v.x, x, 1e-5f) << what;
  EXPECT_NEAR(v.y, y, 1e-5f) << what;
  EXPECT_NEAR(v.z, z, 1e-5f) << what;
}

class CameraTest : public ::testing::Test {
protected:
  // The pool is shared by the whole process, so clearing it here keeps engine objects of one test
  // from living on into the next.
  void TearDown() override { tovix2d::AutoreleasePool::current().clear(); }
};

TEST_F(CameraTest, OrbitPlacesTheEyeAroundTheTarget) {
  struct Case {
    Vector3 target, rotation;
    float distance;
    Vector3 position, direction;
  };
  const float pi = 3.14159265f;
  // With no rotation the eye sits on the +z side: target (0, 1, 0) and distance 10 give (0, 1,
  // 10). In the second case the height is 2 x sin(30°) = 1 and the horizontal radius 2 x cos(30°)
  // = 1.732, which the quarter turn puts wholly on x. The direction is the unit vector from the
  // eye back to the target.
  const Case cases[] = {
      {{0, 1, 0}, {0, 0, 0}, 10.0f, {0, 1, 10}, {0, 0, -1}},
      {{0, 0, 0}, {pi / 6, pi / 2, 0}, 2.0f, {1.7320508f, 1.0f, 0.0f}, {-0.8660254f, -0.5f, 0.0f}},
  };
  for (const Case& c : cases) {
    CameraBase camera;
    camera.SetTarget(c.target);
    camera.SetRotate(c.rotation);
    camera.SetDistance(c.distance);
    EXPECT_TRUE(camera.Update(0.0f));
    expectNear(camera.GetPosition(), c.position.x, c.position.y, c.position.z, "position");
    expectNear(camera.GetDirection(), c.direction.x, c.direction.y, c.direction.z, "direction");
    // Update must also move the wrapped engine camera, not just the values kept on this side.
    expectNear(camera.GetEngineCamera()->getPosition3D(), c.position.x, c.position.y, c.position.z, "engine");
  }
}

TEST_F(CameraTest, AnExplicitPositionHoldsUntilTheOrbitIsSetAgain) {
  CameraBase camera;
  camera.SetDistance(10.0f);
  // This switches the camera to position mode, in which Update leaves the eye where it was put
  // instead of computing it from the distance of 10.
  camera.transform.SetTranslate(Vector3(3, 4, 5));
  EXPECT_TRUE(camera.IsPositionMode());
  camera.Update(0.0f);
  expectNear(camera.transform.GetTranslate(), 3, 4, 5, "explicit");
  // Setting the rotation, even to zero, returns to the orbit. The distance set earlier was kept
  // through position mode, so the eye lands at (0, 0, 10).
  camera.SetRotate(Vector3(0, 0, 0));
  camera.Update(0.0f);
  expectNear(camera.GetPosition(), 0, 0, 10, "orbit");
  // The view matrix takes the target to straight ahead.
  const tovix2d::Vec3 ahead = camera.GetViewMatrix().transformPoint(tovix2d::Vec3(0, 0, 0));
  expectNear(ahead, 0, 0, -10, "view");
}

TEST_F(CameraTest, PerspectiveInRadiansAndTheCreatedCamera) {
  // The arguments end with near 10 and far 5. A far plane that is not beyond the near one becomes
  // near + 1, here 11. The field of view is given in degrees here, unlike in SetPerspective.
  std::unique_ptr<CameraBase> created(CameraBase::Create(45.0f, 1.5f, 10.0f, 5.0f));
  EXPECT_FLOAT_EQ(created->GetFar(), 11.0f);
  EXPECT_FLOAT_EQ(created->GetNear(), 10.0f);
  EXPECT_EQ(created->GetEngineCamera()->getCameraFlagBits(), 2);
  EXPECT_EQ(created->GetEngineCamera()->getDepth(), -30);
  // A far plane equal to the near one is moved beyond it too.
  std::unique_ptr<CameraBase> flat(CameraBase::Create(45.0f, 1.5f, 5.0f, 5.0f));
  EXPECT_FLOAT_EQ(flat->GetFar(), 6.0f);

  CameraBase camera;
  float fov = 0, aspect = 0, nearPlane = 0, farPlane = 0;
  camera.GetPerspective(&fov, &aspect, &nearPlane, &farPlane);
  // GetPerspective reports radians while the engine camera holds degrees, so the default of 60
  // degrees comes back as about 1.047.
  EXPECT_NEAR(fov, 60.0f * 0.017453292f, 1e-6f);
  EXPECT_FLOAT_EQ(aspect, 0.5622189f);
  EXPECT_FLOAT_EQ(nearPlane, 0.1f);
  EXPECT_FLOAT_EQ(farPlane, 10000.0f);
  camera.SetPerspective(1.0f, 2.0f, 3.0f, 400.0f);
  EXPECT_FLOAT_EQ(camera.GetEngineCamera()->getFOV(), 57.29578f);
  // Outputs the caller does not want may be null.
  camera.GetPerspective(&fov, nullptr, nullptr, nullptr);
  EXPECT_NEAR(fov, 1.0f, 1e-6f);
  // Each setter changes one plane and must carry the rest of the projection over, including the
  // aspect ratio of 2 checked at the end.
  camera.SetNear(5.0f);
  EXPECT_FLOAT_EQ(camera.GetFar(), 400.0f);  // the other distance stays
  camera.SetFar(500.0f);
  EXPECT_FLOAT_EQ(camera.GetNear(), 5.0f);
  EXPECT_FLOAT_EQ(camera.GetFar(), 500.0f);
  EXPECT_FLOAT_EQ(camera.GetEngineCamera()->getAspectRatio(), 2.0f);
}

TEST_F(CameraTest, DepthOfEachCameraFlag) {
  struct Case {
    int flag, depth;
  };
  // The flag is matched as a whole value, not bit by bit: 3 contains the bit of flag 2 and still
  // gets the fallback of -1, not -30.
  for (const Case& c : {Case{2, -30}, Case{4, -40}, Case{8, -10}, Case{16, -20}, Case{32, -20}, Case{64, -19},
                        Case{1, -1}, Case{3, -1}, Case{128, -1}}) {
    EXPECT_EQ(Vop::Mobile::Base::depth(static_cast<Vop::Mobile::Base::eFlag>(c.flag)), c.depth) << c.flag;
  }
}

TEST_F(CameraTest, HoldersAndTheirCameras) {
  Vop::Mobile::Camera plain;
  expectNear(plain.CameraBase()->GetPosition(), 7.0f, 3.5f, -5.0f, "plain");
  EXPECT_NEAR(plain.CameraBase()->GetEngineCamera()->getFOV(), 37.8f, 1e-4f);
  EXPECT_FLOAT_EQ(plain.CameraBase()->GetFar(), 1000.0f);

  Vop::Mobile::CameraStereo stereo;
  EXPECT_FLOAT_EQ(stereo.DepthLevel(), 10.0f);
  EXPECT_FLOAT_EQ(stereo.DepthRange(), 1.0f);
  // Both accessors must return the same object, or changes made through one would be missed by the
  // stereo camera's Update.
  EXPECT_EQ(stereo.GetCamera(), stereo.CameraBase());
  EXPECT_EQ(stereo.GetCamera()->GetEngineCamera()->getCameraFlagBits(), 2);
  stereo.GetCamera()->SetTarget(Vector3(0, 0, 0));
  stereo.GetCamera()->SetDistance(4.0f);
  stereo.Update(0.0f);
  expectNear(stereo.GetCamera()->GetPosition(), 0, 0, 4, "stereo");
}

TEST_F(CameraTest, DeletingTheCameraDetachesTheEngineCamera) {
  // The reference held here keeps the parent alive while the camera inside the block is destroyed,
  // so its child count can still be read.
  tovix2d::RefPtr<tovix2d::Node> parent(tovix2d::Node::create());
  {
    CameraBase camera;
    parent->addChild(camera.GetEngineCamera());
    EXPECT_EQ(parent->getChildrenCount(), 1u);
  }
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// Point 0 drives the eye and 1 the target; axis 0, 1, 2 is x, y, z. The curve lasts 30 frames, one
// second, even when its last key comes earlier.
std::unique_ptr<Resource::CameraAnimSetting> cameraCurve(const std::string& name, int point, int axis,
                                                         std::initializer_list<KeySpec> keys) {
  auto curve = makeCurve<Resource::CameraAnimSetting>(name, 30.0f, keys);
  curve->target = point;
  curve->component = axis;
  return curve;
}

TEST_F(CameraTest, CameraAnimationMovesOnlyTheAnimatedCoordinates) {
  // The manager's curves are built from raw pointers to these settings, so the settings are
  // declared first and outlive it.
  auto targetY = cameraCurve("cam", 1, 1, {{0, 1, 0.0f}, {30, 1, 3.0f}});
  auto lateB = cameraCurve("b", 0, 0, {{0, 1, 20.0f}, {30, 1, 20.0f}});
  auto earlyA = cameraCurve("a", 0, 0, {{0, 1, 10.0f}, {30, 1, 10.0f}});
  auto stepEye = cameraCurve("c", 0, 2, {{0, 0, 1.0f}, {10, 0, 2.0f}});
  // Neither this curve, which is no camera setting, nor the one with point 2 may reach the eye or
  // the target; a 99 in the results would show that one did.
  auto other = makeCurve("x", 30.0f, {{0, 1, 99.0f}});
  auto badPoint = cameraCurve("d", 2, 0, {{0, 1, 99.0f}});

  Vop::Mobile::CameraAnimManager manager;
  manager.eye = Vector3(1, 2, 3);
  manager.target = Vector3(4, 5, 6);
  manager.reset();
  manager.pushBack(std::make_unique<Vop::Mobile::CameraAnim>(targetY.get(), false));
  manager.pushBack(std::make_unique<Vop::Mobile::CameraAnim>(lateB.get(), false));
  manager.pushBack(std::make_unique<Vop::Mobile::CameraAnim>(earlyA.get(), false));
  manager.pushBack(std::make_unique<Vop::Mobile::CameraAnim>(stepEye.get(), false));
  manager.pushBack(std::make_unique<Vop::Mobile::CameraAnim>(other.get(), false));
  manager.pushBack(std::make_unique<Vop::Mobile::CameraAnim>(badPoint.get(), false));
  manager.setFrame(14.0f);
  // A step of 0 advances one frame, from 14 to 15, so the target's y is 3 x 15 / 30 = 1.5. The
  // step curve has passed its key at frame 10 and gives 2.
  EXPECT_TRUE(manager.update(0.0f));
  expectNear(manager.target, 4.0f, 1.5f, 6.0f, "target");
  // "b" sorts after "a", so its x wins; z comes from the step curve.
  expectNear(manager.eye, 20.0f, 2.0f, 2.0f, "eye");

  // Between step keys the eye is left alone.
  manager.eye.z = 9.0f;
  // Three frames on, at 18, the step curve has reached no new key and reports no change, so the 9
  // is not overwritten.
  manager.update(0.1f);
  EXPECT_FLOAT_EQ(manager.eye.z, 9.0f);
  EXPECT_FALSE(manager.isEnd());
  manager.update(1.0f);
  EXPECT_TRUE(manager.isEnd());
}

TEST_F(CameraTest, AMoveOfTheTargetsYFromSettingsLeavesTheEyeAtTranslate) {
  const char* json = R"({"Name": "cam", "Translate": [{"X": 1, "Y": 2, "Z": 3}],
    "AimTargetPosition": [{"X": 4, "Y": 5, "Z": 6}],
    "CameraAnimations": [{"ViewUpdater.TargetPosition": [{"CamName": "t", "FloatCurve": "Y", "StartFrame": 0,
      "EndFrame": 30, "Frames": [{"Frame": 0, "Value": 0, "Type": "Linear"},
                                 {"Frame": 30, "Value": 3, "Type": "Linear"}]}]}]})";
  Resource::CameraAnimSettingAnalysis move;
  ASSERT_TRUE(move.analysisFromString(json));
  Vop::Mobile::CameraAnimManager manager;
  manager.eye = Vector3(move.position.x, move.position.y, move.position.z);
  manager.target = Vector3(move.targetPosition.x, move.targetPosition.y, move.targetPosition.z);
  manager.reset();
  for (const auto& curve : move.animSettings) {
    manager.pushBack(std::make_unique<Vop::Mobile::CameraAnim>(curve.get(), false));
  }
  // Fifteen steps of one frame reach the middle of the 30-frame curve, hence y = 1.5. The twenty
  // steps further down run past its end, where the last key's 3 holds.
  for (int frame = 0; frame < 15; ++frame) manager.update(0.0f);
  expectNear(manager.eye, 1, 2, 3, "eye");
  expectNear(manager.target, 4, 1.5f, 6, "target");
  for (int frame = 0; frame < 20; ++frame) manager.update(0.0f);
  EXPECT_TRUE(manager.isEnd());
  expectNear(manager.target, 4, 3, 6, "end");
}

}  // namespace
