#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EventFiles.h"
#include "ScriptFieldStandIns.h"
#include "Script/ScriptProcessor.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "romgen/EventArrangeWriter.h"
#include "romgen/EventScriptCompiler.h"

namespace {

using Vop::Mobile::Vector3;

constexpr float kPi = 3.14159265f;

// The variables are static to the processor, so a test can read what a block left there after it
// has ended.
float& var(int i) { return ScriptProcessor::Process::m_var[i]; }

// The float a path action of the turn or speed kind carries in its value.
float actionFloat(const sScript::PathAction& a) {
  float f;
  // The value is an integer that holds the bit pattern of a float. Copying the bytes restores 1.5
  // as 1.5, where a cast would convert the pattern as a number.
  std::memcpy(&f, &a.value, sizeof f);
  return f;
}

class ScriptCommandsObjectTest : public ::testing::Test {
protected:
  void SetUp() override {
    script.InitProcesParameter();
    thing.setScene(&scene);
    thing.setActive(true);
    // The order of these two calls fixes the entry numbers that the scripts below use: the player
    // gets 0 and the plain object 1.
    ASSERT_EQ(script.SetPathObject(&hero), 0);
    ASSERT_EQ(script.SetPathObject(&thing), 1);
  }
  // Runs the records as block 143 of a field map, one frame; true while it still runs.
  bool run(const std::string& records) {
    // Written and read anew on each call, so one test can run several scripts one after the other
    // on the same objects.
    files.write("Field/m06.e", romgen::compileEventScript("block 143\n" + records + " End\n", "m06"));
    // Points have to be added to arrange before run is called, because the archive is built from
    // it here.
    files.write("Field/m06.xbb.gz_kiv", arrange.archive("m06.bin"));
    EXPECT_TRUE(script.ReadData("m06"));
    script.StartFieldScript_StartNewArea();
    EXPECT_TRUE(script.IsRunning());
    return script.UpdateScript();
  }
  EventFiles files;
  romgen::EventArrangeWriter arrange;
  sScript script;
  // Declared ahead of thing, which points to it, so the scene is destroyed after the object.
  FreeFieldScene scene;
  RecordingObject hero{FieldObject::OBJECT_TYPE_PLAYER};
  RecordingObject thing;
};

TEST_F(ScriptCommandsObjectTest, DirectionsAreWrappedIntoOneTurnAndEmptyEntriesAreLeftAlone) {
  // Headings are wrapped into the range from -pi to pi: 270 degrees becomes -90, -450 becomes -90
  // and 810 becomes 90. DemoAddCharDir wraps its sum as well, 170 + 90 = 260 giving -100.
  // DemoAddCharDirXYZ does not, so its 360 stays a full turn of two pi.
  struct Case {
    const char* records;
    float heading;
  } cases[] = {
      {" Mov r0, 1\n Mov r1, 270\n SetDir\n", -kPi / 2.0f},
      {" Mov r0, 1\n Mov r1, -450\n SetDir\n", -kPi / 2.0f},
      {" Mov r0, 1\n Mov r1, 810\n SetDir\n", kPi / 2.0f},
      {" Mov r0, 1\n Mov r1, -810\n SetDir\n", -kPi / 2.0f},
      {" Mov r0, 1\n Mov r1, 170\n SetDir\n Mov r0, 1\n Mov r1, 720\n DemoAddCharDir\n", 170.0f * kPi / 180.0f},
      {" Mov r0, 1\n Mov r1, 170\n SetDir\n Mov r0, 1\n Mov r1, 90\n DemoAddCharDir\n", -100.0f * kPi / 180.0f},
      {" Mov r0, 1\n Mov r1, 0\n SetDir\n Mov r0, 1\n Mov r1, 0\n Mov r2, 360\n Mov r3, 0\n DemoAddCharDirXYZ\n",
       2.0f * kPi},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(run(c.records)) << c.records;
    EXPECT_NEAR(thing.getRot().y, c.heading, 1e-4f) << c.records;
  }
  // Entry 7 is empty and entry 60 holds no object: the turn does nothing, and the position read
  // gives 0 instead of stopping the block.
  EXPECT_FALSE(run(" Mov r0, 7\n Mov r1, 90\n SetDir\n Mov r0, 60\n GetPos\n Mov v1, r0\n"));
  EXPECT_EQ(var(1), 0.0f) << "an empty or unknown entry reads as zero";
  // The last case left the object at two pi, and the run in between touched only an empty entry.
  // GetDir answers in degrees and does not wrap, hence 360 and not 0.
  EXPECT_FALSE(run(" Mov r0, 1\n GetDir\n Mov v2, r0\n"));
  EXPECT_NEAR(var(2), 360.0f, 1e-2f);
  // A wild value ends inside one turn within the frame too.
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 1000000000000\n SetDir\n"));
  // Only the range is checked: near 1000000000000 neighbouring floats lie 65536 apart, so no exact
  // heading can be expected.
  EXPECT_LE(std::fabs(thing.getRot().y), kPi);
}

// Each command reaches only the settings it names; the shadow command answers the former state.
TEST_F(ScriptCommandsObjectTest, PlacementSpeedAndShadowCommandsReachTheObject) {
  thing.setShadowCaster(true);
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 0\n SetChrShadowDisp\n Mov v1, r0\n"
                   " Mov r0, 1\n Mov r1, 2\n SetChrShadowDisp\n Mov v2, r0\n"
                   " Mov r0, 9\n Mov r1, 0\n SetChrShadowDisp\n Mov v3, r0\n"));
  EXPECT_EQ(var(1), 1.0f) << "it cast a shadow before";
  EXPECT_EQ(var(2), 0.0f) << "the first command took it away";
  EXPECT_EQ(var(3), 0.0f) << "an empty entry answers 0";
  // The second command's operand 2 switched the shadow on again, so any non-zero value counts as
  // on here; the command for entry 9 did not reach this object.
  EXPECT_TRUE(thing.isShadowCaster());

  // Starts away from 1 so that the reset is visible: DemoSetCharSpeed puts the rate back to 1 and
  // writes its 2.5 to both the walk and the animation step.
  thing.setSpeedRate(0.25f);
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 2.5\n DemoSetCharSpeed\n"));
  EXPECT_EQ(thing.getMoveSpeed(), 2.5f);
  EXPECT_EQ(thing.getSpeedRate(), 1.0f);
  EXPECT_EQ(thing.getAnimStepFrame(), 2.5f);
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 0.5\n SetMotionSpeed\n Mov r0, 1\n Mov r1, 0\n SetMotionLoop\n"));
  EXPECT_EQ(thing.getAnimStepFrame(), 0.5f);
  EXPECT_EQ(thing.getMoveSpeed(), 2.5f) << "the motion speed leaves the walk alone";
  EXPECT_FALSE(thing.isLoop());
  // The loop was switched off just above, so operand 3 has to switch it on; it need not be exactly
  // 1.
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 3\n DemoSetCharLoop\n"));
  EXPECT_TRUE(thing.isLoop());

  thing.setPos(Vector3(1.0f, 2.0f, 3.0f));
  hero.setPos(Vector3(10.0f, 0.0f, 3.0f));
  // AddPos adds to the position: (1, 2, 3) plus (1, -2, 0.5) is (2, 0, 3.5). GetPlayerPos answers
  // with x in r0 and z in r2.
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 1\n Mov r2, -2\n Mov r3, 0.5\n AddPos\n GetPlayerPos\n Mov v4, r0\n"
                   " Mov v5, r2\n"));
  EXPECT_EQ(thing.getPos(), Vector3(2.0f, 0.0f, 3.5f));
  EXPECT_EQ(var(4), 10.0f);
  EXPECT_EQ(var(5), 3.0f);
  // A heading is atan2 of the x and z distances to the target. From the object at (2, 3.5) the
  // player at (10, 3) is 8 and -0.5 away, and the point (3, -10) is 1 and -13.5 away. From the
  // player, mine 6 at (4, 8) is -6 and 5 away. The plain angle 630 wraps to -90 degrees.
  struct Case {
    const char* records;
    const RecordingObject* turned;
    float heading;
  } cases[] = {
      {" Mov r0, 1\n SetDirForPlayer\n", &thing, std::atan2(8.0f, -0.5f)},
      {" Mov r0, 1\n Mov r1, 3\n Mov r2, 0\n Mov r3, -10\n SetDirMatchPos\n", &thing, std::atan2(1.0f, -13.5f)},
      {" Mov r0, 6\n Mov r1, 4\n Mov r2, 0\n Mov r3, 8\n Mov r4, 1\n Mov r5, 0\n SetEventMine\n"
       " Mov r0, 6\n SetPlayerDir_Mine\n",
       &hero, std::atan2(-6.0f, 5.0f)},
      {" Mov r0, -120\n SetPlayerDir\n", &hero, -120.0f * kPi / 180.0f},
      {" Mov r0, 630\n SetPlayerDir\n", &hero, -kPi / 2.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(run(c.records)) << c.records;
    EXPECT_NEAR(c.turned->getRot().y, c.heading, 1e-5f) << c.records;
  }
}

// The requests keep what the commands wrote while the block waits.
TEST_F(ScriptCommandsObjectTest, AutomaticMovementCommandsFillTheRequestOfTheirPath) {
  EXPECT_TRUE(run(" Mov r0, 1\n Mov r1, 0.75\n Mov r2, 2\n SetPathAutoMove\n"
                  " Mov r0, 1\n Mov r1, 0\n SetPathAutoRotate\n Mov r0, 1\n Mov r1, 0.5\n"
                  " SetPathAutoMove_Vertical\n Mov r0, 1\n Mov r1, 45\n SetPathAutoRotate_Vertical\n"
                  " Mov r0, 0\n Mov r1, 180\n SetPathAutoRotate\n Wait 5\n"));
  const ScriptProcessor::MoveRequest* q = script.GetProcessor()->GetMoveRequest(1);
  EXPECT_EQ(q->speed, 0.75f);
  // The operand was 2 and the request holds 1: the value is kept as a yes or no.
  EXPECT_EQ(q->run, 1);
  EXPECT_EQ(q->turn, 0.0f);
  EXPECT_EQ(q->vertical, 0.5f);
  // The tilt was given as 45 degrees and is kept in radians, while the vertical speed above is
  // stored as given.
  EXPECT_NEAR(q->tilt, kPi / 4.0f, 1e-6f);
  EXPECT_NEAR(script.GetProcessor()->GetMoveRequest(0)->turn, kPi, 1e-6f) << "the player's request, in radians";
  // The requests are separate for each path entry: the speed written for entry 1 does not show in
  // the player's request, which got a turn only.
  EXPECT_EQ(script.GetProcessor()->GetMoveRequest(0)->speed, 0.0f);
}

TEST_F(ScriptCommandsObjectTest, PathCommandsQueueTheirActions) {
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 0.5\n SetPathStop\n Mov r0, 1\n Mov r1, 7\n SetPathStopFrame\n"
                   " Mov r0, 1\n Mov r1, 90\n SetPathTurnPlyr\n Mov r0, 12\n Mov r1, 3\n Mov r2, 4\n Mov r3, 5\n"
                   " SetPathPos\n Mov r0, 1\n Mov r1, 12\n SetPathMove\n"));
  const sScript::PathData* path = script.GetPath(1);
  // Five commands give four actions, because SetPathPos writes to the table of positions and
  // queues nothing. SetPathMove then names position 12 of that table.
  ASSERT_EQ(path->actions.size(), 4u);
  EXPECT_EQ(path->actions[0].kind, sScript::PATH_WAIT);
  EXPECT_EQ(path->actions[0].value, 15) << "half a second is 15 frames";
  EXPECT_EQ(path->wait, 15) << "the first action starts at once";
  // SetPathStopFrame counts in frames already, so its 7 is not converted as the half second before
  // it was.
  EXPECT_EQ(path->actions[1].value, 7);
  EXPECT_EQ(path->actions[2].kind, sScript::PATH_TURN_PLAYER);
  EXPECT_EQ(path->actions[3].kind, sScript::PATH_MOVE);
  EXPECT_EQ(script.GetPathPosData(12).z, 5.0f);
  EXPECT_NEAR(actionFloat(path->actions[2]), kPi / 2.0f, 1e-6f) << "the turn is kept in radians";

  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 6\n SetPathMotion\n Mov r0, 1\n Mov r1, 1.5\n SetChrPathSpeed\n"));
  // The queue outlives the script: the two new actions are added behind the four of the run
  // before, and the path pointer fetched earlier still serves.
  ASSERT_EQ(path->actions.size(), 6u);
  EXPECT_EQ(path->actions[4].kind, sScript::PATH_MOTION);
  EXPECT_EQ(path->actions[4].value, 6);
  EXPECT_EQ(path->actions[5].kind, sScript::PATH_SPEED);
  EXPECT_EQ(actionFloat(path->actions[5]), 1.5f);

  // The fading object keeps the alpha its fade gives it: the camera distance no longer sets it.
  thing.setAlpha(0.5f, false, false);
  EXPECT_FALSE(run(" Mov r0, 1\n SetPathFadeOut\n"));
  const float fading = thing.getAlpha();
  thing.updateAlpha();
  EXPECT_EQ(thing.getAlpha(), fading);

  // DeleteObj empties the entry although a fade out was asked for just before.
  EXPECT_FALSE(run(" Mov r0, 1\n SetPathFadeOut\n Mov r0, 1\n DeleteObj\n"));
  EXPECT_EQ(script.GetPathObject(1), nullptr) << "the entry is emptied";
}

TEST_F(ScriptCommandsObjectTest, MoveKeepsTheHeightAndEndsTheTurn) {
  thing.setPos(Vector3(0.0f, 5.0f, 0.0f));
  // The operands are x and z, and the height is not among them. The object takes one step of 1 a
  // frame, so x is 1 after the first frame and 2 after the second. Each Move ends the slot's turn,
  // which leaves the final Mov for the third frame.
  EXPECT_TRUE(run(" Mov r0, 1\n Mov r1, 10\n Mov r2, 0\n Move\n Mov r0, 1\n Mov r1, 10\n Mov r2, 0\n Move\n"
                  " Mov v3, 1\n"));
  EXPECT_EQ(var(3), 0.0f) << "the second move waits for the next frame";
  EXPECT_NEAR(thing.getPos().x, 1.0f, 1e-5f);
  EXPECT_EQ(thing.getPos().y, 5.0f);
  EXPECT_NEAR(thing.getRot().y, kPi / 2.0f, 1e-5f) << "it turns to its way";
  EXPECT_TRUE(script.UpdateScript());
  EXPECT_NEAR(thing.getPos().x, 2.0f, 1e-5f);
  EXPECT_FALSE(script.UpdateScript());
  EXPECT_EQ(var(3), 1.0f);
}

TEST_F(ScriptCommandsObjectTest, PausingStepSoundsTwiceKeepsThemSilent) {
  thing.setStepSE(5, 10.0f);
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 1\n PauseStepSE\n"));
  EXPECT_EQ(thing.getStepSeId(), 0);
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 0\n PauseStepSE\n"));
  EXPECT_EQ(thing.getStepSeId(), 5);
  // A pause saves the current sound number and sets it to 0, and the resume puts the saved one
  // back. The first pause saves 5, the second saves 0 over it, so the resume brings back 0.
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 1\n PauseStepSE\n Mov r0, 1\n Mov r1, 1\n PauseStepSE\n"
                   " Mov r0, 1\n Mov r1, 0\n PauseStepSE\n"));
  EXPECT_EQ(thing.getStepSeId(), 0) << "the second pause saved the silence";
}

TEST_F(ScriptCommandsObjectTest, APointMoveWithinReachEndsInTheFirstFrameAndItsWaitGoesOn) {
  thing.setPos(Vector3(0.0f, 2.0f, 0.0f));
  // The target is only 0.5 away in z and counts as reached in the first frame, which clears the
  // request. The block still needs two more frames: one in which the wait ends, and one for the
  // record behind it.
  EXPECT_TRUE(run(" Mov r0, 1\n Mov r1, 0\n Mov r2, 0.5\n Mov r3, 0.1\n Mov r4, 0\n SetPointAutoMove\n"
                  " Mov r0, 1\n WaitPointAutoMove\n Mov v4, 1\n"));
  EXPECT_EQ(script.GetProcessor()->GetMoveRequest(1)->toPoint, 0);
  EXPECT_EQ(script.GetProcessor()->GetMoveRequest(1)->speed, 0.0f);
  EXPECT_EQ(var(4), 0.0f);
  EXPECT_TRUE(script.UpdateScript()) << "the wait advances on its next run and still ends that frame";
  EXPECT_EQ(var(4), 0.0f);
  EXPECT_FALSE(script.UpdateScript());
  EXPECT_EQ(var(4), 1.0f);
}

TEST_F(ScriptCommandsObjectTest, MineCommandsPlaceAndRemoveMines) {
  EXPECT_FALSE(run(" Mov r0, 4\n Mov r1, 1\n Mov r2, 2\n Mov r3, 3\n Mov r4, 6\n Mov r5, 1\n SetEventMine\n"
                   " Mov r0, 4\n Mov r1, 0\n SetMineEfc\n Mov r0, 9\n SetNoEntryBtnCheck\n"));
  // The first free place takes the mine, so it is found at index 0 although its number is 4. The
  // operands are the number, the position, the radius and the search flag; SetMineEfc then writes
  // the icon by number.
  EXPECT_EQ(script.m_mine[0].m_id, 4);
  EXPECT_EQ(script.m_mine[0].m_radius, 6.0f);
  EXPECT_EQ(script.m_mine[0].m_search, 1);
  EXPECT_EQ(script.m_mine[0].m_icon, 0);
  EXPECT_EQ(script.m_mine[0].m_talk, 0) << "a script's mine is no talk mine";
  ASSERT_EQ(script.GetNoEntryBtn().size(), 1u);
  EXPECT_EQ(script.GetNoEntryBtn()[0], 9);
  EXPECT_FALSE(run(" Mov r0, 4\n DeleteEventMine\n"));
  // DeleteEventMine finds the mine by its number 4, not by its index, and gives the place back.
  EXPECT_TRUE(script.m_mine[0].IsFree());
}

}  // namespace

namespace {

TEST_F(ScriptCommandsObjectTest, NpcHitSizesSetTheRadiusAndTheTalkLength) {
  FieldNpc npc;
  ASSERT_EQ(script.SetPathObject(&npc), 2);
  // The radius is twice the size, and the talk length is 18 more than the radius: size 1 gives 2
  // and 20, size 2 gives 4 and 22. Size 0 sets both to 0, without the 18; it comes after size 2 so
  // that old values would show.
  struct Case {
    int size;
    float radius, talk;
  } cases[] = {{2, 4.0f, 22.0f}, {0, 0.0f, 0.0f}, {1, 2.0f, 20.0f}};
  for (const Case& c : cases) {
    EXPECT_FALSE(run(" Mov r0, 2\n Mov r1, " + std::to_string(c.size) + "\n SetNpcAtari\n"));
    EXPECT_EQ(npc.getHitSphereRadius(0), c.radius) << c.size;
    EXPECT_EQ(npc.GetTalkLength(), c.talk) << c.size;
  }
  // Entry 1 is no NPC and still takes size 3 as radius 6. SetNpcMove_dis2 only has to let the
  // block end here; no effect of it is checked.
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 3\n SetNpcAtari\n Mov r0, 2\n Mov r1, 2.7\n SetNpcMove_dis2\n"));
  EXPECT_EQ(thing.getHitSphereRadius(0), 6.0f) << "any object takes the radius";
}

}  // namespace

namespace {

TEST_F(ScriptCommandsObjectTest, MotionNumbersAreMappedByTheKindOfObject) {
  // Two NPCs with different mappings: this one maps motion 4 to 1, while the follower below maps
  // 71 to 64 as the player does.
  FieldNpc person(2);
  FieldNpc other;
  other.SetRole(FieldNpc::ROLE_FOLLOWER);
  ASSERT_EQ(script.SetPathObject(&person), 2);
  ASSERT_EQ(script.SetPathObject(&other), 3);
  // Added motions 90 and 91 in the object's first two extra slots.
  for (int slot = 0; slot < 2; ++slot) {
    // The scene hands out this number for the next motion read, so slot 0 gets 90 and slot 1 gets
    // 91.
    scene.extAnimId = 90 + slot;
    ASSERT_FALSE(run(" Mov r0, 1\n Mov r1, " + std::to_string(72 + slot) + "\n Mov r2, 0\n ReadMotion\n"));
  }
  // The player turns 71 into 64 and has nothing for 8. The plain object plays 5 unchanged, and its
  // 72 and 73 play the added motions 90 and 91. Number 101 lies past the added ones and plays
  // nothing.
  struct Case {
    int path, motion;
    int expected;  // the motion played, -1 none
  } cases[] = {
      {0, 71, 64}, {0, 8, -1}, {1, 5, 5}, {1, 101, -1}, {2, 4, 1}, {2, 9, -1}, {3, 71, 64}, {1, 72, 90}, {1, 73, 91},
  };
  for (const Case& c : cases) {
    hero.played.clear();
    thing.played.clear();
    // No case expects -7, so finding it afterwards means that the command played nothing on that
    // NPC.
    person.setMotion(-7);
    other.setMotion(-7);
    EXPECT_FALSE(run(" Mov r0, " + std::to_string(c.path) + "\n Mov r1, " + std::to_string(c.motion) +
                     "\n SetMotion\n"));
    int played = -1;
    if (c.path == 0 && !hero.played.empty()) played = hero.played.back();
    if (c.path == 1 && !thing.played.empty()) played = thing.played.back();
    if (c.path == 2 && person.GetCurrentMotion() != -7) played = person.GetCurrentMotion();
    if (c.path == 3 && other.GetCurrentMotion() != -7) played = other.GetCurrentMotion();
    EXPECT_EQ(played, c.expected) << c.path << " " << c.motion;
  }
  // Past the extra motions nothing changes, not even the playback step.
  thing.setAnimStepFrame(0.5f);
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 101\n SetMotion\n"));
  EXPECT_EQ(thing.getAnimStepFrame(), 0.5f);
  // 100 is still in range although nothing was read into that slot, and it puts the step back to
  // 1; 101 just above left it at 0.5.
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 100\n SetMotion\n"));
  EXPECT_EQ(thing.getAnimStepFrame(), 1.0f) << "the last extra motion plays from the normal step";
}

// The opcodes above the first range that share a handler do what their first opcode does.
TEST_F(ScriptCommandsObjectTest, SharedOpcodesRunTheSameCommands) {
  thing.setShadowCaster(true);
  thing.setLoop(false);
  thing.setDir(1.0f);
  thing.setMotionMode(2);
  thing.setPos(Vector3(1.0f, 1.0f, 1.0f));
  // The op form names a record by its number. As the checks below show, 326 sets the scale, 344
  // the position, 346 the direction in degrees, 348 plays a motion, and 227 sets the shadow and
  // answers the former state.
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 5\n Mov r2, 6\n Mov r3, 7\n op 326\n"
                   " Mov r0, 1\n Mov r1, 8\n Mov r2, 9\n Mov r3, 10\n op 344\n"
                   " Mov r0, 1\n Mov r1, 90\n op 346\n"
                   " Mov r0, 1\n Mov r1, 6\n op 348\n"
                   " Mov r0, 1\n Mov r1, 0\n op 227\n Mov v1, r0\n"
                   " Mov r0, 1\n Mov r1, 1\n op 290\n op 312\n"));
  EXPECT_EQ(thing.getScale(), Vector3(5.0f, 6.0f, 7.0f));
  EXPECT_EQ(thing.getPos(), Vector3(8.0f, 9.0f, 10.0f));
  // One entry in the list means one placement by script, with the floor flag set; the setPos call
  // of this test is not recorded there.
  EXPECT_EQ(thing.placedOnFloor, std::vector<bool>{true});
  // SetPlayerPos takes no entry: its three registers are the position, and it goes to the player.
  EXPECT_FALSE(run(" Mov r0, 4\n Mov r1, 5\n Mov r2, 6\n SetPlayerPos\n"));
  EXPECT_EQ(hero.getPos(), Vector3(4.0f, 5.0f, 6.0f));
  EXPECT_EQ(hero.placedOnFloor, std::vector<bool>{true});
  EXPECT_NEAR(thing.getRot().y, kPi / 2.0f, 1e-5f);
  EXPECT_EQ(thing.played, std::vector<int>{6});
  EXPECT_EQ(thing.getModelKind(), 2) << "the motion mode stays";
  EXPECT_EQ(var(1), 1.0f);
  EXPECT_FALSE(thing.isShadowCaster());
  EXPECT_TRUE(thing.isLoop());
}

TEST_F(ScriptCommandsObjectTest, ScaleAlphaAndTheirFadesReachTheObject) {
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 2\n Mov r2, 3\n Mov r3, 4\n SetScale\n"
                   " Mov r0, 1\n Mov r1, 31\n DemoSetCharAlpha\n"));
  EXPECT_EQ(thing.getScale(), Vector3(2.0f, 3.0f, 4.0f));
  EXPECT_EQ(thing.getAlpha(), 1.0f) << "level 31 is opaque";
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 0\n SetAlpha\n"));
  EXPECT_EQ(thing.getAlpha(), 0.0f);
  thing.updateAlpha();
  EXPECT_EQ(thing.getAlpha(), 0.0f) << "a fixed alpha is kept by the frame's update";
  // The alpha was fixed at 0 before. Switching the far fade off replaces that with full opacity,
  // and the near fade distance is set separately.
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 1\n SetObjCamDistFade\n Mov r0, 1\n Mov r1, 40\n"
                   " SetStartObjCamNearFade\n"));
  EXPECT_EQ(thing.getAlpha(), 1.0f) << "the far fade off makes it opaque";
  EXPECT_EQ(thing.getNearFadeStartDist(), 40.0f);
}

// Keeps the six values its script handed over.
class ParamObject : public RecordingObject {
public:
  // Appends one row a call, so the test sees how often the object was reached as well as the order
  // of the values.
  void setParamGene(float a, float b, float c, float d, float e, float f) override {
    params.push_back({a, b, c, d, e, f});
  }
  std::vector<std::vector<float>> params;
};

TEST_F(ScriptCommandsObjectTest, SetParamGeneHandsTheSixValuesToTheObject) {
  ParamObject crate;
  ASSERT_EQ(script.SetPathObject(&crate), 2);
  // The second command changes only r0. Entry 9 is empty, so the single row must come from the
  // first command.
  EXPECT_FALSE(run(" Mov r0, 2\n Mov r1, 1\n Mov r2, 2\n Mov r3, 3\n Mov r4, 4.5\n Mov r5, -5\n Mov r6, 6\n"
                   " SetParam_Gene\n Mov r0, 9\n SetParam_Gene\n"));
  EXPECT_EQ(crate.params, (std::vector<std::vector<float>>{{1.0f, 2.0f, 3.0f, 4.5f, -5.0f, 6.0f}}))
      << "once, in order; an empty entry takes nothing";
  // A plain object makes nothing of them.
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 1\n SetParam_Gene\n"));
}

TEST_F(ScriptCommandsObjectTest, PointRequestsTakeTheirOperandsAndTheirWaitsHoldUntilTheyEnd) {
  // The point is 10 away at 0.25 a frame, so the request is still active after one frame; Wait 1
  // keeps the block running while it is read.
  EXPECT_TRUE(run(" Mov r0, 1\n Mov r1, 10\n Mov r2, 0\n Mov r3, 0.25\n Mov r4, 1\n SetPointAutoMove\n Wait 1\n"));
  const ScriptProcessor::MoveRequest* q = script.GetProcessor()->GetMoveRequest(1);
  EXPECT_EQ(q->toPoint, 1);
  EXPECT_EQ(q->speed, 0.25f);
  EXPECT_EQ(q->run, 1);
  EXPECT_EQ(q->target, Vector3(10.0f, 0.0f, 0.0f));
  EXPECT_NEAR(thing.getRot().y, kPi / 2.0f, 1e-5f) << "it turns to the point at once";

  // Runs the block to its end, so that the next script starts with nothing left over from this
  // one.
  while (script.UpdateScript()) {
  }

  // The turn speed is radians a frame as given: a half turn at 0.1 takes 32 frames.
  thing.setDir(0.0f);
  EXPECT_TRUE(run(" Mov r0, 1\n Mov r1, 0\n Mov r2, -10\n Mov r3, 0.1\n SetPointAutoRotate\n"
                  " Mov r0, 1\n WaitPointAutoRotate\n Mov v6, 1\n"));
  q = script.GetProcessor()->GetMoveRequest(1);
  EXPECT_EQ(q->turnToPoint, 1);
  EXPECT_EQ(q->turn, 0.1f);
  EXPECT_EQ(q->target, Vector3(0.0f, 0.0f, -10.0f));
  // Starts at 1 because run has already done the first frame. The limit of 100 keeps the loop
  // finite if the wait never ends.
  int frames = 1;
  while (script.UpdateScript() && frames < 100) ++frames;
  EXPECT_EQ(var(6), 1.0f);
  EXPECT_GE(frames, 20) << "the wait holds while the point turn runs";
  EXPECT_LE(frames, 40);
  // The absolute value is taken because pi and -pi are the same heading, and the turn may end on
  // either side.
  EXPECT_NEAR(std::fabs(thing.getRot().y), kPi, 0.1f) << "it faces the point to within one turn step";

  while (script.UpdateScript()) {
  }
  FieldNpc talking(2), idle(3);
  ASSERT_EQ(script.SetPathObject(&talking), 2);
  ASSERT_EQ(script.SetPathObject(&idle), 3);
  talking.SetTalkAction(nullptr, 0);
  // The idle NPC is commanded first on purpose: the talking one holds its command, and the records
  // behind it, such as the write to v7, do not run.
  EXPECT_TRUE(run(" Mov r0, 3\n Mov r1, 5\n Mov r2, 5\n Mov r3, 0.2\n SetPointAutoRotate\n"
                  " Mov r0, 2\n Mov r1, 5\n Mov r2, 5\n Mov r3, 0.2\n SetPointAutoRotate\n Mov v7, 1\n"));
  EXPECT_EQ(script.GetProcessor()->GetMoveRequest(3)->turnToPoint, 1) << "an NPC not talking turns";
  EXPECT_EQ(script.GetProcessor()->GetMoveRequest(2)->turnToPoint, 0) << "a talking NPC holds the command";
  EXPECT_TRUE(script.UpdateScript());
  EXPECT_EQ(var(7), 0.0f);
}

// Keeps each pause asked of it and counts its updates.
class PauseObject : public RecordingObject {
public:
  void pause(bool on) override {
    pauses.push_back(on);
    RecordingObject::pause(on);
  }
  // Only counts; the update of the base class is not run.
  void update() override { ++updates; }
  std::vector<bool> pauses;
  int updates = 0;
};

TEST_F(ScriptCommandsObjectTest, AnimationSwitchAndFrameReachTheObject) {
  PauseObject a;
  ASSERT_EQ(script.SetPathObject(&a), 2);
  EXPECT_FALSE(run(" Mov r0, 2\n Mov r1, 0\n SetObjectAnimation\n Mov r0, 2\n Mov r1, 1\n SetObjectAnimation\n"
                   " Mov r0, 2\n Mov r1, 0.5\n SetObjectAnimation\n"));
  EXPECT_EQ(a.pauses, (std::vector<bool>{true, false, true})) << "0 pauses, other values run; 0.5 is 0";
  // An object shows a new frame when it is updated, so the command has to call update itself; the
  // count of 1 says that it does so once.
  EXPECT_FALSE(run(" Mov r0, 2\n Mov r1, 12.5\n SetAnimFrame\n"));
  EXPECT_EQ(a.updates, 1) << "the frame is shown at once";
}

TEST_F(ScriptCommandsObjectTest, CamDistFadeSwitchesTheFarFade) {
  // Far beyond the far fade's end from the camera at the origin.
  thing.setPos(Vector3(0.0f, 0.0f, FieldObject::FAR_FADE_END_DIST * 2.0f));
  // The operand works the other way round from what the command's name suggests: 0 leaves the far
  // fade on and 1 takes it off.
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 0\n SetObjCamDistFade\n"));
  EXPECT_LT(thing.camDistFade(), 1.0f) << "the far fade is on";
  // Moved close to the camera, where the near fade and not the far fade lowers the alpha.
  thing.setPos(Vector3(0.0f, 0.0f, 1.0f));
  EXPECT_LT(thing.camDistFade(), 1.0f) << "the near fade is on";
  thing.setPos(Vector3(0.0f, 0.0f, FieldObject::FAR_FADE_END_DIST * 2.0f));
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 1\n SetObjCamDistFade\n"));
  EXPECT_EQ(thing.camDistFade(), 1.0f) << "the far fade is off";
  thing.setPos(Vector3(0.0f, 0.0f, 1.0f));
  EXPECT_LT(thing.camDistFade(), 1.0f) << "the near fade is on either way";
}

TEST_F(ScriptCommandsObjectTest, DemoMovCharWalksOneStepAFrameUntilItArrives) {
  // Operand 4 in r1 selects this point by its number, pos004. Added before run, which writes the
  // points to the archive.
  arrange.add("pos004", 3.0f, 0.0f, 0.0f);
  thing.setMoveSpeed(1.0f);
  thing.setSpeedRate(1.0f);
  // Speed 1 times rate 1 gives one unit a frame, so x goes 1, 2, 3. Each of these runs ends its
  // frame, the arriving one too, and v5 is written only in the fourth.
  EXPECT_TRUE(run(" Mov r0, 1\n Mov r1, 4\n DemoMovChar\n Mov v5, 1\n"));
  EXPECT_NEAR(thing.getPos().x, 1.0f, 1e-5f);
  EXPECT_TRUE(script.UpdateScript());
  EXPECT_NEAR(thing.getPos().x, 2.0f, 1e-5f);
  EXPECT_TRUE(script.UpdateScript()) << "the arriving run still ends the frame";
  EXPECT_NEAR(thing.getPos().x, 3.0f, 1e-5f);
  EXPECT_EQ(var(5), 0.0f);
  EXPECT_FALSE(script.UpdateScript());
  EXPECT_EQ(var(5), 1.0f);

  // Each of the two walks costs a frame even when there is nothing to walk: the first starts on
  // its point, and the second names a point 9 that was never added. The block ends in the third
  // frame.
  EXPECT_TRUE(run(" Mov r0, 1\n Mov r1, 4\n DemoMovChar\n Mov r0, 1\n Mov r1, 9\n DemoMovChar\n"));
  EXPECT_NEAR(thing.getPos().x, 3.0f, 1e-5f) << "at the point already: over on the first run";
  EXPECT_TRUE(script.UpdateScript()) << "an unknown point ends the walk, and its frame";
  EXPECT_FALSE(script.UpdateScript());
}

TEST_F(ScriptCommandsObjectTest, DirectionVectorsAndKeepingADistance) {
  // An angle becomes its sine in r0 and its cosine in r2, so 90 degrees points along x as (1, 0).
  EXPECT_FALSE(run(" Mov r0, 90\n TransDirToVec\n Mov v1, r0\n Mov v2, r2\n"));
  EXPECT_NEAR(var(1), 1.0f, 1e-6f);
  EXPECT_NEAR(var(2), 0.0f, 1e-6f);
  // The object is 5 away from the player at the origin. Asked for a distance of 10, it keeps its
  // direction and both coordinates double, to (6, 8).
  thing.setPos(Vector3(3.0f, 0.0f, 4.0f));
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 0\n Mov r2, 10\n SetPosAwayObject\n"));
  EXPECT_NEAR(thing.getPos().x, 6.0f, 1e-5f);
  EXPECT_NEAR(thing.getPos().z, 8.0f, 1e-5f);
  // The object is its own reference, so the distance is 0 and there is no direction to push it in.
  EXPECT_FALSE(run(" Mov r0, 0\n Mov r1, 0\n Mov r2, 10\n SetPosAwayObject\n"));
  EXPECT_EQ(hero.getPos().x, 0.0f) << "an object on its reference stays";
}

TEST_F(ScriptCommandsObjectTest, NpcTalkAndStepSoundSettings) {
  FieldNpc npc(2);
  ASSERT_EQ(script.SetPathObject(&npc), 2);
  npc.setDir(0.5f);
  EXPECT_FALSE(run(" Mov r0, 2\n Mov r1, 1\n SetNpcTalkTurn\n"));
  EXPECT_EQ(npc.GetReturnDir(), 0.5f);
  // The direction is changed before the second command, so a return direction saved again would
  // read 1.5.
  npc.setDir(1.5f);
  EXPECT_FALSE(run(" Mov r0, 2\n Mov r1, 0\n SetNpcTalkTurn\n Mov r0, 2\n Mov r1, 2\n ChangeTalkCamera\n"));
  EXPECT_EQ(npc.GetReturnDir(), 0.5f) << "clearing the turn keeps the return direction";
  EXPECT_EQ(npc.GetTalkCamera(), 2);
  // Ending the talk sets the talk camera to 4. The second command names the plain object, which is
  // no NPC, and must let the block go on.
  EXPECT_FALSE(run(" Mov r0, 2\n SetTalkActionEnd\n Mov r0, 1\n SetTalkActionEnd\n"));
  EXPECT_EQ(npc.GetTalkCamera(), 4);
  // The two talk cameras are given different numbers, 3 for the event and 2 for the field, so the
  // result tells which one was taken.
  EXPECT_FALSE(run(" Mov r0, 2\n Mov r1, 3\n SetEventTalkCamera\n Mov r0, 2\n Mov r1, 2\n SetFieldTalkCamera\n"
                   " Mov r0, 2\n SetTalkAction\n"));
  EXPECT_EQ(npc.GetTalkCamera(), 3) << "a script's talk takes the event talk camera";
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 0\n SetIsMoveHit\n Mov r0, 1\n Mov r1, 1\n Mov r2, 2\n Mov r3, 3\n"
                   " SetMoveHitOffset\n Mov r0, 1\n Mov r1, 7.5\n SetMonsterMoveHitSize\n"));
  EXPECT_FALSE(thing.isHitEnabled());
  EXPECT_EQ(thing.getHitSphereParam(0).offset, Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(thing.getHitSphereRadius(0), 7.5f) << "the size keeps the offset";
  // A positive sound gets 0x1000000 added, so 12 becomes 0x100000C and 16777215 becomes 0x1FFFFFF.
  // Zero and -1 are kept as they are, without the base. The largest int ends as 0 and not as a
  // wrapped number.
  struct Case {
    int sound, id;
  } cases[] = {{12, 0x1000000 + 12}, {-1, -1}, {0, 0}, {16777215, 0x1FFFFFF}, {2147483647, 0}};
  for (const Case& c : cases) {
    EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, " + std::to_string(c.sound) + "\n SetStepSE\n"));
    EXPECT_EQ(thing.getStepSeId(), c.id) << c.sound;
  }
}

TEST_F(ScriptCommandsObjectTest, NpcPositionSoundPlaysTheWholeIdAtOnce) {
  FieldNpc npc(2);
  npc.setScene(&scene);
  npc.setPos(Vector3(0.0f, 0.0f, 125.0f));
  ASSERT_EQ(script.SetPathObject(&npc), 2);
  std::vector<uint32_t> played;
  float volume = 0.0f;
  // Starts from the links already set and changes only the sound, so the others stay as they were.
  sScript::FieldLinks links = script.GetFieldLinks();
  links.playNpcSe = [&](uint32_t id, float v, float) {
    played.push_back(id);
    volume = v;
  };
  script.SetFieldLinks(links);
  // 16777222 is 0x1000006, a number that a float still holds exactly. The second command names the
  // plain object and must stay silent, so one sound is expected.
  EXPECT_FALSE(run(" Mov r0, 2\n Mov r1, 16777222\n PlayNpcPositionSe\n Mov r0, 1\n Mov r1, 16777224\n"
                   " PlayNpcPositionSe\n"));
  ASSERT_EQ(played.size(), 1u) << "played in the command's frame, and only for an NPC";
  EXPECT_EQ(played[0], 0x1000006u) << "the id as given, no cue base added";
  EXPECT_NEAR(volume, 0.5f, 1e-5f) << "the volume of its distance";
  EXPECT_EQ(FieldNpc::GetNpcSE(0).id, 0u) << "the queue is played out";
  // The callback refers to locals of this test and is taken out again before they end.
  links.playNpcSe = nullptr;
  script.SetFieldLinks(links);
}

TEST_F(ScriptCommandsObjectTest, SwitchesOfTheSecondRangeReachTheirObject) {
  FieldNpc npc(2);
  ASSERT_EQ(script.SetPathObject(&npc), 2);
  // Sets each switch once with whole numbers; the second run then moves them the other way or
  // tries a fraction.
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 0\n SetDisp\n Mov r0, 1\n Mov r1, 1\n DemoSetCharShadowDisp\n"
                   " Mov r0, 2\n Mov r1, 1\n SetNpcAutoDisappear\n Mov r0, 2\n Mov r1, 1\n SetCheckPlGesture\n"
                   " Mov r0, 2\n Mov r1, 0.5\n Mov r2, 0\n SetNpcChasePlayer\n"));
  EXPECT_FALSE(thing.isActive());
  EXPECT_TRUE(thing.isShadowCaster());
  EXPECT_TRUE(npc.IsAutoDisappear());
  EXPECT_TRUE(npc.IsCheckGesture());
  EXPECT_FALSE(npc.IsChasing()) << "the chase operand is truncated first: 0.5 is no";
  // SetDisp turns the object back on with 0.5, so it counts the fraction as yes.
  // SetNpcAutoDisappear was on already and has to stay on with 0.5. The chase takes a whole 1 this
  // time.
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 0.5\n SetDisp\n Mov r0, 2\n Mov r1, 0.5\n SetNpcAutoDisappear\n"
                   " Mov r0, 2\n Mov r1, 1\n Mov r2, 0\n SetNpcChasePlayer\n Mov r0, 2\n Mov r1, 0\n"
                   " SetCheckPlGesture\n"));
  EXPECT_TRUE(thing.isActive());
  EXPECT_TRUE(npc.IsAutoDisappear()) << "a flag: 0.5 is yes";
  EXPECT_TRUE(npc.IsChasing());
  EXPECT_FALSE(npc.IsCheckGesture());
}

TEST_F(ScriptCommandsObjectTest, PauseAllStepSoundsReachesEveryListOfTheObjectManager) {
  // The manager lets its player go when it ends: the player outlives it.
  RecordingObject walker(FieldObject::OBJECT_TYPE_PLAYER);
  FieldObjectManager objects;
  ASSERT_GE(objects.AddPlayer(walker, 0), 0);
  auto npc = std::make_unique<FieldNpc>(2);
  // The manager takes ownership at the move below, so the plain pointer is kept for the checks; it
  // is good as long as objects exists.
  FieldNpc* villager = npc.get();
  objects.AddNpc(std::move(npc));
  auto item = std::make_unique<RecordingObject>(FieldObject::OBJECT_TYPE_ITEM);
  RecordingObject* box = item.get();
  objects.AddItem(std::move(item), 0);
  // Three different numbers, so a sound given back to the wrong object would show.
  walker.setStepSE(5, 10.0f);
  villager->setStepSE(6, 10.0f);
  box->setStepSE(7, 10.0f);
  sScript::FieldLinks links;
  links.objects = &objects;
  script.SetFieldLinks(std::move(links));
  // The operand is a flag: 0.5 pauses, and a plain 0 in the next run gives each object its own
  // sound back.
  EXPECT_FALSE(run(" Mov r0, 0.5\n PauseAllNpcStepSE\n"));
  EXPECT_EQ(walker.getStepSeId(), 0) << "the player's list too";
  EXPECT_EQ(villager->getStepSeId(), 0);
  EXPECT_EQ(box->getStepSeId(), 0);
  EXPECT_FALSE(run(" Mov r0, 0\n PauseAllNpcStepSE\n"));
  EXPECT_EQ(walker.getStepSeId(), 5);
  EXPECT_EQ(villager->getStepSeId(), 6);
  EXPECT_EQ(box->getStepSeId(), 7);
  // The links point to the local manager, so they are emptied before it ends.
  script.SetFieldLinks({});
}

// A flag operand is any non-zero value, fractions too; only the integer operands truncate.
TEST_F(ScriptCommandsObjectTest, FlagOperandsCountFractionsAsYes) {
  // The loop and the hit start switched off, so a 0.5 taken as 0 would leave them off and fail the
  // checks below.
  thing.setLoop(false);
  thing.setHitEnabled(false);
  thing.setStepSE(5, 10.0f);
  // Wait 5 keeps the block running so that the move request can still be read. In SetPathAutoMove
  // the 0.1 is a speed and the 0.5 the run flag, which is stored as 1.
  EXPECT_TRUE(run(" Mov r0, 1\n Mov r1, 0.5\n SetMotionLoop\n Mov r0, 1\n Mov r1, 0.5\n SetIsMoveHit\n"
                  " Mov r0, 1\n Mov r1, 0.5\n PauseStepSE\n Mov r0, 1\n Mov r1, 0.1\n Mov r2, 0.5\n"
                  " SetPathAutoMove\n Mov r0, 4\n Mov r1, 1\n Mov r2, 2\n Mov r3, 3\n Mov r4, 6\n Mov r5, 0.5\n"
                  " SetEventMine\n Mov r0, 4\n Mov r1, 0.5\n SetMineEfc\n Wait 5\n"));
  EXPECT_TRUE(thing.isLoop());
  EXPECT_TRUE(thing.isHitEnabled());
  EXPECT_EQ(thing.getStepSeId(), 0) << "paused";
  EXPECT_EQ(script.GetProcessor()->GetMoveRequest(1)->run, 1);
  EXPECT_EQ(script.m_mine[0].m_search, 1);
  EXPECT_EQ(script.m_mine[0].m_icon, 1);
}

// Numbers from 72 name an added motion slot; lower ones, even a saturated register, none.
TEST_F(ScriptCommandsObjectTest, ReadMotionFillsTheSlotPastTheCommonMotions) {
  // The slot is the number minus 72, so 75 fills slot 3, and 71 is one too low. The last two lie
  // outside the range of an int and must not end up in a slot.
  struct Case {
    const char* motion;
    int slot;  // -1 none
  } cases[] = {{"72", 0}, {"75", 3}, {"71", -1}, {"-3000000000", -1}, {"3000000000", -1}};
  int id = 40;
  for (const Case& c : cases) {
    // Each case gets a number of its own, so a motion left by an earlier case is not taken for the
    // new one.
    scene.extAnimId = ++id;
    EXPECT_FALSE(run(std::string(" Mov r0, 1\n Mov r1, ") + c.motion + "\n Mov r2, 0\n ReadMotion\n"));
    int slot = -1;
    for (int k = 0; k < FieldObject::EXT_MOTION_NUM; ++k) {
      if (thing.getExtMotion(k) == id) slot = k;
    }
    EXPECT_EQ(slot, c.slot) << c.motion;
  }
}

TEST_F(ScriptCommandsObjectTest, OnlyTheDirectMotionSetsTheMotionMode) {
  thing.setMotionMode(2);
  // Both commands play a motion and leave the mode at 2, which makes the 0 after SetDirectMotion a
  // change by that command alone.
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 5\n SetMotion\n Mov r0, 1\n Mov r1, 5\n"
                   " SetDirectMotion_UnChangeModelMode\n"));
  EXPECT_EQ(thing.getModelKind(), 2);
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 101\n SetDirectMotion\n"));
  EXPECT_EQ(thing.getModelKind(), 0) << "stored even for a motion that plays nothing";
  // Clears what the first run played, so the single entry expected below is the direct motion 6.
  thing.played.clear();
  EXPECT_FALSE(run(" Mov r0, 1\n Mov r1, 6\n SetDirectMotion\n"));
  ASSERT_EQ(thing.played.size(), 1u);
  EXPECT_EQ(thing.played[0], 6);
}

}  // namespace

// A field where every point can be stood on.
class StandingScene : public FreeFieldScene {
public:
  // With every point allowed, no drop in the test below can fail for lack of a place to stand.
  bool CheckStandPos(const Vop::Mobile::Vector3&, uint32_t, FieldMapHitDefs::HIT_PRIM_ID*) override { return true; }
};

TEST_F(ScriptCommandsObjectTest, FieldMonsterCommandsReachOnlyFieldMonsters) {
  FieldMonsterGenerator generator;
  // The monster below is built with number 0, the index of this record, and takes the amount of
  // its drop from it: 30.
  FieldEncountData::SINGLE_MONSTER_DATA rec{};
  rec.dropKind = 2;
  rec.dropAmount = 30;
  // With a chance of 0 an item can appear only if the script's drop does not ask for the chance.
  rec.dropChance = 0;
  generator.mSingle.push_back(rec);
  FieldObjectManager objects;
  FieldItemGenerator items;
  items.SetObjectManager(&objects);
  FieldMonster::Links links;
  links.generator = &generator;
  links.objects = &objects;
  links.items = &items;
  FieldMonster::SetLinks(links);
  std::vector<int> deleted;
  FieldMonster::Services services;
  // The handle is the effect number plus 500, so the list of deletions tells which effect went:
  // 506 for 6 and 509 for 9.
  services.boneEffect = [](int id, Vop::Mobile::ModelBasic*, int, int) { return 500 + id; };
  services.deleteEffect = [&deleted](int handle) { deleted.push_back(handle); };
  FieldMonster::SetServices(services);

  StandingScene standing;
  FieldMonster monster(0);
  monster.setScene(&standing);
  // Has the object type of a monster but is no FieldMonster, so the commands must look at more
  // than the type.
  RecordingObject giant(FieldObject::OBJECT_TYPE_MONSTER);
  ASSERT_EQ(script.SetPathObject(&monster), 2);
  ASSERT_EQ(script.SetPathObject(&giant), 3);
  monster.SetEffect(6, false, 1);
  monster.SetEffect(9, true, 0);

  // None of the three entries holds a field monster: entry 3 is the giant, entry 0 the player and
  // entry 9 is empty.
  EXPECT_FALSE(run(" Mov r0, 3\n DeleteFieldMonsterEffect\n Mov r0, 0\n DeleteFieldMonsterEffect\n"
                   " Mov r0, 9\n DeleteFieldMonsterEffect\n"));
  EXPECT_TRUE(deleted.empty()) << "not a field monster, no path, an empty entry";
  EXPECT_FALSE(run(" Mov r0, 2\n DeleteFieldMonsterEffect\n"));
  // One command deletes both effects, in the order in which they were set, and leaves the
  // monster's list empty.
  EXPECT_EQ(deleted, (std::vector<int>{506, 509}));
  EXPECT_TRUE(monster.mEffectList.empty());

  // The drop ignores the chance (0 here) and may be asked again.
  EXPECT_FALSE(run(" Mov r0, 2\n Mov r1, 5\n Mov r2, 0\n Mov r3, 7\n DropMonstersItem\n"
                   " Mov r0, 3\n DropMonstersItem\n Mov r0, 2\n DropMonstersItem\n"));
  // Items are numbered in the order they are dropped: the two drops of the monster take 0 and 1,
  // so a drop by the giant would show up as 2.
  const FieldItem* first = static_cast<const FieldItem*>(objects.GetItem(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetItemId(), 511);
  EXPECT_EQ(first->GetItemVal(), 30);
  // r1 to r3 carry the place of the drop, here (5, 0, 7), and it becomes the home position of the
  // item.
  EXPECT_EQ(first->GetHomePos(), Vop::Mobile::Vector3(5, 0, 7));
  EXPECT_NE(objects.GetItem(1), nullptr);
  EXPECT_EQ(objects.GetItem(2), nullptr) << "the giant monster drops nothing";
  EXPECT_EQ(monster.mFlags & FieldMonster::FLAG_DROPPED, 0u) << "the script's drop is not the monster's own";

  // Links and services are static and refer to locals of this test, so both are emptied before
  // those locals end.
  FieldMonster::SetLinks(FieldMonster::Links());
  FieldMonster::SetServices(FieldMonster::Services());
}
