/*
 * Drives an sScript with small event scripts that are written as text, compiled and stored as
 * files, then checks what their blocks did. The blocks report by storing into the static array
 * behind var(), so a test reads its results there and not from the script object. Each test writes
 * its files first, then loads and starts a block with CommonSetDemo or with ReadData and a
 * StartFieldScript_ call, and steps it with UpdateScript, which returns false in the frame the
 * script ends. ForceEnd and Shutdown end a demo early through its end block. Demos and field maps
 * share the one script object, and a loaded demo keeps a map's script from being read.
 */
#include "Script/sScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EventFiles.h"
#include "ScriptFieldStandIns.h"
#include "Script/ScriptProcessor.h"
#include "Tarno/Field/FieldInput.h"
#include "Tarno/Field/FieldNpc.h"
#include "Tarno/Field/FieldPlayer.h"
#include "romgen/EventArrangeWriter.h"
#include "romgen/EventScriptCompiler.h"

namespace {

// Returns a reference into static storage, so a test can reset a value as well as read it. The
// stores belong to no script object and keep their values from one block to the next until
// something clears them.
float& var(int i) { return ScriptProcessor::Process::m_var[i]; }

// Block 250 waits two frames; the end block records its parameter; the skip block marks v5.
const char* const kDemo =
    "block 250\n Mov v1, 1\n Wait 2\n End\n"
    "block 254\n Mov v3, p0\n Mov v4, 1\n End\n"
    "block 249\n Mov v5, 1\n End\n";

// The script is declared after the files, so it is destroyed first, while the files it was loaded
// from still exist.
class sScriptTest : public ::testing::Test {
protected:
  // Compiles the text before storing it, so the tests go through the same binary form that the
  // script reads. Writing the same name again replaces what the next load finds.
  void write(const std::string& name, const std::string& source) {
    files.write(name, romgen::compileEventScript(source, name));
  }
  EventFiles files;
  sScript script;
};

TEST_F(sScriptTest, ADemoRunsItsBlockThenItsEndBlockWithParameterZero) {
  write("Demo/demo005.e", kDemo);
  script.CommonSetDemo(5);
  ASSERT_TRUE(script.IsRunning());
  EXPECT_TRUE(script.IsSkippable());
  // CommonSetDemo only gets the block ready; its first instruction waits for the first
  // UpdateScript.
  EXPECT_EQ(var(1), 0.0f) << "the block runs in the frames";
  // Counts only the calls that returned true. Frame 1 stores v1 and reaches Wait 2, frames 2 and 3
  // still report a running script, and the fourth call runs the end block and returns false, which
  // leaves 3.
  int frames = 0;
  while (script.UpdateScript()) ++frames;
  EXPECT_EQ(frames, 3) << "Wait 2 reached in frame 1 lets the end run in frame 4";
  EXPECT_EQ(var(1), 1.0f);
  // Block 254 stores its parameter 0 in v3, which looks the same as an untouched store. The 1 in
  // v4 is what shows that the block ran.
  EXPECT_EQ(var(4), 1.0f);
  EXPECT_EQ(var(3), 0.0f);
  EXPECT_FALSE(script.IsRunning());
  EXPECT_EQ(script.GetDemoReader().GetScriptPtr(), nullptr) << "the demo script is released";
  EXPECT_EQ(script.m_demo_no, -1);
}

// Game start forgets the demo's way back and its BGM and skip requests.
TEST_F(sScriptTest, InitializeClearsTheDemoRequests) {
  // Every member gets a value that differs from its reset value, so a member that Initialize
  // misses shows up. The flags go back to 0, but the return world and map go to -1, since 0 would
  // not stand apart from a real number there.
  script.m_return_transition = 3;
  script.m_bgm_lock[0] = script.m_bgm_lock[1] = 1;
  script.m_bgm_stop_request[0] = script.m_bgm_stop_request[1] = 1;
  script.mEndFlag = script.mSkipDisable = script.mSkipDisableSticky = 1;
  script.m_return_world = script.m_return_map = 4;
  script.m_return_point = 6;
  script.Initialize();
  EXPECT_EQ(script.m_return_transition, 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(script.m_bgm_lock[i], 0) << i;
    EXPECT_EQ(script.m_bgm_stop_request[i], 0) << i;
  }
  EXPECT_EQ(script.mEndFlag, 0);
  EXPECT_EQ(script.mSkipDisable, 0);
  EXPECT_EQ(script.mSkipDisableSticky, 0);
  EXPECT_EQ(script.m_return_world, -1);
  EXPECT_EQ(script.m_return_map, -1);
  EXPECT_EQ(script.m_return_point, 6) << "the start point is kept";
}

TEST_F(sScriptTest, ForceEndRunsTheEndBlockWithParameterOne) {
  write("Demo/demo005.e", kDemo);
  script.CommonSetDemo(5);
  script.UpdateScript();
  // The block is still in its Wait 2 here. ForceEnd runs block 254 itself, before it returns, so
  // v3 and v4 can be checked without another UpdateScript.
  script.ForceEnd();
  EXPECT_EQ(var(3), 1.0f);
  EXPECT_EQ(var(4), 1.0f);
  EXPECT_FALSE(script.IsRunning());
  EXPECT_FALSE(script.UpdateScript());
}

TEST_F(sScriptTest, TheSkipRunsTheSkipBlockAndEndsTheDemo) {
  write("Demo/demo005.e", kDemo);
  script.CommonSetDemo(5);
  script.UpdateScript();
  // Shutdown is the skip: it runs block 249, which marks v5, and then ends the demo as ForceEnd
  // does, with parameter 1 for block 254. mEndFlag is set as well.
  script.Shutdown();
  EXPECT_EQ(var(5), 1.0f);
  EXPECT_EQ(var(3), 1.0f);
  EXPECT_EQ(script.mEndFlag, 1);
  EXPECT_FALSE(script.IsRunning());
}

TEST_F(sScriptTest, SkippingDependsOnTheDemoNumber) {
  EXPECT_FALSE(script.IsSkippable()) << "no demo";
  write("Demo/demo197.e", kDemo);
  script.CommonSetDemo(197);
  EXPECT_TRUE(script.IsRunning());
  EXPECT_FALSE(script.IsSkippable());
  // The cases surround the run of numbers that cannot be skipped: 196 and 204 can be, while 198 to
  // 203 cannot, and 197 is checked above. 67 and 500 are single exceptions outside that run.
  struct Case {
    int demo;
    bool skippable;
  } cases[] = {{67, false},  {196, true},  {198, false}, {199, false}, {200, false}, {201, false},
               {202, false}, {203, false}, {204, true},  {500, false}, {5, true}};
  for (const Case& c : cases) {
    // Pads the number to three digits to match the file name: 5 becomes demo005, 67 becomes
    // demo067 and 196 stays as it is.
    write("Demo/demo" + std::string(c.demo < 100 ? "0" : "") + (c.demo < 10 ? "0" : "") + std::to_string(c.demo) + ".e",
          kDemo);
    // The demo of the previous case is still running at this point. Setting a new one replaces it,
    // without a ForceEnd in between.
    script.CommonSetDemo(c.demo);
    ASSERT_TRUE(script.IsRunning()) << c.demo;
    EXPECT_EQ(script.IsSkippable(), c.skippable) << c.demo;
  }
  // The demo has to be released first, because ReadData refuses a map's script while one is
  // loaded. The last case was demo 5, which can be skipped, so a demo number left behind would
  // make the check on the field block fail.
  script.ForceEnd();
  // A field block after a skippable demo is no demo.
  write("Field/m02.e", "block 143\n Wait 2\n End\n");
  ASSERT_TRUE(script.ReadData("m02"));
  script.StartFieldScript_StartNewArea();
  ASSERT_TRUE(script.IsRunning());
  EXPECT_FALSE(script.IsSkippable()) << "a field block";
  script.ForceEnd();
}

TEST_F(sScriptTest, AMissingDemoFallsBackToTheDefaultScriptAndWithoutItsBlockNothingRuns) {
  // A default script without block 250 is loaded for the missing demo but has nothing to start, so
  // the script stays idle.
  write("Field/DEFAULT.e", "block 143\n End\n");
  script.CommonSetDemo(9);
  EXPECT_FALSE(script.IsRunning());
  EXPECT_FALSE(script.UpdateScript());
  write("Field/DEFAULT.e", "block 250\n Mov v6, 1\n End\n");
  script.CommonSetDemo(9);
  EXPECT_TRUE(script.IsRunning());
  // The block has no Wait, so it starts and ends within this one call. The result is false
  // although the block ran, which v6 confirms.
  EXPECT_FALSE(script.UpdateScript());
  EXPECT_EQ(var(6), 1.0f);
}

TEST_F(sScriptTest, ADamagedDemoStopsWithItsReasonKept) {
  romgen::EventScriptWriter w;
  w.block(250);
  // Writes a record whose length is given as 3. The reader must stop there with an error that
  // names this length, and block 254 after it gives the file an end block all the same.
  w.record(1045, {}, 3);
  w.block(254);
  w.end();
  files.write("Demo/demo005.e", w.bytes());
  script.CommonSetDemo(5);
  EXPECT_FALSE(script.UpdateScript());
  EXPECT_FALSE(script.IsRunning());
  // The reason can still be read after the script has stopped.
  EXPECT_NE(script.GetLastError().find("length 3"), std::string::npos) << script.GetLastError();
}

TEST_F(sScriptTest, AFieldMapsScriptIsNotReadWhileADemoIsLoaded) {
  write("Field/m02.e", "block 143\n End\n");
  write("Demo/demo005.e", kDemo);
  script.CommonSetDemo(5);
  // The refusal must also leave the field reader untouched, so block 143 is not known afterwards.
  // The same file loads once ForceEnd has released the demo.
  EXPECT_FALSE(script.ReadData("m02"));
  EXPECT_FALSE(script.GetFieldReader().ExistEventBlock(143));
  script.ForceEnd();
  EXPECT_TRUE(script.ReadData("m02"));
  EXPECT_TRUE(script.GetFieldReader().ExistEventBlock(143));
}

TEST_F(sScriptTest, AnAreaChangeEndsTheFieldBlockAndClearsTheParametersButLeavesADemo) {
  // Wait 5 keeps the block running after its first frame, so that AreaChangeRelease has something
  // to end.
  write("Field/m02.e", "block 143\n Mov v6, 1\n Wait 5\n End\n");
  write("Demo/demo005.e", kDemo);
  ASSERT_TRUE(script.ReadData("m02"));
  script.StartFieldScript_StartNewArea();
  script.UpdateScript();
  ASSERT_TRUE(script.IsRunning());
  EXPECT_EQ(var(6), 1.0f);
  RecordingObject hero(FieldObject::OBJECT_TYPE_PLAYER);
  sScript::FieldLinks links;
  links.playerObject = &hero;
  script.SetFieldLinks(links);
  // Hides and fades the player by hand, as an event might, so that giving the player back makes a
  // visible difference.
  hero.setActive(false);
  hero.setAlphaValue(0.25f);
  script.AreaChangeRelease();
  EXPECT_FALSE(script.IsRunning()) << "leaving the area ends the field block";
  EXPECT_TRUE(hero.isActive()) << "the end of a block gives the player back";
  // Deactivates the player again after the release has activated it. Otherwise the check after
  // AreaChangeInit would pass on the work of AreaChangeRelease.
  hero.setActive(false);
  script.AreaChangeInit();
  EXPECT_EQ(var(6), 0.0f) << "entering an area starts the parameters afresh";
  EXPECT_EQ(script.GetPathObject(0), &hero) << "the player is on path 0";
  EXPECT_TRUE(hero.isActive());
  EXPECT_EQ(hero.getAlpha(), 1.0f) << "fully shown";
  script.SetFieldLinks({});

  script.CommonSetDemo(5);
  script.UpdateScript();
  ASSERT_EQ(var(1), 1.0f);
  // The demo stands in its Wait 2 with v1 set. Neither area call may touch it: v1 keeps its 1,
  // although the same AreaChangeInit cleared v6 when no demo was loaded.
  script.AreaChangeRelease();
  EXPECT_TRUE(script.IsRunning()) << "a loaded demo is not the field's to end";
  script.AreaChangeInit();
  EXPECT_EQ(var(1), 1.0f);
  script.ForceEnd();
}

// Block 131 notes the NPC's path ID and waits a frame; 133 notes its four parameters; 143 its first.
const char* const kTalkField =
    "block 131\n Mov v10, p0\n Wait 1\n End\n"
    "block 133\n Mov v11, p0\n Mov v12, p1\n Mov v13, p2\n Mov v14, p3\n End\n"
    "block 143\n Mov v15, p0\n Mov v16, p3\n End\n";

TEST_F(sScriptTest, TalkingToAnNpcStartsItsBlockWithThePathIdHoldingThePlayerUntilTheEnd) {
  write("Field/m03.e", kTalkField);
  ASSERT_TRUE(script.ReadData("m03"));
  FieldPlayer player;
  FieldInput input;
  sScript::FieldLinks links;
  links.player = &player;
  links.input = &input;
  script.SetFieldLinks(links);
  FieldNpc stranger, villager;
  ASSERT_EQ(script.SetPathObject(&villager), 0) << "entry 0 is free without a player";
  // Empties the path table, so the next object gets entry 0 again. The hero must be entered before
  // the villager, since a search skips entry 0 and an NPC there would count as unknown.
  script.InitProcesParameter();
  RecordingObject hero(FieldObject::OBJECT_TYPE_PLAYER);
  ASSERT_EQ(script.SetPathObject(&hero), 0);
  ASSERT_EQ(script.SetPathObject(&villager), 1);

  // The stranger was never entered in the path table. The talk starts all the same, with -1 as the
  // path ID.
  script.StartFieldScript_TalkNPC(&stranger);
  ASSERT_TRUE(script.IsRunning());
  EXPECT_TRUE(player.IsWaiting());
  EXPECT_EQ(input.GetInputState(), -1) << "the input is locked while the talk runs";
  EXPECT_TRUE(script.UpdateScript());
  EXPECT_EQ(var(10), -1.0f) << "an NPC outside the path table";
  // Block 131 is in its Wait 1 now. If this call were accepted or kept for later, v10 would change
  // to 1, so it is checked both here and after the loop.
  script.StartFieldScript_TalkNPC(&villager);
  EXPECT_EQ(var(10), -1.0f) << "nothing starts while a block runs";
  EXPECT_EQ(input.GetInputState(), -1);
  while (script.UpdateScript()) {
  }
  EXPECT_EQ(var(10), -1.0f);
  EXPECT_EQ(input.GetInputState(), 0) << "the input is given back at the end";

  script.StartFieldScript_TalkNPC(&villager);
  script.UpdateScript();
  EXPECT_EQ(var(10), 1.0f);
  script.ForceEnd();
}

TEST_F(sScriptTest, TheItemBlockTakesFourParametersAndTheNewAreaBlockNone) {
  write("Field/m03.e", kTalkField);
  ASSERT_TRUE(script.ReadData("m03"));
  RecordingObject item(FieldObject::OBJECT_TYPE_ITEM), stray(FieldObject::OBJECT_TYPE_ITEM);
  script.SetPathObject(&item);
  ASSERT_EQ(script.SetPathObject(&item), 1) << "the same object twice takes two entries";
  // Frees entry 1 and leaves the item in entry 0 alone. A search does not look there and reports
  // -1, and the next SetPathObject hands out entry 1 again.
  script.InitializePath(1);
  // Unlike a talk, which starts with -1 for an unknown NPC, an item missing from the table starts
  // no block at all.
  script.StartFieldScript_TouchItem(&stray, 1, 2, 3);
  EXPECT_FALSE(script.IsRunning()) << "an item outside the table gives up";
  ASSERT_EQ(script.SearchPathID(&item), -1) << "entry 0 is not searched";
  ASSERT_EQ(script.SetPathObject(&item), 1);
  // The path ID goes first and the three arguments follow, so p0 to p3 are 1, 40, 5 and 2, and
  // block 133 copies them to v11 to v14.
  script.StartFieldScript_TouchItem(&item, 40, 5, 2);
  EXPECT_FALSE(script.UpdateScript());
  EXPECT_EQ(var(11), 1.0f);
  EXPECT_EQ(var(12), 40.0f);
  EXPECT_EQ(var(13), 5.0f);
  EXPECT_EQ(var(14), 2.0f);

  // Marker values that nothing else here writes. Block 143 copies p0 and p3, so it shows whether
  // its starter overwrote them.
  ScriptProcessor::Process::m_prm[0] = 7.0f;
  ScriptProcessor::Process::m_prm[3] = 8.0f;
  script.StartFieldScript_StartNewArea();
  EXPECT_FALSE(script.UpdateScript());
  EXPECT_EQ(var(15), 7.0f) << "block 143 leaves the parameters as they were";
  EXPECT_EQ(var(16), 8.0f);
}

// Blocks of one event parameter take the first and leave the others as they were.
TEST_F(sScriptTest, OneParameterBlocksTakeTheFirstParameterOnly) {
  std::string source;
  // All four blocks get the same body, so one pair of checks fits whichever block a starter picks.
  for (int block : {131, 134, 145, 221}) source += "block " + std::to_string(block) + "\n Mov v30, p0\n Mov v31, p1\n End\n";
  write("Field/m05.e", source);
  ASSERT_TRUE(script.ReadData("m05"));
  RecordingObject npc(FieldObject::OBJECT_TYPE_NPC);
  // Takes entry 0, which a search skips. That makes this NPC count as outside the table and gives
  // the third case its -1.
  ASSERT_EQ(script.SetPathObject(&npc), 0);
  RecordingObject villager(FieldObject::OBJECT_TYPE_NPC);
  ASSERT_EQ(script.SetPathObject(&villager), 1);
  struct Case {
    const char* starter;
    std::function<void()> start;
    float p0;
  } cases[] = {
      {"talk", [&] { script.StartFieldScript_TalkNPC(&villager); }, 1},
      {"gesture", [&] { script.StartFieldScript_GestureActNPC(&villager); }, 1},
      {"gesture at an NPC outside the table", [&] { script.StartFieldScript_GestureActNPC(&npc); }, -1},
      {"before a map change", [&] { script.StartFieldScript_EventBeforeChangeMap(27); }, 27},
      {"no-entry wall", [&] { script.StartFieldScript_TouchNoEntry(6); }, 6},
  };
  for (const Case& c : cases) {
    // -5 differs from every p0 the cases expect, so a parameter that was not written cannot pass
    // for one that was. p1 must still be -5 after the block.
    ScriptProcessor::Process::m_prm[0] = -5.0f;
    ScriptProcessor::Process::m_prm[1] = -5.0f;
    // The stores keep their values between cases. Without the reset, the second case, which
    // expects 1 again, could pass on what the first one left.
    var(30) = var(31) = 0.0f;
    c.start();
    ASSERT_TRUE(script.IsRunning()) << c.starter;
    EXPECT_FALSE(script.UpdateScript()) << c.starter;
    EXPECT_EQ(var(30), c.p0) << c.starter;
    EXPECT_EQ(var(31), -5.0f) << c.starter;
  }
}

TEST_F(sScriptTest, TheWarpBlockTakesThreeParametersAndThePreCheckWaitsForNoBlock) {
  write("Field/m04.e",
        "block 131\n Mov v10, 1\n Wait 1\n End\n"
        "block 133\n Mov v11, p0\n End\n"
        "block 148\n Mov v17, p0\n Mov v18, p1\n Mov v19, p2\n Mov v20, p3\n End\n"
        "block 251\n Mov v21, 1\n End\n");
  ASSERT_TRUE(script.ReadData("m04"));
  FieldInput input;
  sScript::FieldLinks links;
  links.input = &input;
  script.SetFieldLinks(links);
  // Stays in place through the warp block, whose starter writes only p0 to p2. Block 148 copies it
  // to v20 as proof.
  ScriptProcessor::Process::m_prm[3] = 9.0f;
  script.StartFieldScript_EventSetUseDodoz(2, 30, 4);
  EXPECT_FALSE(script.UpdateScript());
  EXPECT_EQ(var(17), 2.0f);
  EXPECT_EQ(var(18), 30.0f);
  EXPECT_EQ(var(19), 4.0f);
  EXPECT_EQ(var(20), 9.0f) << "a fourth parameter is not handed over";

  // The item block gives the locked input back when it ends, as the talk block does.
  RecordingObject item(FieldObject::OBJECT_TYPE_ITEM);
  script.SetPathObject(&item);
  ASSERT_EQ(script.SetPathObject(&item), 1);
  input.SetInputState(-1);
  script.StartFieldScript_TouchItem(&item, 40, 5, 2);
  EXPECT_FALSE(script.UpdateScript());
  EXPECT_EQ(input.GetInputState(), 0);

  RecordingObject npc(FieldObject::OBJECT_TYPE_NPC);
  ASSERT_EQ(script.SetPathObject(&npc), 2);
  script.StartFieldScript_TalkNPC(&npc);
  EXPECT_TRUE(script.UpdateScript());
  // The talk block is in its Wait 1 and has set v10. The request must be dropped, neither clearing
  // the stores nor starting block 251 later, which the check of v21 after the loop covers.
  script.StartPreCheckDemo();
  EXPECT_EQ(var(10), 1.0f) << "the stores stay while a block runs";
  while (script.UpdateScript()) {
  }
  EXPECT_EQ(var(21), 0.0f) << "the pre-check block did not start";
  script.StartPreCheckDemo();
  EXPECT_FALSE(script.UpdateScript());
  // v21 is set although the stores were cleared, so the clearing comes before the block runs and
  // not after it.
  EXPECT_EQ(var(21), 1.0f);
  EXPECT_EQ(var(10), 0.0f) << "the pre-check clears the stores first";
}

TEST_F(sScriptTest, ReadingAMapTakesItsPathPointsFromTheArrangeRecords) {
  write("Field/m04.e", "block 143\n End\n");
  romgen::EventArrangeWriter arrange;
  // The number after p_ or P_ picks the point, so p_07 fills point 7 and P_42 fills point 42. The
  // next three names do not fit that form; q_08 has the wrong letter, and point 8 must stay zero.
  arrange.add("p_07", 1.0f, 2.0f, 3.0f);
  arrange.add("P_42", 4.0f, 5.0f, 6.0f);
  arrange.add("p_x1", 9.0f, 9.0f, 9.0f);
  arrange.add("q_08", 9.0f, 9.0f, 9.0f);
  arrange.add("p0", 9.0f, 9.0f, 9.0f);
  // The archive lies beside the script under the same map name, and the one ReadData call takes in
  // both.
  files.write("Field/m04.xbb.gz_kiv", arrange.archive("m04.bin"));
  ASSERT_TRUE(script.ReadData("m04"));
  EXPECT_EQ(script.GetPathPosData(7).z, 3.0f);
  EXPECT_EQ(script.GetPathPosData(42).x, 4.0f);
  EXPECT_EQ(script.GetPathPosData(8).x, 0.0f);
  EXPECT_EQ(script.GetPathPosData(100).x, 0.0f) << "a point outside 0-99 reads zero";
  script.SetPathPosData(-1, Vop::Mobile::Vector3(1.0f, 1.0f, 1.0f));
  script.Initialize();
  EXPECT_EQ(script.GetPathPosData(7).z, 0.0f) << "the game start clears the points";
}

}  // namespace
