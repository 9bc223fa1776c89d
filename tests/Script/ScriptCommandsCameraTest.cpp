/*
 * Runs the script commands for the field camera, the map's time, background, detail and colour
 * tone, and the shadow camera's offset against real camera and map objects. A test compiles its
 * records into block 143 and runs a single update, which returns false once the script has ended.
 * The commands reach their targets through the field links; the map is asked for at the moment of
 * use and is null until a test supplies one. Some commands act at once, while others only set a
 * goal that a later camera step reaches, and many checks tell the two apart. Tests that open a map
 * choose its number first and close it again at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EventFiles.h"
#include "GameData/SynGamePlayer.h"
#include "Graphics/ShadowCamera.h"
#include "Math/Angle.h"
#include "ScriptFieldStandIns.h"
#include "Script/ScriptProcessor.h"
#include "Script/sScript.h"
#include "Tarno/Field/AreaModelManager.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldColorToneManager.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldMap.h"
#include "romgen/EventArrangeWriter.h"
#include "romgen/EventScriptCompiler.h"

namespace {

using Vop::Mobile::Vector3;

// The variables are shared by the whole class and outlive a script, so answers are copied out of
// r0 into them when a script asks for several. The reference also lets a test preset one.
float& var(int i) { return ScriptProcessor::Process::m_var[i]; }

// Path entry 0 is the hero and entry 1 a second object, which the records name by those numbers.
class ScriptCommandsCameraTest : public ::testing::Test {
protected:
  void SetUp() override {
    script.InitProcesParameter();
    thing.setScene(&scene);
    thing.setActive(true);
    ASSERT_EQ(script.SetPathObject(&hero), 0);
    ASSERT_EQ(script.SetPathObject(&thing), 1);
    sScript::FieldLinks links;
    links.view.camera = &camera;
    // Captures the fixture and not the pointer's present value, so a map assigned later in a test
    // is found by the commands.
    links.view.map = [this]() -> FieldMap* { return map; };
    script.SetFieldLinks(std::move(links));
    // The player is asked for afresh in the same way, so a test can move or turn it between runs
    // without linking again.
    camera.GetLinks().player = [this] { return player; };
  }
  // Members are destroyed in reverse order, the camera before the script, so the links to it are
  // dropped first.
  void TearDown() override { script.SetFieldLinks(sScript::FieldLinks()); }
  // Hands back the update's result instead of checking it, so the caller states whether the script
  // should have ended in one frame.
  bool run(const std::string& records) {
    files.write("Field/m06.e", romgen::compileEventScript("block 143\n" + records + " End\n", "m06"));
    EXPECT_TRUE(script.ReadData("m06"));
    script.StartFieldScript_StartNewArea();
    return script.UpdateScript();
  }
  // Reads the place the camera is really using, which can differ from the goals in m_eye and
  // m_target until a step applies them.
  Vector3 eye() const { return camera.GetCameraBase()->GetPosition(); }
  Vector3 target() const { return camera.GetCameraBase()->GetTarget(); }

  EventFiles files;
  sScript script;
  FreeFieldScene scene;
  RecordingObject hero{FieldObject::OBJECT_TYPE_PLAYER};
  RecordingObject thing;
  FieldCamera camera;
  FieldCamera::PlayerView player;
  FieldMap* map = nullptr;
};

TEST_F(ScriptCommandsCameraTest, AddingToTheEyeTakesOneFrameAndToTheTargetNone) {
  camera.ResetEye(0, 0, 0);
  camera.ResetTarget(0, 0, -10);
  EXPECT_FALSE(run(" Mov r0, 10\n Mov r1, 0\n Mov r2, 0\n DemoAddCameraEye\n"
                   " Mov r0, 0\n Mov r1, 5\n Mov r2, 0\n DemoAddCameraTgt\n"));
  // The eye command only starts a linear move, so the eye is still at its old place here; the
  // first update brings it to 10. The second update shows that the step is not added again.
  EXPECT_EQ(eye(), Vector3(0, 0, 0));
  EXPECT_EQ(target(), Vector3(0, 5, -10));
  EXPECT_EQ(camera.GetCameraMode(), FieldCamera::MODE_LINEAR);
  camera.Update();
  EXPECT_EQ(eye(), Vector3(10, 0, 0));
  camera.Update();
  EXPECT_EQ(eye(), Vector3(10, 0, 0));
}

// Setting a demo point updates the camera's matrices at once; moving to one waits for the camera's steps.
TEST_F(ScriptCommandsCameraTest, DemoPointsSetAtOnceOrMoveOverTheirFrames) {
  romgen::EventArrangeWriter arrange;
  arrange.add("tgt002", 10.0f, 0.0f, 0.0f);
  arrange.add("tgt003", 0.0f, 10.0f, 0.0f);
  arrange.add("eye004", 0.0f, 0.0f, 8.0f);
  arrange.add("eye005", -4.0f, 0.0f, 0.0f);
  // Written under the script's own name before the run, because loading the script data is what
  // brings in the points. A command's number picks the entry: 2 with a target command means
  // tgt002.
  files.write("Field/m06.xbb.gz_kiv", arrange.archive("m06.bin"));
  camera.ResetEye(0, 0, 0);
  camera.ResetTarget(0, 0, -10);
  // Gives the camera a known direction to begin with, so a later change or lack of change in it
  // has a meaning.
  camera.UpdateMatrix();
  EXPECT_FALSE(run(" Mov r0, 2\n DemoSetCameraTgtPoint\n"));
  EXPECT_EQ(target(), Vector3(10, 0, 0));
  EXPECT_EQ(camera.GetCameraBase()->GetDirection(), Vector3(1, 0, 0)) << "the matrices follow at once";
  EXPECT_FALSE(run(" Mov r0, 3\n Mov r1, 0\n DemoMovCameraTgtPoint\n"));
  EXPECT_EQ(target(), Vector3(0, 10, 0)) << "no frames: at once";
  EXPECT_EQ(camera.GetCameraBase()->GetDirection(), Vector3(1, 0, 0)) << "but the matrices wait";
  EXPECT_FALSE(run(" Mov r0, 5\n DemoSetCameraEyePoint\n"));
  EXPECT_EQ(eye(), Vector3(-4, 0, 0));
  // The eye is at (-4, 0, 0) and the target still at (0, 10, 0), so the line of sight is (4, 10,
  // 0) with length 10.77 and its y part is about 0.93. This also shows that the waiting target has
  // now entered the matrices.
  EXPECT_NEAR(camera.GetCameraBase()->GetDirection().y, 10.0f / std::hypot(4.0f, 10.0f), 1e-5f);

  struct Case {
    const char* command;
    int frames;
  } cases[] = {{"DemoMovCameraEyePoint", 4}, {"DemoMovCameraTgtPoint", 3}};
  for (const Case& c : cases) {
    const bool isEye = std::string(c.command) == "DemoMovCameraEyePoint";
    camera.ResetEye(0, 0, 0);
    camera.ResetTarget(0, 0, -10);
    EXPECT_FALSE(run(std::string(" Mov r0, ") + (isEye ? "4" : "2") + "\n Mov r1, " + std::to_string(c.frames) +
                     "\n " + c.command + "\n"));
    const Vector3 goal = isEye ? Vector3(0, 0, 8) : Vector3(10, 0, 0);
    auto away = [&] {
      const Vector3 d = (isEye ? eye() : target()) - goal;
      return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    };
    // The distance is checked before each step, so the goal must not be reached early. At an even
    // pace the eye has 8, 6, 4 and 2 left before its four steps, above the limit of 1 even on the
    // last frame.
    for (int frame = 1; frame <= c.frames; ++frame) {
      EXPECT_GT(away(), 1.0f) << c.command << " frame " << frame;
      camera.Update();
    }
    EXPECT_LT(away(), 1e-4f) << c.command;
  }
}

TEST_F(ScriptCommandsCameraTest, TurnsAreDegreesStoredWrappedInRadians) {
  // The turn wraps at a full circle: 450 - 360 = 90. It is kept in radians and turned back into
  // degrees for the answer.
  EXPECT_FALSE(run(" Mov r0, 450\n SetCameraRot\n GetCameraRot\n Mov v1, r0\n"));
  EXPECT_NEAR(camera.m_dir, Vop::Deg2Rad(90.0f), 1e-5f);
  EXPECT_NEAR(var(1), 90.0f, 1e-3f);
  player.pos = Vector3(0, 0, 0);
  EXPECT_FALSE(run(" Mov r0, 180\n SetCameraRotEx\n"));
  // The normal place is 40 behind the player, at z -40 when facing forward, so half a turn puts it
  // at +40.
  EXPECT_NEAR(eye().z, 40.0f, 1e-3f) << "placed at once behind a player facing back";
}

TEST_F(ScriptCommandsCameraTest, TheShakeTakesItsOperandsInOrderAndTheFieldOfViewIsInDegrees) {
  // Four different operands, so a swapped pair would show: frames, period, amplitude, then whether
  // the shake dies down.
  EXPECT_FALSE(run(" Mov r0, 30\n Mov r1, 4\n Mov r2, 1.5\n Mov r3, 1\n EarthQuake\n Mov r0, 45\n"
                   " DemoSetCameraFov\n"));
  const EarthQuake& quake = camera.GetQuake();
  EXPECT_EQ(quake.mFrames, 30);
  EXPECT_EQ(quake.mPeriod, 4);
  EXPECT_EQ(quake.mAmplitude, 1.5f);
  EXPECT_TRUE(quake.mDecay);
  float fov = 0.0f, aspect = 0.0f, n = 0.0f, f = 0.0f;
  camera.GetCameraBase()->GetPerspective(&fov, &aspect, &n, &f);
  EXPECT_NEAR(fov, Vop::Deg2Rad(45.0f), 1e-6f);
}

TEST_F(ScriptCommandsCameraTest, PlanesTypeAndAStraightTargetMoveOfNoFrames) {
  // Starts from another type, so the 0 checked below must come from the command.
  camera.SetCameraType(3);
  EXPECT_FALSE(run(" Mov r0, 2.5\n DemoSetCameraNear\n Mov r0, 900\n DemoSetCameraFar\n SetCamTypeNormal\n"
                   " Mov r0, 4\n Mov r1, 5\n Mov r2, 6\n Mov r3, 0\n SetMoveLinearCameraTgt\n"));
  float fov = 0.0f, aspect = 0.0f, n = 0.0f, f = 0.0f;
  camera.GetCameraBase()->GetPerspective(&fov, &aspect, &n, &f);
  EXPECT_EQ(n, 2.5f);
  EXPECT_EQ(f, 900.0f);
  EXPECT_EQ(camera.GetCameraType(), 0);
  EXPECT_EQ(target(), Vector3(4, 5, 6)) << "no frames: at once";
}

TEST_F(ScriptCommandsCameraTest, GoalsModesAndFixedCameras) {
  camera.ResetEye(1, 1, 1);
  EXPECT_FALSE(run(" Mov r0, 4\n Mov r1, 5\n Mov r2, 6\n SetCameraEye\n Mov r0, 7\n Mov r1, 8\n Mov r2, 9\n SetCameraTgt\n"));
  EXPECT_EQ(camera.m_eye, Vector3(4, 5, 6));
  EXPECT_EQ(camera.m_target, Vector3(7, 8, 9));
  EXPECT_EQ(eye(), Vector3(1, 1, 1)) << "only the goals";
  EXPECT_EQ(camera.GetCameraMode(), 0);
  // The fixed mode takes the goals set just before and applies them at once, which is why the eye
  // jumps from (1, 1, 1) to (4, 5, 6).
  EXPECT_FALSE(run(" SetCamModeFix_CamPoint\n"));
  EXPECT_EQ(camera.GetCameraMode(), FieldCamera::MODE_FIX);
  EXPECT_EQ(eye(), Vector3(4, 5, 6));
  // The first three operands are the target and the last three the eye.
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 2\n Mov r2, 3\n Mov r3, 0\n Mov r4, 0\n Mov r5, 30\n SetCamModeFix\n"));
  EXPECT_EQ(target(), Vector3(1, 2, 3));
  EXPECT_EQ(eye(), Vector3(0, 0, 30));

  // The fixed camera follows the object of the path entry; an empty entry changes nothing.
  thing.setPos(Vector3(20, 0, 0));
  EXPECT_FALSE(run(" Mov r0, 9\n SetCamDefTgt_Obj\n"));
  // The command only changes what the fixed camera looks at; this step applies it. Without it the
  // check for the empty entry 9 would pass whatever the command had done.
  camera.MoveDirect();
  EXPECT_EQ(target(), Vector3(1, 2, 3));
  EXPECT_FALSE(run(" Mov r0, 1\n SetCamDefTgt_Obj\n"));
  camera.MoveDirect();
  EXPECT_EQ(target(), Vector3(20, 0, 0));

  player.pos = Vector3(0, 0, 0);
  EXPECT_FALSE(run(" Mov r0, 7\n SetCamMode\n Mov r0, 0\n Mov r1, 0\n Mov r2, 0\n Mov r3, 0\n SetMoveLinearCameraEye\n"));
  EXPECT_EQ(camera.GetCameraMode(), FieldCamera::MODE_LINEAR);
  EXPECT_EQ(eye(), Vector3(0, 0, 0)) << "no frames: at once";
  EXPECT_FALSE(run(" Mov r0, 1\n SetCamMode\n"));
  EXPECT_EQ(camera.GetCameraMode(), FieldCamera::MODE_FIX);
  // Type 3 is set again to show that returning to the normal mode resets the type along with the
  // mode.
  camera.SetCameraType(3);
  EXPECT_FALSE(run(" SetCamModeNormal\n"));
  EXPECT_EQ(camera.GetCameraMode(), 0);
  EXPECT_EQ(camera.GetCameraType(), 0);
  // With the player at the origin this is the full follow offset, 20 up and 40 back.
  EXPECT_EQ(eye(), Vector3(0, 20, -40)) << "the follow step ran until the goal";
  EXPECT_FALSE(run(" DemoInitRotCamEye\n Mov r0, 90\n DemoRotCameraEye\n"));
  EXPECT_NEAR(std::hypot(eye().x, eye().z), 40.0f, 1e-3f) << "the orbit keeps its radius in the plane";
  EXPECT_NEAR(eye().y, 20.0f, 1e-4f);
  // The sign is left open, so the check covers the size of the turn and not its direction.
  EXPECT_NEAR(std::fabs(eye().x), 40.0f, 1e-3f) << "a quarter turn in degrees lies on the x axis";
}

TEST_F(ScriptCommandsCameraTest, WithoutAFieldTheCommandsDoNothing) {
  script.SetFieldLinks(sScript::FieldLinks());
  // r0 holds 5 before the getter runs, so a 0 in variable 1 is the getter's own answer and not the
  // operand left over. The run also has to end in one frame, so the wait command must not hold the
  // script when there is no map.
  EXPECT_FALSE(run(" Mov r0, 5\n SetCameraRot\n GetCameraRot\n Mov v1, r0\n GetTime\n Mov v2, r0\n"
                   " DemoWaitChangeAreaLod\n Mov r0, 1\n DemoSetBgBlack\n"));
  EXPECT_EQ(var(1), 0.0f);
  EXPECT_EQ(var(2), 0.0f);
  EXPECT_EQ(camera.m_dir, 0.0f);
}

TEST_F(ScriptCommandsCameraTest, GetTimeAfterSetTimeAnswersItsValue) {
  // The current map number is shared by the class and has to be chosen before the map is set up.
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("MAA08"));
  FieldMap field;
  ASSERT_TRUE(field.InitMap());
  ASSERT_NE(field.GetEnvironment(), nullptr);
  map = &field;
  EXPECT_FALSE(run(" Mov r0, 1234\n SetTime\n GetTime\n Mov v3, r0\n"));
  EXPECT_EQ(var(3), 1234.0f);
  EXPECT_EQ(field.GetEnvironment()->GetTime(), 1234.0f);
  EXPECT_EQ(field.GetEnvironment()->GetFixedTime(), 1234.0f);
  // The link's pointer is cleared before the map closes, so no command can reach a closed map;
  // then the shared number goes back to -1.
  map = nullptr;
  field.ExitMap();
  FieldMap::SetCurrentMapId(-1);
}

TEST_F(ScriptCommandsCameraTest, BlackBackgroundStopsTheMapUntilCleared) {
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("MAA08"));
  FieldMap field;
  ASSERT_TRUE(field.InitMap());
  map = &field;
  EXPECT_FALSE(run(" Mov r0, 1\n DemoSetBgBlack\n"));
  EXPECT_TRUE(field.IsStopped());
  // Taken after the stop, so the update that follows would change it if the clock were still
  // running.
  const float time = field.GetEnvironment()->GetTime();
  field.Update();
  EXPECT_EQ(field.GetEnvironment()->GetTime(), time) << "the clock stands behind the black";
  EXPECT_FALSE(run(" Mov r0, 0\n DemoSetBgBlack\n"));
  EXPECT_FALSE(field.IsStopped());
  map = nullptr;
  field.ExitMap();
  FieldMap::SetCurrentMapId(-1);
}

TEST_F(ScriptCommandsCameraTest, ThePlayerCameraLooksAboveTheHeroByItsType) {
  struct Case {
    int hero;
    float lift;
  };
  player.pos = Vector3(3, 1, -2);
  // The lift is added to the player's own height of 1, so the target's y is 9 for type 0 and 11
  // for types 1 and 2.
  for (const Case& c : {Case{0, 8.0f}, Case{1, 10.0f}, Case{2, 10.0f}}) {
    SynGame_SetPlayerType(static_cast<signed char>(c.hero));
    EXPECT_FALSE(run(" DemoSetPlayerCamera\n"));
    EXPECT_EQ(target(), Vector3(3, 1 + c.lift, -2)) << "hero " << c.hero << ": at once";
  }
  // The player type is part of the global game state, so it is put back for later tests.
  SynGame_SetPlayerType(0);
}

TEST_F(ScriptCommandsCameraTest, TheNormalPlaceFollowsThePlayersDirectionAndTheShadowOffsetItsOperands) {
  player.pos = Vector3(0, 0, 0);
  player.dir = Vop::Deg2Rad(180.0f);
  EXPECT_FALSE(run(" SetCamCalcNormal\n"));
  EXPECT_NEAR(eye().z, 40.0f, 1e-3f) << "behind a player facing back, at once";
  ShadowCamera shadow({0, 50, 0}, {0, 0, 0}, {0, 0, 1}, 1.0f, 10.0f, 5.0f);
  // Setting links replaces the whole set, so the camera is given again together with the shadow
  // camera.
  sScript::FieldLinks links;
  links.view.camera = &camera;
  links.view.shadowCamera = &shadow;
  script.SetFieldLinks(std::move(links));
  EXPECT_FALSE(run(" Mov r0, 1.5\n Mov r1, -2\n Mov r2, 7\n ShadowCameraSetOffset\n"));
  EXPECT_EQ(shadow.GetDefaultUpdater().m_offset, Vector3(1.5f, -2, 7));
}

TEST_F(ScriptCommandsCameraTest, GetTimeReadsTheTimeInForce) {
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("MAA08"));
  FieldMap field;
  ASSERT_TRUE(field.InitMap());
  map = &field;
  const FieldEnvironment* env = field.GetEnvironment();
  ASSERT_NE(env->GetTime(), env->GetFixedTime()) << "the two times must differ for the case to tell";
  EXPECT_FALSE(run(" GetTime\n Mov v3, r0\n"));
  // The answer is the running clock while time is enabled and the fixed time otherwise; the
  // expected value follows the map's own setting.
  EXPECT_EQ(var(3), env->GetTimeEnabled() ? env->GetTime() : env->GetFixedTime());
  map = nullptr;
  field.ExitMap();
  FieldMap::SetCurrentMapId(-1);
}

TEST_F(ScriptCommandsCameraTest, WaitingForTheForcedDetailOnASingleAreaMapGoesOnAtOnce) {
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("MAA08"));
  FieldMap field;
  ASSERT_TRUE(field.InitMap());
  ASSERT_NE(field.GetAreaModelManager(), nullptr);
  ASSERT_FALSE(field.GetAreaModelManager()->IsLodMode()) << "the case needs a map without levels of detail";
  map = &field;
  // Cleared first, so a 1 afterwards proves that the script got past the wait to its last record.
  var(4) = 0;
  EXPECT_FALSE(run(" Mov r0, 0\n Mov r1, 0\n DemoSetChangeAreaLod\n DemoSetChangeAreaLodNowCamera\n"
                   " DemoWaitChangeAreaLod\n DemoSwitchChangeAreaLod\n Mov v4, 1\n"))
      << "nothing is prepared there, so nothing holds the script";
  EXPECT_EQ(var(4), 1.0f);
  map = nullptr;
  field.ExitMap();
  FieldMap::SetCurrentMapId(-1);
}

TEST_F(ScriptCommandsCameraTest, TheForcedColourToneTakesItsColourAndFrames) {
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("MAA08"));
  FieldMap field;
  ASSERT_TRUE(field.InitMap());
  FieldColorToneManager* tone = field.GetColorToneManager();
  ASSERT_NE(tone, nullptr);
  map = &field;
  EXPECT_FALSE(run(" Mov r0, 0.5\n Mov r1, 0.25\n Mov r2, 0\n Mov r3, 10\n DemoSetColorTone\n"));
  EXPECT_TRUE(tone->IsForced());
  const FieldColorToneManager::Frame frame;
  // Compares floats exactly, which works because 0.5, 0.25 and 0 have exact binary forms and the
  // tone must end on the colour itself.
  const auto at = [tone] {
    const float* c = tone->GetCameraTone();
    return c[0] == 0.5f && c[1] == 0.25f && c[2] == 0.0f;
  };
  // Four of the ten frames leave the tone on its way; twenty more make 24, well past the end, so
  // the second check also shows that it stays there.
  for (int i = 0; i < 4; ++i) tone->Update(frame);
  EXPECT_FALSE(at()) << "on its way over ten frames";
  for (int i = 0; i < 20; ++i) tone->Update(frame);
  EXPECT_TRUE(at());
  map = nullptr;
  field.ExitMap();
  FieldMap::SetCurrentMapId(-1);
}

}  // namespace
