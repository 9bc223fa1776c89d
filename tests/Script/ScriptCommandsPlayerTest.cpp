/*
 * Runs the script commands that place, turn, dress and reset the field player, through the whole
 * path from event file to running script. Each run() compiles its records into the m06 event file,
 * loads it, starts the area and updates once; results are then read from the player, the save data
 * or the static registers. The player and the registers keep their values between runs of a test,
 * so later steps build on earlier ones. Commands reach the player only after withPlayer() has
 * linked it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "EventFiles.h"
#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "Math/Angle.h"
#include "Script/ScriptProcessor.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldPlayer.h"
#include "romgen/EventArrangeWriter.h"
#include "romgen/EventScriptCompiler.h"

namespace {

constexpr float kPi = 3.1415927f;

float& reg(int i) { return ScriptProcessor::Process::m_reg[i]; }

class ScriptCommandsPlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The save data is global, so it is zeroed before and after each test to keep clothes from
    // carrying over.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    script.InitProcesParameter();
    romgen::EventArrangeWriter a;
    // Player point 4 turned 7 radians, point 5 a quarter turn.
    a.add("EP_04", 1, 2, 3, Vop::Rad2Deg(7.0f));
    a.add("EP_05", 4, 5, 6, 90);
    files.write("Field/m06.xbb.gz_kiv", a.archive("m06.bin"));
  }
  void TearDown() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
  void withPlayer() {
    sScript::FieldLinks links;
    links.player = &player;
    links.wantStealth = &wantStealth;
    script.SetFieldLinks(links);
  }
  // Records must end with a newline, since End is appended directly. One update has to carry them
  // all through.
  void run(const std::string& records) {
    files.write("Field/m06.e", romgen::compileEventScript("block 143\n" + records + " End\n", "m06"));
    ASSERT_TRUE(script.ReadData("m06"));
    script.StartFieldScript_StartNewArea();
    script.UpdateScript();
  }

  EventFiles files;
  sScript script;
  FieldPlayer player;
  // Starts at 1 so that ResetPlayerStealth visibly clears it.
  uint8_t wantStealth = 1;
};

TEST_F(ScriptCommandsPlayerTest, StoredPlayerPositionsPlaceAndTurnThePlayerIntoTheHalfTurn) {
  withPlayer();
  run(" Mov r0, 4\n SetPlayerPosData\n");
  EXPECT_EQ(player.getPos(), Vop::Mobile::Vector3(1.0f, 2.0f, 3.0f));
  // 7 radians is past the half turn, so one full turn comes off: 7 - 6.2832 = 0.7168.
  EXPECT_NEAR(player.GetDir(), 7.0f - 2.0f * kPi, 1e-4f);
  run(" Mov r0, 5\n SetPlayerPosData\n GetPlayerDir\n");
  EXPECT_NEAR(player.GetDir(), kPi / 2.0f, 1e-5f) << "a direction inside the range is kept";
  EXPECT_NEAR(reg(0), 90.0f, 1e-3f);
  // No EP_09 was written, so the position of point 5 stays.
  run(" Mov r0, 9\n SetPlayerPosData\n");
  EXPECT_EQ(player.getPos(), Vop::Mobile::Vector3(4.0f, 5.0f, 6.0f)) << "an unknown number changes nothing";
}

TEST_F(ScriptCommandsPlayerTest, StateGestureAndActionCommands) {
  withPlayer();
  player.mState = 4;
  player.mGestureEffect = true;
  run(" GetPlayerStatus\n ResetPlayerGesture\n");
  EXPECT_EQ(reg(0), 4.0f);
  EXPECT_EQ(player.mState, 4) << "not a gesture: nothing changes";
  EXPECT_TRUE(player.mGestureEffect);
  // Unlike 4, state 12 counts as a gesture.
  player.mState = 12;
  run(" ResetPlayerGesture\n");
  EXPECT_EQ(player.mState, 0);
  EXPECT_FALSE(player.mGestureEffect) << "the gesture's effect goes with it";
  player.mState = 18;
  player.mMotion = 26;
  run(" ResetPlayerAction\n");
  EXPECT_EQ(player.mState, 18) << "swimming keeps its state";
  EXPECT_EQ(player.mMotion, 60);
  player.mState = 4;
  run(" SetPlayerBridge\n");
  EXPECT_EQ(player.mState, 4) << "no bridge start on the map: nothing changes";
  EXPECT_TRUE(player.isHitEnabled());
  player.mStealth = 1;
  run(" ResetPlayerStealth\n");
  EXPECT_EQ(player.mStealth, 0);
  EXPECT_EQ(wantStealth, 0);
}

TEST_F(ScriptCommandsPlayerTest, ClothesOfThePlayerAndTheSecondHero) {
  withPlayer();
  player.mClothes = 5;
  run(" Mov r0, 7\n SetPlayerClothes\n GetPlayerClothes\n");
  EXPECT_EQ(reg(0), 5.0f) << "what the player wears now, not the save";
  EXPECT_EQ(SynGame_GetPlayerClothes(), 7);
  // 200 does not fit a signed byte; read as signed it would give -56.
  player.mClothes = static_cast<decltype(player.mClothes)>(200);
  run(" GetPlayerClothes\n");
  EXPECT_EQ(reg(0), 200.0f) << "read as an unsigned byte";
  // 65539 is 65536 + 3, so 3 remains.
  run(" Mov r0, 65539\n SetSubPlayerClothes\n GetSubPlayerClothes\n");
  EXPECT_EQ(SynGame_GetSubPlayerClothes(), 3) << "the low 16 bits";
  EXPECT_EQ(reg(0), 3.0f);
  // 511 is 0x1FF; its low byte is 255.
  run(" Mov r0, 511\n SetSubPlayerClothes\n GetSubPlayerClothes\n");
  EXPECT_EQ(reg(0), 255.0f) << "read back as its low 8 bits";
}

TEST_F(ScriptCommandsPlayerTest, WithoutAPlayerTheCommandsDoNothing) {
  reg(0) = 3.0f;
  // withPlayer() is not called here. Mov leaves 4 in r0, so the 0 comes from GetPlayerStatus.
  run(" ResetPlayerGesture\n ResetPlayerAction\n SetPlayerBridge\n Mov r0, 4\n SetPlayerPosData\n GetPlayerStatus\n");
  EXPECT_EQ(reg(0), 0.0f);
  EXPECT_EQ(player.getPos(), Vop::Mobile::Vector3());
}

}  // namespace
